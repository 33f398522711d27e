/*
 * Plays a user through the database commands: connecting to a file, logging in and out, creating a
 * database and changing options, and then looks at the application-wide database, settings and
 * user. Cena gives the answers of the dialogs and records what the commands ask of the window,
 * through the functions that Ambiente() builds. The fixture starts each test with an empty
 * temporary folder, recognisable old settings and a reader logged in. A connection that fails, is
 * refused or is cancelled has to leave Banco(), Config() and Usuario() as they were; an accepted
 * one stores the settings and goes on to the login.
 */
#include "shell/logic/ComandosBanco.h"

#include <QCoreApplication>

#include "../ComandosTeste.h"
#include "common/CaixasGravadas.h"
#include "common/PermissoesTeste.h"
#include "common/UsuarioTeste.h"
#include "core/Etapa.h"
#include "data/DConsulta.h"
#include "data/DUsuario.h"

#include <QDir>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QScopeGuard>
#include <QSqlQuery>

#include "data/ArquivoBanco.h"
#include "data/DArmazenador.h"

#include <gtest/gtest.h>

namespace {

// Account and password must match the administrator that NovoBancoTeste puts into its files, or
// the logins below are refused.
const QString ADMIN = QStringLiteral("admin");
const QString SENHA_ADMIN = QStringLiteral("segredo-adm");

// The explorer and the dialogs, played by the test.
struct Cena {
    TValoresConexao conexao;        // what the connect dialog answers
    bool conexaoConfirmada = true;
    TValoresConexao recebido;       // what it was opened with
    int dialogosConexao = 0;
    // Answer to the request to close the open windows; false stands for a window that refuses and
    // makes the connection count as cancelled.
    bool fechar = true;
    QString conta = ADMIN, senha = SENHA_ADMIN;
    bool loginConfirmado = true;
    QStringList senhasLogin;  // answers of the next logins, in order; a null one cancels
    int logins = 0;
    QStringList usuariosMostrados;
    int gravacoes = 0;
    // A copy of Config() made at the moment of storing, so it also shows whether the new values
    // were already in place by then.
    TUConfig gravada;
    QStringList mensagens;
    QStringList legendas;
    QStringList contasNoDialogo;  // the account each login dialog opened with
    // Counts calls to rebuild the folder tree, both to empty it after a logout and to fill it
    // after a login.
    int arvores = 0;
    int pastasLimpas = 0;
    QString arquivoNovo;
    bool adminConfirmado = true;

    // The functions keep a pointer to this Cena, so it must outlive the commands that use them.
    // Its fields are read at each call, so a test can change an answer between two commands. The
    // environment is returned by value, and a test may replace single functions in its copy.
    TAmbienteComandosBanco Ambiente()
    {
        TAmbienteComandosBanco a;
        a.EditarConexao = [this](TValoresConexao &v) {
            ++dialogosConexao;
            // Taken before the answer is written over v, so it holds what the command proposed and
            // not what the user gave back.
            recebido = v;
            if (conexaoConfirmada)
                v = conexao;
            return conexaoConfirmada;
        };
        a.LerUsuario = [this](QString &c, QString &s) {
            ++logins;
            contasNoDialogo << c;
            // Queued passwords go before senha and loginConfirmado, which apply again once the
            // queue is empty. With a wrong password and then a null one, the first dialog is
            // confirmed and the second is cancelled. The test is for null and not for empty, so an
            // empty password could still be typed.
            if (!senhasLogin.isEmpty()) {
                const QString proxima = senhasLogin.takeFirst();
                c = conta;
                s = proxima;
                return !proxima.isNull();
            }
            c = conta;
            s = senha;
            return loginConfirmado;
        };
        a.EditarOpcoes = [](TUConfig &c) {
            // A value to be recognised later in the stored configuration.
            c.MaxRegSeries = 4321;
            return true;
        };
        a.LerAdministrador = [this](QString &c, QString &s) {
            c = QStringLiteral("chefe");
            s = QStringLiteral("Senha-Chefe");
            return adminConfirmado;
        };
        a.EscolherArquivoNovo = [this] { return arquivoNovo; };
        a.FecharNaoPermanentes = [this] { return fechar; };
        a.GravarConfiguracao = [this] {
            ++gravacoes;
            // Copies the settings instead of pointing at them, so later changes to Config() do not
            // alter what was recorded.
            gravada.Assign(Config());
        };
        a.Mensagem = [this](const QString &t) { mensagens << t; };
        a.DefinirLegenda = [this](const QString &l) { legendas << l; };
        a.MontarEstrutura = [this] { ++arvores; };
        a.LimparPasta = [this] { ++pastasLimpas; };
        a.MostrarUsuario = [this](const QString &t) { usuariosMostrados << t; };
        return a;
    }
};

class ComandosBancoTest : public ::testing::Test {
protected:
    // A reader is neither the absence of a user nor the administrator that a login gives, so a
    // test can tell an unchanged user from a logout and from a login.
    TUsuarioGuardado usuario{NIVEL_USUARIO_LEITOR};
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        // These values belong to no file made by the tests, so settings that were left alone can
        // be told from settings that were stored.
        Config().BancoTipo = tbdArquivoAccess;
        Config().BancoNome = QStringLiteral("/anterior.db");
        Config().BancoConta = QStringLiteral("c0");
        Config().BancoSenha = QStringLiteral("s0");
        Usuario().Conta = QStringLiteral("anterior");
    }
    // Makes a connected database the application-wide one (the "previous" one).
    TDBanco *BancoAnterior()
    {
        // Config() is not changed here: BancoNome still reads /anterior.db while the open file
        // lies in the temporary folder. Tests that look at the caption or the settings rely on
        // this difference.
        DefinirBanco(ConexaoArquivo(NovoBancoTeste(pasta, QStringLiteral("anterior.db"))));
        // The pointer is borrowed, since DefinirBanco took the ownership. Tests compare it with
        // Banco() to see whether the database was replaced, and it must not be used once it has
        // been.
        return Banco();
    }
    void DefinirVersao(const QString &arquivo, const QString &versao)
    {
        // A connection of its own, gone when the function returns, so the next one to open the
        // file finds the new version in it. The UPDATE has no condition and changes each row of
        // the table.
        auto b = ConexaoArquivo(arquivo);
        TDConsulta q(*b);
        q.Executar(QStringLiteral("UPDATE Versao SET Versao = ?"), {versao});
    }
    TEstadoGuardado estado;
    QTemporaryDir pasta;
    Cena cena;
};

