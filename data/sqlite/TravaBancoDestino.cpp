#include "data/TravaBancoDestino.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <sys/stat.h>

#include <cstdlib>

struct TTravaBancoDestino::TArquivoTravado {
    sqlite3_vfs *vfs = nullptr;
    sqlite3_filename nome = nullptr;
    sqlite3_file *arquivo = nullptr;  // vfs->szOsFile bytes
    bool travado = false;

    ~TArquivoTravado()
    {
        if (arquivo) {
            if (arquivo->pMethods) {
                if (travado)
                    arquivo->pMethods->xUnlock(arquivo, SQLITE_LOCK_NONE);
                // SQLite keeps the descriptor open while a connection of
                // this process holds a lock on the same file (closing it
                // would let that lock go).
                arquivo->pMethods->xClose(arquivo);
            }
            std::free(arquivo);
        }
        sqlite3_free_filename(nome);
    }
};

TTravaBancoDestino::TTravaBancoDestino(const QString &arquivo)
{
    const QByteArray local = QFile::encodeName(QFileInfo(arquivo).absoluteFilePath());
    struct stat s {};
    // Nothing to lock: no file, or no file SQLite could have open.
    if (::stat(local.constData(), &s) != 0 || !S_ISREG(s.st_mode))
        return;
    m_estado = TEstado::Falha;
    if (sqlite3_initialize() != SQLITE_OK)
        return;
    auto t = std::make_unique<TArquivoTravado>();
    t->vfs = sqlite3_vfs_find(nullptr);
    if (!t->vfs)
        return;
    // The name as SQLite gives it to its file layer (with the names of its
    // journal and WAL), so that the layer finds what it looks for in it.
    t->nome = sqlite3_create_filename(local.constData(), (local + "-journal").constData(),
                                      (local + "-wal").constData(), 0, nullptr);
    t->arquivo = static_cast<sqlite3_file *>(std::calloc(1, size_t(t->vfs->szOsFile)));
    int saida = 0;
    if (!t->nome || !t->arquivo
        || t->vfs->xOpen(t->vfs, t->nome, t->arquivo, SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_READWRITE, &saida) != SQLITE_OK
        || !t->arquivo->pMethods)
        return;
    // Shared first, as every connection asks; then exclusive, which no
    // other connection's shared lock lets through (of this process too:
    // SQLite counts the locks of its own connections on the file).
    t->travado = true;
    if (t->arquivo->pMethods->xLock(t->arquivo, SQLITE_LOCK_SHARED) != SQLITE_OK
        || t->arquivo->pMethods->xLock(t->arquivo, SQLITE_LOCK_EXCLUSIVE) != SQLITE_OK) {
        m_estado = TEstado::Aberto;
        return;
    }
    m_arquivo = std::move(t);
    m_estado = TEstado::Travado;
}

TTravaBancoDestino::~TTravaBancoDestino() = default;
