/*
 * Checks the low-flow statistics from the daily series up to the fitted Weibull curve. The first
 * tests give dated values to CalcularMinimasAnuais and look at which years get a minimum and what
 * interrupts a window of consecutive days. The later ones take plain lists of minima through
 * plotting positions, the coefficient of variation and AjustarWeibull, and compare its curve and
 * quantiles with the closed formulas. The rest hold the numeric edges: tiny probabilities, return
 * periods that do not exist and samples that cannot be fitted.
 */
#include "calc/BCalcVazaoMinima.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/Gama.h"
#include "common/CasosTeste.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include "common/DatasTeste.h"

namespace {

// Daily values of a calendar range, each from valor(day number).
template <typename F>
void Diarios(TVetorData &datas, TVetorFloat &valores, double inicio, double fim, F valor, double hora = 0)
{
    // Both ends are included, and values are appended, so several calls in a row build one series
    // with chosen gaps.
    for (double d = inicio; d <= fim; d += 1) {
        // The hour goes only into the stored date; valor still receives the whole day, so its
        // comparisons with Dia() stay exact.
        datas << d + hora;
        valores << valor(d);
    }
}


}  // namespace

TEST(CalcVazaoMinima, MinimasAnuaisDeTDias)
{
    TVetorData datas;
    TVetorFloat valores;
    // 2001: 10 everywhere except a dip of 2 on 10-12 May.
    Diarios(datas, valores, Dia(1, 1, 2001), Dia(31, 12, 2001), [](double d) {
        return (d >= Dia(10, 5, 2001) && d <= Dia(12, 5, 2001)) ? 2.0 : 10.0;
    });
    // 2002: only its first six days (no 7-day window).
    Diarios(datas, valores, Dia(1, 1, 2002), Dia(6, 1, 2002), [](double) { return 1.0; });
    // 2003: July with day 15 missing (null), lower values around it.
    Diarios(datas, valores, Dia(1, 7, 2003), Dia(31, 7, 2003), [](double d) {
        // The day keeps its date but has no value. Were it simply dropped, 11-14 and 16-18 July
        // would join into seven ones and give a mean of 1 instead of 4.
        if (d == Dia(15, 7, 2003))
            return NULO_REAL;
        return (d > Dia(10, 7, 2003) && d < Dia(20, 7, 2003)) ? 1.0 : 8.0;
    });
    TVetorInt anos;
    TVetorFloat minimas;
    TBCalcVazaoMinima::CalcularMinimasAnuais(datas, valores, 7, anos, minimas);
    // A year without a full window is left out of the result, not listed with a null minimum.
    EXPECT_EQ(anos, (TVetorInt{2001, 2003}));
    ASSERT_EQ(minimas.size(), 2);
    EXPECT_DOUBLE_EQ(minimas[0], (3 * 2.0 + 4 * 10.0) / 7);
    // 2003: the windows through the 15th are skipped; 16..19 are 1, then 8.
    EXPECT_DOUBLE_EQ(minimas[1], (4 * 1.0 + 3 * 8.0) / 7);

    // t = 1: the smallest present value of each year.
    TBCalcVazaoMinima::CalcularMinimasAnuais(datas, valores, 1, anos, minimas);
    // The vectors still hold the 7-day result, so this equality also shows that a call replaces
    // their contents.
    EXPECT_EQ(anos, (TVetorInt{2001, 2002, 2003}));
    EXPECT_EQ(minimas, (TVetorFloat{2, 1, 1}));
}

TEST(CalcVazaoMinima, JanelaNaoAtravessaOAnoNemUmDiaQueFalta)
{
    TVetorData datas;
    TVetorFloat valores;
    // 29 Dec 2000 .. 3 Jan 2001, then 5 .. 9 Jan (4 January has no record).
    Diarios(datas, valores, Dia(29, 12, 2000), Dia(3, 1, 2001), [](double) { return 1.0; });
    // Ignoring the gap would allow 1-3 and 5 January as a window of mean 2, and ignoring the year
    // change would allow four ones with mean 1.
    Diarios(datas, valores, Dia(5, 1, 2001), Dia(9, 1, 2001), [](double) { return 5.0; });
    TVetorInt anos;
    TVetorFloat minimas;
    TBCalcVazaoMinima::CalcularMinimasAnuais(datas, valores, 4, anos, minimas);
    // 2000 has 3 days; 2001 has runs of 3 and 5 days: only 5..9 Jan holds 4-day windows.
    EXPECT_EQ(anos, TVetorInt{2001});
    EXPECT_EQ(minimas, TVetorFloat{5});
}