// Second and third lines of the refusal; the first one varies with the version found.
const QString LINHA2 = QStringLiteral("Use um Banco de Dados que esteja na versão 1.4.0");
const QString LINHA3 = QStringLiteral("Ou Crie um Novo Banco de Dados para importar os Dados");

}  // namespace

TEST_F(ComandosBancoTest, VersionCheck)
{
    const QString arquivo = NovoBancoTeste(pasta);
    struct Caso {
        QString versao;
        bool aceita;
        QString comparada;
    } casos[] = {
        {QStringLiteral("1.4.0.000"), true, QStringLiteral("1.4.0")},
        {QStringLiteral("1.4.0b"), true, QStringLiteral("1.4.0")},
        {QStringLiteral("1.4.0"), true, QStringLiteral("1.4.0")},
        {QStringLiteral("1.3.0"), false, QStringLiteral("1.3.0")},
        {QStringLiteral("1.4"), false, QStringLiteral("1.4")},
        {QStringLiteral("2.4.0.000"), false, QStringLiteral("2.4.0")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.versao.toStdString());
        DefinirVersao(arquivo, c.versao);
        // Opened anew in each round, after the version has been written through another
        // connection.
        auto b = ConexaoArquivo(arquivo);
        const auto v = TComandosBanco::VerificarVersao(*b);
        EXPECT_EQ(v.aceita, c.aceita);
        EXPECT_EQ(v.versao, c.comparada);
        if (c.aceita)
            EXPECT_TRUE(v.mensagem.isEmpty());
        else
            EXPECT_EQ(v.mensagem, QStringLiteral("Este Banco de Dados está na versão: ") + c.comparada
                                      + QStringLiteral("\r") + LINHA2 + QStringLiteral("\r") + LINHA3);
    }
    // Written out in full, so the text and its \r separators are also checked apart from the
    // constants above.
    EXPECT_EQ(TComandosBanco::MensagemVersao(QStringLiteral("1.3.0")),
              QStringLiteral("Este Banco de Dados está na versão: 1.3.0\rUse um Banco de Dados que esteja na versão "
                             "1.4.0\rOu Crie um Novo Banco de Dados para importar os Dados"));

    // No table: refused, with the cause.
    {
        auto b = ConexaoArquivo(arquivo);
        TDConsulta q(*b);
        q.Executar(QStringLiteral("DROP TABLE Versao"));
        // The missing table must come back as a refusal and not as an exception. The cause takes
        // the place of the first line, and the advice to create a new database still closes the
        // message.
        const auto v = TComandosBanco::VerificarVersao(*b);
        EXPECT_FALSE(v.aceita);
        EXPECT_TRUE(v.mensagem.startsWith(QStringLiteral("Falha ao ler a versão"))) << v.mensagem.toStdString();
        EXPECT_TRUE(v.mensagem.endsWith(LINHA3));
    }
}

TEST_F(ComandosBancoTest, FailedConnectionIsReportedAndChangesNothing)
{
    TCaixasGravadas caixas;
    TDBanco *anterior = BancoAnterior();
    // A full copy, compared with operator== below, so a change to any setting that operator covers
    // is noticed and not just one to the database name.
    TUConfig antes;
    antes.Assign(Config());
    // The file does not exist. The password is an unusual text so that it can be searched for in
    // the message.
    cena.conexao = {tbdArquivoAccess, pasta.filePath(QStringLiteral("nao-existe.db")), QStringLiteral("conta"),
                    QStringLiteral("SenhaSecreta99")};
    TComandosBanco cmd(cena.Ambiente());
    EXPECT_EQ(cmd.ConectarBanco(), TComandosBanco::TResultado::FalhaConexao);
    // The dialog opened on the current settings.
    EXPECT_EQ(cena.recebido.nome, QStringLiteral("/anterior.db"));
    EXPECT_EQ(cena.recebido.senha, QStringLiteral("s0"));
    // A single box: a failure must not be told twice, once by the connection and once by the
    // command.
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_TRUE(caixas.chamadas[0].mensagem.startsWith(QStringLiteral("Falha na tentativa de conectar banco de dados (")));
    // Longer than the same sentence with empty brackets, so a cause was written between them.
    EXPECT_GT(caixas.chamadas[0].mensagem.size(), QStringLiteral("Falha na tentativa de conectar banco de dados ()").size());
    // The cause comes from below and might repeat the connection's values; the password must not
    // reach the screen with it.
    EXPECT_FALSE(caixas.chamadas[0].mensagem.contains(QStringLiteral("SenhaSecreta99")));
    EXPECT_EQ(caixas.chamadas[0].titulo, QStringLiteral("Conectar Banco de Dados"));
    EXPECT_TRUE(Config() == antes);
    EXPECT_EQ(cena.gravacoes, 0);
    EXPECT_TRUE(cena.legendas.isEmpty());
    // The same pointer and still connected: the working database was neither replaced nor closed
    // for the attempt.
    EXPECT_EQ(Banco(), anterior);
    EXPECT_TRUE(Banco()->Conectado());
    EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_LEITOR);
}

TEST_F(ComandosBancoTest, CancelOrARefusingWindowChangesNothing)
{
    TDBanco *anterior = BancoAnterior();
    const QString arquivo = NovoBancoTeste(pasta, QStringLiteral("novo.db"));
    cena.conexao = {tbdArquivoAccess, arquivo, QString(), QString()};
    for (int caso = 0; caso < 2; ++caso) {
        // Each round isolates one reason. In round 0 the dialog is cancelled while the windows
        // would close; in round 1 the dialog is confirmed but a window refuses.
        cena.conexaoConfirmada = caso != 0;
        cena.fechar = caso == 0;
        TComandosBanco cmd(cena.Ambiente());
        EXPECT_EQ(cmd.ConectarBanco(), TComandosBanco::TResultado::Cancelado);
        EXPECT_EQ(Banco(), anterior);
        EXPECT_EQ(Config().BancoNome, QStringLiteral("/anterior.db"));
        EXPECT_EQ(cena.gravacoes, 0);
        // Without a new database there is nobody to log in again, so the current user is not asked
        // for a password.
        EXPECT_EQ(cena.logins, 0);
    }
}

