/*
 * Checks statistics of month, year and range of years computed from monthly records. The engine
 * receives plain pointers through DefinirRegistros and works on the fixture's own records, so a
 * later change to a day is seen by the next call. A month prefers its stored figures and works out
 * missing ones from the days if none is absent; years build on months, and ranges average over
 * years. Missing data comes out as null figures, while the number of values is still reported.
 */
#include "calc/BCalcEstat.h"
#include "core/Conversoes.h"
#include "core/RegistrosSeries.h"

#include <gtest/gtest.h>

#include <utility>

#include <memory>
#include <vector>

namespace {

// Month records owned by the fixture, handed to the engine as plain pointers.
class CalcEstat : public ::testing::Test {
protected:
    // With completo false the last day stays empty, which is enough to make the month incomplete.
    // The returned reference remains valid while more records are added, because the vector moves
    // its pointers and not the records.
    TBCotas &Cotas(int mes, int ano, double valor = 100, bool completo = true)
    {
        auto c = std::make_unique<TBCotas>();
        c->Data = CodificarData(1, mes, ano);
        const int dias = completo ? DiasNoMes(mes, ano) : DiasNoMes(mes, ano) - 1;
        for (int d = 1; d <= dias; ++d)
            c->SetCota(d, valor);
        TBCotas &r = *c;
        cotas.push_back(std::move(c));
        return r;
    }
    TBChuvas &Chuvas(int mes, int ano, double valor)
    {
        auto c = std::make_unique<TBChuvas>();
        c->Data = CodificarData(1, mes, ano);
        for (int d = 1; d <= DiasNoMes(mes, ano); ++d)
            c->SetChuva(d, valor);
        TBChuvas &r = *c;
        chuvas.push_back(std::move(c));
        return r;
    }
    // Takes a snapshot of pointers without ownership, so call it after the last record has been
    // added.
    template <typename Lista>
    static TVetorObj Vetor(const Lista &lista)
    {
        TVetorObj v;
        for (const auto &r : lista)
            v << r.get();
        return v;
    }
    // Months are appended in order, so for the first year created cotas[m - 1] is month m.
    void AnoDeCotas(int ano, double valor = 100)
    {
        for (int m = 1; m <= 12; ++m)
            Cotas(m, ano, valor);
    }

    // Declared before the engines and therefore destroyed after them, so the engines' pointers
    // never outlive their records.
    std::vector<std::unique_ptr<TBCotas>> cotas;
    std::vector<std::unique_ptr<TBChuvas>> chuvas;
    TBCalcEstatCotas estatCotas;
    TBCalcEstatChuvas estatChuvas;
};

}  // namespace

TEST_F(CalcEstat, MesSemRegistro)
{
    Cotas(3, 2001);
    estatCotas.DefinirRegistros(Vetor(cotas));
    TBFigurasMes f;
    // A leftover value, so that the 0 below proves the output is reset even when no record is
    // found.
    f.NumValores = 9;
    estatCotas.EstatisticaMes(4, 2001, f);
    EXPECT_TRUE(EhNulo(f.Maxima) && EhNulo(f.Minima) && EhNulo(f.Media) && EhNulo(f.Total));
    EXPECT_EQ(f.NumValores, 0);
    EXPECT_TRUE(EhNulo(f.MaximaStatus) && EhNulo(f.MediaStatus) && EhNulo(f.DiaMaxima));
    double valor;
    int status;
    estatCotas.EstatisticaDia(5, 4, 2001, valor, status);
    EXPECT_TRUE(EhNulo(valor));
    EXPECT_TRUE(EhNulo(status));
    estatCotas.EstatisticaDia(5, 3, 2001, valor, status);
    EXPECT_EQ(valor, 100);
    // A record without a given status yields STATUS_BRANCO, while a month without a record yields
    // a null status.
    EXPECT_EQ(status, STATUS_BRANCO);
}

TEST_F(CalcEstat, FigurasRecalculadasSoOndeFaltam)
{
    TBCotas &abril = Cotas(4, 2001);
    // Day d holds d, so the figures are known: 1 to 30 adds up to 465, and 465 / 30 = 15.5.
    for (int d = 1; d <= 30; ++d)
        abril.SetCota(d, d);
    TBCotas &maio = Cotas(5, 2001);
    maio.Maxima = 999;  // stored figure disagreeing with the days
    maio.DiaMaxima = 7;
    maio.MaximaStatus = STATUS_ESTIMADO;
    Cotas(6, 2001, 100, false);
    estatCotas.DefinirRegistros(Vetor(cotas));

    TBFigurasMes f;
    estatCotas.EstatisticaMes(4, 2001, f);
    EXPECT_EQ(f.Maxima, 30);
    EXPECT_EQ(f.DiaMaxima, 30);
    EXPECT_EQ(f.Minima, 1);
    EXPECT_EQ(f.DiaMinima, 1);
    EXPECT_DOUBLE_EQ(f.Media, 15.5);
    EXPECT_EQ(f.Total, 465);  // the fallback runs for figures the kind does not show
    EXPECT_EQ(f.NumDiasDeChuva, 30);
    EXPECT_EQ(f.NumValores, 30);
    EXPECT_EQ(f.MaximaStatus, STATUS_BRANCO);  // stored statuses, never recomputed

    estatCotas.EstatisticaMes(5, 2001, f);
    EXPECT_EQ(f.Maxima, 999);
    EXPECT_EQ(f.DiaMaxima, 7);
    EXPECT_EQ(f.MaximaStatus, STATUS_ESTIMADO);
    // Each figure is decided separately: the maximum is the stored 999, the missing minimum comes
    // from the days.
    EXPECT_EQ(f.Minima, 100);

    estatCotas.EstatisticaMes(6, 2001, f);
    EXPECT_TRUE(EhNulo(f.Maxima) && EhNulo(f.Media) && EhNulo(f.DiaMinima));
    // June lacks its last day, which voids the figures but leaves the count of 29.
    EXPECT_EQ(f.NumValores, 29);
}

