/*
 * Turns the program's accounts into PostgreSQL roles: it names roles and groups, runs the server
 * functions that create, rename, join and drop roles, and words the notices of a connection.
 * Account names pass through PapelDaConta before they go to the server, so a name is folded the
 * same way when it is checked, written and removed. For a new account, ConferirLoginDeOutroBanco
 * comes first; its true answer is what GravarPapel takes as juntarLogin. Calls to the role
 * functions go through ExecutarFuncao, which rewords refusals and leaves the result open in the
 * caller's query.
 */
#include "data/PapeisServidor.h"

#include "core/Constantes.h"
#include "core/Senhas.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DDriver.h"
#include "data/ExcecoesDados.h"
#include "data/sqlite/FuncoesSQLite.h"

#include <QCryptographicHash>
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
    // Skips the 6 characters of the marker. With "x ERROR: conta em uso; y" the text left is "
    // conta em uso; y", and the cut at the semicolon and the trim give "conta em uso". A message
    // without the marker is kept from its start.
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
        // The query is left on the function's result, so callers read its columns from the same
        // consulta afterwards.
        consulta.Abrir(sql, parametros);
    } catch (const EDExcecao &) {
        // Handlers are tried in order: this one has to stand before the general one, or these
        // exceptions would be reworded as a refused account.
        throw;
    } catch (const TExcecao &e) {
        throw EDContaServidor(QStringLiteral("O servidor recusou a conta do usuário: %1").arg(MotivoServidor(e.Mensagem())));
    }
}

// The proof of a login's password for the server's join of it to this
// database ("prova:" and hexadecimal digits): the SCRAM client proof of the
// text the server gives this session, with the salt and iteration count of
// the login's verifier it gives with it ("iteracoes:sal:texto").
QString ProvaDoLogin(TDConsulta &consulta, const QString &papel, const QString &senha)
{
    ExecutarFuncao(consulta, QStringLiteral("SELECT tarvo_desafio_login(CAST(? AS TEXT)) AS desafio"), {papel});
    const QString desafio = consulta.LerTexto(QStringLiteral("desafio"));
    // Only the first two colons separate fields, so the text may hold more of them. For
    // "4096:c2Fs:abc" they are at 4 and 9: the count is 4096, the salt is the 4 characters from
    // position 5 ("sal" once decoded) and the text is "abc".
    const qsizetype fimIteracoes = desafio.indexOf(QLatin1Char(':'));
    const qsizetype fimSal = desafio.indexOf(QLatin1Char(':'), fimIteracoes + 1);
    bool numero = false;
    const int iteracoes = desafio.left(fimIteracoes).toInt(&numero);
    // A missing colon gives -1, which these comparisons catch together with an empty count; the
    // proof is computed only from a complete answer with a positive count.
    if (fimIteracoes <= 0 || fimSal <= fimIteracoes || !numero || iteracoes <= 0)
        throw EDContaServidor(QStringLiteral("O servidor recusou a conta do usuário: resposta inesperada ao conferir a "
                                             "senha da conta \"%1\".")
                                  .arg(papel));
    const QByteArray sal = QByteArray::fromBase64(desafio.mid(fimIteracoes + 1, fimSal - fimIteracoes - 1).toLatin1());
    const QByteArray prova = ProvaScram(senha, sal, iteracoes, desafio.mid(fimSal + 1).toUtf8());
    return QStringLiteral("prova:") + QString::fromLatin1(prova.toHex());
}

}  // namespace

// The suffix carries its own underscore, so GrupoDoNivel can append it straight after the database
// name. A level outside the three gives an empty string, not an error.
QString SufixoDoGrupo(int nivel)
{
    switch (nivel) {
    case NIVEL_USUARIO_LEITOR:
        return QStringLiteral("_leitor");
    case NIVEL_USUARIO_TECNICO:
        return QStringLiteral("_tecnico");
    case NIVEL_USUARIO_ADMINISTRADOR:
        return QStringLiteral("_administrador");
    default:
        return QString();
    }
}

QString GrupoDoNivel(const QString &banco, int nivel)
{
    return QString::fromLatin1(PREFIXO_GRUPO) + banco + SufixoDoGrupo(nivel);
}

QString GrupoDoServidor(int nivel)
{
    // The prefix already ends in an underscore, so the suffix loses its own: "tarvo_" and
    // "_leitor" give "tarvo_leitor".
    return QString::fromLatin1(PREFIXO_GRUPO) + SufixoDoGrupo(nivel).mid(1);
}

QStringList GruposDoBanco(const TDBanco &banco)
{
    const TDDriver *driver = banco.Driver();
    QStringList grupos;
    // Without a driver, or with one whose database has no groups of its own, the names are the
    // server-wide ones.
    for (int nivel : {NIVEL_USUARIO_LEITOR, NIVEL_USUARIO_TECNICO, NIVEL_USUARIO_ADMINISTRADOR})
        grupos << (driver && driver->GruposProprios() ? GrupoDoNivel(driver->BancoServidor(), nivel)
                                                      : GrupoDoServidor(nivel));
    return grupos;
}