TEST_F(ComandosBancoTest, AcceptedVersionStoresTheSettingsAndAsksForTheLogin)
{
    BancoAnterior();
    const QString arquivo = NovoBancoTeste(pasta, QStringLiteral("novo.db"));
    cena.conexao = {tbdArquivoAccess, arquivo, QString(), QString()};
    TComandosBanco cmd(cena.Ambiente());
    EXPECT_EQ(cmd.ConectarBanco(), TComandosBanco::TResultado::Conectado);
    EXPECT_EQ(Config().BancoNome, arquivo);
    EXPECT_EQ(Config().BancoTipo, tbdArquivoAccess);
    EXPECT_EQ(cena.gravacoes, 1);
    // The single store happened after Config() had received the new file; stored any earlier, it
    // would still hold /anterior.db.
    EXPECT_EQ(cena.gravada.BancoNome, arquivo);
    EXPECT_EQ(cena.legendas.last(), QStringLiteral("Banco de Dados - ") + arquivo);
    // The application-wide database is the new one, and not just its name in the settings.
    EXPECT_EQ(Banco()->FonteDados, arquivo);
    EXPECT_TRUE(Banco()->Conectado());
    EXPECT_TRUE(cena.mensagens.isEmpty());
    // Logged out, then in as the new database's administrator.
    EXPECT_EQ(cena.logins, 1);
    EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_ADMINISTRADOR);
    EXPECT_EQ(Usuario().Conta, ADMIN);
    EXPECT_EQ(cena.arvores, 2);  // emptied, then built for the new user
    EXPECT_EQ(cena.pastasLimpas, 1);
}

// A file of the current version made before the record lists' indexes
// gains them when it is connected; a refused file gains nothing.
TEST_F(ComandosBancoTest, AnOlderFileOfTheVersionGainsTheListIndexesWhenConnected)
{
    BancoAnterior();
    // Gives the names of the indexes ending in Lista, sorted so that two files can be compared
    // whatever order the catalogue returns. The connection closes with the lambda.
    const auto indices = [](const QString &arquivo) {
        auto b = ConexaoArquivo(arquivo);
        TDConsulta q(*b);
        q.Abrir(QStringLiteral("SELECT name FROM sqlite_master WHERE type = ? AND name LIKE ?"),
                {QStringLiteral("index"), QStringLiteral("%_Lista")});
        QStringList r;
        for (; !q.FimDeDados(); q.Proximo())
            r << q.LerTexto(QStringLiteral("name"));
        r.sort();
        return r;
    };
    // Makes a file and takes its list indexes away, returning the path together with the names it
    // had, which are what the connection is expected to bring back.
    const auto semIndices = [&](const QString &nome) {
        const QString arquivo = NovoBancoTeste(pasta, nome);
        const QStringList todos = indices(arquivo);
        auto b = ConexaoArquivo(arquivo);
        TDConsulta q(*b);
        // The name is joined to the text because SQL cannot bind an identifier as a parameter; the
        // names come from the file's own catalogue.
        for (const QString &i : todos)
            q.Executar(QStringLiteral("DROP INDEX ") + i);
        return std::make_pair(arquivo, todos);
    };
    const auto [antigo, todos] = semIndices(QStringLiteral("antigo.db"));
    // Makes sure that there was something to remove. With an empty list from the start, the
    // comparison after the connection would prove nothing.
    ASSERT_TRUE(todos.contains(QStringLiteral("IDX_Cotas_Lista"))) << todos.join(' ').toStdString();
    ASSERT_TRUE(indices(antigo).isEmpty());
    cena.conexao = {tbdArquivoAccess, antigo, QString(), QString()};
    {
        TComandosBanco cmd(cena.Ambiente());
        ASSERT_EQ(cmd.ConectarBanco(), TComandosBanco::TResultado::Conectado);
    }
    // The complete list is back, not just the one index named above.
    EXPECT_EQ(indices(antigo), todos);

    const auto [recusado, _] = semIndices(QStringLiteral("recusado.db"));
    // Lowered after the indexes were dropped, so a refused file that gained them would be seen in
    // the last check.
    DefinirVersao(recusado, QStringLiteral("1.3.0.000"));
    cena.conexao = {tbdArquivoAccess, recusado, QString(), QString()};
    {
        TComandosBanco cmd(cena.Ambiente());
        EXPECT_EQ(cmd.ConectarBanco(), TComandosBanco::TResultado::VersaoRecusada);
    }
    EXPECT_TRUE(indices(recusado).isEmpty());
}

namespace {
// Hash of the whole content, used to see that a file did not change. A file that cannot be opened
// gives an empty array, which differs from the hash of an empty file, since that has 32 bytes.
QByteArray Soma(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}
}  // namespace

