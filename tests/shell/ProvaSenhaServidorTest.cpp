// The README's server block on a PostgreSQL cluster of the test's own, whose
// routes (pg_hba.conf) the test changes: an administrator's name that is a
// login of another database is taken only when the server refused a
// password made up by the block for being wrong (SQLSTATE 28P01) and then
// let the login in with the password given, having asked for it. A route
// that lets the login in without a password, or a made-up password's
// connection refused for anything else (the login's connection limit, no
// free slot for the first connection only, a peer or reject route) refuses
// the name with the server's answer, status 1, nothing changed on the server.
// And no password, password verifier or session key reaches the command line
// or the environment of a program the block starts: every program it starts
// by name runs through a stand-in on PATH that records both before running
// it. Skipped without the PostgreSQL server programs, except under CI=true.

#include "ServidorPrivadoTeste.h"

#include "common/EventosTeste.h"
#include "common/ReadmeTeste.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The administrator's account (a login of the first database) and its password.
const QString CONTA_LOGIN = QStringLiteral("chefe");
const QString SENHA_LOGIN = QStringLiteral("Ch3fe:pr0va");

// A relay between the clients and the server's socket that answers the first
// connection of one role itself, as a server with no free slot answers it,
// and passes every other connection through: the slot taken for that
// connection and freed for the next, without a race.
const char RELE_SEM_VAGA[] = R"(
import socket, struct, sys, threading
ouvir, destino, papel = sys.argv[1], sys.argv[2], sys.argv[3].encode()
servidor = socket.socket(socket.AF_UNIX)
servidor.bind(ouvir)
servidor.listen(64)
trava = threading.Lock()
recusado = []
def ler(c, n):
    b = b""
    while len(b) < n:
        p = c.recv(n - len(b))
        if not p:
            raise EOFError
        b += p
    return b
def passar(a, b):
    try:
        while True:
            d = a.recv(65536)
            if not d:
                break
            b.sendall(d)
    except OSError:
        pass
    for x in (a, b):
        try:
            x.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
def atender(c):
    try:
        while True:
            n = struct.unpack("!I", ler(c, 4))[0]
            corpo = ler(c, n - 4)
            if struct.unpack("!I", corpo[:4])[0] not in (80877103, 80877104):
                break
            c.sendall(b"N")
        campos = corpo[4:].split(b"\0")
        with trava:
            recusar = struct.unpack("!I", corpo[:4])[0] == 196608 and dict(zip(campos[0::2], campos[1::2])).get(b"user") == papel and not recusado
            if recusar:
                recusado.append(1)
        if recusar:
            m = b"".join(k + v + b"\0" for k, v in ((b"S", b"FATAL"), (b"V", b"FATAL"), (b"C", b"53300"),
                (b"M", b"remaining connection slots are reserved for non-replication superuser connections"))) + b"\0"
            c.sendall(b"E" + struct.pack("!I", len(m) + 4) + m)
            return
        d = socket.socket(socket.AF_UNIX)
        d.connect(destino)
        d.sendall(struct.pack("!I", n) + corpo)
        volta = threading.Thread(target=passar, args=(d, c), daemon=True)
        volta.start()
        passar(c, d)
        volta.join()
    except (EOFError, OSError):
        pass
    finally:
        c.close()
print("pronto", flush=True)
while True:
    c, _ = servidor.accept()
    threading.Thread(target=atender, args=(c,), daemon=True).start()
)";

class ProvaSenhaServidor : public ::testing::Test {
protected:
    void SetUp() override
    {
        TARVO_EXIGIR_PROGRAMAS_SERVIDOR(m_bin);
        ASSERT_TRUE(m_pasta.isValid());
        ASSERT_TRUE(QDir(m_pasta.path()).mkdir(QStringLiteral("tmp")));
        QString erro;
        ASSERT_TRUE(m_servidor.Criar(erro)) << erro.toStdString();
        QFile hba(HbaConf());
        ASSERT_TRUE(hba.open(QIODevice::ReadOnly)) << qPrintable(HbaConf());
        m_hba = hba.readAll();
    }

