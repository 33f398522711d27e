#pragma once
// A test database with the full schema of the program: a new SQLite file made
// by the empty-database routine, or a private schema on the throw-away
// PostgreSQL server (tools/test.sh) built from the shipped PostgreSQL
// statements. Used by the storage tests of the measurement kinds.
//
// Making the server schema (some hundred tables, indexes and views, and
// dropping them after) is most of a server test's time. A schema whose test
// has ended is emptied back to its first rows and kept for the next test of
// the same program, unless the test changed its definition (tables, columns,
// indexes, constraints, views, functions or rights): that one is dropped.

#include "BancoTeste.h"

#include <QVariant>

class TBancoEsquemaTeste : public TBancoTeste {
public:
    // Null with the reason in motivo when the PostgreSQL server is not available.
    static std::unique_ptr<TBancoEsquemaTeste> Criar(TServidorTeste servidor, QString &motivo);
    ~TBancoEsquemaTeste() override;

private:
    TBancoEsquemaTeste() = default;
    // The server schema back as it was made, for the next test; false
    // (and nothing kept) when that cannot be done.
    bool Devolver();
};

// Makes a connection to the test database the application-wide one for the
// scope (the interchange readers use it) and puts an unconnected one back.
class TBancoGlobalTeste {
public:
    explicit TBancoGlobalTeste(TBancoEsquemaTeste &t);
    ~TBancoGlobalTeste();
};
