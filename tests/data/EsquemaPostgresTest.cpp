// The shipped PostgreSQL script loads into a real server and its views run.
// Needs the throw-away server that tools/test.sh starts (tools/pg-start.sh):
//   TARVO_PG_DIR       its socket folder (required)
//   TARVO_PG_BIN       folder of its programs (psql; else psql on the PATH)
//   TARVO_PG_PORT      port (default 5432)
//   TARVO_PG_USER      role allowed to create databases (default: the current user)
//   TARVO_PG_DATABASE  database to connect to for CREATE/DROP DATABASE (default "postgres")
//   TARVO_PG_PASSWORD  password, when the server asks for one
// Without a server the tests are skipped, except under CI=true where they fail.
#include "common/EventosTeste.h"
#include "core/Recursos.h"
#include "data/DefinicaoEsquema.h"
#include "data/GeradorEsquema.h"
#include "data/Recurso.h"
#include "data/VersaoEsquema.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// Gives each test an empty PostgreSQL database of its own and drops it afterwards. All psql work
// goes through psql(), which starts one process per call and hands back its exit code and output;
// sql() and carregar() are thin calls to it. A test has to load the schema first, because SetUp
// only creates the database and copies the script to disk. The last test leaves the script aside
// and has CriarEsquema build the same schema over a Qt ODBC connection.
struct Saida {
    // Stays -1 when psql never ran or crashed, so a check for 0 cannot pass by default.
    int codigo = -1;
    QString texto;
    QString erros;
};