    QString HbaConf() const { return m_servidor.Pasta() + QStringLiteral("/data/pg_hba.conf"); }

    // The routes of the server: the line given for the login before the
    // cluster's own (every role through a password), the server restarted
    // on them. An empty line: the cluster's own.
    void Rota(const QByteArray &linha)
    {
        QFile hba(HbaConf());
        ASSERT_TRUE(hba.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_GE(hba.write((linha.isEmpty() ? QByteArray() : linha + '\n') + m_hba), 0);
        hba.close();
        QString erro;
        ASSERT_TRUE(m_servidor.Parar(erro)) << erro.toStdString();
        ASSERT_TRUE(m_servidor.Iniciar(erro)) << erro.toStdString();
    }

    // psql, and the block, as the server's superuser, through the socket in
    // the folder pasta (the server's own unless given); the block's temporary
    // files in the test's folder tmp/.
    QProcessEnvironment Ambiente(const QString &pasta = QString()) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *v : {"PGSERVICE", "PGDATABASE", "PGPASSFILE", "PGSSLMODE", "PGCONNECT_TIMEOUT"})
            env.remove(QString::fromLatin1(v));
        env.insert(QStringLiteral("PGHOST"), pasta.isEmpty() ? m_servidor.Pasta() : pasta);
        env.insert(QStringLiteral("PGPORT"), QString::number(m_servidor.Porta()));
        env.insert(QStringLiteral("PGUSER"), m_servidor.Conta());
        env.insert(QStringLiteral("PGPASSWORD"), m_servidor.Senha());
        env.insert(QStringLiteral("PATH"), m_bin + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
        env.insert(QStringLiteral("TMPDIR"), m_pasta.filePath(QStringLiteral("tmp")));
        return env;
    }

