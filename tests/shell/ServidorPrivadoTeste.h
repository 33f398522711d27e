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
#include <QString>

#include <utility>
#include <vector>
#include <QStringList>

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
