/*
 * Checks three calculations on field measurements: the sediment discharge of one sample, the
 * points of a rating curve and the geometry table of a cross-section. Small builders create a
 * valid input, and each test changes what it needs before comparing the result with hand-worked
 * formulas. Stages are given in centimetres while depths and widths are in metres, so many
 * expected values contain a division by 100. Missing or impossible input is expected to leave
 * nulls or empty tables, except for a curve range too large to list, which throws.
 */
#include "calc/CalcMedicoes.h"
#include "core/Constantes.h"
#include "core/Excecoes.h"
#include "common/CasosTeste.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The defaults form a complete measurement; a test overrides only the arguments it is about.
TBSedimentos Sedimento(double cota, double vazao = 10, double largura = 20, double vel = 0.8,
                       double concentracao = 100)
{
    TBSedimentos s;
    s.Cota = cota;
    s.Vazao = vazao;
    s.Largura = largura;
    s.VelMedia = vel;
    s.ConcentracaoMatSuspensao = concentracao;
    return s;
}

// Gathers the seven computed figures so that a test can require the same of all of them, such as
// being null.
std::vector<double> FigurasSedimentos(const TBSedimentos &s)
{
    return {s.DescargaSolidaMedida,   s.DescargaSolidaNaoMedidaAprox, s.ConcentracaoRelativa,
            s.RazaoDeEficiencia,      s.FatorDeCorrecao,              s.DescargaSolidaNaoMedida,
            s.DescargaSolidaTotal};
}

// Colby coefficient and exponent at depth h by log-log interpolation between two nodes.
double Interpolar(double h, double d1, double d2, double v1, double v2)
{
    // At h = d1 the power is 1 and the result is v1; at h = d2 it is v2 / v1 and the result is v2.
    // Outside the nodes the same log-log line is extended.
    return v1 * std::pow(h / d1, std::log(v1 / v2) / std::log(d1 / d2));
}

}  // namespace

TEST(CalcSedimentos, FigurasDeUmaMedicao)
{
    // Stage 100 cm: exactly the node 1.0 m (coefficient 903.6329, exponent 2.04045).
    TBSedimentos s = Sedimento(100);
    TBCalcSedimentos::CalcularDescargaSolida(s);
    // 0.0864 × discharge 10 × concentration 100.
    EXPECT_NEAR(s.DescargaSolidaMedida, 86.4, 1e-9);
    // The first estimate of the unmeasured part depends on velocity alone, and is about 18.24
    // here.
    const double aprox = 38.898 * std::pow(0.8, 3.3935);
    EXPECT_NEAR(s.DescargaSolidaNaoMedidaAprox, aprox, 1e-9);
    const double relativa = 903.6329 * std::pow(0.8, 2.04045);
    EXPECT_NEAR(s.ConcentracaoRelativa, relativa, 1e-9);
    // The measured concentration of 100 is divided by the relative one, about 573, which gives
    // roughly 0.174.
    EXPECT_NEAR(s.RazaoDeEficiencia, 100 / relativa, 1e-12);
    const double fator = 1.181256 * std::pow(100 / relativa, 0.4793036);
    EXPECT_NEAR(s.FatorDeCorrecao, fator, 1e-12);
    // The estimate is per metre of width, so the corrected value, about 9.33, is multiplied by the
    // width of 20. This gives about 187, and a total of about 273.
    EXPECT_NEAR(s.DescargaSolidaNaoMedida, aprox * fator * 20, 1e-9);
    EXPECT_NEAR(s.DescargaSolidaTotal, 86.4 + aprox * fator * 20, 1e-9);
}

TEST(CalcSedimentos, InterpolacaoPorClasseDeProfundidade)
{
    const struct {
        // The stage in cm, the two depth nodes in m around it, and the coefficients (a) and
        // exponents (b) at those nodes.
        double cota, d1, d2, a1, a2, b1, b2;
    } casos[] = {
        {150, 1.0, 2.0, 903.6329, 591.8268, 2.04045, 2.22671},          // class 3
        {10, 0.2, 0.5, 2216.167, 1324.406, 1.72235, 1.9179},            // below 0.2: class 1
        {50, 0.5, 1.0, 1324.406, 903.6329, 1.9179, 2.04045},            // exactly a node
        {1999, 10.0, 20.0, 207.436, 72.248136, 2.810729, 3.410587},
        {3500, 20.0, 30.0, 72.248136, 22.54534, 3.410587, 4.096446},    // extrapolated above 30 m
    };
    for (const auto &c : casos) {
        TBSedimentos s = Sedimento(c.cota);
        TBCalcSedimentos::CalcularDescargaSolida(s);
        const double h = c.cota / 100;
        // Coefficient and exponent are interpolated separately before the velocity is applied. At
        // 150 cm the coefficient falls between 903.6 and 591.8, at about 705.
        const double a = Interpolar(h, c.d1, c.d2, c.a1, c.a2);
        const double b = Interpolar(h, c.d1, c.d2, c.b1, c.b2);
        EXPECT_NEAR(s.ConcentracaoRelativa, a * std::pow(0.8, b), 1e-9 * a) << c.cota;
    }
}

