/*
 * Pins down how a rating curve turns stage into discharge and back, by equation or by table, and
 * how curves and cross sections store, describe and merge their data. The builders fill only the
 * fields a case needs, so the rest stay null, and CurvaTest runs both directions of each case
 * through EsperarValor. Whatever cannot be computed must come back as NULO_REAL, not as infinity,
 * NaN or an exception. The row arrays count from 1 and grow on writing, and reading outside them
 * throws ERangeError. PreencherBrancos copies from the imported record only what the permanent one
 * lacks.
 */
#include "core/CurvaDescarga.h"
#include "core/Datas.h"
#include "core/Excecoes.h"
#include "common/LocaleTeste.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <initializer_list>
#include <limits>

namespace {
constexpr double N = NULO_REAL;

// Q = a * (h / 100 - h0)^n, where h0 is on the scale of h / 100: with a = 10, h0 = 0.5 and n = 2,
// a stage of 150 gives 10 * 1^2 = 10.
TBCurvaDescarga Potencia(double a, double h0, double n)
{
    TBCurvaDescarga c;
    c.TipoCurva = CURVA_EQUACAO;
    c.TipoEquacao = EQUACAO_POTENCIA;
    c.CoefA = a;
    c.CoefH0 = h0;
    c.CoefN = n;
    return c;
}

// Pass NULO_REAL for a coefficient to leave it missing. Those above the degree chosen by tipo are
// not needed, but a missing one within it makes the discharge null.
TBCurvaDescarga Polinomio(int tipo, double a0, double a1, double a2, double a3)
{
    TBCurvaDescarga c;
    c.TipoCurva = CURVA_EQUACAO;
    c.TipoEquacao = tipo;
    c.CoefA0 = a0;
    c.CoefA1 = a1;
    c.CoefA2 = a2;
    c.CoefA3 = a3;
    return c;
}

// Row i stands for the stage cotaMinima + (i - 1) * passo, so Tabela(100, 50, {1, 3, 7}) pairs
// 100, 150 and 200 with 1, 3 and 7. The stage array stays empty, because the calculation does not
// read it.
TBCurvaDescarga Tabela(double cotaMinima, double passo, std::initializer_list<double> vazoes)
{
    TBCurvaDescarga c;
    c.TipoCurva = CURVA_TABELA;
    c.CotaMinima = cotaMinima;
    c.TabelaPassoCota = passo;
    int i = 1;
    for (double q : vazoes)
        c.SetTabelaVazao(i++, q);
    return c;
}

// Null is a sentinel number and must match exactly; other results get an absolute tolerance of
// 1e-9.
void EsperarValor(double obtido, double esperado)
{
    if (EhNulo(esperado)) {
        EXPECT_EQ(obtido, NULO_REAL);
    } else {
        EXPECT_TRUE(std::isfinite(obtido));
        EXPECT_NEAR(obtido, esperado, 1e-9);
    }
}
} // namespace

// ---- Forward and inverse evaluations, one table of cases ---------------------------------

struct CasoCurva {
    const char *nome;
    TBCurvaDescarga curva;
    double entrada;
    double vazao;  // CalcularVazao(entrada)
    double cotaDe; // discharge whose stage is asked
    double cota;   // CalcularCota(cotaDe)
};

class CurvaTest : public ::testing::TestWithParam<CasoCurva> {};

// The two calls are independent: cotaDe need not be the discharge found for entrada, so one case
// can test an unrelated edge in each direction.
TEST_P(CurvaTest, VazaoECota)
{
    const auto &c = GetParam();
    EsperarValor(c.curva.CalcularVazao(c.entrada), c.vazao);
    EsperarValor(c.curva.CalcularCota(c.cotaDe), c.cota);
}

