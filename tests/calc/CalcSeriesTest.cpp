/*
 * Checks the summary figures kept with monthly, paired, climate and hourly records: extremes, the
 * day or hour they fall on, means, totals and their status. In most of these tests a single
 * missing value voids the figures and blanks their status, and otherwise the worst status found
 * among the values is passed on. Rainfall with two readings also needs the previous month, which a
 * fixture supplies through a replaceable lookup. The last test compares three of the monthly
 * summaries bit by bit with a plain day-by-day calculation over random months.
 */
#include "RegraDiaADia.h"
#include "calc/CalcSeries.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "common/CasosTeste.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <map>

namespace {

// Day d holds base + d, so with base 0 the maximum falls on the last day and the minimum on day 1.
// Days past the end of the month stay unset.
TBCotas MesDeCotas(int mes, int ano, double base = 0)
{
    TBCotas c;
    c.Data = CodificarData(1, mes, ano);
    for (int d = 1; d <= DiasNoMes(mes, ano); ++d) {
        c.SetCota(d, base + d);
        c.SetCotaStatus(d, STATUS_REAL);
    }
    return c;
}

}  // namespace

TEST(CalcCotas, AbrilCompletoEComDiaFaltando)
{
    TBCotas c = MesDeCotas(4, 2001);
    TBCalcCotas::AtualizarEstatisticas(c);
    EXPECT_EQ(c.Maxima, 30);
    EXPECT_EQ(c.DiaMaxima, 30);
    EXPECT_EQ(c.Minima, 1);
    EXPECT_EQ(c.DiaMinima, 1);
    // The mean of 1 to 30.
    EXPECT_DOUBLE_EQ(c.Media, 15.5);
    EXPECT_EQ(c.MaximaStatus, STATUS_REAL);
    EXPECT_EQ(c.MinimaStatus, STATUS_REAL);
    EXPECT_EQ(c.MediaStatus, STATUS_REAL);

    c.SetCota(17, NULO_REAL);
    // The missing day is also marked as estimated, which shows that a void figure gets the blank
    // status and not the worst daily one.
    c.SetCotaStatus(17, STATUS_ESTIMADO);
    TBCalcCotas::AtualizarEstatisticas(c);
    EXPECT_TRUE(EhNulo(c.Maxima));
    EXPECT_TRUE(EhNulo(c.Minima));
    EXPECT_TRUE(EhNulo(c.Media));
    EXPECT_TRUE(EhNulo(c.DiaMaxima));
    EXPECT_TRUE(EhNulo(c.DiaMinima));
    EXPECT_EQ(c.MaximaStatus, STATUS_BRANCO);
    EXPECT_EQ(c.MinimaStatus, STATUS_BRANCO);
    EXPECT_EQ(c.MediaStatus, STATUS_BRANCO);
}

TEST(CalcCotas, StatusDasFiguras)
{
    // Days 1..31 of the record are walked even in a 30-day month.
    const struct {
        // Days whose status is changed; the others keep STATUS_REAL from MesDeCotas. Estimated
        // outranks doubtful whichever comes first, and a dry gauge on a day that has a value does
        // not lower the figures.
        std::map<int, int> status;
        int esperado;
    } casos[] = {
        {{}, STATUS_REAL},
        {{{5, STATUS_DUVIDOSO}}, STATUS_DUVIDOSO},
        {{{3, STATUS_DUVIDOSO}, {20, STATUS_ESTIMADO}}, STATUS_ESTIMADO},
        {{{2, STATUS_ESTIMADO}, {20, STATUS_DUVIDOSO}}, STATUS_ESTIMADO},
        {{{31, STATUS_ESTIMADO}}, STATUS_ESTIMADO},
        {{{4, STATUS_REGUA_SECA}}, STATUS_REAL},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        TBCotas r = MesDeCotas(4, 2001);
        for (const auto &[dia, s] : c.status)
            r.SetCotaStatus(dia, s);
        TBCalcCotas::AtualizarEstatisticas(r);
        EXPECT_EQ(r.MaximaStatus, c.esperado);
        EXPECT_EQ(r.MinimaStatus, c.esperado);
        EXPECT_EQ(r.MediaStatus, c.esperado);
    }
}