TEST(CalcVazaoMinima, HoraDaLeituraNaoQuebraAJanela)
{
    // Readings at 07:00 across September 1989; the lowest pair is 16-17 September.
    const double sete = CodificarHora(7, 0, 0);
    TVetorData datas;
    TVetorFloat valores;
    // 7/24 of a day has no exact binary form, so two stored readings one day apart may differ by
    // not quite 1. The window must still accept them as consecutive.
    Diarios(datas, valores, Dia(1, 9, 1989), Dia(30, 9, 1989), [](double d) {
        return (d == Dia(16, 9, 1989) || d == Dia(17, 9, 1989)) ? 1.0 : 10.0;
    }, sete);
    TVetorInt anos;
    TVetorFloat minimas;
    TBCalcVazaoMinima::CalcularMinimasAnuais(datas, valores, 2, anos, minimas);
    ASSERT_EQ(minimas.size(), 1);
    EXPECT_EQ(minimas[0], 1.0);
}

TEST(CalcVazaoMinima, OrdenaPorDataEValidaEntradas)
{
    // The call sorts the caller's own vectors, and each value must move with its date. The 2-day
    // means are then 1.5 and 2.5.
    TVetorData datas{Dia(3, 1, 2001), Dia(1, 1, 2001), Dia(2, 1, 2001)};
    TVetorFloat valores{3, 1, 2};
    TVetorInt anos;
    TVetorFloat minimas;
    TBCalcVazaoMinima::CalcularMinimasAnuais(datas, valores, 2, anos, minimas);
    EXPECT_EQ(datas, (TVetorData{Dia(1, 1, 2001), Dia(2, 1, 2001), Dia(3, 1, 2001)}));
    EXPECT_EQ(valores, (TVetorFloat{1, 2, 3}));
    EXPECT_EQ(minimas, TVetorFloat{1.5});

    // A window of zero days is refused, and so are two vectors of different lengths.
    EXPECT_THROW(TBCalcVazaoMinima::CalcularMinimasAnuais(datas, valores, 0, anos, minimas), EBDadoInvalido);
    TVetorFloat curto{1};
    EXPECT_THROW(TBCalcVazaoMinima::CalcularMinimasAnuais(datas, curto, 2, anos, minimas), EBDadoInvalido);
}

TEST(CalcVazaoMinima, ValorSemDataNaoFormaUmAno)
{
    // The undated values 1 and 2 are below both dated ones, so counting either would change the
    // minimum of 7.
    TVetorData datas{NULO_DATA, Dia(1, 1, 2000), NULO_DATA, Dia(2, 1, 2000)};
    TVetorFloat valores{1, 7, 2, 8};
    TVetorInt anos;
    TVetorFloat minimas;
    TBCalcVazaoMinima::CalcularMinimasAnuais(datas, valores, 1, anos, minimas);
    EXPECT_EQ(anos, TVetorInt{2000});
    EXPECT_EQ(minimas, TVetorFloat{7});
}

TEST(CalcVazaoMinima, PosicaoDePlotagem)
{
    TVetorFloat ordenadas, pp, tr;
    // Position i of n sorted values is i / (n + 1), so three values give 1/4, 2/4 and 3/4, and the
    // return period is the reciprocal.
    TBCalcVazaoMinima::CalcularPosicaoPlotagem({30, 10, 20}, ordenadas, pp, tr);
    EXPECT_EQ(ordenadas, (TVetorFloat{10, 20, 30}));
    EXPECT_EQ(pp, (TVetorFloat{0.25, 0.5, 0.75}));
    EXPECT_EQ(tr[0], 4);
    EXPECT_EQ(tr[1], 2);
    EXPECT_NEAR(tr[2], 1.3333333333, 1e-9);
}

TEST(CalcVazaoMinima, CoeficienteDeVariacao)
{
    // The argument k is the inverse of the Weibull shape, and the expected values follow
    // sqrt(Γ(1+2k) / Γ(1+k)² - 1). For k = 2 that is sqrt(24/4 - 1) = sqrt(5).
    EXPECT_NEAR(TBCalcVazaoMinima::CoeficienteVariacao(1), 1, 1e-9);
    EXPECT_NEAR(TBCalcVazaoMinima::CoeficienteVariacao(2), std::sqrt(5.0), 1e-8);
    EXPECT_NEAR(TBCalcVazaoMinima::CoeficienteVariacao(0.5), 0.5227, 1e-4);
    // Close to 0 it is about πk/√6, not lost to cancellation.
    EXPECT_NEAR(TBCalcVazaoMinima::CoeficienteVariacao(1e-4) / (M_PI * 1e-4 / std::sqrt(6.0)), 1, 1e-3);
}

