// The choice of a connection's driver by its kind: the one place that knows
// every driver there is, registered as the program starts (TDDriver::Conectar
// calls it).

#include "data/DBanco.h"
#include "data/DDriver.h"
#include "data/DDriverOdbc.h"
#include "data/sqlite/DDriverSQLite.h"

namespace {

std::unique_ptr<TDDriver> ConectarPorTipo(TDBanco &banco, QSqlDatabase &db)
{
    if (banco.TipoBanco == tbdArquivoAccess)
        return TDDriverSQLite::Abrir(banco, db);
    return ConectarOdbc(banco, db);
}

const bool g_conectorRegistrado = TDDriver::RegistrarConector(&ConectarPorTipo);

} // namespace