    // The README's block for the database banco and its administrator
    // CONTA_LOGIN, the password senha read from a file: its status, its
    // output in saida.
    int RodarBloco(QProcessEnvironment env, const QString &banco, const QString &senha, QString &saida)
    {
        const QString passos = BlocoDoReadme(QStringLiteral("passos-servidor-postgresql"));
        if (passos.isEmpty()) {
            saida = QStringLiteral("README.md has no server steps between the markers");
            return -1;
        }
        const QString arquivoSenha = m_pasta.filePath(QStringLiteral("senha"));
        QFile f(arquivoSenha);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(senha.toUtf8() + '\n') < 0)
            return -1;
        f.close();
        env.insert(QStringLiteral("TARVO_BANCO"), banco);
        env.insert(QStringLiteral("TARVO_ADMINISTRADOR"), CONTA_LOGIN);
        env.insert(QStringLiteral("TARVO_DSN"), QStringLiteral("Tarvo_") + banco);
        env.insert(QStringLiteral("TARVO_SENHA_ARQUIVO"), arquivoSenha);
        env.insert(QStringLiteral("TARVO_FERRAMENTAS"), QStringLiteral(TARVO_SOURCE_DIR "/tools"));
        env.insert(QStringLiteral("ODBCINI"), m_pasta.filePath(QStringLiteral("odbc.ini")));
        int status = -1;
        RodarProgramaTeste(env, QStringLiteral("bash"),
                           {QStringLiteral("-euo"), QStringLiteral("pipefail"), QStringLiteral("-c"), passos}, saida,
                           QString(), &status);
        return status;
    }

    // What the server holds: every role (password, powers, connection
    // limit), membership and database (with its rights).
    QString Estado()
    {
        QString saida;
        EXPECT_TRUE(PsqlTeste(Ambiente(), QStringLiteral("postgres"),
                         QStringLiteral("SELECT (SELECT string_agg(rolname || ':' || md5(COALESCE(rolpassword, '')) || ':' "
                                        "|| rolcanlogin || rolsuper || rolcreaterole || rolcreatedb || rolconnlimit, ',' "
                                        "ORDER BY rolname) FROM pg_authid), (SELECT string_agg(x, ',' ORDER BY x) FROM "
                                        "(SELECT roleid::regrole || '>' || member::regrole || ':' || admin_option AS x "
                                        "FROM pg_auth_members) m), (SELECT string_agg(datname || ':' || "
                                        "COALESCE(datacl::text, ''), ',' ORDER BY datname) FROM pg_database)"),
                         saida))
            << qPrintable(saida);
        return saida;
    }

    // Whether the block wrote the data source of the database banco.
    bool FonteEscrita(const QString &banco) const
    {
        QFile ini(m_pasta.filePath(QStringLiteral("odbc.ini")));
        return ini.open(QIODevice::ReadOnly) && ini.readAll().contains(("[Tarvo_" + banco + "]").toUtf8());
    }

    // The files the block left in its temporary folder.
    QStringList Restos() const
    {
        return QDir(m_pasta.filePath(QStringLiteral("tmp"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QString m_bin;
    QByteArray m_hba;
    QTemporaryDir m_pasta;
    TServidorPrivado m_servidor;
};

// A made-up password's connection refused for anything but the password
// proves nothing of the route: on a trust route the login's connection
// limit, or a first connection refused for want of a slot (the next one let
// in), would otherwise pass for the route's check of passwords, and the
// block would make the login the new database's administrator whatever
// password it was given. Each case: status 1, the refusal and the server's
// answer said, nothing on the server changed, no data source written, no
// temporary file left. On the cluster's own route the login's own password
// then takes it.
TEST_F(ProvaSenhaServidor, OnlyTheServersRefusalOfAMadeUpPasswordProvesTheRoute)
{
    QString saida;
    ASSERT_EQ(RodarBloco(Ambiente(), QStringLiteral("tarvo_a"), SENHA_LOGIN, saida), 0) << qPrintable(saida);
    const QString recusa = QStringLiteral("tarvo-servidor-postgresql: a conta \"chefe\" é um login de outro banco de "
                                          "dados do servidor: só entra neste com a senha dela, e ");
    const QString outroMotivo = QStringLiteral("o servidor recusou a conexão dela ao banco de dados \"tarvo_a\" com uma "
                                               "senha inventada por outro motivo que não a senha");

    struct TCaso {
        const char *caso;
        QByteArray rota;
        bool limite;  // the login's connection limit 0
        bool rele;    // the block through the relay
        QString motivo;
        QString resposta;
    };
    const TCaso casos[] = {
        {"scram-sha-256, another password", QByteArray(), false, false,
         QStringLiteral("a senha dada não a conecta ao banco de dados \"tarvo_a\"; nada foi mudado no servidor"),
         QStringLiteral("28P01: password authentication failed for user \"chefe\"")},
        {"trust", "local all chefe trust", false, false,
         QStringLiteral("o servidor a deixa entrar no banco de dados \"tarvo_a\" sem conferir a senha pelo caminho desta "
                        "conexão (PGHOST)"),
         QString()},
        {"trust, the login's connection limit reached", "local all chefe trust", true, false, outroMotivo,
         QStringLiteral("53300: too many connections for role \"chefe\"")},
        {"trust, no slot for the first connection only", "local all chefe trust", false, true, outroMotivo,
         QStringLiteral("53300: remaining connection slots are reserved")},
        {"peer", "local all chefe peer", false, false, outroMotivo,
         QStringLiteral("28000: Peer authentication failed for user \"chefe\"")},
        {"reject", "local all chefe reject", false, false, outroMotivo,
         QStringLiteral("28000: pg_hba.conf rejects connection")},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.caso);
        ASSERT_NO_FATAL_FAILURE(Rota(c.rota));
        if (c.limite) {
            ASSERT_TRUE(PsqlTeste(Ambiente(), QStringLiteral("postgres"), QStringLiteral("ALTER ROLE chefe CONNECTION LIMIT 0"),
                             saida))
                << qPrintable(saida);
        }
        QProcessEnvironment env = Ambiente();
        QTemporaryDir pastaRele;
        QProcess rele;
        if (c.rele) {
            ASSERT_TRUE(pastaRele.isValid());
            rele.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            rele.start(QStringLiteral("python3"),
                       {QStringLiteral("-c"), QString::fromLatin1(RELE_SEM_VAGA),
                        pastaRele.filePath(QStringLiteral(".s.PGSQL.%1").arg(m_servidor.Porta())),
                        m_servidor.Pasta() + QStringLiteral("/.s.PGSQL.%1").arg(m_servidor.Porta()), CONTA_LOGIN});
            ASSERT_TRUE(Esperar([&] {
                rele.waitForReadyRead(100);  // short wait: one slice of the guarded wait around it
                return rele.canReadLine() || rele.state() == QProcess::NotRunning;
            }));
            ASSERT_EQ(rele.readLine(), QByteArray("pronto\n"));
            env = Ambiente(pastaRele.path());
        }
        const QString antes = Estado();

        EXPECT_EQ(RodarBloco(env, QStringLiteral("tarvo_b"), QStringLiteral("a-do-outro"), saida), 1) << qPrintable(saida);
        EXPECT_TRUE(saida.contains(recusa + c.motivo)) << qPrintable(saida);
        EXPECT_TRUE(saida.contains(QStringLiteral("nada foi mudado no servidor"))) << qPrintable(saida);
        EXPECT_TRUE(saida.contains(c.resposta)) << qPrintable(saida);
        EXPECT_EQ(Estado(), antes);
        EXPECT_FALSE(FonteEscrita(QStringLiteral("tarvo_b")));
        EXPECT_EQ(Restos(), QStringList());

        if (c.limite) {
            ASSERT_TRUE(PsqlTeste(Ambiente(), QStringLiteral("postgres"),
                             QStringLiteral("ALTER ROLE chefe CONNECTION LIMIT -1"), saida))
                << qPrintable(saida);
        }
        if (c.rele) {
            rele.kill();
            rele.waitForFinished(ESPERA_MAXIMA_EVENTO_MS);
        }
    }

    ASSERT_NO_FATAL_FAILURE(Rota(QByteArray()));
    ASSERT_EQ(RodarBloco(Ambiente(), QStringLiteral("tarvo_b"), SENHA_LOGIN, saida), 0) << qPrintable(saida);
    EXPECT_TRUE(saida.contains(QStringLiteral("a conta também é usada em outro banco de dados do servidor e guarda a "
                                              "senha que tem")))
        << qPrintable(saida);
    EXPECT_EQ(Restos(), QStringList());
}

// Every program the block starts by its name (psql, python3, and the rest)
// runs through a stand-in on PATH that copies its command line and its
// environment before running it. Across a run that makes the administrator
// (its password's verifier sent enciphered with the session's key) and a run
// that takes a login of another database with its password, none holds the
// password, a password verifier or a session key (64 hexadecimal digits):
// on a command line at all, in an environment beyond what the block was
// given.
TEST_F(ProvaSenhaServidor, NoSecretReachesTheCommandLineOrTheEnvironmentOfAProgramTheBlockStarts)
{
    const QString cat = QStandardPaths::findExecutable(QStringLiteral("cat"));
    ASSERT_FALSE(cat.isEmpty());
    QTemporaryDir substitutos, registro;
    ASSERT_TRUE(substitutos.isValid());
    ASSERT_TRUE(registro.isValid());
    QProcessEnvironment env = Ambiente();
    const QString caminho = env.value(QStringLiteral("PATH"));
    const QString substituto = substitutos.filePath(QStringLiteral("substituto.sh"));
    {
        QFile f(substituto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\n"
                               "%1 /proc/$$/cmdline >>\"$TARVO_REGISTRO/$$.argv\"\n"
                               "%1 /proc/$$/environ >>\"$TARVO_REGISTRO/$$.env\"\n"
                               "nome=${0##*/}\n"
                               "IFS=:\n"
                               "for d in $TARVO_PATH_REAL; do\n"
                               "  if [ -f \"$d/$nome\" ] && [ -x \"$d/$nome\" ]; then unset IFS; exec \"$d/$nome\" \"$@\"; fi\n"
                               "done\n"
                               "exit 127\n")
                    .arg(cat)
                    .toUtf8());
        f.close();
        ASSERT_TRUE(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                     | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    }
    int programas = 0;
    for (const QString &pasta : caminho.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        QDirIterator it(pasta, QDir::Files | QDir::Executable);
        while (it.hasNext()) {
            const QString nome = it.next().section(QLatin1Char('/'), -1);
            const QString link = substitutos.filePath(nome);
            if (!QFileInfo::exists(link) && QFile::link(substituto, link))
                ++programas;
        }
    }
    ASSERT_GT(programas, 0);
    env.insert(QStringLiteral("PATH"), substitutos.path());
    env.insert(QStringLiteral("TARVO_PATH_REAL"), caminho);
    env.insert(QStringLiteral("TARVO_REGISTRO"), registro.path());

    QString saida;
    ASSERT_EQ(RodarBloco(env, QStringLiteral("tarvo_a"), SENHA_LOGIN, saida), 0) << qPrintable(saida);
    ASSERT_EQ(RodarBloco(env, QStringLiteral("tarvo_b"), SENHA_LOGIN, saida), 0) << qPrintable(saida);
    EXPECT_TRUE(saida.contains(QStringLiteral("guarda a senha que tem"))) << qPrintable(saida);
    EXPECT_EQ(Restos(), QStringList());

    QSet<QByteArray> dado;
    for (const QString &v : env.toStringList())
        dado.insert(v.toUtf8());
    // The password, a verifier (its salt and keys in base64), a key.
    const QRegularExpression verificador(QStringLiteral("SCRAM-SHA-256\\$[0-9]+:[A-Za-z0-9+/]{8,}"));
    const QRegularExpression chave(QStringLiteral("[0-9a-f]{64}"));
    const auto secreto = [&](const QByteArray &texto) {
        const QString t = QString::fromUtf8(texto);
        return t.contains(SENHA_LOGIN) || verificador.match(t).hasMatch() || chave.match(t).hasMatch();
    };
    // Each program's command line (the stand-in's: the shell, then the
    // program as called and its arguments) and environment, by process.
    QSet<QString> vistos;
    const QDir pasta(registro.path());
    for (const QFileInfo &arquivo : pasta.entryInfoList({QStringLiteral("*.argv")}, QDir::Files)) {
        const auto partes = [&](const QString &sufixo) {
            QFile f(pasta.filePath(arquivo.completeBaseName() + sufixo));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(f.fileName());
            return f.readAll().split('\0');
        };
        const QList<QByteArray> linha = partes(QStringLiteral(".argv"));
        const QString programa = QString::fromUtf8(linha.value(1)).section(QLatin1Char('/'), -1);
        vistos.insert(programa);
        for (const QByteArray &parte : linha) {
            EXPECT_FALSE(secreto(parte)) << "command line of " << qPrintable(programa) << ": "
                                         << qPrintable(QString::fromUtf8(parte));
        }
        for (const QByteArray &parte : partes(QStringLiteral(".env"))) {
            if (!dado.contains(parte)) {
                EXPECT_FALSE(secreto(parte)) << "environment of " << qPrintable(programa) << ": "
                                             << qPrintable(QString::fromUtf8(parte));
            }
        }
    }
    // The stand-ins ran the programs that carry the secrets.
    for (const char *programa : {"python3", "psql", "bash"})
        EXPECT_TRUE(vistos.contains(QString::fromLatin1(programa))) << programa << " not seen";
}

}  // namespace