TEST(CalcCotas, NaoTocaValoresNemFigurasAnuais)
{
    TBCotas c = MesDeCotas(1, 2001);
    // The annual fields are given recognisable values, because the monthly update must leave them
    // alone.
    c.MediaAnual = 77;
    c.MediaAnualStatus = STATUS_DUVIDOSO;
    c.SetCotaStatus(9, STATUS_ESTIMADO);
    TBCalcCotas::AtualizarEstatisticas(c);
    EXPECT_EQ(c.MediaAnual, 77);
    EXPECT_EQ(c.MediaAnualStatus, STATUS_DUVIDOSO);
    EXPECT_EQ(c.GetCota(9), 9);
    EXPECT_EQ(c.GetCotaStatus(9), STATUS_ESTIMADO);
}

TEST(CalcCotas, DataNulaTrataOMesComo31Dias)
{
    TBCotas c = MesDeCotas(4, 2001);
    // Without a date the length of the month is unknown and 31 days are required. April's data
    // leaves day 31 empty, so the figures are void until it is filled.
    c.Data = NULO_DATA;
    TBCalcCotas::AtualizarEstatisticas(c);  // day 31 missing
    EXPECT_TRUE(EhNulo(c.Maxima));
    c.SetCota(31, 40);
    TBCalcCotas::AtualizarEstatisticas(c);
    EXPECT_EQ(c.Maxima, 40);
    EXPECT_EQ(c.DiaMaxima, 31);
}

TEST(CalcVazoes, MesmasRegrasDasCotas)
{
    TBVazoes v;
    // February of a leap year: day 29 belongs to the month, holds its minimum and voids the
    // figures once it is removed.
    v.Data = CodificarData(1, 2, 2004);
    for (int d = 1; d <= 29; ++d)
        v.SetVazao(d, 100.0 / d);
    v.SetVazaoStatus(3, STATUS_DUVIDOSO);
    TBCalcVazoes::AtualizarEstatisticas(v);
    EXPECT_EQ(v.Maxima, 100);
    EXPECT_EQ(v.DiaMaxima, 1);
    EXPECT_DOUBLE_EQ(v.Minima, 100.0 / 29);
    EXPECT_EQ(v.DiaMinima, 29);
    EXPECT_EQ(v.MediaStatus, STATUS_DUVIDOSO);
    v.SetVazao(29, NULO_REAL);
    TBCalcVazoes::AtualizarEstatisticas(v);
    EXPECT_TRUE(EhNulo(v.Media));
    EXPECT_EQ(v.MediaStatus, STATUS_BRANCO);
}

TEST(CalcCotasDuplas, FigurasDoParEmAmbosOsRegistros)
{
    TBCotasDuplas p;
    p.Cotas1 = MesDeCotas(4, 2001);
    p.Cotas2 = MesDeCotas(4, 2001);
    for (int d = 1; d <= 30; ++d) {
        // Constant readings of 100 and 110 are the base; the changes below cancel out in pairs, so
        // the mean of the pair stays (100 + 110) / 2 = 105.
        p.Cotas1.SetCota(d, 100);
        p.Cotas2.SetCota(d, 110);
    }
    // The same peak of 120 is placed on day 3 here and on day 9 of the second reading, to show
    // which one names the day of the maximum.
    p.Cotas1.SetCota(3, 120);
    p.Cotas1.SetCota(4, 100 - 120 + 100);  // keeps mean 1 at 100
    p.Cotas2.SetCota(9, 120);
    p.Cotas2.SetCota(10, 100);             // keeps mean 2 at 110
    // Doubtful in the first reading only, yet the status is expected in both records.
    p.Cotas1.SetCotaStatus(12, STATUS_DUVIDOSO);
    TBCalcCotasDuplas::AtualizarEstatisticas(p);
    for (const TBCotas *c : {&p.Cotas1, &p.Cotas2}) {
        SCOPED_TRACE(c == &p.Cotas1 ? "primeira leitura" : "segunda leitura");
        EXPECT_EQ(c->Maxima, 120);
        EXPECT_EQ(c->DiaMaxima, 9);  // a tie goes to the second reading
        EXPECT_EQ(c->Minima, 80);
        EXPECT_EQ(c->DiaMinima, 4);
        EXPECT_DOUBLE_EQ(c->Media, 105);
        EXPECT_EQ(c->MediaStatus, STATUS_DUVIDOSO);
    }

    // A figure missing in either reading is missing in both records.
    p.Cotas2.SetCota(20, NULO_REAL);
    // The estimated mark must not show through: day 20 is missing, so the status is blank.
    p.Cotas2.SetCotaStatus(25, STATUS_ESTIMADO);
    TBCalcCotasDuplas::AtualizarEstatisticas(p);
    for (const TBCotas *c : {&p.Cotas1, &p.Cotas2}) {
        SCOPED_TRACE(c == &p.Cotas1 ? "primeira leitura" : "segunda leitura");
        EXPECT_TRUE(EhNulo(c->Maxima));
        EXPECT_TRUE(EhNulo(c->Minima));
        EXPECT_TRUE(EhNulo(c->Media));
        EXPECT_TRUE(EhNulo(c->DiaMaxima));
        EXPECT_EQ(c->MediaStatus, STATUS_BRANCO);
    }
}