// The power inverse is 100 * ((q / a)^(1 / n) + h0), rounded half to even: for q = 40, a = 10, h0
// = 0.5 and n = 2 it is 100 * (2 + 0.5) = 250. It is null for q = 0, for n = 0 and when q / a
// overflows. A negative quotient works only if 1 / n is whole: n = 0.5 squares -2 into 4, giving
// 400, while n = 2 would need a square root of -4. Below h0 the discharge is 0. Polynomials have
// no inverse, so their stage is null even when the discharge is known.
INSTANTIATE_TEST_SUITE_P(
    Equacoes, CurvaTest,
    ::testing::Values(
        CasoCurva{"PotenciaBasica", Potencia(10, 0.5, 2), 150, 10, 10, 150},
        CasoCurva{"PotenciaAbaixoDeH0DaZero", Potencia(10, 0.5, 2), 40, 0, 0, N},
        CasoCurva{"PotenciaEmH0", Potencia(10, 0.5, 2), 50, 0, 40, 250},
        CasoCurva{"PotenciaExpoenteZero", Potencia(7, 0.5, 0), 900, 7, 7, N},
        CasoCurva{"PotenciaExpoenteFracionario", Potencia(2, 0, 0.5), 400, 4, 4, 400},
        CasoCurva{"PotenciaInversaMeioParaPar", Potencia(1, 0, 1), 112.5, 1.125, 1.125, 112},
        CasoCurva{"PotenciaInversaMeioParaParAcima", Potencia(1, 0, 1), 137.5, 1.375, 1.375, 138},
        CasoCurva{"PotenciaInversaArredonda", Potencia(1, 0, 1), 100, 1, 1.234, 123},
        CasoCurva{"PotenciaAZeroNaoInverte", Potencia(0, 0, 1), 100, 0, 1, N},
        CasoCurva{"PotenciaExpoenteNegativoEmH0", Potencia(1, 1, -1), 100, N, 1, 200},
        CasoCurva{"PotenciaLogDeNegativoNaInversa", Potencia(1, 0, 2), 200, 4, -4, N},
        CasoCurva{"PotenciaInversaComExpoenteInteiroAceitaNegativo", Potencia(1, 0, 0.5), 400, 2,
                  -2, 400},
        CasoCurva{"PotenciaEstouro", Potencia(1e300, 0, 10), 1e6, N, 1e300, 100},
        CasoCurva{"PotenciaEstouroNaInversa", Potencia(1e-300, 0, 0.1), 100, 1e-300, 1e10, N},
        CasoCurva{"PotenciaCoeficienteNulo", Potencia(N, 0.5, 2), 150, N, 10, N},
        CasoCurva{"Linear", Polinomio(EQUACAO_LINEAR, 1, 2, N, N), 150, 4, 4, N},
        CasoCurva{"Parabolica", Polinomio(EQUACAO_PARABOLICA, 1, 2, 3, N), 200, 17, 17, N},
        CasoCurva{"Cubica", Polinomio(EQUACAO_CUBICA, 1, 2, 3, 1), 200, 25, 25, N},
        CasoCurva{"CubicaSemA3", Polinomio(EQUACAO_CUBICA, 1, 2, 3, N), 200, N, 25, N},
        CasoCurva{"ParabolicaSemA2", Polinomio(EQUACAO_PARABOLICA, 1, 2, N, 1), 200, N, 1, N},
        CasoCurva{"TipoEquacaoNulo", Polinomio(NULO_INT, 1, 2, 3, 4), 200, N, 1, N},
        CasoCurva{"TipoEquacaoDesconhecido", Polinomio(5, 1, 2, 3, 4), 200, N, 1, N},
        CasoCurva{"CotaNula", Potencia(10, 0.5, 2), N, N, N, N}),
    [](const auto &info) { return std::string(info.param.nome); });

