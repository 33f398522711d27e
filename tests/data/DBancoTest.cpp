/*
 * Exercises the database connection class and what hangs on it: connecting by kind, file identity
 * on disk, dialect conventions, worker-thread connections, the application-wide connection, the
 * storage factory, transactions and savepoints. The plain tests build small SQLite files in a
 * temporary folder through one helper and read them back through another, so a connection is
 * judged by the data it returns. The transaction and savepoint suites run the same body on SQLite
 * and PostgreSQL. State shared by the process, namely Qt's connection names, the application-wide
 * connection and the factory table, outlives a single test, so the tests that touch it put it
 * back.
 */
#include "BancoTeste.h"
#include "ArmazenadorTesteFixture.h"
#include "common/ConexaoArquivoTeste.h"

#include "core/Datas.h"
#include "data/DArmazenador.h"
#include "data/ArquivoBanco.h"
#include "data/DBanco.h"
#include "data/DDialeto.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/DUsuario.h"
#include "data/ExcecoesDados.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// A storage file registers its class the way the real ones do.
class TDTesteRegistrado : public TDTeste {
public:
    using TDTeste::TDTeste;
};
constexpr TTipoRegistro tregTesteRegistrado = 9002;
// Registration happens at file scope, before a test body runs; the factory test relies on it when
// it asks for this kind without registering it first.
REGISTRAR_ARMAZENADOR(tregTesteRegistrado, TDTesteRegistrado)

QString CriarSQLite(const QString &arquivo, const QString &valor)
{
    // The connection name is built from the path, so two files never share a name and one helper
    // call cannot replace the connection of another.
    const QString nome = QStringLiteral("criar-") + arquivo;
    {
        // The inner block ends the life of both the handle and the query before removeDatabase
        // below. Qt warns that the connection is still in use, and leaves its queries unusable,
        // when either one outlives the removal.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(arquivo);
        // EXPECT is used here because ASSERT returns without a value, which does not compile in a
        // function that returns a QString.
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral("CREATE TABLE Versao (Versao VARCHAR(50))")));
        EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO Versao VALUES ('") + valor + QStringLiteral("')")));
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
    return arquivo;
}

// Reads the column straight after Abrir, with no step to a first row, so the table must hold a
// row. The helper's single insert provides it, and the worker's UPDATE changes that row without
// adding another.
QString LerVersao(TDBanco &b)
{
    TDConsulta q(b);
    q.Abrir(QStringLiteral("SELECT Versao FROM Versao"));
    return q.LerTexto(QStringLiteral("Versao"));
}

} // namespace

TEST(DBanco, ExceptionMessagesAreExact)
{
    // The two classes that take an argument put it in parentheses after a fixed text; the others
    // carry a fixed text alone. Other tests here depend on that shape: one checks the connection
    // prefix up to the parenthesis, another compares a whole access message.
    EXPECT_EQ(EDFalhaConexao(QStringLiteral("x")).Mensagem(), QStringLiteral("Falha na tentativa de conectar banco de dados (x)"));
    EXPECT_EQ(EDFalhaAcesso(QStringLiteral("y")).Mensagem(), QStringLiteral("Falha ao acessar o banco de dados (y)"));
    EXPECT_EQ(EDFalhaCriacaoIdentificador().Mensagem(), QStringLiteral("Falha na tentativa de criar identificador único"));
    EXPECT_EQ(EDContaUsuarioDuplicada().Mensagem(),
              QStringLiteral("Conta de usuário inválida, esta conta já está associada a outro usuário"));
    EXPECT_EQ(EDFalhaCriacaoUsuario().Mensagem(), QStringLiteral("Falha na tentativa de criar usuário no banco de dados"));
    EXPECT_EQ(EDUsuarioNaoEncontrado().Mensagem(), QStringLiteral("Usuário não encontrado no banco de dados"));
    EXPECT_EQ(EDFalhaCriacaoImagem().Mensagem(), QStringLiteral("Falha na tentativa de criar imagem no banco de dados"));
    EXPECT_EQ(EDImagemNaoEncontrada().Mensagem(), QStringLiteral("Imagem não encontrada no banco de dados"));
    EXPECT_EQ(EDFalhaCriacaoRegistro().Mensagem(), QStringLiteral("Falha na tentativa de criar registro no banco de dados"));
    EXPECT_EQ(EDRegistroNaoEncontrado().Mensagem(), QStringLiteral("Registro não encontrado no banco de dados"));
}

