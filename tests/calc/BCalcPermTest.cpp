/*
 * Checks permanence curves, which give each value the probability of being reached or exceeded.
 * CalcularCurvas sorts values together with their dates and fills row 0 with the whole series and
 * rows 1 to 12 with the months. The value at index i of n gets (n - i) / (n + 1). CalcularResumo
 * then interpolates these curves at evenly spaced probabilities, from the highest to the lowest.
 */
#include "calc/BCalcPerm.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"

#include <gtest/gtest.h>
#include "common/DatasTeste.h"

namespace {

struct Curvas {
    TMatrizFloat valores, probabilidades, resumoProb, resumoValores;
};

// Takes its arguments by value because CalcularCurvas reorders the vectors it is given.
Curvas Calcular(TVetorData datas, TVetorFloat valores)
{
    Curvas c;
    TBCalcPerm::CalcularCurvas(datas, valores, c.valores, c.probabilidades);
    TBCalcPerm::CalcularResumo(c.valores, c.probabilidades, 0.01, 1.0, 0.01, c.resumoProb, c.resumoValores);
    return c;
}


}  // namespace

TEST(CalcPerm, QuatroValores)
{
    const Curvas c = Calcular({Dia(3, 1, 2001), Dia(1, 1, 2001), Dia(4, 1, 2001), Dia(2, 1, 2001)},
                              {30, 10, 40, 20});
    EXPECT_EQ(c.valores[0], (TVetorFloat{10, 20, 30, 40}));
    ASSERT_EQ(c.probabilidades[0].size(), 4);
    const double esperadas[] = {0.8, 0.6, 0.4, 0.2};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(c.probabilidades[0][i], esperadas[i], 1e-15);
    ASSERT_EQ(c.resumoValores[0].size(), 100);
    ASSERT_EQ(c.resumoProb[0].size(), 100);
    EXPECT_DOUBLE_EQ(c.resumoValores[0][0], 10);   // 100 %: the minimum
    // Index i stands for 100 - i percent. 70 % lies halfway between 0.8 (value 10) and 0.6 (value
    // 20), hence 15; beyond the outer probabilities the nearest value is held.
    EXPECT_NEAR(c.resumoValores[0][30], 15, 1e-9); // 70 %
    EXPECT_NEAR(c.resumoValores[0][50], 25, 1e-9); // 50 %
    EXPECT_DOUBLE_EQ(c.resumoValores[0][99], 40);  // 1 %: the maximum
    EXPECT_EQ(c.resumoProb[0][99], 0.01);
    EXPECT_NEAR(c.resumoProb[0][95], 0.05, 1e-12);
    EXPECT_EQ(c.resumoProb[0][0], 1.0);
    // All in January: row 1 equals row 0, the other months are empty.
    EXPECT_EQ(c.valores[1], c.valores[0]);
    EXPECT_TRUE(c.valores[2].isEmpty());
    // In the summary -1 marks a month without data.
    EXPECT_EQ(c.resumoValores[2], TVetorFloat(100, -1.0));
}

TEST(CalcPerm, OrdenaAsEntradasComAsDatas)
{
    TVetorData datas{Dia(1, 3, 2001), Dia(1, 2, 2001), Dia(2, 2, 2001), Dia(1, 1, 2001)};
    TVetorFloat valores{5, 2, 5, 1};
    TMatrizFloat v, q;
    TBCalcPerm::CalcularCurvas(datas, valores, v, q);
    EXPECT_EQ(valores, (TVetorFloat{1, 2, 5, 5}));
    // Equal values keep their input order: March before 2 February.
    EXPECT_EQ(datas, (TVetorData{Dia(1, 1, 2001), Dia(1, 2, 2001), Dia(1, 3, 2001), Dia(2, 2, 2001)}));
    EXPECT_EQ(v[2], (TVetorFloat{2, 5}));
    EXPECT_EQ(v[3], (TVetorFloat{5}));
    // Each month ranks by its own count: two values in February give 2 / 3, one in March gives 1 /
    // 2.
    EXPECT_NEAR(q[2][0], 2.0 / 3, 1e-15);
    EXPECT_NEAR(q[3][0], 0.5, 1e-15);
}

TEST(CalcPerm, UmEDoisValores)
{
    Curvas c = Calcular({Dia(5, 6, 2001)}, {7});
    EXPECT_EQ(c.probabilidades[0], TVetorFloat{0.5});
    EXPECT_EQ(c.resumoValores[0], TVetorFloat(100, 7.0));

    c = Calcular({Dia(5, 6, 2001), Dia(6, 6, 2001)}, {20, 10});
    EXPECT_NEAR(c.probabilidades[0][0], 2.0 / 3, 1e-15);
    EXPECT_NEAR(c.probabilidades[0][1], 1.0 / 3, 1e-15);
    EXPECT_NEAR(c.resumoValores[0][50], 15, 1e-9);  // 0.50
    // 0.90 lies above the highest probability, 2 / 3, so the minimum is kept without
    // extrapolating.
    EXPECT_EQ(c.resumoValores[0][10], 10);          // 0.90
    EXPECT_EQ(c.resumoValores[0][80], 20);          // 0.20
}

TEST(CalcPerm, SerieVazia)
{
    const Curvas c = Calcular({}, {});
    ASSERT_EQ(c.valores.size(), 13);
    ASSERT_EQ(c.probabilidades.size(), 13);
    for (int r = 0; r < 13; ++r) {
        EXPECT_TRUE(c.valores[r].isEmpty());
        EXPECT_TRUE(c.probabilidades[r].isEmpty());
        EXPECT_EQ(c.resumoValores[r], TVetorFloat(100, -1.0));
        // The probability axis is filled even when there are no values.
        EXPECT_EQ(c.resumoProb[r].size(), 100);
    }
}

TEST(CalcPerm, PassoInvalidoNaoPrendeOLaco)
{
    const Curvas c = Calcular({Dia(1, 1, 2001)}, {3});
    // The old content of rv has to be replaced, not kept.
    TMatrizFloat rp, rv{{9}};
    for (double passo : {0.0, -0.01}) {
        SCOPED_TRACE(passo);
        TBCalcPerm::CalcularResumo(c.valores, c.probabilidades, 0.01, 1.0, passo, rp, rv);
        EXPECT_EQ(rv[0], TVetorFloat{3});
        // A step that cannot advance yields a single point, at the lower bound.
        EXPECT_EQ(rp[0], TVetorFloat{0.01});
    }
}

TEST(CalcPerm, VetoresDeTamanhosDiferentes)
{
    TVetorData datas{1, 2};
    TVetorFloat valores{1};
    TMatrizFloat v, q;
    EXPECT_THROW(TBCalcPerm::CalcularCurvas(datas, valores, v, q), EBDadoInvalido);
}