// Discharge is interpolated between rows and extended along the end segments: stage 75 gives 1 -
// 0.5 * 2 = 0, and 250 gives 7 + 4 = 11. The inverse does not extrapolate, so 8 and 0.5 are null
// for rows 1, 3, 7. If several segments contain the discharge, the last one wins: for 1, 3, 2, 3 a
// discharge of 2.5 fits at 7.5, 15 and 25, and 25 is returned. A flat segment answers with the
// stage where it starts. Fewer than two rows, or a null among the rows, gives null both ways.
INSTANTIATE_TEST_SUITE_P(
    Tabelas, CurvaTest,
    ::testing::Values(
        CasoCurva{"Interpola", Tabela(100, 50, {1, 3, 7}), 125, 2, 5, 175},
        CasoCurva{"ExtrapolaAbaixo", Tabela(100, 50, {1, 3, 7}), 75, 0, 8, N},
        CasoCurva{"ExtrapolaAcima", Tabela(100, 50, {1, 3, 7}), 250, 11, 0.5, N},
        CasoCurva{"PrimeiraLinha", Tabela(100, 50, {1, 3, 7}), 100, 1, 1, 100},
        CasoCurva{"UltimaLinha", Tabela(100, 50, {1, 3, 7}), 200, 7, 7, 200},
        CasoCurva{"LinhaDoMeio", Tabela(100, 50, {1, 3, 7}), 150, 3, 3, 150},
        CasoCurva{"UltimoSegmentoVence", Tabela(0, 10, {1, 3, 2, 3}), 15, 2.5, 2.5, 25},
        CasoCurva{"PrimeiroSegmentoMeioParaPar", Tabela(0, 10, {1, 3, 2, 3}), 5, 2, 1.5, 2},
        CasoCurva{"SegmentoPlanoNoFim", Tabela(0, 10, {1, 2, 2}), 20, 2, 2, 10},
        CasoCurva{"SoSegmentoPlano", Tabela(0, 10, {2, 2}), 5, 2, 2, 0},
        CasoCurva{"PlanoSeguidoDeSubida", Tabela(0, 10, {1, 2, 2, 3}), 30, 3, 2, 20},
        CasoCurva{"UmaLinha", Tabela(100, 50, {1}), 100, N, 1, N},
        CasoCurva{"SemLinhas", Tabela(100, 50, {}), 100, N, 1, N},
        CasoCurva{"CotaMinimaNula", Tabela(N, 50, {1, 3}), 100, N, 2, N},
        CasoCurva{"PassoNulo", Tabela(100, N, {1, 3}), 100, N, 2, N},
        CasoCurva{"PassoZero", Tabela(100, 0, {1, 3}), 100, N, 2, 100},
        CasoCurva{"LinhaSemVazao", Tabela(100, 50, {1, N, 3}), 125, N, 2, N},
        CasoCurva{"PassoNegativo", Tabela(100, -50, {1, 3, 7}), 50, 3, 5, 25}),
    [](const auto &info) { return std::string(info.param.nome); });

// The curve holds a usable equation and a usable table at once, so a fallback to either one would
// show up as a value instead of null.
TEST(TBCurvaDescarga, TipoCurvaNuloOuDesconhecidoDaNulo)
{
    for (int tipo : {NULO_INT, 0, 3}) {
        SCOPED_TRACE(tipo);
        TBCurvaDescarga c = Potencia(10, 0.5, 2);
        c.TipoCurva = tipo;
        c.CotaMinima = 0;
        c.TabelaPassoCota = 10;
        c.SetTabelaVazao(1, 1);
        c.SetTabelaVazao(2, 2);
        EXPECT_EQ(c.CalcularVazao(150), NULO_REAL);
        EXPECT_EQ(c.CalcularCota(10), NULO_REAL);
    }
}

// The stored stages are set to values that contradict the computed 100, 150 and 200; the results
// must stay those of the plain table.
TEST(TBCurvaDescarga, TabelaUsaCotasCalculadasNuncaTabelaCota)
{
    TBCurvaDescarga c = Tabela(100, 50, {1, 3, 7});
    c.SetTabelaCota(1, 0);
    c.SetTabelaCota(2, 999);
    c.SetTabelaCota(3, 5);
    EXPECT_DOUBLE_EQ(c.CalcularVazao(125), 2);
    EXPECT_DOUBLE_EQ(c.CalcularCota(5), 175);
}

