#pragma once
// Exception family of the data access layer. Storage operations let these pass
// unchanged and turn any other failure into EDFalhaAcesso.

#include "core/Excecoes.h"

class EDExcecao : public TExcecao {
protected:
    using TExcecao::TExcecao;
};

class EDFalhaConexao : public EDExcecao {
public:
    explicit EDFalhaConexao(const QString &causa)
        : EDExcecao(QStringLiteral("Falha na tentativa de conectar banco de dados (") + causa + QLatin1Char(')')) {}
};

class EDFalhaAcesso : public EDExcecao {
public:
    explicit EDFalhaAcesso(const QString &causa)
        : EDExcecao(QStringLiteral("Falha ao acessar o banco de dados (") + causa + QLatin1Char(')')) {}
};

class EDFalhaCriacaoIdentificador : public EDExcecao {
public:
    EDFalhaCriacaoIdentificador() : EDExcecao(QStringLiteral("Falha na tentativa de criar identificador único")) {}
};

class EDContaUsuarioDuplicada : public EDExcecao {
public:
    EDContaUsuarioDuplicada()
        : EDExcecao(QStringLiteral("Conta de usuário inválida, esta conta já está associada a outro usuário")) {}
};

class EDFalhaCriacaoUsuario : public EDExcecao {
public:
    EDFalhaCriacaoUsuario() : EDExcecao(QStringLiteral("Falha na tentativa de criar usuário no banco de dados")) {}
};

class EDUsuarioNaoEncontrado : public EDExcecao {
public:
    EDUsuarioNaoEncontrado() : EDExcecao(QStringLiteral("Usuário não encontrado no banco de dados")) {}
};

class EDFalhaCriacaoImagem : public EDExcecao {
public:
    EDFalhaCriacaoImagem() : EDExcecao(QStringLiteral("Falha na tentativa de criar imagem no banco de dados")) {}
};

class EDImagemNaoEncontrada : public EDExcecao {
public:
    EDImagemNaoEncontrada() : EDExcecao(QStringLiteral("Imagem não encontrada no banco de dados")) {}
};

class EDFalhaCriacaoRegistro : public EDExcecao {
public:
    EDFalhaCriacaoRegistro() : EDExcecao(QStringLiteral("Falha na tentativa de criar registro no banco de dados")) {}
};

class EDRegistroNaoEncontrado : public EDExcecao {
public:
    EDRegistroNaoEncontrado() : EDExcecao(QStringLiteral("Registro não encontrado no banco de dados")) {}
};

// A text that no database can hold as typed: a surrogate without its pair (a
// character cut in half) or a NUL. Refused before anything is written.
class EDTextoInvalido : public EDExcecao {
public:
    EDTextoInvalido(const QString &campo, const QString &motivo)
        : EDExcecao(QStringLiteral("Texto inválido no campo \"%1\": %2").arg(campo, motivo)) {}
};

// A failure reported by the database driver (a statement that did not run, an
// unknown column, a value of the wrong kind). Not of the EDExcecao family: the
// storage operations turn it into EDFalhaAcesso.
class ESqlFalha : public TExcecao {
public:
    using TExcecao::TExcecao;
};
