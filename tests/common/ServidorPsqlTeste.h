#pragma once
// psql against the suite's throw-away PostgreSQL server (tools/pg-start.sh:
// TARVO_PG_DIR, TARVO_PG_BIN, TARVO_PG_PORT, TARVO_PG_USER,
// TARVO_PG_PASSWORD), for the tests that make databases or roles of their
// own. Any test folder can include it as "common/ServidorPsqlTeste.h".

#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// The psql to run; empty, with the reason in motivo, when the server or psql
// is missing (the test then skips, or fails under CI=true).
inline QString PsqlServidorTeste(QString &motivo)
{
    if (qEnvironmentVariableIsEmpty("TARVO_PG_DIR")) {
        motivo = QStringLiteral("no PostgreSQL test server: TARVO_PG_DIR is not set (tools/test.sh starts one)");
        return QString();
    }
    const QString bin = qEnvironmentVariable("TARVO_PG_BIN");
    QString psql = QStandardPaths::findExecutable(QStringLiteral("psql"), bin.isEmpty() ? QStringList() : QStringList{bin});
    if (psql.isEmpty())
        psql = QStandardPaths::findExecutable(QStringLiteral("psql"));
    if (psql.isEmpty())
        motivo = QStringLiteral("psql not found");
    return psql;
}

// The environment of psql (and of scripts that run it) as the server's
// superuser.
inline QProcessEnvironment AmbienteServidorTeste()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGHOST"), qEnvironmentVariable("TARVO_PG_DIR"));
    env.insert(QStringLiteral("PGPORT"), qEnvironmentVariable("TARVO_PG_PORT", QStringLiteral("5432")));
    env.insert(QStringLiteral("PGUSER"), qEnvironmentVariable("TARVO_PG_USER"));
    env.insert(QStringLiteral("PGPASSWORD"), qEnvironmentVariable("TARVO_PG_PASSWORD"));
    const QString bin = qEnvironmentVariable("TARVO_PG_BIN");
    if (!bin.isEmpty())
        env.insert(QStringLiteral("PATH"), bin + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    return env;
}

// In a fixture's SetUp: the psql to run into variavel, or the test skips
// (and fails under CI=true, where the server must be there).
#define TARVO_EXIGIR_PSQL(variavel)                                                                   \
    do {                                                                                              \
        QString motivoPsql_;                                                                          \
        variavel = PsqlServidorTeste(motivoPsql_);                                                    \
        if (variavel.isEmpty()) {                                                                     \
            if (qgetenv("CI") == "true")                                                              \
                FAIL() << "PostgreSQL test server required under CI: " << qPrintable(motivoPsql_);    \
            GTEST_SKIP() << qPrintable(motivoPsql_);                                                  \
        }                                                                                             \
    } while (0)