// Potencia reports failure through its return value and delivers the power in r. A negative base
// is accepted with a whole exponent, an exponent of 0 gives 1, and 0 to a positive power gives 0.
// It returns false for a negative base with a fractional exponent, for 0 to a negative power and
// for overflow, as in 1e200 squared.
TEST(TBCurvaDescarga, PotenciaRegras)
{
    double r = -1;
    ASSERT_TRUE(TBCurvaDescarga::Potencia(-2, 3, r));
    EXPECT_EQ(r, -8);
    ASSERT_TRUE(TBCurvaDescarga::Potencia(-5, 0, r));
    EXPECT_EQ(r, 1);
    ASSERT_TRUE(TBCurvaDescarga::Potencia(0, 2.5, r));
    EXPECT_EQ(r, 0);
    ASSERT_TRUE(TBCurvaDescarga::Potencia(2, -2, r));
    EXPECT_EQ(r, 0.25);
    ASSERT_TRUE(TBCurvaDescarga::Potencia(4, 0.5, r));
    EXPECT_DOUBLE_EQ(r, 2);
    EXPECT_FALSE(TBCurvaDescarga::Potencia(-4, 0.5, r));
    EXPECT_FALSE(TBCurvaDescarga::Potencia(0, -0.5, r));
    EXPECT_FALSE(TBCurvaDescarga::Potencia(0, -1, r));
    EXPECT_FALSE(TBCurvaDescarga::Potencia(1e200, 2, r));
    EXPECT_FALSE(TBCurvaDescarga::Potencia(10, 1e6, r));
}

// Only exact halves go to the even neighbour, so 7.5 and 8.5 both become 8; 2.5001 is past the
// half and becomes 3.
TEST(TBCurvaDescarga, ArredondarMeioParaPar)
{
    EXPECT_EQ(TBCurvaDescarga::ArredondarPar(7.5), 8);
    EXPECT_EQ(TBCurvaDescarga::ArredondarPar(8.5), 8);
    EXPECT_EQ(TBCurvaDescarga::ArredondarPar(2.5), 2);
    EXPECT_EQ(TBCurvaDescarga::ArredondarPar(-2.5), -2);
    EXPECT_EQ(TBCurvaDescarga::ArredondarPar(-3.5), -4);
    EXPECT_EQ(TBCurvaDescarga::ArredondarPar(2.4999), 2);
    EXPECT_EQ(TBCurvaDescarga::ArredondarPar(2.5001), 3);
}

TEST(TBCurvaDescarga, TabelaCresceEVerificaLimites)
{
    TBCurvaDescarga c;
    EXPECT_EQ(c.GetNumTabelaVazao(), 0);
    EXPECT_THROW(c.GetTabelaVazao(1), ERangeError);
    // Writing row 3 of an empty table creates rows 1 and 2 as well, filled with 0.0 rather than
    // null.
    c.SetTabelaVazao(3, 7.5);
    EXPECT_EQ(c.GetNumTabelaVazao(), 3);
    EXPECT_EQ(c.GetTabelaVazao(1), 0.0);
    EXPECT_EQ(c.GetTabelaVazao(3), 7.5);
    EXPECT_THROW(c.GetTabelaVazao(4), ERangeError);
    EXPECT_THROW(c.GetTabelaVazao(0), ERangeError);
    EXPECT_THROW(c.SetTabelaVazao(0, 1), ERangeError);
    // A negative size is ignored: it neither throws nor empties the table.
    c.SetNumTabelaVazao(-1);
    EXPECT_EQ(c.GetNumTabelaVazao(), 3);
    c.SetTabelaCota(2, 150);
    c.SetNumTabelaVazao(1);
    EXPECT_EQ(c.GetNumTabelaVazao(), 1);
    EXPECT_EQ(c.GetNumTabelaCota(), 2);  // not touched
    EXPECT_EQ(c.GetTabelaCota(2), 150);
    EXPECT_EQ(c.GetTabelaCota(1), 0);
}

TEST(TBCurvaDescarga, NovaCurvaTudoNulo)
{
    TBCurvaDescarga c;
    EXPECT_EQ(c.TipoCurva, NULO_INT);
    EXPECT_EQ(c.TipoEquacao, NULO_INT);
    EXPECT_EQ(c.CoefA, NULO_REAL);
    EXPECT_EQ(c.TabelaPassoCota, NULO_REAL);
    EXPECT_TRUE(c.NumeroCurva.isEmpty());
    EXPECT_EQ(c.Importado, AREA_NOVO);
}

