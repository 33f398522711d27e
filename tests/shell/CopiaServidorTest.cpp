// The README's copy of a server database to a new server, its commands run
// as written, on two PostgreSQL clusters of the test's own with different
// passwords, whose superusers have the same name or, as a distribution makes
// the new one ("postgres"), different names: on the first, the README's
// block prepares the database "tarvo" and its administrator, who makes a
// reader; the README's copy commands write the database's file and the roles'
// file there; on the second, the README's restore commands load them. The
// restore meets no error, the new server's superuser keeps its password and
// powers (the restore's second command logs in with them), every other role
// comes as it was (powers, password verifier, memberships and who granted
// them, the old superuser's grants given by the new one), what the old
// superuser owned belongs to the new one and no role stands in for the old
// one, and the administrator and the reader log in to the restored database
// with their passwords. Skipped without the PostgreSQL server programs,
// except under CI=true.

#include "ServidorPrivadoTeste.h"

#include "common/EventosTeste.h"
#include "common/ReadmeTeste.h"
#include "core/Senhas.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <tuple>

namespace {

// The names of the two servers' superusers.
struct TSuperusuarios {
    const char *antigo;
    const char *novo;
    const char *caso;
};

class CopiaServidor : public ::testing::TestWithParam<TSuperusuarios> {
protected:
    CopiaServidor()
        : m_antigo(QString::fromLatin1(GetParam().antigo)), m_novo(QString::fromLatin1(GetParam().novo))
    {
    }

    void SetUp() override
    {
        TARVO_EXIGIR_PROGRAMAS_SERVIDOR(m_bin);
        ASSERT_TRUE(m_pasta.isValid());
        QString erro;
        ASSERT_TRUE(m_antigo.Criar(erro)) << erro.toStdString();
        ASSERT_TRUE(m_novo.Criar(erro)) << erro.toStdString();
        ASSERT_EQ(m_antigo.Conta(), QString::fromLatin1(GetParam().antigo));
        ASSERT_EQ(m_novo.Conta(), QString::fromLatin1(GetParam().novo));
        ASSERT_NE(m_antigo.Senha(), m_novo.Senha());
        // Neither holds a database "tarvo" (the private server makes one).
        for (const TServidorPrivado *s : {&m_antigo, &m_novo}) {
            QString saida;
            ASSERT_TRUE(PsqlTeste(Ambiente(*s), QStringLiteral("postgres"), QStringLiteral("DROP DATABASE tarvo"), saida))
                << qPrintable(saida);
        }
    }

    // psql and PostgreSQL's tools as a server's superuser (or as conta).
    QProcessEnvironment Ambiente(const TServidorPrivado &s, const QString &conta = QString(),
                                 const QString &senha = QString()) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *v : {"PGSERVICE", "PGDATABASE", "PGPASSFILE"})
            env.remove(QString::fromLatin1(v));
        env.insert(QStringLiteral("PGHOST"), s.Pasta());
        env.insert(QStringLiteral("PGPORT"), QString::number(s.Porta()));
        env.insert(QStringLiteral("PGUSER"), conta.isEmpty() ? s.Conta() : conta);
        env.insert(QStringLiteral("PGPASSWORD"), conta.isEmpty() ? s.Senha() : senha);
        env.insert(QStringLiteral("PATH"), m_bin + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
        return env;
    }

    // A block of the README run by bash in the test's folder, stopping at
    // the first command that fails.
    bool RodarBloco(const QProcessEnvironment &env, const QString &marca, QString &saida)
    {
        const QString bloco = BlocoDoReadme(marca);
        if (bloco.isEmpty()) {
            saida = QStringLiteral("README.md has no block between the markers ") + marca;
            return false;
        }
        return RodarProgramaTeste(env, QStringLiteral("bash"),
                                  {QStringLiteral("-euo"), QStringLiteral("pipefail"), QStringLiteral("-c"), bloco}, saida,
                                  m_pasta.path());
    }

