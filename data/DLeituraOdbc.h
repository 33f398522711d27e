#pragma once
// The bulk read of a server reached through ODBC on the connection's own
// handle, without the Qt driver's value-by-value calls: the columns bound to
// arrays of a block of rows, fetched a block at a time, each value turned
// straight into the row's QVariant. Dates and times come as the stored
// fields, never through local time.

#include "data/DLeituraLinhas.h"

#include <memory>

class TDBanco;
struct TSqlParametros;

// The read of sql on banco's connection (hdbc, the Qt ODBC driver's
// SQLHDBC), linhasBloco rows fetched at a time; null, with nothing left
// open, when this path cannot read it (no driver manager, a value of a
// kind it does not bind, a column of a kind it does not read): the caller
// then reads through QtSql. The text is not checked here (TDDriver::
// AbrirLeitura checks it). A failure of the statement raises.
std::unique_ptr<TDLeituraLinhas> LeituraOdbc(TDBanco &banco, void *hdbc, const TSqlParametros &sql,
                                             int linhasBloco = TDLeituraLinhas::LINHAS_BLOCO);