TEST(CalcChuvas, TotalMaximaEDiasDeChuva)
{
    TBChuvas c;
    c.Data = CodificarData(1, 6, 2001);
    for (int d = 1; d <= 30; ++d)
        c.SetChuva(d, 0);
    TBCalcChuvas::AtualizarEstatisticas(c);
    EXPECT_EQ(c.Total, 0);
    EXPECT_EQ(c.NumDiasDeChuva, 0);
    // Zero is a measured value, so a dry month has a maximum of 0, found on its first day.
    EXPECT_EQ(c.Maxima, 0);
    EXPECT_EQ(c.DiaMaxima, 1);
    EXPECT_EQ(c.NumDiasDeChuvaStatus, STATUS_REAL);

    c.SetChuva(10, 12.5);
    c.SetChuva(11, 3);
    c.SetChuvaStatus(11, STATUS_ESTIMADO);
    TBCalcChuvas::AtualizarEstatisticas(c);
    EXPECT_DOUBLE_EQ(c.Total, 15.5);
    // Only days with rain other than zero are counted, here days 10 and 11.
    EXPECT_EQ(c.NumDiasDeChuva, 2);
    EXPECT_EQ(c.Maxima, 12.5);
    EXPECT_EQ(c.DiaMaxima, 10);
    EXPECT_EQ(c.TotalStatus, STATUS_ESTIMADO);

    c.SetChuva(30, NULO_REAL);
    TBCalcChuvas::AtualizarEstatisticas(c);
    EXPECT_TRUE(EhNulo(c.Total));
    EXPECT_TRUE(EhNulo(c.NumDiasDeChuva));
    EXPECT_EQ(c.NumDiasDeChuvaStatus, STATUS_BRANCO);
    EXPECT_EQ(c.TotalStatus, STATUS_BRANCO);
}

TEST(CalcChuvas, AcumuladasSemContagemDeDias)
{
    TBChuvas c;
    c.Data = CodificarData(1, 6, 2001);
    for (int d = 1; d <= 30; ++d)
        c.SetChuva(d, d == 20 ? 8 : 1);
    // Day 1 has no value, and day 2 carries 5 marked as accumulated. This variant accepts the gap,
    // where AtualizarEstatisticas would void the month.
    c.SetChuva(1, NULO_REAL);
    c.SetChuva(2, 5);
    c.SetChuvaStatus(2, STATUS_ACUMULADO);
    TBCalcChuvas::AtualizarEstatisticasAcumuladas(c);
    // Day 2 gives 5, and of the 28 days from 3 to 30 one has 8 and the other 27 have 1, so the
    // total is 40.
    EXPECT_DOUBLE_EQ(c.Total, 5 + 27 + 8);
    EXPECT_EQ(c.Maxima, 8);
    EXPECT_EQ(c.DiaMaxima, 20);
    // The accumulated value does not say on how many days it rained, so the count stays null
    // although the total is known.
    EXPECT_TRUE(EhNulo(c.NumDiasDeChuva));
    EXPECT_EQ(c.NumDiasDeChuvaStatus, STATUS_BRANCO);
    EXPECT_EQ(c.TotalStatus, STATUS_REAL);
}