    // The roles of a server but its superusers, each with its powers and its
    // password's verifier, and every membership of a role that is no
    // superuser, with its option and the name of who granted it.
    static QString PapeisComuns(const QProcessEnvironment &env)
    {
        QString saida;
        EXPECT_TRUE(PsqlTeste(env, QStringLiteral("postgres"),
                         QStringLiteral(
                             "SELECT rolname || ':' || rolinherit || rolcreaterole || rolcreatedb || rolcanlogin || "
                             "rolreplication || rolbypassrls || ':' || COALESCE(rolpassword, '-') FROM pg_authid "
                             "WHERE NOT rolsuper AND rolname !~ '^pg_' UNION ALL "
                             "SELECT x FROM (SELECT roleid::regrole || '>' || member::regrole || ':' || admin_option "
                             "|| ':' || grantor::regrole AS x FROM pg_auth_members m JOIN pg_authid a ON a.oid = "
                             "m.member WHERE NOT a.rolsuper) g WHERE x !~ '^pg_' ORDER BY 1"),
                         saida))
            << qPrintable(saida);
        return saida;
    }
    // A server's superuser: its powers and its password's verifier.
    static QString Superusuario(const QProcessEnvironment &env, const QString &conta)
    {
        QString saida;
        EXPECT_TRUE(PsqlTeste(env, QStringLiteral("postgres"),
                         QStringLiteral("SELECT rolsuper::text || rolcreaterole || rolcreatedb || rolcanlogin || "
                                        "rolreplication || rolbypassrls || ':' || rolpassword FROM pg_authid "
                                        "WHERE rolname = '%1'")
                             .arg(conta),
                         saida))
            << qPrintable(saida);
        return saida;
    }

    QString m_bin;
    QTemporaryDir m_pasta;
    TServidorPrivado m_antigo, m_novo;
};

