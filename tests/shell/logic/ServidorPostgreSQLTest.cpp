// A database reached through one role shared by every user (a managed
// server where roles cannot be made, as the README's "Servidor PostgreSQL"
// section allows): a new role and database, the shipped schema script loaded
// as that role, a unixODBC data source with the README's keys; then the
// program connects to it as kind 3 and, the database having no account, asks
// for the first administrator, stores it and logs it in. Needs the server
// that tools/test.sh starts (TARVO_PG_DIR, TARVO_PG_BIN, TARVO_PG_PORT,
// TARVO_PG_USER, TARVO_PG_PASSWORD); skipped without it, except under CI=true.
#include "shell/logic/ComandosBanco.h"

#include "common/CaixasGravadas.h"
#include "common/EventosTeste.h"
#include "common/ServidorPsqlTeste.h"
#include "common/UsuarioTeste.h"
#include "core/Usuario.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DDialeto.h"
#include "data/ExcecoesDados.h"
#include "data/DUsuario.h"
#include "data/PapeisServidor.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The shared role, its database and schema, and the data source.
const QString PASSOS_PAPEL_UNICO = QStringLiteral(R"(
psql -v ON_ERROR_STOP=1 -q -d postgres -v papel="$TARVO_PAPEL" -v banco="$TARVO_BANCO" <<'SQL'
\set senha `printf '%s' "$TARVO_SENHA"`
CREATE ROLE :"papel" LOGIN PASSWORD :'senha';
CREATE DATABASE :"banco" OWNER :"papel" ENCODING 'UTF8' TEMPLATE template0;
SQL
PGPASSWORD="$TARVO_SENHA" psql -v ON_ERROR_STOP=1 -q -U "$TARVO_PAPEL" -d "$TARVO_BANCO" -f "$TARVO_ESQUEMA"
cat >>"$ODBCINI" <<INI
[$TARVO_DSN]
Driver = PostgreSQL Unicode
Servername = ${PGHOST:-localhost}
Port = ${PGPORT:-5432}
Database = $TARVO_BANCO
UseDeclareFetch = 1
Fetch = 200
Protocol = 7.4-0
INI
)");

class ServidorPostgreSQL : public ::testing::Test {
protected:
    // The test logs users in and out; whoever was current comes back.
    TUsuarioGuardado usuario;
    void SetUp() override
    {
        TARVO_EXIGIR_PSQL(m_psql);
        const QString sufixo = QString::number(QRandomGenerator::global()->generate() & 0xffffff);
        m_banco = QStringLiteral("tarvo_readme_") + sufixo;
        m_papel = QStringLiteral("tarvo_equipe_") + sufixo;
        m_dsn = QStringLiteral("TarvoReadme") + sufixo;
        m_senha = QStringLiteral("Senha-") + sufixo + QStringLiteral("'x");
        m_odbcAnterior = qgetenv("ODBCINI");
    }

