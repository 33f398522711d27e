#include "RegraDiaADia.h"
#include "calc/EstatisticasMes.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "common/CasosTeste.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

namespace {

struct Figuras {
    double maxima, minima, media, soma;
    int diaMaxima, diaMinima, naoZero, presentes;
};

Figuras Mes(int mes, int ano, const TVetorFloat &v)
{
    Figuras f;
    EstatisticaMesCompleto(mes, ano, v, f.maxima, f.minima, f.media, f.soma, f.diaMaxima, f.diaMinima,
                           f.naoZero, f.presentes);
    return f;
}

Figuras Acumulada(int mes, int ano, const TVetorFloat &v, const TVetorStatus &s)
{
    Figuras f;
    EstatisticaChuvaAcumulada(mes, ano, v, s, f.maxima, f.minima, f.media, f.soma, f.diaMaxima, f.diaMinima,
                              f.naoZero, f.presentes);
    return f;
}


}  // namespace

TEST(EstatisticaMesCompleto, AbrilCompletoENulosComUmDiaFaltando)
{
    TVetorFloat v(31, NULO_REAL);
    for (int d = 1; d <= 30; ++d)
        v[d - 1] = d;
    Figuras f = Mes(4, 2001, v);
    EXPECT_EQ(f.maxima, 30);
    EXPECT_EQ(f.diaMaxima, 30);
    EXPECT_EQ(f.minima, 1);
    EXPECT_EQ(f.diaMinima, 1);
    EXPECT_DOUBLE_EQ(f.media, 15.5);
    EXPECT_EQ(f.soma, 465);
    EXPECT_EQ(f.naoZero, 30);
    EXPECT_EQ(f.presentes, 30);

    v[16] = NULO_REAL;  // day 17
    f = Mes(4, 2001, v);
    EXPECT_TRUE(EhNulo(f.maxima));
    EXPECT_TRUE(EhNulo(f.minima));
    EXPECT_TRUE(EhNulo(f.media));
    EXPECT_TRUE(EhNulo(f.soma));
    EXPECT_TRUE(EhNulo(f.diaMaxima));
    EXPECT_TRUE(EhNulo(f.diaMinima));
    EXPECT_TRUE(EhNulo(f.naoZero));
    EXPECT_EQ(f.presentes, 29);
}

TEST(EstatisticaMesCompleto, ComprimentoDoMesPeloCalendario)
{
    // Values on every day 1..31; the month decides how many count.
    const struct {
        int mes, ano, dias;
    } casos[] = {{2, 2000, 29}, {2, 2004, 29}, {2, 1900, 28}, {2, 2001, 28}, {4, 2001, 30},
                 {12, 2001, 31}, {NULO_INT, NULO_INT, 31}};
    TVetorFloat v;
    for (int d = 1; d <= 31; ++d)
        v << d;
    for (const auto &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        const Figuras f = Mes(c.mes, c.ano, v);
        EXPECT_EQ(f.presentes, c.dias) << c.mes << "/" << c.ano;
        EXPECT_EQ(f.maxima, c.dias) << c.mes << "/" << c.ano;
        EXPECT_EQ(f.diaMaxima, c.dias);
    }
    // February of a common year is complete with 28 values and nothing after.
    TVetorFloat fev(31, NULO_REAL);
    for (int d = 1; d <= 28; ++d)
        fev[d - 1] = 1;
    EXPECT_FALSE(EhNulo(Mes(2, 2001, fev).soma));
    EXPECT_TRUE(EhNulo(Mes(2, 2004, fev).soma));
}

TEST(EstatisticaMesCompleto, PrimeiroDiaVenceEmpate)
{
    TVetorFloat v(31, 5);
    v[0] = 5;
    v[1] = 9;
    v[2] = 9;
    v[3] = 2;
    v[4] = 2;
    const Figuras f = Mes(1, 2001, v);
    EXPECT_EQ(f.diaMaxima, 2);
    EXPECT_EQ(f.diaMinima, 4);
}

