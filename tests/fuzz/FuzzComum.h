#pragma once
// Shared by the fuzz targets: a failed contract aborts, which libFuzzer reports
// with the input that caused it.

#include <QString>

#include <cstdio>
#include <cstdlib>

#define EXIGIR(condicao)                                                                         \
    do {                                                                                         \
        if (!(condicao)) {                                                                       \
            std::fprintf(stderr, "contract failed: %s (%s:%d)\n", #condicao, __FILE__, __LINE__); \
            std::abort();                                                                        \
        }                                                                                        \
    } while (0)
