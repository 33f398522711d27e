// The rights of a team's users on a PostgreSQL server, enforced by the
// server: the README's steps (the preparation script, run twice) on the
// suite's throw-away server, then the program logs in as each user's own
// role. A reader's role writes no table, through the program's connection or
// psql; a technician's writes the data tables but neither the accounts nor
// the schema; an administrator makes accounts whose roles then log in, and a
// level change moves the role to the level's group. No settings hold a
// server password, and the server's log holds none. Needs the server that
// tools/test.sh starts (TARVO_PG_DIR, TARVO_PG_BIN, TARVO_PG_PORT,
// TARVO_PG_USER, TARVO_PG_PASSWORD); skipped without it, except under CI=true.
#include "shell/logic/ComandosBanco.h"

#include "common/CaixasGravadas.h"
#include "common/ServidorPsqlTeste.h"
#include "core/Config.h"
#include "core/Excecoes.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DUsuario.h"
#include "data/PapeisServidor.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The shell block between the README's markers.
QString PassosDoReadme()
{
    QFile f(QStringLiteral(TARVO_SOURCE_DIR "/README.md"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QString texto = QString::fromUtf8(f.readAll());
    const QRegularExpression bloco(QStringLiteral("<!-- passos-servidor-postgresql -->\\s*```sh\\n(.*?)```\\s*"
                                                  "<!-- fim-passos-servidor-postgresql -->"),
                                   QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = bloco.match(texto);
    return m.hasMatch() ? m.captured(1) : QString();
}

class DireitosServidor : public ::testing::Test {
protected:
    void SetUp() override
    {
        TARVO_EXIGIR_PSQL(m_psql);
        const QString sufixo = QString::number(QRandomGenerator::global()->generate() & 0xffffff);
        m_banco = QStringLiteral("tarvo_direitos_") + sufixo;
        m_dsn = QStringLiteral("TarvoDireitos") + sufixo;
        // Mixed case: a role is the account in lower case.
        m_admin = QStringLiteral("Chefe") + sufixo;
        m_leitor = QStringLiteral("leitor") + sufixo;
        m_tecnico = QStringLiteral("tecnico") + sufixo;
        m_senhaAdmin = QStringLiteral("Adm'in \"") + sufixo + QStringLiteral("\" ç");
        m_odbcAnterior = qgetenv("ODBCINI");
        m_configAnterior = Config();
    }

    void TearDown() override
    {
        DefinirBanco(std::make_unique<TDBanco>());
        Usuario().TipoUsuario = NIVEL_USUARIO_NENHUM;
        Config() = m_configAnterior;
        if (!m_odbcAnterior.isNull())
            qputenv("ODBCINI", m_odbcAnterior);
        if (m_criado) {
            QString saida;
            Psql(Ambiente(), QStringLiteral("postgres"),
                 QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_banco), saida);
            for (const QString &conta : {m_admin, m_leitor, m_tecnico, m_leitor + QStringLiteral("x")})
                Psql(Ambiente(), QStringLiteral("postgres"),
                     QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(PapelDaConta(conta)), saida);
        }
    }

    // psql as the test server's superuser.
    QProcessEnvironment Ambiente() const { return AmbienteServidorTeste(); }
    // psql as the role of an account, with its password.
    QProcessEnvironment AmbienteDe(const QString &conta, const QString &senha) const
    {
        QProcessEnvironment env = Ambiente();
        env.insert(QStringLiteral("PGUSER"), PapelDaConta(conta));
        env.insert(QStringLiteral("PGPASSWORD"), senha);
        return env;
    }
    bool Psql(const QProcessEnvironment &env, const QString &banco, const QString &sql, QString &saida) const
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(m_psql, {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"), QStringLiteral("-t"),
                         QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"), banco,
                         QStringLiteral("-c"), sql});
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
            saida = QStringLiteral("psql did not finish");
            return false;
        }
        saida = QString::fromUtf8(p.readAll()).trimmed();
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    // Runs the README's block (the password from a file), leaving the
    // program's settings on the new data source with no password.
    void PrepararPeloReadme()
    {
        const QString passos = PassosDoReadme();
        ASSERT_FALSE(passos.isEmpty()) << "README.md has no server steps between the markers";
        ASSERT_TRUE(m_pasta.isValid());
        const QString odbcIni = m_pasta.filePath(QStringLiteral("odbc.ini"));
        const QString arquivoSenha = m_pasta.filePath(QStringLiteral("senha"));
        {
            QFile f(arquivoSenha);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(m_senhaAdmin.toUtf8() + "\n");
        }
        QProcessEnvironment env = Ambiente();
        env.insert(QStringLiteral("TARVO_BANCO"), m_banco);
        env.insert(QStringLiteral("TARVO_ADMINISTRADOR"), m_admin);
        env.insert(QStringLiteral("TARVO_DSN"), m_dsn);
        env.insert(QStringLiteral("TARVO_SENHA_ARQUIVO"), arquivoSenha);
        env.insert(QStringLiteral("TARVO_FERRAMENTAS"), QStringLiteral(TARVO_SOURCE_DIR "/tools"));
        env.insert(QStringLiteral("ODBCINI"), odbcIni);
        m_criado = true;
        // Twice: the second run finds everything in place.
        for (int vez = 1; vez <= 2; ++vez) {
            SCOPED_TRACE(vez);
            QProcess bash;
            bash.setProcessEnvironment(env);
            bash.start(QStringLiteral("bash"),
                       {QStringLiteral("-euo"), QStringLiteral("pipefail"), QStringLiteral("-c"), passos});
            ASSERT_TRUE(bash.waitForFinished(180000));
            ASSERT_EQ(bash.exitCode(), 0) << bash.readAllStandardError().toStdString();
        }
        QFile ini(odbcIni);
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        const QString fonte = QString::fromUtf8(ini.readAll());
        EXPECT_EQ(fonte.count(QStringLiteral("[") + m_dsn + QStringLiteral("]")), 1) << qPrintable(fonte);
        EXPECT_FALSE(fonte.contains(m_senhaAdmin));

        qputenv("ODBCINI", odbcIni.toLocal8Bit());
        TUConfig &c = Config();
        c.BancoTipo = tbdOdbcSqlServer;
        c.BancoNome = m_dsn;
        c.BancoConta.clear();
        c.BancoSenha.clear();
        DefinirBanco(std::make_unique<TDBanco>());
        Usuario().TipoUsuario = NIVEL_USUARIO_NENHUM;
    }

    // The login dialog answered with conta and senha: true when logged in.
    bool Entrar(const QString &conta, const QString &senha)
    {
        TAmbienteComandosBanco amb;
        int pedidos = 0;
        amb.LerUsuario = [&](QString &c, QString &s) {
            if (pedidos++ > 0)
                return false;  // a second ask: refused
            c = conta;
            s = senha;
            return true;
        };
        amb.LerAdministrador = [](QString &, QString &) {
            ADD_FAILURE() << "a local administrator was asked for";
            return false;
        };
        TComandosBanco comandos(amb);
        EXPECT_TRUE(TComandosBanco::LoginPeloServidor());
        return comandos.ConectarUsuario();
    }

    // A connection of the program made as the role of conta.
    std::unique_ptr<TDBanco> ConexaoDe(const QString &conta, const QString &senha)
    {
        auto banco = std::make_unique<TDBanco>();
        banco->TipoBanco = tbdOdbcSqlServer;
        banco->FonteDados = m_dsn;
        banco->Conta = PapelDaConta(conta);
        banco->Senha = senha;
        banco->Conectar();
        return banco;
    }

    // The public tables of the new database.
    QStringList Tabelas()
    {
        QString saida;
        EXPECT_TRUE(Psql(Ambiente(), m_banco,
                         QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = 'public' ORDER BY 1"),
                         saida))
            << qPrintable(saida);
        return saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The writes the connection's role is refused, table by table ("INSERT
    // tabela" ...), tried on the program's own connection: the server's
    // permission check comes before any row is made or any constraint seen.
    static QStringList EscritasRecusadas(TDBanco &banco, const QStringList &tabelas)
    {
        QStringList recusadas;
        TDConsulta q(banco);
        for (const QString &t : tabelas) {
            const QList<QPair<QString, QString>> escritas{
                {QStringLiteral("INSERT"), QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(t)},
                {QStringLiteral("UPDATE"), QStringLiteral("UPDATE %1 SET %2 = %2 WHERE 1 = 0").arg(t, PrimeiraColuna(banco, t))},
                {QStringLiteral("DELETE"), QStringLiteral("DELETE FROM %1 WHERE 1 = 0").arg(t)}};
            for (const auto &[nome, sql] : escritas) {
                try {
                    q.Executar(sql);
                } catch (const TExcecao &e) {
                    if (e.Mensagem().contains(QStringLiteral("permission denied")))
                        recusadas << nome + QLatin1Char(' ') + t;
                }
            }
        }
        return recusadas;
    }
    static QString PrimeiraColuna(TDBanco &banco, const QString &tabela)
    {
        TDConsulta q(banco);
        q.Abrir(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = 'public' "
                               "AND table_name = ? ORDER BY ordinal_position"),
                {tabela});
        return q.LerTexto(QStringLiteral("column_name"));
    }

    QString m_psql, m_banco, m_dsn, m_admin, m_leitor, m_tecnico, m_senhaAdmin;
    QByteArray m_odbcAnterior;
    TUConfig m_configAnterior;
    bool m_criado = false;
    QTemporaryDir m_pasta;
};

TEST_F(DireitosServidor, EachLevelWritesOnlyWhatTheServerGrantsIt)
{
    ASSERT_NO_FATAL_FAILURE(PrepararPeloReadme());
    TCaixasGravadas caixas;

    // The administrator made by the script logs in as its role: the first
    // account of the database, with no password of its own in the row.
    ASSERT_TRUE(Entrar(m_admin.toUpper(), m_senhaAdmin));
    EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_ADMINISTRADOR);
    EXPECT_TRUE(PapelPorUsuario(*Banco()));
    EXPECT_TRUE(Config().BancoSenha.isEmpty());
    EXPECT_EQ(Config().BancoNome, m_dsn);

    // The administrator makes a reader and a technician.
    const QString senhaLeitor = QStringLiteral("l3itor;{x}");
    const QString senhaTecnico = QStringLiteral("t3cnico");
    double idLeitor = 0;
    for (const auto &[conta, senha, nivel] :
         {std::tuple{m_leitor, senhaLeitor, NIVEL_USUARIO_LEITOR}, std::tuple{m_tecnico, senhaTecnico, NIVEL_USUARIO_TECNICO}}) {
        SCOPED_TRACE(conta.toStdString());
        TBUsuario u;
        u.Conta = conta;
        u.Nome = conta;
        u.TipoUsuario = nivel;
        ASSERT_NO_THROW(Banco()->CriarArmazenadorUsuario()->Salvar(u, senha));
        if (nivel == NIVEL_USUARIO_LEITOR)
            idLeitor = u.UsuarioID;
    }
    QString saida;
    ASSERT_TRUE(Psql(Ambiente(), m_banco, QStringLiteral("SELECT COUNT(*) FROM Usuario WHERE COALESCE(Senha, '') <> ''"),
                     saida));
    EXPECT_EQ(saida, QStringLiteral("0")) << "an account row keeps a password";

    const QStringList tabelas = Tabelas();
    ASSERT_GT(tabelas.size(), 40);
    ASSERT_TRUE(tabelas.contains(QStringLiteral("usuario")));

    // The reader: every write of every table refused, on the program's
    // connection and in psql (the old hole: raising its own level).
    {
        ASSERT_TRUE(Entrar(m_leitor, senhaLeitor));
        EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_LEITOR);
        EXPECT_TRUE(Config().BancoSenha.isEmpty());
        auto leitor = ConexaoDe(m_leitor, senhaLeitor);
        EXPECT_EQ(EscritasRecusadas(*leitor, tabelas).size(), tabelas.size() * 3);
        const QProcessEnvironment env = AmbienteDe(m_leitor, senhaLeitor);
        ASSERT_TRUE(Psql(env, m_banco, QStringLiteral("SELECT COUNT(*) FROM Usuario"), saida)) << qPrintable(saida);
        EXPECT_EQ(saida, QStringLiteral("3"));
        for (const QString &sql : {QStringLiteral("UPDATE usuario SET tipousuario = 3"),
                                   QStringLiteral("INSERT INTO Bacia (RegistroID, Codigo) VALUES (1, 1)"),
                                   QStringLiteral("DELETE FROM Estacao"),
                                   QStringLiteral("UPDATE Identificadores SET RegistroID = RegistroID + 1"),
                                   QStringLiteral("CREATE TABLE intrusa (x integer)"),
                                   QStringLiteral("SELECT tarvo_gravar_papel(NULL, 'intruso', NULL, 3)"),
                                   QStringLiteral("CREATE ROLE intruso LOGIN")}) {
            SCOPED_TRACE(sql.toStdString());
            EXPECT_FALSE(Psql(env, m_banco, sql, saida));
            EXPECT_TRUE(saida.contains(QStringLiteral("permission denied"))) << qPrintable(saida);
        }
    }

    // The technician: data tables yes; the accounts, the counters of
    // accounts and the schema no.
    {
        ASSERT_TRUE(Entrar(m_tecnico, senhaTecnico));
        EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_TECNICO);
        auto tecnico = ConexaoDe(m_tecnico, senhaTecnico);
        const QStringList recusadas = EscritasRecusadas(*tecnico, tabelas);
        EXPECT_TRUE(recusadas.contains(QStringLiteral("INSERT usuario")));
        EXPECT_TRUE(recusadas.contains(QStringLiteral("UPDATE usuario")));
        EXPECT_TRUE(recusadas.contains(QStringLiteral("DELETE usuario")));
        EXPECT_TRUE(recusadas.contains(QStringLiteral("DELETE versao")));
        EXPECT_FALSE(recusadas.contains(QStringLiteral("INSERT bacia")));
        EXPECT_FALSE(recusadas.contains(QStringLiteral("DELETE estacao")));
        // A record saved through the program (its identifier reserved on the
        // counter's own connection).
        TBBacia bacia;
        bacia.Codigo = 77;
        bacia.Nome = QStringLiteral("Bacia do técnico");
        bacia.Importado = AREA_PERMANENTE;
        EXPECT_NO_THROW(Banco()->CriarArmazenador(tregBacia)->Salvar(bacia));
        EXPECT_GT(bacia.RegistroID, 0);
        const QProcessEnvironment env = AmbienteDe(m_tecnico, senhaTecnico);
        for (const QString &sql : {QStringLiteral("UPDATE usuario SET tipousuario = 3"),
                                   QStringLiteral("UPDATE Identificadores SET UsuarioID = UsuarioID + 1"),
                                   QStringLiteral("CREATE TABLE intrusa (x integer)"),
                                   QStringLiteral("ALTER TABLE Bacia ADD COLUMN intrusa integer"),
                                   QStringLiteral("DROP TABLE Bacia"),
                                   QStringLiteral("SELECT tarvo_gravar_papel(NULL, 'intruso', NULL, 3)")}) {
            SCOPED_TRACE(sql.toStdString());
            EXPECT_FALSE(Psql(env, m_banco, sql, saida));
            EXPECT_TRUE(saida.contains(QStringLiteral("permission denied"))
                        || saida.contains(QStringLiteral("must be owner")))
                << qPrintable(saida);
        }
        // The program's own check says the same before the server does.
        TBUsuario u;
        u.Conta = QStringLiteral("outro");
        u.TipoUsuario = NIVEL_USUARIO_ADMINISTRADOR;
        EXPECT_ANY_THROW(Banco()->CriarArmazenadorUsuario()->Salvar(u, QStringLiteral("x")));
    }

    // The administrator raises the reader: its role moves to the
    // technicians' group (and out of the readers'), and its new rights hold.
    {
        ASSERT_TRUE(Entrar(m_admin, m_senhaAdmin));
        auto leitor = Banco()->CriarArmazenadorUsuario()->Carregar(idLeitor);
        ASSERT_TRUE(leitor);
        leitor->TipoUsuario = NIVEL_USUARIO_TECNICO;
        ASSERT_NO_THROW(Banco()->CriarArmazenadorUsuario()->Salvar(*leitor));
        ASSERT_TRUE(Psql(Ambiente(), m_banco,
                         QStringLiteral("SELECT string_agg(g.rolname, ',' ORDER BY g.rolname) FROM pg_auth_members m "
                                        "JOIN pg_roles g ON g.oid = m.roleid JOIN pg_roles r ON r.oid = m.member "
                                        "WHERE r.rolname = '%1'")
                             .arg(PapelDaConta(m_leitor)),
                         saida));
        EXPECT_EQ(saida, QStringLiteral("tarvo_tecnico"));
        ASSERT_TRUE(Entrar(m_leitor, senhaLeitor));
        EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_TECNICO);
    }

    // No settings hold a server password, and the server's log holds none
    // of the passwords set.
    EXPECT_TRUE(Config().BancoSenha.isEmpty());
    QFile log(qEnvironmentVariable("TARVO_PG_DIR") + QStringLiteral("/server.log"));
    if (log.open(QIODevice::ReadOnly)) {
        const QString texto = QString::fromUtf8(log.readAll());
        for (const QString &senha : {m_senhaAdmin, senhaLeitor, senhaTecnico})
            EXPECT_FALSE(texto.contains(senha)) << "a password in the server's log";
    }
}