TEST_F(ComandosBancoTest, RefusedFileIsLeftAsItWasAndTheWorkingDatabaseStays)
{
    struct Caso {
        const char *nome;
        // Receives the full path and writes the file there. It returns void because the fatal
        // ASSERT macros can only be used in functions that do.
        std::function<void(const QString &)> criar;
        const char *trecho;  // part of the refusal
    };
    const auto sqlite = [](const QString &arquivo, bool wal) {
        // One connection name for each mode, so the two files never share an entry in Qt's list of
        // connections.
        const QString conexao = QStringLiteral("estranho-%1").arg(wal);
        {
            // The inner block ends the database and query objects before removeDatabase, which
            // warns that the connection is still in use if any of them is left.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao);
            db.setDatabaseName(arquivo);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            if (wal) {
                // SQLite writes this mode into the file itself, so whoever opens it later could
                // create the -wal and -shm files beside it.
                ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
            }
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE Outra (a INTEGER)")));
            ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Outra VALUES (7)")));
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(conexao);
    };
    const Caso casos[] = {
        {"vazio.db", [](const QString &a) { QFile f(a); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }, "está vazio"},
        {"texto.db",
         [](const QString &a) {
             QFile f(a);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // The 42 bytes repeated 20 times give 840, well beyond the 100 bytes of an SQLite
             // header, so the refusal rests on the content and not on the file being too short.
             f.write(QByteArray("Estacao;Data;Cota\n10100000;01/01/2000;123\n").repeated(20));
         },
         "não é um arquivo SQLite"},
        {"outro.sqlite", [&](const QString &a) { sqlite(a, false); }, "tabela de versão"},
        {"outro-wal.sqlite", [&](const QString &a) { sqlite(a, true); }, "tabela de versão"},
        {"velho.db", [this](const QString &a) { NovoBancoTeste(pasta, QFileInfo(a).fileName()); DefinirVersao(a, QStringLiteral("1.3.0")); },
         "versão: 1.3.0"},
    };
    // The working database, which every refusal leaves open (made once: a
    // file is never made over the open database).
    TDBanco *anterior = BancoAnterior();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TCaixasGravadas caixas;
        // A new Cena for each case, so the counts and messages checked below start from nothing;
        // the fixture's own is not used.
        Cena c;
        // Holds the configured database name, which must be the same after the refusal.
        const QString legendaAntes = Config().BancoNome;
        // A level different from the reader of the fixture and from the administrator that a login
        // would give.
        const TUsuarioGuardado tecnico(NIVEL_USUARIO_TECNICO);
        const QString arquivo = pasta.filePath(QString::fromLatin1(caso.nome));
        caso.criar(arquivo);
        // Hash, size and folder listing are taken after the file is made and before the command
        // sees it, so any difference comes from the command.
        const QByteArray soma = Soma(arquivo);
        const qint64 tamanho = QFileInfo(arquivo).size();
        const QStringList antes = QDir(pasta.path()).entryList(QDir::Files);

        c.conexao = {tbdArquivoAccess, arquivo, QStringLiteral("conta"), QStringLiteral("senha")};
        TComandosBanco cmd(c.Ambiente());
        EXPECT_EQ(cmd.ConectarBanco(), TComandosBanco::TResultado::VersaoRecusada);

        // One message, naming the file (or the three version lines).
        QStringList textos = c.mensagens;
        // A refusal may be told through the window's Mensagem or through a message box. Adding
        // both together also catches one that is told twice.
        for (const auto &ch : caixas.chamadas)
            textos << ch.mensagem;
        ASSERT_EQ(textos.size(), 1);
        EXPECT_TRUE(textos[0].contains(QString::fromUtf8(caso.trecho))) << textos[0].toStdString();
        // The old version is the exception: its message is the three version lines and does not
        // name the file.
        if (!QByteArray(caso.nome).startsWith("velho")) {
            EXPECT_TRUE(textos[0].contains(QDir::toNativeSeparators(arquivo))) << textos[0].toStdString();
        }

        // The file byte for byte as it was, and nothing made beside it.
        EXPECT_EQ(Soma(arquivo), soma);
        EXPECT_EQ(QFileInfo(arquivo).size(), tamanho);
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), antes);
        // Looked for by name as well, as these are the files that opening a database in WAL mode
        // makes.
        EXPECT_FALSE(QFileInfo::exists(arquivo + QStringLiteral("-wal")));
        EXPECT_FALSE(QFileInfo::exists(arquivo + QStringLiteral("-shm")));

        // The working database, its setting, its caption and the user stay.
        EXPECT_EQ(Banco(), anterior);
        EXPECT_TRUE(Banco()->Conectado());
        // A real query shows that the connection still works, where Conectado() could just report
        // a flag.
        EXPECT_NO_THROW(TDConsulta(*Banco()).Abrir(QStringLiteral("SELECT Versao FROM Versao")));
        EXPECT_EQ(Config().BancoTipo, tbdArquivoAccess);
        EXPECT_EQ(Config().BancoNome, legendaAntes);
        EXPECT_EQ(Config().BancoConta, QStringLiteral("c0"));
        EXPECT_EQ(c.gravacoes, 0);
        EXPECT_TRUE(c.legendas.isEmpty());
        EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_TECNICO);
        EXPECT_EQ(c.arvores, 0);
        // Nobody is logged out or asked for a password when the database did not change.
        EXPECT_EQ(c.logins, 0);
    }
}

TEST_F(ComandosBancoTest, AFileInWalModeIsCheckedWithoutWritingAndConnects)
{
    BancoAnterior();
    const QString arquivo = NovoBancoTeste(pasta, QStringLiteral("wal.db"));
    {
        auto b = ConexaoArquivo(arquivo);  // the connection turns WAL mode on
    }
    // Leftovers of the connection above are removed, so a -wal or -shm found after the check could
    // only have been made by the check.
    QFile::remove(arquivo + QStringLiteral("-wal"));
    QFile::remove(arquivo + QStringLiteral("-shm"));
    const QByteArray soma = Soma(arquivo);
    // The check is called alone first, because a complete connection may write to the file and
    // would hide whether the check had done so.
    const TConferenciaArquivoBanco conferencia = ConferirArquivoBanco(arquivo);
    EXPECT_TRUE(conferencia.Aceito()) << conferencia.mensagem.toStdString();
    EXPECT_EQ(conferencia.versao.left(5), QStringLiteral("1.4.0"));
    EXPECT_EQ(Soma(arquivo), soma);
    EXPECT_FALSE(QFileInfo::exists(arquivo + QStringLiteral("-wal")));
    EXPECT_FALSE(QFileInfo::exists(arquivo + QStringLiteral("-shm")));

    // The same file then goes through the whole command, so an accepted check is followed by a
    // connection that works.
    cena.conexao = {tbdArquivoAccess, arquivo, QString(), QString()};
    TComandosBanco cmd(cena.Ambiente());
    EXPECT_EQ(cmd.ConectarBanco(), TComandosBanco::TResultado::Conectado);
    EXPECT_EQ(Config().BancoNome, arquivo);
}