TEST(DBanco, ConnectsToAnExistingSQLiteFileInWalMode)
{
    QTemporaryDir pasta;
    TDBanco b;
    // The space and the # in the name matter: if the path were handled as a URI without escaping,
    // the # would start a fragment and a different file would be opened.
    ConectarArquivo(b, CriarSQLite(pasta.filePath(QStringLiteral("a b#1.db")), QStringLiteral("1.4.0.000")));
    EXPECT_TRUE(b.Conectado());
    EXPECT_EQ(LerVersao(b), QStringLiteral("1.4.0.000"));
    TDConsulta q(b);
    q.Abrir(QStringLiteral("PRAGMA journal_mode"));
    // The helper created the file with SQLite's default journal, so reading wal here shows that
    // the mode was switched afterwards, on the way to this connection.
    EXPECT_EQ(q.LerValor(QStringLiteral("journal_mode")).toString(), QStringLiteral("wal"));
    q.Abrir(QStringLiteral("PRAGMA synchronous"));
    EXPECT_EQ(q.LerInteiro(QStringLiteral("synchronous")), 1);  // NORMAL
    q.Abrir(QStringLiteral("PRAGMA foreign_keys"));
    // Foreign keys are declared but not enforced on such a connection. A test that needs them
    // enforced has to switch them on itself, as the refused commit test at the end does.
    EXPECT_EQ(q.LerInteiro(QStringLiteral("foreign_keys")), 0);
    EXPECT_EQ(b.Dialeto().Aspas(), QStringLiteral("'"));
    EXPECT_EQ(b.Dialeto().CuringaLike(), QStringLiteral("%"));
}

// The open file is known by every name that leads to it on disk (another
// spelling of its path, a symbolic link, a link to that link, a hard link),
// and by no other: not a byte-for-byte copy, not a link to the copy, not a
// dangling link, not its folder, not a missing name.
TEST(DBanco, TheOpenFileIsKnownByEveryNameThatLeadsToItAndByNoOther)
{
    QTemporaryDir pasta;
    // The subfolder must exist before the links are made in it, and also for the sub/../ spelling,
    // which the system resolves by walking through sub.
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("sub")));
    const QString aberto = CriarSQLite(pasta.filePath(QStringLiteral("a b#1.db")), QStringLiteral("1.4.0.000"));
    const QString copia = pasta.filePath(QStringLiteral("copia.db"));
    ASSERT_TRUE(QFile::copy(aberto, copia));
    const auto Nome = [&pasta](const char *n) { return pasta.filePath(QString::fromUtf8(n)); };
    ASSERT_TRUE(QFile::link(aberto, Nome("atalho.db")));
    ASSERT_TRUE(QFile::link(Nome("atalho.db"), Nome("sub/atalho-do-atalho.db")));
    ASSERT_TRUE(QFile::link(copia, Nome("atalho-copia.db")));
    // The target is never created. A symbolic link may point at a missing name, so making the link
    // succeeds and leaves it dangling.
    ASSERT_TRUE(QFile::link(Nome("sumido.db"), Nome("atalho-sumido.db")));
    // QFile::link makes symbolic links on Unix, so the hard link needs the POSIX call. encodeName
    // turns the Qt path into the bytes that the file system expects.
    ASSERT_EQ(::link(QFile::encodeName(aberto).constData(), QFile::encodeName(Nome("sub/fisico.db")).constData()), 0);

    TDBanco b;
    // Asked before connecting, while the file already exists: the answer depends on an open
    // connection, not on the file being there.
    EXPECT_FALSE(EhArquivoDoBanco(b, aberto)) << "not connected";
    ConectarArquivo(b, aberto);
    // Each row pairs a name with the expected answer. The first group spells the same file by
    // absolute, dotted and relative paths and through links. The rest must be refused, including
    // an empty name and one of blanks alone, which have to give false instead of raising an error.
    const struct {
        QString nome;
        bool mesmo;
    } casos[] = {
        {aberto, true},
        {Nome("sub/../a b#1.db"), true},
        {Nome("./a b#1.db"), true},
        {QDir(QDir::currentPath()).relativeFilePath(aberto), true},
        {Nome("atalho.db"), true},
        {Nome("sub/atalho-do-atalho.db"), true},
        {Nome("sub/fisico.db"), true},
        {copia, false},
        {Nome("atalho-copia.db"), false},
        {Nome("atalho-sumido.db"), false},
        {Nome("sumido.db"), false},
        {pasta.path(), false},
        {QString(), false},
        {QStringLiteral("  "), false},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(EhArquivoDoBanco(b, caso.nome), caso.mesmo) << caso.nome.toStdString();
    // The copy, once open, is the one known instead.
    TDBanco outro;
    // Opened through the symbolic link but asked about below by the target's own path: the match
    // is on the file reached, not on the text given when connecting.
    ConectarArquivo(outro, Nome("atalho-copia.db"));
    EXPECT_TRUE(EhArquivoDoBanco(outro, copia));
    EXPECT_FALSE(EhArquivoDoBanco(outro, aberto));
}

