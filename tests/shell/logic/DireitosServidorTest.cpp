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
#include "common/EventosTeste.h"
#include "common/ReadmeTeste.h"
#include "common/ServidorPsqlTeste.h"
#include "common/UsuarioTeste.h"
#include "core/Config.h"
#include "core/Excecoes.h"
#include "core/RegistrosInventario.h"
#include "core/Senhas.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DUsuario.h"
#include "data/PapeisServidor.h"
#include "data/ExcecoesDados.h"
#include "core/Pastas.h"
#include "shell/logic/ConsultaPasta.h"
#include "shell/logic/ComandosExplorador.h"
#include "shell/logic/ComandosRegistros.h"
#include "shell/logic/ModeloConsulta.h"

#include <QFile>
#include <QScopeGuard>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

namespace {

class DireitosServidor : public ::testing::Test {
protected:
    // The test logs users in and out; whoever was connected before comes
    // back whole (its account, not only its level), for the next test.
    TUsuarioGuardado usuario;
    void SetUp() override
    {
        TARVO_EXIGIR_PSQL(m_psql);
        const QString sufixo = QString::number(QRandomGenerator::global()->generate() & 0xffffff);
        m_sufixo = sufixo;
        m_banco = QStringLiteral("tarvo_direitos_") + sufixo;
        m_dsn = QStringLiteral("TarvoDireitos") + sufixo;
        // Mixed case: a role is the account in lower case.
        m_admin = QStringLiteral("Chefe") + sufixo;
        m_leitor = QStringLiteral("leitor") + sufixo;
        m_tecnico = QStringLiteral("tecnico") + sufixo;
        m_comum = QStringLiteral("comum") + sufixo;
        m_gerente = QStringLiteral("gerente") + sufixo;
        m_senhaAdmin = QStringLiteral("Adm'in \"") + sufixo + QStringLiteral("\" ç");
        m_odbcAnterior = qgetenv("ODBCINI");
        m_configAnterior = Config();
    }

    void TearDown() override
    {
        DefinirBanco(std::make_unique<TDBanco>());
        // The program's check of the user's level, as the tests found it (none).
        DefinirVerificadorAcesso(nullptr);
        Config() = m_configAnterior;
        if (!m_odbcAnterior.isNull())
            qputenv("ODBCINI", m_odbcAnterior);
        if (m_criado) {
            QString saida;
            for (const QString &banco : {m_banco, SegundoBanco(), TerceiroBanco()}) {
                Psql(Ambiente(), QStringLiteral("postgres"),
                     QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(banco), saida);
                for (const char *grupo : {"_dono", "_leitor", "_tecnico", "_administrador"})
                    Psql(Ambiente(), QStringLiteral("postgres"),
                         QStringLiteral("DROP ROLE IF EXISTS \"tarvo_%1%2\"").arg(banco, QLatin1String(grupo)), saida);
            }
            for (const QString &conta : {m_admin, m_leitor, m_tecnico, m_leitor + QStringLiteral("x"),
                                         m_admin + QStringLiteral("b"), m_comum, m_gerente})
                Psql(Ambiente(), QStringLiteral("postgres"),
                     QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(PapelDaConta(conta)), saida);
            if (m_gruposDoServidor)
                Psql(Ambiente(), QStringLiteral("postgres"),
                     QStringLiteral("DROP ROLE IF EXISTS tarvo_administrador, tarvo_tecnico, tarvo_leitor, tarvo_dono"),
                     saida);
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
        // Its work, to its end (only the suite's hang guard ends one that hangs).
        if (!p.waitForFinished(-1)) {
            saida = QStringLiteral("psql did not run: ") + p.errorString();
            return false;
        }
        saida = QString::fromUtf8(p.readAll()).trimmed();
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    // Runs the README's block once, as the role of the environment quem,
    // for the database banco and its administrator conta with the password
    // senha (from a file; or, when digitado is given, typed at the terminal
    // the block runs on, what is typed being digitado), its data source
    // fonte in the test's odbc.ini: its exit code, its output (both
    // channels, and the terminal's) in saida.
    int RodarReadme(const QProcessEnvironment &quem, const QString &banco, const QString &conta, const QString &senha,
                    const QString &fonte, QString &saida, const QString &digitado = QString())
    {
        const QString passos = BlocoDoReadme(QStringLiteral("passos-servidor-postgresql"));
        if (passos.isEmpty() || !m_pasta.isValid()) {
            saida = QStringLiteral("README.md has no server steps between the markers");
            return -1;
        }
        QProcessEnvironment env = quem;
        if (digitado.isEmpty()) {
            const QString arquivoSenha = m_pasta.filePath(QStringLiteral("senha"));
            QFile f(arquivoSenha);
            if (!f.open(QIODevice::WriteOnly) || f.write(senha.toUtf8() + "\n") < 0)
                return -1;
            env.insert(QStringLiteral("TARVO_SENHA_ARQUIVO"), arquivoSenha);
        } else {
            env.remove(QStringLiteral("TARVO_SENHA_ARQUIVO"));
        }
        env.insert(QStringLiteral("TARVO_BANCO"), banco);
        env.insert(QStringLiteral("TARVO_ADMINISTRADOR"), conta);
        env.insert(QStringLiteral("TARVO_DSN"), fonte);
        env.insert(QStringLiteral("TARVO_FERRAMENTAS"), QStringLiteral(TARVO_SOURCE_DIR "/tools"));
        env.insert(QStringLiteral("ODBCINI"), m_pasta.filePath(QStringLiteral("odbc.ini")));
        m_criado = true;
        QProcess bash;
        bash.setProcessEnvironment(env);
        bash.setProcessChannelMode(QProcess::MergedChannels);
        if (digitado.isEmpty()) {
            bash.start(QStringLiteral("bash"),
                       {QStringLiteral("-euo"), QStringLiteral("pipefail"), QStringLiteral("-c"), passos});
        } else {
            // bash on a terminal of its own (a new session whose controlling
            // terminal is a pseudo-terminal), typed at by the writing of
            // digitado to it.
            static const char *const TERMINAL = R"(
import os, pty, sys
pid, fd = pty.fork()
if pid == 0:
    os.execvp("bash", ["bash", "-euo", "pipefail", "-c", sys.argv[1]])
os.write(fd, sys.stdin.buffer.read())
while True:
    try:
        lido = os.read(fd, 4096)
    except OSError:
        break
    if not lido:
        break
    sys.stdout.buffer.write(lido)
sys.exit(os.waitstatus_to_exitcode(os.waitpid(pid, 0)[1]))
)";
            bash.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(TERMINAL), passos});
            bash.write(digitado.toUtf8());
            bash.closeWriteChannel();
        }
        // Waited for to its end, however long a loaded machine takes: no
        // limit of its own, only the suite's guard against a hang.
        bash.waitForFinished(-1);
        saida = QString::fromUtf8(bash.readAll());
        return bash.exitStatus() == QProcess::NormalExit ? bash.exitCode() : -1;
    }

