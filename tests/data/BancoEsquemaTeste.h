#pragma once
// A test database with the full schema of the program: a new SQLite file made
// by the empty-database routine, or a private schema on the throw-away
// PostgreSQL server (tools/test.sh) built from the shipped PostgreSQL
// statements. Used by the storage tests of the measurement kinds.

#include "BancoTeste.h"

#include <QVariant>

class TBancoEsquemaTeste : public TBancoTeste {
public:
    // Null with the reason in motivo when the PostgreSQL server is not available.
    static std::unique_ptr<TBancoEsquemaTeste> Criar(TServidorTeste servidor, QString &motivo);

private:
    TBancoEsquemaTeste() = default;
};

// Makes a connection to the test database the application-wide one for the
// scope (the interchange readers use it) and puts an unconnected one back.
class TBancoGlobalTeste {
public:
    explicit TBancoGlobalTeste(TBancoEsquemaTeste &t);
    ~TBancoGlobalTeste();
};