TEST(EstatisticaMesCompleto, ZerosNaoContamComoDiasDeChuva)
{
    TVetorFloat v(31, 0);
    v[5] = 3;
    v[9] = 0.1;
    Figuras f = Mes(1, 2001, v);
    EXPECT_EQ(f.naoZero, 2);
    EXPECT_DOUBLE_EQ(f.soma, 3.1);
    f = Mes(1, 2001, TVetorFloat(31, 0));
    EXPECT_EQ(f.soma, 0);
    EXPECT_EQ(f.naoZero, 0);
    EXPECT_EQ(f.maxima, 0);
    EXPECT_EQ(f.diaMaxima, 1);
}

TEST(EstatisticaMesCompleto, VetorCurtoLevantaErroDeFaixa)
{
    EXPECT_THROW(Mes(1, 2001, TVetorFloat(30, 1)), ERangeError);
    EXPECT_NO_THROW(Mes(4, 2001, TVetorFloat(30, 1)));
}

TEST(EstatisticaVetor, PosicoesEFigurasDoDia)
{
    TVetorFloat v(24, 10);
    v[0] = 12;
    v[23] = 12;
    v[7] = 3;
    double ma, mi, me, so;
    int pma, pmi, n;
    EstatisticaVetor(24, v, ma, mi, me, so, pma, pmi, n);
    EXPECT_EQ(ma, 12);
    EXPECT_EQ(pma, 1);
    EXPECT_EQ(mi, 3);
    EXPECT_EQ(pmi, 8);
    EXPECT_DOUBLE_EQ(so, 22 * 10 + 12 + 12 + 3 - 10);
    EXPECT_DOUBLE_EQ(me, so / 24);
    EXPECT_EQ(n, 24);

    v[12] = NULO_REAL;
    EstatisticaVetor(24, v, ma, mi, me, so, pma, pmi, n);
    EXPECT_TRUE(EhNulo(ma) && EhNulo(mi) && EhNulo(me) && EhNulo(so));
    EXPECT_TRUE(EhNulo(pma) && EhNulo(pmi));
    EXPECT_EQ(n, 23);
    // Only the first n count.
    EstatisticaVetor(12, v, ma, mi, me, so, pma, pmi, n);
    EXPECT_EQ(n, 12);
    EXPECT_EQ(mi, 3);
    EXPECT_THROW(EstatisticaVetor(25, v, ma, mi, me, so, pma, pmi, n), ERangeError);
}

TEST(EstatisticaChuvaAcumulada, DiasFaltantesAbsorvidosPeloAcumulado)
{
    // Days 1-3 missing, day 4 accumulated 30; the rest ordinary 0..10.
    TVetorFloat v(31, NULO_REAL);
    TVetorStatus s(31, STATUS_REAL);
    v[3] = 30;
    s[3] = STATUS_ACUMULADO;
    double soma = 30, maiorComum = 0;
    for (int d = 5; d <= 30; ++d) {
        v[d - 1] = d % 11;
        soma += d % 11;
        maiorComum = std::max(maiorComum, double(d % 11));
    }
    Figuras f = Acumulada(4, 2001, v, s);
    EXPECT_DOUBLE_EQ(f.soma, soma);
    EXPECT_TRUE(EhNulo(f.naoZero));
    // 30 is not smaller than the largest ordinary day: the extremes are unknown.
    EXPECT_TRUE(EhNulo(f.maxima));
    EXPECT_TRUE(EhNulo(f.diaMaxima));
    EXPECT_TRUE(EhNulo(f.minima));
    EXPECT_TRUE(EhNulo(f.media));

    // A small accumulated value leaves the ordinary maximum.
    v[3] = 2;
    v[9] = 15;  // day 10
    f = Acumulada(4, 2001, v, s);
    EXPECT_EQ(f.maxima, 15);
    EXPECT_EQ(f.diaMaxima, 10);
    EXPECT_FALSE(EhNulo(f.soma));
    EXPECT_TRUE(EhNulo(f.naoZero));
}