    void TearDown() override
    {
        DefinirBanco(std::make_unique<TDBanco>());
        if (!m_odbcAnterior.isNull())
            qputenv("ODBCINI", m_odbcAnterior);
        if (m_criado) {
            QProcess p;
            p.setProcessEnvironment(Ambiente());
            p.start(m_psql, {QStringLiteral("-q"), QStringLiteral("-d"), QStringLiteral("postgres"), QStringLiteral("-c"),
                             QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_banco)});
            p.waitForFinished(ESPERA_MAXIMA_EVENTO_MS);
            p.start(m_psql, {QStringLiteral("-q"), QStringLiteral("-d"), QStringLiteral("postgres"), QStringLiteral("-c"),
                             QStringLiteral("DROP ROLE IF EXISTS %1").arg(m_papel)});
            p.waitForFinished(ESPERA_MAXIMA_EVENTO_MS);
        }
    }

    QProcessEnvironment Ambiente() const { return AmbienteServidorTeste(); }

    // Makes the shared role's database and connects the program to the new
    // data source as the application-wide database, nobody logged in.
    void PrepararPapelUnico()
    {
        const QString passos = PASSOS_PAPEL_UNICO;
        ASSERT_TRUE(m_pasta.isValid());
        const QString odbcIni = m_pasta.filePath(QStringLiteral("odbc.ini"));
        QProcessEnvironment env = Ambiente();
        env.insert(QStringLiteral("TARVO_BANCO"), m_banco);
        env.insert(QStringLiteral("TARVO_PAPEL"), m_papel);
        env.insert(QStringLiteral("TARVO_SENHA"), m_senha);
        env.insert(QStringLiteral("TARVO_DSN"), m_dsn);
        env.insert(QStringLiteral("TARVO_ESQUEMA"),
                   QStringLiteral(TARVO_SOURCE_DIR "/resources/embutidos/esquema/tarvo-postgresql.sql"));
        env.insert(QStringLiteral("ODBCINI"), odbcIni);
        QProcess bash;
        bash.setProcessEnvironment(env);
        bash.start(QStringLiteral("bash"),
                   {QStringLiteral("-euo"), QStringLiteral("pipefail"), QStringLiteral("-c"), passos});
        m_criado = true;
        ASSERT_TRUE(bash.waitForFinished(-1)) << bash.errorString().toStdString();
        ASSERT_EQ(bash.exitCode(), 0) << bash.readAllStandardError().toStdString();
        QFile ini(odbcIni);
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        const QString fonte = QString::fromUtf8(ini.readAll());
        EXPECT_TRUE(fonte.contains(QStringLiteral("UseDeclareFetch = 1")));
        EXPECT_FALSE(fonte.contains(m_senha)) << "the password went into odbc.ini";

        // The program, connected with the shared role.
        qputenv("ODBCINI", odbcIni.toLocal8Bit());
        auto banco = std::make_unique<TDBanco>();
        banco->TipoBanco = tbdOdbcSqlServer;
        banco->FonteDados = m_dsn;
        banco->Conta = m_papel;
        banco->Senha = m_senha;
        ASSERT_NO_THROW(banco->Conectar());
        EXPECT_TRUE(banco->EhPostgreSQL());
        EXPECT_EQ(banco->Dialeto().NomeProduto(), QStringLiteral("PostgreSQL"));
        EXPECT_FALSE(PapelPorUsuario(*banco)) << "the shared role was taken for a user's own";
        DefinirBanco(std::move(banco));
        Usuario().TipoUsuario = NIVEL_USUARIO_NENHUM;
    }

    QString m_psql, m_banco, m_papel, m_dsn, m_senha;
    QByteArray m_odbcAnterior;
    bool m_criado = false;
    QTemporaryDir m_pasta;
};

TEST_F(ServidorPostgreSQL, TheReadmeStepsEndInTheFirstAdministratorsLogin)
{
    ASSERT_NO_FATAL_FAILURE(PrepararPapelUnico());

    TCaixasGravadas caixas;
    int pedidosAdmin = 0, logins = 0;
    TAmbienteComandosBanco amb;
    amb.LerAdministrador = [&](QString &c, QString &s) {
        ++pedidosAdmin;
        c = QStringLiteral("Chefe");
        s = QStringLiteral("Senha do chefe");
        return true;
    };
    amb.LerUsuario = [&](QString &c, QString &s) {
        ++logins;
        c = QStringLiteral("CHEFE");
        s = QStringLiteral("Senha do chefe");
        return true;
    };
    TComandosBanco comandos(amb);
    ASSERT_TRUE(comandos.ConectarUsuario());
    EXPECT_EQ(pedidosAdmin, 1);
    EXPECT_EQ(logins, 0);
    EXPECT_EQ(Usuario().Conta, QStringLiteral("Chefe"));
    EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_ADMINISTRADOR);
    ASSERT_FALSE(caixas.chamadas.isEmpty());
    EXPECT_TRUE(caixas.chamadas.first().mensagem.contains(QStringLiteral("não tem administrador")));

    // From now on the ordinary login (account names ignore case on the server).
    comandos.DesconectarUsuario();
    EXPECT_EQ(pedidosAdmin, 1);
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_ADMINISTRADOR);
}