// A wrong password is refused by the server (no account row is consulted),
// and an account whose role is in no group of the program logs nobody in.
TEST_F(DireitosServidor, TheServerRefusesAWrongPasswordAndAStrangeRole)
{
    ASSERT_NO_FATAL_FAILURE(PrepararPeloReadme());
    TCaixasGravadas caixas;
    EXPECT_FALSE(Entrar(m_admin, QStringLiteral("errada")));
    EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_NENHUM);
    ASSERT_FALSE(caixas.chamadas.isEmpty());
    EXPECT_EQ(caixas.chamadas.first().mensagem, QStringLiteral("Identificação do usuário inválida."));

    const QString estranho = m_leitor + QStringLiteral("x");
    QString saida;
    ASSERT_TRUE(Psql(Ambiente(), QStringLiteral("postgres"),
                     QStringLiteral("CREATE ROLE \"%1\" LOGIN PASSWORD 'x'; GRANT CONNECT ON DATABASE %2 TO \"%1\"")
                         .arg(PapelDaConta(estranho), m_banco),
                     saida))
        << qPrintable(saida);
    caixas.chamadas.clear();
    EXPECT_FALSE(Entrar(estranho, QStringLiteral("x")));
    EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_NENHUM);
    EXPECT_FALSE(Banco()->Conectado());
}

} // namespace