TEST(CalcClima, FigurasPorParametro)
{
    const auto mes = [](int parametro) {
        TBClima c;
        c.Data = CodificarData(1, 4, 2001);
        c.ParametroClima = parametro;
        for (int d = 1; d <= 30; ++d)
            c.SetClima(d, d % 3);  // 1, 2, 0, ...
        // The -1 marks show which figures a parameter leaves untouched, as opposed to setting them
        // to null.
        c.Maxima = c.Minima = c.Media = c.Total = -1;
        c.DiaMaxima = c.DiaMinima = c.NumDiasDeChuva = -1;
        c.MaximaStatus = STATUS_DUVIDOSO;
        return c;
    };
    // The 30 days hold ten cycles of 1, 2, 0. The total is therefore 30 with 20 rainy days, the
    // first 2 falls on day 2 and the first 0 on day 3.
    TBClima c = mes(70);
    TBCalcClima::AtualizarEstatisticas(c);
    EXPECT_EQ(c.Maxima, 2);
    EXPECT_EQ(c.DiaMaxima, 2);
    EXPECT_EQ(c.Total, 30);
    EXPECT_EQ(c.NumDiasDeChuva, 20);
    EXPECT_EQ(c.Minima, -1);
    EXPECT_EQ(c.Media, -1);
    EXPECT_EQ(c.DiaMinima, -1);
    EXPECT_EQ(c.MaximaStatus, STATUS_DUVIDOSO);

    // This parameter has a minimum and a mean but neither total nor rainy days; the next one has a
    // total and a minimum but no mean.
    c = mes(10);
    TBCalcClima::AtualizarEstatisticas(c);
    EXPECT_EQ(c.Minima, 0);
    EXPECT_EQ(c.DiaMinima, 3);
    EXPECT_DOUBLE_EQ(c.Media, 1);
    EXPECT_EQ(c.Total, -1);
    EXPECT_EQ(c.NumDiasDeChuva, -1);

    c = mes(50);
    TBCalcClima::AtualizarEstatisticas(c);
    EXPECT_EQ(c.Total, 30);
    EXPECT_EQ(c.Minima, 0);
    EXPECT_EQ(c.Media, -1);

    // Two codes without figures, the null and an unknown code all leave the record as it was.
    for (int semFiguras : {41, 62, NULO_INT, 999}) {
        c = mes(semFiguras);
        TBCalcClima::AtualizarEstatisticas(c);
        EXPECT_EQ(c.Maxima, -1) << semFiguras;
        EXPECT_EQ(c.Total, -1) << semFiguras;
    }
}

TEST(CalcHorarios, HoraDoExtremo)
{
    TBCotas24 c;
    for (int h = 0; h < 24; ++h)
        c.SetCota(h, 50);
    c.SetCota(0, 80);
    // Hours run from 0 to 23, and the same peak at both ends shows that the earliest hour wins a
    // tie.
    c.SetCota(23, 80);
    c.SetCota(5, 10);
    c.SetCotaStatus(7, STATUS_DUVIDOSO);
    TBCalcCotas24::AtualizarEstatisticas(c);
    EXPECT_EQ(c.Maxima, 80);
    EXPECT_EQ(c.HoraMaxima, 0);
    EXPECT_EQ(c.HoraMinima, 5);
    EXPECT_EQ(c.MediaStatus, STATUS_DUVIDOSO);

    TBChuvas24 r;
    for (int h = 0; h < 24; ++h)
        r.SetChuva(h, 0);
    r.SetChuva(23, 4);
    TBCalcChuvas24::AtualizarEstatisticas(r);
    EXPECT_EQ(r.Maxima, 4);
    EXPECT_EQ(r.HoraMaxima, 23);
    EXPECT_EQ(r.Total, 4);
    EXPECT_EQ(r.TotalStatus, STATUS_REAL);
    r.SetChuva(12, NULO_REAL);
    TBCalcChuvas24::AtualizarEstatisticas(r);
    EXPECT_TRUE(EhNulo(r.Total));
    EXPECT_TRUE(EhNulo(r.HoraMaxima));
    EXPECT_EQ(r.MaximaStatus, STATUS_BRANCO);
}

