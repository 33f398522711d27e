#pragma once
// The goal line every benchmark prints for each of its goals: what was
// measured, its value, the goal, and a mark a reader finds at a glance,
// "[ ok ]" when the goal is met and "[MISS]" when it is not. A benchmark
// never fails for a missed goal (the machine may be loaded); the mark says it.
//
//   bench::MetaAte("ratio folder / bare", 1.32, 1.5);            // at most 1.5
//   bench::MetaPeloMenos("SalvarVarios / C API", 0.87, 0.9);     // at least 0.9
//   bench::MetaAte("first page", 120.0, 300.0, "ms");
//
// At the end, bench::ResumoMetas() prints how many goals were met and missed.
//
// The lines are English and their numbers are written with a point whatever
// the locale the benchmark runs in (under LANG=pt_BR.UTF-8 the application
// object makes the C library print "4,74"); a line of a benchmark's own that
// states a goal in its text prints through bench::Imprimir for the same.
// Every line a benchmark prints goes through bench::Imprimir (or
// bench::ImprimirErro for the error output) for the same reason. The
// measured work keeps the process's locale.
#include "core/NumerosC.h"

#include <cstdarg>
#include <cstdio>

namespace bench {

struct TContagemMetas {
    int atingidas = 0;
    int perdidas = 0;
};

inline TContagemMetas &ContagemMetas()
{
    static TContagemMetas c;
    return c;
}

// std::printf with the numbers written with a point.
#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
inline void Imprimir(const char *formato, ...)
{
    const TNumerosComPonto ponto;
    std::va_list argumentos;
    va_start(argumentos, formato);
    std::vprintf(formato, argumentos);
    va_end(argumentos);
}

// std::fprintf(stderr, ...) the same way.
#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
inline void ImprimirErro(const char *formato, ...)
{
    const TNumerosComPonto ponto;
    std::va_list argumentos;
    va_start(argumentos, formato);
    std::vfprintf(stderr, formato, argumentos);
    va_end(argumentos);
}

// Prints one goal line and counts it; returns whether the goal was met.
inline bool ImprimirMeta(const char *medida, double valor, bool noMaximo, double limite, const char *unidade)
{
    const bool ok = noMaximo ? valor <= limite : valor >= limite;
    (ok ? ContagemMetas().atingidas : ContagemMetas().perdidas)++;
    const char *espaco = unidade[0] != '\0' ? " " : "";
    Imprimir("%s %s: %.3g%s%s (goal %s %.3g%s%s)\n", ok ? "[ ok ]" : "[MISS]", medida, valor, espaco, unidade,
             noMaximo ? "<=" : ">=", limite, espaco, unidade);
    std::fflush(stdout);
    return ok;
}

// A goal the value must not exceed (a time, a ratio to a reference's time).
inline bool MetaAte(const char *medida, double valor, double limite, const char *unidade = "")
{
    return ImprimirMeta(medida, valor, true, limite, unidade);
}

// A goal the value must reach (a rate, a ratio to a reference's rate).
inline bool MetaPeloMenos(const char *medida, double valor, double limite, const char *unidade = "")
{
    return ImprimirMeta(medida, valor, false, limite, unidade);
}

// "goals: 3 met, 1 missed"; returns the number missed.
inline int ResumoMetas()
{
    const TContagemMetas &c = ContagemMetas();
    std::printf("goals: %d met, %d missed%s\n", c.atingidas, c.perdidas, c.perdidas > 0 ? "  [MISS]" : "");
    std::fflush(stdout);
    return c.perdidas;
}

} // namespace bench
