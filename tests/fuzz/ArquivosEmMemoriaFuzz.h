#pragma once
// Database files of the harness (one or two) served from memory to every
// connection of the process that opens them, by their names: the harness's
// writer and the code under test's own read-only connection see one image of
// the file, and each other's commits, with no read or write call. Made for a
// file kept across inputs that one connection writes and another reads: each
// commit of the writer makes SQLite drop the reader's whole page cache, and
// the reader's next transaction read every page again, one system call each.
// A file only one connection opens gains too: its commits write no page to
// the disk.
//
// The harness names each file (ServirDaMemoria) before any connection opens
// it; its first opening loads it from disk. What is served from memory: the
// bytes of the file and of its write-ahead log ("-wal"), their sizes, and
// whether the log exists, and the log's shared-memory index with its locks
// (no "-shm" file: the connections share its regions in the process and take
// its locks by SQLite's rules, with no system call, as no other process opens
// the file). What is still the disk's: the file's own locks, through a handle
// the real VFS opens on the disk file as it would without this; every other
// file of the process, which the real VFS opens as it is, with no layer in
// between.
//
// The disk file keeps what it held when first opened: the program's own
// looks at it outside SQLite (its first bytes, its inode) still find it, as
// they found it before. Nothing written to memory reaches the disk: a crash
// of the harness loses a throw-away file.
//
// The memory of the images and of the index is mapped, not allocated: what
// an input adds to them is no allocation libFuzzer counts against it.

#include "FuzzComum.h"

#include <QByteArray>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include <sys/mman.h>

