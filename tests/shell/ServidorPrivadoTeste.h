#pragma once
// A PostgreSQL server of one test's own: a cluster made with initdb in a
// new folder inside the test's temporary folder (TMPDIR: the suite's own,
// which tools/test.sh removes even after an interrupted run), listening only
// on a Unix socket in that folder, with the program's schema loaded and an
// ODBC data source for it (ODBCINI points at its own odbc.ini while the
// object lives) and a driver list of the process's own, the driver's logs
// off (ODBCSYSINI, from the first private server on). The test may stop and
// start it at will: the suite's shared server, used by the tests running
// beside it, is never touched. Root runs the server's tools as the postgres user, as
// tools/pg-start.sh does.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class TServidorPrivado {
public:
    // conta: the name of the cluster's superuser (initdb -U).
    explicit TServidorPrivado(QString conta = QStringLiteral("tarvo")) : m_conta(std::move(conta)) {}
    ~TServidorPrivado();
    TServidorPrivado(const TServidorPrivado &) = delete;
    TServidorPrivado &operator=(const TServidorPrivado &) = delete;

    // The server's programs (initdb, pg_ctl, psql); empty with the reason in
    // motivo when they are not installed.
    static QString PastaProgramas(QString &motivo);

    // Makes the cluster, starts it, creates the database, loads the schema
    // script and writes the data source. False with the reason in erro.
    bool Criar(QString &erro);
    // pg_ctl stop -m fast (sessions are ended as on a server shutdown) / start.
    bool Parar(QString &erro);
    bool Iniciar(QString &erro);
    // Runs SQL with psql on the database; the output (unaligned, no headings)
    // in saida. False with psql's error in saida.
    bool Psql(const QString &sql, QString &saida) const;

    const QString &Dsn() const { return m_dsn; }
    const QString &Conta() const { return m_conta; }
    const QString &Senha() const { return m_senha; }
    const QString &Pasta() const { return m_pasta; }
    // The port in the name of the socket in Pasta().
    int Porta() const { return m_porta; }

private:
    bool Rodar(const QString &programa, const QStringList &argumentos, bool comoPostgres, QString &saida,
               const QByteArray &entrada = {}) const;

    QString m_bin, m_pasta, m_dsn, m_conta, m_senha, m_banco = QStringLiteral("tarvo");
    int m_porta = 5432;  // the socket's name only: no TCP port is opened
    bool m_iniciado = false;
    // The ODBC variables as they were before the object, restored after it.
    struct TVariavelAnterior {
        const char *nome;
        bool tinha;
        QByteArray valor;
    };
    std::vector<TVariavelAnterior> m_odbcAnterior;
};

// In a fixture's SetUp: the folder of the server's programs into variavel,
// or the test skips (and fails under CI=true, where they must be there).
#define TARVO_EXIGIR_PROGRAMAS_SERVIDOR(variavel)                                                              \
    do {                                                                                                       \
        QString motivoProgramas_;                                                                              \
        variavel = TServidorPrivado::PastaProgramas(motivoProgramas_);                                         \
        if (variavel.isEmpty()) {                                                                              \
            if (qgetenv("CI") == "true")                                                                       \
                FAIL() << "PostgreSQL server programs required under CI: " << motivoProgramas_.toStdString(); \
            GTEST_SKIP() << motivoProgramas_.toStdString();                                                    \
        }                                                                                                      \
    } while (0)

// Runs programa with the environment env (in the folder pasta, when given)
// to its end, its output of both channels in saida; true when it exited
// with status 0, its status in *status when asked (-1: it crashed). A run of
// a server's program or of a README block is work of its own length: it is
// waited for to its end, however long a busy machine takes, and only the
// suite's hang guard (CTest's time limit of a test) ends one that hangs.
inline bool RodarProgramaTeste(const QProcessEnvironment &env, const QString &programa, const QStringList &argumentos,
                               QString &saida, const QString &pasta = QString(), int *status = nullptr)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!pasta.isEmpty())
        p.setWorkingDirectory(pasta);
    p.start(programa, argumentos);
    if (!p.waitForFinished(-1)) {
        saida = programa + QStringLiteral(" did not run: ") + p.errorString();
        return false;
    }
    saida = QString::fromUtf8(p.readAll()).trimmed();
    if (status)
        *status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// psql with the environment env on the database banco: the statement sql,
// stopping at its first error, its rows unaligned without headings in saida.
inline bool PsqlTeste(const QProcessEnvironment &env, const QString &banco, const QString &sql, QString &saida)
{
    return RodarProgramaTeste(env, QStringLiteral("psql"),
                              {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"), QStringLiteral("-t"),
                               QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"), banco,
                               QStringLiteral("-c"), sql},
                              saida);
}
