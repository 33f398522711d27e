#include "data/TravaBancoDestino.h"

#include "data/CompanheirosSQLite.h"

#include "data/sqlite/ArquivoCamadaSQLite.h"
#include "data/sqlite/DSQLiteNativo.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

struct TTravaBancoDestino::TArquivoTravado {
    explicit TArquivoTravado(const QByteArray &local) : camada(local, SQLITE_OPEN_READWRITE) {}
    ~TArquivoTravado()
    {
        if (travado && camada.Aberto())
            camada.Arquivo()->pMethods->xUnlock(camada.Arquivo(), SQLITE_LOCK_NONE);
        if (caminho >= 0)
            ::close(caminho);
    }

    // Through the layer's close, which keeps the descriptor open while a
    // connection of this process holds a lock on the same file.
    TArquivoCamadaSQLite camada;
    sqlite3_file *arquivo = nullptr;  // camada's, once open
    bool travado = false;
    // A descriptor that only names the file (O_PATH): it reads nothing, and
    // closing it lets no lock go, so the file's own state (its names, its
    // size) is asked of it while the lock is held.
    int caminho = -1;
};

TTravaBancoDestino::TTravaBancoDestino(const QString &arquivo)
{
    const QByteArray local = QFile::encodeName(QFileInfo(arquivo).absoluteFilePath());
    struct stat s {};
    // Nothing to lock: no file, or no file SQLite could have open.
    if (::stat(local.constData(), &s) != 0 || !S_ISREG(s.st_mode))
        return;
    m_estado = TEstado::Falha;
    auto t = std::make_unique<TArquivoTravado>(local);
    t->caminho = ::open(local.constData(), O_PATH | O_CLOEXEC);
    t->arquivo = t->camada.Arquivo();
    if (t->caminho < 0 || !t->arquivo)
        return;
    // Shared first, as every connection asks; then exclusive, which no
    // other connection's shared lock lets through (of this process too:
    // SQLite counts the locks of its own connections on the file). A
    // connection in the middle of a write (another writer that adds to the
    // file holds it whole) lets no shared lock through, or holds the
    // reserved lock: told apart from one that only has the file open, asked
    // before this object asks for more than its shared lock.
    t->travado = true;
    if (t->arquivo->pMethods->xLock(t->arquivo, SQLITE_LOCK_SHARED) != SQLITE_OK) {
        m_estado = TEstado::Gravando;
        return;
    }
    int reservado = 0;
    if (t->arquivo->pMethods->xCheckReservedLock(t->arquivo, &reservado) == SQLITE_OK && reservado) {
        m_estado = TEstado::Gravando;
        return;
    }
    if (t->arquivo->pMethods->xLock(t->arquivo, SQLITE_LOCK_EXCLUSIVE) != SQLITE_OK) {
        m_estado = TEstado::Aberto;
        return;
    }
    // The file named and the file locked are one (not replaced in between).
    struct stat nomeado {};
    if (::fstat(t->caminho, &nomeado) != 0 || nomeado.st_dev != s.st_dev || nomeado.st_ino != s.st_ino)
        return;
    int movido = 0;
    if (t->arquivo->pMethods->xFileControl(t->arquivo, SQLITE_FCNTL_HAS_MOVED, &movido) == SQLITE_OK && movido)
        return;
    m_arquivo = std::move(t);
    m_estado = TEstado::Travado;
}

TTravaBancoDestino::~TTravaBancoDestino() = default;

int TTravaBancoDestino::CopiarPara(int fd) const
{
    if (!m_arquivo)
        return -1;
    sqlite3_file *f = m_arquivo->arquivo;
    sqlite3_int64 tamanho = 0;
    if (f->pMethods->xFileSize(f, &tamanho) != SQLITE_OK)
        return -1;
    QByteArray bloco(1 << 20, Qt::Uninitialized);
    for (sqlite3_int64 inicio = 0; inicio < tamanho;) {
        const int parte = int(qMin<sqlite3_int64>(bloco.size(), tamanho - inicio));
        if (f->pMethods->xRead(f, bloco.data(), parte, inicio) != SQLITE_OK)
            return -1;
        for (int escrito = 0; escrito < parte;) {
            const ssize_t n = ::pwrite(fd, bloco.constData() + escrito, size_t(parte - escrito), off_t(inicio + escrito));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return n < 0 ? errno : ENOSPC;
            escrito += int(n);
        }
        inicio += parte;
    }
    return 0;
}

std::optional<QByteArray> TTravaBancoDestino::Marca() const
{
    if (!m_arquivo)
        return std::nullopt;
    sqlite3_file *f = m_arquivo->arquivo;
    char contador[4] = {};
    sqlite3_int64 tamanho = 0;
    struct stat s {};
    if (f->pMethods->xFileSize(f, &tamanho) != SQLITE_OK || ::fstat(m_arquivo->caminho, &s) != 0)
        return std::nullopt;
    // A file shorter than its header has no counter: its size tells.
    if (tamanho >= 28) {
        const int lido = f->pMethods->xRead(f, contador, 4, 24);
        if (lido != SQLITE_OK)
            return std::nullopt;
    }
    QByteArray marca(contador, 4);
    const qint64 numeros[] = {qint64(tamanho), qint64(s.st_mtim.tv_sec), qint64(s.st_mtim.tv_nsec)};
    marca.append(reinterpret_cast<const char *>(numeros), sizeof numeros);
    return marca;
}

bool TTravaBancoDestino::Movido() const
{
    if (!m_arquivo)
        return false;
    int movido = 0;
    sqlite3_file *f = m_arquivo->arquivo;
    return f->pMethods->xFileControl(f, SQLITE_FCNTL_HAS_MOVED, &movido) != SQLITE_OK || movido != 0;
}

void TTravaBancoDestino::InutilizarSubstituido() const
{
    struct stat s {};
    if (!m_arquivo || ::fstat(m_arquivo->caminho, &s) != 0 || s.st_nlink != 0)
        return;
    // The header's first bytes ("SQLite format 3") are what every SQLite
    // reads first: without them the file is no database. The change counter
    // and the version number beside it (bytes 24 to 39) change too, so that
    // a connection that read the file before drops what it keeps of it and
    // reads the header again.
    sqlite3_file *f = m_arquivo->arquivo;
    char cabecalho[40] = {};
    if (f->pMethods->xRead(f, cabecalho, int(sizeof cabecalho), 0) != SQLITE_OK)
        return;
    std::memset(cabecalho, 0, 16);
    for (int i = 24; i < 40; ++i)
        cabecalho[i] = char(~cabecalho[i]);
    f->pMethods->xWrite(f, cabecalho, int(sizeof cabecalho), 0);
}

QByteArray ArquivoAbertoBanco(TDBanco &banco)
{
    return ArquivoAbertoSQLite(banco);
}

bool TemDiarioPendente(const QString &arquivo)
{
    // Read-only, and the journal alone: closing its descriptor touches no
    // lock of the database file.
    static const unsigned char MAGICO[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    const QByteArray diario = QFile::encodeName(QFileInfo(arquivo).absoluteFilePath() + QLatin1String(SUFIXO_JOURNAL));
    const int fd = ::open(diario.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    unsigned char cabecalho[8] = {};
    struct stat s {};
    const bool quente = ::fstat(fd, &s) == 0 && S_ISREG(s.st_mode) && ::pread(fd, cabecalho, sizeof cabecalho, 0) == 8
        && std::memcmp(cabecalho, MAGICO, sizeof MAGICO) == 0;
    ::close(fd);
    return quente;
}