TEST(CalcSedimentos, EntradaFaltandoDeixaTudoNulo)
{
    for (int faltando = 0; faltando < 5; ++faltando) {
        TBSedimentos s = Sedimento(100);
        // One of the five inputs is replaced by the null in each pass, so each is shown to be
        // required.
        double *campos[] = {&s.Cota, &s.Vazao, &s.Largura, &s.VelMedia, &s.ConcentracaoMatSuspensao};
        *campos[faltando] = NULO_REAL;
        s.DescargaSolidaTotal = 5;  // stale figure of an earlier computation
        TBCalcSedimentos::CalcularDescargaSolida(s);
        for (double f : FigurasSedimentos(s))
            EXPECT_TRUE(EhNulo(f)) << faltando;
    }
}

TEST(CalcSedimentos, FalhasAritmeticasNaoLevantamENaoDeixamNaN)
{
    // A stage of 0 or below: no depth class, every figure null, nothing raised.
    for (double cota : {0.0, -20.0}) {
        SCOPED_TRACE(cota);
        TBSedimentos s = Sedimento(cota);
        // Even the measured discharge, which needs no depth, is null here, unlike in the velocity
        // cases below, where it stays at 86.4.
        EXPECT_NO_THROW(TBCalcSedimentos::CalcularDescargaSolida(s));
        for (double f : FigurasSedimentos(s))
            EXPECT_TRUE(EhNulo(f)) << cota;
    }
    // Zero velocity: the relative concentration is 0 and the steps after it fail.
    TBSedimentos s = Sedimento(100, 10, 20, 0);
    TBCalcSedimentos::CalcularDescargaSolida(s);
    EXPECT_NEAR(s.DescargaSolidaMedida, 86.4, 1e-9);
    EXPECT_EQ(s.DescargaSolidaNaoMedidaAprox, 0);
    EXPECT_EQ(s.ConcentracaoRelativa, 0);
    // The efficiency ratio would be 100 / 0, and the null passes on to the correction factor and
    // the total.
    EXPECT_TRUE(EhNulo(s.RazaoDeEficiencia));
    EXPECT_TRUE(EhNulo(s.FatorDeCorrecao));
    EXPECT_TRUE(EhNulo(s.DescargaSolidaTotal));
    // Negative velocity: the power has no real value.
    s = Sedimento(100, 10, 20, -0.5);
    TBCalcSedimentos::CalcularDescargaSolida(s);
    EXPECT_NEAR(s.DescargaSolidaMedida, 86.4, 1e-9);
    // std::pow of a negative base with a fractional exponent gives NaN, which must reach the
    // record as a null.
    for (double f : FigurasSedimentos(s))
        EXPECT_FALSE(std::isnan(f));
    EXPECT_TRUE(EhNulo(s.DescargaSolidaNaoMedidaAprox));
    EXPECT_TRUE(EhNulo(s.DescargaSolidaTotal));
}

namespace {

// Gives Q = 1 + 10h, so a stage of 200 cm has a discharge of 21.
TBCurvaDescarga CurvaLinear(double minima, double maxima)
{
    TBCurvaDescarga c;
    c.TipoCurva = CURVA_EQUACAO;
    c.TipoEquacao = EQUACAO_LINEAR;
    c.CoefA0 = 1;
    c.CoefA1 = 10;  // h in metres
    c.CoefA2 = c.CoefA3 = 0;
    c.CotaMinima = minima;
    c.CotaMaxima = maxima;
    return c;
}

}  // namespace