// Cancelling the first administrator leaves nobody logged in and nothing stored;
// the next login asks again.
TEST_F(ServidorPostgreSQL, CancellingTheFirstAdministratorStoresNothing)
{
    ASSERT_NO_FATAL_FAILURE(PrepararPapelUnico());

    TCaixasGravadas caixas;
    bool confirmar = false;
    int pedidosAdmin = 0;
    TAmbienteComandosBanco amb;
    amb.LerAdministrador = [&](QString &c, QString &s) {
        ++pedidosAdmin;
        c = QStringLiteral("chefe");
        s = confirmar ? QStringLiteral("x") : QString();
        return confirmar;
    };
    amb.LerUsuario = [](QString &, QString &) {
        ADD_FAILURE() << "login asked before an administrator exists";
        return false;
    };
    TComandosBanco comandos(amb);
    EXPECT_FALSE(comandos.ConectarUsuario());
    EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_NENHUM);
    EXPECT_FALSE(Banco()->CriarArmazenadorUsuario()->ExisteAdministrador());
    confirmar = true;
    EXPECT_TRUE(comandos.ConectarUsuario());
    EXPECT_EQ(pedidosAdmin, 2);
    EXPECT_TRUE(Banco()->CriarArmazenadorUsuario()->ExisteAdministrador());
}

// The server ends the session under a logged-in user: the next statement
// says the connection was lost; "Reconectar" opens it again, asks the same
// account's password (the account filled in), logs it in and reopens the
// folder; a wrong password asks again.
TEST_F(ServidorPostgreSQL, ReconnectingLogsTheSameUserInAgainAndReopensTheFolder)
{
    ASSERT_NO_FATAL_FAILURE(PrepararPapelUnico());
    Banco()->CriarArmazenadorUsuario()->CriarPrimeiroAdministrador(QStringLiteral("chefe"), QStringLiteral("s3nha"));
    auto u = Banco()->CriarArmazenadorUsuario()->Autenticar(QStringLiteral("chefe"), QStringLiteral("s3nha"));
    ASSERT_TRUE(u);
    Usuario().Assign(*u);

    // The server ends the session (a restart, a network cut).
    TDConsulta pid(*Banco());
    pid.Abrir(QStringLiteral("SELECT pg_backend_pid() AS P"));
    auto outra = Banco()->NovaConexao();
    TDConsulta fim(*outra);
    fim.Abrir(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid.LerInteiro(QStringLiteral("P"))});
    outra.reset();
    TDConsulta consulta(*Banco());
    EXPECT_THROW(consulta.Abrir(QStringLiteral("SELECT COUNT(*) FROM Usuario")), EDConexaoPerdida);

    TCaixasGravadas caixas;
    QStringList contasOferecidas;
    QStringList senhas{QStringLiteral("errada"), QStringLiteral("s3nha")};
    int pastasReabertas = 0, arvores = 0;
    TAmbienteComandosBanco amb;
    amb.LerUsuario = [&](QString &c, QString &s) {
        contasOferecidas << c;
        s = senhas.takeFirst();
        return true;
    };
    amb.MontarEstrutura = [&] { ++arvores; };
    amb.ReabrirPasta = [&] { ++pastasReabertas; };
    TComandosBanco comandos(amb);
    ASSERT_TRUE(comandos.Reconectar());
    EXPECT_EQ(contasOferecidas, QStringList({QStringLiteral("chefe"), QStringLiteral("chefe")}));
    EXPECT_EQ(Usuario().Conta, QStringLiteral("chefe"));
    EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_ADMINISTRADOR);
    EXPECT_EQ(arvores, 1);
    EXPECT_EQ(pastasReabertas, 1);
    EXPECT_FALSE(Banco()->ConexaoPerdida());
    consulta.Abrir(QStringLiteral("SELECT COUNT(*) AS N FROM Usuario"));
    EXPECT_EQ(consulta.LerInteiro(QStringLiteral("N")), 1);
    ASSERT_EQ(caixas.chamadas.size(), 1);  // the wrong password
    EXPECT_EQ(caixas.chamadas.first().mensagem, QStringLiteral("Identificação do usuário inválida."));
}

} // namespace