QString PapelDaConta(const QString &conta)
{
    return MinusculasUnicode(conta.trimmed());
}

void ConferirContaServidor(const QString &conta)
{
    const QString papel = PapelDaConta(conta);
    // Measured on the folded name, the one the server keeps, and in bytes: 32 letters "ã" take 64
    // bytes and are refused, though they are only 32 characters.
    if (papel.toUtf8().size() > TAMANHO_MAXIMO_PAPEL)
        throw EDContaServidor(QStringLiteral("A conta \"%1\" é longa demais para o servidor de banco de dados (no "
                                             "máximo %2 bytes).")
                                  .arg(conta.trimmed())
                                  .arg(TAMANHO_MAXIMO_PAPEL));
    // The name is already in lower case here, so "PG_x" is refused as well as "pg_x".
    if (papel.startsWith(QLatin1String("pg_")) || papel.startsWith(QLatin1String("tarvo_")))
        throw EDContaServidor(QStringLiteral("A conta \"%1\" tem um nome reservado pelo servidor de banco de dados "
                                             "(\"pg_\" ou \"tarvo_\" no início).")
                                  .arg(conta.trimmed()));
}

bool PapelPorUsuario(const TDBanco &banco)
{
    // The order matters: the driver is tested for null before its role level is read.
    return banco.Conectado() && banco.Driver() && banco.Driver()->NivelDoPapel() > NIVEL_USUARIO_NENHUM;
}

void GravarPapel(TDConsulta &consulta, const QString &contaAnterior, const QString &conta, const QString &novaSenha,
                 int nivel, bool juntarLogin)
{
    // Checked before any statement runs, so a bad name leaves the caller's transaction untouched.
    // Only the new name is checked, not the earlier one.
    ConferirContaServidor(conta);
    const QVariant anterior = contaAnterior.trimmed().isEmpty() ? TextoNulo() : QVariant(PapelDaConta(contaAnterior));
    // The password as its verifier only, enciphered with a key the server
    // hands this session in a result (which no log holds): the statement's
    // text and its logged parameters hold neither.
    QVariant verificador = TextoNulo();
    // The two branches fill the same parameter with different things: a proof beginning with
    // "prova:" for a login that keeps its password, or an enciphered verifier beginning with
    // "cifrado:" for a new password. With neither, it stays null and carries no password.
    if (juntarLogin) {
        verificador = ProvaDoLogin(consulta, PapelDaConta(conta), novaSenha);
    } else if (!novaSenha.isEmpty()) {
        const TDDriver *driver = consulta.Banco().Driver();
        // Only a password is refused with server-wide groups; a rename or a change of level
        // without one goes on to the function below.
        if (driver && !driver->GruposProprios())
            throw EDContaServidor(QStringLiteral(
                "O banco de dados foi preparado com os grupos de usuários de todo o servidor, em que uma senha "
                "vale em todos os bancos de dados. Para criar contas ou mudar senhas, o administrador do servidor "
                "deve rodar de novo o script tarvo-servidor-postgresql.sh neste banco de dados (seção "
                "\"Servidor PostgreSQL\" do README)."));
        // set_config returns the value it sets, which is how the key of 64 hexadecimal digits
        // reaches the program. FALSE makes the setting last for the session instead of the
        // transaction alone, so it is still there for the next call.
        ExecutarFuncao(consulta,
                       QStringLiteral("SELECT set_config(CAST(? AS TEXT), md5(CAST(gen_random_uuid() AS TEXT)) || "
                                      "md5(CAST(gen_random_uuid() AS TEXT)), FALSE) AS chave"),
                       {QStringLiteral("tarvo.chave_senha")});
        // The key must be read here, before the next call reuses consulta and replaces its result.
        verificador = CifrarVerificador(VerificadorScram(novaSenha), consulta.LerTexto(QStringLiteral("chave")));
    }
    ExecutarFuncao(consulta, QStringLiteral("SELECT tarvo_gravar_papel(CAST(? AS TEXT), CAST(? AS TEXT), "
                                            "CAST(? AS TEXT), CAST(? AS INTEGER))"),
                   {anterior, PapelDaConta(conta), verificador, nivel});
}

