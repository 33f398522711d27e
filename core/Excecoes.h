#pragma once
// Exception families. Every layer raises its own family; windows catch them and
// show the message. `TExcecao` carries the Portuguese message as a QString.

#include <QString>
#include <exception>
#include <stdexcept>

class TExcecao : public std::runtime_error {
public:
    explicit TExcecao(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    const QString &Mensagem() const noexcept { return m_mensagem; }

private:
    QString m_mensagem;
};

// The text of a failure: a TExcecao's own message, else what() in local 8 bits.
QString MensagemDaExcecao(const std::exception &e);
// The same of a failure held as a pointer; "erro desconhecido" for one that is
// no std::exception.
QString MensagemDaExcecao(const std::exception_ptr &falha);

// One sentence of what failed and why: `falha` ("ERRO: não foi possível ler
// as cotas da série 1"), a colon, the cause (a caught message: its first
// letter lowered where it starts a sentence, "O arquivo" but not "SQL", its
// closing full stops dropped) and a full stop. Without a cause, `falha` and
// the full stop.
QString FraseFalha(const QString &falha, const QString &causa);

// The framework's conversion error (bad text for a number, date, time, coordinate).
class EConvertError : public TExcecao {
public:
    using TExcecao::TExcecao;
};

// The framework's range error: an index outside an array.
class ERangeError : public TExcecao {
public:
    using TExcecao::TExcecao;
};

// Application and settings layer.
class EUExcecao : public TExcecao {
public:
    using TExcecao::TExcecao;
};
class EUDadoInvalido : public EUExcecao {
public:
    using EUExcecao::EUExcecao;
};

// Business records and calculations.
class EBExcecao : public TExcecao {
public:
    using TExcecao::TExcecao;
};
class EBDadoInvalido : public EBExcecao {
public:
    using EBExcecao::EBExcecao;
};
