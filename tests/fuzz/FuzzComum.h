#pragma once
// Shared by the fuzz targets: a failed contract aborts, which libFuzzer reports
// with the input that caused it.

#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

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