    // Runs the README's block (the password from a file) as the role of the
    // environment quem (the test server's superuser unless given), leaving
    // the program's settings on the new data source with no password.
    void PrepararPeloReadme(const QProcessEnvironment &quem = QProcessEnvironment())
    {
        const QString odbcIni = m_pasta.filePath(QStringLiteral("odbc.ini"));
        // Twice: the second run finds everything in place.
        for (int vez = 1; vez <= 2; ++vez) {
            SCOPED_TRACE(vez);
            QString saida;
            ASSERT_EQ(RodarReadme(quem.isEmpty() ? Ambiente() : quem, m_banco, m_admin, m_senhaAdmin, m_dsn, saida), 0)
                << qPrintable(saida);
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

    // A role of the server with CREATEROLE and CREATEDB, no superuser, that
    // logs in with a password: the environment of psql (and of the README's
    // block) as that role.
    void CriarGerente(QProcessEnvironment &env)
    {
        const QString senha = QStringLiteral("g3rente:\\x");
        QString saida;
        m_criado = true;
        ASSERT_TRUE(Psql(Ambiente(), QStringLiteral("postgres"),
                         QStringLiteral("CREATE ROLE \"%1\" LOGIN CREATEROLE CREATEDB NOSUPERUSER PASSWORD '%2'")
                             .arg(m_gerente, VerificadorScram(senha)),
                         saida))
            << qPrintable(saida);
        env = Ambiente();
        env.insert(QStringLiteral("PGUSER"), m_gerente);
        env.insert(QStringLiteral("PGPASSWORD"), senha);
    }

    // What the server holds of this test's roles and databases (every name
    // holds the test's number) and of tarvo_gestor: each role's password and
    // powers, the memberships, the databases.
    QString EstadoDoServidor()
    {
        QString saida;
        EXPECT_TRUE(Psql(Ambiente(), QStringLiteral("postgres"),
                         QStringLiteral("SELECT (SELECT string_agg(rolname || ':' || md5(COALESCE(rolpassword, '')) || ':' || "
                                        "rolcanlogin || rolsuper || rolcreaterole || rolcreatedb, ',' ORDER BY rolname) "
                                        "FROM pg_authid WHERE strpos(rolname, '%1') > 0 OR rolname = 'tarvo_gestor'), "
                                        "(SELECT string_agg(x, ',' ORDER BY x) FROM (SELECT roleid::regrole || '>' || "
                                        "member::regrole || ':' || admin_option AS x FROM pg_auth_members) m "
                                        "WHERE strpos(x, '%1') > 0), "
                                        "(SELECT string_agg(datname, ',' ORDER BY datname) FROM pg_database "
                                        "WHERE strpos(datname, '%1') > 0)")
                             .arg(m_sufixo),
                         saida))
            << qPrintable(saida);
        return saida;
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
                } catch (const EDPermissaoNegada &e) {
                    // Said in the program's words, never the server's.
                    EXPECT_EQ(e.Mensagem(), MENSAGEM_SEM_PERMISSAO);
                    recusadas << nome + QLatin1Char(' ') + t;
                } catch (const TExcecao &e) {
                    EXPECT_FALSE(e.Mensagem().contains(QStringLiteral("permission denied"))) << qPrintable(e.Mensagem());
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

    // A second database of the same server, with its own administrator, and
    // a third.
    QString SegundoBanco() const { return m_banco + QStringLiteral("_b"); }
    QString TerceiroBanco() const { return m_banco + QStringLiteral("_c"); }

    // The preparation script (the current one, or another given) run on
    // banco for the administrator conta with the fixture's password; its exit
    // code, its output in saida.
    int RodarPreparacao(const QString &banco, const QString &conta, QString &saida,
                        const QString &script = QStringLiteral(TARVO_SOURCE_DIR "/tools/tarvo-servidor-postgresql.sh"))
    {
        const QString arquivoSenha = m_pasta.filePath(QStringLiteral("senha-preparacao"));
        QFile f(arquivoSenha);
        if (!f.open(QIODevice::WriteOnly))
            return -1;
        f.write(m_senhaAdmin.toUtf8() + "\n");
        f.close();
        m_criado = true;
        QProcess bash;
        bash.setProcessEnvironment(Ambiente());
        bash.setProcessChannelMode(QProcess::MergedChannels);
        bash.start(QStringLiteral("bash"),
                   {script, QStringLiteral("--banco"), banco, QStringLiteral("--administrador"), conta,
                    QStringLiteral("--senha-arquivo"), arquivoSenha, QStringLiteral("--esquema"),
                    QStringLiteral(TARVO_SOURCE_DIR "/resources/embutidos/esquema/tarvo-postgresql.sql")});
        // Waited for to its end, however long a loaded machine takes: no
        // limit of its own, only the suite's guard against a hang.
        bash.waitForFinished(-1);
        saida = QString::fromUtf8(bash.readAll());
        return bash.exitStatus() == QProcess::NormalExit ? bash.exitCode() : -1;
    }

    // A data source of the program's for the second database, beside the
    // README's (the same server).
    QString FonteDoSegundoBanco()
    {
        const QString odbcIni = m_pasta.filePath(QStringLiteral("odbc.ini"));
        QFile ini(odbcIni);
        EXPECT_TRUE(ini.open(QIODevice::ReadWrite));
        const QString texto = QString::fromUtf8(ini.readAll());
        const qsizetype inicio = texto.indexOf(QStringLiteral("[") + m_dsn + QStringLiteral("]"));
        EXPECT_GE(inicio, 0);
        qsizetype fim = texto.indexOf(QStringLiteral("\n["), inicio + 1);
        QString secao = texto.mid(inicio, fim < 0 ? -1 : fim - inicio + 1);
        const QString fonte = m_dsn + QStringLiteral("B");
        secao.replace(QStringLiteral("[") + m_dsn + QStringLiteral("]"), QStringLiteral("[") + fonte + QStringLiteral("]"));
        secao.replace(QRegularExpression(QStringLiteral("Database = [^\n]*")), QStringLiteral("Database = ") + SegundoBanco());
        ini.seek(ini.size());
        ini.write(("\n" + secao + "\n").toUtf8());
        return fonte;
    }

    // The login dialog answered with conta and senha on the data source
    // fonte: true when logged in.
    bool EntrarEm(const QString &fonte, const QString &conta, const QString &senha)
    {
        Config().BancoNome = fonte;
        return Entrar(conta, senha);
    }

    // The groups a role is a direct member of, in order, joined by commas.
    QString GruposDe(const QString &conta)
    {
        QString saida;
        EXPECT_TRUE(Psql(Ambiente(), QStringLiteral("postgres"),
                         QStringLiteral("SELECT string_agg(g.rolname, ',' ORDER BY g.rolname) FROM pg_auth_members m "
                                        "JOIN pg_roles g ON g.oid = m.roleid JOIN pg_roles r ON r.oid = m.member "
                                        "WHERE r.rolname = '%1'")
                             .arg(PapelDaConta(conta)),
                         saida))
            << qPrintable(saida);
        return saida;
    }

    // A new account saved through the program by the user logged in.
    void CriarConta(const QString &conta, const QString &senha, int nivel)
    {
        TBUsuario u;
        u.Conta = conta;
        u.Nome = conta;
        u.TipoUsuario = nivel;
        Banco()->CriarArmazenadorUsuario()->Salvar(u, senha);
    }

    // The identifier of an account of the database logged in.
    double IdDaConta(const QString &conta)
    {
        TDConsulta q(*Banco());
        q.Abrir(QStringLiteral("SELECT UsuarioID FROM Usuario WHERE Conta = ?"), {conta});
        return q.FimDeDados() ? 0 : q.LerFloat(QStringLiteral("UsuarioID"));
    }

    QString m_psql, m_sufixo, m_banco, m_dsn, m_admin, m_leitor, m_tecnico, m_comum, m_gerente, m_senhaAdmin;
    QByteArray m_odbcAnterior;
    TUConfig m_configAnterior;
    bool m_criado = false;
    bool m_gruposDoServidor = false;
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
        EXPECT_EQ(GruposDe(m_leitor), GrupoDoNivel(m_banco, NIVEL_USUARIO_TECNICO));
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

// Below administrator a user reads the accounts' names and levels, and the
// company, telephone and e-mail of its own account only: through psql with
// its own password the other accounts' are refused, and the program shows
// them empty. The administrator reads every account whole, and the users'
// folder lists them all.
TEST_F(DireitosServidor, OnlyTheOwnAccountsPrivateFieldsAreReadBelowAdministrator)
{
    ASSERT_NO_FATAL_FAILURE(PrepararPeloReadme());
    TCaixasGravadas caixas;
    ASSERT_TRUE(Entrar(m_admin, m_senhaAdmin));
    struct Conta {
        QString conta, senha;
        int nivel;
        QString empresa, telefone, email;
    };
    const QList<Conta> contas{
        {m_leitor, QStringLiteral("l3itor"), NIVEL_USUARIO_LEITOR, QStringLiteral("Empresa do leitor"),
         QStringLiteral("(61) 1111-1111"), QStringLiteral("leitor@exemplo.br")},
        {m_tecnico, QStringLiteral("t3cnico"), NIVEL_USUARIO_TECNICO, QStringLiteral("Empresa do técnico"),
         QStringLiteral("(61) 2222-2222"), QStringLiteral("tecnico@exemplo.br")}};
    QList<double> ids;
    for (const Conta &c : contas) {
        TBUsuario u;
        u.Conta = c.conta;
        u.Nome = c.conta;
        u.TipoUsuario = c.nivel;
        u.Empresa = c.empresa;
        u.Telefone = c.telefone;
        u.Email = c.email;
        ASSERT_NO_THROW(Banco()->CriarArmazenadorUsuario()->Salvar(u, c.senha));
        ids << u.UsuarioID;
    }
    // The administrator's own account gets its private fields too.
    const double idAdmin = IdDaConta(m_admin);
    ASSERT_GT(idAdmin, 0);
    {
        auto admin = Banco()->CriarArmazenadorUsuario()->Carregar(idAdmin);
        admin->Empresa = QStringLiteral("Sede");
        admin->Email = QStringLiteral("chefe@exemplo.br");
        ASSERT_NO_THROW(Banco()->CriarArmazenadorUsuario()->Salvar(*admin));
    }

    QString saida;
    for (qsizetype k = 0; k < contas.size(); ++k) {
        const Conta &c = contas.at(k);
        SCOPED_TRACE(c.conta.toStdString());
        const QProcessEnvironment env = AmbienteDe(c.conta, c.senha);
        for (const char *coluna : {"Empresa", "Telefone", "Email", "Senha"}) {
            EXPECT_FALSE(Psql(env, m_banco, QStringLiteral("SELECT %1 FROM Usuario").arg(QLatin1String(coluna)), saida))
                << coluna;
            EXPECT_TRUE(saida.contains(QStringLiteral("permission denied"))) << qPrintable(saida);
        }
        ASSERT_TRUE(Psql(env, m_banco, QStringLiteral("SELECT COUNT(*), COUNT(Nome), COUNT(Conta) FROM Usuario"), saida))
            << qPrintable(saida);
        EXPECT_EQ(saida, QStringLiteral("3|3|3"));
        // Its own row, through the view: one row, its own fields.
        ASSERT_TRUE(Psql(env, m_banco, QStringLiteral("SELECT Empresa, Telefone, Email FROM UsuarioProprio"), saida))
            << qPrintable(saida);
        EXPECT_EQ(saida, c.empresa + QLatin1Char('|') + c.telefone + QLatin1Char('|') + c.email);

        // The program: logged in, the user's own fields; the administrator's
        // account read with its name and level, its private fields empty.
        ASSERT_TRUE(Entrar(c.conta, c.senha));
        EXPECT_EQ(Usuario().TipoUsuario, c.nivel);
        EXPECT_EQ(Usuario().Empresa, c.empresa);
        EXPECT_EQ(Usuario().Telefone, c.telefone);
        EXPECT_EQ(Usuario().Email, c.email);
        std::unique_ptr<TBUsuario> admin;
        ASSERT_NO_THROW(admin = Banco()->CriarArmazenadorUsuario()->Carregar(idAdmin));
        EXPECT_EQ(admin->TipoUsuario, NIVEL_USUARIO_ADMINISTRADOR);
        EXPECT_EQ(admin->Conta.toLower(), m_admin.toLower());
        EXPECT_TRUE(admin->Empresa.isEmpty()) << qPrintable(admin->Empresa);
        EXPECT_TRUE(admin->Email.isEmpty()) << qPrintable(admin->Email);
        auto outro = Banco()->CriarArmazenadorUsuario()->Carregar(ids.at(1 - k));
        EXPECT_TRUE(outro->Telefone.isEmpty()) << qPrintable(outro->Telefone);
    }

    // The administrator reads every account whole, in psql and in the
    // program's users' folder.
    ASSERT_TRUE(Psql(AmbienteDe(m_admin, m_senhaAdmin), m_banco,
                     QStringLiteral("SELECT string_agg(COALESCE(Email, '-'), ',' ORDER BY UsuarioID) FROM Usuario"), saida))
        << qPrintable(saida);
    EXPECT_EQ(saida, QStringLiteral("chefe@exemplo.br,leitor@exemplo.br,tecnico@exemplo.br"));
    ASSERT_TRUE(Entrar(m_admin, m_senhaAdmin));
    auto leitor = Banco()->CriarArmazenadorUsuario()->Carregar(ids.at(0));
    EXPECT_EQ(leitor->Empresa, contas.at(0).empresa);
    EXPECT_EQ(leitor->Telefone, contas.at(0).telefone);
    TUPastas pastas;
    TUPasta *usuarios = nullptr;
    for (int i = 1; i <= pastas.GetCount(); ++i)
        if (pastas.GetPasta(i)->TipoPasta == tpaUsuarios)
            usuarios = pastas.GetPasta(i);
    ASSERT_TRUE(usuarios);
    TModeloConsulta lista;
    ASSERT_NO_THROW(lista.Abrir(*Banco(), TConsultaPasta::MontarSelecaoBaseParametros(*Banco(), *usuarios), 0));
    EXPECT_EQ(lista.rowCount(), 3);
    QStringList textos;
    for (int r = 0; r < lista.rowCount(); ++r)
        for (int c = 0; c < lista.columnCount(); ++c)
            textos << lista.index(r, c).data().toString();
    EXPECT_TRUE(textos.contains(contas.at(1).email)) << qPrintable(textos.join(QLatin1Char('|')));
}

// A technician demoted to reader while logged in: the server refuses its
// next writes, and the program says so in its own words (never the server's
// "permission denied ... QODBC"); the level the server now gives becomes the
// user's, so the write commands follow it and the program's own check
// refuses the next write before the server. Raised again, the user writes.
TEST_F(DireitosServidor, AUserDemotedWhileLoggedInFollowsTheServersLevel)
{
    ASSERT_NO_FATAL_FAILURE(PrepararPeloReadme());
    TCaixasGravadas caixas;
    InstalarVerificadorAcesso();
    ASSERT_TRUE(Entrar(m_admin, m_senhaAdmin));
    const QString senha = QStringLiteral("t3cnico");
    ASSERT_NO_THROW(CriarConta(m_tecnico, senha, NIVEL_USUARIO_TECNICO));
    ASSERT_TRUE(Entrar(m_tecnico, senha));
    ASSERT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_TECNICO);
    auto bacias = Banco()->CriarArmazenador(tregBacia);
    TBBacia bacia;
    bacia.Codigo = 12;
    bacia.Nome = QStringLiteral("Antes");
    bacia.Importado = AREA_PERMANENTE;
    ASSERT_NO_THROW(bacias->Salvar(bacia));
    EXPECT_FALSE(AcompanharNivelDoServidor()) << "the level changed with nobody changing it";

    // The administrator lowers the technician to reader (in psql: its
    // session stays as it was).
    const auto mudarNivel = [&](int nivel) {
        QString saida;
        ASSERT_TRUE(Psql(AmbienteDe(m_admin, m_senhaAdmin), m_banco,
                         QStringLiteral("SELECT tarvo_gravar_papel(NULL, '%1', NULL, %2); "
                                        "UPDATE Usuario SET TipoUsuario = %2 WHERE lower(Conta) = '%1'")
                             .arg(PapelDaConta(m_tecnico))
                             .arg(nivel),
                         saida))
            << qPrintable(saida);
    };
    ASSERT_NO_FATAL_FAILURE(mudarNivel(NIVEL_USUARIO_LEITOR));
    // The explorer's write command on a selected basin, by the user's level.
    const auto enviarHabilitado = [] {
        TEstadoExplorador e;
        e.nivelUsuario = Usuario().TipoUsuario;
        e.listaVisivel = e.linhaCorrente = e.selecao = true;
        e.tipoPasta = tpaRegInventario;
        e.tipoObjeto = tregBacia;
        return ComandoExploradorHabilitado(QStringLiteral("acEnviarNovos"), e);
    };
    EXPECT_TRUE(enviarHabilitado());

    // Every write the program still offers is refused in its own words: a
    // new record (its identifier first), a change, the bin.
    TBBacia nova;
    nova.Codigo = 13;
    nova.Nome = QStringLiteral("Nova");
    nova.Importado = AREA_PERMANENTE;
    bacia.Nome = QStringLiteral("Depois");
    const QList<std::pair<const char *, std::function<void()>>> escritas{
        {"new record", [&] { bacias->Salvar(nova); }},
        {"change", [&] { bacias->Salvar(bacia); }},
        {"bin", [&] { bacias->MarcarRemovido({bacia.RegistroID}, 1); }}};
    for (const auto &[nome, escrita] : escritas) {
        SCOPED_TRACE(nome);
        try {
            escrita();
            ADD_FAILURE() << "written";
        } catch (const EDPermissaoNegada &e) {
            EXPECT_EQ(e.Mensagem(), MENSAGEM_SEM_PERMISSAO);
        } catch (const TExcecao &e) {
            ADD_FAILURE() << qPrintable(e.Mensagem());
        }
    }
    EXPECT_EQ(nova.RegistroID, 0);

    // The level the server gives now is the user's: the write commands
    // follow it, and the message names it.
    EXPECT_TRUE(AcompanharNivelDoServidor());
    EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_LEITOR);
    EXPECT_FALSE(enviarHabilitado());
    EXPECT_EQ(MensagemEscritaRecusada(true),
              MENSAGEM_SEM_PERMISSAO
                  + QStringLiteral("\n\nO nível de acesso do usuário neste banco de dados passou a ser \"Leitor\"."));
    EXPECT_EQ(MensagemEscritaRecusada(false), MENSAGEM_SEM_PERMISSAO);
    EXPECT_FALSE(AcompanharNivelDoServidor());
    // The program's own check refuses now, before the server.
    EXPECT_THROW(bacias->Salvar(nova), EUExcecao);

    // Raised again: the user writes.
    ASSERT_NO_FATAL_FAILURE(mudarNivel(NIVEL_USUARIO_TECNICO));
    EXPECT_TRUE(AcompanharNivelDoServidor());
    EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_TECNICO);
    EXPECT_TRUE(enviarHabilitado());
    EXPECT_NO_THROW(bacias->Salvar(nova));
    EXPECT_GT(nova.RegistroID, 0);
    EXPECT_TRUE(caixas.chamadas.isEmpty()) << qPrintable(caixas.chamadas.value(0).mensagem);
}

// A move between areas the server refuses to a user demoted while logged in
// (the move runs on the list's worker, on a connection of its own): the
// refusal names the level the user now holds, and that level is the user's
// at once, so the write commands follow it without a folder being opened.
TEST_F(DireitosServidor, ADemotedUsersRefusedMoveNamesTheLevelNowHeld)
{
    ASSERT_NO_FATAL_FAILURE(PrepararPeloReadme());
    TCaixasGravadas caixas;
    InstalarVerificadorAcesso();
    int avisosNivel = 0;
    DefinirAoMudarNivel([&avisosNivel] { ++avisosNivel; });
    const auto semAviso = qScopeGuard([] { DefinirAoMudarNivel({}); });
    ASSERT_TRUE(Entrar(m_admin, m_senhaAdmin));
    const QString senha = QStringLiteral("t3cnico");
    ASSERT_NO_THROW(CriarConta(m_tecnico, senha, NIVEL_USUARIO_TECNICO));
    ASSERT_TRUE(Entrar(m_tecnico, senha));
    TBBacia bacia;
    bacia.Codigo = 21;
    bacia.Nome = QStringLiteral("Movida");
    bacia.Importado = AREA_PERMANENTE;
    ASSERT_NO_THROW(Banco()->CriarArmazenador(tregBacia)->Salvar(bacia));
    QString saida;
    ASSERT_TRUE(Psql(AmbienteDe(m_admin, m_senhaAdmin), m_banco,
                     QStringLiteral("SELECT tarvo_gravar_papel(NULL, '%1', NULL, %2); "
                                    "UPDATE Usuario SET TipoUsuario = %2 WHERE lower(Conta) = '%1'")
                         .arg(PapelDaConta(m_tecnico))
                         .arg(NIVEL_USUARIO_LEITOR),
                     saida))
        << qPrintable(saida);
    ASSERT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_TECNICO) << "the program has not looked yet";