namespace {

// Minima with a given mean and population cv.
TVetorFloat ComCV(double media, double cv)
{
    const double s = cv * media;
    return {media - s, media + s};  // two values: population deviation s
}

}  // namespace

TEST(CalcVazaoMinima, AjusteDeWeibull)
{
    const struct {
        double cv, k;
    } casos[] = {{1.0, 1.0}, {0.5, 0.47595}};
    for (const auto &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        const TVetorFloat x = ComCV(20, c.cv);
        TVetorFloat abscissas, f, tr;
        double qt5, qt10;
        TBCalcVazaoMinima::AjustarWeibull(x, abscissas, f, tr, qt5, qt10);
        // The mean of the distribution is α·Γ(1 + k), so the sample mean of 20 fixes the scale
        // once k is known.
        const double alfa = 20 / FuncaoGama(c.k + 1);
        // For minima the 10-year flow is the one not exceeded with probability 0.1. With k = 1 and
        // α = 20 it is about 2.11, and the 5-year flow about 4.46.
        EXPECT_NEAR(qt10, alfa * std::pow(-std::log(0.9), c.k), 1e-3 * alfa) << c.cv;
        EXPECT_NEAR(qt5, alfa * std::pow(-std::log(0.8), c.k), 1e-3 * alfa) << c.cv;
        EXPECT_LT(qt10, qt5);
        // 25 points from trunc(x1 - 1) to trunc(xn + 1).
        ASSERT_EQ(abscissas.size(), 25);
        // With cv 1 the sample is {0, 40}, where trunc(-1) is raised to 1. With cv 0.5 it is {10,
        // 30} and the curve runs from 9 to 31.
        EXPECT_EQ(abscissas.first(), std::max(1.0, std::trunc(x.first() - 1)));
        EXPECT_NEAR(abscissas.last(), std::trunc(x.last() + 1), 1e-9);
        for (int i = 0; i < 25; ++i) {
            EXPECT_NEAR(f[i], 1 - std::exp(-std::pow(abscissas[i] / alfa, 1 / c.k)), 1e-3);
            EXPECT_DOUBLE_EQ(tr[i], 1 / f[i]);
        }
    }
}

TEST(CalcVazaoMinima, NumeroDePontosDaCurva)
{
    const struct {
        int n, pontos;
    } casos[] = {{2, 25}, {14, 25}, {15, 25}, {20, 30}};
    for (const auto &c : casos) {
        TVetorFloat x;
        for (int i = 0; i < c.n; ++i)
            x << 5 + i;
        TVetorFloat a, f, tr;
        double qt5, qt10;
        TBCalcVazaoMinima::AjustarWeibull(x, a, f, tr, qt5, qt10);
        EXPECT_EQ(a.size(), c.pontos) << c.n;
    }
    // Smallest minimum 0.4: the curve starts at 1.
    TVetorFloat a, f, tr;
    double qt5, qt10;
    TBCalcVazaoMinima::AjustarWeibull({0.4, 3.2}, a, f, tr, qt5, qt10);
    EXPECT_EQ(a.first(), 1);
    EXPECT_EQ(a.last(), 4);
}

TEST(CalcVazaoMinima, AjusteImpossivelEhDadoInvalido)
{
    // One value or equal values have no spread, and the other samples have a mean of zero or
    // below, so no usable coefficient of variation exists.
    const TVetorFloat casos[] = {{5}, {3, 3, 3}, {0, 0}, {-1, 1}, {-2, -1}};
    for (const TVetorFloat &x : casos) {
        SCOPED_TRACE(NumeroCaso(casos, x));
        // The outputs start with leftovers to show that they are cleared even when the call
        // throws.
        TVetorFloat a{1}, f{1}, tr{1};
        double qt5 = 9, qt10 = 9;
        EXPECT_THROW(TBCalcVazaoMinima::AjustarWeibull(x, a, f, tr, qt5, qt10), EBDadoInvalido) << x.size();
        EXPECT_TRUE(a.isEmpty() && f.isEmpty() && tr.isEmpty());
        EXPECT_EQ(qt5, 0);
        EXPECT_EQ(qt10, 0);
    }
    // No minima at all: nothing to fit, nothing raised.
    TVetorFloat a{1}, f{1}, tr{1};
    double qt5 = 9, qt10 = 9;
    EXPECT_NO_THROW(TBCalcVazaoMinima::AjustarWeibull({}, a, f, tr, qt5, qt10));
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(qt5, 0);
    EXPECT_EQ(qt10, 0);
}

