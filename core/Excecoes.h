#pragma once
// Exception families. Every layer raises its own family; windows catch them and
// show the message. `TExcecao` carries the Portuguese message as a QString.

#include <QString>
#include <stdexcept>

class TExcecao : public std::runtime_error {
public:
    explicit TExcecao(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    const QString &Mensagem() const noexcept { return m_mensagem; }

private:
    QString m_mensagem;
};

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
