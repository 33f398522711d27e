/*
 * Builds a PostgreSQL cluster for one test and tears it down with the object. Criar runs the chain
 * in a fixed order: find the programs, make the folder, initdb, settings, start, database, schema,
 * data source, and last the ODBC variables, so a failure before that leaves the environment
 * untouched. The server's programs are run through Rodar, which picks the executable, the user and
 * the environment and reports failure through its output. A failed step returns at once and leaves
 * the cleanup to the destructor, which works from m_pasta, m_iniciado and m_odbcAnterior.
 */
#include "ServidorPrivadoTeste.h"

#include "common/EventosTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

bool EhRoot()
{
    return ::geteuid() == 0;
}

// Hands a file or folder to the postgres user (when root runs the tests).
bool ParaPostgres(const QString &caminho)
{
    // Without root the tools run as the current user, who already owns what the test made, so
    // there is nothing to hand over.
    if (!EhRoot())
        return true;
    const passwd *pw = ::getpwnam("postgres");
    return pw && ::chown(QFile::encodeName(caminho).constData(), pw->pw_uid, pw->pw_gid) == 0;
}

// The driver list of the private server: the one the process would use (the
// suite's, or the system's), each driver's communication log and debug log
// off (Debian's list turns psqlODBC's on, and every connection then leaves a
// psqlodbc_*.log in /tmp, whatever TMPDIR says), and the PostgreSQL driver
// added when the list has none.
QByteArray ListaDrivers()
{
    // An unset and an empty ODBCSYSINI read alike here: both fall back to the system's list.
    const QString pasta = qEnvironmentVariable("ODBCSYSINI");
    QFile origem(pasta.isEmpty() ? QStringLiteral("/etc/odbcinst.ini") : pasta + QStringLiteral("/odbcinst.ini"));
    QByteArray lista;
    bool temPostgres = false;
    if (origem.open(QIODevice::ReadOnly)) {
        // Drops "Debug = 1" or "  commlog=1", but keeps a line such as "DebugLevel = 1", since
        // only spaces may stand before the equals sign.
        static const QRegularExpression log(QStringLiteral("^\\s*(CommLog|Debug)\\s*="),
                                            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression secao(QStringLiteral("^\\s*\\[([^\\]]*)\\]\\s*$"));
        for (const QByteArray &bruta : origem.readAll().split('\n')) {
            const QString linha = QString::fromUtf8(bruta);
            if (log.match(linha).hasMatch())
                continue;
            lista += bruta + '\n';
            const QRegularExpressionMatch m = secao.match(linha);
            // [ODBC] holds the driver manager's own settings, not a driver, so it gets no driver
            // keys.
            if (m.hasMatch() && m.captured(1).trimmed() != QStringLiteral("ODBC")) {
                // Written right under the heading so that the keys belong to this section; the
                // section's own values are skipped by the match above, so none contradicts them.
                lista += "CommLog = 0\nDebug = 0\n";
                temPostgres = temPostgres || m.captured(1).trimmed() == QStringLiteral("PostgreSQL Unicode");
            }
        }
    }
    // The name must equal the Driver entry that Criar writes in odbc.ini. This section is also the
    // whole list when the original could not be opened.
    if (!temPostgres)
        lista += "\n[PostgreSQL Unicode]\nDriver = psqlodbcw.so\nCommLog = 0\nDebug = 0\n";
    return lista;
}

// The folder of the process's driver list (ODBCSYSINI), made once in the
// temporary folder and kept while the process lives: the driver manager
// reads ODBCSYSINI once and keeps the path, so every private server of the
// process shares it. Empty when it cannot be written.
QString PastaListaDrivers()
{
    // The first call comes before Criar changes ODBCSYSINI, so ListaDrivers still reads the
    // original list. The result is kept either way: after a failure, later calls return empty too.
    static const std::unique_ptr<QTemporaryDir> pasta = [] {
        auto p = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tarvo-odbcsys.XXXXXX"));
        QFile f(p->filePath(QStringLiteral("odbcinst.ini")));
        if (!p->isValid() || !f.open(QIODevice::WriteOnly) || f.write(ListaDrivers()) < 0)
            return std::unique_ptr<QTemporaryDir>();
        ::chmod(QFile::encodeName(p->path()).constData(), 0755);
        return p;
    }();
    return pasta ? pasta->path() : QString();
}

}  // namespace