TEST(CalcVazaoMinima, ProbabilidadesPequenasNaoViramZero)
{
    // (x/α)^β = 1e-20: F ≈ 1e-20, where 1 - exp(-u) would give exactly 0.
    const double beta = 2, alfa = 1;
    // The arguments are x, shape and scale; here the shape itself is passed, not its inverse k.
    const double f = TBCalcVazaoMinima::ProbabilidadeWeibull(1e-10, beta, alfa);
    EXPECT_GT(f, 0);
    // The ratio is compared because an absolute tolerance would also accept a result of 0.
    EXPECT_NEAR(f / 1e-20, 1, 1e-12);
    EXPECT_EQ(TBCalcVazaoMinima::ProbabilidadeWeibull(0, beta, alfa), 0);
    EXPECT_EQ(TBCalcVazaoMinima::ProbabilidadeWeibull(-3, beta, alfa), 0);

    // A very long return period: -ln(1 - 1/T) ≈ 1/T.
    const double q = TBCalcVazaoMinima::QuantilWeibull(1e17, 1, 1);
    // 1 - 1e-17 rounds to exactly 1 in a double, so taking its plain logarithm would give 0.
    EXPECT_GT(q, 0);
    EXPECT_NEAR(q / 1e-17, 1, 1e-12);
    // Quantile and probability are inverse to each other.
    const double x = TBCalcVazaoMinima::QuantilWeibull(10, 2.1, 15);
    EXPECT_NEAR(TBCalcVazaoMinima::ProbabilidadeWeibull(x, 2.1, 15), 0.1, 1e-15);

    // T = 1 would need the logarithm of 0; the next two calls pass a zero shape and a zero scale.
    EXPECT_THROW(TBCalcVazaoMinima::QuantilWeibull(1, 2, 1), EBDadoInvalido);
    EXPECT_THROW(TBCalcVazaoMinima::QuantilWeibull(10, 0, 1), EBDadoInvalido);
    EXPECT_THROW(TBCalcVazaoMinima::ProbabilidadeWeibull(1, 1, 0), EBDadoInvalido);
}

TEST(CalcVazaoMinima, PontoComProbabilidadeZeroNaoTemTempoDeRetorno)
{
    // Minima that barely vary: a very steep fit whose lowest abscissa has F
    // below the smallest double.
    TVetorFloat a, f, tr;
    double qt5, qt10;
    // The variation is about 5e-7, which makes the shape about 2.5 million. At 999 the power
    // underflows to 0, and at 1001 it is so large that F rounds to 1.
    TBCalcVazaoMinima::AjustarWeibull({1000, 1000.001}, a, f, tr, qt5, qt10);
    ASSERT_EQ(a.size(), 25);
    EXPECT_EQ(a.first(), 999);
    EXPECT_EQ(f.first(), 0);
    EXPECT_TRUE(EhNulo(tr.first()));
    EXPECT_EQ(f.last(), 1);
    EXPECT_EQ(tr.last(), 1);
    for (int i = 0; i < a.size(); ++i) {
        EXPECT_FALSE(std::isnan(f[i]) || std::isinf(f[i])) << i;
        EXPECT_FALSE(std::isnan(tr[i]) || std::isinf(tr[i])) << i;
    }
    EXPECT_GT(qt10, 999);
    EXPECT_LT(qt10, qt5);
    EXPECT_LT(qt5, 1001);
}

TEST(CalcVazaoMinima, TempoDeRetornoNuloQuandoUmSobreFNaoEhFinito)
{
    struct Caso {
        double f;
        double esperado;  // NULO_REAL: no return period
    };
    // The reciprocal of 2^-1022 is 2^1022 and still fits a double, while that of 2^-1025 does not.
    const double menorNormal = std::numeric_limits<double>::min();
    const Caso casos[] = {
        {0.5, 2},
        {1, 1},
        {1e-300, 1 / 1e-300},
        {menorNormal, 1 / menorNormal},
        {std::numeric_limits<double>::denorm_min(), NULO_REAL},  // 1/F is +inf
        {menorNormal / 8, NULO_REAL},                            // subnormal: 1/F overflows
        {0, NULO_REAL},
        {-0.0, NULO_REAL},
        {std::numeric_limits<double>::quiet_NaN(), NULO_REAL},
    };
    for (const Caso &c : casos) {
        const double t = TBCalcVazaoMinima::TempoRetorno(c.f);
        if (EhNulo(c.esperado))
            EXPECT_TRUE(EhNulo(t)) << c.f << " gave " << t;
        else
            EXPECT_EQ(t, c.esperado) << c.f;
    }
}
