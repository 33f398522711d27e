#include "data/PapeisServidor.h"

#include "core/Constantes.h"
#include "core/Senhas.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DDriver.h"
#include "data/ExcecoesDados.h"
#include "data/FuncoesSQLite.h"

#include <QStringList>

namespace {

// A null text parameter (the function's "no value").
QVariant TextoNulo()
{
    return QVariant(QMetaType(QMetaType::QString));
}

// The server's own words for a refusal of the role functions: the message
// the function raised ("ERROR: ..."), without the driver's wrapping.
QString MotivoServidor(const QString &texto)
{
    QString motivo = texto;
    const int erro = motivo.indexOf(QLatin1String("ERROR:"));
    if (erro >= 0)
        motivo = motivo.mid(erro + 6);
    const int fim = motivo.indexOf(QLatin1Char(';'));
    if (fim > 0)
        motivo = motivo.left(fim);
    return motivo.trimmed();
}

// Runs a role function: the server's refusal becomes EDContaServidor; a lost
// connection and a lock wait pass as they are.
void ExecutarFuncao(TDConsulta &consulta, const QString &sql, const QVariantList &parametros)
{
    try {
        consulta.Abrir(sql, parametros);
    } catch (const EDExcecao &) {
        throw;
    } catch (const TExcecao &e) {
        throw EDContaServidor(QStringLiteral("O servidor recusou a conta do usuário: %1").arg(MotivoServidor(e.Mensagem())));
    }
}

}  // namespace

QString PapelDaConta(const QString &conta)
{
    return MinusculasUnicode(conta.trimmed());
}

void ConferirContaServidor(const QString &conta)
{
    const QString papel = PapelDaConta(conta);
    if (papel.toUtf8().size() > TAMANHO_MAXIMO_PAPEL)
        throw EDContaServidor(QStringLiteral("A conta \"%1\" é longa demais para o servidor de banco de dados (no "
                                             "máximo %2 bytes).")
                                  .arg(conta.trimmed())
                                  .arg(TAMANHO_MAXIMO_PAPEL));
    if (papel.startsWith(QLatin1String("pg_")) || papel.startsWith(QLatin1String("tarvo_")))
        throw EDContaServidor(QStringLiteral("A conta \"%1\" tem um nome reservado pelo servidor de banco de dados "
                                             "(\"pg_\" ou \"tarvo_\" no início).")
                                  .arg(conta.trimmed()));
}

bool PapelPorUsuario(const TDBanco &banco)
{
    return banco.Conectado() && banco.Driver() && banco.Driver()->NivelDoPapel() > NIVEL_USUARIO_NENHUM;
}

void GravarPapel(TDConsulta &consulta, const QString &contaAnterior, const QString &conta, const QString &novaSenha,
                 int nivel)
{
    ConferirContaServidor(conta);
    const QVariant anterior = contaAnterior.trimmed().isEmpty() ? TextoNulo() : QVariant(PapelDaConta(contaAnterior));
    // The password as its verifier only: never in a statement, never logged.
    const QVariant verificador = novaSenha.isEmpty() ? TextoNulo() : QVariant(VerificadorScram(novaSenha));
    ExecutarFuncao(consulta, QStringLiteral("SELECT tarvo_gravar_papel(CAST(? AS TEXT), CAST(? AS TEXT), "
                                            "CAST(? AS TEXT), CAST(? AS INTEGER))"),
                   {anterior, PapelDaConta(conta), verificador, nivel});
}

void RemoverPapel(TDConsulta &consulta, const QString &conta)
{
    ExecutarFuncao(consulta, QStringLiteral("SELECT tarvo_remover_papel(CAST(? AS TEXT))"), {PapelDaConta(conta)});
}

bool AutenticacaoRecusada(const QString &mensagem)
{
    // psqlODBC passes the server's words (SQLSTATE 28P01 and 28000).
    const QString m = mensagem.toLower();
    return m.contains(QLatin1String("password authentication failed"))
        || m.contains(QLatin1String("authentication failed for user"))
        || (m.contains(QLatin1String("role \"")) && m.contains(QLatin1String("does not exist")))
        || m.contains(QLatin1String("28p01"));
}

QString MensagemCaixaServidor(const QString &fonte, const QString &ctype)
{
    return QStringLiteral("O banco de dados \"%1\" usa a classificação de caracteres \"%2\", em que o servidor não "
                          "converte letras acentuadas entre maiúsculas e minúsculas (\"SÃO\" e \"são\"). O Tarvo faz "
                          "essa conversão por conta própria nas pesquisas e nas contas de usuário, que podem ficar mais "
                          "lentas em listas grandes. Para evitá-lo, crie o banco de dados como indica a seção "
                          "\"Servidor PostgreSQL\" do README (localidade ICU pt-BR ou C.UTF-8).")
        .arg(fonte, ctype);
}

QString MensagemPapelUnico(const QString &fonte, const QString &conta)
{
    return QStringLiteral("O banco de dados \"%1\" é usado por todos os usuários com uma só conta do servidor "
                          "(\"%2\"). Os níveis de acesso (Leitor, Técnico, Administrador) são conferidos apenas pelo "
                          "Tarvo: quem tiver a senha dessa conta, guardada cifrada nas configurações de cada "
                          "computador, pode ler e alterar qualquer dado fora do programa, inclusive as contas e os "
                          "níveis dos usuários. Para que o servidor confira os direitos de cada usuário, prepare o "
                          "banco de dados como indica a seção \"Servidor PostgreSQL\" do README.")
        .arg(fonte, conta);
}

QString AvisosDaConexao(const TDBanco &banco)
{
    if (!banco.Conectado() || !banco.Driver() || banco.TipoBanco == tbdArquivoAccess)
        return QString();
    QStringList avisos;
    const QString caixa = banco.Driver()->AvisoConexao();
    if (!caixa.isEmpty())
        avisos << caixa;
    if (!PapelPorUsuario(banco))
        avisos << MensagemPapelUnico(banco.FonteDados, banco.Conta);
    return avisos.join(QStringLiteral("\n\n"));
}