    TUPasta bacias;
    bacias.TipoPasta = tpaRegInventario;
    bacias.TipoObjeto = tregBacia;
    bacias.Nome = QStringLiteral("Bacias");
    QStringList mensagens;
    TAmbienteComandosRegistros a;
    a.Mensagem = [&mensagens](const QString &m) { mensagens << m; };
    TComandosRegistros comandos(*Banco(), a);
    EXPECT_FALSE(comandos.MoverArea(bacias, {bacia.RegistroID}, AREA_NOVO, {}));
    EXPECT_EQ(mensagens,
              QStringList{ComandosRegistros::ERRO_ATUALIZACAO + QLatin1Char('\n') + MENSAGEM_SEM_PERMISSAO
                          + QStringLiteral("\n\nO nível de acesso do usuário neste banco de dados passou a ser "
                                           "\"Leitor\".")});
    EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_LEITOR);
    // The status bar is told at once, and reads the level now held.
    EXPECT_EQ(avisosNivel, 1);
    EXPECT_EQ(TComandosBanco::TextoUsuario(Usuario()), QStringLiteral("Usuário: %1 (Leitor)").arg(Usuario().Conta));
    // The write commands a technician has on the selected basin go.
    TEstadoExplorador e;
    e.listaVisivel = e.linhaCorrente = e.selecao = true;
    e.tipoPasta = tpaRegInventario;
    e.tipoObjeto = tregBacia;
    for (const char *acao : {"acEnviarNovos", "acExcluirLinhas"}) {
        e.nivelUsuario = NIVEL_USUARIO_TECNICO;
        EXPECT_TRUE(ComandoExploradorHabilitado(QString::fromLatin1(acao), e)) << acao;
        e.nivelUsuario = Usuario().TipoUsuario;
        EXPECT_FALSE(ComandoExploradorHabilitado(QString::fromLatin1(acao), e)) << acao;
    }
    // Nothing moved.
    TDConsulta q(*Banco());
    q.Abrir(QStringLiteral("SELECT Importado FROM Bacia WHERE RegistroID = ?"), {bacia.RegistroID});
    EXPECT_EQ(q.LerInteiro(QStringLiteral("Importado")), AREA_PERMANENTE);
    EXPECT_TRUE(caixas.chamadas.isEmpty()) << qPrintable(caixas.chamadas.value(0).mensagem);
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