TEST(EstatisticaChuvaAcumulada, CasosQueAnulamOMes)
{
    const auto base = [] {
        TVetorFloat v(31, 1);
        return v;
    };
    TVetorStatus s(31, STATUS_REAL);

    // A missing day followed by an ordinary value.
    TVetorFloat v = base();
    v[4] = NULO_REAL;
    Figuras f = Acumulada(1, 2001, v, s);
    EXPECT_TRUE(EhNulo(f.soma));
    EXPECT_TRUE(EhNulo(f.maxima));

    // The missing last day of the month (30 April).
    v = base();
    v[29] = NULO_REAL;
    f = Acumulada(4, 2001, v, s);
    EXPECT_TRUE(EhNulo(f.soma));
    // Day 31 does not exist in April: its null is not looked at.
    v = base();
    v[30] = NULO_REAL;
    f = Acumulada(4, 2001, v, s);
    EXPECT_EQ(f.soma, 30);

    // Missing days then a null accumulated day then an accumulated value: absorbed.
    v = base();
    TVetorStatus s2 = s;
    v[4] = NULO_REAL;
    v[5] = NULO_REAL;
    s2[5] = STATUS_ACUMULADO;
    v[6] = 7;
    s2[6] = STATUS_ACUMULADO;
    f = Acumulada(1, 2001, v, s2);
    EXPECT_EQ(f.soma, 31 - 3 + 7);
}

TEST(StatusResumo, RegraDoStatus)
{
    const struct {
        TVetorStatus status;
        int esperado;
    } casos[] = {
        {{1, 1, 1}, 1},    {{0, 0, 0}, 1}, {{1, 3, 1}, 3},    {{3, 2, 1}, 2},
        {{2, 3, 3}, 2},    {{4, 5, 6}, 1}, {{1, 1, 3, 2}, 2}, {{}, 1},
    };
    for (const auto &c : casos)
        EXPECT_EQ(StatusResumo(c.status.constData(), int(c.status.size())), c.esperado) << c.status.size();
}

// The month length of a record's Data, from the table over 1800-2199 and from
// the calendar outside it, agrees with the calendar on every day of each month.
TEST(DiasDoMesDaData, ConcordaComOCalendarioDentroEForaDaTabela)
{
    const struct {
        int mes, ano;
    } casos[] = {{1, 1800}, {2, 1800}, {2, 1900}, {2, 2000}, {2, 2004}, {4, 2001}, {12, 2199},
                 {2, 1796}, {1, 1799}, {12, 1799}, {1, 2200}, {2, 2400}, {3, 1600}};
    for (const auto &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        const int dias = DiasNoMes(c.mes, c.ano);
        for (int d = 1; d <= dias; ++d) {
            EXPECT_EQ(DiasDoMesDaData(CodificarData(d, c.mes, c.ano)), dias) << d << "/" << c.mes << "/" << c.ano;
            // A time of day on the date keeps the day (before 1899 the
            // fraction of a day number counts away from zero); from 1900 on,
            // the last half millisecond of a month's last day is the next month.
            const double dia = CodificarData(d, c.mes, c.ano);
            EXPECT_EQ(DiasDoMesDaData(dia < 0 ? dia - 0.75 : dia + 0.75), dias) << d;
        }
        const double ultimo = CodificarData(dias, c.mes, c.ano);
        const int seguinte = c.mes == 12 ? DiasNoMes(1, c.ano + 1) : DiasNoMes(c.mes + 1, c.ano);
        if (ultimo > 0) {
            EXPECT_EQ(DiasDoMesDaData(ultimo + (1 - 1e-10)), seguinte);
        }
    }
    EXPECT_EQ(DiasDoMesDaData(NULO_DATA), 31);
}