TEST_P(CopiaServidor, TheReadmesCopyMovesTheRolesAndLeavesTheNewSuperuserAsItWas)
{
    // The old server: the README's block prepares "tarvo" for its
    // administrator, who makes a reader through the program's function.
    const QString senhaAdmin = QStringLiteral("Ch3fe:velho");
    const QString senhaLeitora = QStringLiteral("l3itora");
    {
        QFile f(m_pasta.filePath(QStringLiteral("senha")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(senhaAdmin.toUtf8() + '\n');
    }
    QProcessEnvironment preparo = Ambiente(m_antigo);
    preparo.insert(QStringLiteral("TARVO_ADMINISTRADOR"), QStringLiteral("Chefe"));
    preparo.insert(QStringLiteral("TARVO_SENHA_ARQUIVO"), m_pasta.filePath(QStringLiteral("senha")));
    preparo.insert(QStringLiteral("TARVO_FERRAMENTAS"), QStringLiteral(TARVO_SOURCE_DIR "/tools"));
    preparo.insert(QStringLiteral("ODBCINI"), m_pasta.filePath(QStringLiteral("odbc.ini")));
    QString saida;
    ASSERT_TRUE(RodarBloco(preparo, QStringLiteral("passos-servidor-postgresql"), saida)) << qPrintable(saida);
    ASSERT_TRUE(PsqlTeste(Ambiente(m_antigo, QStringLiteral("chefe"), senhaAdmin), QStringLiteral("tarvo"),
                     QStringLiteral("SELECT tarvo_gravar_papel(NULL, 'leitora', '%1', 1)").arg(VerificadorScram(senhaLeitora)),
                     saida))
        << qPrintable(saida);
    ASSERT_TRUE(QFile::remove(m_pasta.filePath(QStringLiteral("senha"))));
    ASSERT_TRUE(QFile::remove(m_pasta.filePath(QStringLiteral("odbc.ini"))));
    const QString papeis = PapeisComuns(Ambiente(m_antigo));
    ASSERT_TRUE(papeis.contains(QStringLiteral("tarvo_gestor:"))) << qPrintable(papeis);
    const QString superusuario = Superusuario(Ambiente(m_novo), m_novo.Conta());

    // The copy, on the old server, under the usual umask, over an earlier
    // copy's roles file that others could read: both files are the owner's
    // alone. The restore, on the new one.
    {
        QFile antigo(m_pasta.filePath(QStringLiteral("tarvo-papeis.sql")));
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("-- an earlier copy\n");
        antigo.close();
        ASSERT_EQ(::chmod(QFile::encodeName(antigo.fileName()).constData(), 0644), 0);
    }
    const mode_t umaskAntes = ::umask(022);
    const bool copiou = RodarBloco(Ambiente(m_antigo), QStringLiteral("copia-servidor-postgresql"), saida);
    ::umask(umaskAntes);
    ASSERT_TRUE(copiou) << qPrintable(saida);
    EXPECT_EQ(QDir(m_pasta.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("tarvo-papeis.sql"), QStringLiteral("tarvo.dump")}));
    for (const char *arquivo : {"tarvo-papeis.sql", "tarvo.dump"}) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(m_pasta.filePath(QLatin1String(arquivo))).constData(), &st), 0) << arquivo;
        EXPECT_EQ(st.st_mode & 07777, mode_t(0600)) << arquivo;
    }
    ASSERT_TRUE(RodarBloco(Ambiente(m_novo), QStringLiteral("restauracao-servidor-postgresql"), saida))
        << qPrintable(saida);
    EXPECT_FALSE(saida.contains(QStringLiteral("ERROR"))) << qPrintable(saida);

    EXPECT_EQ(Superusuario(Ambiente(m_novo), m_novo.Conta()), superusuario);
    EXPECT_FALSE(PsqlTeste(Ambiente(m_novo, m_novo.Conta(), m_antigo.Senha()), QStringLiteral("postgres"),
                      QStringLiteral("SELECT 1"), saida));
    // A membership the old superuser granted is the new one's.
    QStringList esperados = papeis.split(QLatin1Char('\n'));
    for (QString &linha : esperados) {
        if (linha.contains(QLatin1Char('>')) && linha.endsWith(QLatin1Char(':') + m_antigo.Conta()))
            linha = linha.left(linha.size() - m_antigo.Conta().size()) + m_novo.Conta();
    }
    EXPECT_EQ(PapeisComuns(Ambiente(m_novo)), esperados.join(QLatin1Char('\n')));
    // What the old superuser owned (the functions that read the verifiers)
    // is the new superuser's, and no role stands in for the old one.
    ASSERT_TRUE(PsqlTeste(Ambiente(m_novo), QStringLiteral("tarvo"),
                     QStringLiteral("SELECT string_agg(DISTINCT pg_get_userbyid(proowner), ',') FROM pg_proc WHERE "
                                    "proname IN ('tarvo_desafio_login', 'tarvo_conferir_prova_login', "
                                    "'tarvo_hmac_sha256', 'tarvo_texto_da_sessao') UNION ALL "
                                    "SELECT COUNT(*)::text FROM pg_roles WHERE NOT rolsuper AND rolname = '%1' UNION ALL "
                                    "SELECT COUNT(*)::text FROM pg_roles WHERE shobj_description(oid, 'pg_authid') "
                                    "LIKE 'tarvo:%'")
                         .arg(m_antigo.Conta()),
                     saida))
        << qPrintable(saida);
    EXPECT_EQ(saida, m_novo.Conta() + QStringLiteral("\n0\n0"));
    for (const auto &[conta, senha, grupo] :
         {std::tuple{QStringLiteral("chefe"), senhaAdmin, QStringLiteral("tarvo_tarvo_administrador")},
          std::tuple{QStringLiteral("leitora"), senhaLeitora, QStringLiteral("tarvo_tarvo_leitor")}}) {
        SCOPED_TRACE(conta.toStdString());
        ASSERT_TRUE(PsqlTeste(Ambiente(m_novo, conta, senha), QStringLiteral("tarvo"),
                         QStringLiteral("SELECT pg_has_role('%1', 'MEMBER'), COUNT(*) FROM Bacia").arg(grupo), saida))
            << qPrintable(saida);
        EXPECT_TRUE(saida.startsWith(QStringLiteral("t|"))) << qPrintable(saida);
    }
    // The administrator's session reads a login's challenge: the function
    // reads the verifiers as a superuser of the new server.
    ASSERT_TRUE(PsqlTeste(Ambiente(m_novo, QStringLiteral("chefe"), senhaAdmin), QStringLiteral("tarvo"),
                     QStringLiteral("SELECT tarvo_desafio_login('leitora')"), saida))
        << qPrintable(saida);
    EXPECT_TRUE(saida.startsWith(QStringLiteral("4096:"))) << qPrintable(saida);
}

INSTANTIATE_TEST_SUITE_P(Superusuarios, CopiaServidor,
                         ::testing::Values(TSuperusuarios{"tarvo", "tarvo", "MesmoNome"},
                                           TSuperusuarios{"tarvo", "postgres", "OutroNome"}),
                         [](const ::testing::TestParamInfo<TSuperusuarios> &info) {
                             return std::string(info.param.caso);
                         });

} // namespace