TEST(TBCurvaDescarga, Descricao)
{
    const TLocaleGuardado locale;
    TBCurvaDescarga c;
    c.EstacaoCodigo = 12345678;
    EXPECT_EQ(c.Descricao(), "12345678, -, Novo");
    c.PeriodoValidadeInicio = QDateParaData(QDate(2000, 1, 31));
    c.Importado = AREA_TEMPORARIO;
    // Removal takes precedence over the area: the text ends in Removido although Importado is
    // AREA_TEMPORARIO.
    c.Removido = REMOVIDO_SIM;
    EXPECT_EQ(c.Descricao(), "12345678, 31/01/2000, Removido");
}

// The discharge table is taken as a whole or not at all. A curve with two rows keeps both and does
// not gain the third, yet its blank scalar fields are still filled.
TEST(TBCurvaDescargaPreencher, TabelaSoEmCurvaSemLinhas)
{
    TBCurvaDescarga perm = Tabela(100, 50, {1, 3});
    TBCurvaDescarga imp = Tabela(100, 50, {5, 6, 7});
    imp.SetTabelaCota(1, 100);
    imp.NumeroCurva = "12";
    imp.CoefA = 3;
    EXPECT_TRUE(perm.PreencherBrancos(imp));
    EXPECT_EQ(perm.GetNumTabelaVazao(), 2);
    EXPECT_EQ(perm.GetTabelaVazao(1), 1);
    EXPECT_EQ(perm.NumeroCurva, "12");
    EXPECT_EQ(perm.CoefA, 3);
    // The return value tells whether something changed; after the first call no blank that imp
    // could fill is left.
    EXPECT_FALSE(perm.PreencherBrancos(imp));

    TBCurvaDescarga vazia;
    EXPECT_TRUE(vazia.PreencherBrancos(imp));
    EXPECT_EQ(vazia.GetNumTabelaVazao(), 3);
    EXPECT_EQ(vazia.GetTabelaVazao(3), 7);
    EXPECT_EQ(vazia.GetNumTabelaCota(), 0);  // stages of rows are not copied
    EXPECT_EQ(vazia.TipoCurva, CURVA_TABELA);
}

// ---- Cross sections ---------------------------------------------------------------------------

TEST(TBPerfilTransversal, VerticaisEElementosCrescem)
{
    TBPerfilTransversal p;
    EXPECT_EQ(p.ElmGeomPassoCota, 10);
    EXPECT_EQ(p.GetNumVerticais(), 0);
    p.SetVerticalCota(3, 120);
    EXPECT_EQ(p.GetNumVerticais(), 0);  // only the stage array grew
    EXPECT_EQ(p.GetVerticalCota(3), 120);
    EXPECT_THROW(p.GetVerticalDistancia(1), ERangeError);
    // Setting the number of verticals resizes both arrays, which is why distances 1 and 2 now
    // exist and stage 3 is out of range.
    p.SetNumVerticais(2);
    EXPECT_EQ(p.GetNumVerticais(), 2);
    EXPECT_THROW(p.GetVerticalCota(3), ERangeError);
    p.SetNumVerticais(-1);
    EXPECT_EQ(p.GetNumVerticais(), 2);
    // The element count follows the mean depth array, so writing a wetted area leaves it at 0 and
    // writing depth 4 makes it 4. SetNumElmGeom then cuts the area array too.
    p.SetElmGeomAreaMolhada(2, 5);
    EXPECT_EQ(p.GetNumElmGeom(), 0);
    p.SetElmGeomProfundidadeMedia(4, 1.5);
    EXPECT_EQ(p.GetNumElmGeom(), 4);
    p.SetNumElmGeom(1);
    EXPECT_EQ(p.GetNumElmGeom(), 1);
    EXPECT_THROW(p.GetElmGeomAreaMolhada(2), ERangeError);
    EXPECT_THROW(p.GetElmGeomRaioHidraulico(0), ERangeError);
}