// The entry points by date give what the ones by month and year give.
TEST(EstatisticaMesDaData, IgualAoMesPeloCalendario)
{
    double v[31];
    int s[31];
    for (int d = 0; d < 31; ++d) {
        v[d] = (d * 37) % 11;
        s[d] = d == 7 || d % 9 == 4 ? STATUS_ACUMULADO : STATUS_REAL;
    }
    v[6] = NULO_REAL;  // day 7 missing, absorbed by the accumulated day 8
    const struct {
        int mes, ano;
    } casos[] = {{2, 2001}, {2, 2000}, {4, 1850}, {7, 2199}, {2, 1700}};
    for (const auto &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        const double data = CodificarData(1, c.mes, c.ano);
        Figuras a, b;
        EstatisticaMesCompleto(c.mes, c.ano, v, a.maxima, a.minima, a.media, a.soma, a.diaMaxima, a.diaMinima,
                               a.naoZero, a.presentes);
        EstatisticaMesDaData(data, v, b.maxima, b.minima, b.media, b.soma, b.diaMaxima, b.diaMinima, b.naoZero,
                             b.presentes);
        EXPECT_EQ(std::tie(a.maxima, a.minima, a.media, a.soma, a.diaMaxima, a.diaMinima, a.naoZero, a.presentes),
                  std::tie(b.maxima, b.minima, b.media, b.soma, b.diaMaxima, b.diaMinima, b.naoZero, b.presentes));
        EstatisticaChuvaAcumulada(c.mes, c.ano, v, s, a.maxima, a.minima, a.media, a.soma, a.diaMaxima,
                                  a.diaMinima, a.naoZero, a.presentes);
        EstatisticaChuvaAcumuladaDaData(data, v, s, b.maxima, b.minima, b.media, b.soma, b.diaMaxima, b.diaMinima,
                                        b.naoZero, b.presentes);
        EXPECT_EQ(std::tie(a.maxima, a.minima, a.media, a.soma, a.diaMaxima, a.diaMinima, a.naoZero, a.presentes),
                  std::tie(b.maxima, b.minima, b.media, b.soma, b.diaMaxima, b.diaMinima, b.naoZero, b.presentes));
        EXPECT_FALSE(EhNulo(b.soma));
    }
}

// Extremes beyond the starting values of the walk: a value at or below the
// null's magnitude never becomes the maximum, and one at or above the largest
// 32-bit integer never the minimum (their positions stay 0).
TEST(EstatisticaVetor, ValoresNosLimitesDoPercurso)
{
    const struct {
        TVetorFloat v;
        double maxima, minima;
        int posMaxima, posMinima;
    } casos[] = {
        {{-3e9, -4e9}, NULO_REAL, -4e9, 0, 2},
        {{3e9, 2147483647.0}, 3e9, 2147483647.0, 1, 0},
        {{7, 2, 7, 2}, 7, 2, 1, 2},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        double maxima, minima, media, soma;
        int posMaxima, posMinima, n;
        EstatisticaVetor(int(c.v.size()), c.v, maxima, minima, media, soma, posMaxima, posMinima, n);
        EXPECT_EQ(maxima, c.maxima);
        EXPECT_EQ(minima, c.minima);
        EXPECT_EQ(posMaxima, c.posMaxima);
        EXPECT_EQ(posMinima, c.posMinima);
        EXPECT_EQ(n, c.v.size());
    }
}

namespace {

// The accumulated-rainfall rule as it reads day by day: a missing day looks
// ahead for the first present value, which voids the month unless it is
// accumulated. The summary's one pass must give exactly what this gives.
Figuras AcumuladaDiaADia(int dias, const double *valores, const int *status)
{
    Figuras f{0, 0, 0, 0, 0, 0, 0, 0};
    TExtremosDiaADia extremos;
    bool anular = false;
    double referencia = NULO_REAL;
    for (int i = 0; i < dias; ++i) {
        const double v = valores[i];
        if (status[i] == STATUS_ACUMULADO) {
            if (v > extremos.maxima)
                referencia = v;
            if (!EhNulo(v))
                f.soma += v;
        } else if (!EhNulo(v)) {
            ++f.presentes;
            extremos.Incluir(v, i + 1);
            f.soma += v;
        } else if (i == dias - 1) {
            anular = true;
        } else {
            for (int k = i + 1; k < dias; ++k) {
                if (EhNulo(valores[k]))
                    continue;
                if (status[k] != STATUS_ACUMULADO)
                    anular = true;
                break;
            }
        }
    }
    f.maxima = extremos.maxima;
    f.minima = extremos.minima;
    f.diaMaxima = extremos.diaMaxima;
    f.diaMinima = extremos.diaMinima;
    if (f.presentes != 0)
        f.media = f.soma / f.presentes;
    f.naoZero = NULO_INT;
    if (referencia >= f.maxima) {
        f.maxima = f.minima = f.media = NULO_REAL;
        f.diaMaxima = f.diaMinima = NULO_INT;
    }
    if (anular) {
        f.maxima = f.minima = f.media = f.soma = NULO_REAL;
        f.diaMaxima = f.diaMinima = NULO_INT;
    }
    return f;
}

}  // namespace