// Two databases on one server, each with its administrator: a role of one
// cannot reach the other, a level in one gives nothing in the other, an
// account of the same name in the second joins the login only with its own
// password (which neither administrator can change), and removing it from
// one database leaves its login for the other.
TEST_F(DireitosServidor, RightsInOneDatabaseGiveNothingInAnother)
{
    ASSERT_NO_FATAL_FAILURE(PrepararPeloReadme());
    TCaixasGravadas caixas;
    const QString adminB = m_admin + QStringLiteral("b");
    QString saida;
    ASSERT_EQ(RodarPreparacao(SegundoBanco(), adminB, saida), 0) << qPrintable(saida);
    const QString fonteB = FonteDoSegundoBanco();

    // Each administrator reaches its own database only, through psql with
    // its own password.
    for (const auto &[conta, proprio, outro] : {std::tuple{m_admin, m_banco, SegundoBanco()},
                                                std::tuple{adminB, SegundoBanco(), m_banco}}) {
        SCOPED_TRACE(conta.toStdString());
        const QProcessEnvironment env = AmbienteDe(conta, m_senhaAdmin);
        ASSERT_TRUE(Psql(env, proprio, QStringLiteral("SELECT COUNT(*) FROM Usuario"), saida)) << qPrintable(saida);
        for (const QString &sql : {QStringLiteral("SELECT COUNT(*) FROM Usuario"),
                                   QStringLiteral("UPDATE Bacia SET Codigo = Codigo"),
                                   QStringLiteral("SELECT tarvo_gravar_papel(NULL, 'intruso', NULL, 3)")}) {
            EXPECT_FALSE(Psql(env, outro, sql, saida)) << qPrintable(sql);
            EXPECT_TRUE(saida.contains(QStringLiteral("permission denied for database"))) << qPrintable(saida);
        }
    }

    // A technician of the first database.
    const QString senha = QStringLiteral("c0mum!");
    ASSERT_TRUE(Entrar(m_admin, m_senhaAdmin));
    ASSERT_NO_THROW(CriarConta(m_comum, senha, NIVEL_USUARIO_TECNICO));

    // The second database's administrator names an account the same: with
    // another password it is refused and the login is untouched; with the
    // login's own password it joins it as a reader of the second database.
    ASSERT_TRUE(EntrarEm(fonteB, adminB, m_senhaAdmin));
    EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_ADMINISTRADOR);
    try {
        CriarConta(m_comum, QStringLiteral("outra"), NIVEL_USUARIO_ADMINISTRADOR);
        ADD_FAILURE() << "another person's login was taken over";
    } catch (const TExcecao &e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("a senha informada não é a dela"))) << qPrintable(e.Mensagem());
    }
    EXPECT_EQ(IdDaConta(m_comum), 0);
    EXPECT_EQ(GruposDe(m_comum), GrupoDoNivel(m_banco, NIVEL_USUARIO_TECNICO));
    ASSERT_NO_THROW(CriarConta(m_comum, senha, NIVEL_USUARIO_LEITOR));
    QStringList ambos{GrupoDoNivel(m_banco, NIVEL_USUARIO_TECNICO), GrupoDoNivel(SegundoBanco(), NIVEL_USUARIO_LEITOR)};
    ambos.sort();
    EXPECT_EQ(GruposDe(m_comum), ambos.join(QLatin1Char(',')));

    // Its level is the database's: a technician in the first, a reader in
    // the second, in the program and in psql.
    const QProcessEnvironment env = AmbienteDe(m_comum, senha);
    const QString escrita = QStringLiteral("UPDATE Bacia SET Codigo = Codigo WHERE 1 = 0");
    EXPECT_TRUE(Psql(env, m_banco, escrita, saida)) << qPrintable(saida);
    EXPECT_FALSE(Psql(env, SegundoBanco(), escrita, saida));
    EXPECT_TRUE(saida.contains(QStringLiteral("permission denied for table bacia"))) << qPrintable(saida);
    ASSERT_TRUE(EntrarEm(fonteB, m_comum, senha));
    EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_LEITOR);
    ASSERT_TRUE(EntrarEm(m_dsn, m_comum, senha));
    EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_TECNICO);

    // Neither administrator changes the shared login's password or name.
    ASSERT_TRUE(EntrarEm(fonteB, adminB, m_senhaAdmin));
    const double idB = IdDaConta(m_comum);
    ASSERT_GT(idB, 0);
    {
        auto comum = Banco()->CriarArmazenadorUsuario()->Carregar(idB);
        ASSERT_TRUE(comum);
        EXPECT_THROW(Banco()->CriarArmazenadorUsuario()->Salvar(*comum, QStringLiteral("tomada")), TExcecao);
        comum = Banco()->CriarArmazenadorUsuario()->Carregar(idB);
        comum->Conta = m_comum + QStringLiteral("z");
        EXPECT_THROW(Banco()->CriarArmazenadorUsuario()->Salvar(*comum), TExcecao);
    }
    EXPECT_TRUE(Psql(env, m_banco, QStringLiteral("SELECT 1"), saida)) << "the password changed: " << qPrintable(saida);

    // Removed from the second database, the login stays for the first.
    ASSERT_NO_THROW(Banco()->CriarArmazenadorUsuario()->Eliminar({idB}));
    EXPECT_EQ(GruposDe(m_comum), GrupoDoNivel(m_banco, NIVEL_USUARIO_TECNICO));
    EXPECT_FALSE(Psql(env, SegundoBanco(), QStringLiteral("SELECT 1"), saida));
    ASSERT_TRUE(EntrarEm(m_dsn, m_comum, senha));
    EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_TECNICO);

    // Removed from its last database, the login goes.
    ASSERT_TRUE(EntrarEm(m_dsn, m_admin, m_senhaAdmin));
    ASSERT_NO_THROW(Banco()->CriarArmazenadorUsuario()->Eliminar({IdDaConta(m_comum)}));
    ASSERT_TRUE(Psql(Ambiente(), QStringLiteral("postgres"),
                     QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = '%1'").arg(PapelDaConta(m_comum)),
                     saida));
    EXPECT_EQ(saida, QStringLiteral("0"));
}