TEST_F(ComandosBancoTest, LoginAndLogout)
{
    TCaixasGravadas caixas;
    DefinirBanco(ConexaoArquivo(NovoBancoTeste(pasta)));
    TComandosBanco cmd(cena.Ambiente());

    // A wrong password says so and asks again; Cancel then keeps the user.
    cena.senhasLogin = {QStringLiteral("errada"), QString()};
    // Two dialogs, one box: the wrong password is answered with a message, and the cancel that
    // follows it ends the command in silence.
    EXPECT_FALSE(cmd.ConectarUsuario());
    EXPECT_EQ(cena.logins, 2);
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem, QStringLiteral("Identificação do usuário inválida."));
    EXPECT_EQ(caixas.chamadas[0].titulo, QStringLiteral("Conectar Usuário"));
    EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_LEITOR);  // the previous user stays
    EXPECT_EQ(Usuario().Conta, QStringLiteral("anterior"));
    EXPECT_EQ(cena.arvores, 0);

    // Wrong twice, then right: logged in on the third dialog.
    cena.senhasLogin = {QStringLiteral("errada"), QStringLiteral("Errada"), SENHA_ADMIN};
    EXPECT_TRUE(cmd.ConectarUsuario());
    // Two dialogs from the first attempt and three from this one. The boxes go from one to three,
    // as the right password shows none.
    EXPECT_EQ(cena.logins, 5);
    EXPECT_EQ(caixas.chamadas.size(), 3);
    EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_ADMINISTRADOR);
    // The tree is built for the successful login alone; the refused passwords did not touch it.
    EXPECT_EQ(cena.arvores, 1);
    EXPECT_EQ(cena.usuariosMostrados.last(), QStringLiteral("Usuário: admin (Administrador)"));
    // The caption takes its name from Config(), which still has the value of SetUp, and not from
    // the file that is open.
    EXPECT_EQ(cena.legendas.last(), QStringLiteral("Banco de Dados - /anterior.db"));

    // Logout followed by a cancelled login: connected, no user, empty tree,
    // and the caption and the status bar say so.
    cena.loginConfirmado = false;
    // The logout opens a login dialog by itself, the sixth. The queue of passwords is empty, so
    // loginConfirmado decides and the dialog is cancelled.
    cmd.DesconectarUsuario();
    EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_NENHUM);
    EXPECT_TRUE(Banco()->Conectado());
    // One build from the login and one more that empties the tree for nobody.
    EXPECT_EQ(cena.arvores, 2);
    EXPECT_EQ(cena.pastasLimpas, 1);
    EXPECT_EQ(cena.logins, 6);
    EXPECT_EQ(cena.legendas.last(), QStringLiteral("Banco de Dados - /anterior.db (nenhum usuário conectado)"));
    EXPECT_EQ(cena.usuariosMostrados.last(), QStringLiteral("Nenhum usuário conectado"));
}

// After a wrong password the dialog comes back with the account typed; a
// known account and password log in without a dialog.
TEST_F(ComandosBancoTest, AWrongPasswordKeepsTheAccountAndAKnownOneLogsInWithoutADialog)
{
    TCaixasGravadas caixas;
    DefinirBanco(ConexaoArquivo(NovoBancoTeste(pasta)));
    TComandosBanco cmd(cena.Ambiente());
    cena.senhasLogin = {QStringLiteral("errada"), QString()};
    EXPECT_FALSE(cmd.ConectarUsuario());
    ASSERT_EQ(cena.contasNoDialogo.size(), 2);
    // The first dialog opens with a blank account and does not propose the current user, who is
    // anterior.
    EXPECT_EQ(cena.contasNoDialogo[0], QString());
    EXPECT_EQ(cena.contasNoDialogo[1], cena.conta);

    // Kept to show that neither call of Entrar opens a dialog, whether the password is refused or
    // accepted.
    const int logins = cena.logins;
    EXPECT_EQ(cmd.Entrar(cena.conta, QStringLiteral("errada")), TComandosBanco::TEntrada::Recusada);
    // A refusal leaves the current user in place; there is no logout before the new account has
    // been verified.
    EXPECT_EQ(Usuario().Conta, QStringLiteral("anterior"));
    EXPECT_EQ(cmd.Entrar(cena.conta, SENHA_ADMIN), TComandosBanco::TEntrada::Entrou);
    EXPECT_EQ(cena.logins, logins);
    EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_ADMINISTRADOR);
    EXPECT_EQ(cena.arvores, 1);
    EXPECT_EQ(cena.usuariosMostrados.last(), QStringLiteral("Usuário: admin (Administrador)"));
}

TEST(ComandosBancoTextos, CaptionAndStatusOfTheLogin)
{
    // A newly made user counts as nobody logged in.
    TBUsuario u;
    // The notice about the missing user needs both conditions: true as the second argument and a
    // user without a level. With false, or with a level set, the plain caption comes out.
    EXPECT_EQ(TComandosBanco::LegendaBanco(QStringLiteral("/d/T.db"), true, u),
              QStringLiteral("Banco de Dados - /d/T.db (nenhum usuário conectado)"));
    EXPECT_EQ(TComandosBanco::LegendaBanco(QStringLiteral("/d/T.db"), false, u), QStringLiteral("Banco de Dados - /d/T.db"));
    EXPECT_EQ(TComandosBanco::TextoUsuario(u), QStringLiteral("Nenhum usuário conectado"));
    const struct {
        int nivel;
        const char *texto;
    } casos[] = {{NIVEL_USUARIO_LEITOR, "Usuário: ana (Leitor)"},
                 {NIVEL_USUARIO_TECNICO, "Usuário: ana (Técnico)"},
                 {NIVEL_USUARIO_ADMINISTRADOR, "Usuário: ana (Administrador)"}};
    u.Conta = QStringLiteral("ana");
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nivel);
        u.TipoUsuario = c.nivel;
        EXPECT_EQ(TComandosBanco::TextoUsuario(u), QString::fromUtf8(c.texto));
        EXPECT_EQ(TComandosBanco::LegendaBanco(QStringLiteral("/d/T.db"), true, u), QStringLiteral("Banco de Dados - /d/T.db"));
    }
}

