#pragma once
// A test database with the whole schema (tables, views, first rows), on SQLite
// or on the PostgreSQL test server, for the storage classes of the inventory.

#include "BancoTeste.h"

#include "data/GeradorEsquema.h"
#include "data/Recurso.h"

#include <QSqlDatabase>

inline std::unique_ptr<TBancoTeste> CriarBancoCompleto(TServidorTeste servidor, QString &motivo)
{
    std::unique_ptr<TBancoTeste> t = TBancoTeste::Criar(servidor, {}, motivo);
    if (!t)
        return t;
    QSqlDatabase db = t->Banco().Conexao();
    CriarEsquema(db, servidor == TServidorTeste::SQLite ? TDialetoSQL::SQLite : TDialetoSQL::PostgreSQL);
    return t;
}