// An administrator of one database takes no login of another into it without
// that login's own password: in a plain session (psql, or statements of its
// own on an ODBC connection) the server refuses the join whatever stands for
// the password (none, a proof of another password, a proof made for another
// session), and nothing of any login or membership changes; the proof of the
// login's password made for the session joins it, its password unchanged.
// Neither the password nor a verifier reaches the log. Before the join, the
// login's own log-in to the second database says in Portuguese that the
// account has no access to it.
TEST_F(DireitosServidor, NoAdministratorJoinsAnotherDatabasesLoginWithoutItsPassword)
{
    ASSERT_NO_FATAL_FAILURE(PrepararPeloReadme());
    TCaixasGravadas caixas;
    const QString adminB = m_admin + QStringLiteral("b");
    QString saida;
    ASSERT_EQ(RodarPreparacao(SegundoBanco(), adminB, saida), 0) << qPrintable(saida);
    const QString fonteB = FonteDoSegundoBanco();
    QFile log(qEnvironmentVariable("TARVO_PG_DIR") + QStringLiteral("/server.log"));
    const bool comLog = log.open(QIODevice::ReadOnly);
    const qint64 inicio = comLog ? log.size() : 0;
    ASSERT_TRUE(Psql(Ambiente(), QStringLiteral("postgres"),
                     QStringLiteral("ALTER DATABASE %1 SET log_statement = 'all'").arg(SegundoBanco()), saida))
        << qPrintable(saida);

    const QString senha = QStringLiteral("s0-minha");
    ASSERT_TRUE(Entrar(m_admin, m_senhaAdmin));
    ASSERT_NO_THROW(CriarConta(m_comum, senha, NIVEL_USUARIO_TECNICO));
    const QString papel = PapelDaConta(m_comum);

    // The login's own log-in to the second database: no access there.
    caixas.chamadas.clear();
    EXPECT_FALSE(EntrarEm(fonteB, m_comum, senha));
    ASSERT_FALSE(caixas.chamadas.isEmpty());
    const QString recusa = caixas.chamadas.first().mensagem;
    EXPECT_TRUE(recusa.contains(QStringLiteral("a conta não tem acesso ao banco de dados \"%1\"").arg(SegundoBanco())))
        << qPrintable(recusa);
    EXPECT_FALSE(recusa.contains(QStringLiteral("CONNECT"))) << qPrintable(recusa);

    // What the server keeps of this test's logins and memberships (those of
    // the tests beside it on the server are theirs to change).
    const QString antes = EstadoDoServidor();

    // A session of the second database's administrator of its own (ODBC):
    // the server's challenge for the login, and proofs made for it.
    auto sessao = std::make_unique<TDBanco>();
    sessao->TipoBanco = tbdOdbcSqlServer;
    sessao->FonteDados = fonteB;
    sessao->Conta = PapelDaConta(adminB);
    sessao->Senha = m_senhaAdmin;
    ASSERT_NO_THROW(sessao->Conectar());
    TDConsulta q(*sessao);
    ASSERT_NO_THROW(q.Abrir(QStringLiteral("SELECT tarvo_desafio_login(CAST(? AS TEXT)) AS d"), {papel}));
    const QString desafio = q.LerTexto(QStringLiteral("d"));
    const QStringList partes = desafio.split(QLatin1Char(':'));
    ASSERT_GE(partes.size(), 3) << qPrintable(desafio);
    const QByteArray sal = QByteArray::fromBase64(partes.at(1).toLatin1());
    const QByteArray texto = partes.mid(2).join(QLatin1Char(':')).toUtf8();
    const auto prova = [&](const QString &s) {
        return QStringLiteral("prova:") + QString::fromLatin1(ProvaScram(s, sal, partes.at(0).toInt(), texto).toHex());
    };
    const QString certa = prova(senha);

    const QProcessEnvironment envB = AmbienteDe(adminB, m_senhaAdmin);
    for (const QString &verificador :
         {QStringLiteral("NULL"), QStringLiteral("'prova:' || repeat('0', 64)"), QStringLiteral("'prova:'"),
          QLatin1Char('\'') + prova(QStringLiteral("outra")) + QLatin1Char('\''),
          QLatin1Char('\'') + certa + QLatin1Char('\'')}) {
        SCOPED_TRACE(verificador.toStdString());
        EXPECT_FALSE(Psql(envB, SegundoBanco(),
                          QStringLiteral("SELECT tarvo_gravar_papel(NULL, '%1', %2, 3)").arg(papel, verificador), saida));
        EXPECT_TRUE(saida.contains(QStringLiteral("só entra neste com a senha dela"))) << qPrintable(saida);
    }
    try {
        q.Abrir(QStringLiteral("SELECT tarvo_gravar_papel(NULL, CAST(? AS TEXT), CAST(? AS TEXT), 3) AS r"),
                {papel, prova(senha + QStringLiteral("x"))});
        ADD_FAILURE() << "joined with the proof of another password";
    } catch (const TExcecao &e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("só entra neste com a senha dela"))) << qPrintable(e.Mensagem());
    }
    EXPECT_EQ(EstadoDoServidor(), antes);
    EXPECT_EQ(GruposDe(m_comum), GrupoDoNivel(m_banco, NIVEL_USUARIO_TECNICO));

    // The proof of its password, in the session it was made for.
    ASSERT_NO_THROW(q.Abrir(QStringLiteral("SELECT tarvo_gravar_papel(NULL, CAST(? AS TEXT), CAST(? AS TEXT), 1) AS r"),
                            {papel, certa}));
    QStringList ambos{GrupoDoNivel(m_banco, NIVEL_USUARIO_TECNICO), GrupoDoNivel(SegundoBanco(), NIVEL_USUARIO_LEITOR)};
    ambos.sort();
    EXPECT_EQ(GruposDe(m_comum), ambos.join(QLatin1Char(',')));
    for (const QString &banco : {m_banco, SegundoBanco()})
        EXPECT_TRUE(Psql(AmbienteDe(m_comum, senha), banco, QStringLiteral("SELECT 1"), saida)) << qPrintable(saida);

    if (!comLog)
        return;
    log.seek(inicio);
    const QString registro = QString::fromUtf8(log.readAll());
    EXPECT_GE(registro.count(QStringLiteral("tarvo_gravar_papel")), 5) << "the log was not on";
    EXPECT_FALSE(registro.contains(QStringLiteral("SCRAM-SHA-256$")));
    EXPECT_FALSE(registro.contains(senha));
}

