/*
 * Builds sixteen sample cases, one for each kind of measurement record, for tests that save, load
 * and compare records. A case bundles functions: Criar makes a record for a station, a date and a
 * variation v, Campos flattens a record into a list, Colunas gives the numbers expected in
 * database columns, and the rest make one deliberate change to a record or a series. Criar and
 * Colunas state the same numbers separately, so a value changed in one must be changed in the
 * other. CasosMedicao puts the cases in a fixed order, and the selection functions at the end
 * return positions in that list.
 */
#include "CasosMedicaoTeste.h"

#include "core/Conversoes.h"
#include "core/CurvaDescarga.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosMedicao.h"
#include "core/RegistrosSeries.h"

#include <QMap>
#include <QString>
#include "data/DefinicaoEsquema.h"

namespace {

// Values that a 4-byte real holds exactly, so every server gives them back as written.
double Valor(int i, int v)
{
    // The terms are multiples of 0.25, which a binary fraction holds without rounding. Valor(3, 1)
    // is 100 + 0.75 + 8.5 = 109.25. One step of v weighs as much as 34 steps of i, so inside a
    // month of 31 days a value belongs to one day and one variation.
    return 100.0 + i * 0.25 + v * 8.5;
}

// Cycles through 0 to 3, so neighbouring days, and the same day in neighbouring variations, have
// different statuses: Status(31, 0) is 3 and Status(31, 1) is 0. It repeats every four steps of v,
// so v = 0 and v = 4 give equal statuses.
int Status(int i, int v)
{
    return (i + v) % 4;
}

// A time of day as a save stores it and a load gives it back: on 1 January 1900.
double HoraSalva(int h, int m = 0)
{
    // Day 2 is 1 January 1900 when days are counted from 30 December 1899, and the time is the
    // fraction added to it: noon gives 2.5. A time without the 2 would not equal the one that a
    // load gives back.
    return 2.0 + CodificarHora(h, m, 0);
}

// Returns the time unchanged. The expected Hora columns of Vazoes and Clima pass through here,
// while the other cases call HoraSalva directly, so a change here reaches those two alone.
double HoraGuardada(double hora)
{
    return hora;
}

// Sets the key fields shared by the record kinds, and each Criar calls it first. Temporario,
// Removido and ImportadoRepetido keep what the constructor gave them, yet CamposMedicao still
// reads them, so a load that alters them shows up as a difference.
void Medicao(TBMedicao &r, int estacao, int v)
{
    r.EstacaoCodigo = estacao;
    r.NivelConsistencia = NIVEL_BRUTO;
    r.Importado = AREA_PERMANENTE;
    (void)v;
}

// The common head of each list built by Campos. Lists are compared by position, so these six
// values must keep their order and come before the fields of the specific record.
QVariantList CamposMedicao(const TBMedicao &r)
{
    return {r.Importado, r.Temporario, r.Removido, r.ImportadoRepetido, r.EstacaoCodigo, r.NivelConsistencia};
}

// Fills positions primeiro to ultimo, both included, through two pointers to member setters, so
// one loop serves days 1 to 31 and hours 0 to 23 or 1 to 24. The setters must not be overloaded,
// or the compiler cannot deduce G and S. Chuvas2, whose setters also take the number of the
// reading, has a loop of its own.
template <class R, class G, class S>
void Dias(R &r, int primeiro, int ultimo, int v, G valor, S status)
{
    for (int i = primeiro; i <= ultimo; ++i) {
        (r.*valor)(i, Valor(i, v));
        (r.*status)(i, Status(i, v));
    }
}

// The reading side of Dias: appends value and status alternately for the same inclusive range. The
// range has to match the one given to Dias, or positions that were filled would go unchecked.
template <class R, class G, class S>
void CamposDias(const R &r, int primeiro, int ultimo, QVariantList &l, G valor, S status)
{
    for (int i = primeiro; i <= ultimo; ++i)
        l << (r.*valor)(i) << (r.*status)(i);
}

// Columns prefixo + NN (+ "Status") holding the values of days primeiro..ultimo,
// record index i = n + deslocamento.
void ColunasDias(QList<QPair<QString, double>> &l, const char *prefixo, int primeiro, int ultimo, int deslocamento,
                 int v, const char *sufixo = "")
{
    // The suffix comes after Status, not before it. With prefix Chuva, offset 31, suffix _2 and v
    // = 0, n = 1 gives Chuva01_2 = Valor(32, 0) = 108 and Chuva01Status_2 = Status(32, 0) = 0.
    for (int n = primeiro; n <= ultimo; ++n) {
        // Two digits with a leading zero, because the columns are named Cota00 or Cota01 and not
        // Cota0 or Cota1.
        const QString nome = QString::asprintf("%s%02d", prefixo, n);
        l << qMakePair(nome + QLatin1String(sufixo), Valor(n + deslocamento, v))
          << qMakePair(nome + QStringLiteral("Status") + QLatin1String(sufixo), double(Status(n + deslocamento, v)));
    }
}

// Stage record of one month as a daily mean: MediaDiaria is 1 and there is no time of day. It is
// the mirror of CasoVazoes, which starts from a reading at a fixed hour, so between them the two
// cases cover both kinds of series.
TCasoMedicao CasoCotas()
{
    TCasoMedicao c;
    c.Nome = "Cotas";
    c.Tipo = tregCotas;
    c.Tabela = QStringLiteral("Cotas");
    // The variation v enters Maxima and the daily values and statuses, while the other fields stay
    // equal. Two records of the same station and date with different v therefore differ in some
    // fields and agree in the rest.
    c.Criar = [](int estacao, double data, int v) {
        auto r = std::make_unique<TBCotas>();
        Medicao(*r, estacao, v);
        r->Data = data;
        // A null time must come back as null, not as midnight, which is a valid time of day.
        r->Hora = NULO_DATA;
        r->MediaDiaria = 1;
        r->TipoMedicaoCotas = 2;
        r->Maxima = 300.5 + v;
        r->Minima = 90.25;
        r->Media = 150.75;
        r->DiaMaxima = 31;
        r->DiaMinima = 2;
        r->MaximaStatus = 1;
        r->MinimaStatus = 2;
        r->MediaStatus = 3;
        r->MediaAnual = 140.5;
        r->MediaAnualStatus = 1;
        Dias(*r, 1, 31, v, &TBCotas::SetCota, &TBCotas::SetCotaStatus);
        return r;
    };
    c.Campos = [](const TBRegistro &b) {
        const auto &r = static_cast<const TBCotas &>(b);
        QVariantList l = CamposMedicao(r);
        l << r.Data << r.Hora << r.MediaDiaria << r.TipoMedicaoCotas << r.Maxima << r.Minima << r.Media
          << r.DiaMaxima << r.DiaMinima << r.MaximaStatus << r.MinimaStatus << r.MediaStatus << r.MediaAnual
          << r.MediaAnualStatus;
        // The days go last, after the scalar fields, so a difference at a given position can be
        // traced to its field by counting along this list.
        CamposDias(r, 1, 31, l, &TBCotas::GetCota, &TBCotas::GetCotaStatus);
        return l;
    };
    // Names the columns directly instead of going through the record's own getters, so a value
    // written to the wrong column is noticed even when save and load make the same mistake.
    c.Colunas = [](int v) {
        QList<QPair<QString, double>> l{{"TipoMedicaoCotas", 2}, {"Maxima", 300.5 + v}, {"Minima", 90.25},
                                        {"Media", 150.75}, {"DiaMaxima", 31}, {"DiaMinima", 2},
                                        {"MaximaStatus", 1}, {"MinimaStatus", 2}, {"MediaStatus", 3},
                                        {"MediaAnual", 140.5}, {"MediaAnualStatus", 1}, {"MediaDiaria", 1}};
        ColunasDias(l, "Cota", 1, 31, 0, v);
        return l;
    };
    // Day 29 held 107.25 at v = 0 and more for higher v, so 1.5 is a real change for any variation
    // from 0 up. It sits near the end of the month, which a comparison that stops early would
    // miss.
    c.MudarComparado = [](TBRegistro &b) { static_cast<TBCotas &>(b).SetCota(29, 1.5); };
    // Must agree with the MediaDiaria that Criar writes, so that the series description matches
    // the record. OutraSerie then moves the record to the opposite value.
    c.AjustarSerie = [](TBSerieInfo &s) { s.MediaDiaria = 1; };
    // Turns the daily mean into a reading at 7:00. Station, date and daily values stay as they
    // were, so what separates the result from the original is MediaDiaria and the time.
    c.OutraSerie = [](TBRegistro &b) {
        auto &r = static_cast<TBCotas &>(b);
        r.MediaDiaria = 0;
        r.Hora = HoraSalva(7);
    };
    // Criar leaves Hora null here, so there is no hour that could be moved later on the same date.
    c.MesmaDataDepois = nullptr;
    return c;
}

// Discharge record of one month read at 7:00, with MediaDiaria 0. The summaries are free numbers
// and are not worked out from the days: at v = 0 Maxima is 55.5 while day 1 already holds 100.25.
// Code that recomputed them on save would break the comparison.
TCasoMedicao CasoVazoes()
{
    TCasoMedicao c;
    c.Nome = "Vazoes";
    c.Tipo = tregVazoes;
    c.Tabela = QStringLiteral("Vazoes");
    c.Criar = [](int estacao, double data, int v) {
        auto r = std::make_unique<TBVazoes>();
        Medicao(*r, estacao, v);
        r->Data = data;
        r->MediaDiaria = 0;
        r->Hora = HoraSalva(7);
        r->MetodoObtencaoVazoes = 3;
        r->Maxima = 55.5 + v;
        r->Minima = 1.25;
        r->Media = 12.5;
        r->DiaMaxima = 4;
        r->DiaMinima = 30;
        r->MaximaStatus = 2;
        r->MinimaStatus = 1;
        r->MediaStatus = 1;
        // Covers a null real number with status 0. Campos reads it back, but Colunas does not list
        // it.
        r->MediaAnual = NULO_REAL;
        r->MediaAnualStatus = 0;
        Dias(*r, 1, 31, v, &TBVazoes::SetVazao, &TBVazoes::SetVazaoStatus);
        return r;
    };
    c.Campos = [](const TBRegistro &b) {
        const auto &r = static_cast<const TBVazoes &>(b);
        QVariantList l = CamposMedicao(r);
        l << r.Data << r.Hora << r.MediaDiaria << r.MetodoObtencaoVazoes << r.Maxima << r.Minima << r.Media
          << r.DiaMaxima << r.DiaMinima << r.MaximaStatus << r.MinimaStatus << r.MediaStatus << r.MediaAnual
          << r.MediaAnualStatus;
        CamposDias(r, 1, 31, l, &TBVazoes::GetVazao, &TBVazoes::GetVazaoStatus);
        return l;
    };
    c.Colunas = [](int v) {
        QList<QPair<QString, double>> l{{"MetodoObtencaoVazoes", 3}, {"Maxima", 55.5 + v}, {"Minima", 1.25},
                                        {"Media", 12.5}, {"DiaMaxima", 4}, {"DiaMinima", 30},
                                        {"Hora", HoraGuardada(HoraSalva(7))}, {"MediaDiaria", 0}};
        ColunasDias(l, "Vazao", 1, 31, 0, v);
        return l;
    };
    c.MudarComparado = [](TBRegistro &b) { static_cast<TBVazoes &>(b).MetodoObtencaoVazoes = 1; };
    c.AjustarSerie = [](TBSerieInfo &s) { s.MediaDiaria = 0; };
    c.OutraSerie = [](TBRegistro &b) {
        auto &r = static_cast<TBVazoes &>(b);
        r.MediaDiaria = 1;
        r.Hora = NULO_DATA;
    };
    // Moves the reading from 7:00 to 17:00 and leaves the date alone, which gives a second record
    // of the same day that sorts after the first.
    c.MesmaDataDepois = [](TBRegistro &b) { static_cast<TBVazoes &>(b).Hora = HoraSalva(17); };
    return c;
}

// Monthly rainfall. It has no time of day and no MediaDiaria, so the functions that change the
// series or the hour are left unset, and a caller has to check for them before use.
TCasoMedicao CasoChuvas()
{
    TCasoMedicao c;
    c.Nome = "Chuvas";
    c.Tipo = tregChuvas;
    c.Tabela = QStringLiteral("Chuvas");
    c.Criar = [](int estacao, double data, int v) {
        auto r = std::make_unique<TBChuvas>();
        Medicao(*r, estacao, v);
        r->Data = data;
        r->TipoMedicaoChuvas = 2;
        r->Maxima = 80.5 + v;
        r->Total = 400.25;
        r->DiaMaxima = 12;
        r->NumDiasDeChuva = 9;
        r->MaximaStatus = 1;
        r->TotalStatus = 2;
        r->NumDiasDeChuvaStatus = 3;
        r->TotalAnual = 1500.5;
        r->TotalAnualStatus = 1;
        Dias(*r, 1, 31, v, &TBChuvas::SetChuva, &TBChuvas::SetChuvaStatus);
        return r;
    };
    c.Campos = [](const TBRegistro &b) {
        const auto &r = static_cast<const TBChuvas &>(b);
        QVariantList l = CamposMedicao(r);
        l << r.Data << r.TipoMedicaoChuvas << r.Maxima << r.Total << r.DiaMaxima << r.NumDiasDeChuva
          << r.MaximaStatus << r.TotalStatus << r.NumDiasDeChuvaStatus << r.TotalAnual << r.TotalAnualStatus;
        CamposDias(r, 1, 31, l, &TBChuvas::GetChuva, &TBChuvas::GetChuvaStatus);
        return l;
    };
    c.Colunas = [](int v) {
        QList<QPair<QString, double>> l{{"TipoMedicaoChuvas", 2}, {"Maxima", 80.5 + v}, {"Total", 400.25},
                                        {"DiaMaxima", 12}, {"NumDiasDeChuva", 9}, {"MaximaStatus", 1},
                                        {"TotalStatus", 2}, {"NumDiasDeChuvaStatus", 3}, {"TotalAnual", 1500.5},
                                        {"TotalAnualStatus", 1}};
        ColunasDias(l, "Chuva", 1, 31, 0, v);
        return l;
    };
    // Changes a value to null while its status stays 1. CasoClima makes the opposite change, from
    // null to a value, so a comparison that skips nulls on either side is caught.
    c.MudarComparado = [](TBRegistro &b) { static_cast<TBChuvas &>(b).TotalAnual = NULO_REAL; };
    return c;
}

// Monthly climate record, where ParametroClima tells apart series of the same station: Criar and
// AjustarSerie use 10 and OutraSerie uses 20. The two 10s must stay equal.
TCasoMedicao CasoClima()
{
    TCasoMedicao c;
    c.Nome = "Clima";
    c.Tipo = tregClima;
    c.Tabela = QStringLiteral("Clima");
    c.Criar = [](int estacao, double data, int v) {
        auto r = std::make_unique<TBClima>();
        Medicao(*r, estacao, v);
        r->Data = data;
        r->Hora = HoraSalva(9);
        r->ParametroClima = 10;
        r->Maxima = 35.5 + v;
        r->Minima = 12.25;
        r->Media = 22.5;
        // A null real here and a null integer in NumDiasDeChuva below, both with status 0, so both
        // null conversions are exercised in one record.
        r->Total = NULO_REAL;
        r->DiaMaxima = 3;
        r->DiaMinima = 20;
        r->NumDiasDeChuva = NULO_INT;
        r->MaximaStatus = 1;
        r->MinimaStatus = 1;
        r->MediaStatus = 2;
        r->TotalStatus = 0;
        r->NumDiasDeChuvaStatus = 0;
        Dias(*r, 1, 31, v, &TBClima::SetClima, &TBClima::SetClimaStatus);
        return r;
    };
    c.Campos = [](const TBRegistro &b) {
        const auto &r = static_cast<const TBClima &>(b);
        QVariantList l = CamposMedicao(r);
        l << r.Data << r.Hora << r.ParametroClima << r.Maxima << r.Minima << r.Media << r.Total << r.DiaMaxima
          << r.DiaMinima << r.NumDiasDeChuva << r.MaximaStatus << r.MinimaStatus << r.MediaStatus << r.TotalStatus
          << r.NumDiasDeChuvaStatus;
        CamposDias(r, 1, 31, l, &TBClima::GetClima, &TBClima::GetClimaStatus);
        return l;
    };
    c.Colunas = [](int v) {
        QList<QPair<QString, double>> l{{"ParametroClima", 10}, {"Maxima", 35.5 + v}, {"Minima", 12.25},
                                        {"Media", 22.5}, {"DiaMaxima", 3}, {"DiaMinima", 20},
                                        {"MediaStatus", 2}, {"Hora", HoraGuardada(HoraSalva(9))}};
        ColunasDias(l, "Clima", 1, 31, 0, v);
        return l;
    };
    c.MudarComparado = [](TBRegistro &b) { static_cast<TBClima &>(b).Total = 4.5; };
    c.AjustarSerie = [](TBSerieInfo &s) { s.ParametroClima = 10; };
    c.OutraSerie = [](TBRegistro &b) { static_cast<TBClima &>(b).ParametroClima = 20; };
    c.MesmaDataDepois = [](TBRegistro &b) { static_cast<TBClima &>(b).Hora = HoraSalva(15); };
    return c;
}


// Hourly stage of one day, indexed by the hour itself, 0 to 23.
TCasoMedicao CasoCotas24()
{
    TCasoMedicao c;
    c.Nome = "Cotas24";
    c.Tipo = tregCotas24;
    c.Tabela = QStringLiteral("Cotas24");
    c.Criar = [](int estacao, double data, int v) {
        auto r = std::make_unique<TBCotas24>();
        Medicao(*r, estacao, v);
        r->Data = data;
        r->TipoMedicaoCotas = 3;
        r->Maxima = 210.5 + v;
        r->Minima = 180.25;
        r->Media = 190.5;
        r->HoraMaxima = 23;
        // Hour 0 is a real hour and must not be taken for a missing value. Colunas expects 0 for
        // it too.
        r->HoraMinima = 0;
        r->MaximaStatus = 1;
        r->MinimaStatus = 2;
        r->MediaStatus = 3;
        Dias(*r, 0, 23, v, &TBCotas24::SetCota, &TBCotas24::SetCotaStatus);
        return r;
    };
    c.Campos = [](const TBRegistro &b) {
        const auto &r = static_cast<const TBCotas24 &>(b);
        QVariantList l = CamposMedicao(r);
        l << r.Data << r.TipoMedicaoCotas << r.Maxima << r.Minima << r.Media << r.HoraMaxima << r.HoraMinima
          << r.MaximaStatus << r.MinimaStatus << r.MediaStatus;
        CamposDias(r, 0, 23, l, &TBCotas24::GetCota, &TBCotas24::GetCotaStatus);
        return l;
    };
    c.Colunas = [](int v) {
        // Hour 0 is stored in Cota00.
        QList<QPair<QString, double>> l{{"TipoMedicaoCotas", 3}, {"Maxima", 210.5 + v}, {"HoraMaxima", 23},
                                        {"HoraMinima", 0}, {"MediaStatus", 3}};
        ColunasDias(l, "Cota", 0, 23, 0, v);
        return l;
    };
    // Status yields only 0 to 3, so 4 differs from the stored status for every v. It is set on
    // index 0, which a loop starting at 1 would skip, and the value of that hour stays equal, so
    // only a comparison that looks at statuses sees it.
    c.MudarComparado = [](TBRegistro &b) { static_cast<TBCotas24 &>(b).SetCotaStatus(0, 4); };
    return c;
}

// Hourly discharge of one day. Unlike Cotas24 and Chuvas24, its positions run from 1 to 24, so
// position 24 is hour 23.
TCasoMedicao CasoVazoes24()
{
    TCasoMedicao c;
    c.Nome = "Vazoes24";
    c.Tipo = tregVazoes24;
    c.Tabela = QStringLiteral("Vazoes24");
    c.Criar = [](int estacao, double data, int v) {
        auto r = std::make_unique<TBVazoes24>();
        Medicao(*r, estacao, v);
        r->Data = data;
        r->Hora = HoraSalva(8);
        r->MediaDiaria = 0;
        r->MetodoObtencaoVazoes = 2;
        r->Maxima = 40.5 + v;
        r->Minima = 20.25;
        r->Media = 30.5;
        r->HoraMaxima = 5;
        r->HoraMinima = 17;
        r->MaximaStatus = 1;
        r->MinimaStatus = 1;
        r->MediaStatus = 2;
        r->MediaAnual = 28.5;
        r->MediaAnualStatus = 1;
        // The range 1 to 24 has to be the same here, in CamposDias and in ColunasDias. With 0 to
        // 23, as in the other hourly cases, position 0 would fall outside the columns and Vazao24
        // would never be filled.
        Dias(*r, 1, 24, v, &TBVazoes24::SetVazao, &TBVazoes24::SetVazaoStatus);
        return r;
    };
    c.Campos = [](const TBRegistro &b) {
        const auto &r = static_cast<const TBVazoes24 &>(b);
        QVariantList l = CamposMedicao(r);
        l << r.Data << r.Hora << r.MediaDiaria << r.MetodoObtencaoVazoes << r.Maxima << r.Minima << r.Media
          << r.HoraMaxima << r.HoraMinima << r.MaximaStatus << r.MinimaStatus << r.MediaStatus << r.MediaAnual
          << r.MediaAnualStatus;
        CamposDias(r, 1, 24, l, &TBVazoes24::GetVazao, &TBVazoes24::GetVazaoStatus);
        return l;
    };
    c.Colunas = [](int v) {
        // Position 1 (hour 00) is stored in Vazao01.
        QList<QPair<QString, double>> l{{"MetodoObtencaoVazoes", 2}, {"Maxima", 40.5 + v}, {"HoraMaxima", 5},
                                        {"HoraMinima", 17}, {"MediaAnual", 28.5}, {"Hora", HoraSalva(8)}};
        ColunasDias(l, "Vazao", 1, 24, 0, v);
        return l;
    };
    c.MudarComparado = [](TBRegistro &b) { static_cast<TBVazoes24 &>(b).MediaAnual = 1.5; };
    c.AjustarSerie = [](TBSerieInfo &s) { s.MediaDiaria = 0; };
    c.OutraSerie = [](TBRegistro &b) { static_cast<TBVazoes24 &>(b).MediaDiaria = 1; };
    // From 8:00 to 20:00 on the same date, with MediaDiaria still 0, so the later record stays in
    // the same series.
    c.MesmaDataDepois = [](TBRegistro &b) { static_cast<TBVazoes24 &>(b).Hora = HoraSalva(20); };
    return c;
}

// Hourly rainfall of one day, with hours 0 to 23 as in Cotas24 and without a time or series field
// of its own.
TCasoMedicao CasoChuvas24()
{
    TCasoMedicao c;
    c.Nome = "Chuvas24";
    c.Tipo = tregChuvas24;
    c.Tabela = QStringLiteral("Chuvas24");
    c.Criar = [](int estacao, double data, int v) {
        auto r = std::make_unique<TBChuvas24>();
        Medicao(*r, estacao, v);
        r->Data = data;
        r->TipoMedicaoChuvas = 3;
        r->Maxima = 12.5 + v;
        r->Total = 60.25;
        r->HoraMaxima = 14;
        r->MaximaStatus = 1;
        r->TotalStatus = 2;
        Dias(*r, 0, 23, v, &TBChuvas24::SetChuva, &TBChuvas24::SetChuvaStatus);
        return r;
    };
    c.Campos = [](const TBRegistro &b) {
        const auto &r = static_cast<const TBChuvas24 &>(b);
        QVariantList l = CamposMedicao(r);
        l << r.Data << r.TipoMedicaoChuvas << r.Maxima << r.Total << r.HoraMaxima << r.MaximaStatus << r.TotalStatus;
        CamposDias(r, 0, 23, l, &TBChuvas24::GetChuva, &TBChuvas24::GetChuvaStatus);
        return l;
    };
    c.Colunas = [](int v) {
        QList<QPair<QString, double>> l{{"TipoMedicaoChuvas", 3}, {"Maxima", 12.5 + v}, {"Total", 60.25},
                                        {"HoraMaxima", 14}, {"TotalStatus", 2}};
        ColunasDias(l, "Chuva", 0, 23, 0, v);
        return l;
    };
    // Empties the last hour, 105.75 at v = 0. With the change at hour 0 in Cotas24, both ends of
    // the hourly range are tested.
    c.MudarComparado = [](TBRegistro &b) { static_cast<TBChuvas24 &>(b).SetChuva(23, NULO_REAL); };
    return c;
}

// Monthly rainfall with two readings a day, each with its own time and its own set of 31 columns.
TCasoMedicao CasoChuvas2()
{
    TCasoMedicao c;
    c.Nome = "Chuvas2";
    c.Tipo = tregChuvas2;
    c.Tabela = QStringLiteral("Chuvas2");
    c.Criar = [](int estacao, double data, int v) {
        auto r = std::make_unique<TBChuvas2>();
        Medicao(*r, estacao, v);
        r->Data = data;
        r->Hora1 = HoraSalva(7);
        r->Hora2 = HoraSalva(17);
        r->TipoMedicaoChuvas = 1;
        r->Maxima = 50.5 + v;
        r->Total = 300.25;
        r->DiaMaxima = 7;
        r->NumDiasDeChuva = 11;
        r->MaximaStatus = 1;
        r->TotalStatus = 1;
        r->NumDiasDeChuvaStatus = 2;
        r->TotalAnual = NULO_REAL;
        r->TotalAnualStatus = 0;
        // The second reading continues the index at d + 31, so the two readings of a day never
        // agree: at v = 0, day 1 holds 100.25 with status 1 and 108 with status 0. Readings saved
        // or loaded in swapped order would therefore be noticed.
        for (int d = 1; d <= 31; ++d) {
            r->SetChuva(1, d, Valor(d, v));
            r->SetChuvaStatus(1, d, Status(d, v));
            r->SetChuva(2, d, Valor(d + 31, v));
            r->SetChuvaStatus(2, d, Status(d + 31, v));
        }
        return r;
    };
    c.Campos = [](const TBRegistro &b) {
        const auto &r = static_cast<const TBChuvas2 &>(b);
        QVariantList l = CamposMedicao(r);
        l << r.Data << r.Hora1 << r.Hora2 << r.TipoMedicaoChuvas << r.Maxima << r.Total << r.DiaMaxima
          << r.NumDiasDeChuva << r.MaximaStatus << r.TotalStatus << r.NumDiasDeChuvaStatus << r.TotalAnual
          << r.TotalAnualStatus;
        // Both readings of a day stand side by side, each value followed by its status, unlike the
        // columns, which list the whole first reading and then the second.
        for (int d = 1; d <= 31; ++d)
            l << r.GetChuva(1, d) << r.GetChuvaStatus(1, d) << r.GetChuva(2, d) << r.GetChuvaStatus(2, d);
        return l;
    };
    c.Colunas = [](int v) {
        QList<QPair<QString, double>> l{{"Maxima", 50.5 + v}, {"Total", 300.25}, {"DiaMaxima", 7},
                                        {"NumDiasDeChuva", 11}, {"Hora1", HoraSalva(7)}, {"Hora2", HoraSalva(17)}};
        // The offsets 0 and 31 repeat the indices used in Criar for readings 1 and 2, and must
        // change together with them.
        ColunasDias(l, "Chuva", 1, 31, 0, v, "_1");
        ColunasDias(l, "Chuva", 1, 31, 31, v, "_2");
        return l;
    };
    // Only a second reading differs.
    c.MudarComparado = [](TBRegistro &b) { static_cast<TBChuvas2 &>(b).SetChuva(2, 31, 0.5); };
    return c;
}


// Water quality record with a long run of numbered parameters, some of them null, and a time that
// includes minutes.
TCasoMedicao CasoQualAgua()
{
    TCasoMedicao c;
    c.Nome = "QualAgua";
    c.Tipo = tregQualAgua;
    c.Tabela = QStringLiteral("QualAgua");
    c.Criar = [](int estacao, double data, int v) {
        auto r = std::make_unique<TBQualAgua>();
        Medicao(*r, estacao, v);
        r->Data = data;
        r->Hora = HoraSalva(10, 30);
        r->NumMedicao = 12;
        r->PosHorizColeta = 2;
        r->PosVertColeta = 1;
        r->Choveu = 1;
        r->Profundidade = 1.5;
        // Each seventh parameter is null, so nulls lie scattered among values and a column shifted
        // by one is noticed. The status is raised by one to the range 1 to 4, so it is never zero,
        // even where the parameter itself is null.
        for (int i = 1; i <= TBQualAgua::NUM_PARAMETROS; ++i) {
            r->SetParametro(i, i % 7 == 0 ? NULO_REAL : Valor(i, v));
            r->SetParametroStatus(i, Status(i, v) + 1);
        }
        return r;
    };
    c.Campos = [](const TBRegistro &b) {
        const auto &r = static_cast<const TBQualAgua &>(b);
        QVariantList l = CamposMedicao(r);
        l << r.Data << r.Hora << r.NumMedicao << r.PosHorizColeta << r.PosVertColeta << r.Choveu << r.Profundidade;
        for (int i = 1; i <= TBQualAgua::NUM_PARAMETROS; ++i)
            l << r.GetParametro(i) << r.GetParametroStatus(i);
        return l;
    };
    c.Colunas = [](int v) {
        // Parameter 1 is AlcalinidadeTotal, parameter 147 ZooplanctonTotal (first and second statement).
        QList<QPair<QString, double>> l{{"NumMedicao", 12}, {"Profundidade", 1.5}, {"Hora", HoraSalva(10, 30)}};
        // The names count from 0 and the parameters from 1, hence the i - 1 below. The list needs
        // at least NUM_PARAMETROS names, in parameter order. The null rule is repeated from Criar:
        // parameter 147 is a multiple of 7, so its column is expected to be null.
        const QStringList &nomes = ColunasParametrosQualAgua();
        for (int i = 1; i <= TBQualAgua::NUM_PARAMETROS; ++i)
            l << qMakePair(nomes.at(i - 1), i % 7 == 0 ? NULO_REAL : Valor(i, v));
        return l;
    };
    // Parameter 3 is not a multiple of 7, so it held a value, 100.75 at v = 0, and this replaces
    // one number with another.
    c.MudarComparado = [](TBRegistro &b) { static_cast<TBQualAgua &>(b).SetParametro(3, 9.5); };  // Cloretos
    c.MesmaDataDepois = [](TBRegistro &b) { static_cast<TBQualAgua &>(b).Hora = HoraSalva(16); };
    return c;
}

// Summary of one discharge measurement: scalar fields and one text, with no daily or hourly run.
// NumMedicao and Vazao vary with v.
TCasoMedicao CasoResumoDescarga()
{
    TCasoMedicao c;
    c.Nome = "ResumoDescarga";
    c.Tipo = tregResumoDescarga;
    c.Tabela = QStringLiteral("ResumoDescarga");
    c.Criar = [](int estacao, double data, int v) {
        auto r = std::make_unique<TBResumoDescarga>();
        Medicao(*r, estacao, v);
        r->Data = data;
        r->Hora = HoraSalva(9, 15);
        r->NumMedicao = 40 + v;
        r->Cota = 150.5;
        r->Vazao = 33.25 + v;
        r->AreaMolhada = 80.5;
        r->Largura = 40.25;
        r->VelMedia = 0.5;
        r->Profundidade = 2.25;
        r->AreaDrenagem = NULO_REAL;  // no station
        // The apostrophe would end an SQL text literal if it were not doubled, and the accented
        // letter has to survive the change of encoding on the way to the database and back.
        r->Tecnico = QStringLiteral("D'Ávila");
        r->MedidorVazao = 3;
        return r;
    };
    c.Campos = [](const TBRegistro &b) {
        const auto &r = static_cast<const TBResumoDescarga &>(b);
        QVariantList l = CamposMedicao(r);
        l << r.Data << r.Hora << r.NumMedicao << r.Cota << r.Vazao << r.AreaMolhada << r.Largura << r.VelMedia
          << r.Profundidade << r.AreaDrenagem << r.Tecnico << r.MedidorVazao;
        return l;
    };
    c.Colunas = [](int v) {
        return QList<QPair<QString, double>>{{"NumMedicao", 40.0 + v}, {"Cota", 150.5}, {"Vazao", 33.25 + v},
                                             {"AreaMolhada", 80.5}, {"Largura", 40.25}, {"VelMedia", 0.5},
                                             {"Profundidade", 2.25}, {"MedidorVazao", 3}};
    };
    c.MudarComparado = [](TBRegistro &b) { static_cast<TBResumoDescarga &>(b).Largura = 41.5; };
    c.MesmaDataDepois = [](TBRegistro &b) { static_cast<TBResumoDescarga &>(b).Hora = HoraSalva(14); };
    // Returns pointers into the record passed in, so that a test can replace its texts by column
    // name. They are valid only while that record exists, and writing through them changes it.
    c.Textos = [](TBRegistro &b) {
        auto &r = static_cast<TBResumoDescarga &>(b);
        return QList<QPair<QString, QString *>>{{QStringLiteral("Tecnico"), &r.Tecnico}};
    };
    return c;
}

// Sediment sample that also refers to a discharge measurement, through DataLiq, HoraLiq and
// NumMedicaoLiq.
TCasoMedicao CasoSedimentos()
{
    TCasoMedicao c;
    c.Nome = "Sedimentos";
    c.Tipo = tregSedimentos;
    c.Tabela = QStringLiteral("Sedimentos");
    // The only case that switches this off; the others keep the default of the struct.
    c.ClassificaDiferente = false;
    c.Criar = [](int estacao, double data, int v) {
        auto r = std::make_unique<TBSedimentos>();
        Medicao(*r, estacao, v);
        r->Data = data;
        r->Hora = HoraSalva(11);
        r->NumMedicao = 7;
        // Date, time and number of the discharge measurement all differ from the sample's own: one
        // day later, 12:00 against 11:00, and 41 against 7. A mix-up between the two groups of
        // fields would show.
        r->DataLiq = data + 1;
        r->HoraLiq = HoraSalva(12);
        r->NumMedicaoLiq = 41;
        r->Cota = 120.5 + v;
        r->Vazao = 15.25;
        r->AreaMolhada = 22.5;
        r->Largura = 12.25;
        r->VelMedia = 0.75;
        // A 4-byte real keeps about seven significant digits and would change this number, so it
        // proves that the full width is kept.
        r->ConcentracaoMatSuspensao = 123.456789;
        r->CotaDeMedicao = 121.5;
        r->TemperaturaDaAgua = 24.5;
        r->ConcentracaoDaAmostraExtra = NULO_REAL;
        r->CondutividadeEletrica = 0.000123;
        // Both kinds of quotation mark and accented letters, so the quoting of text is tested for
        // each.
        r->Observacoes = QStringLiteral("Amostra com \"aspas\" e 'apóstrofo'");
        return r;
    };
    c.Campos = [](const TBRegistro &b) {
        const auto &r = static_cast<const TBSedimentos &>(b);
        QVariantList l = CamposMedicao(r);
        l << r.Data << r.Hora << r.NumMedicao << r.DataLiq << r.HoraLiq << r.NumMedicaoLiq << r.Cota << r.Vazao
          << r.AreaMolhada << r.Largura << r.VelMedia << r.ConcentracaoMatSuspensao << r.CotaDeMedicao
          << r.TemperaturaDaAgua << r.ConcentracaoDaAmostraExtra << r.CondutividadeEletrica << r.Observacoes;
        return l;
    };
    c.Colunas = [](int v) {
        // Concentrations and conductivity are 8-byte reals: kept in full.
        return QList<QPair<QString, double>>{{"NumMedicao", 7}, {"NumMedicaoLiq", 41}, {"Cota", 120.5 + v},
                                             {"ConcentracaoMatSuspensao", 123.456789},
                                             {"CondutividadeEletrica", 0.000123}, {"HoraLiq", HoraSalva(12)}};
    };
    // Clears a date that is not the date of the record itself, so the record is still found under
    // the same station and date.
    c.MudarComparado = [](TBRegistro &b) { static_cast<TBSedimentos &>(b).DataLiq = NULO_DATA; };
    c.MesmaDataDepois = [](TBRegistro &b) { static_cast<TBSedimentos &>(b).Hora = HoraSalva(18); };
    c.Textos = [](TBRegistro &b) {
        auto &r = static_cast<TBSedimentos &>(b);
        return QList<QPair<QString, QString *>>{{QStringLiteral("Observacoes"), &r.Observacoes}};
    };
    return c;
}

// Rating curve, valid over a period instead of on one date, with its coefficients and a small
// table of stage and discharge.
TCasoMedicao CasoCurvaDescarga()
{
    TCasoMedicao c;
    c.Nome = "CurvaDescarga";
    c.Tipo = tregCurvaDescarga;
    c.Tabela = QStringLiteral("CurvaDescarga");
    // There is no Data field here, only the start and end of validity, so this case is left out by
    // CasosMedicaoPorPeriodo.
    c.Periodo = false;
    c.Criar = [](int estacao, double data, int v) {
        auto r = std::make_unique<TBCurvaDescarga>();
        Medicao(*r, estacao, v);
        r->PeriodoValidadeInicio = data;
        // The end day counts, so the period is 365 days long: a start on 1 January 2001 ends on 31
        // December 2001.
        r->PeriodoValidadeFim = data + 364;
        r->CotaMinima = 50;
        r->CotaMaxima = 450.5;
        r->TipoCurva = CURVA_TABELA;
        r->NumeroCurva = QStringLiteral("12A");
        r->TipoEquacao = EQUACAO_POTENCIA;
        r->CoefA = 12.345678 + v;
        r->CoefH0 = -0.123456;
        r->CoefN = 1.654321;
        r->CoefA0 = NULO_REAL;
        r->CoefA1 = 0.000012345;
        r->CoefA2 = NULO_REAL;
        r->CoefA3 = NULO_REAL;
        r->TabelaPassoCota = 10;
        // Five points with stages 50, 60, 70, 80 and 90, starting at CotaMinima and 10 apart as
        // TabelaPassoCota says, and discharges 2.5 to 12.5 at v = 0. Only the discharges move with
        // v.
        for (int i = 1; i <= 5; ++i) {
            r->SetTabelaVazao(i, i * 2.5 + v);
            r->SetTabelaCota(i, 50 + (i - 1) * 10);
        }
        return r;
    };
    c.Campos = [](const TBRegistro &b) {
        const auto &r = static_cast<const TBCurvaDescarga &>(b);
        QVariantList l = CamposMedicao(r);
        l << r.PeriodoValidadeInicio << r.PeriodoValidadeFim << r.CotaMinima << r.CotaMaxima << r.TipoCurva
          << r.NumeroCurva << r.TipoEquacao << r.CoefA << r.CoefH0 << r.CoefN << r.CoefA0 << r.CoefA1 << r.CoefA2
          << r.CoefA3 << r.TabelaPassoCota << r.GetNumTabelaVazao();
        // The count is put in the list before the points, because the length of the list depends
        // on it: two curves with different tables give lists of different sizes.
        for (int i = 1; i <= r.GetNumTabelaVazao(); ++i)
            l << r.GetTabelaVazao(i) << r.GetTabelaCota(i);
        return l;
    };
    c.Colunas = [](int v) {
        // Coefficients keep every digit.
        return QList<QPair<QString, double>>{{"CoefA", 12.345678 + v}, {"CoefH0", -0.123456}, {"CoefN", 1.654321},
                                             {"CoefA1", 0.000012345}, {"CotaMaxima", 450.5}, {"TipoCurva", 2}};
    };
    // Changes a text to an empty one, so a comparison that treats an empty text as equal to
    // anything would fail.
    c.MudarComparado = [](TBRegistro &b) { static_cast<TBCurvaDescarga &>(b).NumeroCurva.clear(); };
    c.Textos = [](TBRegistro &b) {
        auto &r = static_cast<TBCurvaDescarga &>(b);
        return QList<QPair<QString, QString *>>{{QStringLiteral("NumeroCurva"), &r.NumeroCurva}};
    };
    return c;
}

// Cross-section of the river with a variable number of verticals, and the only case that sets
// ListaPontos.
TCasoMedicao CasoPerfilTransversal()
{
    TCasoMedicao c;
    c.Nome = "PerfilTransversal";
    c.Tipo = tregPerfilTransversal;
    c.Tabela = QStringLiteral("PerfilTransversal");
    c.ListaPontos = true;
    c.Criar = [](int estacao, double data, int v) {
        auto r = std::make_unique<TBPerfilTransversal>();
        Medicao(*r, estacao, v);
        r->Data = data;
        r->Hora = HoraSalva(13);
        r->NumLevantamento = 3;
        r->TipoSecao = 1;
        r->DistanciaPIPF = 55.5;
        r->EixoXDistMaxima = 60;
        r->EixoXDistMinima = 0;
        r->EixoYCotaMaxima = 500.5 + v;
        // A negative minimum, next to a minimum of exactly 0 on the other axis: both are valid
        // numbers and must not be read as missing.
        r->EixoYCotaMinima = -20.25;
        r->Observacoes = QStringLiteral("margem direita");
        r->ElmGeomPassoCota = 5;
        // The distances are 10.5, 21, 31.5 and 42 in any variation. The levels fall from 279.75 to
        // 219 at v = 0 and move with v, so variations differ in level only.
        for (int i = 1; i <= 4; ++i) {
            r->SetVerticalDistancia(i, i * 10.5);
            r->SetVerticalCota(i, 300 - i * 20.25 + v);
        }
        return r;
    };
    c.Campos = [](const TBRegistro &b) {
        const auto &r = static_cast<const TBPerfilTransversal &>(b);
        QVariantList l = CamposMedicao(r);
        l << r.Data << r.Hora << r.NumLevantamento << r.TipoSecao << r.DistanciaPIPF << r.EixoXDistMaxima
          << r.EixoXDistMinima << r.EixoYCotaMaxima << r.EixoYCotaMinima << r.Observacoes << r.ElmGeomPassoCota
          << r.GetNumVerticais();
        for (int i = 1; i <= r.GetNumVerticais(); ++i)
            l << r.GetVerticalDistancia(i) << r.GetVerticalCota(i);
        return l;
    };
    c.Colunas = [](int v) {
        return QList<QPair<QString, double>>{{"NumVerticais", 4}, {"EixoYCotaMaxima", 500.5 + v},
                                             {"EixoYCotaMinima", -20.25}, {"ElmGeomPassoCota", 5}};
    };
    // Leaves three of the four verticals, so the count changes while the remaining points stay
    // equal. A comparison limited to the points that both records have would not see it.
    c.MudarComparado = [](TBRegistro &b) { static_cast<TBPerfilTransversal &>(b).SetNumVerticais(3); };
    c.MesmaDataDepois = [](TBRegistro &b) { static_cast<TBPerfilTransversal &>(b).Hora = HoraSalva(15); };
    c.Textos = [](TBRegistro &b) {
        auto &r = static_cast<TBPerfilTransversal &>(b);
        return QList<QPair<QString, QString *>>{{QStringLiteral("Observacoes"), &r.Observacoes}};
    };
    return c;
}

// Grain size sample with two times, two texts and a numbered run of materials that have no status.
TCasoMedicao CasoGranulometria()
{
    TCasoMedicao c;
    c.Nome = "Granulometria";
    c.Tipo = tregGranulometria;
    c.Tabela = QStringLiteral("Granulometria");
    c.Criar = [](int estacao, double data, int v) {
        auto r = std::make_unique<TBGranulometria>();
        Medicao(*r, estacao, v);
        r->Data = data;
        r->HoraInicial = HoraSalva(8);
        r->HoraFinal = HoraSalva(9, 45);
        r->Cota = 130.5;
        r->Largura = 45.25 + v;
        r->TipoAmostra = 2;
        r->TipoColeta = QStringLiteral("Integrada");
        r->TipoEquip = QStringLiteral("US-DH48");
        r->ProfTotal = 3.5;
        r->OrdemColeta = 1;
        r->DistPTOInicial = 12.5;
        r->ChuvaUlt48 = 2;
        for (int i = 1; i <= TBGranulometria::NUM_MATERIAIS; ++i)
            r->SetMaterial(i, i > 31 ? NULO_REAL : Valor(i, v));  // only the bed-material block
        return r;
    };
    c.Campos = [](const TBRegistro &b) {
        const auto &r = static_cast<const TBGranulometria &>(b);
        QVariantList l = CamposMedicao(r);
        l << r.Data << r.HoraInicial << r.HoraFinal << r.Cota << r.Largura << r.TipoAmostra << r.TipoColeta
          << r.TipoEquip << r.ProfTotal << r.OrdemColeta << r.DistPTOInicial << r.ChuvaUlt48;
        for (int i = 1; i <= TBGranulometria::NUM_MATERIAIS; ++i)
            l << r.GetMaterial(i);
        return l;
    };
    c.Colunas = [](int v) {
        QList<QPair<QString, double>> l{{"Largura", 45.25 + v}, {"HoraFinal", HoraSalva(9, 45)}, {"ChuvaUlt48", 2}};
        // The limit of 31 repeats the one in Criar. Materials 32 and up are expected to be null
        // and are listed too, so a value that spills over into them is caught.
        for (int i = 1; i <= TBGranulometria::NUM_MATERIAIS; ++i)
            l << qMakePair(TBGranulometria::CampoMaterial(i), i > 31 ? NULO_REAL : Valor(i, v));
        return l;
    };
    c.MudarComparado = [](TBRegistro &b) { static_cast<TBGranulometria &>(b).HoraFinal = HoraSalva(10); };
    c.Textos = [](TBRegistro &b) {
        auto &r = static_cast<TBGranulometria &>(b);
        return QList<QPair<QString, QString *>>{{QStringLiteral("TipoColeta"), &r.TipoColeta}, {QStringLiteral("TipoEquip"), &r.TipoEquip}};
    };
    return c;
}

// Current meter measurement: a main record plus one row for each vertical. NumVerticais, 20, is a
// field as typed in, while GetQtdVerticais, 3, is the number of rows that exist; the two are kept
// apart on purpose.
TCasoMedicao CasoMedDescMolinete()
{
    TCasoMedicao c;
    c.Nome = "MedDescMolinete";
    c.Tipo = tregMedDescMolinete;
    c.Tabela = QStringLiteral("MedDescMolinete");
    c.Criar = [](int estacao, double data, int v) {
        auto r = std::make_unique<TBMedDescMolinete>();
        Medicao(*r, estacao, v);
        r->Data = data;
        r->HoraInicial = HoraSalva(8);
        r->HoraFinal = HoraSalva(10);
        r->SM = 123;
        r->CotaInicial = 100.5;
        r->CotaFinal = 101.5 + v;
        r->Delta = 0.5;
        r->Lastro = 25;
        r->MargemInicial = 1;
        r->TipoMedicao = 2;
        r->Equipe = QStringLiteral("Equipe 'A'");
        r->NumVerticais = 20;  // as entered; 3 vertical rows
        r->PrimDist = 1.5;
        r->Variacao = 2;
        r->TempoConst = 40;
        r->PINA = 0.5;
        r->NAPF = 1.25;
        r->MetodoCalc = 2;
        r->LimiteInf = 0.5;
        r->LimiteSup = 10;
        r->a1 = 0.25;
        r->b1 = 0.0125;
        r->InfoMolinete = QStringLiteral("Hélice 1");
        r->RotToque = 5;
        r->Aferido = QStringLiteral("02/2020");
        // Comes before the loop, which fills rows 1 to 3 by position.
        r->SetQtdVerticais(3);
        // Saved out of number order; read back ordered by Num.
        const int nums[] = {3, 1, 2};
        // Position and number differ: positions 1, 2 and 3 hold numbers 3, 1 and 2, with distances
        // 13.5, 4.5 and 9. The values follow the number n, so each row can be recognised after it
        // has been reordered.
        for (int i = 1; i <= 3; ++i) {
            const int n = nums[i - 1];
            r->SetVerticalNum(i, n);
            r->SetVerticalDistAc(i, n * 4.5);
            r->SetVerticalProfReal(i, 1.5 + n + v);
            r->SetVerticalNumPontos(i, 2);
            // The point comes first and the vertical second. Only this field of point 1 and the
            // time of point 6 are filled; the others keep their initial values, which Campos reads
            // as well.
            r->SetVerticalToque(1, i, 10 + n);
            r->SetVerticalTempo(6, i, 40.5);
        }
        return r;
    };
    c.Campos = [](const TBRegistro &b) {
        const auto &r = static_cast<const TBMedDescMolinete &>(b);
        QVariantList l = CamposMedicao(r);
        l << r.Data << r.HoraInicial << r.HoraFinal << r.SM << r.CotaInicial << r.CotaFinal << r.Delta << r.Lastro
          << r.MargemInicial << r.TipoMedicao << r.Equipe << r.NumVerticais << r.PrimDist << r.Variacao
          << r.TempoConst << r.PINA << r.NAPF << r.MetodoCalc << r.LimiteInf << r.LimiteSup << r.a1 << r.b1 << r.a2
          << r.b2 << r.a3 << r.b3 << r.InfoMolinete << r.RotToque << r.Aferido << r.GetQtdVerticais();
        // Rows in Num order, whatever order they were saved in.
        QMap<int, QVariantList> linhas;
        // The map sorts the rows by number, so a record just created and the same record loaded in
        // order give equal lists. Numbers must be unique within a record, because a second row
        // with the same number would replace the first.
        for (int i = 1; i <= r.GetQtdVerticais(); ++i) {
            QVariantList v{r.GetVerticalNum(i), r.GetVerticalDistAc(i), r.GetVerticalLeitHodFundo(i),
                           r.GetVerticalArrasto(i), r.GetVerticalProfReal(i), r.GetVerticalNumPontos(i)};
            for (int k = 1; k <= TBMedDescMolinete::NUM_PONTOS; ++k)
                v << r.GetVerticalToque(k, i) << r.GetVerticalTempo(k, i);
            linhas.insert(r.GetVerticalNum(i), v);
        }
        // Appending a list to a list joins their elements, so the rows end up flat among the other
        // fields and not nested.
        for (const QVariantList &v : linhas)
            l << v;
        return l;
    };
    c.Colunas = [](int v) {
        return QList<QPair<QString, double>>{{"NumVerticais", 20}, {"SM", 123}, {"CotaFinal", 101.5 + v},
                                             {"b1", 0.0125}, {"HoraFinal", HoraSalva(10)}};
    };
    c.MudarComparado = [](TBRegistro &b) { static_cast<TBMedDescMolinete &>(b).Aferido.clear(); };
    c.MesmaDataDepois = [](TBRegistro &b) { static_cast<TBMedDescMolinete &>(b).HoraInicial = HoraSalva(14); };
    c.Textos = [](TBRegistro &b) {
        auto &r = static_cast<TBMedDescMolinete &>(b);
        return QList<QPair<QString, QString *>>{{QStringLiteral("Equipe"), &r.Equipe}, {QStringLiteral("InfoMolinete"), &r.InfoMolinete}, {QStringLiteral("Aferido"), &r.Aferido}};
    };
    return c;
}

// Acoustic measurement with a main record and two rows of passes. NumMedicoes, 4 + v, is
// independent of the two rows that GetQtdMedicoes counts.
TCasoMedicao CasoMedDescADCP()
{
    TCasoMedicao c;
    c.Nome = "MedDescADCP";
    c.Tipo = tregMedDescADCP;
    c.Tabela = QStringLiteral("MedDescADCP");
    c.Criar = [](int estacao, double data, int v) {
        auto r = std::make_unique<TBMedDescADCP>();
        Medicao(*r, estacao, v);
        r->Data = data;
        r->SecaoMedicao = 1;
        r->SecaoRegua = 2;
        r->NumMedicoes = 4 + v;
        r->SetQtdMedicoes(2);
        for (int i = 1; i <= 2; ++i) {
            // Row 1 is number 2, from 9:20 to 9:25, and row 2 is number 1, from 9:10 to 9:15. As
            // with the current meter, the order of saving is not the order of the numbers.
            const int n = 3 - i;  // saved as 2, 1
            r->SetMedicaoNum(i, n);
            r->SetMedicaoHoraInicio(i, HoraSalva(9, n * 10));
            r->SetMedicaoHoraFim(i, HoraSalva(9, n * 10 + 5));
            r->SetMedicaoArqDados(i, QStringLiteral("trans%1.r").arg(n));
            // An empty text beside a filled one. TextoCampos writes empty and null texts alike, so
            // a database that returns null for it still compares equal.
            r->SetMedicaoArqConf(i, QString());
            r->SetMedicaoQT(i, 100.5 + n);
            r->SetMedicaoCV(i, 1.25);
            r->SetMedicaoObs(i, QStringLiteral("vento 'forte'"));
        }
        return r;
    };
    c.Campos = [](const TBRegistro &b) {
        const auto &r = static_cast<const TBMedDescADCP &>(b);
        QVariantList l = CamposMedicao(r);
        l << r.Data << r.SecaoMedicao << r.SecaoRegua << r.NumMedicoes << r.GetQtdMedicoes();
        QMap<int, QVariantList> linhas;
        // Keyed by number for the same reason as in CasoMedDescMolinete. GetMedicaoEnsembleInicio
        // is read although Criar does not set it, so its initial value must survive a save as
        // well.
        for (int i = 1; i <= r.GetQtdMedicoes(); ++i)
            linhas.insert(r.GetMedicaoNum(i),
                          {r.GetMedicaoNum(i), r.GetMedicaoHoraInicio(i), r.GetMedicaoHoraFim(i), r.GetMedicaoArqDados(i),
                           r.GetMedicaoArqConf(i), r.GetMedicaoEnsembleInicio(i), r.GetMedicaoQT(i), r.GetMedicaoCV(i),
                           r.GetMedicaoObs(i)});
        for (const QVariantList &v : linhas)
            l << v;
        return l;
    };
    c.Colunas = [](int v) {
        return QList<QPair<QString, double>>{{"SecaoMedicao", 1}, {"SecaoRegua", 2}, {"NumMedicoes", 4.0 + v}};
    };
    c.MudarComparado = [](TBRegistro &b) { static_cast<TBMedDescADCP &>(b).SecaoRegua = 9; };
    return c;
}

} // namespace

