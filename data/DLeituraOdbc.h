#pragma once
// The bulk read of a server reached through ODBC on the connection's own
// handle, without the Qt driver's value-by-value calls: the columns bound to
// arrays of a block of rows, fetched a block at a time, each value turned
// straight into the row's QVariant. Dates and times come as the stored
// fields, never through local time.

#include "data/DLeituraLinhas.h"

#include <memory>
#include <mutex>

class TDBanco;
struct TSqlParametros;

// The statement a connection's reads run at the moment, for a cancel asked
// from another thread: a read marks its statement handle while the driver
// runs it (the execution and each fetch), and Cancelar asks the driver to
// cancel it (SQLCancel: the server's cancel request on the session's own key,
// no new log-in). Shared by the connection's driver and whoever cancels.
class TComandoOdbcEmCurso {
public:
    // Cancels the statement running now; nothing when none runs. Any thread.
    void Cancelar();

    // The mark of a statement while the driver runs it (stmt: its SQLHSTMT).
    class TMarca {
    public:
        TMarca(TComandoOdbcEmCurso *emCurso, void *stmt);
        ~TMarca();
        TMarca(const TMarca &) = delete;
        TMarca &operator=(const TMarca &) = delete;

    private:
        TComandoOdbcEmCurso *m_emCurso;
    };

private:
    std::mutex m_mutex;
    void *m_stmt = nullptr;
};

// The read of sql on banco's connection (hdbc, the Qt ODBC driver's
// SQLHDBC), linhasBloco rows fetched at a time; null, with nothing left
// open, when this path cannot read it (no driver manager, a value of a
// kind it does not bind, a column of a kind it does not read): the caller
// then reads through QtSql. The text is not checked here (TDDriver::
// AbrirLeitura checks it). A failure of the statement raises.
// With emCurso, the statement is marked there while it runs.
std::unique_ptr<TDLeituraLinhas> LeituraOdbc(TDBanco &banco, void *hdbc, const TSqlParametros &sql,
                                             int linhasBloco = TDLeituraLinhas::LINHAS_BLOCO,
                                             std::shared_ptr<TComandoOdbcEmCurso> emCurso = nullptr);