// An administrator of one database makes an account whose name the server's
// administrator then gives the README's block as another database's first
// administrator, with another password: the block refuses the name, whoever
// runs it (the superuser, or a role with CREATEROLE and CREATEDB), with
// status 1 and before changing anything on the server (no database, group,
// login, membership or data source), and the password the account was made
// with opens nothing new. Given that login's own password, the block takes
// it as the new database's administrator, its password as it was.
TEST_F(DireitosServidor, TheReadmesBlockTakesAnotherDatabasesLoginOnlyWithItsPassword)
{
    ASSERT_NO_FATAL_FAILURE(PrepararPeloReadme());
    TCaixasGravadas caixas;
    QProcessEnvironment gerente;
    ASSERT_NO_FATAL_FAILURE(CriarGerente(gerente));
    // (A password the password file must escape.)
    const QString senhaDele = QStringLiteral("d0:intruso\\*");
    ASSERT_TRUE(Entrar(m_admin, m_senhaAdmin));
    ASSERT_NO_THROW(CriarConta(m_comum, senhaDele, NIVEL_USUARIO_LEITOR));
    const QString papel = PapelDaConta(m_comum);
    const QString odbcIni = m_pasta.filePath(QStringLiteral("odbc.ini"));
    const auto fonteDe = [&](const QString &banco) { return m_dsn + banco.right(1).toUpper(); };

    for (const auto &[quem, ambiente] : {std::pair{"superuser", Ambiente()}, std::pair{"CREATEROLE", gerente}}) {
        SCOPED_TRACE(quem);
        const QString antes = EstadoDoServidor();
        QString saida;
        EXPECT_EQ(RodarReadme(ambiente, SegundoBanco(), m_comum, QStringLiteral("a-do-chefe"), fonteDe(SegundoBanco()),
                              saida),
                  1)
            << qPrintable(saida);
        EXPECT_TRUE(saida.contains(QStringLiteral("tarvo-servidor-postgresql: a conta \"%1\" é um login de outro banco de "
                                                  "dados do servidor: só entra neste com a senha dela, e a senha dada "
                                                  "não a conecta ao banco de dados \"%2\"; nada foi mudado no servidor")
                                       .arg(papel, m_banco)))
            << qPrintable(saida);
        EXPECT_EQ(EstadoDoServidor(), antes);
        EXPECT_FALSE(Psql(AmbienteDe(m_comum, senhaDele), SegundoBanco(), QStringLiteral("SELECT 1"), saida));
        QFile ini(odbcIni);
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        EXPECT_FALSE(QString::fromUtf8(ini.readAll()).contains(fonteDe(SegundoBanco())));
    }

    // The login's own password, refused by the server for the role's
    // connection limit: the block says so, naming the limit, not that the
    // password does not connect it, and changes nothing.
    {
        QString saida;
        ASSERT_TRUE(Psql(Ambiente(), m_banco, QStringLiteral("ALTER ROLE \"%1\" CONNECTION LIMIT 0").arg(papel), saida))
            << qPrintable(saida);
        const QString antes = EstadoDoServidor();
        EXPECT_EQ(RodarReadme(Ambiente(), SegundoBanco(), m_comum, senhaDele, fonteDe(SegundoBanco()), saida), 1)
            << qPrintable(saida);
        EXPECT_TRUE(saida.contains(QStringLiteral("recusou a conexão dela ao banco de dados \"%1\" pelo limite de "
                                                  "conexões, não pela senha: o limite do papel \"%2\" é 0")
                                       .arg(m_banco, papel)))
            << qPrintable(saida);
        EXPECT_FALSE(saida.contains(QStringLiteral("a senha dada não a conecta"))) << qPrintable(saida);
        EXPECT_EQ(EstadoDoServidor(), antes);
        ASSERT_TRUE(Psql(Ambiente(), m_banco, QStringLiteral("ALTER ROLE \"%1\" CONNECTION LIMIT -1").arg(papel), saida))
            << qPrintable(saida);
    }

    // With the login's own password, each in a database of its own.
    for (const auto &[quem, ambiente, banco] : {std::tuple{"superuser", Ambiente(), SegundoBanco()},
                                                std::tuple{"CREATEROLE", gerente, TerceiroBanco()}}) {
        SCOPED_TRACE(quem);
        QString saida;
        ASSERT_EQ(RodarReadme(ambiente, banco, m_comum, senhaDele, fonteDe(banco), saida), 0) << qPrintable(saida);
        EXPECT_TRUE(saida.contains(QStringLiteral("a conta também é usada em outro banco de dados do servidor e guarda a "
                                                  "senha que tem")))
            << qPrintable(saida);
        EXPECT_TRUE(Psql(AmbienteDe(m_comum, senhaDele), banco, QStringLiteral("SELECT 1"), saida)) << qPrintable(saida);
        ASSERT_TRUE(EntrarEm(fonteDe(banco), m_comum, senhaDele));
        EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_ADMINISTRADOR);
    }
    QStringList grupos{GrupoDoNivel(m_banco, NIVEL_USUARIO_LEITOR),
                       GrupoDoNivel(SegundoBanco(), NIVEL_USUARIO_ADMINISTRADOR),
                       GrupoDoNivel(TerceiroBanco(), NIVEL_USUARIO_ADMINISTRADOR)};
    grupos.sort();
    EXPECT_EQ(GruposDe(m_comum), grupos.join(QLatin1Char(',')));
    QString saida;
    EXPECT_TRUE(Psql(AmbienteDe(m_comum, senhaDele), m_banco, QStringLiteral("SELECT 1"), saida)) << qPrintable(saida);
}