TEST(TBPerfilTransversal, DescricaoEPreencher)
{
    const TLocaleGuardado locale;
    TBPerfilTransversal p;
    p.EstacaoCodigo = 12345678;
    p.Data = QDateParaData(QDate(2007, 6, 5));
    p.Hora = QTimeParaHora(QTime(8, 15));
    p.Importado = AREA_IMPORTADO;
    EXPECT_EQ(p.Descricao(), "12345678, 05/06/2007, 08:15, Importado");

    TBPerfilTransversal perm, imp;
    imp.SetNumVerticais(2);
    imp.SetVerticalDistancia(2, 3.5);
    imp.SetVerticalCota(2, 80);
    // Geometric elements are not merged, and the count of perm stays 0 after the call.
    imp.SetElmGeomAreaMolhada(1, 9);
    imp.Observacoes = "obs";
    // A new section starts with a step of 10, so it must be made null here for the merge to have
    // something to fill.
    perm.ElmGeomPassoCota = NULO_REAL;
    EXPECT_TRUE(perm.PreencherBrancos(imp));
    EXPECT_EQ(perm.GetNumVerticais(), 2);
    EXPECT_EQ(perm.GetVerticalDistancia(2), 3.5);
    EXPECT_EQ(perm.GetVerticalCota(2), 80);
    EXPECT_EQ(perm.GetNumElmGeom(), 0);
    EXPECT_EQ(perm.Observacoes, "obs");
    EXPECT_EQ(perm.ElmGeomPassoCota, 10);

    // One vertical of its own is enough to keep the imported verticals out, even though imp has
    // two.
    TBPerfilTransversal comUma;
    comUma.SetVerticalDistancia(1, 0.5);
    comUma.SetVerticalCota(1, 10);
    comUma.Observacoes = "propria";
    EXPECT_FALSE(comUma.PreencherBrancos(imp));  // only a blank axis could have changed
    EXPECT_EQ(comUma.GetNumVerticais(), 1);
    EXPECT_EQ(comUma.GetVerticalDistancia(1), 0.5);
    EXPECT_EQ(comUma.GetVerticalCota(1), 10);
}

// Non-finite numbers can enter as the argument, as a coefficient or as a table row, and each must
// end as the null sentinel.
TEST(TBCurvaDescarga, EntradasNaoFinitasDaoNuloNuncaInfOuNaN)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    TBCurvaDescarga p = Potencia(10, 0.5, 2);
    TBCurvaDescarga t = Tabela(100, 50, {1, 3, 7});
    for (double v : {nan, inf, -inf}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(p.CalcularVazao(v), NULO_REAL);
        EXPECT_EQ(p.CalcularCota(v), NULO_REAL);
        EXPECT_EQ(t.CalcularVazao(v), NULO_REAL);
        EXPECT_EQ(t.CalcularCota(v), NULO_REAL);
    }
    TBCurvaDescarga coefNaN = Potencia(nan, 0.5, 2);
    EXPECT_EQ(coefNaN.CalcularVazao(150), NULO_REAL);
    EXPECT_EQ(coefNaN.CalcularCota(10), NULO_REAL);
    TBCurvaDescarga linearInf = Polinomio(EQUACAO_LINEAR, inf, 1, NULO_REAL, NULO_REAL);
    EXPECT_EQ(linearInf.CalcularVazao(150), NULO_REAL);
    // At stage 1e110 the cubic term is 1e300 * (1e108)^3, far beyond the range of a double.
    TBCurvaDescarga cubicaEstoura = Polinomio(EQUACAO_CUBICA, 0, 0, 0, 1e300);
    EXPECT_EQ(cubicaEstoura.CalcularVazao(1e110), NULO_REAL);
    TBCurvaDescarga tabelaInf = Tabela(100, 50, {1, inf, 7});
    EXPECT_EQ(tabelaInf.CalcularVazao(125), NULO_REAL);
    // Only finiteness is required here; NULO_REAL is itself a finite number and would also pass.
    EXPECT_TRUE(std::isfinite(tabelaInf.CalcularCota(2)));
    EXPECT_TRUE(std::isfinite(tabelaInf.CalcularCota(8)));
}