TEST_F(CalcEstat, FevereiroContaSoOsDiasDoMes)
{
    TBCotas &fev = Cotas(2, 2001);
    // These days do not exist in February 2001; reading them would give 31 values and a maximum of
    // 500.
    for (int d = 29; d <= 31; ++d)
        fev.SetCota(d, 500);
    estatCotas.DefinirRegistros(Vetor(cotas));
    TBFigurasMes f;
    estatCotas.EstatisticaMes(2, 2001, f);
    EXPECT_EQ(f.NumValores, 28);
    EXPECT_EQ(f.Maxima, 100);
}

TEST_F(CalcEstat, Ano)
{
    AnoDeCotas(2001);
    cotas[2]->SetCota(10, 300);   // March 10
    cotas[7]->SetCota(4, 300);    // August 4: a tie, March wins
    cotas[5]->SetCota(20, 10);    // June 20
    // The year must take the doubtful status although it is neither the first nor the last one
    // given.
    cotas[0]->MediaStatus = STATUS_REAL;
    cotas[1]->MediaStatus = STATUS_DUVIDOSO;
    cotas[2]->MediaStatus = STATUS_ESTIMADO;
    estatCotas.DefinirRegistros(Vetor(cotas));

    TBFigurasAno a;
    estatCotas.EstatisticaAno(2001, a);
    EXPECT_EQ(a.Maxima, 300);
    EXPECT_EQ(a.MesMaxima, 3);
    EXPECT_EQ(a.DiaMaxima, 10);
    EXPECT_EQ(a.Minima, 10);
    EXPECT_EQ(a.MesMinima, 6);
    EXPECT_EQ(a.DiaMinima, 20);
    EXPECT_EQ(a.MediaStatus, STATUS_DUVIDOSO);
    EXPECT_EQ(a.NumValores, 365);
    // Months are not weighted by their length.
    double somaMedias = 0;
    for (int m = 0; m < 12; ++m) {
        TBFigurasMes f;
        estatCotas.EstatisticaMes(m + 1, 2001, f);
        somaMedias += f.Media;
    }
    // The monthly means are 100 except for March and August (about 106.45) and June (97), so the
    // year gives about 100.825. Averaging all 365 days would give about 100.849.
    EXPECT_DOUBLE_EQ(a.Media, somaMedias / 12.0);

    // One incomplete month voids every annual figure; the count stays.
    cotas[8]->SetCota(3, NULO_REAL);
    // The day was emptied after DefinirRegistros and no new call to it is made, so the year has to
    // be worked out again from the live records.
    estatCotas.EstatisticaAno(2001, a);
    EXPECT_TRUE(EhNulo(a.Maxima) && EhNulo(a.Minima) && EhNulo(a.Media) && EhNulo(a.Total));
    EXPECT_TRUE(EhNulo(a.MesMaxima) && EhNulo(a.MediaStatus) && EhNulo(a.NumDiasDeChuva));
    EXPECT_EQ(a.NumValores, 364);
}

TEST_F(CalcEstat, MediasDosAnos)
{
    AnoDeCotas(2001, 100);
    AnoDeCotas(2003, 200);  // 2002 has no record
    for (int m = 1; m <= 12; ++m) {
        // Sets the stored number of rain days, 4, 5 and 6 in the three Januaries, so that two-year
        // averages fall exactly on halves.
        Chuvas(m, 2001, 0).NumDiasDeChuva = m == 1 ? 4 : 0;
        Chuvas(m, 2002, 0).NumDiasDeChuva = m == 1 ? 5 : 0;
        Chuvas(m, 2003, 0).NumDiasDeChuva = m == 1 ? 6 : 0;
    }
    estatCotas.DefinirRegistros(Vetor(cotas));
    estatChuvas.DefinirRegistros(Vetor(chuvas));

    TBFigurasPeriodo p;
    estatCotas.EstatisticaPeriodo(1, 2001, 2003, p);
    // (100 + 200) / 2 = 150. The figures divide by the years that have data, whereas the number of
    // values divides by all three years.
    EXPECT_EQ(p.Media, 150);  // the year without a record is left out
    EXPECT_EQ(p.Maxima, 150);
    EXPECT_EQ(p.NumValores, 21);  // (31 + 0 + 31) / 3 = 20.67
    // Without a month argument the averages are taken over annual figures.
    estatCotas.EstatisticaPeriodo(2001, 2003, p);
    EXPECT_EQ(p.Media, 150);
    EXPECT_EQ(p.NumValores, 243);  // (365 + 0 + 365) / 3 = 243.3

    // Rain days 4.5 -> 4 and 5.5 -> 6 (halves to even).
    estatChuvas.EstatisticaPeriodo(1, 2001, 2002, p);
    EXPECT_EQ(p.NumDiasDeChuva, 4);
    estatChuvas.EstatisticaPeriodo(1, 2002, 2003, p);
    EXPECT_EQ(p.NumDiasDeChuva, 6);
    EXPECT_EQ(p.Total, 0);

    // A range without records.
    estatCotas.EstatisticaPeriodo(1990, 1995, p);
    EXPECT_TRUE(EhNulo(p.Maxima) && EhNulo(p.Minima) && EhNulo(p.Media) && EhNulo(p.Total));
    EXPECT_TRUE(EhNulo(p.NumDiasDeChuva));
    EXPECT_EQ(p.NumValores, 0);
}