// Turns the values into texts that can be compared and printed. Seventeen significant digits tell
// any two different doubles apart, so no rounding hides a difference: 0.1 becomes
// 0.10000000000000001. The type is lost, since an integer 2 and a real 2 both give 2.
std::vector<std::string> TextoCampos(const QVariantList &campos)
{
    std::vector<std::string> t;
    for (const QVariant &v : campos)
        t.push_back(v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17).toStdString()
                                                    : v.toString().toStdString());
    return t;
}

QString NomeCaso(const TCasoMedicao &c)
{
    return QString::fromStdString(c.Nome);
}

// The order matters, because tests refer to cases by position: Cotas is 0 and MedDescADCP is 15.
// The list is built anew on each call. A new case takes part only once it is added here, and
// adding it at the end keeps the existing positions.
QList<TCasoMedicao> CasosMedicao()
{
    return {CasoCotas(), CasoVazoes(), CasoChuvas(), CasoClima(), CasoCotas24(), CasoVazoes24(), CasoChuvas24(), CasoChuvas2(),
            CasoQualAgua(), CasoResumoDescarga(), CasoSedimentos(), CasoCurvaDescarga(), CasoPerfilTransversal(),
            CasoGranulometria(), CasoMedDescMolinete(), CasoMedDescADCP()};
}

namespace {

// Returns positions in ascending order, or an empty vector when no case qualifies. They are valid
// for any later call of CasosMedicao, since it always builds the same list.
std::vector<int> PosicoesCasos(const std::function<bool(const TCasoMedicao &)> &incluir)
{
    std::vector<int> indices;
    const QList<TCasoMedicao> casos = CasosMedicao();
    for (int i = 0; i < casos.size(); ++i)
        if (incluir(casos.at(i)))
            indices.push_back(i);
    return indices;
}

} // namespace

// CurvaDescarga, at position 11, sets Periodo to false and is therefore missing from the result.
std::vector<int> CasosMedicaoPorPeriodo()
{
    return PosicoesCasos([](const TCasoMedicao &c) { return c.Periodo; });
}

// A case counts as having texts when its Textos function is set, which holds for positions 9 to
// 14, ResumoDescarga to MedDescMolinete. MedDescADCP is not among them: its texts are in its rows
// and it sets no Textos.
std::vector<int> CasosMedicaoComTextos()
{
    return PosicoesCasos([](const TCasoMedicao &c) { return bool(c.Textos); });
}
