#pragma once
// What the series editors' stored-figures tests compare: the figures a record
// holds, bit for bit.
#include "core/Constantes.h"

#include <gtest/gtest.h>

#include <QString>

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <tuple>

// What a record holds afterwards; null figures are NULO_REAL / NULO_INT. The
// day of an extreme is its hour in the hourly records.
struct TFigurasGravadas {
    double maxima = NULO_REAL, media = NULO_REAL, minima = NULO_REAL, total = NULO_REAL;
    int diaMaxima = NULO_INT, diaMinima = NULO_INT, numDias = NULO_INT;
    int statusMaxima = STATUS_BRANCO, statusMedia = STATUS_BRANCO, statusMinima = STATUS_BRANCO,
        statusTotal = STATUS_BRANCO, statusNumDias = STATUS_BRANCO;
};

inline std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

inline void ExpectBits(const char *campo, double esperado, double gravado)
{
    EXPECT_EQ(Bits(esperado), Bits(gravado))
        << campo << ": expected " << QString::number(esperado, 'g', 17).toStdString() << ", stored "
        << QString::number(gravado, 'g', 17).toStdString();
}

// Days (or hours) first to last typed with one text.
inline std::map<int, QString> Faixas(std::initializer_list<std::tuple<int, int, const char *>> faixas)
{
    std::map<int, QString> m;
    for (const auto &[primeiro, ultimo, texto] : faixas)
        for (int d = primeiro; d <= ultimo; ++d)
            m[d] = QString::fromUtf8(texto);
    return m;
}

// Every figure bit for bit, every day and status as it is.
inline void ExpectFiguras(const TFigurasGravadas &e, const TFigurasGravadas &g)
{
    ExpectBits("Maxima", e.maxima, g.maxima);
    ExpectBits("Media", e.media, g.media);
    ExpectBits("Minima", e.minima, g.minima);
    ExpectBits("Total", e.total, g.total);
    EXPECT_EQ(e.diaMaxima, g.diaMaxima);
    EXPECT_EQ(e.diaMinima, g.diaMinima);
    EXPECT_EQ(e.numDias, g.numDias);
    EXPECT_EQ(e.statusMaxima, g.statusMaxima);
    EXPECT_EQ(e.statusMedia, g.statusMedia);
    EXPECT_EQ(e.statusMinima, g.statusMinima);
    EXPECT_EQ(e.statusTotal, g.statusTotal);
    EXPECT_EQ(e.statusNumDias, g.statusNumDias);
}