QString CifrarVerificador(const QString &verificador, const QString &chave)
{
    QByteArray texto = verificador.toUtf8();
    // Exclusive or is its own inverse, so the same key and block numbers give the text back. A
    // text of 40 bytes uses block 0 for bytes 0 to 31 and block 1 for 32 to 39, and comes out as
    // 80 digits after the prefix. Two texts under one key would share the same stream, which is
    // why GravarPapel asks for a new key each time.
    for (qsizetype bloco = 0; bloco * 32 < texto.size(); ++bloco) {
        const QByteArray fluxo = QCryptographicHash::hash(chave.toUtf8() + ':' + QByteArray::number(bloco),
                                                          QCryptographicHash::Sha256);
        for (qsizetype i = bloco * 32; i < std::min(texto.size(), (bloco + 1) * 32); ++i)
            texto[i] = char(texto.at(i) ^ fluxo.at(i - bloco * 32));
    }
    return QStringLiteral("cifrado:") + QString::fromLatin1(texto.toHex());
}

bool ConferirLoginDeOutroBanco(TDBanco &banco, const QString &conta, const QString &senha)
{
    if (!banco.Driver() || !banco.Driver()->GruposProprios())
        return false;
    const QString papel = PapelDaConta(conta);
    // Read in a scope of its own, so the query is gone before the trial connection below is
    // opened.
    bool deOutro = false;
    {
        TDConsulta consulta(banco);
        consulta.Abrir(QStringLiteral("SELECT CAST(tarvo_papel_de_outro_banco(CAST(? AS TEXT)) AS INTEGER) AS outro"),
                       {papel});
        deOutro = consulta.LerInteiro(QStringLiteral("outro")) != 0;
    }
    if (!deOutro)
        return false;
    const QString recusa = QStringLiteral(
        "A conta \"%1\" já existe no servidor de banco de dados, usada em outro banco de dados, e a senha informada "
        "não é a dela. Para dar acesso a este banco de dados à mesma pessoa, informe a senha que ela já usa (a senha "
        "não muda); para outra pessoa, escolha outro nome de conta.")
                               .arg(conta.trimmed());
    // An empty password cannot prove whose login it is, so it is refused without trying a
    // connection.
    if (senha.isEmpty())
        throw EDContaServidor(recusa);
    // The server says whether the password is the login's: it checks it
    // before it sees that the login may not reach this database yet.
    TConfiguracaoBanco configuracao = banco.Configuracao();
    // The rest of the copy stays as in the open connection, so the trial goes to the same server
    // and database with only the account changed.
    configuracao.Conta = papel;
    configuracao.Senha = senha;
    configuracao.Conectado = true;
    try {
        // The connection itself is not used: what counts is whether opening it throws, and with
        // what message.
        TDBanco::NovaConexao(configuracao);
    } catch (const TExcecao &e) {
        if (AutenticacaoRecusada(e.Mensagem()))
            throw EDContaServidor(recusa);
        // Lack of the right to connect means the password was accepted, so it counts as success.
        // Any other failure, such as a server that is away, proves nothing about the password and
        // goes on to the caller.
        if (!e.Mensagem().contains(QLatin1String("CONNECT privilege"))
            && !e.Mensagem().contains(QLatin1String("permission denied for database")))
            throw;
    }
    return true;
}

void RemoverPapel(TDConsulta &consulta, const QString &conta)
{
    ExecutarFuncao(consulta, QStringLiteral("SELECT tarvo_remover_papel(CAST(? AS TEXT))"), {PapelDaConta(conta)});
}

bool AutenticacaoRecusada(const QString &mensagem)
{
    // psqlODBC passes the server's words (SQLSTATE 28P01 and 28000).
    const QString m = mensagem.toLower();
    // The message is in lower case by now, so the fragments must be too. A missing role needs both
    // of its fragments: "does not exist" alone would also match a missing database.
    return m.contains(QLatin1String("password authentication failed"))
        || m.contains(QLatin1String("authentication failed for user"))
        || (m.contains(QLatin1String("role \"")) && m.contains(QLatin1String("does not exist")))
        || m.contains(QLatin1String("28p01"));
}

QString MensagemCaixaServidor(const QString &fonte, const QString &ctype)
{
    // Both values go in with one arg call, so a "%2" inside the data source's name is not taken
    // for a placeholder.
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
    if (!banco.Conectado())
        return QString();
    // A file on a medium that takes no write: why writing is off.
    const QString leitura = MensagemSomenteLeitura(banco);
    // A database without server accounts can only have the read-only notice; those below concern a
    // server.
    if (!banco.Driver() || !banco.Driver()->ContaDoServidor())
        return leitura;
    QStringList avisos;
    if (!leitura.isEmpty())
        avisos << leitura;
    const QString caixa = banco.Driver()->AvisoConexao();
    if (!caixa.isEmpty())
        avisos << caixa;
    if (!PapelPorUsuario(banco))
        avisos << MensagemPapelUnico(banco.FonteDados, banco.Conta);
    // A blank line separates the notices; with none, the join gives the empty string that means
    // nothing to say.
    return avisos.join(QStringLiteral("\n\n"));
}