// One path asked of several connections, its file looked up once: each
// connection gets its own answer, whatever the order they are asked in and
// however often.
TEST(DBanco, OnePathAskedOfSeveralConnectionsGetsEachItsOwnAnswer)
{
    QTemporaryDir pasta;
    const QString aberto = CriarSQLite(pasta.filePath(QStringLiteral("aberto.db")), QStringLiteral("1.4.0.000"));
    const QString copia = pasta.filePath(QStringLiteral("copia.db"));
    ASSERT_TRUE(QFile::copy(aberto, copia));
    const auto Nome = [&pasta](const char *n) { return pasta.filePath(QString::fromUtf8(n)); };
    ASSERT_TRUE(QFile::link(copia, Nome("atalho-copia.db")));
    ASSERT_EQ(::link(QFile::encodeName(aberto).constData(), QFile::encodeName(Nome("fisico.db")).constData()), 0);
    // The first connection is left unopened on purpose, to be asked alongside the two open ones.
    TDBanco semConexao, a, c;
    ConectarArquivo(a, aberto);
    ConectarArquivo(c, copia);
    // The flags are the answers expected from a and c for the same name. The hard link belongs
    // with the original and the symbolic link with the copy, while the missing and empty names
    // belong to neither.
    const struct {
        QString nome;
        bool emA;
        bool emC;
    } casos[] = {
        {aberto, true, false},
        {Nome("fisico.db"), true, false},
        {copia, false, true},
        {Nome("atalho-copia.db"), false, true},
        {Nome("sumido.db"), false, false},
        {QString(), false, false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome.toStdString());
        // One object is asked four times. Returning to a after c catches an answer remembered from
        // the previous connection: for the original file the sequence must be false, true, false,
        // true.
        TArquivoEmDisco ordem(caso.nome);
        EXPECT_FALSE(ordem.AbertoEm(semConexao));
        EXPECT_EQ(ordem.AbertoEm(a), caso.emA);
        EXPECT_EQ(ordem.AbertoEm(c), caso.emC);
        EXPECT_EQ(ordem.AbertoEm(a), caso.emA);
        // A second object starts with c, so its first lookup is made for the other connection, and
        // the unconnected one is asked in the middle instead of first.
        TArquivoEmDisco inversa(caso.nome);
        EXPECT_EQ(inversa.AbertoEm(c), caso.emC);
        EXPECT_EQ(inversa.AbertoEm(a), caso.emA);
        EXPECT_FALSE(inversa.AbertoEm(semConexao));
        EXPECT_EQ(inversa.AbertoEm(c), caso.emC);
    }
}

// A connection asked about the very path it opened: while its file is there
// it is open on it; once the file is gone from the folder (removed, the
// connection still holding it) the path names no file, and no connection is
// open on it.
TEST(DBanco, TheConnectionsOwnPathIsOpenThereOnlyWhileItsFileIsThere)
{
    QTemporaryDir pasta;
    const QString aberto = CriarSQLite(pasta.filePath(QStringLiteral("aberto.db")), QStringLiteral("1.4.0.000"));
    TDBanco a;
    ConectarArquivo(a, aberto);
    TArquivoEmDisco antes(aberto);
    EXPECT_TRUE(antes.AbertoEm(a));
    // Asked twice so that a repeated question is covered as well as the first.
    EXPECT_TRUE(antes.AbertoEm(a));
    // On Unix, removing a file takes away only its name while a process still holds it open, so
    // the connection keeps working on a file that no path reaches.
    ASSERT_TRUE(QFile::remove(aberto));
    // A new object is built after the removal because the earlier one made its lookup while the
    // name still existed.
    TArquivoEmDisco depois(aberto);
    EXPECT_FALSE(depois.AbertoEm(a));
    EXPECT_FALSE(EhArquivoDoBanco(a, aberto));
}