// Candidates are tried in order: TARVO_PG_BIN, the versioned folders from newest to oldest, then
// the folder of the initdb on the PATH. The first complete one wins, and motivo is written only
// when none is.
QString TServidorPrivado::PastaProgramas(QString &motivo)
{
    QStringList candidatas;
    const QString env = qEnvironmentVariable("TARVO_PG_BIN");
    if (!env.isEmpty())
        candidatas << env;
    QDir raiz(QStringLiteral("/usr/lib/postgresql"));
    QStringList versoes = raiz.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Compared as numbers, 16 comes before 9, which a text sort would reverse. A name that is not
    // a whole number, such as 9.6, counts as 0 and goes last.
    std::sort(versoes.begin(), versoes.end(), [](const QString &a, const QString &b) { return a.toInt() > b.toInt(); });
    for (const QString &v : versoes)
        candidatas << raiz.filePath(v + QStringLiteral("/bin"));
    const QString initdb = QStandardPaths::findExecutable(QStringLiteral("initdb"));
    // The initdb on the PATH may be a link; its real folder is the one expected to hold pg_ctl
    // beside it.
    if (!initdb.isEmpty())
        candidatas << QFileInfo(QFileInfo(initdb).canonicalFilePath()).absolutePath();
    for (const QString &c : candidatas) {
        const QDir d(c);
        // initdb and pg_ctl must come from the same folder, while psql may be elsewhere on the
        // PATH, because Rodar falls back to the PATH in the same way.
        if (QFileInfo(d.filePath(QStringLiteral("initdb"))).isExecutable()
            && QFileInfo(d.filePath(QStringLiteral("pg_ctl"))).isExecutable()
            && (QFileInfo(d.filePath(QStringLiteral("psql"))).isExecutable()
                || !QStandardPaths::findExecutable(QStringLiteral("psql")).isEmpty()))
            return d.absolutePath();
    }
    motivo = QStringLiteral("the PostgreSQL server programs (initdb, pg_ctl, psql) are not installed");
    if (EhRoot() && !::getpwnam("postgres"))
        motivo = QStringLiteral("running as root without a postgres system user");
    return QString();
}