TEST_F(CalcEstat, AnoNuloNaoDelimitaPeriodo)
{
    AnoDeCotas(2001, 100);
    estatCotas.DefinirRegistros(Vetor(cotas));
    TBFigurasPeriodo p;
    // A null year at either end must give an empty result even though 2001 is complete; the null
    // is an ordinary int and would otherwise act as a bound.
    for (const auto &[inicial, final] : {std::pair{NULO_INT, 2001}, std::pair{2001, NULO_INT}}) {
        SCOPED_TRACE(testing::Message() << inicial << "/" << final);
        estatCotas.EstatisticaPeriodo(1, inicial, final, p);
        EXPECT_TRUE(EhNulo(p.Media)) << inicial << " " << final;
        EXPECT_EQ(p.NumValores, 0);
        estatCotas.EstatisticaPeriodo(inicial, final, p);
        EXPECT_TRUE(EhNulo(p.Maxima)) << inicial << " " << final;
        EXPECT_EQ(p.NumValores, 0);
    }
}

TEST_F(CalcEstat, ChuvasNaoTemMinimaNemMediaGuardadas)
{
    TBChuvas &c = Chuvas(4, 2001, 2);
    // The days add up to 30 x 2 = 60, so 55 can only be the stored total. The mean of 2 below
    // comes from the days as well, not from 55 / 30.
    c.Total = 55;
    c.TotalStatus = STATUS_ESTIMADO;
    c.TotalAnual = 700;
    c.TotalAnualStatus = STATUS_REAL;
    estatChuvas.DefinirRegistros(Vetor(chuvas));
    TBFigurasMes f;
    estatChuvas.EstatisticaMes(4, 2001, f);
    EXPECT_EQ(f.Total, 55);
    EXPECT_EQ(f.TotalStatus, STATUS_ESTIMADO);
    EXPECT_EQ(f.Minima, 2);  // from the days
    EXPECT_EQ(f.Media, 2);
    EXPECT_TRUE(EhNulo(f.MinimaStatus));
    // Annual total only with a status above 1.
    EXPECT_TRUE(EhNulo(estatChuvas.GetTotalAnual(c)));
    c.TotalAnualStatus = STATUS_DUVIDOSO;
    EXPECT_EQ(estatChuvas.GetTotalAnual(c), 700);
}

TEST_F(CalcEstat, BuscaDoMesPrimeiroRegistroVence)
{
    TBCotas &a = Cotas(4, 2001, 1);
    TBCotas &b = Cotas(4, 2001, 2);
    Cotas(5, 2001);
    estatCotas.DefinirRegistros(Vetor(cotas));
    // Comparing addresses shows that the engine returns the given record itself, and the first of
    // two for the same month.
    EXPECT_EQ(estatCotas.BuscarRegistroMes(4, 2001), &a);
    EXPECT_EQ(estatCotas.UltimoRegistro(), &a);
    EXPECT_EQ(estatCotas.BuscarRegistroMes(6, 2001), nullptr);
    EXPECT_EQ(estatCotas.UltimoRegistro(), &a);  // a miss keeps the last one
    (void)b;
    // A new vector forgets the last record.
    estatCotas.DefinirRegistros({});
    // The last record must be forgotten with its vector, since the engine does not own it and it
    // might no longer exist.
    EXPECT_EQ(estatCotas.UltimoRegistro(), nullptr);
    EXPECT_EQ(estatCotas.BuscarRegistroMes(4, 2001), nullptr);
}

TEST(CalcEstatMediaVetor, SoValoresPresentes)
{
    // A null is neither added nor counted: (1 + 3) / 2 = 2. With nothing left to count the result
    // is null.
    EXPECT_EQ(TBCalcEstat::MediaVetor({1, NULO_REAL, 3}), 2);
    EXPECT_TRUE(EhNulo(TBCalcEstat::MediaVetor({NULO_REAL, NULO_REAL})));
    EXPECT_TRUE(EhNulo(TBCalcEstat::MediaVetor({})));
}
