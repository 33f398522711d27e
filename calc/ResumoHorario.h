#pragma once
// The summary of a day of hourly values, one rule for every place that
// computes it: the hourly editors, the batch tools (the calculators of
// calc/CalcSeries.h) and the recomputations after an import.
//
// The values are given in the order of the day; each gets the next hour
// number, counted from the first one's (0: hours 0 to 23, as the records'
// HoraMaxima and HoraMinima hold them; 1: hours 1 to 24, as the import's
// recomputations write them), unless the caller names its hour. The figures
// are those of EstatisticaVetor over the values given: they exist only when
// every value is present (the first hour holding the maximum or the minimum
// wins).

#include "core/Constantes.h"

#include <array>

// The figures of a complete day; every one null otherwise.
struct TFigurasHorarias {
    double Maxima = NULO_REAL;
    double Minima = NULO_REAL;
    double Media = NULO_REAL;
    double Total = NULO_REAL;
    int HoraMaxima = NULO_INT;
    int HoraMinima = NULO_INT;
};

class TResumoHorario {
public:
    static constexpr int HORAS = 24;

    explicit TResumoHorario(int primeiraHora) : m_proximaHora(primeiraHora) {}

    // The next value (NULO_REAL when missing), at the next hour or at the
    // hour given. ERangeError past HORAS + 1 values (a day and the next day's
    // first hour).
    void Acrescentar(double valor) { Acrescentar(valor, m_proximaHora); }
    void Acrescentar(double valor, int hora);

    TFigurasHorarias Figuras() const;
    // The largest value present and its hour in `hora`, whatever is missing
    // (the first hour holding it wins); NULO_REAL and NULO_INT when none is.
    double MaiorPresente(int &hora) const;

private:
    std::array<double, HORAS + 1> m_valores{};
    std::array<int, HORAS + 1> m_horas{};
    int m_n = 0;
    int m_proximaHora;
};