TEST(DBanco, MissingOrForeignFileFailsLikeAFailedConnection)
{
    QTemporaryDir pasta;
    const QString faltando = pasta.filePath(QStringLiteral("faltando.db"));
    TDBanco b;
    b.TipoBanco = tbdArquivoAccess;
    // By default SQLite creates a missing file when opening it, which would turn a mistyped path
    // into an empty database. That is why the test also checks that no file has appeared.
    b.FonteDados = faltando;
    try {
        b.Conectar();
        FAIL() << "connected to a missing file";
    } catch (const EDFalhaConexao &e) {
        EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Falha na tentativa de conectar banco de dados (")));
    }
    EXPECT_FALSE(QFile::exists(faltando));  // not created empty
    EXPECT_FALSE(b.Conectado());

    const QString texto = pasta.filePath(QStringLiteral("texto.db"));
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // These bytes lack the SQLite header. SQLite does not read the file when it is merely opened,
    // so the failure shows only once a statement touches the contents, and connecting has to get
    // that far to report it.
    f.write(QByteArray(4096, 'x'));
    f.close();
    // The same object is used again after its first failure, so a failed attempt must not block
    // the next one.
    b.FonteDados = texto;
    EXPECT_THROW(b.Conectar(), EDFalhaConexao);
    EXPECT_FALSE(b.Conectado());
}

TEST(DBanco, UnknownKindFails)
{
    TDBanco b;
    // No connection is attempted for a value outside the known kinds, and no dialect is chosen
    // either; in the next test, known kinds fail to connect but do get their dialect.
    b.TipoBanco = 7;
    EXPECT_THROW(b.Conectar(), EDFalhaConexao);
    EXPECT_FALSE(b.DialetoEscolhido());  // conventions left as they were
}

TEST(DBanco, OdbcKindsSetConventionsAndRefuseConnectionStringsAsNames)
{
    struct Caso { TTipoBanco tipo; const char *delim; const char *formato; };
    // Expected date delimiter and date format for each ODBC kind. The date 31 December 2004 reads
    // 12/31/2004 under the first two and 31/12/2004 under the third.
    const Caso casos[] = {{tbdOdbcAccess, "#", "MM/dd/yyyy"}, {tbdOdbcSqlServer, "'", "MM/dd/yyyy"},
                          {tbdOdbcOracle, "'", "dd/MM/yyyy"}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.tipo);
        TDBanco b;
        b.TipoBanco = k.tipo;
        // A source name that does not exist makes the connection fail without needing a server.
        // The conventions are checked after that failure, so they must be set before the attempt
        // to open and survive it.
        b.FonteDados = QStringLiteral("FonteQueNaoExiste_Tarvo");
        EXPECT_THROW(b.Conectar(), EDFalhaConexao);
        EXPECT_TRUE(b.DialetoEscolhido());
        EXPECT_EQ(b.Dialeto().DelimitadorData(), QString::fromLatin1(k.delim));
        EXPECT_EQ(b.Dialeto().FormatoData(), QString::fromLatin1(k.formato));
        EXPECT_FALSE(b.Conectado());
    }
    // The names try a full connection string, a name with an extra attribute after a semicolon, a
    // file source and an empty name. Accepting the first two would let the name field change other
    // connection settings.
    for (const char *nome : {"DRIVER=PostgreSQL Unicode;SERVER=x", "Fonte;UID=x", "x.dsn", ""}) {
        TDBanco b;
        b.TipoBanco = tbdOdbcSqlServer;
        b.FonteDados = QString::fromLatin1(nome);
        try {
            b.Conectar();
            FAIL() << nome;
        } catch (const EDFalhaConexao &e) {
            // The empty name must fail too, but only the other three are required to be reported
            // as an invalid source name.
            if (*nome) {
                EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("nome de fonte de dados inválido"))) << nome;
            }
        }
    }
}

TEST(DBanco, ConnectingAgainClosesTheFirstConnection)
{
    QTemporaryDir pasta;
    TDBanco b;
    ConectarArquivo(b, CriarSQLite(pasta.filePath(QStringLiteral("a.db")), QStringLiteral("A")));
    EXPECT_EQ(LerVersao(b), QStringLiteral("A"));
    // Changing the source takes effect at the next Conectar. The version read afterwards goes from
    // A to B, which proves that the second file is the one being read.
    b.FonteDados = CriarSQLite(pasta.filePath(QStringLiteral("b.db")), QStringLiteral("B"));
    b.Conectar();
    EXPECT_EQ(LerVersao(b), QStringLiteral("B"));
    // A failed reconnect leaves the object unconnected.
    b.FonteDados = pasta.filePath(QStringLiteral("c.db"));
    // The file c.db was never created, so this attempt fails after the earlier connection was
    // good. The object must not fall back to b.db.
    EXPECT_THROW(b.Conectar(), EDFalhaConexao);
    EXPECT_FALSE(b.Conectado());
}

TEST(DBanco, WorkerThreadGetsItsOwnConnection)
{
    QTemporaryDir pasta;
    TDBanco b;
    ConectarArquivo(b, CriarSQLite(pasta.filePath(QStringLiteral("a.db")), QStringLiteral("A")));
    // Results leave the worker through these captured variables. They are read only after wait
    // returns, so no lock is needed.
    QString lido, nome, erro;
    QThread *t = QThread::create([&] {
        try {
            // The new connection is made inside the thread function because Qt allows a connection
            // to be used only from the thread that created it.
            auto outro = b.NovaConexao();
            nome = outro->NomeConexao();
            TDConsulta q(*outro);
            q.Executar(QStringLiteral("UPDATE Versao SET Versao = 'T'"));
            lido = LerVersao(*outro);
        } catch (const TExcecao &e) {
            // The exception is turned into text here because one that escapes the thread function
            // would end the whole process.
            erro = e.Mensagem();
        }
    });
    t->start();
    t->wait();
    // QThread::create hands ownership to the caller, and a thread object must not be destroyed
    // while it is still running, hence the wait first.
    delete t;
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(lido, QStringLiteral("T"));
    EXPECT_NE(nome, b.NomeConexao());
    EXPECT_FALSE(QSqlDatabase::contains(nome));  // closed and removed with its object
    // The first connection sees the worker's T, so the update was committed to the shared file and
    // not lost when the worker's connection closed.
    EXPECT_EQ(LerVersao(b), QStringLiteral("T"));
}