TEST(CalcVazoes24, PosicoesUmAVinteEQuatro)
{
    const auto dia = [] {
        TBVazoes24 v;
        // Positions run from 1 to 24 but the reported hour from 0 to 23, so the peak at position
        // 24 is hour 23. The mean is 10 + 12.5 = 22.5.
        for (int p = 1; p <= 24; ++p)
            v.SetVazao(p, 10 + p);
        return v;
    };
    TBVazoes24 v = dia();
    TBCalcVazoes24::AtualizarEstatisticas(v);
    EXPECT_EQ(v.Maxima, 34);
    EXPECT_EQ(v.HoraMaxima, 23);
    EXPECT_EQ(v.Minima, 11);
    EXPECT_EQ(v.HoraMinima, 0);
    EXPECT_DOUBLE_EQ(v.Media, 22.5);
    EXPECT_EQ(v.MaximaStatus, STATUS_REAL);

    // A negative discharge voids the figures just as a missing one does.
    for (double ruim : {-0.5, NULO_REAL}) {
        SCOPED_TRACE(ruim);
        v = dia();
        v.SetVazao(13, ruim);
        TBCalcVazoes24::AtualizarEstatisticas(v);
        EXPECT_TRUE(EhNulo(v.Maxima) && EhNulo(v.Minima) && EhNulo(v.Media)) << ruim;
        EXPECT_TRUE(EhNulo(v.HoraMaxima) && EhNulo(v.HoraMinima));
        EXPECT_EQ(v.MaximaStatus, STATUS_BRANCO);
        EXPECT_EQ(v.MediaStatus, STATUS_BRANCO);
    }
    // Zero discharge is accepted.
    v = dia();
    v.SetVazao(1, 0);
    TBCalcVazoes24::AtualizarEstatisticas(v);
    EXPECT_EQ(v.Minima, 0);
}

namespace {

// Keeps the arguments of the latest lookup and the number of calls. The -1 values mean that no
// lookup has been made, and an empty resposta stands for a month that is not stored.
struct BuscaGravada {
    int chamadas = 0;
    int area = -1, temporario = -1, removido = -1, nivel = -1, estacao = -1;
    double data = 0;
    std::unique_ptr<TBChuvas2> resposta;
};

class CalcChuvas2 : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lookup is static and this one captures the fixture, so TearDown has to remove it
        // before the fixture is destroyed; a later call would otherwise use a dead object.
        TBCalcChuvas2::DefinirBusca([this](int area, int temporario, int removido, double data, int nivel,
                                          int estacao) -> std::unique_ptr<TBChuvas2> {
            ++busca.chamadas;
            busca.area = area;
            busca.temporario = temporario;
            busca.removido = removido;
            busca.data = data;
            busca.nivel = nivel;
            busca.estacao = estacao;
            if (!busca.resposta)
                return nullptr;
            // The caller becomes the owner of what it receives, so it gets a copy and resposta
            // remains for further calls.
            return std::make_unique<TBChuvas2>(*busca.resposta);
        });
    }
    void TearDown() override { TBCalcChuvas2::DefinirBusca({}); }

    static TBChuvas2 Janeiro()
    {
        TBChuvas2 c;
        c.Data = CodificarData(1, 1, 2001);
        for (int d = 1; d <= 31; ++d) {
            c.SetChuva(1, d, 1);
            c.SetChuva(2, d, 2);
        }
        return c;
    }
    BuscaGravada busca;
};

}  // namespace

