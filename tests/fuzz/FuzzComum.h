#pragma once
// Shared by the fuzz targets: a failed contract aborts, which libFuzzer reports
// with the input that caused it.

#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#define EXIGIR(condicao)                                                                         \
    do {                                                                                         \
        if (!(condicao)) {                                                                       \
            std::fprintf(stderr, "contract failed: %s (%s:%d)\n", #condicao, __FILE__, __LINE__); \
            std::abort();                                                                        \
        }                                                                                        \
    } while (0)

// A folder for the files the inputs become: in memory (/dev/shm) where the
// system has one, so that no input waits for a disk; removed when the program
// ends normally. Inside TARVO_FUZZ_RASCUNHO when set (tools/fuzz.sh removes
// that folder, so a run that fails leaves nothing behind).
inline const QString &PastaRascunho()
{
    static const std::unique_ptr<QTemporaryDir> pasta = [] {
        const QString base = qEnvironmentVariable("TARVO_FUZZ_RASCUNHO", QStringLiteral("/dev/shm"));
        auto p = std::make_unique<QTemporaryDir>(base + QStringLiteral("/tarvo-fuzz-XXXXXX"));
        if (!p->isValid())
            p = std::make_unique<QTemporaryDir>();
        EXIGIR(p->isValid());
        return p;
    }();
    static const QString caminho = pasta->path();
    return caminho;
}

// The file of native name `caminho` made or emptied, readable and writable
// by its owner only, opened with `acesso` (O_WRONLY or O_RDWR).
inline int AbrirArquivoEntrada(const char *caminho, int acesso)
{
    const int f = ::open(caminho, acesso | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    EXIGIR(f >= 0);
    EXIGIR(::fchmod(f, 0600) == 0);
    return f;
}

// Every byte of an input written into the open file f from its start.
inline void EscreverDoInicio(int f, const void *dados, size_t tamanho)
{
    for (size_t escritos = 0; escritos < tamanho;) {
        const ssize_t n = ::pwrite(f, static_cast<const char *>(dados) + escritos, tamanho - escritos, off_t(escritos));
        EXIGIR(n > 0);
        escritos += size_t(n);
    }
}

// Writes an input into the file of native name `caminho`, made or emptied
// first, readable and writable by its owner only: a handful of system calls,
// with no file object or buffer around them.
inline void GravarArquivo(const char *caminho, const void *dados, size_t tamanho)
{
    const int f = AbrirArquivoEntrada(caminho, O_WRONLY);
    EscreverDoInicio(f, dados, tamanho);
    EXIGIR(::close(f) == 0);
}

// The file of native name `caminho` the inputs are written into, one after
// the other, kept open for the run: made (or emptied) once, readable and
// writable by its owner only; each input is written over it from its start,
// and the file cut at the input's length when it is shorter than the one
// before. One or two system calls an input, where making the file again
// (GravarArquivo) takes four; whoever reads the file sees what GravarArquivo
// would have left. Never closed: the file lives as long as the scratch folder.
class TArquivoEntrada {
public:
    explicit TArquivoEntrada(const char *caminho) : m_f(AbrirArquivoEntrada(caminho, O_RDWR)) {}

    void Gravar(const void *dados, size_t tamanho)
    {
        EscreverDoInicio(m_f, dados, tamanho);
        // A longer input has made the file its length already.
        if (tamanho < m_tamanho)
            EXIGIR(::ftruncate(m_f, off_t(tamanho)) == 0);
        m_tamanho = tamanho;
    }

private:
    int m_f;
    size_t m_tamanho = 0;
};