TEST(DBanco, SessionStatementsRunOnEveryConnectionMadeFromThisOne)
{
    QTemporaryDir pasta;
    TDBanco b;
    b.TipoBanco = tbdArquivoAccess;
    b.FonteDados = CriarSQLite(pasta.filePath(QStringLiteral("s.db")), QStringLiteral("A"));
    // A temporary table belongs to its connection alone: it shows the
    // statements ran on each one.
    b.ComandosSessao = {QStringLiteral("CREATE TEMP TABLE Sessao (x INTEGER)"),
                        QStringLiteral("INSERT INTO Sessao VALUES (7)")};
    // The session statements must be set before this call, and their order counts: the insert
    // needs the table made by the statement before it.
    b.Conectar();
    TDConsulta q(b);
    q.Abrir(QStringLiteral("SELECT x FROM Sessao"));
    EXPECT_EQ(q.LerInteiro(QStringLiteral("x")), 7);
    int lido = 0;
    QString erro;
    QThread *t = QThread::create([&] {
        try {
            auto outro = b.NovaConexao();
            EXPECT_EQ(outro->ComandosSessao, b.ComandosSessao);
            TDConsulta c(*outro);
            c.Abrir(QStringLiteral("SELECT x FROM Sessao"));
            // The temporary table of b cannot be seen from here, so reading 7 means that the
            // statements ran again on the new connection.
            lido = c.LerInteiro(QStringLiteral("x"));
        } catch (const TExcecao &e) {
            erro = e.Mensagem();
        }
    });
    t->start();
    t->wait();
    delete t;
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(lido, 7);

    // A statement that fails is a failed connection.
    TDBanco ruim;
    ruim.TipoBanco = tbdArquivoAccess;
    ruim.FonteDados = b.FonteDados;
    // The file itself opens without trouble, which leaves the session statement as the only cause
    // of the failure.
    ruim.ComandosSessao = {QStringLiteral("SELECT * FROM TabelaQueNaoExiste")};
    EXPECT_THROW(ruim.Conectar(), EDFalhaConexao);
    EXPECT_FALSE(ruim.Conectado());
}

TEST(DBanco, WorkerThreadInstallsItsConnectionAsTheApplicationWideOne)
{
    QTemporaryDir pasta;
    auto global = ConexaoArquivo(CriarSQLite(pasta.filePath(QStringLiteral("a.db")), QStringLiteral("A")));
    // The raw pointer is kept for comparison because ownership moves away on the next line. It is
    // valid until the connection is replaced further down.
    TDBanco *p = global.get();
    DefinirBanco(std::move(global));
    TDBanco *naThread = nullptr;
    TDBanco *depois = nullptr;
    QString lido, erro;
    // The settings are copied out before the thread starts, so the worker never has to reach into
    // the main thread's connection to build its own.
    const TConfiguracaoBanco configuracao = Banco()->Configuracao();
    QThread *t = QThread::create([&] {
        try {
            {
                // While this object lives, Banco() called in the worker gives the worker's own
                // connection. The inner block ends it, and the call after the block must give the
                // shared pointer again.
                TDConexaoDaThread conexao(configuracao);
                naThread = Banco();
                lido = LerVersao(*Banco());
            }
            depois = Banco();
        } catch (const TExcecao &e) {
            erro = e.Mensagem();
        }
    });
    t->start();
    t->wait();
    delete t;
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_NE(naThread, p);
    EXPECT_EQ(lido, QStringLiteral("A"));
    EXPECT_EQ(depois, p);
    // The main thread's view is unchanged by what the worker installed.
    EXPECT_EQ(Banco(), p);
    // Banco() can still be dereferenced after this, as the next check asks it for its settings;
    // those settings just lead to no database. The pointer p is not used from here on.
    DefinirBanco(nullptr);
    // Without a connected application-wide database a worker cannot connect.
    EXPECT_THROW(TDConexaoDaThread{Banco()->Configuracao()}, EDFalhaConexao);
    // Nor with settings taken from a connection that was open but is not any more.
    TConfiguracaoBanco semArquivo = configuracao;
    // Only the source is changed, so the failure comes from the missing file and not from the
    // other settings, which worked above.
    semArquivo.FonteDados = pasta.filePath(QStringLiteral("inexistente.db"));
    EXPECT_THROW(TDConexaoDaThread{semArquivo}, EDFalhaConexao);
}