TEST_F(CalcChuvas2, PrimeiroDiaUsaOMesAnteriorGuardado)
{
    busca.resposta = std::make_unique<TBChuvas2>();
    busca.resposta->Data = CodificarData(1, 12, 2000);
    busca.resposta->SetChuva(2, 31, 7);
    // A large value on the day before the last would show in the maximum if the wrong day of
    // December were read.
    busca.resposta->SetChuva(2, 30, 100);

    TBChuvas2 c = Janeiro();
    TBChuvas2 referencia;
    // An identifier marks the reference as stored, and only then does its own area decide where
    // the previous month is looked up.
    referencia.RegistroID = 55;
    referencia.Importado = AREA_IMPORTADO;
    TBCalcChuvas2::AtualizarEstatisticas(c, 1234567, NIVEL_CONSISTIDO, referencia);
    EXPECT_EQ(busca.chamadas, 1);
    EXPECT_EQ(busca.data, CodificarData(1, 12, 2000));
    EXPECT_EQ(busca.area, AREA_IMPORTADO);
    EXPECT_EQ(busca.nivel, NIVEL_CONSISTIDO);
    EXPECT_EQ(busca.estacao, 1234567);
    EXPECT_EQ(c.Maxima, 8);  // 1 + 7 on day 1
    EXPECT_EQ(c.DiaMaxima, 1);
    // A day's rain is its first reading plus the second reading of the day before. Days 2 to 31
    // give 1 + 2 each, so the total is 8 + 90 = 98, and the second reading of 31 January is not
    // used.
    EXPECT_DOUBLE_EQ(c.Total, 8 + 30 * 3);
    EXPECT_EQ(c.NumDiasDeChuva, 31);
    EXPECT_EQ(c.TotalStatus, STATUS_REAL);
}

TEST_F(CalcChuvas2, SemMesAnteriorOMesNaoTemFiguras)
{
    TBChuvas2 c = Janeiro();
    TBChuvas2 referencia;  // never stored: permanent area
    // The reference has no identifier, so this area must be ignored.
    referencia.Importado = AREA_NOVO;
    TBCalcChuvas2::AtualizarEstatisticas(c, 1234567, NIVEL_BRUTO, referencia);
    EXPECT_EQ(busca.area, AREA_PERMANENTE);
    // With no December record the rain of day 1 is incomplete, which voids the whole month.
    EXPECT_TRUE(EhNulo(c.Total));
    EXPECT_TRUE(EhNulo(c.Maxima));
    EXPECT_EQ(c.TotalStatus, STATUS_BRANCO);

    // A null station looks nothing up.
    busca.chamadas = 0;
    TBCalcChuvas2::AtualizarEstatisticas(c, NULO_INT, NIVEL_BRUTO, referencia);
    EXPECT_EQ(busca.chamadas, 0);
    EXPECT_TRUE(EhNulo(c.Total));
}

TEST_F(CalcChuvas2, MesAnteriorDeMarcoBissextoEStatusDasDuasLeituras)
{
    busca.resposta = std::make_unique<TBChuvas2>();
    // The value is found only if the length of February is worked out for 2004; reading day 28
    // would leave day 1 without data.
    busca.resposta->SetChuva(2, 29, 4);  // 29 February 2004
    TBChuvas2 c;
    c.Data = CodificarData(1, 3, 2004);
    for (int d = 1; d <= 31; ++d) {
        c.SetChuva(1, d, 0);
        c.SetChuva(2, d, 0);
    }
    // The doubtful mark is on a second reading, so both sets of statuses have to be examined.
    c.SetChuvaStatus(2, 15, STATUS_DUVIDOSO);
    TBChuvas2 referencia;
    TBCalcChuvas2::AtualizarEstatisticas(c, 1, NIVEL_BRUTO, referencia);
    EXPECT_EQ(busca.data, CodificarData(1, 2, 2004));
    EXPECT_EQ(c.Total, 4);
    EXPECT_EQ(c.NumDiasDeChuva, 1);
    EXPECT_EQ(c.TotalStatus, STATUS_DUVIDOSO);
}