// True only when the program ran and exited with status 0. In every case saida holds the text to
// show: the program's output and errors together, or the note that it did not start.
bool TServidorPrivado::Rodar(const QString &programa, const QStringList &argumentos, bool comoPostgres,
                             QString &saida, const QByteArray &entrada) const
{
    QString executavel = QDir(m_bin).filePath(programa);
    if (!QFileInfo(executavel).isExecutable())
        executavel = QStandardPaths::findExecutable(programa);
    QStringList args = argumentos;
    QString inicio = executavel;
    if (comoPostgres && EhRoot()) {
        // The server's tools refuse to run as root.
        args.prepend(executavel);
        // Prepending builds the command backwards. It ends as runuser -u postgres -- executavel
        // argumentos, and the -- keeps runuser from taking options such as -D as its own.
        args.prepend(QStringLiteral("--"));
        args.prepend(QStringLiteral("postgres"));
        args.prepend(QStringLiteral("-u"));
        inicio = QStringLiteral("runuser");
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Inherited connection defaults could lead psql to another server, so the target comes from
    // the arguments alone.
    for (const char *v : {"PGHOST", "PGPORT", "PGUSER", "PGDATABASE", "PGSERVICE"})
        env.remove(QString::fromLatin1(v));
    // libpq reads the password from here, so psql neither prompts for it nor shows it on its
    // command line.
    env.insert(QStringLiteral("PGPASSWORD"), m_senha);
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(inicio, args);
    if (!p.waitForStarted(ESPERA_MAXIMA_EVENTO_MS)) {
        saida = QStringLiteral("%1 did not start").arg(inicio);
        return false;
    }
    if (!entrada.isEmpty())
        p.write(entrada);
    // A program that reads its standard input sees the end of it instead of waiting for more; what
    // was written before is still delivered.
    p.closeWriteChannel();
    // Waited for to its end, however long a loaded machine takes: no limit
    // of its own, only the suite's guard against a hang.
    p.waitForFinished(-1);
    saida = QString::fromUtf8(p.readAll());
    // The exit code means nothing after a crash, so the exit status is checked first.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Call it once per object: a second call would replace m_pasta, and the destructor removes only
// the folder named there.
bool TServidorPrivado::Criar(QString &erro)
{
    m_bin = PastaProgramas(erro);
    if (m_bin.isEmpty())
        return false;
    // mkdtemp writes the final name over the X's, so it needs a buffer of its own, which m_pasta
    // is then read from.
    QByteArray modelo = QFile::encodeName(QDir::tempPath() + QStringLiteral("/tarvo-pgp.XXXXXX"));
    if (!::mkdtemp(modelo.data())) {
        erro = QStringLiteral("no temporary folder");
        return false;
    }
    // From here on the destructor has a folder to remove, whichever later step fails.
    m_pasta = QFile::decodeName(modelo);
    ::chmod(modelo.constData(), 0755);
    if (!ParaPostgres(m_pasta)) {
        erro = QStringLiteral("the temporary folder cannot be given to the postgres user");
        return false;
    }
    m_senha = QStringLiteral("Pg-%1").arg(QRandomGenerator::global()->generate64(), 0, 36);
    // The mask keeps 24 bits, so the suffix runs from 0 to 16777215.
    m_dsn = QStringLiteral("TarvoPrivado%1").arg(QRandomGenerator::global()->generate() & 0xffffff);

    const QString senhaArquivo = m_pasta + QStringLiteral("/pw");
    {
        // The block closes the file, so the password is written out before initdb reads it.
        QFile f(senhaArquivo);
        if (!f.open(QIODevice::WriteOnly) || f.write(m_senha.toUtf8() + '\n') < 0) {
            erro = QStringLiteral("cannot write the password file");
            return false;
        }
    }
    ::chmod(QFile::encodeName(senhaArquivo).constData(), 0600);
    ParaPostgres(senhaArquivo);
    const QString dados = m_pasta + QStringLiteral("/data");
    QString saida;
    // With scram-sha-256 even connections over the socket need the password. Encoding and locale
    // are fixed so that the cluster does not depend on the machine's settings.
    const bool feito = Rodar(QStringLiteral("initdb"),
                             {QStringLiteral("-D"), dados, QStringLiteral("-U"), m_conta,
                              QStringLiteral("--pwfile=") + senhaArquivo, QStringLiteral("-A"),
                              QStringLiteral("scram-sha-256"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                              QStringLiteral("--locale=C.UTF-8")},
                             true, saida);
    // Removed before the result is looked at, so the plain password goes on both paths.
    QFile::remove(senhaArquivo);
    if (!feito) {
        erro = QStringLiteral("initdb failed: ") + saida;
        return false;
    }
    {
        // Only the socket in the private folder: no TCP port to share.
        QFile conf(dados + QStringLiteral("/postgresql.conf"));
        // Appended because the last setting of a name wins in postgresql.conf, over those initdb
        // wrote.
        if (!conf.open(QIODevice::Append)) {
            erro = QStringLiteral("cannot write postgresql.conf");
            return false;
        }
        // The port only names the socket file, .s.PGSQL.5432 in m_pasta, so servers in different
        // folders can share the number. Turning off fsync and its companions gives up durability,
        // which a cluster deleted after the test does not need.
        conf.write(QStringLiteral("\nlisten_addresses = ''\nport = %1\nunix_socket_directories = '%2'\n"
                                  "fsync = off\nfull_page_writes = off\nsynchronous_commit = off\n"
                                  "standard_conforming_strings = on\nmax_connections = 20\n")
                       .arg(m_porta)
                       .arg(m_pasta)
                       .toUtf8());
    }
    if (!Iniciar(erro))
        return false;
    // Connects to the postgres database, which initdb makes, since m_banco does not exist yet. The
    // name goes into the SQL unquoted, so it must stay a plain lower-case identifier.
    if (!Rodar(QStringLiteral("psql"),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-h"), m_pasta, QStringLiteral("-p"),
                QString::number(m_porta), QStringLiteral("-U"), m_conta, QStringLiteral("-d"),
                QStringLiteral("postgres"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                QStringLiteral("-c"), QStringLiteral("CREATE DATABASE %1").arg(m_banco)},
               false, saida)) {
        erro = QStringLiteral("CREATE DATABASE failed: ") + saida;
        return false;
    }
    // Without ON_ERROR_STOP psql would carry on after a failed statement and still exit with 0,
    // and a half-loaded schema would pass.
    if (!Rodar(QStringLiteral("psql"),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-h"), m_pasta, QStringLiteral("-p"),
                QString::number(m_porta), QStringLiteral("-U"), m_conta, QStringLiteral("-d"), m_banco,
                QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-f"),
                QStringLiteral(TARVO_SOURCE_DIR "/resources/embutidos/esquema/tarvo-postgresql.sql")},
               false, saida)) {
        erro = QStringLiteral("the schema script failed: ") + saida;
        return false;
    }

    const QString ini = m_pasta + QStringLiteral("/odbc.ini");
    {
        QFile f(ini);
        if (!f.open(QIODevice::WriteOnly)) {
            erro = QStringLiteral("cannot write odbc.ini");
            return false;
        }
        // A Servername that starts with a slash is taken as the socket's folder. No user or
        // password is written; a test gets them from Conta() and Senha().
        f.write(QStringLiteral("[%1]\nDescription = Tarvo private test server\nDriver = PostgreSQL Unicode\n"
                               "Servername = %2\nPort = %3\nDatabase = %4\nUseServerSidePrepare = 1\n")
                    .arg(m_dsn, m_pasta)
                    .arg(m_porta)
                    .arg(m_banco)
                    .toUtf8());
    }
    const QString sistema = PastaListaDrivers();
    if (sistema.isEmpty()) {
        erro = QStringLiteral("cannot write odbcinst.ini");
        return false;
    }
    // Saved before the change, with a flag that tells an unset variable from an empty one. The
    // names are literals, so keeping the pointers is enough.
    for (const char *nome : {"ODBCINI", "ODBCINSTINI"})
        m_odbcAnterior.push_back({nome, qEnvironmentVariableIsSet(nome), qgetenv(nome)});
    qputenv("ODBCINI", QFile::encodeName(ini));
    // Kept after the object: the driver manager may have read it already.
    qputenv("ODBCSYSINI", QFile::encodeName(sistema));
    qunsetenv("ODBCINSTINI");
    return true;
}

// With -w pg_ctl returns once the server accepts connections, or fails after 60 seconds, so a
// caller may connect right after success.
bool TServidorPrivado::Iniciar(QString &erro)
{
    QString saida;
    if (!Rodar(QStringLiteral("pg_ctl"),
               {QStringLiteral("-D"), m_pasta + QStringLiteral("/data"), QStringLiteral("-l"),
                m_pasta + QStringLiteral("/server.log"), QStringLiteral("-w"), QStringLiteral("-t"),
                QStringLiteral("60"), QStringLiteral("start")},
               true, saida)) {
        // The cause of a failed start is usually in the server's log, so it is added to pg_ctl's
        // output when it can be read.
        QFile log(m_pasta + QStringLiteral("/server.log"));
        erro = QStringLiteral("pg_ctl start failed: ") + saida
            + (log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString());
        return false;
    }
    m_iniciado = true;
    return true;
}

// After a failed stop m_iniciado stays true, so the destructor tries again.
bool TServidorPrivado::Parar(QString &erro)
{
    QString saida;
    if (!Rodar(QStringLiteral("pg_ctl"),
               {QStringLiteral("-D"), m_pasta + QStringLiteral("/data"), QStringLiteral("-m"), QStringLiteral("fast"),
                QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("stop")},
               true, saida)) {
        erro = QStringLiteral("pg_ctl stop failed: ") + saida;
        return false;
    }
    m_iniciado = false;
    return true;
}

// Each call is a new session: temporary tables and SET values do not last until the next one.
bool TServidorPrivado::Psql(const QString &sql, QString &saida) const
{
    return Rodar(QStringLiteral("psql"),
                 {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"), QStringLiteral("-t"),
                  QStringLiteral("-h"), m_pasta, QStringLiteral("-p"), QString::number(m_porta), QStringLiteral("-U"),
                  m_conta, QStringLiteral("-d"), m_banco, QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                  QStringLiteral("-c"), sql},
                 false, saida);
}

TServidorPrivado::~TServidorPrivado()
{
    for (const TVariavelAnterior &v : m_odbcAnterior) {
        if (v.tinha)
            qputenv(v.nome, v.valor);
        else
            qunsetenv(v.nome);
    }
    // Empty when no folder was made. Going on would be destructive, since a QDir of an empty path
    // is the current directory.
    if (m_pasta.isEmpty())
        return;
    // The pid file reveals a server that came up although pg_ctl start reported failure, for
    // instance after its time limit, when m_iniciado is still false.
    if (m_iniciado || QFileInfo::exists(m_pasta + QStringLiteral("/data/postmaster.pid"))) {
        QString saida;
        // Stopped before its files are removed. The immediate mode skips the orderly shutdown, as
        // the data is thrown away.
        Rodar(QStringLiteral("pg_ctl"),
              {QStringLiteral("-D"), m_pasta + QStringLiteral("/data"), QStringLiteral("-m"),
               QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("30"),
               QStringLiteral("stop")},
              true, saida);
    }
    QDir(m_pasta).removeRecursively();
}