TEST(DBanco, ReplacingTheApplicationWideConnectionFreesTheOldOne)
{
    QTemporaryDir pasta;
    auto primeiro = ConexaoArquivo(CriarSQLite(pasta.filePath(QStringLiteral("a.db")), QStringLiteral("A")));
    // The name is saved before the move so that Qt can still be asked about it once the object is
    // gone.
    const QString nome = primeiro->NomeConexao();
    TDBanco *p = primeiro.get();
    DefinirBanco(std::move(primeiro));
    EXPECT_EQ(Banco(), p);
    EXPECT_TRUE(QSqlDatabase::contains(nome));
    // The replacement is never connected, which separates the two facts: a connection object
    // exists, yet it is not open, and the old name has left Qt's list.
    DefinirBanco(std::make_unique<TDBanco>());
    EXPECT_NE(Banco(), nullptr);
    EXPECT_FALSE(Banco()->Conectado());
    EXPECT_FALSE(QSqlDatabase::contains(nome));
}

TEST(DBanco, StorageFactoryUsesTheRegistrationTable)
{
    TDBanco b;
    // A kind with no entry gives null instead of an exception. The table is static and shared by
    // the process, so this holds only while tests remove what they register.
    EXPECT_EQ(b.CriarArmazenador(tregTeste), nullptr);
    TDBanco::RegistrarArmazenador(tregTeste, [](TDBanco &x) -> std::unique_ptr<TDRegistro> {
        return std::make_unique<TDTeste>(x);
    });
    auto a = b.CriarArmazenador(tregTeste);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(dynamic_cast<TDTeste *>(a.get()), nullptr);
    // Addresses are compared: the storage object must refer to the very connection that created
    // it, not to another with the same settings.
    EXPECT_EQ(&a->Banco(), &b);
    // These kinds never have a storage class, even when something is registered.
    for (TTipoRegistro t : {tregCotasDuplas, tregMedicaoDescarga, tregNenhum27, tregFichaSecaoMedicao}) {
        TDBanco::RegistrarArmazenador(t, [](TDBanco &x) -> std::unique_ptr<TDRegistro> {
            return std::make_unique<TDTeste>(x);
        });
        EXPECT_EQ(b.CriarArmazenador(t), nullptr) << t;
        TDBanco::RemoverArmazenador(t);
    }
    TDBanco::RemoverArmazenador(tregTeste);
    EXPECT_EQ(b.CriarArmazenador(tregTeste), nullptr);
    auto registrado = b.CriarArmazenador(tregTesteRegistrado);
    EXPECT_NE(dynamic_cast<TDTesteRegistrado *>(registrado.get()), nullptr);
    EXPECT_NE(b.CriarArmazenadorUsuario(), nullptr);
}

// ---- The tested server ---------------------------------------------------------

TEST(DBancoPostgreSQL, Kind3SessionReadsMonthDayYearAndKeepsBackslashes)
{
    QString motivo;
    auto t = TBancoTeste::Criar(TServidorTeste::PostgreSQL, {QStringLiteral("CREATE TABLE T (D TIMESTAMP, S VARCHAR(20))")}, motivo);
    // This has to come before the first use of t, which depends on the server being available;
    // motivo carries the reason to report.
    EXIGIR_BANCO(t, motivo);
    TDBanco &b = t->Banco();
    EXPECT_TRUE(b.EhPostgreSQL());
    TDComandoSQL c(b);
    c.DefinirTabela(QStringLiteral("T"));
    // Day 31 cannot be read as a month, so a swapped day and month would fail instead of passing
    // unnoticed.
    c.AdicionarData(QStringLiteral("D"), QDateParaData(QDate(2004, 12, 31)));
    // The stored text is a\b'c, five characters. The quote has to be escaped in the built
    // statement while the backslash must go through as an ordinary character.
    c.AdicionarTexto(QStringLiteral("S"), QStringLiteral("a\\b'c"));
    TDConsulta q(b);
    EXPECT_EQ(q.Executar(c.MontarInsercao()), 1);
    q.Abrir(QStringLiteral("SELECT D, S FROM T"));
    EXPECT_EQ(q.LerData(QStringLiteral("D")), QDateParaData(QDate(2004, 12, 31)));
    EXPECT_EQ(q.LerTexto(QStringLiteral("S")), QStringLiteral("a\\b'c"));
}

// ---- Nested transactions: an inner one joins the outer one --------------------------------------

class TransacoesAninhadas : public ::testing::TestWithParam<TServidorTeste> {};