TEST(CalcCurvaDescarga, PontosDaCurva)
{
    const struct {
        double minima, maxima, passo;
        TVetorFloat cotas;
    } casos[] = {
        {100, 300, 50, {100, 150, 200, 250, 300}},
        {100, 320, 50, {100, 150, 200, 250, 300, 320}},
        {100, 250, 100, {100, 200, 250}},
        {100, 100, 10, {100}},
        {100, 300, 0, {}},
        {100, 300, -5, {}},
        {300, 100, 50, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        TBCurvaDescarga curva = CurvaLinear(c.minima, c.maxima);
        // The -1 entries show that old contents are removed, also in the cases that return no
        // points.
        TVetorFloat cotas{-1}, vazoes{-1};
        // The maximum stage is a point even when the step misses it: from 100 by 50, the value
        // after 300 would be 350, so 320 closes the list. Equal limits give one point, while
        // inverted limits or a step of zero or less give none.
        TBCalcCurvaDescarga::ObterPontos(curva, cotas, vazoes, c.passo);
        // (Qt's list comparison is not used on two empty lists: it hands memcmp a null pointer.)
        if (c.cotas.isEmpty())
            EXPECT_TRUE(cotas.isEmpty()) << c.maxima << " " << c.passo;
        else
            EXPECT_EQ(cotas, c.cotas) << c.maxima << " " << c.passo;
        ASSERT_EQ(vazoes.size(), cotas.size());
        for (int i = 0; i < cotas.size(); ++i)
            EXPECT_DOUBLE_EQ(vazoes[i], 1 + 10 * cotas[i] / 100);
    }
    TBCurvaDescarga semTipo = CurvaLinear(100, 300);
    // Without a curve type no stage has a discharge, so both lists end up empty.
    semTipo.TipoCurva = NULO_INT;
    TVetorFloat cotas{1}, vazoes{1};
    TBCalcCurvaDescarga::ObterPontos(semTipo, cotas, vazoes, 50);
    EXPECT_TRUE(cotas.isEmpty());
    EXPECT_TRUE(vazoes.isEmpty());
}

TEST(CalcCurvaDescarga, CotasSemVazaoFicamDeFora)
{
    // Q = h^700 overflows from 3 m on: those stages have no discharge.
    TBCurvaDescarga c;
    c.TipoCurva = CURVA_EQUACAO;
    c.TipoEquacao = EQUACAO_POTENCIA;
    c.CoefA = 1;
    c.CoefH0 = 0;
    c.CoefN = 700;
    c.CotaMinima = 100;
    c.CotaMaxima = 320;
    TVetorFloat cotas, vazoes;
    TBCalcCurvaDescarga::ObterPontos(c, cotas, vazoes, 50);
    // 2.5^700 is about 10^279 and fits a double, while 3^700 is about 10^334. The closing point at
    // 320 is dropped for the same reason.
    EXPECT_EQ(cotas, (TVetorFloat{100, 150, 200, 250}));
    EXPECT_EQ(vazoes.size(), 4);
}

TEST(CalcCurvaDescarga, UltimoPontoEhACotaMaximaMesmoComPassoFracionario)
{
    // Ten steps of 0.1 add up to 0.9999999999999999, not to 1.
    for (const double passo : {0.1, 0.7}) {
        SCOPED_TRACE(passo);
        TBCurvaDescarga c = CurvaLinear(0, 7);
        TVetorFloat cotas, vazoes;
        TBCalcCurvaDescarga::ObterPontos(c, cotas, vazoes, passo);
        ASSERT_FALSE(cotas.isEmpty());
        // 7 / 0.1 gives 70 steps and 71 points, and 7 / 0.7 gives 11. Accumulated rounding must
        // neither drop the last point nor add one just beside it.
        EXPECT_EQ(cotas.size(), qsizetype(std::lround(7 / passo)) + 1) << passo;
        EXPECT_EQ(cotas.last(), 7.0) << passo;
        EXPECT_EQ(vazoes.last(), c.CalcularVazao(7.0)) << passo;
    }
}

TEST(CalcCurvaDescarga, FaixaGrandeDemaisLevantaErroDeFaixa)
{
    TBCurvaDescarga c = CurvaLinear(0, 1e12);
    TVetorFloat cotas, vazoes;
    // The range asks for 10^15 points, so the call has to refuse it instead of filling the
    // vectors.
    EXPECT_THROW(TBCalcCurvaDescarga::ObterPontos(c, cotas, vazoes, 1e-3), ERangeError);
}

namespace {

// Each pair is a distance in metres and a stage in centimetres. Verticals are numbered from 1, and
// the step between table rows is in centimetres.
TBPerfilTransversal Perfil(std::initializer_list<std::pair<double, double>> verticais, double passo)
{
    TBPerfilTransversal p;
    int i = 1;
    for (const auto &[distancia, cota] : verticais) {
        p.SetVerticalDistancia(i, distancia);
        p.SetVerticalCota(i, cota);
        ++i;
    }
    p.ElmGeomPassoCota = passo;
    return p;
}

}  // namespace

TEST(CalcPerfilTransversal, SecaoEmV)
{
    TBPerfilTransversal p = Perfil({{0, 300}, {5, 100}, {10, 300}}, 50);
    double fundo, margem;
    TBCalcPerfilTransversal::CalcularGeometria(p, fundo, margem);
    EXPECT_EQ(fundo, 100);
    EXPECT_EQ(margem, 300);
    // Levels 100, 150, 200, 250 and 300, bottom and bank included.
    ASSERT_EQ(p.GetNumElmGeom(), 5);
    // Row 1 (1.0 m) all zeros.
    EXPECT_EQ(p.GetElmGeomAreaMolhada(1), 0);
    EXPECT_EQ(p.GetElmGeomPerimetroMolhado(1), 0);
    EXPECT_EQ(p.GetElmGeomLarguraSuperficial(1), 0);
    EXPECT_EQ(p.GetElmGeomRaioHidraulico(1), 0);
    EXPECT_EQ(p.GetElmGeomProfundidadeMedia(1), 0);
    // Row 3 (2.0 m): both slopes count their wetted halves.
    EXPECT_NEAR(p.GetElmGeomAreaMolhada(3), 2.5, 1e-12);
    // At half the height each slope is wet over 2.5 of its 5 m, so the width is 5 m and the area 5
    // × 1 / 2 = 2.5.
    EXPECT_NEAR(p.GetElmGeomLarguraSuperficial(3), 5, 1e-12);
    EXPECT_NEAR(p.GetElmGeomPerimetroMolhado(3), 2 * std::sqrt(1 + 2.5 * 2.5), 1e-12);
    EXPECT_NEAR(p.GetElmGeomPerimetroMolhado(3), 5.385, 1e-3);
    EXPECT_NEAR(p.GetElmGeomProfundidadeMedia(3), 0.5, 1e-12);
    // Hydraulic radius is area over wetted perimeter, about 0.464, whereas the mean depth above
    // divides the area by the surface width.
    EXPECT_NEAR(p.GetElmGeomRaioHidraulico(3), 2.5 / (2 * std::sqrt(7.25)), 1e-12);
    // Row 5 (3.0 m): the whole V, 10 m wide, 2 m deep.
    EXPECT_NEAR(p.GetElmGeomAreaMolhada(5), 10, 1e-12);
    EXPECT_NEAR(p.GetElmGeomLarguraSuperficial(5), 10, 1e-12);
}

TEST(CalcPerfilTransversal, ParaNaMargemMaisBaixa)
{
    // First vertical 250 cm, last 300 cm, step 40 cm from a bottom of 100 cm:
    // levels 100, 140, 180, 220 and the bank 250.
    TBPerfilTransversal p = Perfil({{0, 250}, {4, 100}, {8, 100}, {12, 300}}, 40);
    double fundo, margem;
    TBCalcPerfilTransversal::CalcularGeometria(p, fundo, margem);
    // The table ends at the lower of the two end verticals, since above 250 cm the left side no
    // longer contains the water.
    EXPECT_EQ(margem, 250);
    ASSERT_EQ(p.GetNumElmGeom(), 5);
    // At the bank level the flat bottom is 4 m wide under 1.5 m of water.
    const double largura = p.GetElmGeomLarguraSuperficial(5);
    // The left slope is fully wet (4 m), the bottom adds 4 m, and the right slope, rising 200 cm
    // in 4 m, is wet for 3 m: 11 m in all.
    EXPECT_NEAR(largura, 4 + 4 + 4 * 150.0 / 200, 1e-9);
    // A triangle of 3, a rectangle of 6 and a triangle of 2.25 make 11.25 m².
    EXPECT_NEAR(p.GetElmGeomAreaMolhada(5), 1.5 * 4 / 2 + 1.5 * 4 + 1.5 * 3 / 2, 1e-9);
}

TEST(CalcPerfilTransversal, CasosSemTabela)
{
    double fundo = 1, margem = 1;
    TBPerfilTransversal vazio = Perfil({}, 50);
    TBCalcPerfilTransversal::CalcularGeometria(vazio, fundo, margem);
    EXPECT_TRUE(EhNulo(fundo) && EhNulo(margem));
    EXPECT_EQ(vazio.GetNumElmGeom(), 0);

    for (double passo : {0.0, -10.0, NULO_REAL}) {
        SCOPED_TRACE(passo);
        TBPerfilTransversal p = Perfil({{0, 300}, {5, 100}, {10, 300}}, passo);
        // The leftover row makes the table non-empty, so a count of 0 proves that the call clears
        // it before giving up.
        p.SetElmGeomAreaMolhada(3, 9);  // left from an earlier computation
        TBCalcPerfilTransversal::CalcularGeometria(p, fundo, margem);
        EXPECT_TRUE(EhNulo(fundo)) << passo;
        EXPECT_EQ(p.GetNumElmGeom(), 0);
    }

    // The bottom at the bank: a single row of zeros.
    TBPerfilTransversal plano = Perfil({{0, 100}, {5, 100}}, 50);
    TBCalcPerfilTransversal::CalcularGeometria(plano, fundo, margem);
    // Bottom and bank are the same level, so there is nothing to step through and only the bottom
    // row remains.
    ASSERT_EQ(plano.GetNumElmGeom(), 1);
    EXPECT_EQ(plano.GetElmGeomAreaMolhada(1), 0);
    EXPECT_EQ(plano.GetElmGeomLarguraSuperficial(1), 5);  // both ends at the water level are wet
}