class EsquemaPostgres : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString bin = qEnvironmentVariable("TARVO_PG_BIN");
        // An empty folder list makes findExecutable search the PATH; a given folder is searched
        // alone, hence the second lookup below.
        m_psql = QStandardPaths::findExecutable(QStringLiteral("psql"), bin.isEmpty() ? QStringList() : QStringList{bin});
        if (m_psql.isEmpty())
            m_psql = QStandardPaths::findExecutable(QStringLiteral("psql"));
        QString motivo;
        if (qEnvironmentVariableIsEmpty("TARVO_PG_DIR"))
            motivo = QStringLiteral("no PostgreSQL test server: TARVO_PG_DIR is not set (tools/test.sh starts one)");
        else if (m_psql.isEmpty())
            motivo = QStringLiteral("psql not found");
        if (!motivo.isEmpty()) {
            // Only the exact text "true" counts. FAIL returns from SetUp, so the skip is not
            // reached, and gtest runs no test body after either of them.
            if (qgetenv("CI") == "true")
                FAIL() << "PostgreSQL test server required under CI: " << qPrintable(motivo);
            GTEST_SKIP() << qPrintable(motivo);
        }
        ASSERT_TRUE(m_dir.isValid());
        // Twelve lower-case hex digits keep parallel runs apart. The name must stay lower case and
        // free of hyphens: CREATE DATABASE gets it unquoted and folds it, while psql -d takes it
        // as written.
        m_banco = QStringLiteral("tarvo_esquema_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        const Saida s = psql(manutencao(), {QStringLiteral("-c"), QStringLiteral("CREATE DATABASE %1").arg(m_banco)});
        ASSERT_EQ(s.codigo, 0) << qPrintable(s.erros);
        // Set only once the database exists; TearDown runs after a failed or skipped SetUp too and
        // must then drop nothing.
        m_criado = true;
        IniciarRecursos();
        QFile script(QStringLiteral(":/") + ArquivoScriptEsquema(TDialetoSQL::PostgreSQL));
        ASSERT_TRUE(script.open(QIODevice::ReadOnly));
        // psql is another process and cannot open a ":/" resource path, so it gets a real file.
        // The copy is flushed and closed when SetUp returns, before a test loads it.
        m_script = m_dir.filePath(QStringLiteral("esquema.sql"));
        QFile copia(m_script);
        ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
        copia.write(script.readAll());
    }

    void TearDown() override
    {
        // Goes through the maintenance database, since PostgreSQL refuses to drop the one a
        // session is connected to. Any other open session on it blocks the drop as well.
        if (m_criado)
            psql(manutencao(), {QStringLiteral("-c"), QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_banco)});
    }

    static QString manutencao()
    {
        const QString b = qEnvironmentVariable("TARVO_PG_DATABASE");
        return b.isEmpty() ? QStringLiteral("postgres") : b;
    }

    Saida psql(const QString &banco, const QStringList &args) const
    {
        // -X ignores the user's psqlrc, and -q, -A and -t leave bare rows with columns split by
        // "|", which the tests compare as text. Without ON_ERROR_STOP a script run by -f would go
        // on past a failed statement and still exit with 0. A -h value that starts with a slash is
        // a socket folder.
        QStringList todos{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"), QStringLiteral("-t"),
                          QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                          QStringLiteral("-h"), qEnvironmentVariable("TARVO_PG_DIR"), QStringLiteral("-d"), banco};
        if (!qEnvironmentVariableIsEmpty("TARVO_PG_PORT"))
            todos << QStringLiteral("-p") << qEnvironmentVariable("TARVO_PG_PORT");
        if (!qEnvironmentVariableIsEmpty("TARVO_PG_USER"))
            todos << QStringLiteral("-U") << qEnvironmentVariable("TARVO_PG_USER");
        todos << args;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // psql has no option that takes a password, so it travels in the child's environment.
        if (!qEnvironmentVariableIsEmpty("TARVO_PG_PASSWORD"))
            env.insert(QStringLiteral("PGPASSWORD"), qEnvironmentVariable("TARVO_PG_PASSWORD"));
        // The variable is in whole seconds and the division drops the rest: 5000 ms would give 5.
        // Under 1000 ms it would give 0, which libpq reads as no limit.
        env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QString::number(ESPERA_MAXIMA_EVENTO_MS / 1000));
        p.setProcessEnvironment(env);
        p.start(m_psql, todos);
        Saida s;
        // Its work, to its end (only the suite's hang guard ends one that hangs).
        if (!p.waitForFinished(-1)) {
            s.erros = QStringLiteral("psql did not run: ") + p.errorString();
            return s;
        }
        // After a crash exitCode() means nothing, so the result is -1 again.
        s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        // Trimming takes off the last line break, so one value compares as "0" and a split yields
        // no empty last line.
        s.texto = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        s.erros = QString::fromUtf8(p.readAllStandardError());
        return s;
    }

    // Statements passed in one -c run as a single transaction unless they hold their own BEGIN or
    // COMMIT: if one fails, those before it are undone. Each call is a new session, so only
    // committed data carries over to the next.
    Saida sql(const QString &comandos) const { return psql(m_banco, {QStringLiteral("-c"), comandos}); }

    Saida carregar() const { return psql(m_banco, {QStringLiteral("-f"), m_script}); }

    QString m_psql;
    QTemporaryDir m_dir;
    QString m_banco;
    QString m_script;
    bool m_criado = false;
};

} // namespace

TEST_F(EsquemaPostgres, ScriptCarregaComTabelasColunasELinhasIniciais)
{
    const Saida s = carregar();
    ASSERT_EQ(s.codigo, 0) << qPrintable(s.erros);

    // information_schema.columns lists the columns of views too, so the inner query keeps base
    // tables only. Each row reads name:count; a table Rio with 3 columns would give "rio:3".
    const Saida colunas = sql(QStringLiteral("SELECT table_name || ':' || count(*) FROM information_schema.columns"
                                             " WHERE table_schema = 'public' AND table_name IN (SELECT table_name FROM"
                                             " information_schema.tables WHERE table_schema = 'public' AND"
                                             " table_type = 'BASE TABLE') GROUP BY table_name ORDER BY 1"));
    ASSERT_EQ(colunas.codigo, 0) << qPrintable(colunas.erros);
    // Unquoted names are folded to lower case by PostgreSQL, hence toLower on the definition's
    // names.
    QStringList esperado;
    for (const TTabelaEsquema &t : DefinicaoEsquema().Tabelas)
        esperado << t.Nome.toLower() + QLatin1Char(':') + QString::number(t.Colunas.size());
    // Both lists are sorted here because the server orders by its collation, which may place an
    // underscore differently from Qt.
    esperado.sort();
    QStringList obtido = colunas.texto.split(QLatin1Char('\n'));
    obtido.sort();
    EXPECT_EQ(obtido, esperado);

    // One row from each of the three statements: the version, the three counters joined by "|",
    // and no user yet.
    const Saida linhas = sql(QStringLiteral("SELECT Versao FROM Versao; SELECT RegistroID, UsuarioID, ImagemID FROM"
                                            " Identificadores; SELECT count(*) FROM Usuario"));
    ASSERT_EQ(linhas.codigo, 0) << qPrintable(linhas.erros);
    EXPECT_EQ(linhas.texto.split(QLatin1Char('\n')), (QStringList{"1.4.0.000", "1|1|1", "0"}));
}