// NaTransacao confirms when its body returns and cancels, passing the exception on, when it
// throws. Each stage checks the row count: 2 after the first, still 2 after the two failures, and
// 3 after the last insert.
TEST_P(TransacoesAninhadas, InnerWorkIsKeptOrUndoneWithTheOuterTransaction)
{
    QString motivo;
    auto t = TBancoTeste::Criar(GetParam(), {QStringLiteral("CREATE TABLE N (X INTEGER)")}, motivo);
    EXIGIR_BANCO(t, motivo);
    TDBanco &b = t->Banco();

    // Inner confirmed, outer confirmed: both rows stay.
    NaTransacao(b, [&] {
        t->Executar(QStringLiteral("INSERT INTO N (X) VALUES (1)"));
        NaTransacao(b, [&] { t->Executar(QStringLiteral("INSERT INTO N (X) VALUES (2)")); });
        // The inner confirmation has already run here, yet the transaction is still open: only the
        // outermost one ends it.
        EXPECT_TRUE(b.EmTransacao());
    });
    EXPECT_FALSE(b.EmTransacao());
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT COUNT(*) FROM N")).toInt(), 2);

    // Inner confirmed, outer fails: the inner row goes too.
    EXPECT_THROW(NaTransacao(b, [&] {
                     NaTransacao(b, [&] { t->Executar(QStringLiteral("INSERT INTO N (X) VALUES (3)")); });
                     throw EDFalhaAcesso(QStringLiteral("falha depois"));
                 }),
                 EDFalhaAcesso);
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT COUNT(*) FROM N")).toInt(), 2);

    // Inner cancelled but its failure swallowed: the outer confirmation rolls
    // everything back and says so.
    EXPECT_THROW(NaTransacao(b, [&] {
                     t->Executar(QStringLiteral("INSERT INTO N (X) VALUES (4)"));
                     try {
                         // The outer body returns normally once this failure is caught, so the
                         // exception expected below comes from the outer confirmation. Without it
                         // the caller would believe row 4 had been saved.
                         NaTransacao(b, [&] { throw EDFalhaAcesso(QStringLiteral("interna")); });
                     } catch (const EDFalhaAcesso &) {
                     }
                 }),
                 EDFalhaAcesso);
    EXPECT_FALSE(b.EmTransacao());
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT COUNT(*) FROM N")).toInt(), 2);

    // And the next transaction starts clean.
    NaTransacao(b, [&] { t->Executar(QStringLiteral("INSERT INTO N (X) VALUES (5)")); });
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT COUNT(*) FROM N")).toInt(), 3);
}

// Runs the suite once for each server, with the server's name as the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Servidores, TransacoesAninhadas,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });

// ---- A savepoint drops one piece of a transaction and lets it go on ----------------------------

class PontosSalvamento : public ::testing::TestWithParam<TServidorTeste> {};

TEST_P(PontosSalvamento, APieceIsUndoneAloneAndTheRestIsCommitted)
{
    QString motivo;
    auto t = TBancoTeste::Criar(GetParam(), {QStringLiteral("CREATE TABLE N (X INTEGER)")}, motivo);
    EXIGIR_BANCO(t, motivo);
    TDBanco &b = t->Banco();
    TDConsulta q(b);
    // The value is bound to the placeholder, so one helper serves both servers.
    const auto inserir = [&](int x) { q.Executar(QStringLiteral("INSERT INTO N (X) VALUES (?)"), {x}); };
    const auto contar = [&] { return t->Valor(QStringLiteral("SELECT COUNT(*) FROM N")).toInt(); };

    b.IniciarTransacao();
    inserir(1);
    // A piece kept.
    b.MarcarPontoSalvamento();
    inserir(2);
    b.LiberarPontoSalvamento();
    // A piece whose inner transaction is cancelled: its row goes, the outer
    // transaction is no longer spoiled.
    b.MarcarPontoSalvamento();
    EXPECT_THROW(NaTransacao(b, [&] {
                     inserir(3);
                     throw EDFalhaAcesso(QStringLiteral("interna"));
                 }),
                 EDFalhaAcesso);
    // Going back must clear the cancelled state left by the inner transaction; otherwise the final
    // confirmation would fail as in the nested transaction suite. The next piece sets a new mark
    // instead of reusing this one.
    b.VoltarAoPontoSalvamento();
    b.MarcarPontoSalvamento();
    inserir(4);
    b.LiberarPontoSalvamento();
    EXPECT_TRUE(b.EmTransacao());
    b.ConfirmarTransacao();
    EXPECT_FALSE(b.EmTransacao());
    EXPECT_EQ(contar(), 3);
    // The count alone could not tell which rows stayed. Rows 1, 2 and 4 sum to 7, while keeping
    // the cancelled row 3 in place of 4 would also count three but sum to 6.
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT SUM(X) FROM N")).toInt(), 1 + 2 + 4);

    // A mark outside a transaction is refused; a cancelled transaction takes
    // its released pieces with it.
    EXPECT_THROW(b.MarcarPontoSalvamento(), EDFalhaAcesso);
    b.IniciarTransacao();
    b.MarcarPontoSalvamento();
    inserir(5);
    b.LiberarPontoSalvamento();
    b.CancelarTransacao();
    // Still three: releasing the mark only merged row 5 into the transaction, and cancelling then
    // removed it.
    EXPECT_EQ(contar(), 3);
}