// Random months over a few values (ties, zeros of both signs, nulls, a NaN,
// sums that depend on the order) and many accumulated days, in every month
// length: each figure equals the day-by-day rule's, to the bit.
TEST(EstatisticaChuvaAcumulada, UmaPassagemDaOQueARegraDiaADiaDa)
{
    const double opcoes[] = {NULO_REAL, 0, 1, 2, 2, 5, 7.5, 30, -0.0, 0.1, 1e16,
                             std::numeric_limits<double>::quiet_NaN()};
    unsigned semente = 12345;
    const auto sorteio = [&semente](unsigned n) {
        semente = semente * 1103515245u + 12345u;
        return (semente >> 16) % n;
    };
    const struct {
        int mes, ano;
    } meses[] = {{1, 2001}, {2, 2001}, {2, 2004}, {4, 2001}};
    int anulados = 0, desconhecidos = 0, completos = 0;
    for (int caso = 0; caso < 20000; ++caso) {
        const auto &m = meses[caso % 4];
        TVetorFloat v(31);
        TVetorStatus s(31);
        // Sparse and dense runs of accumulated and missing days.
        const unsigned chanceAcumulado = 1 + caso % 7, chanceNulo = caso % 5;
        for (int d = 0; d < 31; ++d) {
            v[d] = sorteio(10) < chanceNulo ? NULO_REAL : opcoes[1 + sorteio(7)];
            s[d] = sorteio(10) < chanceAcumulado ? STATUS_ACUMULADO : STATUS_REAL;
            if (sorteio(20) == 0)
                v[d] = opcoes[sorteio(8)];
            // Now and then a negative zero, a sum that depends on the order, a NaN.
            if (sorteio(60) == 0)
                v[d] = opcoes[8 + sorteio(4)];
        }
        const Figuras f = Acumulada(m.mes, m.ano, v, s);
        const Figuras e = AcumuladaDiaADia(DiasNoMes(m.mes, m.ano), v.constData(), s.constData());
        SCOPED_TRACE(::testing::Message() << "caso " << caso << " mes " << m.mes << "/" << m.ano);
        EXPECT_TRUE(MesmosBits(f.maxima, e.maxima));
        EXPECT_TRUE(MesmosBits(f.minima, e.minima));
        EXPECT_TRUE(MesmosBits(f.media, e.media));
        EXPECT_TRUE(MesmosBits(f.soma, e.soma));
        EXPECT_EQ(f.diaMaxima, e.diaMaxima);
        EXPECT_EQ(f.diaMinima, e.diaMinima);
        EXPECT_EQ(f.naoZero, e.naoZero);
        EXPECT_EQ(f.presentes, e.presentes);
        if (::testing::Test::HasFailure())
            break;
        anulados += EhNulo(e.soma);
        desconhecidos += !EhNulo(e.soma) && EhNulo(e.maxima);
        completos += !EhNulo(e.maxima);
    }
    // The draw reaches every outcome of the rule, many times.
    EXPECT_GT(anulados, 1000);
    EXPECT_GT(desconhecidos, 1000);
    EXPECT_GT(completos, 1000);
}

// Of equal extremes the first day's value is kept, and so is the sign of a
// zero: a positive and a negative zero tie, and the first of them is the
// figure.
TEST(EstatisticaMesCompleto, ZeroDoPrimeiroDiaComSeuSinal)
{
    const struct {
        int primeiro, segundo;  // days of the two zeros (1-based)
        double zeroPrimeiro;
        bool maximo;  // the zeros are the month's maximum (else its minimum)
    } casos[] = {{3, 4, -0.0, true}, {3, 4, 0.0, true}, {4, 7, -0.0, false}, {6, 9, 0.0, false},
                 {1, 31, -0.0, true}, {30, 31, 0.0, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        TVetorFloat v(31, c.maximo ? -1.0 : 1.0);
        v[c.primeiro - 1] = c.zeroPrimeiro;
        v[c.segundo - 1] = -c.zeroPrimeiro;
        const Figuras f = Mes(1, 2001, v);
        const double extremo = c.maximo ? f.maxima : f.minima;
        EXPECT_EQ(extremo, 0);
        EXPECT_EQ(std::signbit(extremo), std::signbit(c.zeroPrimeiro));
        EXPECT_EQ(c.maximo ? f.diaMaxima : f.diaMinima, c.primeiro);
    }
}
