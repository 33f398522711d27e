// The choice of a connection's driver by its kind: the one place that knows
// every driver there is.

#include "data/DBanco.h"
#include "data/DDriver.h"
#include "data/DDriverOdbc.h"
#include "data/sqlite/DDriverSQLite.h"

std::unique_ptr<TDDriver> TDDriver::Conectar(TDBanco &banco, QSqlDatabase &db)
{
    if (banco.TipoBanco == tbdArquivoAccess)
        return TDDriverSQLite::Abrir(banco, db);
    return ConectarOdbc(banco, db);
}
