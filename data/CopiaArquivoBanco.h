#pragma once
// A database file copied whole into a new file: the source's last committed
// state (its write-ahead log included) taken page by page by the engine
// itself, the source opened only to read (nothing made beside it), the copy a
// rollback-journal file on its own with the same pages (rows, schema,
// indexes, user_version and application_id), nothing inserted or indexed
// again and no journal left beside it. The engine's own statements set the
// copy's journal mode; no byte of the file is written by hand.

#include <QString>

// Copies the file database `origem` into the new file `destino` (which must
// not exist). Raises ESqlFalha with the engine's reason when the source
// cannot be opened or read or the copy written; the caller removes what was
// left at `destino`.
void CopiarArquivoBanco(const QString &origem, const QString &destino);