namespace ArquivosEmMemoriaFuzz {

// The most either image may grow to (address space only: pages are taken
// as they are written).
inline constexpr size_t RESERVA = size_t(256) << 20;

// The shared-memory index of the database's log: its regions, one after
// another in one reserve, and its locks (per slot: 0 free, the number of
// connections holding it shared, or -1 held exclusive).
struct TIndice {
    char *Regioes = nullptr;
    int Tamanho = 0;
    int Quantas = 0;
    int Travas[SQLITE_SHM_NLOCK] = {};
    // The connections that have it mapped.
    int Mapeados = 0;
};

// One file's image, by the full name SQLite gives it.
struct TImagem {
    QByteArray Nome;
    char *Dados = nullptr;
    size_t Tamanho = 0;
    bool Existe = false;
    // The database itself (loaded from disk, locked through it), or its log.
    bool Banco = false;
    bool Carregada = false;
    TIndice Indice;
};

// The most files served at once.
inline constexpr int BANCOS = 2;

struct TServidos {
    sqlite3_vfs *Real = nullptr;
    sqlite3_vfs Vfs{};
    // Each database, then its log; the first `Nomeadas` are named.
    TImagem Imagens[2 * BANCOS];
    int Nomeadas = 0;
};

inline TServidos &Servidos()
{
    static TServidos *const s = new TServidos;
    return *s;
}

struct TArquivo {
    sqlite3_file Base;
    TImagem *Imagem;
    // The disk file's handle of the real VFS (the database only).
    sqlite3_file *Real;
    // This connection's hold on the index: mapped, and the slots it holds
    // shared or exclusive (one bit each).
    bool Mapeado;
    unsigned Compartilhadas;
    unsigned Exclusivas;
};

// The real VFS's handle lies after ours, in the block SQLite gives.
inline constexpr size_t DESLOCAMENTO = (sizeof(TArquivo) + 15) / 16 * 16;

inline TImagem *Procurar(const char *nome)
{
    TServidos &s = Servidos();
    if (!nome)
        return nullptr;
    for (int i = 0; i < s.Nomeadas; ++i)
        if (std::strcmp(nome, s.Imagens[i].Nome.constData()) == 0)
            return &s.Imagens[i];
    return nullptr;
}

inline char *Reservar()
{
    void *p = ::mmap(nullptr, RESERVA, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    EXIGIR(p != MAP_FAILED);
    return static_cast<char *>(p);
}

// ---- The files' methods ----------------------------------------------------------

inline TArquivo *De(sqlite3_file *f) { return reinterpret_cast<TArquivo *>(f); }

inline int DesmapearIndice(sqlite3_file *f, int apagar);

inline int Fechar(sqlite3_file *f)
{
    TArquivo *a = De(f);
    if (a->Mapeado)
        DesmapearIndice(f, 0);
    return a->Real ? a->Real->pMethods->xClose(a->Real) : SQLITE_OK;
}

inline int Ler(sqlite3_file *f, void *destino, int quantos, sqlite3_int64 onde)
{
    const TImagem &i = *De(f)->Imagem;
    const size_t inicio = size_t(onde), pedidos = size_t(quantos);
    const size_t lidos = inicio >= i.Tamanho ? 0 : std::min(pedidos, i.Tamanho - inicio);
    if (lidos)
        std::memcpy(destino, i.Dados + inicio, lidos);
    if (lidos == pedidos)
        return SQLITE_OK;
    // What lies past the end reads as zeros, as SQLite expects of a short read.
    std::memset(static_cast<char *>(destino) + lidos, 0, pedidos - lidos);
    return SQLITE_IOERR_SHORT_READ;
}

inline int Escrever(sqlite3_file *f, const void *origem, int quantos, sqlite3_int64 onde)
{
    TImagem &i = *De(f)->Imagem;
    const size_t inicio = size_t(onde), n = size_t(quantos);
    if (onde < 0 || inicio + n > RESERVA)
        return SQLITE_FULL;
    std::memcpy(i.Dados + inicio, origem, n);
    i.Tamanho = std::max(i.Tamanho, inicio + n);
    return SQLITE_OK;
}

inline int Truncar(sqlite3_file *f, sqlite3_int64 tamanho)
{
    TImagem &i = *De(f)->Imagem;
    const size_t novo = size_t(tamanho);
    if (tamanho < 0 || novo > RESERVA)
        return SQLITE_IOERR_TRUNCATE;
    // What is cut off reads as zeros if the file grows again (a hole).
    if (novo < i.Tamanho)
        std::memset(i.Dados + novo, 0, i.Tamanho - novo);
    i.Tamanho = novo;
    return SQLITE_OK;
}

inline int Sincronizar(sqlite3_file *, int) { return SQLITE_OK; }

inline int Tamanho(sqlite3_file *f, sqlite3_int64 *tamanho)
{
    *tamanho = sqlite3_int64(De(f)->Imagem->Tamanho);
    return SQLITE_OK;
}

inline int Travar(sqlite3_file *f, int nivel)
{
    TArquivo *a = De(f);
    return a->Real ? a->Real->pMethods->xLock(a->Real, nivel) : SQLITE_OK;
}

inline int Destravar(sqlite3_file *f, int nivel)
{
    TArquivo *a = De(f);
    return a->Real ? a->Real->pMethods->xUnlock(a->Real, nivel) : SQLITE_OK;
}

inline int TravaReservada(sqlite3_file *f, int *reservada)
{
    TArquivo *a = De(f);
    if (a->Real)
        return a->Real->pMethods->xCheckReservedLock(a->Real, reservada);
    *reservada = 0;
    return SQLITE_OK;
}

inline int Controlar(sqlite3_file *f, int operacao, void *argumento)
{
    TArquivo *a = De(f);
    // A size or a growth step for the file on disk: the image needs none
    // (and the disk file must not change).
    if (operacao == SQLITE_FCNTL_SIZE_HINT || operacao == SQLITE_FCNTL_CHUNK_SIZE)
        return SQLITE_OK;
    return a->Real ? a->Real->pMethods->xFileControl(a->Real, operacao, argumento) : SQLITE_NOTFOUND;
}

inline int Setor(sqlite3_file *f)
{
    TArquivo *a = De(f);
    return a->Real ? a->Real->pMethods->xSectorSize(a->Real) : 4096;
}

inline int Caracteristicas(sqlite3_file *f)
{
    TArquivo *a = De(f);
    return a->Real ? a->Real->pMethods->xDeviceCharacteristics(a->Real) : SQLITE_IOCAP_POWERSAFE_OVERWRITE;
}

inline int MapearIndice(sqlite3_file *f, int regiao, int tamanho, int estender, void volatile **p)
{
    TArquivo *a = De(f);
    TIndice &x = a->Imagem->Indice;
    if (!a->Mapeado) {
        a->Mapeado = true;
        ++x.Mapeados;
    }
    if (x.Quantas == 0)
        x.Tamanho = tamanho;
    if (tamanho != x.Tamanho || size_t(regiao + 1) * size_t(tamanho) > RESERVA)
        return SQLITE_IOERR_SHMMAP;
    // A region not made yet: none unless asked for (its bytes are zeros).
    if (regiao >= x.Quantas) {
        if (!estender) {
            *p = nullptr;
            return SQLITE_OK;
        }
        x.Quantas = regiao + 1;
    }
    *p = x.Regioes + size_t(regiao) * size_t(tamanho);
    return SQLITE_OK;
}

// The slots [deslocamento, deslocamento + n): let go, or taken shared (one
// slot) or exclusive, busy while another connection holds one of them
// exclusive (or, for an exclusive hold, at all).
inline int TravarIndice(sqlite3_file *f, int deslocamento, int n, int modo)
{
    TArquivo *a = De(f);
    TIndice &x = a->Imagem->Indice;
    if (deslocamento < 0 || n < 1 || deslocamento + n > SQLITE_SHM_NLOCK)
        return SQLITE_IOERR_SHMLOCK;
    const unsigned mascara = ((1u << (deslocamento + n)) - 1u) & ~((1u << deslocamento) - 1u);
    if (modo & SQLITE_SHM_UNLOCK) {
        for (int i = deslocamento; i < deslocamento + n; ++i) {
            const unsigned bit = 1u << i;
            if (a->Exclusivas & bit)
                x.Travas[i] = 0;
            else if (a->Compartilhadas & bit)
                --x.Travas[i];
        }
        a->Exclusivas &= ~mascara;
        a->Compartilhadas &= ~mascara;
        return SQLITE_OK;
    }
    if (modo & SQLITE_SHM_SHARED) {
        if ((a->Compartilhadas | a->Exclusivas) & mascara)
            return SQLITE_OK;
        if (x.Travas[deslocamento] < 0)
            return SQLITE_BUSY;
        ++x.Travas[deslocamento];
        a->Compartilhadas |= mascara;
        return SQLITE_OK;
    }
    for (int i = deslocamento; i < deslocamento + n; ++i) {
        const unsigned bit = 1u << i;
        // Free but for this connection's own hold.
        const int proprias = (a->Exclusivas & bit) ? -1 : (a->Compartilhadas & bit) ? 1 : 0;
        if (x.Travas[i] != proprias)
            return SQLITE_BUSY;
    }
    for (int i = deslocamento; i < deslocamento + n; ++i)
        x.Travas[i] = -1;
    a->Compartilhadas &= ~mascara;
    a->Exclusivas |= mascara;
    return SQLITE_OK;
}

inline void BarreiraIndice(sqlite3_file *) { std::atomic_thread_fence(std::memory_order_seq_cst); }

// When the last connection lets the index go, it goes (its bytes zeros
// again): the next one to map it builds it again from the log, as SQLite
// does with a "-shm" file no connection holds.
inline int DesmapearIndice(sqlite3_file *f, int)
{
    TArquivo *a = De(f);
    TIndice &x = a->Imagem->Indice;
    if (a->Compartilhadas | a->Exclusivas)
        TravarIndice(f, 0, SQLITE_SHM_NLOCK, SQLITE_SHM_UNLOCK);
    if (!a->Mapeado)
        return SQLITE_OK;
    a->Mapeado = false;
    if (--x.Mapeados == 0) {
        std::memset(x.Regioes, 0, size_t(x.Quantas) * size_t(x.Tamanho));
        x.Quantas = 0;
    }
    return SQLITE_OK;
}

// The database, with the shared-memory index of its log. No map of the file
// (version 3): every page goes through Ler.
inline const sqlite3_io_methods METODOS_BANCO = {
    2, Fechar, Ler, Escrever, Truncar, Sincronizar, Tamanho, Travar, Destravar, TravaReservada, Controlar, Setor,
    Caracteristicas, MapearIndice, TravarIndice, BarreiraIndice, DesmapearIndice, nullptr, nullptr,
};

// Its log: never locked, no index of its own.
inline const sqlite3_io_methods METODOS_LOG = {
    1, Fechar, Ler, Escrever, Truncar, Sincronizar, Tamanho, Travar, Destravar, TravaReservada, Controlar, Setor,
    Caracteristicas, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

// ---- The VFS ---------------------------------------------------------------------

// The image of the database, from the disk file just opened.
inline int Carregar(TImagem &i, sqlite3_file *real)
{
    sqlite3_int64 tamanho = 0;
    int rc = real->pMethods->xFileSize(real, &tamanho);
    if (rc != SQLITE_OK)
        return rc;
    if (size_t(tamanho) > RESERVA)
        return SQLITE_FULL;
    for (sqlite3_int64 lido = 0; lido < tamanho && rc == SQLITE_OK;) {
        const int bloco = int(std::min<sqlite3_int64>(tamanho - lido, 1 << 20));
        rc = real->pMethods->xRead(real, i.Dados + lido, bloco, lido);
        lido += bloco;
    }
    if (rc != SQLITE_OK)
        return rc;
    i.Tamanho = size_t(tamanho);
    i.Existe = true;
    i.Carregada = true;
    return SQLITE_OK;
}

inline int Abrir(sqlite3_vfs *vfs, sqlite3_filename nome, sqlite3_file *f, int flags, int *flagsSaida)
{
    sqlite3_vfs *real = static_cast<sqlite3_vfs *>(vfs->pAppData);
    TImagem *imagem = Procurar(nome);
    // Any other file: the real VFS's own handle, in the same block.
    if (!imagem)
        return real->xOpen(real, nome, f, flags, flagsSaida);
    TArquivo *a = De(f);
    a->Base.pMethods = nullptr;
    a->Imagem = imagem;
    a->Real = nullptr;
    a->Mapeado = false;
    a->Compartilhadas = 0;
    a->Exclusivas = 0;
    if (imagem->Banco) {
        sqlite3_file *disco = reinterpret_cast<sqlite3_file *>(reinterpret_cast<char *>(f) + DESLOCAMENTO);
        const int rc = real->xOpen(real, nome, disco, flags, flagsSaida);
        if (rc != SQLITE_OK)
            return rc;
        if (!imagem->Carregada) {
            if (const int carga = Carregar(*imagem, disco); carga != SQLITE_OK) {
                disco->pMethods->xClose(disco);
                return carga;
            }
        }
        a->Real = disco;
        a->Base.pMethods = &METODOS_BANCO;
        return SQLITE_OK;
    }
    if (!imagem->Existe) {
        if (!(flags & SQLITE_OPEN_CREATE))
            return SQLITE_CANTOPEN;
        imagem->Existe = true;
        imagem->Tamanho = 0;
    }
    if (flagsSaida)
        *flagsSaida = flags;
    a->Base.pMethods = &METODOS_LOG;
    return SQLITE_OK;
}

inline int Apagar(sqlite3_vfs *vfs, const char *nome, int sincronizarPasta)
{
    TImagem *imagem = Procurar(nome);
    if (!imagem) {
        sqlite3_vfs *real = static_cast<sqlite3_vfs *>(vfs->pAppData);
        return real->xDelete(real, nome, sincronizarPasta);
    }
    if (!imagem->Existe)
        return SQLITE_IOERR_DELETE_NOENT;
    std::memset(imagem->Dados, 0, imagem->Tamanho);
    imagem->Tamanho = 0;
    imagem->Existe = false;
    return SQLITE_OK;
}

inline int Acessar(sqlite3_vfs *vfs, const char *nome, int pergunta, int *resposta)
{
    const TImagem *imagem = Procurar(nome);
    if (!imagem) {
        sqlite3_vfs *real = static_cast<sqlite3_vfs *>(vfs->pAppData);
        return real->xAccess(real, nome, pergunta, resposta);
    }
    // As the real VFS answers: an empty file does not exist.
    *resposta = pergunta == SQLITE_ACCESS_EXISTS ? imagem->Existe && imagem->Tamanho > 0 : imagem->Existe;
    return SQLITE_OK;
}

// The rest of the VFS is the real one's.
#define TARVO_REPASSAR(metodo, retorno, parametros, argumentos)               \
    inline retorno metodo parametros                                         \
    {                                                                        \
        sqlite3_vfs *real = static_cast<sqlite3_vfs *>(vfs->pAppData);       \
        return real->metodo argumentos;                                      \
    }
TARVO_REPASSAR(xFullPathname, int, (sqlite3_vfs * vfs, const char *n, int t, char *s), (real, n, t, s))
TARVO_REPASSAR(xDlOpen, void *, (sqlite3_vfs * vfs, const char *n), (real, n))
TARVO_REPASSAR(xDlError, void, (sqlite3_vfs * vfs, int n, char *s), (real, n, s))
TARVO_REPASSAR(xDlClose, void, (sqlite3_vfs * vfs, void *p), (real, p))
TARVO_REPASSAR(xRandomness, int, (sqlite3_vfs * vfs, int n, char *s), (real, n, s))
TARVO_REPASSAR(xSleep, int, (sqlite3_vfs * vfs, int n), (real, n))
TARVO_REPASSAR(xCurrentTime, int, (sqlite3_vfs * vfs, double *t), (real, t))
TARVO_REPASSAR(xGetLastError, int, (sqlite3_vfs * vfs, int n, char *s), (real, n, s))
TARVO_REPASSAR(xCurrentTimeInt64, int, (sqlite3_vfs * vfs, sqlite3_int64 *t), (real, t))
TARVO_REPASSAR(xSetSystemCall, int, (sqlite3_vfs * vfs, const char *n, sqlite3_syscall_ptr p), (real, n, p))
TARVO_REPASSAR(xGetSystemCall, sqlite3_syscall_ptr, (sqlite3_vfs * vfs, const char *n), (real, n))
TARVO_REPASSAR(xNextSystemCall, const char *, (sqlite3_vfs * vfs, const char *n), (real, n))
#undef TARVO_REPASSAR

using TSimbolo = void (*)(void);
inline TSimbolo xDlSym(sqlite3_vfs *vfs, void *p, const char *s)
{
    sqlite3_vfs *real = static_cast<sqlite3_vfs *>(vfs->pAppData);
    return real->xDlSym(real, p, s);
}

// Made once, wrapping the default VFS, and registered as the default (again,
// after DeixarDeServir).
inline void Registrar()
{
    TServidos &s = Servidos();
    if (s.Real) {
        EXIGIR(sqlite3_vfs_register(&s.Vfs, 1) == SQLITE_OK);
        return;
    }
    s.Real = sqlite3_vfs_find(nullptr);
    EXIGIR(s.Real && s.Real->iVersion >= 3);
    sqlite3_vfs &v = s.Vfs;
    v.iVersion = 3;
    v.szOsFile = int(DESLOCAMENTO) + s.Real->szOsFile;
    v.mxPathname = s.Real->mxPathname;
    v.zName = "tarvo-fuzz-memoria";
    v.pAppData = s.Real;
    v.xOpen = Abrir;
    v.xDelete = Apagar;
    v.xAccess = Acessar;
    v.xFullPathname = xFullPathname;
    v.xDlOpen = xDlOpen;
    v.xDlError = xDlError;
    v.xDlSym = xDlSym;
    v.xDlClose = xDlClose;
    v.xRandomness = xRandomness;
    v.xSleep = xSleep;
    v.xCurrentTime = xCurrentTime;
    v.xGetLastError = xGetLastError;
    v.xCurrentTimeInt64 = xCurrentTimeInt64;
    v.xSetSystemCall = xSetSystemCall;
    v.xGetSystemCall = xGetSystemCall;
    v.xNextSystemCall = xNextSystemCall;
    EXIGIR(sqlite3_vfs_register(&v, 1) == SQLITE_OK);
}

} // namespace ArquivosEmMemoriaFuzz

// The database file of native name `caminho` (it need not exist yet) and its
// write-ahead log served from memory from their first opening on, for every
// connection of the process (see above). Called once per file (at most
// BANCOS files), after the SQLite settings made before it starts
// (PaginasDoHarness) and before any connection opens the file.
inline void ServirDaMemoria(const QByteArray &caminho)
{
    using namespace ArquivosEmMemoriaFuzz;
    Registrar();
    TServidos &s = Servidos();
    EXIGIR(s.Nomeadas + 2 <= 2 * BANCOS);
    // The name as SQLite makes it of the name it is given (the log's is
    // that name and "-wal").
    QByteArray nome(s.Real->mxPathname + 1, '\0');
    EXIGIR(s.Real->xFullPathname(s.Real, caminho.constData(), int(nome.size()), nome.data()) == SQLITE_OK);
    nome.truncate(qsizetype(std::strlen(nome.constData())));
    EXIGIR(!Procurar(nome.constData()));
    TImagem &banco = s.Imagens[s.Nomeadas], &log = s.Imagens[s.Nomeadas + 1];
    banco.Nome = nome;
    banco.Banco = true;
    log.Nome = nome + "-wal";
    banco.Dados = Reservar();
    log.Dados = Reservar();
    banco.Indice.Regioes = Reservar();
    s.Nomeadas += 2;
}

// Serves no file any more and makes the real VFS the default again, every
// connection to the files closed: for the tests of these images, which serve
// files of their own each time they run in a process. The harness serves its
// files for its whole life and never calls it.
inline void DeixarDeServir()
{
    using namespace ArquivosEmMemoriaFuzz;
    TServidos &s = Servidos();
    for (int i = 0; i < s.Nomeadas; ++i) {
        TImagem &imagem = s.Imagens[i];
        for (char *reserva : {imagem.Dados, imagem.Indice.Regioes})
            if (reserva)
                ::munmap(reserva, RESERVA);
        imagem = TImagem{};
    }
    s.Nomeadas = 0;
    if (s.Real)
        EXIGIR(sqlite3_vfs_register(s.Real, 1) == SQLITE_OK);
}
