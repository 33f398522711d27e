#pragma once
// A test database with the full schema of the program: a new SQLite file made
// by the empty-database routine, or a private schema on the throw-away
// PostgreSQL server (tools/test.sh) built from the shipped PostgreSQL
// statements. Used by the storage tests of the measurement kinds.

#include "BancoTeste.h"

#include <QVariant>

class TBancoEsquemaTeste {
public:
    // Null with the reason in motivo when the PostgreSQL server is not available.
    static std::unique_ptr<TBancoEsquemaTeste> Criar(TServidorTeste servidor, QString &motivo);
    ~TBancoEsquemaTeste();

    TDBanco &Banco() { return *m_banco; }
    TServidorTeste Servidor() const { return m_servidor; }
    // A second connection on the same database (same schema).
    std::unique_ptr<TDBanco> NovaConexao() const;
    void Executar(const QString &sql);
    QVariant Valor(const QString &sql);
    int Contar(const QString &sql) { return Valor(sql).toInt(); }

private:
    TBancoEsquemaTeste() = default;
    TServidorTeste m_servidor = TServidorTeste::SQLite;
    std::unique_ptr<QTemporaryDir> m_pasta;
    QString m_esquema;
    std::unique_ptr<TDBanco> m_banco;
};

// Makes a connection to the test database the application-wide one for the
// scope (the interchange readers use it) and puts an unconnected one back.
class TBancoGlobalTeste {
public:
    explicit TBancoGlobalTeste(TBancoEsquemaTeste &t);
    ~TBancoGlobalTeste();
};