TEST_F(ComandosBancoTest, LoginWithoutADatabaseShowsTheFailureAndKeepsTheUser)
{
    TCaixasGravadas caixas;
    // This database was never connected, so the account cannot be looked up at all.
    DefinirBanco(std::make_unique<TDBanco>());  // as after a refused version
    TComandosBanco cmd(cena.Ambiente());
    EXPECT_FALSE(cmd.ConectarUsuario());
    // One box and the command ends. A wrong password asks again, but a failure of the database
    // must not: Cena would confirm the same answer each time and the loop would not end.
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].titulo, QStringLiteral("Erro"));
    EXPECT_FALSE(caixas.chamadas[0].mensagem.isEmpty());
    EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_LEITOR);
    EXPECT_EQ(cena.arvores, 0);
}

TEST_F(ComandosBancoTest, NewDatabaseAsksForTheAdministratorAndOffersToConnect)
{
    TCaixasGravadas caixas;
    TDBanco *anterior = BancoAnterior();
    cena.arquivoNovo = pasta.filePath(QStringLiteral("NovoBanco.db"));

    // No to "Conecta banco de dados criado?": the file stays, nothing else changes.
    caixas.respostas = {RESPOSTA_NAO};
    {
        TComandosBanco cmd(cena.Ambiente());
        // The result tells that the file was created, whatever the user then answers about
        // connecting to it.
        EXPECT_TRUE(cmd.NovoBanco());
    }
    EXPECT_TRUE(QFileInfo::exists(cena.arquivoNovo));
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem, QStringLiteral("Conecta banco de dados criado?"));
    EXPECT_EQ(caixas.chamadas[0].titulo, QStringLiteral("Conectar Banco de Dados"));
    EXPECT_EQ(Banco(), anterior);
    EXPECT_EQ(cena.dialogosConexao, 0);
    {
        // The administrator given was stored.
        auto b = ConexaoArquivo(cena.arquivoNovo);
        // Account and password are those that LerAdministrador gives, and they are looked up in
        // the new file itself through a separate connection.
        auto u = b->CriarArmazenadorUsuario()->Autenticar(QStringLiteral("chefe"), QStringLiteral("Senha-Chefe"));
        ASSERT_TRUE(u);
        EXPECT_EQ(u->TipoUsuario, NIVEL_USUARIO_ADMINISTRADOR);
    }

    // Yes: the connect dialog opens on the new file.
    QFile::remove(cena.arquivoNovo);
    caixas.respostas = {RESPOSTA_SIM};
    // The connect dialog is cancelled because just what it was opened with matters here; NovoBanco
    // still answers true.
    cena.conexaoConfirmada = false;
    TComandosBanco cmd(cena.Ambiente());
    EXPECT_TRUE(cmd.NovoBanco());
    EXPECT_EQ(cena.dialogosConexao, 1);
    EXPECT_EQ(cena.recebido.tipo, tbdArquivoAccess);
    EXPECT_EQ(cena.recebido.nome, cena.arquivoNovo);
    // The administrator's password is not carried into the connection's own password field.
    EXPECT_TRUE(cena.recebido.senha.isEmpty());

    // Giving up the administrator creates nothing.
    const QString outro = pasta.filePath(QStringLiteral("Outro.db"));
    // A path not used before, so the file's absence at the end shows that the administrator is
    // asked for before anything is written.
    cena.arquivoNovo = outro;
    cena.adminConfirmado = false;
    TComandosBanco cmd2(cena.Ambiente());
    EXPECT_FALSE(cmd2.NovoBanco());
    EXPECT_FALSE(QFileInfo::exists(outro));
}

// Yes to the connection, the new file confirmed: the administrator just
// created is logged in, with no login dialog. Another file chosen in the
// connect dialog, where that account does not exist, asks for the login.
// From the login's OK to the folders built, a word is on the screen: the
// account check, then the folders, each while it runs, and nothing after.
TEST_F(ComandosBancoTest, LoginSaysWhatItIsDoingUntilTheFoldersAreBuilt)
{
    DefinirBanco(ConexaoArquivo(NovoBancoTeste(pasta)));
    QStringList passos;
    // Records each text given to the step indicator. The previous one is put back by the guard, so
    // it returns even when a fatal check leaves the test early.
    const TIndicadorEtapa anterior = InstalarIndicadorEtapa([&passos](const QString &t) { passos << t; });
    const auto devolver = qScopeGuard([&anterior] { InstalarIndicadorEtapa(anterior); });
    // The marker tells a dialog that never opened from one that opened with no step shown.
    QString naArvore, noDialogo = QStringLiteral("<sem dialogo>");
    TAmbienteComandosBanco a = cena.Ambiente();
    // Replaces two functions in the copy, each noting the step shown at the time of its call.
    // value() gives an empty text for index -1, when no step has been told yet.
    a.MontarEstrutura = [&] { naArvore = passos.value(passos.size() - 1); };
    a.LerUsuario = [&](QString &c, QString &s) {
        noDialogo = passos.value(passos.size() - 1);
        c = ADMIN;
        s = SENHA_ADMIN;
        return true;
    };
    TComandosBanco cmd(a);
    EXPECT_TRUE(cmd.ConectarUsuario());
    EXPECT_EQ(noDialogo, QString());  // nothing said while the dialog waits for the user
    EXPECT_EQ(naArvore, ETAPA_PASTAS);
    // An empty text takes the word off the screen, so each step is followed by one: the word does
    // not outlast the work it names.
    EXPECT_EQ(passos, (QStringList{ETAPA_CONTA, QString(), ETAPA_PASTAS, QString()}));
}

