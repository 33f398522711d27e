#include "data/CopiaArquivoBanco.h"

#include "data/ExcecoesDados.h"
#include "data/ArquivoBanco.h"
#include "data/sqlite/DSQLiteNativo.h"

#include <QByteArray>

#include <memory>

#include <sqlite3.h>

namespace {

// An SQLite handle closed when it goes.
struct TFecharHandleCopia {
    void operator()(sqlite3 *h) const { sqlite3_close_v2(h); }
};
using THandleCopia = std::unique_ptr<sqlite3, TFecharHandleCopia>;

ESqlFalha FalhaDoHandle(sqlite3 *h)
{
    return ESqlFalha(QString::fromUtf8(sqlite3_errmsg(h)));
}

// The file open on its own handle, raising with SQLite's reason when it
// cannot be opened: a source read-only as the program reads an interchange
// file (nothing made beside it: UriSomenteLeitura), a copy made where it is
// missing.
THandleCopia AbrirParaCopia(const QString &arquivo, bool somenteLeitura)
{
    QByteArray nome;
    int modo = SQLITE_OPEN_PRIVATECACHE;
    if (somenteLeitura) {
        nome = UriSomenteLeitura(arquivo).toUtf8();
        modo |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    } else {
        nome = arquivo.toUtf8();
        modo |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    }
    sqlite3 *h = nullptr;
    const int rc = sqlite3_open_v2(nome.constData(), &h, modo, nullptr);
    THandleCopia aberto(h);
    if (rc != SQLITE_OK)
        throw ESqlFalha(QString::fromUtf8(h ? sqlite3_errmsg(h) : sqlite3_errstr(rc)));
    // A source whose -wal is read into the handle's memory (a medium nobody
    // writes) is readied before its first read.
    if (somenteLeitura && !PrepararLeituraSomenteLeitura(h, QString::fromUtf8(nome)))
        throw FalhaDoHandle(h);
    // A writer of the file holding its lock for a moment is waited for, as
    // the program's connections wait.
    sqlite3_busy_timeout(h, 5000);
    return aberto;
}

// The journal mode the copy ends in, as SQLite tells it after setting it.
QString ModoDiarioDaCopia(sqlite3 *copia)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(copia, "PRAGMA journal_mode = DELETE", -1, &st, nullptr) != SQLITE_OK)
        throw FalhaDoHandle(copia);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> comando(st, sqlite3_finalize);
    if (sqlite3_step(st) != SQLITE_ROW)
        throw FalhaDoHandle(copia);
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
}

}  // namespace

void CopiarArquivoBanco(const QString &origem, const QString &destino)
{
    const THandleCopia fonte = AbrirParaCopia(origem, true);
    const THandleCopia copia = AbrirParaCopia(destino, false);
    // A copy that fails is removed by the caller: its writes need neither a
    // journal nor the disk's confirmation, and nobody else opens it.
    sqlite3_exec(copia.get(), "PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF",
                 nullptr, nullptr, nullptr);
    sqlite3_backup *b = sqlite3_backup_init(copia.get(), "main", fonte.get(), "main");
    if (!b)
        throw FalhaDoHandle(copia.get());
    // In one step: the source's read transaction holds for the whole copy.
    // Its end leaves the failure, if any, on the copy's handle.
    const int passo = sqlite3_backup_step(b, -1);
    // The -shm the read made beside a write-protected source in WAL mode.
    AjustarCompanheirosProprios(origem);
    if (sqlite3_backup_finish(b) != SQLITE_OK || passo != SQLITE_DONE)
        throw FalhaDoHandle(copia.get());
    // The pages came as they are, the journal mode of the source's header
    // with them: a copy of a file in WAL mode opens in WAL mode. Leaving it
    // writes the copy back into its file and sets the header to a rollback
    // journal, as for any file, and takes the log away.
    const QString modo = ModoDiarioDaCopia(copia.get());
    if (modo.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
        throw ESqlFalha(QStringLiteral("a cópia ficou no modo de diário \"%1\"").arg(modo));
}
