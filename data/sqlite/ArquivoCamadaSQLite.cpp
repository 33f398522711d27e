#include "data/sqlite/ArquivoCamadaSQLite.h"

#include "data/CompanheirosSQLite.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>

TArquivoCamadaSQLite::TArquivoCamadaSQLite(const QByteArray &caminho, int flags)
{
    sqlite3_vfs *vfs = sqlite3_initialize() == SQLITE_OK ? sqlite3_vfs_find(nullptr) : nullptr;
    if (!vfs) {
        m_erro = ENOSYS;
        return;
    }
    // The name as SQLite gives it to its file layer (with the names of its
    // journal and WAL), so that the layer finds what it looks for in it.
    m_nome = sqlite3_create_filename(caminho.constData(), (caminho + SUFIXO_JOURNAL).constData(),
                                     (caminho + SUFIXO_WAL).constData(), 0, nullptr);
    m_arquivo = static_cast<sqlite3_file *>(std::calloc(1, size_t(vfs->szOsFile)));
    if (!m_nome || !m_arquivo) {
        m_erro = ENOMEM;
        return;
    }
    int saida = 0;
    errno = 0;
    m_aberto = vfs->xOpen(vfs, m_nome, m_arquivo, SQLITE_OPEN_MAIN_DB | flags, &saida) == SQLITE_OK
               && m_arquivo->pMethods;
    if (!m_aberto)
        m_erro = errno != 0 ? errno : EIO;
}

TArquivoCamadaSQLite::~TArquivoCamadaSQLite()
{
    // A file the layer opened in part has its methods to close it too.
    if (m_arquivo && m_arquivo->pMethods)
        m_arquivo->pMethods->xClose(m_arquivo);
    std::free(m_arquivo);
    sqlite3_free_filename(m_nome);
}