namespace {

// Expected result of one month. The rainfall checks use soma and naoZero, the stage and discharge
// checks use minima and media.
struct FigurasDiaADia {
    double maxima, minima, media, soma;
    int diaMaxima, diaMinima, naoZero, status;
};

// The daily summary as it reads day by day: any missing day of the month
// voids the figures; the extremes are the first days strictly above the null
// (maximum) or below the largest 32-bit integer (minimum), and the sum adds
// the days in order. The status is read from all 31 days: estimated wins,
// then doubtful.
FigurasDiaADia DiaADia(int dias, const double *valores, const int *status)
{
    FigurasDiaADia f{0, 0, 0, 0, 0, 0, 0, STATUS_REAL};
    TExtremosDiaADia extremos;
    bool completo = true;
    for (int i = 0; i < dias; ++i) {
        const double v = valores[i];
        // A missing day is noted and skipped, and the figures are voided only after the loop, so
        // the walk always covers the whole month.
        if (EhNulo(v)) {
            completo = false;
            continue;
        }
        extremos.Incluir(v, i + 1);
        f.soma += v;
        // Negative zero compares equal to 0 and is not counted, while a NaN compares unequal and
        // is.
        if (v != 0)
            ++f.naoZero;
    }
    f.maxima = extremos.maxima;
    f.minima = extremos.minima;
    f.diaMaxima = extremos.diaMaxima;
    f.diaMinima = extremos.diaMinima;
    f.media = dias != 0 ? f.soma / dias : 0;
    if (!completo) {
        f.maxima = f.minima = f.media = f.soma = NULO_REAL;
        f.diaMaxima = f.diaMinima = f.naoZero = NULO_INT;
    }
    bool estimado = false, duvidoso = false;
    // The loop runs over 31 days and not over dias, so a status past the end of a short month
    // still counts.
    for (int i = 0; i < 31; ++i) {
        estimado = estimado || status[i] == STATUS_ESTIMADO;
        duvidoso = duvidoso || status[i] == STATUS_DUVIDOSO;
    }
    f.status = estimado ? STATUS_ESTIMADO : duvidoso ? STATUS_DUVIDOSO : STATUS_REAL;
    return f;
}

}  // namespace

