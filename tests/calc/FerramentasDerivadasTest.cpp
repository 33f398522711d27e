// The series-deriving tools: discharge by weighted sum and by transfer, daily
// rainfall totals and daily-mean stage. The conversions over records alone,
// the work routines on an SQLite database of the schema (memo lines compared
// whole, what is stored read back).
#include "SerieFerramentaTeste.h"
#include "common/BancoNovoTeste.h"
#include "calc/CalcChuvasDiarias.h"
#include "calc/CalcCotasMedias.h"
#include "calc/CalcSeries.h"
#include "calc/CalcVazoesSoma.h"
#include "calc/CalcVazoesTransferencia.h"
#include "calc/ConversaoSeries.h"
#include "common/CaixasGravadas.h"
#include "core/Acompanhamento.h"
#include "core/Config.h"
#include "data/BuscasRegistro.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosInventario.h"
#include "core/RegistrosSeries.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/Recurso.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include "common/DatasTeste.h"

namespace {

// Checks the derived-series tools at two levels. The conversions are run on lists of records built
// in memory, and the months they hand to a callback are collected and compared. The work routines
// run against a test database: source records are saved, a tool object gets its series and period,
// Executar runs to its end, and then the progress lines and the stored months are compared. Nulls
// matter as much as numbers throughout, because a value and its status travel together and a
// missing part must empty the result. A test that runs a tool more than once has to reset the
// shared progress object before each pass.
double Hora(int h) { return h / 24.0; }

QString Juntar(const QStringList &l) { return l.join(QLatin1Char('\n')); }

// ---- Sum with statuses ------------------------------------------------------------

TEST(SomarComStatus, ValoresEStatus)
{
    // A null on either side makes the sum null. The status then falls to 0, unless the null side
    // carries one of the two statuses kept in the rows below, 4 or 6. With both values present the
    // weaker quality wins: 3.0 with status 3 plus 2.5 with status 1 gives 5.5 with status 3.
    struct Caso {
        double v1;
        int s1;
        double v2;
        int s2;
        double soma;
        int status;
    } casos[] = {
        {3.0, 1, 2.5, 2, 5.5, 2},
        {3.0, 3, 2.5, 1, 5.5, 3},
        {NULO_REAL, 0, 2.5, 1, NULO_REAL, 0},   // null with status 1 -> 0
        {NULO_REAL, 3, 2.5, 2, NULO_REAL, 0},
        {NULO_REAL, 4, 2.5, 1, NULO_REAL, 4},   // accumulated stays
        {2.0, 1, NULO_REAL, 6, NULO_REAL, 6},   // dry river stays
        {0.0, 0, 0.0, 0, 0.0, 0},
    };
    for (const Caso &c : casos) {
        // The status starts at -1, a value no row expects, so a call that left the output
        // untouched would fail the check.
        double soma = 0;
        int status = -1;
        SomarComStatus(c.v1, c.s1, c.v2, c.s2, soma, status);
        EXPECT_EQ(soma, c.soma) << c.v1 << " " << c.v2;
        EXPECT_EQ(status, c.status) << c.s1 << " " << c.s2;
    }
}

// The first argument is the status accumulated so far, the second the new one. From 0 or 1 the new
// status replaces the old, even downwards (1 then 0 gives 0). From 2 only 3 and 4 take over in
// these rows, so 2 then 6 stays 2. From 3 only 4 does, and the 4 and 6 rows keep what they had.
TEST(CombinarStatusSoma, EstimadoCedeSoAoDuvidosoERegua)
{
    struct Caso {
        int c, n, r;
    } casos[] = {
        {0, 1, 1}, {1, 0, 0}, {1, 2, 2}, {0, 4, 4},
        {2, 1, 2}, {2, 0, 2}, {2, 3, 3}, {2, 4, 4}, {2, 6, 2},
        {3, 2, 3}, {3, 4, 4}, {3, 1, 3}, {3, 7, 3},
        {4, 1, 4}, {6, 3, 6},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(CombinarStatusSoma(c.c, c.n), c.r) << c.c << " + " << c.n;
}

// ---- Conversions over records ----------------------------------------------------------

using TLista = std::vector<std::unique_ptr<TBRegistro>>;

// Runs one conversion and returns the months in the order they were handed over, which is why the
// tests can index them. T must be the record type the conversion really produces, since the cast
// is unchecked. The records are copied, so they stay usable after the conversion has returned.
template <typename T>
std::vector<T> Converter(void (*conversao)(const TLista &, const TDestinoConversao &), const TLista &lista,
                         QList<double> *datas = nullptr)
{
    std::vector<T> meses;
    TDestinoConversao destino;
    destino.Armazenar = [&meses](TBRegistro &r) { meses.push_back(static_cast<T &>(r)); };
    // The date callback is left unset when no list is passed, so the other tests also show that a
    // conversion works without one.
    if (datas)
        destino.Exibir = [datas](double d) { datas->append(d); };
    conversao(lista, destino);
    return meses;
}

// Builds a month with two readings a day, all 0.0 with a real status. A test then changes just the
// days it cares about, and an untouched neighbouring day adds nothing to a total.
std::unique_ptr<TBChuvas2> Chuvas2(int mes, int ano)
{
    auto c = std::make_unique<TBChuvas2>();
    c->EstacaoCodigo = 2345001;
    c->NivelConsistencia = NIVEL_BRUTO;
    c->Importado = AREA_PERMANENTE;
    c->Data = Dia(1, mes, ano);
    // The 31 slots are blanked first and the month's real days filled afterwards, so the slots
    // past the month's end keep null and the blank status. For February 2001 that is days 29 to
    // 31.
    for (int d = 1; d <= 31; ++d)
        for (int l = 1; l <= 2; ++l) {
            c->SetChuva(l, d, NULO_REAL);
            c->SetChuvaStatus(l, d, STATUS_BRANCO);
        }
    for (int d = 1; d <= DiasNoMes(mes, ano); ++d)
        for (int l = 1; l <= 2; ++l) {
            c->SetChuva(l, d, 0.0);
            c->SetChuvaStatus(l, d, STATUS_REAL);
        }
    return c;
}

// A day's total is its own reading 1 plus reading 2 of the day before. The three months cover the
// step inside a month, the step from 31 January to 1 February, and a gap where the month before is
// absent.
TEST(CalcularChuvas2, LeituraDaManhaMaisATardeDoDiaAnterior)
{
    TLista lista;
    auto jan = Chuvas2(1, 2001);
    jan->SetChuva(1, 1, 1.5);
    jan->SetChuva(2, 4, 2.5), jan->SetChuvaStatus(2, 4, STATUS_ESTIMADO);
    jan->SetChuva(1, 5, 3.0), jan->SetChuvaStatus(1, 5, STATUS_REAL);
    // This evening reading would belong to day 7. Because reading 1 of day 7 is missing, the total
    // there must be null and not 1.0.
    jan->SetChuva(2, 6, 1.0);
    jan->SetChuva(1, 7, NULO_REAL), jan->SetChuvaStatus(1, 7, STATUS_BRANCO);   // missing reading 1
    jan->SetChuva(1, 9, NULO_REAL), jan->SetChuvaStatus(1, 9, STATUS_ACUMULADO);  // accumulated
    jan->SetChuva(2, 31, 2.0);
    // These figures disagree with the daily readings (day 12 has no rain at all), so the checks
    // below can tell a copied summary from one recomputed out of the days.
    jan->Maxima = 7.0, jan->DiaMaxima = 12, jan->Total = 40, jan->NumDiasDeChuva = 5;
    jan->MaximaStatus = jan->TotalStatus = jan->NumDiasDeChuvaStatus = STATUS_DUVIDOSO;
    jan->TotalAnual = 900, jan->TotalAnualStatus = STATUS_REAL;
    auto fev = Chuvas2(2, 2001);
    fev->SetChuva(1, 1, 1.0);
    auto abr = Chuvas2(4, 2001);  // after a gap: the evening before counts as 0
    abr->SetChuva(1, 1, 0.5);
    lista.push_back(std::move(jan));
    lista.push_back(std::move(fev));
    lista.push_back(std::move(abr));
    QList<double> datas;
    const auto meses = Converter<TBChuvas>(CalcularChuvas2, lista, &datas);
    ASSERT_EQ(meses.size(), 3u);
    // The date callback gets the first day of each month converted, and the absent March produces
    // neither a date nor a month.
    EXPECT_EQ(datas, (QList<double>{Dia(1, 1, 2001), Dia(1, 2, 2001), Dia(1, 4, 2001)}));
    const TBChuvas &j = meses[0];
    struct Caso {
        int dia;
        double total;
        int status;
    } casos[] = {
        {1, 1.5, STATUS_REAL},            // first month: reading 1 alone
        {5, 5.5, STATUS_ESTIMADO},        // 3.0 (1) + 2.5 (2)
        {7, NULO_REAL, STATUS_BRANCO},    // missing reading 1
        {9, NULO_REAL, STATUS_ACUMULADO}, // missing, accumulated
        {10, 0.0, STATUS_REAL},
    };
    for (const Caso &c : casos) {
        // Exact comparison works here because the totals used are exact in binary, and a null is
        // the plain value NULO_REAL, which equals itself.
        EXPECT_EQ(j.GetChuva(c.dia), c.total) << c.dia;
        EXPECT_EQ(j.GetChuvaStatus(c.dia), c.status) << c.dia;
    }
    // The summary is the two-reading month's own.
    EXPECT_EQ(j.Maxima, 7.0);
    EXPECT_EQ(j.DiaMaxima, 12);
    EXPECT_EQ(j.Total, 40);
    EXPECT_EQ(j.NumDiasDeChuva, 5);
    EXPECT_EQ(j.TotalStatus, STATUS_DUVIDOSO);
    EXPECT_EQ(j.TotalAnual, 900);
    EXPECT_EQ(j.EstacaoCodigo, 2345001);
    EXPECT_EQ(j.Data, Dia(1, 1, 2001));
    EXPECT_EQ(meses[1].GetChuva(1), 3.0);  // 1.0 + 31 Jan evening 2.0
    EXPECT_EQ(meses[2].GetChuva(1), 0.5);  // March missing
    // Days past February's end: no readings, empty.
    EXPECT_TRUE(EhNulo(meses[1].GetChuva(30)));
    EXPECT_EQ(meses[1].GetChuvaStatus(30), STATUS_BRANCO);
}

// Gives the 24 hours one value. The maximum is passed separately and not derived from the hours,
// so a test can set a peak of 4.0 over hours of 0.5 and see which of the two a conversion uses.
std::unique_ptr<TBChuvas24> Chuvas24(double dia, double valor, double maxima)
{
    auto c = std::make_unique<TBChuvas24>();
    c->EstacaoCodigo = 2345001;
    c->NivelConsistencia = NIVEL_BRUTO;
    c->Importado = AREA_PERMANENTE;
    c->Data = dia;
    for (int h = 0; h < 24; ++h) {
        c->SetChuva(h, valor);
        c->SetChuvaStatus(h, STATUS_REAL);
    }
    c->Maxima = maxima;
    c->MaximaStatus = STATUS_REAL;
    return c;
}

// A day's total is hours 0 to 7 of its own record plus hours 8 to 23 of the previous day's record.
// The day's own record must exist and have those eight hours, otherwise the total is null. An
// absent previous day counts as zero and leaves the status real.
TEST(CalcularChuvas24, HorasDoDiaEDoDiaAnteriorEMaxima)
{
    TLista lista;
    lista.push_back(Chuvas24(Dia(2, 3, 2001), 1.0, 1.0));   // day 1 has no record
    lista.push_back(Chuvas24(Dia(3, 3, 2001), 0.5, 4.0));
    auto d5 = Chuvas24(Dia(5, 3, 2001), 0.25, 2.0);           // day 4 has no record
    d5->MaximaStatus = STATUS_ESTIMADO;
    lista.push_back(std::move(d5));
    // The blank hour 3 empties day 6. Its hours 8 to 23 would add 16 x 0.5 = 8.0 to day 7, but day
    // 7 has no record of its own, so that day stays null too.
    auto d6 = Chuvas24(Dia(6, 3, 2001), 0.5, 3.0);
    d6->SetChuva(3, NULO_REAL), d6->SetChuvaStatus(3, STATUS_BRANCO);
    lista.push_back(std::move(d6));
    // The status differs from that of day 3, so the checks on the maximum can tell which of the
    // two tied records was chosen: the earlier one, with its real status.
    auto d9 = Chuvas24(Dia(9, 3, 2001), 0.1, 4.0);           // ties the maximum of day 3
    d9->MaximaStatus = STATUS_DUVIDOSO;
    lista.push_back(std::move(d9));
    // With day 30 absent, day 31 gets 8 x 1.0 = 8.0 from its own hours. Its remaining sixteen
    // hours must cross into April, so the conversion has to keep the last record when the month
    // changes.
    lista.push_back(Chuvas24(Dia(31, 3, 2001), 1.0, 1.0));
    lista.push_back(Chuvas24(Dia(1, 4, 2001), 0.5, 0.5));    // the day before is in March
    const auto meses = Converter<TBChuvas>(CalcularChuvas24, lista);
    ASSERT_EQ(meses.size(), 2u);
    const TBChuvas &m = meses[0];
    EXPECT_EQ(m.Data, Dia(1, 3, 2001));
    struct Caso {
        int dia;
        double total;
        int status;
    } casos[] = {
        {1, NULO_REAL, STATUS_BRANCO},  // no record
        {2, 8.0, STATUS_REAL},          // hours 0-7 alone
        {3, 20.0, STATUS_REAL},         // 8 x 0.5 + 16 x 1.0 of day 2
        {4, NULO_REAL, STATUS_BRANCO},
        {5, 2.0, STATUS_REAL},          // day 4 missing: 8 x 0.25
        {6, NULO_REAL, STATUS_BRANCO},  // one hour of 0-7 missing
        {7, NULO_REAL, STATUS_BRANCO},  // no record, though day 6 has one
        {9, 0.8, STATUS_REAL},
        {31, 8.0, STATUS_REAL},
    };
    for (const Caso &c : casos) {
        // Adding 0.1 eight times need not give exactly 0.8 in binary, so numbers are compared
        // within 1e-9. Nulls are tested apart with EhNulo.
        if (EhNulo(c.total))
            EXPECT_TRUE(EhNulo(m.GetChuva(c.dia))) << c.dia;
        else
            EXPECT_NEAR(m.GetChuva(c.dia), c.total, 1e-9) << c.dia;
        EXPECT_EQ(m.GetChuvaStatus(c.dia), c.status) << c.dia;
    }
    // The month's maximum is the largest of the records' own Maxima, not the largest daily total,
    // which is 20.0 on day 3.
    EXPECT_EQ(m.Maxima, 4.0);
    EXPECT_EQ(m.DiaMaxima, 3);
    EXPECT_EQ(m.MaximaStatus, STATUS_REAL);
    // Totals recomputed from the days: none for a month with empty days.
    EXPECT_TRUE(EhNulo(m.Total));
    EXPECT_TRUE(EhNulo(m.NumDiasDeChuva));
    // 1 April: hours 0-7 (8 x 0.5) + hours 8-23 of 31 March (16 x 1.0).
    EXPECT_NEAR(meses[1].GetChuva(1), 20.0, 1e-9);
    EXPECT_EQ(meses[1].DiaMaxima, 1);
}

// Thirty records make June complete, although 31 May is absent and day 1 has only its own hours 0
// to 7. Totals are therefore filled in, unlike in the previous test, where days were empty.
TEST(CalcularChuvas24, MesCompletoRecebeTotais)
{
    TLista lista;
    for (int d = 1; d <= 30; ++d)
        lista.push_back(Chuvas24(Dia(d, 6, 2001), d == 10 ? 0.5 : 0.0, d == 10 ? 0.5 : 0.0));
    lista.push_back(Chuvas24(Dia(1, 7, 2001), 0.0, 0.0));
    const auto meses = Converter<TBChuvas>(CalcularChuvas24, lista);
    ASSERT_EQ(meses.size(), 2u);
    // Day 10 gets its hours 0-7 (4.0), day 11 the hours 8-23 of day 10 (8.0).
    EXPECT_EQ(meses[0].GetChuva(10), 4.0);
    // The total is 4.0 + 8.0 = 12.0, and the rain counts as two days although it fell within the
    // record of a single day.
    EXPECT_EQ(meses[0].GetChuva(11), 8.0);
    EXPECT_EQ(meses[0].Total, 12.0);
    EXPECT_EQ(meses[0].NumDiasDeChuva, 2);
    EXPECT_EQ(meses[0].TotalStatus, STATUS_REAL);
    // The maximum stays with day 10, whose record holds it, even though day 11 has the larger
    // daily total.
    EXPECT_EQ(meses[0].Maxima, 0.5);
    EXPECT_EQ(meses[0].DiaMaxima, 10);
}

// Builds one month of stage read at a single hour of the day, 100 on each day that exists.
// MediaDiaria 0 marks the record as a reading, while the conversion's results carry 1. Records of
// the same month differ in Hora.
std::unique_ptr<TBCotas> Leitura(int mes, int ano, int hora)
{
    auto c = std::make_unique<TBCotas>();
    c->EstacaoCodigo = 58300001;
    c->NivelConsistencia = NIVEL_BRUTO;
    c->Importado = AREA_PERMANENTE;
    c->Data = Dia(1, mes, ano);
    c->Hora = Hora(hora);
    c->MediaDiaria = 0;
    c->TipoMedicaoCotas = 2;
    for (int d = 1; d <= 31; ++d) {
        c->SetCota(d, d <= DiasNoMes(mes, ano) ? 100.0 : NULO_REAL);
        c->SetCotaStatus(d, d <= DiasNoMes(mes, ano) ? STATUS_REAL : STATUS_BRANCO);
    }
    return c;
}

// Records of one month with different hours are merged into a single month. A day's mean needs a
// value from each reading of that month; one missing reading empties the day instead of averaging
// what is left.
TEST(CalcularCotasLeituras, MediaDasLeiturasDoDia)
{
    TLista lista;
    auto sete = Leitura(1, 2001, 7);
    // Day 3 has 120 here and 130 in the later reading, so the mean is 250 / 2 = 125 and the
    // estimated status of the second reading prevails. Days 4 and 6 have a value only in this
    // record and must come out null.
    sete->SetCota(3, 120);
    sete->SetCota(4, 100);
    sete->SetCota(6, 80);
    sete->Maxima = 150, sete->DiaMaxima = 3, sete->MaximaStatus = STATUS_REAL;
    sete->Minima = 90, sete->DiaMinima = 2, sete->MinimaStatus = STATUS_REAL;
    sete->Media = 110, sete->MediaStatus = STATUS_REAL;
    sete->MediaAnual = 105, sete->MediaAnualStatus = STATUS_REAL;
    auto dezessete = Leitura(1, 2001, 17);
    dezessete->SetCota(3, 130), dezessete->SetCotaStatus(3, STATUS_ESTIMADO);
    dezessete->SetCota(4, NULO_REAL), dezessete->SetCotaStatus(4, STATUS_BRANCO);
    dezessete->SetCota(6, NULO_REAL), dezessete->SetCotaStatus(6, STATUS_RIO_SECO);
    dezessete->Maxima = NULO_REAL;  // empty: the month has no maximum
    // The lower of the two minima wins, 80 against 90, and brings its own day and status with it.
    // The absent maximum above is handled differently: one null is enough to leave the month
    // without any.
    dezessete->Minima = 80, dezessete->DiaMinima = 7, dezessete->MinimaStatus = STATUS_ESTIMADO;
    dezessete->Media = 130, dezessete->MediaStatus = STATUS_ESTIMADO;
    // The real status set beside this null must not survive; the result is expected to be null
    // with the blank status.
    dezessete->MediaAnual = NULO_REAL, dezessete->MediaAnualStatus = STATUS_REAL;
    lista.push_back(std::move(sete));
    lista.push_back(std::move(dezessete));
    // February read three times a day.
    for (int h : {7, 12, 17}) {
        auto f = Leitura(2, 2001, h);
        // Day 1 gives (3 + 6 + 9) / 3 = 6, and the monthly means give (70 + 120 + 170) / 3 = 120.
        // A divisor fixed at two readings would fail both checks.
        f->SetCota(1, h == 7 ? 3 : h == 12 ? 6 : 9);
        f->Media = 10.0 * h, f->MediaStatus = STATUS_REAL;
        lista.push_back(std::move(f));
    }
    const auto meses = Converter<TBCotas>(CalcularCotasLeituras, lista);
    ASSERT_EQ(meses.size(), 2u);
    const TBCotas &j = meses[0];
    struct Caso {
        int dia;
        double cota;
        int status;
    } casos[] = {
        {3, 125, STATUS_ESTIMADO},
        {4, NULO_REAL, STATUS_BRANCO},   // read at 07:00 only
        {6, NULO_REAL, STATUS_RIO_SECO}, // the larger status, 4 to 7, stays
        {10, 100, STATUS_REAL},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(j.GetCota(c.dia), c.cota) << c.dia;
        EXPECT_EQ(j.GetCotaStatus(c.dia), c.status) << c.dia;
    }
    EXPECT_EQ(j.MediaDiaria, 1);
    // A daily mean belongs to no single reading hour, so the hour is cleared. The measurement
    // type, by contrast, is carried over from the readings.
    EXPECT_TRUE(EhNulo(j.Hora));
    EXPECT_EQ(j.TipoMedicaoCotas, 2);
    EXPECT_TRUE(EhNulo(j.Maxima));
    EXPECT_EQ(j.Minima, 80);
    EXPECT_EQ(j.DiaMinima, 7);
    EXPECT_EQ(j.MinimaStatus, STATUS_ESTIMADO);
    // The mean of the readings' monthly means, not of the daily means.
    EXPECT_EQ(j.Media, 120);
    EXPECT_EQ(j.MediaStatus, STATUS_ESTIMADO);
    // A null annual mean is never divided into a number.
    EXPECT_TRUE(EhNulo(j.MediaAnual));
    EXPECT_EQ(j.MediaAnualStatus, STATUS_BRANCO);
    EXPECT_EQ(meses[1].GetCota(1), 6.0);
    EXPECT_EQ(meses[1].Media, 120.0);
    // February's days 29 to 31 stay empty.
    EXPECT_TRUE(EhNulo(meses[1].GetCota(29)));
}

// Divides the accumulated sums in place by the number of readings, here 200 / 2 = 100 on odd days
// and 300 / 2 = 150 for the annual mean. Nulls must pass through unchanged, in the days as well as
// in the monthly mean.
TEST(DividirMedias, SoValoresPresentes)
{
    TBCotas c;
    for (int d = 1; d <= 31; ++d)
        c.SetCota(d, d % 2 ? 200.0 : NULO_REAL);
    c.Media = NULO_REAL;
    c.MediaAnual = 300;
    DividirMedias(c, 2);
    EXPECT_EQ(c.GetCota(1), 100.0);
    EXPECT_TRUE(EhNulo(c.GetCota(2)));
    EXPECT_TRUE(EhNulo(c.Media));
    EXPECT_EQ(c.MediaAnual, 150.0);
}

// One record per day becomes one month: the day's value is the record's Media with its status,
// while the month's extremes come from the records' Maxima and Minima. Only ten days of May exist,
// so the summary has to cope with an incomplete month.
TEST(CalcularCotas24, MediasDiariasEExtremosHorarios)
{
    TLista lista;
    for (int d = 1; d <= 10; ++d) {
        auto c = std::make_unique<TBCotas24>();
        c->EstacaoCodigo = 58300001;
        c->NivelConsistencia = NIVEL_CONSISTIDO;
        c->Importado = AREA_PERMANENTE;
        c->Data = Dia(d, 5, 2001);
        c->TipoMedicaoCotas = 3;
        c->Media = 100 + d;
        c->MediaStatus = d == 4 ? STATUS_DUVIDOSO : STATUS_REAL;
        // Days 7 and 9 tie at 300, above the 201 to 210 of the others. Only day 7 has the
        // estimated status, so the status check shows which record was taken.
        c->Maxima = d == 7 || d == 9 ? 300 : 200 + d;
        c->MaximaStatus = d == 7 ? STATUS_ESTIMADO : STATUS_REAL;
        c->Minima = 50 + d;
        c->MinimaStatus = STATUS_REAL;
        lista.push_back(std::move(c));
    }
    const auto meses = Converter<TBCotas>(CalcularCotas24, lista);
    ASSERT_EQ(meses.size(), 1u);
    const TBCotas &m = meses[0];
    EXPECT_EQ(m.Data, Dia(1, 5, 2001));
    EXPECT_EQ(m.MediaDiaria, 1);
    EXPECT_EQ(m.NivelConsistencia, NIVEL_CONSISTIDO);
    EXPECT_EQ(m.TipoMedicaoCotas, 3);
    // Days 11 to 31 have no record and must be null with the blank status, not zero.
    for (int d = 1; d <= 31; ++d) {
        if (d <= 10) {
            EXPECT_EQ(m.GetCota(d), 100.0 + d) << d;
            EXPECT_EQ(m.GetCotaStatus(d), d == 4 ? STATUS_DUVIDOSO : STATUS_REAL) << d;
        } else {
            EXPECT_TRUE(EhNulo(m.GetCota(d))) << d;
            EXPECT_EQ(m.GetCotaStatus(d), STATUS_BRANCO) << d;
        }
    }
    // The mean recomputed from the days: the month is incomplete, so none.
    EXPECT_TRUE(EhNulo(m.Media));
    EXPECT_EQ(m.Maxima, 300);
    EXPECT_EQ(m.DiaMaxima, 7);  // the earlier day on a tie
    EXPECT_EQ(m.MaximaStatus, STATUS_ESTIMADO);
    EXPECT_EQ(m.Minima, 51);
    EXPECT_EQ(m.DiaMinima, 1);
}

// With thirty days present the monthly mean is (15 x 100 + 15 x 200) / 30 = 150. The maximum is
// 250 on all days, so the tie rule gives day 1.
TEST(CalcularCotas24, MesCompletoTemMediaDosDias)
{
    TLista lista;
    for (int d = 1; d <= 30; ++d) {
        auto c = std::make_unique<TBCotas24>();
        c->EstacaoCodigo = 58300001;
        c->NivelConsistencia = NIVEL_BRUTO;
        c->Data = Dia(d, 6, 2001);
        c->Media = d <= 15 ? 100 : 200;
        c->MediaStatus = STATUS_REAL;
        c->Maxima = 250;
        c->Minima = 50;
        // The record's own summary is not what the month's mean is made of.
        lista.push_back(std::move(c));
    }
    const auto meses = Converter<TBCotas>(CalcularCotas24, lista);
    ASSERT_EQ(meses.size(), 1u);
    EXPECT_DOUBLE_EQ(meses[0].Media, 150.0);
    EXPECT_EQ(meses[0].MediaStatus, STATUS_REAL);
    EXPECT_EQ(meses[0].DiaMaxima, 1);
}

// ---- Work routines on a database ----------------------------------------------------------

constexpr int EST_A = 58100000;
constexpr int EST_B = 58200000;
constexpr int EST_C = 58300000;  // the result station
constexpr int EST_M1 = 58110000, EST_M2 = 58120000;  // upstream

// GoogleTest builds a new fixture for each test, so progress lines, stop requests and signal
// connections do not carry over from one test to the next. Inside one test they do, which is why
// loops call Reiniciar.
class Derivadas : public ::testing::Test {
protected:
    // Takes a non-const reference, so callers first put the result of a builder such as MesVazoes
    // into a named variable; a temporary would not bind.
    void Salvar(TBRegistro &r) { Banco()->CriarArmazenador(r.TipoRegistro())->Salvar(r); }
    // ASSERT_TRUE returns from this helper only. A failed statement marks the test as failed, but
    // the calling test goes on.
    static void Sql(const QString &texto)
    {
        QSqlQuery q(Banco()->Conexao());
        ASSERT_TRUE(q.exec(texto)) << q.lastError().text().toStdString();
    }

    // The area folder matters: the transfer looks stations up among the permanent records, and a
    // station saved with another folder counts as not found.
    void Estacao(int codigo, double area, int pasta = AREA_PERMANENTE)
    {
        TBEstacao e;
        e.Importado = pasta;
        e.Codigo = codigo;
        e.Nome = QStringLiteral("E%1").arg(codigo);
        e.AreaDrenagem = area;
        Salvar(e);
    }

    // A permanent month of daily discharge: every day of the month `valor`
    // with status 1, the other days empty.
    TBVazoes MesVazoes(int estacao, int mes, int ano, double valor)
    {
        TBVazoes v;
        v.EstacaoCodigo = estacao;
        v.NivelConsistencia = NIVEL_BRUTO;
        v.Importado = AREA_PERMANENTE;
        v.Data = Dia(1, mes, ano);
        v.MediaDiaria = 1;
        for (int d = 1; d <= 31; ++d) {
            const bool no = d <= DiasNoMes(mes, ano);
            v.SetVazao(d, no ? valor : NULO_REAL);
            v.SetVazaoStatus(d, no ? STATUS_REAL : STATUS_BRANCO);
        }
        return v;
    }

    // Describes a raw-level series to feed a tool or to read back. mediaDiaria is 1 for daily
    // means and 0 for readings at a given hour.
    static TBSerieInfo Serie(int tipo, int estacao, int mediaDiaria = 1)
    {
        return SerieFerramenta(tipo, estacao, NIVEL_BRUTO, mediaDiaria);
    }

    // The new records of a station stored by a run, by date.
    template <typename T>
    std::vector<T> Novos(int tipo, int estacao, int mediaDiaria = 1)
    {
        // The folder is switched to the new-records area, where runs store by default. The period
        // is far wider than those under test, so a month stored outside the requested one would
        // upset the size checks.
        TBSerieInfo s = Serie(tipo, estacao, mediaDiaria);
        s.Pasta = AREA_NOVO;
        s.Inicio = Dia(1, 1, 1990);
        s.Fim = Dia(31, 12, 2030);
        std::vector<T> r;
        // The reference form of dynamic_cast throws if the storer for this type is not a
        // TDMedicao. T must match tipo, because the cast of the records is unchecked.
        for (auto &x : dynamic_cast<TDMedicao &>(*Banco()->CriarArmazenador(TTipoRegistro(tipo))).LerPeriodo(s))
            r.push_back(static_cast<T &>(*x));
        return r;
    }

    TBancoNovoTeste bancoTeste{QStringLiteral("derivadas.db")};
    TAcompanhamento acompanhamento;
};

// ---- Weighted sum ----

TEST_F(Derivadas, SomaPonderadaPorDia)
{
    // The base values give 10.0 + 5.5 = 15.5 with coefficients 1 and 1, and 5.0 - 5.5 = -0.5 with
    // 0.5 and -1. The negative discharge is expected as it is, without being cut to zero.
    TBVazoes a = MesVazoes(EST_A, 1, 2001, 10.0), b = MesVazoes(EST_B, 1, 2001, 5.5);
    // day: status of A, status of B; day 6 and 7 miss a value.
    const int statusA[] = {1, 2, 3, 1, 2, 2, 0};
    const int statusB[] = {1, 3, 2, 2, 1, 3, 1};
    for (int d = 1; d <= 7; ++d)
        a.SetVazaoStatus(d, statusA[d - 1]), b.SetVazaoStatus(d, statusB[d - 1]);
    b.SetVazao(6, NULO_REAL);
    a.SetVazao(7, NULO_REAL);
    Salvar(a);
    Salvar(b);
    TBVazoes aFev = MesVazoes(EST_A, 2, 2001, 1.0);  // February only in A
    Salvar(aFev);

    struct Execucao {
        double ca, cb, dia1;
    } execucoes[] = {{1, 1, 15.5}, {0.5, -1, -0.5}};
    for (const Execucao &x : execucoes) {
        SCOPED_TRACE(x.ca);
        // Without the reset the lines of the first pass would still be listed, and the whole-list
        // comparison of the second would fail.
        acompanhamento.Reiniciar();
        TCalcVazoesSoma f(*Banco(), acompanhamento);
        f.EstacaoCodigo = EST_C;
        f.Series = {Serie(tregVazoes, EST_A), Serie(tregVazoes, EST_B)};
        // Coefficients belong to the series by position, so both lists must keep the same order
        // and length.
        f.Coeficientes = {x.ca, x.cb};
        f.Inicio = Dia(1, 1, 2001);
        // The period is given by the first day of its first and last months, and the last month is
        // included.
        f.Fim = Dia(1, 2, 2001);
        f.Executar();
        EXPECT_EQ(acompanhamento.Linhas(), (QStringList{
                                               QStringLiteral("Lendo vazões da série 58100000..."),
                                               QStringLiteral("Lendo vazões da série 58200000..."),
                                               QStringLiteral("Calculando as vazões..."),
                                               QStringLiteral("Fim do cálculo."),
                                           }));
        const auto meses = Novos<TBVazoes>(tregVazoes, EST_C);
        ASSERT_EQ(meses.size(), 2u);
        const TBVazoes &jan = meses[0];
        EXPECT_DOUBLE_EQ(jan.GetVazao(1), x.dia1);
        EXPECT_EQ(jan.MetodoObtencaoVazoes, METODO_VAZOES_SOMA);
        EXPECT_EQ(jan.NivelConsistencia, NIVEL_BRUTO);
        EXPECT_EQ(jan.MediaDiaria, 1);
        // Estimated with doubtful gives doubtful in either order (days 2 and 3). Statuses are
        // combined even where a value is null: day 6 is null with status 3, and day 7 goes from 0
        // to 1 while its value stays null.
        const int esperado[] = {1, 3, 3, 2, 2, 3, 1};
        for (int d = 1; d <= 7; ++d)
            EXPECT_EQ(jan.GetVazaoStatus(d), esperado[d - 1]) << d;
        EXPECT_TRUE(EhNulo(jan.GetVazao(6)));
        EXPECT_TRUE(EhNulo(jan.GetVazao(7)));
        // February: B has no month, every day empty with status 0.
        const TBVazoes &fev = meses[1];
        EXPECT_EQ(fev.Data, Dia(1, 2, 2001));
        // Station A has 1.0 throughout this month, yet none of it may appear: a sum lacking one of
        // its series is stored as empty, never as a partial sum.
        for (int d = 1; d <= 31; ++d) {
            EXPECT_TRUE(EhNulo(fev.GetVazao(d))) << d;
            EXPECT_EQ(fev.GetVazaoStatus(d), STATUS_BRANCO) << d;
        }
        // Each run stores new records; the earlier ones are left alone.
        Sql(QStringLiteral("DELETE FROM Vazoes WHERE EstacaoCodigo = 58300000"));
    }
}

// A series with no records brings a warning but does not end the run. Station A has a record only
// in March, which is enough to avoid the warning for it.
TEST_F(Derivadas, SomaComSerieVaziaAvisaEGuardaMesesVazios)
{
    TBVazoes a = MesVazoes(EST_A, 3, 2001, 2.0);
    Salvar(a);
    TCalcVazoesSoma f(*Banco(), acompanhamento);
    f.EstacaoCodigo = EST_C;
    f.Series = {Serie(tregVazoes, EST_A), Serie(tregVazoes, EST_B)};
    f.Coeficientes = {1, 1};
    f.Inicio = Dia(1, 11, 2000);
    f.Fim = Dia(1, 3, 2001);
    f.Executar();
    EXPECT_EQ(acompanhamento.Linhas(), (QStringList{
                                           QStringLiteral("Lendo vazões da série 58100000..."),
                                           QStringLiteral("Lendo vazões da série 58200000..."),
                                           QStringLiteral("AVISO: a série 58200000 não contém nenhum registro de vazões."),
                                           QStringLiteral("Calculando as vazões..."),
                                           QStringLiteral("Fim do cálculo."),
                                       }));
    // November to March across the year's end: five months, all empty.
    const auto meses = Novos<TBVazoes>(tregVazoes, EST_C);
    // The months are November, December, January, February and March, so index 2 is the first one
    // after the change of year.
    ASSERT_EQ(meses.size(), 5u);
    EXPECT_EQ(meses[2].Data, Dia(1, 1, 2001));
    for (const TBVazoes &m : meses)
        EXPECT_TRUE(EhNulo(m.GetVazao(1)));
}

// A stop is honoured between months. It is asked for when the caption reaches April, April is
// still completed, and May and June are never stored.
TEST_F(Derivadas, SomaParadaGuardaMesesFeitos)
{
    for (int m = 1; m <= 6; ++m) {
        TBVazoes a = MesVazoes(EST_A, m, 2001, 1.0);
        Salvar(a);
    }
    // The connection has no context object, so the lambda runs directly in the thread that emits
    // the signal, and the stop is already pending when the run continues.
    QObject::connect(&acompanhamento, &TAcompanhamento::LegendaMudou, [this](const QString &l) {
        if (l.endsWith(QStringLiteral("04/2001")))
            acompanhamento.PedirParada();
    });
    TCalcVazoesSoma f(*Banco(), acompanhamento);
    f.EstacaoCodigo = EST_C;
    f.Series = {Serie(tregVazoes, EST_A)};
    f.Coeficientes = {2};
    f.Inicio = Dia(1, 1, 2001);
    f.Fim = Dia(1, 6, 2001);
    f.Executar();
    EXPECT_EQ(acompanhamento.Linhas().last(), QStringLiteral("Cálculo abortado."));
    const auto meses = Novos<TBVazoes>(tregVazoes, EST_C);
    ASSERT_EQ(meses.size(), 4u);  // the month in work when the stop came is finished
    EXPECT_EQ(meses[0].GetVazao(1), 2.0);
}

// A month that cannot be stored costs only itself: the error line names it and the loop goes on to
// the next month.
TEST_F(Derivadas, SomaFalhaAoGravarUmMesEscreveErroESegue)
{
    for (int m = 1; m <= 3; ++m) {
        TBVazoes a = MesVazoes(EST_A, m, 2001, 1.0);
        Salvar(a);
    }
    // The trigger refuses one insert, the February result. The station condition leaves other
    // stations alone, and the date text has to match the stored form exactly or the trigger would
    // never fire.
    Sql(QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON Vazoes WHEN NEW.EstacaoCodigo = 58300000 AND "
                       "NEW.Data = '2001-02-01 00:00:00' BEGIN SELECT RAISE(ABORT, 'gravação recusada'); END"));
    TCalcVazoesSoma f(*Banco(), acompanhamento);
    f.EstacaoCodigo = EST_C;
    f.Series = {Serie(tregVazoes, EST_A)};
    f.Coeficientes = {1};
    f.Inicio = Dia(1, 1, 2001);
    f.Fim = Dia(1, 3, 2001);
    f.Executar();
    const QStringList linhas = acompanhamento.Linhas();
    // The expected lines are the reading, the calculation, the error and the end. The assertion
    // stops the test here if one is absent, since the list is indexed below.
    ASSERT_EQ(linhas.size(), 4) << Juntar(linhas).toStdString();
    // Just the beginning is compared, because what follows the colon is the error text from the
    // database.
    EXPECT_TRUE(linhas[2].startsWith(QStringLiteral("ERRO: não foi possível gravar as vazões para o mês 02/2001: ")))
        << linhas[2].toStdString();
    EXPECT_EQ(linhas[3], QStringLiteral("Fim do cálculo."));
    const auto meses = Novos<TBVazoes>(tregVazoes, EST_C);
    ASSERT_EQ(meses.size(), 2u);
    EXPECT_EQ(meses[1].Data, Dia(1, 3, 2001));
}

// The stop is also checked between the readings of the series, before the calculation begins. The
// run then ends with the aborted line and without announcing the calculation.
TEST_F(Derivadas, SomaParadaDepoisDaLeituraDeUmaSerie)
{
    TBVazoes a = MesVazoes(EST_A, 1, 2001, 1.0), b = MesVazoes(EST_B, 1, 2001, 1.0);
    Salvar(a);
    Salvar(b);
    QObject::connect(&acompanhamento, &TAcompanhamento::Linha, [this](const QString &l) {
        if (l == QStringLiteral("Lendo vazões da série 58100000..."))
            acompanhamento.PedirParada();
    });
    TCalcVazoesSoma f(*Banco(), acompanhamento);
    f.EstacaoCodigo = EST_C;
    f.Series = {Serie(tregVazoes, EST_A), Serie(tregVazoes, EST_B)};
    f.Coeficientes = {1, 1};
    f.Inicio = Dia(1, 1, 2001);
    f.Fim = Dia(1, 2, 2001);
    f.Executar();
    // The first series is read whole; the second is never read, nothing is stored.
    EXPECT_EQ(acompanhamento.Linhas(), (QStringList{QStringLiteral("Lendo vazões da série 58100000..."),
                                                    QStringLiteral("Cálculo abortado.")}));
    EXPECT_TRUE(Novos<TBVazoes>(tregVazoes, EST_C).empty());
}

// ---- Transfer ----

class TTransferenciaFalha : public TCalcVazoesTransferencia {
public:
    using TCalcVazoesTransferencia::TCalcVazoesTransferencia;
    // Zero is not the code of a station used here, so look-ups behave normally until a test sets
    // this.
    int EstacaoFalha = 0;

protected:
    // Makes the look-up of one chosen station throw and leaves the others to the real routine.
    // This reaches the handling of a failed read without damaging the database.
    bool LerAreaDrenagem(int estacao, double &area) override
    {
        if (estacao == EstacaoFalha)
            throw EUExcecao(QStringLiteral("servidor fora do ar"));
        return TCalcVazoesTransferencia::LerAreaDrenagem(estacao, area);
    }
};

TEST_F(Derivadas, TransferenciaSemMontante)
{
    Estacao(EST_C, 50);
    Estacao(EST_A, 100);
    TBVazoes jan = MesVazoes(EST_A, 1, 2001, 8.0);
    jan.SetVazao(1, 10.0);
    jan.SetVazao(2, NULO_REAL);
    // The doubtful status must not be carried over. Days of a month that has a downstream record
    // get the estimated status, even day 2, whose value is null.
    jan.SetVazaoStatus(3, STATUS_DUVIDOSO);
    Salvar(jan);
    TBVazoes fev = MesVazoes(EST_A, 2, 2001, 4.0);
    Salvar(fev);
    TCalcVazoesTransferencia f(*Banco(), acompanhamento);
    f.EstacaoCodigo = EST_C;
    f.Jusante = Serie(tregVazoes, EST_A);
    f.Inicio = Dia(1, 1, 2001);
    f.Fim = Dia(1, 3, 2001);
    f.Executar();
    EXPECT_EQ(acompanhamento.Linhas(), (QStringList{
                                           QStringLiteral("Lendo área de drenagem da estação 58300000..."),
                                           QStringLiteral("Lendo área de drenagem da estação 58100000..."),
                                           QStringLiteral("Lendo vazões da série 58100000..."),
                                           QStringLiteral("Calculando as vazões..."),
                                           QStringLiteral("Fim do cálculo."),
                                       }));
    const auto meses = Novos<TBVazoes>(tregVazoes, EST_C);
    ASSERT_EQ(meses.size(), 3u);
    EXPECT_EQ(meses[0].GetVazao(1), 5.0);
    EXPECT_EQ(meses[0].GetVazaoStatus(1), STATUS_ESTIMADO);
    EXPECT_TRUE(EhNulo(meses[0].GetVazao(2)));
    EXPECT_EQ(meses[0].GetVazaoStatus(2), STATUS_ESTIMADO);
    EXPECT_EQ(meses[0].GetVazaoStatus(3), STATUS_ESTIMADO);
    EXPECT_EQ(meses[0].MetodoObtencaoVazoes, METODO_VAZOES_TRANSFERENCIA);
    EXPECT_EQ(meses[1].GetVazao(28), 2.0);
    for (int d = 29; d <= 31; ++d) {
        EXPECT_TRUE(EhNulo(meses[1].GetVazao(d))) << d;
        EXPECT_EQ(meses[1].GetVazaoStatus(d), STATUS_BRANCO) << d;
    }
    // March: no downstream month, stored empty.
    EXPECT_TRUE(EhNulo(meses[2].GetVazao(1)));
    EXPECT_EQ(meses[2].GetVazaoStatus(1), STATUS_BRANCO);
}

// With upstream series the result is interpolated by area: Qu + (Qd - Qu) x (A - Su) / (Ad - Su).
// For day 1, Qu = 4 + 6 = 10, Qd = 30 and A = 80 give 10 + 20 x (80 - 60) / (100 - 60) = 20.
TEST_F(Derivadas, TransferenciaComMontante)
{
    // Ad 100, Su = 20 + 40; the computed station's area varies.
    Estacao(EST_A, 100);
    Estacao(EST_M1, 20);
    Estacao(EST_M2, 40);
    TBVazoes qd = MesVazoes(EST_A, 1, 2001, 30.0);
    TBVazoes m1 = MesVazoes(EST_M1, 1, 2001, 4.0);
    TBVazoes m2 = MesVazoes(EST_M2, 1, 2001, 6.0);
    // Days 2 to 5 each lose one value in a different place. On day 2 the last upstream series is
    // null and doubtful. On days 3 and 4 the first one is null, and on day 4 the last one has
    // status 4 beside a valid value. On day 5 the downstream value is null.
    m2.SetVazao(2, NULO_REAL), m2.SetVazaoStatus(2, STATUS_DUVIDOSO);
    m1.SetVazao(3, NULO_REAL), m1.SetVazaoStatus(3, STATUS_REGUA_SECA);
    m1.SetVazao(4, NULO_REAL), m1.SetVazaoStatus(4, STATUS_BRANCO);
    m2.SetVazaoStatus(4, STATUS_REGUA_SECA);
    qd.SetVazao(5, NULO_REAL);
    Salvar(qd);
    Salvar(m1);
    Salvar(m2);
    TBVazoes qdFev = MesVazoes(EST_A, 2, 2001, 30.0), m1Fev = MesVazoes(EST_M1, 2, 2001, 4.0);
    Salvar(qdFev);
    Salvar(m1Fev);  // the second upstream series misses February

    struct Caso {
        int estacao;
        double area, dia1;
    } casos[] = {
        {EST_C, 80, 20},       // 10 + 20 x 0.5
        {EST_C + 1, 60, 10},   // A = Su: the upstream sum
        {EST_C + 2, 100, 30},  // A = Ad: the downstream value
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.area);
        // Each case has its own result station, so the months stored by earlier cases do not mix
        // with these and need no deletion.
        Estacao(c.estacao, c.area);
        acompanhamento.Reiniciar();
        TCalcVazoesTransferencia f(*Banco(), acompanhamento);
        f.EstacaoCodigo = c.estacao;
        f.Jusante = Serie(tregVazoes, EST_A);
        f.Montante = {Serie(tregVazoes, EST_M1), Serie(tregVazoes, EST_M2)};
        f.Inicio = Dia(1, 1, 2001);
        f.Fim = Dia(1, 2, 2001);
        f.Executar();
        const QString cod = QStringLiteral("%1").arg(c.estacao);
        // The areas are read before any discharge: first the computed station, then downstream,
        // then upstream in list order. The series follow in the same downstream-to-upstream order.
        EXPECT_EQ(acompanhamento.Linhas(), (QStringList{
                                               QStringLiteral("Lendo área de drenagem da estação ") + cod + QStringLiteral("..."),
                                               QStringLiteral("Lendo área de drenagem da estação 58100000..."),
                                               QStringLiteral("Lendo área de drenagem da estação 58110000..."),
                                               QStringLiteral("Lendo área de drenagem da estação 58120000..."),
                                               QStringLiteral("Lendo vazões da série 58100000..."),
                                               QStringLiteral("Lendo vazões da série 58110000..."),
                                               QStringLiteral("Lendo vazões da série 58120000..."),
                                               QStringLiteral("Calculando as vazões..."),
                                               QStringLiteral("Fim do cálculo."),
                                           }));
        const auto meses = Novos<TBVazoes>(tregVazoes, c.estacao);
        ASSERT_EQ(meses.size(), 2u);
        const TBVazoes &j = meses[0];
        EXPECT_DOUBLE_EQ(j.GetVazao(1), c.dia1);
        EXPECT_EQ(j.GetVazaoStatus(1), STATUS_ESTIMADO);
        // A missing value: the status of the last upstream series when 3 or 4, else 2.
        const int status[] = {STATUS_DUVIDOSO, STATUS_ESTIMADO, STATUS_REGUA_SECA, STATUS_ESTIMADO};
        for (int d = 2; d <= 5; ++d) {
            EXPECT_TRUE(EhNulo(j.GetVazao(d))) << d;
            EXPECT_EQ(j.GetVazaoStatus(d), status[d - 2]) << d;
        }
        // A whole month missing from one upstream series is treated differently from a missing
        // day: the month is stored with the blank status, not the estimated one.
        for (int d = 1; d <= 31; ++d) {
            EXPECT_TRUE(EhNulo(meses[1].GetVazao(d))) << d;
            EXPECT_EQ(meses[1].GetVazaoStatus(d), STATUS_BRANCO) << d;
        }
    }
}

