#pragma once
// A disk that fills while SQLite writes: work run in a child process whose
// SQLite files (of every connection, Qt's too) are written through a file
// layer of the test's that takes a number of bytes more and then answers
// every write as SQLite's own layer answers one that finds no space left
// (SQLITE_FULL, with no error number of the system's: "database or disk is
// full"). The size limit of a process (LimiteTamanhoTeste.h) gives another
// answer (the system's "file too large"); a file system that fills can be
// made only by the administrator of a machine. The child ends with _exit and
// leaves the parent's SQLite as it was.

#include "common/ExecucaoFilhoTeste.h"

#include <sqlite3.h>

#include <atomic>
#include <cstddef>
#include <functional>

namespace disco_cheio_teste {

inline sqlite3_vfs *g_real = nullptr;
inline std::atomic<long long> g_livres{0};

struct TArquivo {
    sqlite3_file base;
    sqlite3_file *real;
};

inline sqlite3_file *Real(sqlite3_file *f)
{
    return reinterpret_cast<TArquivo *>(f)->real;
}

inline int Fechar(sqlite3_file *f)
{
    return Real(f)->pMethods->xClose(Real(f));
}
inline int Ler(sqlite3_file *f, void *b, int n, sqlite3_int64 o)
{
    return Real(f)->pMethods->xRead(Real(f), b, n, o);
}
inline int Escrever(sqlite3_file *f, const void *b, int n, sqlite3_int64 o)
{
    // What a disk with no space left answers, as SQLite's layer says it.
    if (g_livres.fetch_sub(n) < n) {
        g_livres = 0;
        return SQLITE_FULL;
    }
    return Real(f)->pMethods->xWrite(Real(f), b, n, o);
}
inline int Cortar(sqlite3_file *f, sqlite3_int64 t)
{
    return Real(f)->pMethods->xTruncate(Real(f), t);
}
inline int Sincronizar(sqlite3_file *f, int x)
{
    return Real(f)->pMethods->xSync(Real(f), x);
}
inline int Tamanho(sqlite3_file *f, sqlite3_int64 *t)
{
    return Real(f)->pMethods->xFileSize(Real(f), t);
}
inline int Travar(sqlite3_file *f, int x)
{
    return Real(f)->pMethods->xLock(Real(f), x);
}
inline int Destravar(sqlite3_file *f, int x)
{
    return Real(f)->pMethods->xUnlock(Real(f), x);
}
inline int Reservada(sqlite3_file *f, int *r)
{
    return Real(f)->pMethods->xCheckReservedLock(Real(f), r);
}
inline int Controle(sqlite3_file *f, int op, void *a)
{
    return Real(f)->pMethods->xFileControl(Real(f), op, a);
}
inline int Setor(sqlite3_file *f)
{
    return Real(f)->pMethods->xSectorSize(Real(f));
}
inline int Caracteristicas(sqlite3_file *f)
{
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
inline int MapaShm(sqlite3_file *f, int i, int t, int e, void volatile **p)
{
    return Real(f)->pMethods->xShmMap(Real(f), i, t, e, p);
}
inline int TravarShm(sqlite3_file *f, int o, int n, int x)
{
    return Real(f)->pMethods->xShmLock(Real(f), o, n, x);
}
inline void BarreiraShm(sqlite3_file *f)
{
    Real(f)->pMethods->xShmBarrier(Real(f));
}
inline int SoltarShm(sqlite3_file *f, int d)
{
    return Real(f)->pMethods->xShmUnmap(Real(f), d);
}
inline int Buscar(sqlite3_file *f, sqlite3_int64 o, int n, void **p)
{
    return Real(f)->pMethods->xFetch(Real(f), o, n, p);
}
inline int Devolver(sqlite3_file *f, sqlite3_int64 o, void *p)
{
    return Real(f)->pMethods->xUnfetch(Real(f), o, p);
}

inline const sqlite3_io_methods METODOS = {3,        Fechar,      Ler,      Escrever,      Cortar,   Sincronizar,
                                           Tamanho,  Travar,      Destravar, Reservada,    Controle, Setor,
                                           Caracteristicas, MapaShm, TravarShm, BarreiraShm, SoltarShm, Buscar,
                                           Devolver};

inline int Abrir(sqlite3_vfs *, sqlite3_filename nome, sqlite3_file *f, int flags, int *saida)
{
    auto *arquivo = reinterpret_cast<TArquivo *>(f);
    arquivo->real = reinterpret_cast<sqlite3_file *>(arquivo + 1);
    const int rc = g_real->xOpen(g_real, nome, arquivo->real, flags, saida);
    arquivo->base.pMethods = arquivo->real->pMethods ? &METODOS : nullptr;
    return rc;
}

} // namespace disco_cheio_teste

// Runs `trabalho` in a child whose SQLite files take `livres` bytes more in
// all and then no more. The child's exit status: 0 when `trabalho` returned,
// 2 when it raised, 3 when the file layer could not be put in place, -1 when
// the child did not end by itself.
inline int ExecutarComDiscoCheio(long long livres, const std::function<void()> &trabalho)
{
    return ExecutarEmFilho(
        [livres] {
            using namespace disco_cheio_teste;
            static sqlite3_vfs vfs;
            g_real = sqlite3_vfs_find(nullptr);
            if (!g_real || g_real->iVersion < 3)
                return false;
            vfs = *g_real;
            vfs.zName = "tarvo-disco-cheio-teste";
            vfs.pNext = nullptr;
            vfs.szOsFile = int(sizeof(TArquivo)) + g_real->szOsFile;
            vfs.xOpen = Abrir;
            g_livres = livres;
            return sqlite3_vfs_register(&vfs, 1) == SQLITE_OK;
        },
        trabalho);
}
