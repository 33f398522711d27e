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

protected:
    struct TMensagemPropria {};
    EDFalhaConexao(TMensagemPropria, const QString &mensagem) : EDExcecao(mensagem) {}
};

// The connection to the server was lost while the program worked: nothing
// more runs on it until it is opened again (TDBanco::Reconectar). What was
// not confirmed before the loss was rolled back by the server.
class EDConexaoPerdida : public EDFalhaConexao {
public:
    EDConexaoPerdida()
        : EDFalhaConexao(TMensagemPropria{},
                         QStringLiteral("A conexão com o servidor de banco de dados foi perdida. Use \"Reconectar\" "
                                        "para conectar de novo."))
    {
    }
};

// A statement gave up waiting for a lock another user's transaction holds
// (the short limit of ComEsperaBloqueio): the operation is tried again.
class EDEsperaEsgotada : public EDExcecao {
public:
    EDEsperaEsgotada() : EDExcecao(QStringLiteral("Aguardando outro usuário...")) {}
};

// The server refused a statement for want of a privilege of the connected
// role (its level lowered by an administrator since the login, above all):
// said in the program's words, never in the server's.
inline constexpr char MENSAGEM_PERMISSAO_NEGADA[] = "O usuário não tem permissão para esta operação.";
class EDPermissaoNegada : public EDExcecao {
public:
    EDPermissaoNegada() : EDExcecao(QString::fromUtf8(MENSAGEM_PERMISSAO_NEGADA)) {}
};

class EDFalhaAcesso : public EDExcecao {
public:
    // A cause that says itself what failed ("Falha ao consultar o banco de
    // dados: …") is the message as it is: one "Falha ao …" for the user.
    explicit EDFalhaAcesso(const QString &causa)
        : EDExcecao(causa.startsWith(QStringLiteral("Falha ao "))
                        ? causa
                        : QStringLiteral("Falha ao acessar o banco de dados (") + causa + QLatin1Char(')'))
    {
    }
};

// A write into a database that was opened only to be read (its file or
// folder takes no write): the message says which file and why.
class EDBancoSomenteLeitura : public EDExcecao {
public:
    explicit EDBancoSomenteLeitura(const QString &mensagem) : EDExcecao(mensagem) {}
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

// Refusals that keep someone able to manage the accounts.
class EDUltimoAdministrador : public EDExcecao {
public:
    explicit EDUltimoAdministrador(bool exclusao)
        : EDExcecao(exclusao ? QStringLiteral("O último administrador não pode ser excluído: sem ele ninguém mais "
                                              "poderia administrar os usuários do banco de dados.")
                             : QStringLiteral("O último administrador não pode deixar de ser administrador: sem ele "
                                              "ninguém mais poderia administrar os usuários do banco de dados.")) {}
};

class EDExclusaoPropriaConta : public EDExcecao {
public:
    EDExclusaoPropriaConta()
        : EDExcecao(QStringLiteral("O usuário conectado não pode excluir a própria conta. Conecte-se com outro "
                                   "administrador para excluí-la.")) {}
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

// A command on rows of a list that reads a fingerprint for each of its rows,
// one of whose records has none (its read was stopped, failed, or never
// made): the record may have changed since its row was read, unchecked.
// Refused, nothing written; the list read again has them.
inline const QString MENSAGEM_VERSAO_NAO_LIDA = QStringLiteral("O registro pode ter sido alterado; atualize a lista.");
class EDVersaoNaoLida : public EDExcecao {
public:
    EDVersaoNaoLida() : EDExcecao(MENSAGEM_VERSAO_NAO_LIDA) {}
};

// A save, bin, restore or area move of a record that another user changed,
// removed or restored since it was loaded: refused, nothing written.
class EDRegistroAlterado : public EDExcecao {
public:
    EDRegistroAlterado()
        : EDExcecao(QStringLiteral("O registro foi alterado por outro usuário desde que foi aberto."))
    {
    }
};

// A new record for the permanent area whose key a permanent record already
// has (the rule of the repeated-record check): refused, nothing written.
class EDRegistroRepetido : public EDExcecao {
public:
    EDRegistroRepetido()
        : EDExcecao(QStringLiteral("Já existe na área de \"Registros Permanentes\" um registro com a mesma chave "
                                   "deste (um registro repetido). O registro não foi salvo."))
    {
    }
};

// An account that the server cannot have as a role of its own, or a change
// of it the server refuses.
class EDContaServidor : public EDExcecao {
public:
    explicit EDContaServidor(const QString &motivo) : EDExcecao(motivo) {}
};

// The first administrator asked for once an administrator exists.
class EDAdministradorExistente : public EDExcecao {
public:
    EDAdministradorExistente()
        : EDExcecao(QStringLiteral("O banco de dados já tem um administrador."))
    {
    }
};

// A text that no database can hold as typed: a surrogate without its pair (a
// character cut in half) or a NUL. Refused before anything is written.
class EDTextoInvalido : public EDExcecao {
public:
    EDTextoInvalido(const QString &campo, const QString &motivo)
        : EDExcecao(QStringLiteral("Texto inválido no campo \"%1\": %2").arg(campo, motivo)) {}
};

// A number no column of its kind can hold (infinite, or beyond single
// precision in a single-precision column), with the data dictionary's
// message of the column. Refused before the row is written.
class EDValorInvalido : public EDExcecao {
public:
    explicit EDValorInvalido(const QString &mensagem) : EDExcecao(mensagem) {}
};

// A resource that is missing, or a file the user named that cannot be
// written: what the one writer of such files (data/ArquivoDestino.h), its
// temporaries and the resources' extraction raise, naming the file and the
// cause. Not of the EDExcecao family: it says what to do by itself.
class EFalhaRecurso : public TExcecao {
public:
    using TExcecao::TExcecao;
};

// A failure reported by the database driver (a statement that did not run, an
// unknown column, a value of the wrong kind). Not of the EDExcecao family: the
// storage operations turn it into EDFalhaAcesso.
class ESqlFalha : public TExcecao {
public:
    using TExcecao::TExcecao;
};

// The driver's failure as the user reads it: a Portuguese sentence saying
// what failed, then the driver's own detail ("Falha ao consultar o banco de
// dados: no such column: Data").
inline ESqlFalha FalhaDoDriver(const QString &oQueFalhou, const QString &detalhe)
{
    const QString d = detalhe.trimmed();
    return ESqlFalha(d.isEmpty() ? oQueFalhou + QLatin1Char('.') : oQueFalhou + QStringLiteral(": ") + d);
}