// A statement that fails after the mark: on both back ends going back to the
// mark undoes what followed it, the failure included, and the transaction
// goes on to commit what came before the mark and after the return.
TEST_P(PontosSalvamento, AFailedStatementAfterTheMark)
{
    QString motivo;
    auto t = TBancoTeste::Criar(GetParam(), {QStringLiteral("CREATE TABLE N (X INTEGER)")}, motivo);
    EXIGIR_BANCO(t, motivo);
    TDBanco &b = t->Banco();
    TDConsulta q(b);
    const auto inserir = [&](int x) { q.Executar(QStringLiteral("INSERT INTO N (X) VALUES (?)"), {x}); };

    b.IniciarTransacao();
    inserir(1);
    b.MarcarPontoSalvamento();
    inserir(2);
    // The table does not exist, so the server refuses the statement. PostgreSQL then rejects
    // further statements until the transaction ends or returns to a savepoint; SQLite undoes just
    // the failing statement.
    EXPECT_THROW(q.Executar(QStringLiteral("INSERT INTO Inexistente (X) VALUES (?)"), {9}), TExcecao);
    b.VoltarAoPontoSalvamento();
    inserir(3);
    b.ConfirmarTransacao();
    // Row 2 followed the mark and goes with the failure, which leaves 1 and 3 with a sum of 4.
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT SUM(X) FROM N")).toInt(), 1 + 3);
    // A failure with no mark to go back to: nothing of the transaction is
    // committed.
    b.IniciarTransacao();
    inserir(4);
    EXPECT_THROW(q.Executar(QStringLiteral("INSERT INTO Inexistente (X) VALUES (?)"), {9}), TExcecao);
    // PostgreSQL answers a commit of a failed transaction by rolling back without an error, so the
    // confirmation itself has to raise one. SQLite would still accept the commit and keep row 4,
    // so there the test cancels explicitly.
    if (GetParam() == TServidorTeste::PostgreSQL) {
        EXPECT_THROW(b.ConfirmarTransacao(), EDFalhaAcesso);
        EXPECT_EQ(t->Valor(QStringLiteral("SELECT COUNT(*) FROM N WHERE X = 4")).toInt(), 0);
    } else {
        b.CancelarTransacao();
    }
    EXPECT_FALSE(b.EmTransacao());
    // The next transaction starts clean.
    NaTransacao(b, [&] { inserir(7); });
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT COUNT(*) FROM N WHERE X = 7")).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Servidores, PontosSalvamento,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });

// A commit SQLite refuses (a deferred key with no row to point at): the
// reason as the driver tells it, nothing of the transaction kept, no
// transaction left open; a refusal again after the first, then a commit that
// goes through.
TEST(DBanco, ARefusedCommitRaisesItsReasonAndUndoesTheTransaction)
{
    QString motivo;
    auto t = TBancoTeste::Criar(TServidorTeste::SQLite,
                                {QStringLiteral("CREATE TABLE P (ID INTEGER PRIMARY KEY)"),
                                 QStringLiteral("CREATE TABLE F (P INTEGER REFERENCES P (ID) DEFERRABLE INITIALLY DEFERRED)")},
                                motivo);
    EXIGIR_BANCO(t, motivo);
    TDBanco &b = t->Banco();
    t->Executar(QStringLiteral("PRAGMA foreign_keys = ON"));
    for (int vez = 1; vez <= 2; ++vez) {
        b.IniciarTransacao();
        t->Executar(QStringLiteral("INSERT INTO P (ID) VALUES (1)"));
        // No row of P has ID 99. The key is deferred, so the insert passes and the check waits for
        // the commit.
        t->Executar(QStringLiteral("INSERT INTO F (P) VALUES (99)"));
        try {
            // SQLite leaves the transaction open when it refuses a commit, so the confirmation has
            // to roll back as well as raise; the checks after the catch cover that.
            b.ConfirmarTransacao();
            ADD_FAILURE() << "the commit went through, time " << vez;
        } catch (const EDFalhaAcesso &e) {
            EXPECT_EQ(e.Mensagem(), QStringLiteral("Falha ao acessar o banco de dados (FOREIGN KEY constraint failed "
                                                   "Unable to commit transaction)"));
        }
        EXPECT_FALSE(b.EmTransacao());
        // Both tables must be empty. A leftover row in P would also break the second round, which
        // inserts ID 1 again under a primary key.
        EXPECT_EQ(t->Valor(QStringLiteral("SELECT (SELECT COUNT(*) FROM P) + (SELECT COUNT(*) FROM F)")).toInt(), 0);
    }
    NaTransacao(b, [&] {
        // This time the parent row 99 exists by the time of the commit, so the same kind of
        // reference is accepted and one row stays in F.
        t->Executar(QStringLiteral("INSERT INTO P (ID) VALUES (99)"));
        t->Executar(QStringLiteral("INSERT INTO F (P) VALUES (99)"));
    });
    EXPECT_FALSE(b.EmTransacao());
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT COUNT(*) FROM F")).toInt(), 1);
}
