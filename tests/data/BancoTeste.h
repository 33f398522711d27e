#pragma once
// Test databases for the data layer: an SQLite file in a temporary folder, or a
// private schema on the throw-away PostgreSQL server that tools/test.sh starts
// (reached through its ODBC data source, kind 3). The tables are declared in a
// neutral dialect and translated for each server.

#include "common/ContagemTeste.h"
#include "data/DBanco.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

enum class TServidorTeste { SQLite, PostgreSQL };

// Printable name for parameterised tests.
std::string NomeServidor(TServidorTeste s);

class TBancoTeste {
public:
    // A connected database with the given tables (neutral DDL: DOUBLE, INTEGER,
    // SMALLINT, VARCHAR(n), TIMESTAMP, BLOB). Returns null with the reason in
    // motivo when the PostgreSQL server is not available.
    static std::unique_ptr<TBancoTeste> Criar(TServidorTeste servidor, const QStringList &ddl, QString &motivo);
    virtual ~TBancoTeste();

    TDBanco &Banco() { return *m_banco; }
    TServidorTeste Servidor() const { return m_servidor; }
    // A second connection with the same settings (for another thread: call it there).
    std::unique_ptr<TDBanco> NovaConexao() const;
    // Runs a statement on the test connection; fails the test on error.
    void Executar(const QString &sql);
    // First column of the first row of a SELECT (invalid when no row).
    QVariant Valor(const QString &sql);
    // The one number a statement gives on the test connection, its values
    // bound (common/ContagemTeste.h).
    int Contar(const QString &sql, const QVariantList &valores = {},
               const TOrigemFonte &origem = TOrigemFonte::current())
    {
        return ::Contar(*m_banco, sql, valores, origem);
    }
    QString ArquivoSQLite() const { return m_arquivo; }
    // On the PostgreSQL test server, the application name every session of
    // this test's connections carries (their private schema's): the filter
    // of pg_stat_activity that leaves out the tests running beside it, which
    // share the database.
    QString NomeSessoes() const { return m_esquema; }

    // Identificadores with 1 in each counter, as a new database.
    static QStringList TabelasIdentificadores();
    static QStringList TabelaUsuario();

protected:
    TBancoTeste() = default;
    // Connects m_banco to the PostgreSQL test server and makes a new private
    // schema, named from prefixo, its search path (or, when esquema names
    // one, that existing schema). False with the reason in motivo when the
    // server is not available.
    bool ConectarPostgreSQL(const QString &prefixo, QString &motivo, const QString &esquema = QString());

    TServidorTeste m_servidor = TServidorTeste::SQLite;
    std::unique_ptr<QTemporaryDir> m_pasta;
    QString m_arquivo;
    QString m_esquema;
    std::unique_ptr<TDBanco> m_banco;
};

// Skips (outside CI) or fails (under CI=true) when the server is not available.
#define EXIGIR_BANCO(ptr, motivo)                                                                  \
    do {                                                                                           \
        if (!(ptr)) {                                                                              \
            if (qgetenv("CI") == "true")                                                           \
                FAIL() << "PostgreSQL test server required under CI: " << (motivo).toStdString();  \
            else                                                                                   \
                GTEST_SKIP() << (motivo).toStdString();                                            \
        }                                                                                          \
    } while (0)