// Random months over a few values (ties, zeros of both signs, values beyond
// the walk's starting extremes, a NaN, nulls, sums that depend on the order) with random statuses on all 31
// days, in months of 28 to 31 days and with a null date: the stage, discharge
// and rainfall summaries give exactly what the day-by-day rule gives.
TEST(CalcCotas, UmaPassagemDaOQueARegraDiaADiaDa)
{
    // 0.1 and 1e16 make the sum depend on the order of addition.
    const double opcoes[] = {NULO_REAL, 0, -0.0, 0.1, 1, 2, 2, 5, 7.5, -3, 1e16, -3e9, 3e9, 2147483647.0,
                             std::numeric_limits<double>::quiet_NaN()};
    constexpr unsigned RAROS = 4;  // the last four only now and then
    const unsigned comuns = unsigned(std::size(opcoes)) - RAROS;
    // The fixed seed makes every run draw the same months, so a case number in a failure message
    // can be reproduced.
    unsigned semente = 4321;
    const auto sorteio = [&semente](unsigned n) {
        // A linear congruential generator; the unsigned product wraps around by definition. The
        // upper bits are used because the low ones repeat after short cycles.
        semente = semente * 1103515245u + 12345u;
        return (semente >> 16) % n;
    };
    const double datas[] = {CodificarData(1, 1, 2001), CodificarData(1, 2, 2001), CodificarData(1, 2, 2004),
                            CodificarData(1, 4, 2001), NULO_DATA};
    int completos = 0, incompletos = 0;
    // Indexed by the status of the figures, so the real, estimated and doubtful constants must lie
    // between 0 and 3.
    int status[4] = {};
    for (int caso = 0; caso < 20000; ++caso) {
        const double data = datas[caso % std::size(datas)];
        int dia, mes, ano;
        if (!EhNulo(data))
            DecodificarData(data, dia, mes, ano);
        const int dias = EhNulo(data) ? 31 : DiasNoMes(mes, ano);
        double v[31];
        int s[31];
        // Sparse and dense nulls, and sometimes none at all.
        const unsigned chanceNulo = caso % 3 == 0 ? 0 : 1 + caso % 4;
        // Every third case has no random nulls and the others have 1 to 4 percent a day. At 4
        // percent about 28 percent of 31-day months would still be complete.
        for (int d = 0; d < 31; ++d) {
            // Index 0 is the null, so ordinary draws start at index 1 and nulls come only from the
            // chance above.
            v[d] = sorteio(100) < chanceNulo ? NULO_REAL : opcoes[1 + sorteio(comuns - 1)];
            // One day in 40 gets a rare value, which may also replace a null just drawn.
            if (sorteio(40) == 0)
                v[d] = opcoes[comuns + sorteio(RAROS)];
            // Out of 200, two are estimated, four doubtful and two accumulated. The last kind must
            // not affect the status of the figures.
            const unsigned t = sorteio(200);
            s[d] = t < 2 ? STATUS_ESTIMADO : t < 6 ? STATUS_DUVIDOSO : t < 8 ? STATUS_ACUMULADO : STATUS_REAL;
        }
        const FigurasDiaADia e = DiaADia(dias, v, s);
        TBCotas c;
        TBVazoes q;
        TBChuvas r;
        c.Data = q.Data = r.Data = data;
        // All 31 days are filled even in shorter months, so a summary that read values past the
        // end of the month would differ from the expected one.
        for (int d = 1; d <= 31; ++d) {
            c.SetCota(d, v[d - 1]);
            c.SetCotaStatus(d, s[d - 1]);
            q.SetVazao(d, v[d - 1]);
            q.SetVazaoStatus(d, s[d - 1]);
            r.SetChuva(d, v[d - 1]);
            r.SetChuvaStatus(d, s[d - 1]);
        }
        TBCalcCotas::AtualizarEstatisticas(c);
        TBCalcVazoes::AtualizarEstatisticas(q);
        TBCalcChuvas::AtualizarEstatisticas(r);
        SCOPED_TRACE(::testing::Message() << "caso " << caso << " com " << dias << " dias");
        const int statusFigura = EhNulo(e.soma) ? STATUS_BRANCO : e.status;
        // Generic because stage and discharge records share these field names. Bits are compared
        // because == would reject equal NaNs and would not tell 0 from -0.0.
        const auto conferir = [&](const auto &x) {
            EXPECT_TRUE(MesmosBits(x.Maxima, e.maxima));
            EXPECT_TRUE(MesmosBits(x.Minima, e.minima));
            EXPECT_TRUE(MesmosBits(x.Media, e.media));
            EXPECT_EQ(x.DiaMaxima, e.diaMaxima);
            EXPECT_EQ(x.DiaMinima, e.diaMinima);
            // Each figure is tested for null on its own, so an extreme that stayed null in a month
            // with a valid sum would still be expected to be blank.
            EXPECT_EQ(x.MaximaStatus, EhNulo(e.maxima) ? STATUS_BRANCO : statusFigura);
            EXPECT_EQ(x.MinimaStatus, EhNulo(e.minima) ? STATUS_BRANCO : statusFigura);
            EXPECT_EQ(x.MediaStatus, EhNulo(e.media) ? STATUS_BRANCO : statusFigura);
        };
        conferir(c);
        conferir(q);
        EXPECT_TRUE(MesmosBits(r.Maxima, e.maxima));
        EXPECT_TRUE(MesmosBits(r.Total, e.soma));
        EXPECT_EQ(r.DiaMaxima, e.diaMaxima);
        EXPECT_EQ(r.NumDiasDeChuva, e.naoZero);
        EXPECT_EQ(r.TotalStatus, statusFigura);
        EXPECT_EQ(r.NumDiasDeChuvaStatus, statusFigura);
        // The first failing month is enough; going on could repeat the same failure for thousands
        // of cases.
        if (::testing::Test::HasFailure())
            break;
        completos += !EhNulo(e.soma);
        incompletos += EhNulo(e.soma);
        ++status[e.status];
    }
    // The draw reaches complete and void months and every status, many times.
    EXPECT_GT(completos, 1000);
    // These limits protect the test itself: after a change to the options or the generator, it
    // could otherwise pass while hardly reaching one of the paths.
    EXPECT_GT(incompletos, 1000);
    EXPECT_GT(status[STATUS_REAL], 1000);
    EXPECT_GT(status[STATUS_ESTIMADO], 1000);
    EXPECT_GT(status[STATUS_DUVIDOSO], 1000);
}