TEST_F(EsquemaPostgres, TodasAsVisoesRodam)
{
    const Saida s = carregar();
    ASSERT_EQ(s.codigo, 0) << qPrintable(s.erros);
    // Creating a view checks its names and types but does not run it; the count does. EXPECT
    // rather than ASSERT lets one run report every broken view.
    for (const TVisaoEsquema &v : DefinicaoEsquema().Visoes) {
        const Saida r = sql(QStringLiteral("SELECT count(*) FROM %1").arg(v.Nome));
        EXPECT_EQ(r.codigo, 0) << qPrintable(v.Nome + ": " + r.erros);
        EXPECT_EQ(r.texto, QStringLiteral("0")) << qPrintable(v.Nome);
    }
}

TEST_F(EsquemaPostgres, VisaoDeBuscaESeriesComDados)
{
    const Saida s = carregar();
    ASSERT_EQ(s.codigo, 0) << qPrintable(s.erros);
    // Station 100 lies on river 10, which is not imported, and station 200 on river 20, which is.
    // Station 100 has flows for January and March, and station 200 for February only.
    const Saida ins = sql(QStringLiteral(
        "INSERT INTO Rio (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, Codigo, Nome) VALUES (2, 0, 0, 0, 0, 10, 'Rio Permanente');"
        "INSERT INTO Rio (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, Codigo, Nome) VALUES (3, 1, 0, 0, 0, 20, 'Rio Importado');"
        "INSERT INTO Estacao (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, Codigo, Nome, RioCodigo) VALUES (5, 0, 0, 0, 0, 100, 'E100', 10);"
        "INSERT INTO Estacao (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, Codigo, Nome, RioCodigo) VALUES (6, 0, 0, 0, 0, 200, 'E200', 20);"
        "INSERT INTO Vazoes (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, EstacaoCodigo, NivelConsistencia, Data, MediaDiaria) VALUES (7, 0, 0, 0, 0, 100, 1, '2000-01-01 00:00:00', 1);"
        "INSERT INTO Vazoes (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, EstacaoCodigo, NivelConsistencia, Data, MediaDiaria) VALUES (8, 0, 0, 0, 0, 200, 1, '2000-02-01 00:00:00', 1);"
        "INSERT INTO Vazoes (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, EstacaoCodigo, NivelConsistencia, Data, MediaDiaria) VALUES (9, 0, 0, 0, 0, 100, 1, '2000-03-01 00:00:00', 1);"
        "INSERT INTO Cotas24 (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, EstacaoCodigo, NivelConsistencia, Data) VALUES (10, 0, 0, 0, 0, 100, 1, '2005-02-03 00:00:00')"));
    ASSERT_EQ(ins.codigo, 0) << qPrintable(ins.erros);
    // Rows come as records 7, 8 and 9. The coalesce is needed because joining text with NULL gives
    // NULL, which would blank the whole line.
    EXPECT_EQ(sql(QStringLiteral("SELECT EstacaoCodigo || ':' || coalesce(NomeRio, '-') FROM Estacao_Vazoes ORDER BY RegistroID")).texto,
              QStringLiteral("100:Rio Permanente\n200:-\n100:Rio Permanente"));  // an imported river leaves the name empty
    // One row per station here: 100 runs from January to March although February is missing, and
    // 200, with a single month, starts and ends on the same date.
    EXPECT_EQ(sql(QStringLiteral("SELECT EstacaoCodigo || ':' || MediaDiaria || ':' || Inicio || ':' || Fim FROM Series_Vazoes ORDER BY 1")).texto,
              QStringLiteral("100:1:2000-01-01 00:00:00:2000-03-01 00:00:00\n200:1:2000-02-01 00:00:00:2000-02-01 00:00:00"));
    EXPECT_EQ(sql(QStringLiteral("SELECT TipoReg FROM Series_Uniao_Cotas")).texto, QStringLiteral("11"));
}