// The README's block run by a role with CREATEROLE and CREATEDB that is not a
// superuser (twice) prepares the database whole: its administrator logs in
// through the program and makes a technician, whose role writes the data
// tables and not the accounts; the functions of the users' roles belong to
// tarvo_gestor, which keeps no right to create in the schema.
TEST_F(DireitosServidor, ARoleWithCreateroleAndCreatedbPreparesADatabaseEndToEnd)
{
    QProcessEnvironment gerente;
    ASSERT_NO_FATAL_FAILURE(CriarGerente(gerente));
    ASSERT_NO_FATAL_FAILURE(PrepararPeloReadme(gerente));
    TCaixasGravadas caixas;

    ASSERT_TRUE(Entrar(m_admin, m_senhaAdmin));
    EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_ADMINISTRADOR);
    EXPECT_TRUE(PapelPorUsuario(*Banco()));
    const QString senha = QStringLiteral("t3c");
    ASSERT_NO_THROW(CriarConta(m_tecnico, senha, NIVEL_USUARIO_TECNICO));
    ASSERT_TRUE(Entrar(m_tecnico, senha));
    EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_TECNICO);
    QString saida;
    const QProcessEnvironment tecnico = AmbienteDe(m_tecnico, senha);
    EXPECT_TRUE(Psql(tecnico, m_banco, QStringLiteral("UPDATE Bacia SET Codigo = Codigo WHERE 1 = 0"), saida))
        << qPrintable(saida);
    EXPECT_FALSE(Psql(tecnico, m_banco, QStringLiteral("DELETE FROM Usuario WHERE 1 = 0"), saida));
    EXPECT_TRUE(saida.contains(QStringLiteral("permission denied for table usuario"))) << qPrintable(saida);

    ASSERT_TRUE(Psql(Ambiente(), m_banco,
                     QStringLiteral("SELECT has_schema_privilege('tarvo_gestor', 'public', 'CREATE'), "
                                    "(SELECT string_agg(DISTINCT pg_get_userbyid(proowner), ',') FROM pg_proc WHERE "
                                    "proname IN ('tarvo_gravar_papel', 'tarvo_remover_papel', 'tarvo_desafio_login')), "
                                    "(SELECT rolsuper FROM pg_roles WHERE rolname = '%1')")
                         .arg(m_gerente),
                     saida))
        << qPrintable(saida);
    EXPECT_EQ(saida, QStringLiteral("f|tarvo_gestor|f"));
}

// The README's block asks the administrator's password at the terminal when
// no file gives it, twice: two that differ are refused before anything on
// the server changes; the same twice prepares the database, whose
// administrator then logs in with it.
TEST_F(DireitosServidor, TheReadmesBlockReadsThePasswordAtTheTerminal)
{
    const QString antes = EstadoDoServidor();
    QString saida;
    EXPECT_EQ(RodarReadme(Ambiente(), m_banco, m_admin, QString(), m_dsn, saida,
                          m_senhaAdmin + QStringLiteral("\n") + m_senhaAdmin + QStringLiteral("x\n")),
              1)
        << qPrintable(saida);
    EXPECT_TRUE(saida.contains(QStringLiteral("tarvo-servidor-postgresql: as senhas não conferem"))) << qPrintable(saida);
    EXPECT_EQ(EstadoDoServidor(), antes);

    ASSERT_EQ(RodarReadme(Ambiente(), m_banco, m_admin, QString(), m_dsn, saida,
                          m_senhaAdmin + QStringLiteral("\n") + m_senhaAdmin + QStringLiteral("\n")),
              0)
        << qPrintable(saida);
    EXPECT_TRUE(saida.contains(QStringLiteral("Senha do administrador \"%1\":").arg(m_admin))) << qPrintable(saida);
    EXPECT_TRUE(Psql(AmbienteDe(m_admin, m_senhaAdmin), m_banco, QStringLiteral("SELECT COUNT(*) FROM Usuario"), saida))
        << qPrintable(saida);
}

// A step of the README's block that fails on a new database (the
// administrator's name is a role of the server that is no user's of the
// program) undoes what the run made, whoever runs it: no database, no group,
// nothing of any role or membership changed, and it says so.
TEST_F(DireitosServidor, AFailedStepOfTheReadmesBlockLeavesNothingOnTheServer)
{
    QProcessEnvironment gerente;
    ASSERT_NO_FATAL_FAILURE(CriarGerente(gerente));
    const QString estranho = m_leitor + QStringLiteral("x");
    QString saida;
    ASSERT_TRUE(Psql(Ambiente(), QStringLiteral("postgres"),
                     QStringLiteral("CREATE ROLE \"%1\" LOGIN").arg(PapelDaConta(estranho)), saida))
        << qPrintable(saida);
    for (const auto &[quem, ambiente] : {std::pair{"superuser", Ambiente()}, std::pair{"CREATEROLE", gerente}}) {
        SCOPED_TRACE(quem);
        const QString antes = EstadoDoServidor();
        EXPECT_EQ(RodarReadme(ambiente, m_banco, estranho, m_senhaAdmin, m_dsn, saida), 3) << qPrintable(saida);
        EXPECT_TRUE(saida.contains(QStringLiteral("não é de um usuário do Tarvo"))) << qPrintable(saida);
        EXPECT_TRUE(saida.contains(QStringLiteral("tarvo-servidor-postgresql: a preparação falhou; o que esta execução "
                                                  "fez no servidor foi desfeito")))
            << qPrintable(saida);
        EXPECT_EQ(EstadoDoServidor(), antes);
    }
}

// The README's block ends with the status of a step that fails, and runs no
// step after it, in a shell that does not stop on errors by itself.
TEST_F(DireitosServidor, TheReadmesBlockEndsWithTheStatusOfAFailedStep)
{
    const QString passos = BlocoDoReadme(QStringLiteral("passos-servidor-postgresql"));
    ASSERT_FALSE(passos.isEmpty());
    ASSERT_TRUE(m_pasta.isValid());
    const QString odbcIni = m_pasta.filePath(QStringLiteral("odbc.ini"));
    QProcessEnvironment env = Ambiente();
    env.insert(QStringLiteral("TARVO_BANCO"), m_banco);
    env.insert(QStringLiteral("TARVO_ADMINISTRADOR"), m_admin);
    env.insert(QStringLiteral("TARVO_SENHA_ARQUIVO"), m_pasta.filePath(QStringLiteral("nenhuma")));
    env.insert(QStringLiteral("TARVO_FERRAMENTAS"), QStringLiteral(TARVO_SOURCE_DIR "/tools"));
    env.insert(QStringLiteral("ODBCINI"), odbcIni);
    QProcess bash;
    bash.setProcessEnvironment(env);
    bash.setProcessChannelMode(QProcess::MergedChannels);
    bash.start(QStringLiteral("bash"), {QStringLiteral("-c"), passos});
    ASSERT_TRUE(bash.waitForFinished(ESPERA_MAXIMA_EVENTO_MS));
    const QString saida = QString::fromUtf8(bash.readAll());
    EXPECT_NE(bash.exitCode(), 0) << qPrintable(saida);
    EXPECT_TRUE(saida.contains(QStringLiteral("não foi possível ler"))) << qPrintable(saida);
    EXPECT_FALSE(QFile::exists(odbcIni));
}

