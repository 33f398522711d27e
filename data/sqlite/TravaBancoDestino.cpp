#include "data/TravaBancoDestino.h"

#include "data/ArquivoTemporario.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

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

namespace {

QString NomeMensagem(const QString &arquivo, const QString &nome)
{
    return QDir::toNativeSeparators(QFileInfo(nome.isEmpty() ? arquivo : nome).absoluteFilePath());
}

} // namespace

TTravaBancoDestino::TTravaBancoDestino(const QString &arquivo, const QString &nome)
{
    const QString caminho = QFileInfo(arquivo).absoluteFilePath();
    const QByteArray local = QFile::encodeName(caminho);
    struct stat s {};
    // Nothing to lock: no file, or no file SQLite could have open.
    if (::stat(local.constData(), &s) != 0 || !S_ISREG(s.st_mode))
        return;
    const auto falha = [&](const QString &causa) {
        return EFalhaRecurso(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (%2)")
                                 .arg(NomeMensagem(arquivo, nome), causa));
    };
    if (sqlite3_initialize() != SQLITE_OK)
        throw falha(QStringLiteral("o SQLite não pôde ser iniciado"));
    auto t = std::make_unique<TArquivoTravado>();
    t->vfs = sqlite3_vfs_find(nullptr);
    if (!t->vfs)
        throw falha(QStringLiteral("o SQLite não pôde ser iniciado"));
    // The name as SQLite gives it to its file layer (with the names of its
    // journal and WAL), so that the layer finds what it looks for in it.
    t->nome = sqlite3_create_filename(local.constData(), (local + "-journal").constData(),
                                      (local + "-wal").constData(), 0, nullptr);
    t->arquivo = static_cast<sqlite3_file *>(std::calloc(1, size_t(t->vfs->szOsFile)));
    if (!t->nome || !t->arquivo)
        throw falha(QStringLiteral("memória insuficiente"));
    int saida = 0;
    if (t->vfs->xOpen(t->vfs, t->nome, t->arquivo, SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_READWRITE, &saida) != SQLITE_OK
        || !t->arquivo->pMethods)
        throw falha(QStringLiteral("o arquivo não pôde ser aberto para gravação"));
    // Shared first, as every connection asks; then exclusive, which no
    // other connection's shared lock lets through (of this process too:
    // SQLite counts the locks of its own connections on the file).
    t->travado = true;
    if (t->arquivo->pMethods->xLock(t->arquivo, SQLITE_LOCK_SHARED) != SQLITE_OK
        || t->arquivo->pMethods->xLock(t->arquivo, SQLITE_LOCK_EXCLUSIVE) != SQLITE_OK)
        throw EFalhaRecurso(QStringLiteral("O banco de dados \"%1\" está aberto em outro programa e não pode ser "
                                           "substituído; feche-o nesse programa e tente de novo.")
                                .arg(NomeMensagem(arquivo, nome)));
    m_arquivo = std::move(t);
}

TTravaBancoDestino::~TTravaBancoDestino() = default;

void TTravaBancoDestino::ConferirLivre(const QString &arquivo, const QString &nome)
{
    const TTravaBancoDestino trava(arquivo, nome);
}