TEST_F(ComandosBancoTest, NewDatabaseLogsInWithTheAccountJustCreated)
{
    TCaixasGravadas caixas;
    BancoAnterior();
    cena.arquivoNovo = pasta.filePath(QStringLiteral("NovoBanco.db"));
    // The connect dialog confirms the very file just created, where the new administrator exists.
    cena.conexao = {tbdArquivoAccess, cena.arquivoNovo, QString(), QString()};
    caixas.respostas = {RESPOSTA_SIM};
    {
        TComandosBanco cmd(cena.Ambiente());
        EXPECT_TRUE(cmd.NovoBanco());
    }
    EXPECT_EQ(cena.dialogosConexao, 1);
    EXPECT_EQ(Banco()->FonteDados, cena.arquivoNovo);
    // A connection normally asks for the login; here the account is already known and is used in
    // its place.
    EXPECT_EQ(cena.logins, 0);
    EXPECT_EQ(Usuario().Conta, QStringLiteral("chefe"));
    EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_ADMINISTRADOR);
    // At least one build: the exact number of rebuilds on the way is not part of what is promised
    // here.
    EXPECT_GE(cena.arvores, 1);

    // In the second half the dialog answers with a file other than the one created. Its accounts
    // do not include chefe, so the automatic login cannot succeed and one dialog is answered with
    // ADMIN.
    const QString outro = NovoBancoTeste(pasta, QStringLiteral("outro.db"));
    cena.arquivoNovo = pasta.filePath(QStringLiteral("Terceiro.db"));
    cena.conexao = {tbdArquivoAccess, outro, QString(), QString()};
    caixas.respostas = {RESPOSTA_SIM};
    TComandosBanco cmd(cena.Ambiente());
    EXPECT_TRUE(cmd.NovoBanco());
    EXPECT_EQ(Banco()->FonteDados, outro);
    EXPECT_EQ(cena.logins, 1);
    EXPECT_EQ(Usuario().Conta, ADMIN);
}

TEST_F(ComandosBancoTest, NewDatabaseNeverReplacesTheConnectedFile)
{
    TCaixasGravadas caixas;
    TDBanco *anterior = BancoAnterior();
    // The user picks the file that is open right now as the place for the new database.
    cena.arquivoNovo = anterior->FonteDados;
    const qint64 tamanho = QFileInfo(cena.arquivoNovo).size();
    TComandosBanco cmd(cena.Ambiente());
    EXPECT_FALSE(cmd.NovoBanco());
    ASSERT_EQ(caixas.chamadas.size(), 1);
    // A warning, and not the question about connecting: the command stops before it creates
    // anything.
    EXPECT_EQ(caixas.chamadas[0].icone, TIconeCaixa::Aviso);
    EXPECT_EQ(QFileInfo(cena.arquivoNovo).size(), tamanho);
    // An equal size alone would not prove that the file is the old one; its administrator can
    // still log in, so the accounts were not replaced.
    auto u = Banco()->CriarArmazenadorUsuario()->Autenticar(ADMIN, SENHA_ADMIN);
    EXPECT_TRUE(u);  // the old administrator is still there
}

TEST_F(ComandosBancoTest, OptionsAreStoredOnlyWhenConfirmed)
{
    TComandosBanco cmd(cena.Ambiente());
    EXPECT_TRUE(cmd.Opcoes());
    EXPECT_EQ(cena.gravacoes, 1);
    EXPECT_EQ(cena.gravada.MaxRegSeries, 4321);

    // Replaces the options dialog in a copy of the environment. The other functions still report
    // to cena, so a store made by mistake would raise gravacoes to 2.
    TAmbienteComandosBanco a = cena.Ambiente();
    a.EditarOpcoes = [](TUConfig &) { return false; };
    TComandosBanco cancelado(a);
    EXPECT_FALSE(cancelado.Opcoes());
    EXPECT_EQ(cena.gravacoes, 1);
}

TEST_F(ComandosBancoTest, WritesAreCheckedAgainstTheLoggedInLevel)
{
    // From here on writes depend on the level of the user logged in, as the loop below shows.
    InstalarVerificadorAcesso();
    // The first-start administrator goes straight into the new file: no login needed.
    const TUsuarioGuardado semUsuario(NIVEL_USUARIO_NENHUM);
    const QString arquivo = NovoBancoTeste(pasta);
    auto b = ConexaoArquivo(arquivo);
    auto armazenador = b->CriarArmazenadorUsuario();
    // Checking a password is a read, so it works even with nobody logged in; otherwise no one
    // could ever log in.
    ASSERT_TRUE(armazenador->Autenticar(ADMIN, SENHA_ADMIN));

    TBUsuario u;
    u.TipoUsuario = NIVEL_USUARIO_LEITOR;
    u.Nome = u.Empresa = u.Conta = QStringLiteral("leitor");
    for (int nivel : {NIVEL_USUARIO_NENHUM, NIVEL_USUARIO_LEITOR, NIVEL_USUARIO_TECNICO}) {
        SCOPED_TRACE(nivel);
        // Lives for one round, so each attempt runs under the level being tried.
        const TUsuarioGuardado doNivel(nivel);
        try {
            armazenador->Salvar(u, QStringLiteral("x"));
            // Reached when Salvar did not throw. Without this line an accepted write would pass
            // unnoticed, as the check on the message would never run.
            ADD_FAILURE() << "level " << nivel << " stored an account";
        } catch (const TExcecao &e) {
            EXPECT_EQ(e.Mensagem(), MENSAGEM_SEM_PERMISSAO);
        }
    }
    // The refused attempts gave the record no identifier, so the same object can still be stored
    // as a new account below.
    EXPECT_EQ(u.UsuarioID, 0);
    const TUsuarioGuardado administrador(NIVEL_USUARIO_ADMINISTRADOR);
    // The same object and password that were refused three times are accepted, so the level alone
    // made the difference.
    EXPECT_GT(armazenador->Salvar(u, QStringLiteral("x")), 0);
}