// A database prepared when the level groups were the whole server's keeps
// working, and the script run again moves it to groups of its own: its
// users keep their logins, at their accounts' levels there, the old groups
// lose every right in it (and go when no database uses them), and its
// objects pass to its own owner.
TEST_F(DireitosServidor, ADatabaseOnTheServerWideGroupsMovesToItsOwn)
{
    QString saida;
    QString velhos;
    ASSERT_TRUE(Psql(Ambiente(), QStringLiteral("postgres"),
                     QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname IN ('tarvo_leitor', 'tarvo_dono')"),
                     velhos));
    if (velhos != QStringLiteral("0"))
        GTEST_SKIP() << "the server holds the server-wide groups of another database";
    m_gruposDoServidor = true;
    ASSERT_EQ(RodarPreparacao(m_banco, m_admin, saida,
                              QStringLiteral(TARVO_SOURCE_DIR "/tests/fixtures/servidor/preparacao-grupos-do-servidor.sh")),
              0)
        << qPrintable(saida);
    // A reader made as that version made them.
    const QString senhaLeitor = QStringLiteral("leitura");
    ASSERT_TRUE(Psql(AmbienteDe(m_admin, m_senhaAdmin), m_banco,
                     QStringLiteral("SELECT tarvo_gravar_papel(NULL, '%1', '%2', 1); "
                                    "INSERT INTO Usuario (UsuarioID, TipoUsuario, Conta, Nome) VALUES "
                                    "(1, 3, '%3', 'Chefe'), (2, 1, '%4', 'Leitor'); "
                                    "UPDATE Identificadores SET UsuarioID = 10")
                         .arg(PapelDaConta(m_leitor), VerificadorScram(senhaLeitor), m_admin, m_leitor.toUpper()),
                     saida))
        << qPrintable(saida);

    // The README's steps, on the same database: the current script, twice.
    ASSERT_NO_FATAL_FAILURE(PrepararPeloReadme());
    TCaixasGravadas caixas;
    EXPECT_EQ(GruposDe(m_leitor), GrupoDoNivel(m_banco, NIVEL_USUARIO_LEITOR));
    EXPECT_EQ(GruposDe(m_admin), GrupoDoNivel(m_banco, NIVEL_USUARIO_ADMINISTRADOR));
    ASSERT_TRUE(Psql(Ambiente(), QStringLiteral("postgres"),
                     QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname IN ('tarvo_leitor', 'tarvo_tecnico', "
                                    "'tarvo_administrador', 'tarvo_dono')"),
                     saida));
    EXPECT_EQ(saida, QStringLiteral("0")) << "the server-wide groups stay, used by no database";
    ASSERT_TRUE(Psql(Ambiente(), m_banco,
                     QStringLiteral("SELECT COUNT(*) FROM pg_class WHERE relnamespace = 'public'::regnamespace AND "
                                    "relkind IN ('r', 'v', 'S') AND pg_get_userbyid(relowner) <> 'tarvo_%1_dono' "
                                    "UNION ALL SELECT COUNT(*) FROM pg_database WHERE datname = '%1' AND "
                                    "pg_get_userbyid(datdba) <> 'tarvo_%1_dono'")
                         .arg(m_banco),
                     saida));
    EXPECT_EQ(saida, QStringLiteral("0\n0"));

    // The reader logs in at its level and writes nothing; the administrator
    // makes an account with a password.
    ASSERT_TRUE(Entrar(m_leitor, senhaLeitor));
    EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_LEITOR);
    EXPECT_FALSE(Psql(AmbienteDe(m_leitor, senhaLeitor), m_banco, QStringLiteral("DELETE FROM Bacia"), saida));
    ASSERT_TRUE(Entrar(m_admin, m_senhaAdmin));
    EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_ADMINISTRADOR);
    ASSERT_NO_THROW(CriarConta(m_tecnico, QStringLiteral("t3c"), NIVEL_USUARIO_TECNICO));
    EXPECT_TRUE(Psql(AmbienteDe(m_tecnico, QStringLiteral("t3c")), m_banco,
                     QStringLiteral("UPDATE Bacia SET Codigo = Codigo WHERE 1 = 0"), saida))
        << qPrintable(saida);
}

// No password verifier reaches the server's log: not when the script's
// account step fails (the failing statement is logged), not when every
// statement is logged while the program makes and changes accounts.
TEST_F(DireitosServidor, NoPasswordVerifierReachesTheServerLog)
{
    QFile log(qEnvironmentVariable("TARVO_PG_DIR") + QStringLiteral("/server.log"));
    if (!log.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "the test server's log cannot be read";
    const qint64 inicio = log.size();
    ASSERT_NO_FATAL_FAILURE(PrepararPeloReadme());
    TCaixasGravadas caixas;
    QString saida;
    ASSERT_TRUE(Psql(Ambiente(), QStringLiteral("postgres"),
                     QStringLiteral("ALTER DATABASE %1 SET log_statement = 'all'; "
                                    "ALTER DATABASE %1 SET log_min_error_statement = 'error'")
                         .arg(m_banco),
                     saida))
        << qPrintable(saida);

    // The script's account step fails: the name is a role that is not a
    // user's of the program.
    const QString estranho = m_leitor + QStringLiteral("x");
    ASSERT_TRUE(Psql(Ambiente(), QStringLiteral("postgres"),
                     QStringLiteral("CREATE ROLE \"%1\" LOGIN").arg(PapelDaConta(estranho)), saida));
    EXPECT_NE(RodarPreparacao(m_banco, estranho, saida), 0);
    EXPECT_TRUE(saida.contains(QStringLiteral("não é de um usuário do Tarvo"))) << qPrintable(saida);

    // The program makes accounts, changes a password, and fails on the
    // same strange role.
    ASSERT_TRUE(Entrar(m_admin, m_senhaAdmin));
    ASSERT_NO_THROW(CriarConta(m_leitor, QStringLiteral("l1"), NIVEL_USUARIO_LEITOR));
    {
        auto leitor = Banco()->CriarArmazenadorUsuario()->Carregar(IdDaConta(m_leitor));
        ASSERT_TRUE(leitor);
        ASSERT_NO_THROW(Banco()->CriarArmazenadorUsuario()->Salvar(*leitor, QStringLiteral("l2")));
    }
    EXPECT_THROW(CriarConta(estranho, QStringLiteral("e1"), NIVEL_USUARIO_LEITOR), TExcecao);
    QString ignorada;
    ASSERT_TRUE(Psql(AmbienteDe(m_leitor, QStringLiteral("l2")), m_banco, QStringLiteral("SELECT 1"), ignorada))
        << "the changed password does not log in: " << qPrintable(ignorada);

    log.seek(inicio);
    const QString texto = QString::fromUtf8(log.readAll());
    // The log was on: the calls are there, with the script's failing one.
    EXPECT_GE(texto.count(QStringLiteral("tarvo_gravar_papel")), 4);
    EXPECT_TRUE(texto.contains(QStringLiteral("não é de um usuário do Tarvo")));
    const qsizetype verificador = texto.indexOf(QStringLiteral("SCRAM-SHA-256$4096:"));
    EXPECT_EQ(verificador, -1) << "a verifier in the server's log: "
                               << qPrintable(texto.mid(std::max<qsizetype>(0, verificador - 200), 260));
}

} // namespace