TEST_F(EsquemaPostgres, ContaDeUsuarioUnicaSemDistinguirCaixa)
{
    const Saida s = carregar();
    ASSERT_EQ(s.codigo, 0) << qPrintable(s.erros);
    EXPECT_EQ(sql(QStringLiteral("INSERT INTO Usuario (UsuarioID, TipoUsuario, Conta) VALUES (2, 1, 'maria')")).codigo, 0);
    // The UsuarioID differs from the first row's, so the account is the only value of the two that
    // clashes.
    const Saida repetida = sql(QStringLiteral("INSERT INTO Usuario (UsuarioID, TipoUsuario, Conta) VALUES (3, 1, 'MARIA')"));
    EXPECT_NE(repetida.codigo, 0);
    // A refusal for some other reason would also give a non-zero code, so the index name must
    // appear in the message.
    EXPECT_TRUE(repetida.erros.contains(QStringLiteral("idx_usuario_conta"))) << qPrintable(repetida.erros);
    // PostgreSQL enforces a declared text length, and 51 characters must be refused.
    const Saida longa = sql(QStringLiteral("INSERT INTO Bacia (RegistroID, Nome) VALUES (2, '%1')").arg(QString(51, QLatin1Char('x'))));
    EXPECT_NE(longa.codigo, 0);
}

// The statements run one by one through the ODBC driver, as a server database
// of kind 3 is reached (PostgreSQL Unicode driver of unixODBC).
TEST_F(EsquemaPostgres, EsquemaCriadoPeloODBC)
{
    if (!QSqlDatabase::drivers().contains(QStringLiteral("QODBC"))) {
        if (qgetenv("CI") == "true")
            FAIL() << "Qt ODBC driver required under CI";
        GTEST_SKIP() << "Qt ODBC driver not installed";
    }
    const QString nome = QStringLiteral("teste_esquema_odbc");
    {
        // The inner block ends the life of db and q before removeDatabase, which warns and leaves
        // queries unusable while a handle is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), nome);
        QString cs = QStringLiteral("DRIVER={PostgreSQL Unicode};SERVER=%1;DATABASE=%2;")
                         .arg(qEnvironmentVariable("TARVO_PG_DIR"), m_banco);
        if (!qEnvironmentVariableIsEmpty("TARVO_PG_PORT"))
            cs += QStringLiteral("PORT=%1;").arg(qEnvironmentVariable("TARVO_PG_PORT"));
        db.setDatabaseName(cs);
        if (!qEnvironmentVariableIsEmpty("TARVO_PG_USER"))
            db.setUserName(qEnvironmentVariable("TARVO_PG_USER"));
        if (!qEnvironmentVariableIsEmpty("TARVO_PG_PASSWORD"))
            db.setPassword(qEnvironmentVariable("TARVO_PG_PASSWORD"));
        if (!db.open()) {
            // The text is copied before the handle is let go. Assigning an empty QSqlDatabase
            // releases the connection, as db is still in scope when it is removed here.
            const QString erro = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(nome);
            if (qgetenv("CI") == "true")
                FAIL() << "ODBC connection to the test server required under CI: " << qPrintable(erro);
            GTEST_SKIP() << "no ODBC connection to the test server: " << qPrintable(erro);
        }
        // PostgreSQL can roll back CREATE statements, so the whole schema is made in one
        // transaction and is there only after the commit.
        ASSERT_TRUE(db.transaction());
        EXPECT_NO_THROW(CriarEsquema(db, TDialetoSQL::PostgreSQL));
        ASSERT_TRUE(db.commit());
        EXPECT_EQ(LerVersaoBanco(db), QStringLiteral("1.4.0.000"));
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT * FROM Estacao_QualAgua")));
        EXPECT_FALSE(q.next());
        q.finish();
        // A second run fails on the first table, which exists already.
        EXPECT_THROW(CriarEsquema(db, TDialetoSQL::PostgreSQL), EFalhaRecurso);
        // A session left open would make the DROP DATABASE in TearDown fail.
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
}
