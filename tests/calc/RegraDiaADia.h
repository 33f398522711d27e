#pragma once
// Pieces of the day-by-day rules the summaries' one-pass walks are checked
// against.

#include "core/Constantes.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <bit>

// The extremes of a run read day by day: the first day strictly above every
// value before it (from the null) or below it (from the largest 32-bit
// integer); the days stay 0 while no value passed the start.
struct TExtremosDiaADia {
    double maxima = NULO_REAL, minima = 2147483647.0;
    int diaMaxima = 0, diaMinima = 0;

    void Incluir(double v, int dia)
    {
        if (v > maxima) {
            maxima = v;
            diaMaxima = dia;
        }
        if (v < minima) {
            minima = v;
            diaMinima = dia;
        }
    }
};

// Figures compared by their bits: a negative zero or another NaN would be a
// different stored value.
inline ::testing::AssertionResult MesmosBits(double a, double b)
{
    if (std::bit_cast<quint64>(a) == std::bit_cast<quint64>(b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " != " << b;
}