int ocupado = 0;  // calls of the wait cursor
// Counts calls that switch the cursor on as well as off, so a count of zero means it was not
// touched at all. It is a plain function because it is installed by address.
void Ocupado(bool) { ++ocupado; }

// Each case has a problem with an area, and none may store a month. Errors are gathered before the
// run gives up: in the case with both areas null, both stations are reported in a single run.
TEST_F(Derivadas, TransferenciaSemAreaConhecidaNaoGuardaNada)
{
    // The look-up of a missing station would warn in a window: on the worker
    // it shows no box and leaves the cursor alone.
    TCaixasGravadas caixas;
    // The setting is global, so its old value is kept and put back at the end. It is switched on
    // here because otherwise the absence of a warning box would prove nothing.
    const bool alerta = Config().AlertaFaltaDadosInventario;
    Config().AlertaFaltaDadosInventario = true;
    ocupado = 0;
    InstalarIndicadorOcupado(&Ocupado);
    // Discharge exists for both source stations, so an empty result can only come from the areas
    // and not from missing months.
    TBVazoes qd = MesVazoes(EST_A, 1, 2001, 30.0), m1 = MesVazoes(EST_M1, 1, 2001, 4.0);
    Salvar(qd);
    Salvar(m1);
    const QString lendoC = QStringLiteral("Lendo área de drenagem da estação 58300000...");
    const QString lendoA = QStringLiteral("Lendo área de drenagem da estação 58100000...");
    const QString lendoM = QStringLiteral("Lendo área de drenagem da estação 58110000...");
    struct Caso {
        const char *nome;
        double areaC, areaA, areaM;  // NaN: no station; -1: station in the new area only
        bool montante;
        int falha;
        QStringList linhas;
    };
    // NaN marks a station that is not to be created. NULO_REAL is a different case, a station that
    // exists but has no area. NaN never equals itself, hence the isnan test in the loop.
    const double SEM = std::nan("");
    // The lists leave out the closing aborted line, which the loop appends for each case. Null,
    // zero and negative areas give the same message. In the last case the downstream area of 20
    // equals the upstream sum of 20, which would make the divisor Ad - Su zero.
    const QList<Caso> casos = {
        {"estacao calculada inexistente", SEM, 100, 20, false, 0,
         {lendoC, QStringLiteral("ERRO: estação 58300000 não encontrada na área de \"Registros Permanentes\"."), lendoA}},
        {"so na area de novos", -1, 100, 20, false, 0,
         {lendoC, QStringLiteral("ERRO: estação 58300000 não encontrada na área de \"Registros Permanentes\"."), lendoA}},
        {"area a jusante nula", 50, NULO_REAL, 20, false, 0,
         {lendoC, lendoA, QStringLiteral("ERRO: área de drenagem da estação 58100000 não disponível.")}},
        {"ambas nulas", NULO_REAL, NULO_REAL, 20, false, 0,
         {lendoC, QStringLiteral("ERRO: área de drenagem da estação 58300000 não disponível."), lendoA,
          QStringLiteral("ERRO: área de drenagem da estação 58100000 não disponível.")}},
        {"area a montante zero", 50, 100, 0, true, 0,
         {lendoC, lendoA, lendoM, QStringLiteral("ERRO: área de drenagem da estação 58110000 não disponível.")}},
        {"area negativa", -5, 100, 20, false, 0,
         {lendoC, QStringLiteral("ERRO: área de drenagem da estação 58300000 não disponível."), lendoA}},
        {"busca falha", 50, 100, 20, true, EST_M1,
         {lendoC, lendoA, lendoM,
          QStringLiteral("ERRO: não foi possível ler a área de drenagem da estação 58110000: servidor fora do ar.")}},
        {"denominador zero", 50, 20, 20, true, 0,
         {lendoC, lendoA, lendoM,
          QStringLiteral("ERRO: a área de drenagem da estação a jusante 58100000 é igual à soma das áreas das "
                         "estações a montante.")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases reuse the same three station codes, so the stations of the previous case must
        // go first. The discharge records stay for the whole test.
        Sql(QStringLiteral("DELETE FROM Estacao"));
        const std::pair<int, double> areas[] = {{EST_C, c.areaC}, {EST_A, c.areaA}, {EST_M1, c.areaM}};
        for (const auto &[codigo, area] : areas) {
            if (std::isnan(area))
                continue;
            // -1 is a marker and not an area: the station is saved with 50, but in the new-records
            // folder. The -5 of another case takes the other branch and is stored as a negative
            // area.
            if (codigo == EST_C && area == -1)
                Estacao(codigo, 50, AREA_NOVO);
            else
                Estacao(codigo, area);
        }
        acompanhamento.Reiniciar();
        TTransferenciaFalha f(*Banco(), acompanhamento);
        f.EstacaoFalha = c.falha;
        f.EstacaoCodigo = EST_C;
        f.Jusante = Serie(tregVazoes, EST_A);
        if (c.montante)
            f.Montante = {Serie(tregVazoes, EST_M1)};
        f.Inicio = Dia(1, 1, 2001);
        f.Fim = Dia(1, 2, 2001);
        f.Executar();
        QStringList esperado = c.linhas;
        esperado << QStringLiteral("Cálculo abortado.");
        EXPECT_EQ(acompanhamento.Linhas(), esperado) << Juntar(acompanhamento.Linhas()).toStdString();
        EXPECT_TRUE(Novos<TBVazoes>(tregVazoes, EST_C).empty());
    }
    EXPECT_TRUE(caixas.chamadas.isEmpty());
    EXPECT_EQ(ocupado, 0);
    // The indicator is global and would outlast this test, so it is removed and the setting
    // restored before leaving.
    InstalarIndicadorOcupado(nullptr);
    Config().AlertaFaltaDadosInventario = alerta;
}

// The transfer keeps the same stopping rule as the sum. The stop comes at March, which is
// completed as 10.0 x 50 / 100 = 5.0, and April and May are not stored.
TEST_F(Derivadas, TransferenciaParadaNoLacoDosMeses)
{
    Estacao(EST_C, 50);
    Estacao(EST_A, 100);
    for (int m = 1; m <= 5; ++m) {
        TBVazoes v = MesVazoes(EST_A, m, 2001, 10.0);
        Salvar(v);
    }
    QObject::connect(&acompanhamento, &TAcompanhamento::LegendaMudou, [this](const QString &l) {
        if (l.endsWith(QStringLiteral("03/2001")))
            acompanhamento.PedirParada();
    });
    TCalcVazoesTransferencia f(*Banco(), acompanhamento);
    f.EstacaoCodigo = EST_C;
    f.Jusante = Serie(tregVazoes, EST_A);
    f.Inicio = Dia(1, 1, 2001);
    f.Fim = Dia(1, 5, 2001);
    f.Executar();
    EXPECT_EQ(acompanhamento.Linhas().last(), QStringLiteral("Cálculo abortado."));
    // The lines are joined so that one search covers them all: the closing line must be the sole
    // notice of the stop, with no separate warning.
    EXPECT_FALSE(acompanhamento.Linhas().join(QLatin1Char('\n')).contains(QStringLiteral("AVISO: cálculo abortado")));
    const auto meses = Novos<TBVazoes>(tregVazoes, EST_C);
    // January and February whole; March, in work when stopped, finishes whole too.
    ASSERT_EQ(meses.size(), 3u);
    for (const TBVazoes &m : meses)
        EXPECT_EQ(m.GetVazao(1), 5.0);
}

// A stop asked for before Executar is not cleared by it, so the run ends before the first area is
// read. A caller that reuses the progress object has to reset it first.
TEST_F(Derivadas, TransferenciaParadaAntesDasLeituras)
{
    Estacao(EST_C, 50);
    Estacao(EST_A, 100);
    acompanhamento.PedirParada();
    TCalcVazoesTransferencia f(*Banco(), acompanhamento);
    f.EstacaoCodigo = EST_C;
    f.Jusante = Serie(tregVazoes, EST_A);
    f.Inicio = Dia(1, 1, 2001);
    f.Fim = Dia(1, 2, 2001);
    f.Executar();
    EXPECT_EQ(acompanhamento.Linhas(), QStringList{QStringLiteral("Cálculo abortado.")});
}

// ---- Rainfall and stage runs ----

TEST_F(Derivadas, ChuvasDiariasGuardaMesesEPassaPorOutrosTipos)
{
    auto dez = Chuvas2(12, 2000);
    dez->SetChuva(2, 31, 9.0);  // outside the period: not the evening before 1 January
    Salvar(*dez);
    auto jan = Chuvas2(1, 2001);
    jan->SetChuva(1, 1, 1.5);
    Salvar(*jan);
    auto h = Chuvas24(Dia(1, 1, 2001), 0.5, 0.5);
    h->EstacaoCodigo = 2345002;
    Salvar(*h);
    TCalcChuvasDiarias f(*Banco(), acompanhamento);
    // The third series already has the daily type, so there is nothing to convert: it is passed
    // over without a line, and the series after it is still processed.
    TBSerieInfo s2 = Serie(tregChuvas2, 2345001), s24 = Serie(tregChuvas24, 2345002),
                outra = Serie(tregChuvas, 2345003);
    f.Series = {s2, outra, s24};
    f.Inicio = f.Fim = Dia(1, 1, 2001);
    f.Executar();
    // Station codes are written with eight digits, so 2345001 appears as 02345001.
    EXPECT_EQ(acompanhamento.Linhas(), (QStringList{
                                           QStringLiteral("Lendo chuvas da série 02345001..."),
                                           QStringLiteral("Calculando totais diários de chuva da série 02345001..."),
                                           QStringLiteral("Lendo chuvas da série 02345002..."),
                                           QStringLiteral("Calculando totais diários de chuva da série 02345002..."),
                                           QStringLiteral("Fim do cálculo."),
                                       }));
    const auto a = Novos<TBChuvas>(tregChuvas, 2345001);
    ASSERT_EQ(a.size(), 1u);
    // The result is 1.5 and not 1.5 + 9.0 = 10.5, because December is not read for a period that
    // begins in January.
    EXPECT_EQ(a[0].GetChuva(1), 1.5);
    EXPECT_EQ(a[0].Importado, AREA_NOVO);
    const auto b = Novos<TBChuvas>(tregChuvas, 2345002);
    ASSERT_EQ(b.size(), 1u);
    // A single hourly record gives its hours 0 to 7, 8 x 0.5 = 4.0, with nothing from the day
    // before.
    EXPECT_EQ(b[0].GetChuva(1), 4.0);
    EXPECT_TRUE(EhNulo(b[0].Total));  // one day of the month: no total
    EXPECT_EQ(f.Series[2].Fim, Dia(31, 1, 2001));  // hourly series: to the end month's last day
}

// Unlike the discharge tools, which can stop between months, this one completes a series once its
// conversion has begun and looks at the stop before the next series.
TEST_F(Derivadas, ChuvasDiariasParadaSoEntreSeries)
{
    for (int m = 1; m <= 3; ++m) {
        auto c = Chuvas2(m, 2001);
        Salvar(*c);
        auto d = Chuvas2(m, 2001);
        d->EstacaoCodigo = 2345002;
        Salvar(*d);
    }
    // The stop comes while the first series is being converted.
    QObject::connect(&acompanhamento, &TAcompanhamento::Linha, [this](const QString &l) {
        if (l.startsWith(QStringLiteral("Calculando totais")))
            acompanhamento.PedirParada();
    });
    TCalcChuvasDiarias f(*Banco(), acompanhamento);
    f.Series = {Serie(tregChuvas2, 2345001), Serie(tregChuvas2, 2345002)};
    f.Inicio = Dia(1, 1, 2001);
    f.Fim = Dia(1, 3, 2001);
    f.Executar();
    EXPECT_EQ(acompanhamento.Linhas().last(), QStringLiteral("Cálculo abortado."));
    // The three lines are the reading and the calculation of the first series, then the aborted
    // line; the second series is never announced.
    EXPECT_EQ(acompanhamento.Linhas().size(), 3);
    EXPECT_EQ(Novos<TBChuvas>(tregChuvas, 2345001).size(), 3u);  // the series in work is finished
    EXPECT_TRUE(Novos<TBChuvas>(tregChuvas, 2345002).empty());
}

// Stores the daily means among the permanent records, beside the readings they come from. Source
// and result share station, month and level, and MediaDiaria tells them apart.
TEST_F(Derivadas, CotasMediasGuardaMesesNaAreaPermanente)
{
    auto sete = Leitura(1, 2001, 7), dezessete = Leitura(1, 2001, 17);
    sete->SetCota(3, 120);
    dezessete->SetCota(3, 130), dezessete->SetCotaStatus(3, STATUS_ESTIMADO);
    Salvar(*sete);
    Salvar(*dezessete);
    TCalcCotasMedias f(*Banco(), acompanhamento);
    f.DiretoPermanente = true;
    // The 0 selects the records of single readings. The discharge series is not a type this tool
    // converts, so it is skipped without leaving a line.
    f.Series = {Serie(tregCotas, 58300001, 0), Serie(tregVazoes, 58300001)};
    f.Inicio = Dia(1, 1, 2001);
    f.Fim = Dia(1, 2, 2001);
    f.Executar();
    EXPECT_EQ(acompanhamento.Linhas(), (QStringList{
                                           QStringLiteral("Lendo cotas da série 58300001..."),
                                           QStringLiteral("Calculando cotas médias da série 58300001..."),
                                           QStringLiteral("Fim do cálculo."),
                                       }));
    // Novos looks in the new-records area, so the stored month is read by hand here. Asking for
    // daily means leaves the two source readings out of the result.
    TBSerieInfo s = Serie(tregCotas, 58300001, 1);
    s.Inicio = Dia(1, 1, 2001);
    s.Fim = Dia(1, 12, 2001);
    const auto lidos = dynamic_cast<TDMedicao &>(*Banco()->CriarArmazenador(tregCotas)).LerPeriodo(s);
    // One month is expected although the period runs to February: a month without readings gives
    // no record here, whereas the discharge tools store it empty.
    ASSERT_EQ(lidos.size(), 1u);
    const auto &m = static_cast<const TBCotas &>(*lidos[0]);
    // Day 3 is (120 + 130) / 2 = 125, and day 4 shows an untouched day, (100 + 100) / 2 = 100.
    EXPECT_EQ(m.GetCota(3), 125);
    EXPECT_EQ(m.GetCotaStatus(3), STATUS_ESTIMADO);
    EXPECT_EQ(m.GetCota(4), 100);
}

}  // namespace