// A working database whose folder takes no write (a CD, a protected share)
// connects to be read: the connection's notice and the status bar say why
// writing is off, the administrator logs in, and a write is refused with that
// reason, not with the database's English words; the file stays as it was.
TEST_F(ComandosBancoTest, ADatabaseOnAReadOnlyMediumConnectsToBeReadAndSaysWhy)
{
    TCaixasGravadas caixas;
    BancoAnterior();
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("cd")));
    const QString midia = pasta.filePath(QStringLiteral("cd"));
    const QString arquivo = NovoBancoTeste(pasta, QStringLiteral("cd/Tarvo.db"));
    {
        // A file put on such a medium in rollback-journal mode, as a copy
        // travels (in WAL mode its -shm could not be made there, and the
        // connection would be refused saying so).
        auto b = ConexaoArquivo(arquivo);
        QSqlQuery q(b->Conexao());
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA journal_mode = DELETE")));
    }
    const QByteArray soma = Soma(arquivo);
    // Hidden files are listed too, and before the folder is protected, so a journal left behind by
    // the connection would be noticed at the end.
    const QStringList conteudo = QDir(midia).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Without write permission on the folder no file can be created in it, while reading and
    // entering still work. This is how a medium that takes no writes is imitated.
    ASSERT_TRUE(QFile::setPermissions(midia, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    {
        const TSemSobreposicaoPermissoes semSobreposicao;
        InstalarVerificadorAcesso();
        cena.conexao = {tbdArquivoAccess, arquivo, QString(), QString()};
        TComandosBanco cmd(cena.Ambiente());
        EXPECT_EQ(cmd.ConectarBanco(), TComandosBanco::TResultado::Conectado);
        ASSERT_TRUE(Banco()->Conectado());
        // The text is asked of the connected database once, then looked for in the connection's
        // box and in the refusal of the write, so the user is told the same reason in both places.
        const QString mensagem = MensagemSomenteLeitura(*Banco());
        EXPECT_TRUE(mensagem.contains(QStringLiteral("a pasta do arquivo está protegida contra gravação")))
            << mensagem.toStdString();
        ASSERT_FALSE(caixas.chamadas.isEmpty());
        EXPECT_EQ(caixas.chamadas.last().mensagem, mensagem);

        // A login needs reading alone, so it works here and gives the full administrator level;
        // the write below is refused because of the medium and not because of the user.
        EXPECT_TRUE(cmd.ConectarUsuario());
        EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_ADMINISTRADOR);
        ASSERT_FALSE(cena.usuariosMostrados.isEmpty());
        EXPECT_EQ(cena.usuariosMostrados.last(),
                  QStringLiteral("Usuário: admin (Administrador) - banco de dados somente para leitura (a pasta do "
                                 "arquivo está protegida contra gravação)"));

        TBUsuario u;
        u.TipoUsuario = NIVEL_USUARIO_LEITOR;
        u.Nome = u.Empresa = u.Conta = QStringLiteral("leitor");
        try {
            Banco()->CriarArmazenadorUsuario()->Salvar(u, QStringLiteral("x"));
            ADD_FAILURE() << "an account was stored";
        } catch (const TExcecao &e) {
            EXPECT_EQ(e.Mensagem(), mensagem);
        }
        // The check on writes is application-wide and would reach the tests that follow.
        DefinirVerificadorAcesso(nullptr);
        // Puts an unconnected database in place, so the file is closed before its folder is
        // unprotected and its content compared.
        DefinirBanco(std::make_unique<TDBanco>());
    }
    // Write permission has to return, or the temporary folder could not delete what is inside this
    // one.
    QFile::setPermissions(midia, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(Soma(arquivo), soma);
    EXPECT_EQ(QDir(midia).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), conteudo);
}

// With no environment the commands run headless: every dialog counts as
// cancelled, so nothing connects, logs in, is created or stored.
TEST_F(ComandosBancoTest, WithoutWindowsEveryDialogIsCancelledAndNothingChanges)
{
    TDBanco *anterior = BancoAnterior();
    TCaixasGravadas caixas;
    // Built without an environment, unlike the other tests, so no function is there to answer a
    // dialog.
    TComandosBanco cmd;
    EXPECT_EQ(cmd.ConectarBanco(), TComandosBanco::TResultado::Cancelado);
    EXPECT_EQ(Banco(), anterior);
    EXPECT_EQ(Config().BancoNome, QStringLiteral("/anterior.db"));
    EXPECT_FALSE(cmd.ConectarUsuario());
    EXPECT_EQ(Usuario().Conta, QStringLiteral("anterior"));
    EXPECT_FALSE(cmd.NovoBanco());
    EXPECT_FALSE(cmd.Opcoes());
    // Compared with a newly made configuration, as nothing in the fixture sets this value.
    EXPECT_EQ(Config().MaxRegSeries, TUConfig().MaxRegSeries);
    EXPECT_TRUE(caixas.chamadas.isEmpty());
    // Just the file of the working database is there, so no new one was created under some default
    // name.
    EXPECT_EQ(QDir(pasta.path()).entryList({QStringLiteral("*.db")}, QDir::Files), QStringList{QStringLiteral("anterior.db")});
}

// The database connected in the connect dialog keeps the application's
// lock-wait notice: a save that waits for another user's lock there is still
// said so (the refused one leaves the working database with its own).
TEST_F(ComandosBancoTest, TheConnectedDatabaseKeepsTheLockWaitNotice)
{
    // Has the smallest possible body, because the test compares its address and does not wait for
    // a lock.
    struct Espera : TDEsperaBloqueio {
        bool Aguardando(qint64) override { return true; }
        void FimDaEspera() override {}
    } espera;
    TDBanco *anterior = BancoAnterior();
    anterior->DefinirEsperaBloqueio(&espera);
    // The missing file comes first: the failed attempt must not take the notice away from the
    // database that stays.
    cena.conexao = {tbdArquivoAccess, pasta.filePath(QStringLiteral("ausente.db")), QString(), QString()};
    TComandosBanco cmd(cena.Ambiente());
    EXPECT_EQ(cmd.ConectarBanco(), TComandosBanco::TResultado::FalhaConexao);
    EXPECT_EQ(Banco(), anterior);
    EXPECT_EQ(Banco()->EsperaBloqueio(), &espera);

    cena.conexao = {tbdArquivoAccess, NovoBancoTeste(pasta, QStringLiteral("novo.db")), QString(), QString()};
    EXPECT_EQ(cmd.ConectarBanco(), TComandosBanco::TResultado::Conectado);
    EXPECT_NE(Banco(), anterior);
    // The new database is another object, so the notice has to be handed over to it during the
    // connection.
    EXPECT_EQ(Banco()->EsperaBloqueio(), &espera);
    // espera ends with this test while the application-wide database goes on, so the pointer is
    // taken out before it would be left dangling.
    Banco()->DefinirEsperaBloqueio(nullptr);
}
