// Series vectors of the calculators: chart series, daily, monthly and annual
// vectors, hourly points and days with data, read from a stored series.

#include "calc/CalcSeries.h"
#include "calc/LeitorSeries.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/RegistrosMedicao.h"

namespace {

// Month and year of a record's date (both null for a null date).
void MesAno(double data, int &mes, int &ano)
{
    // Month and year go null together, so callers need to test only one of them: PrimeiroDoMes
    // looks at mes alone, the annual steps at ano alone.
    if (EhNulo(data)) {
        mes = ano = NULO_INT;
        return;
    }
    int dia;
    DecodificarData(data, dia, mes, ano);
}

// Date of day `dia` of the month, or null when the month has no such day
// (31 April) or the record has no date: such a day gives no point.
double DataDoDia(int dia, int mes, int ano)
{
    // The null tests come first, so DiasNoMes is never asked about a null month or year. Callers
    // can walk days 1 to 31 for each record and drop the null dates: for April, day 31 > 30 gives
    // null.
    if (EhNulo(mes) || EhNulo(ano) || dia > DiasNoMes(mes, ano))
        return NULO_DATA;
    return CodificarData(dia, mes, ano);
}

// Brings a date anywhere in the month to its first day, so 15/03/2001 becomes 01/03/2001. Monthly
// figures are plotted on that date. A null date stays null.
double PrimeiroDoMes(double data)
{
    int mes, ano;
    MesAno(data, mes, ano);
    return EhNulo(mes) ? NULO_DATA : CodificarData(1, mes, ano);
}

// Takes pointers because an initializer_list cannot hold references. The caller's own vectors are
// emptied, not copies of them.
void Limpar(std::initializer_list<TVetorFloat *> vetores)
{
    for (TVetorFloat *v : vetores)
        v->clear();
}

// ---- Stage, discharge and specific discharge -----------------------------------

// Converts a discharge of a record; the identity for stage and discharge.
using TConversao = double (*)(double valor, double area);

double Identidade(double valor, double) { return valor; }
// Zero counts as no area as well as null, which keeps the divisions in Especifica and EspecificaMm
// defined.
bool TemArea(double area) { return !EhNulo(area) && area != 0; }
double Especifica(double valor, double area)
{
    // The condition covers both tests before the ?: applies. With valor 50 and area 200 the result
    // is 50 * 1000 / 200 = 250; a null value or a missing area gives null, never a number worked
    // out from the null marker.
    return EhNulo(valor) || !TemArea(area) ? NULO_REAL : valor * 1000 / area;
}
double EspecificaMm(double valor, double area)
{
    // The figure of Especifica times 0.0864: valor 50 and area 200 give 250 * 0.0864 = 21.6.
    return EhNulo(valor) || !TemArea(area) ? NULO_REAL : valor * 1000 * 0.0864 / area;
}

// This overload and those below let the templates read either record type through the same calls,
// chosen at compile time. Stage has no area, so it must go with Identidade and without
// paraSemArea: with that flag the walk would stop at the first stage record.
double AreaDe(const TBCotas &) { return NULO_REAL; }
double AreaDe(const TBVazoes &r) { return r.AreaDrenagem; }
double DiaDe(const TBCotas &r, int d) { return r.GetCota(d); }
double DiaDe(const TBVazoes &r, int d) { return r.GetVazao(d); }
int StatusDe(const TBCotas &r, int d) { return r.GetCotaStatus(d); }
int StatusDe(const TBVazoes &r, int d) { return r.GetVazaoStatus(d); }

// Fills the two vectors for one kind of period. Unlike VetoresCotaVazao it keeps null values as
// points, so days and months without data still hold their place in the series. R must be the
// record type that belongs to `tipo`, since records that SeFor does not match are skipped.
template <typename R>
void GraficoCotaVazao(int tipo, const TBSerieInfo &serie, int periodo, TVetorData &datas, TVetorFloat &valores,
                      TConversao conv)
{
    TListaRegistros registros = LerPeriodoSerie(tipo, serie);
    datas.clear();
    valores.clear();
    // The start value has to compare below any real year, or the first record would not pass the
    // `ano > ultimoAno` test. The other walks here start the same way.
    int ultimoAno = NULO_INT;
    for (const auto &item : registros) {
        const R *r = SeFor<R>(item);
        if (!r)
            continue;
        const double area = AreaDe(*r);
        const double primeiro = PrimeiroDoMes(r->Data);
        int mes, ano;
        MesAno(r->Data, mes, ano);
        // Adds to both vectors together, so index i of datas and of valores is the same point. The
        // area is the current record's, so a discharge is converted with the area stored beside
        // it.
        const auto ponto = [&](double data, double valor) {
            datas << data;
            valores << conv(valor, area);
        };
        switch (periodo) {
        case PERIODO_DIARIO: {
            const double hora = HoraMinuto(r->Hora);
            for (int d = 1; d <= 31; ++d) {
                const double data = DataDoDia(d, mes, ano);
                if (EhNulo(data))
                    continue;
                const double v = DiaDe(*r, d);
                // A day with no value keeps the plain date; a measured day also carries the
                // record's hour. The null still goes through conv, which returns null for it.
                ponto(EhNulo(v) ? data : data + hora, v);
            }
            break;
        }
        case PERIODO_MEDIA_MENSAL: ponto(primeiro, r->Media); break;
        case PERIODO_ANUAL:
            // The annual mean is read from the first record met of each year and dated 1 January;
            // the year's other records add a null at their own month. Records of January, February
            // and March 2001 give 01/01 with the mean, then 01/02 and 01/03 with null. The year is
            // used up even when its mean is null.
            if (!EhNulo(ano) && ano > ultimoAno) {
                ponto(CodificarData(1, 1, ano), r->MediaAnual);
                ultimoAno = ano;
            } else {
                ponto(primeiro, NULO_REAL);
            }
            break;
        case PERIODO_MINIMA_MENSAL: ponto(primeiro, r->Minima); break;
        case PERIODO_MAXIMA_MENSAL: ponto(primeiro, r->Maxima); break;
        // The period is the same for all records, so an unknown one leaves at the first match,
        // with both vectors still empty from the clearing above.
        default: return;
        }
    }
}

// Output vectors of one walk. Callers fill it by position in braces, so the order of the fields
// must not change without changing those lists too.
struct TVetoresCotaVazao {
    // The monthly, minimum and maximum dates may be null, which leaves that figure out. The daily
    // and annual ones are written without a test and must be given.
    TVetorData *datasDiarias, *datasMensais, *datasAnuais, *datasMinimas, *datasMaximas;
    // Each goes with the date vector in the same place above: give both or neither, because the
    // monthly step tests only the dates before it writes to the two.
    TVetorFloat *diarios, *mensais, *anuais, *minimos, *maximos;
};

// Daily, monthly and annual vectors of stage or discharge. `diasDoRegistro`
// walks days 1 to 31 of the record (skipping days the month lacks) instead
// of the calendar month: the same days. `paraSemArea` stops the walk at a
// record without drainage area and returns false.
template <typename R>
bool VetoresCotaVazao(int tipo, const TBSerieInfo &serie, const TVetoresCotaVazao &v, int modo, TConversao conv,
                      bool paraSemArea)
{
    TListaRegistros registros = LerPeriodoSerie(tipo, serie);
    for (TVetorData *d : {v.datasDiarias, v.datasMensais, v.datasAnuais, v.datasMinimas, v.datasMaximas})
        if (d)
            d->clear();
    for (TVetorFloat *x : {v.diarios, v.mensais, v.anuais, v.minimos, v.maximos})
        if (x)
            x->clear();
    int ultimoAno = NULO_INT;
    for (const auto &item : registros) {
        const R *r = SeFor<R>(item);
        if (!r)
            continue;
        const double area = AreaDe(*r);
        // Points of earlier records stay in the vectors when the walk stops here, so a false
        // result does not mean that they are empty.
        if (paraSemArea && !TemArea(area))
            return false;
        int mes, ano;
        MesAno(r->Data, mes, ano);
        const double hora = HoraMinuto(r->Hora);
        for (int d = 1; d <= 31; ++d) {
            const double data = DataDoDia(d, mes, ano);
            if (EhNulo(data))
                continue;
            const double valor = DiaDe(*r, d);
            // A value whose conversion fails, such as a discharge without area, gives no point at
            // all, not even under modo 1: the status is looked at only when the stored value
            // itself is null.
            if (!EhNulo(valor)) {
                const double c = conv(valor, area);
                if (EhNulo(c))
                    continue;
                *v.datasDiarias << data + hora;
                *v.diarios << c;
            } else if (modo == 1) {
                // Under modo 1 a null day with one of these three statuses is kept as a date with
                // a null value. Callers that pass 1 must therefore expect nulls among the daily
                // values; with other modes there are none.
                const int s = StatusDe(*r, d);
                if (s == STATUS_REGUA_SECA || s == STATUS_RIO_SECO || s == STATUS_RIO_CORTADO) {
                    *v.datasDiarias << data + hora;
                    *v.diarios << NULO_REAL;
                }
            }
        }
        const double primeiro = PrimeiroDoMes(r->Data);
        // Adds a monthly figure on the first day of the month, or nothing if the vector is not
        // wanted or the figure, the date or the converted value is null. Date and value go in
        // together, which keeps the pair the same length.
        const auto mensal = [&](TVetorData *datas, TVetorFloat *valores, double figura) {
            if (!datas || EhNulo(figura) || EhNulo(primeiro))
                return;
            const double c = conv(figura, area);
            if (EhNulo(c))
                return;
            *datas << primeiro;
            *valores << c;
        };
        mensal(v.datasMensais, v.mensais, r->Media);
        mensal(v.datasMinimas, v.minimos, r->Minima);
        mensal(v.datasMaximas, v.maximos, r->Maxima);
        // Here a null annual mean does not use up the year, unlike in GraficoCotaVazao: if January
        // has none and February has one, February's is taken, still dated 1 January.
        if (!EhNulo(ano) && ano > ultimoAno && !EhNulo(r->MediaAnual)) {
            const double c = conv(r->MediaAnual, area);
            if (!EhNulo(c)) {
                *v.datasAnuais << CodificarData(1, 1, ano);
                *v.anuais << c;
                // Moves on only once a point was added, so a failed conversion also leaves the
                // year open for a later record. After that, the year's other records add nothing,
                // as their year is no longer greater.
                ultimoAno = ano;
            }
        }
    }
    return true;
}

// Common path of the three discharge calculators, which differ only in conv and paraSemArea.
// temArea may be left out; without paraSemArea the walk cannot fail and it would be set to true.
void VetoresVazoes(const TBSerieInfo &serie, TVetorData &dd, TVetorData &dm, TVetorData &da, TVetorData &dmin,
                   TVetorData &dmax, TVetorFloat &vd, TVetorFloat &vm, TVetorFloat &va, TVetorFloat &vmin,
                   TVetorFloat &vmax, TConversao conv, bool paraSemArea, bool *temArea = nullptr)
{
    // Passes modo 0, so the daily discharges hold no null values.
    const bool ok = VetoresCotaVazao<TBVazoes>(tregVazoes, serie, {&dd, &dm, &da, &dmin, &dmax, &vd, &vm, &va, &vmin, &vmax},
                                               0, conv, paraSemArea);
    if (temArea)
        *temArea = ok;
}

// ---- Rainfall -------------------------------------------------------------------

// Monthly and annual totals of a rainfall record of either kind.
template <typename R>
void TotaisChuva(const R &r, int ano, int &ultimoAno, TVetorData &dm, TVetorData &da, TVetorFloat &vm,
                 TVetorFloat &va)
{
    // ultimoAno belongs to the caller and lives across the records of one walk: that is what holds
    // the annual total to one point a year.
    const double primeiro = PrimeiroDoMes(r.Data);
    if (!EhNulo(r.Total) && !EhNulo(primeiro)) {
        dm << primeiro;
        vm << r.Total;
    }
    // As in VetoresCotaVazao, a null total leaves the year open, so the first record of the year
    // that has one supplies it.
    if (!EhNulo(ano) && ano > ultimoAno && !EhNulo(r.TotalAnual)) {
        da << CodificarData(1, 1, ano);
        va << r.TotalAnual;
        ultimoAno = ano;
    }
}

// Daily points and monthly and annual totals of rainfall of either kind:
// pontosDoDia adds the points of each day the record's month has.
template <typename R, typename Pontos>
void VetoresChuva(int tipo, const TBSerieInfo &serie, TVetorData &dd, TVetorData &dm, TVetorData &da,
                  TVetorFloat &vd, TVetorFloat &vm, TVetorFloat &va, Pontos pontosDoDia)
{
    TListaRegistros registros = LerPeriodoSerie(tipo, serie);
    // Clearing comes before the walk because pontosDoDia writes into the caller's dd and vd
    // directly. The callback must add to both at once and decide itself what to do with a null
    // reading.
    dd.clear(), dm.clear(), da.clear();
    Limpar({&vd, &vm, &va});
    int ultimoAno = NULO_INT;
    for (const auto &item : registros) {
        const R *r = SeFor<R>(item);
        if (!r)
            continue;
        int mes, ano;
        MesAno(r->Data, mes, ano);
        for (int d = 1; d <= 31; ++d) {
            const double data = DataDoDia(d, mes, ano);
            // The callback gets only days that exist in the month, with a valid date.
            if (!EhNulo(data))
                pontosDoDia(*r, d, data);
        }
        TotaisChuva(*r, ano, ultimoAno, dm, da, vm, va);
    }
}

}  // namespace

// ---- Chart series ---------------------------------------------------------------------

void TBCalcCotas::ObterSerieGrafico(const TBSerieInfo &serie, int tipoPeriodo, TVetorData &datas, TVetorFloat &valores)
{
    GraficoCotaVazao<TBCotas>(tregCotas, serie, tipoPeriodo, datas, valores, Identidade);
}

void TBCalcVazoes::ObterSerieGrafico(const TBSerieInfo &serie, int tipoPeriodo, TVetorData &datas, TVetorFloat &valores)
{
    GraficoCotaVazao<TBVazoes>(tregVazoes, serie, tipoPeriodo, datas, valores, Identidade);
}

// A record without drainage area still gives its points, with null values, because Especifica
// returns null for them.
void TBCalcVazoesEspecificas::ObterSerieGrafico(const TBSerieInfo &serie, int tipoPeriodo, TVetorData &datas,
                                                TVetorFloat &valores)
{
    GraficoCotaVazao<TBVazoes>(tregVazoes, serie, tipoPeriodo, datas, valores, Especifica);
}

void TBCalcVazoesEspecificasmm::ObterSerieGrafico(const TBSerieInfo &serie, int tipoPeriodo, TVetorData &datas,
                                                  TVetorFloat &valores)
{
    GraficoCotaVazao<TBVazoes>(tregVazoes, serie, tipoPeriodo, datas, valores, EspecificaMm);
}

// Same walk as GraficoCotaVazao, with no hour added to the dates and no conversion. Days and
// months without rainfall data stay in the series as nulls.
void TBCalcChuvas::ObterSerieGrafico(const TBSerieInfo &serie, int tipoPeriodo, TVetorData &datas, TVetorFloat &valores)
{
    TListaRegistros registros = LerPeriodoSerie(tregChuvas, serie);
    datas.clear();
    valores.clear();
    int ultimoAno = NULO_INT;
    for (const auto &item : registros) {
        const TBChuvas *r = SeFor<TBChuvas>(item);
        if (!r)
            continue;
        int mes, ano;
        MesAno(r->Data, mes, ano);
        const double primeiro = PrimeiroDoMes(r->Data);
        switch (tipoPeriodo) {
        case PERIODO_DIARIO:
            for (int d = 1; d <= 31; ++d) {
                const double data = DataDoDia(d, mes, ano);
                if (EhNulo(data))
                    continue;
                datas << data;
                valores << r->GetChuva(d);
            }
            break;
        // For rainfall this period plots the month's total, not a mean.
        case PERIODO_MEDIA_MENSAL:
            datas << primeiro;
            valores << r->Total;
            break;
        case PERIODO_ANUAL:
            // One annual total a year, from its first record; the other months give nulls, which
            // keeps one point per record.
            if (!EhNulo(ano) && ano > ultimoAno) {
                datas << CodificarData(1, 1, ano);
                valores << r->TotalAnual;
                ultimoAno = ano;
            } else {
                datas << primeiro;
                valores << NULO_REAL;
            }
            break;
        case PERIODO_MAXIMA_MENSAL:
            datas << primeiro;
            valores << r->Maxima;
            break;
        default:  // no monthly minimum for rainfall
            datas.clear();
            valores.clear();
            return;
        }
    }
}

// ---- Vectors ------------------------------------------------------------------------------

void TBCalcCotas::ObterVetores(const TBSerieInfo &serie, TVetorData &datasDiarias, TVetorData &datasMensais,
                               TVetorData &datasAnuais, TVetorFloat &valoresDiarios, TVetorFloat &valoresMensais,
                               TVetorFloat &valoresAnuais, int modo)
{
    // Stage gives no minimum or maximum vectors: the null pointers make the monthly step skip
    // them. This is the one caller that hands on modo, and so can get null daily values.
    VetoresCotaVazao<TBCotas>(tregCotas, serie,
                              {&datasDiarias, &datasMensais, &datasAnuais, nullptr, nullptr, &valoresDiarios,
                               &valoresMensais, &valoresAnuais, nullptr, nullptr},
                              modo, Identidade, false);
}

void TBCalcVazoes::ObterVetores(const TBSerieInfo &serie, TVetorData &dd, TVetorData &dm, TVetorData &da,
                                TVetorData &dmin, TVetorData &dmax, TVetorFloat &vd, TVetorFloat &vm,
                                TVetorFloat &va, TVetorFloat &vmin, TVetorFloat &vmax)
{
    VetoresVazoes(serie, dd, dm, da, dmin, dmax, vd, vm, va, vmin, vmax, Identidade, false);
}

// Records without area are passed over and the walk goes on, so a series with the area in only
// some records gives the points of those.
void TBCalcVazoesEspecificas::ObterVetores(const TBSerieInfo &serie, TVetorData &dd, TVetorData &dm, TVetorData &da,
                                           TVetorData &dmin, TVetorData &dmax, TVetorFloat &vd, TVetorFloat &vm,
                                           TVetorFloat &va, TVetorFloat &vmin, TVetorFloat &vmax)
{
    VetoresVazoes(serie, dd, dm, da, dmin, dmax, vd, vm, va, vmin, vmax, Especifica, false);
}

// Returns an empty text on success and a message for the user when a record has no area. The walk
// stops at that record, so the vectors may hold the points before it; callers should look at the
// text first.
QString TBCalcVazoesEspecificasmm::ObterVetores(const TBSerieInfo &serie, TVetorData &dd, TVetorData &dm,
                                                TVetorData &da, TVetorData &dmin, TVetorData &dmax, TVetorFloat &vd,
                                                TVetorFloat &vm, TVetorFloat &va, TVetorFloat &vmin,
                                                TVetorFloat &vmax)
{
    bool temArea = true;
    VetoresVazoes(serie, dd, dm, da, dmin, dmax, vd, vm, va, vmin, vmax, EspecificaMm, true, &temArea);
    if (temArea)
        return {};
    return QStringLiteral("A Estação ") + QString::number(serie.EstacaoCodigo)
        + QStringLiteral(" não possui area de drenagem");
}

void TBCalcChuvas::ObterVetores(const TBSerieInfo &serie, TVetorData &dd, TVetorData &dm, TVetorData &da,
                                TVetorFloat &vd, TVetorFloat &vm, TVetorFloat &va)
{
    VetoresChuva<TBChuvas>(tregChuvas, serie, dd, dm, da, vd, vm, va,
                           [&](const TBChuvas &r, int dia, double data) {
                               const double v = r.GetChuva(dia);
                               if (EhNulo(v))
                                   return;
                               dd << data;
                               vd << v;
                           });
}

void TBCalcChuvas2::ObterVetores(const TBSerieInfo &serie, TVetorData &dd, TVetorData &dm, TVetorData &da,
                                 TVetorFloat &vd, TVetorFloat &vm, TVetorFloat &va)
{
    // Each day can give two points, one per reading, each with its own hour of the record. A
    // missing reading drops only its own point, so a day may have one or none.
    VetoresChuva<TBChuvas2>(tregChuvas2, serie, dd, dm, da, vd, vm, va,
                            [&](const TBChuvas2 &r, int dia, double data) {
                                for (int leitura = 1; leitura <= 2; ++leitura) {
                                    const double v = r.GetChuva(leitura, dia);
                                    if (EhNulo(v))
                                        continue;
                                    dd << data + HoraMinuto(leitura == 1 ? r.Hora1 : r.Hora2);
                                    vd << v;
                                }
                            });
}

void TBCalcClima::ObterVetores(const TBSerieInfo &serie, TVetorData &dd, TVetorData &dm, TVetorFloat &vd,
                               TVetorFloat &vm)
{
    TListaRegistros registros = LerPeriodoSerie(tregClima, serie);
    dd.clear(), dm.clear();
    Limpar({&vd, &vm});
    for (const auto &item : registros) {
        const TBClima *r = SeFor<TBClima>(item);
        if (!r)
            continue;
        int mes, ano;
        MesAno(r->Data, mes, ano);
        const double hora = HoraMinuto(r->Hora);
        for (int d = 1; d <= 31; ++d) {
            // Needs both a real day and a reading, so neither missing days nor gaps reach the
            // vectors.
            const double data = DataDoDia(d, mes, ano);
            const double v = r->GetClima(d);
            if (EhNulo(data) || EhNulo(v))
                continue;
            dd << data + hora;
            vd << v;
        }
        bool maxima, minima, media, total, numDias;
        r->EstatisticasAplicaveis(maxima, minima, media, total, numDias);
        // The record tells which statistics make sense for it. The mean wins when it applies, else
        // the total, else there is no monthly point; the choice rests on what applies, so a null
        // mean is not replaced by the total.
        const double figura = media ? r->Media : total ? r->Total : NULO_REAL;
        const double primeiro = PrimeiroDoMes(r->Data);
        if (!EhNulo(figura) && !EhNulo(primeiro)) {
            dm << primeiro;
            vm << figura;
        }
    }
}

void TBCalcQualAgua::ObterVetores(const TBSerieInfo &serie, TVetorData &datas, TVetorFloat &valores)
{
    TListaRegistros registros = LerPeriodoSerie(tregQualAgua, serie);
    datas.clear();
    valores.clear();
    const int item = serie.ParametroQualAgua;
    // Turns the stored item into a parameter number counted from 1, with items ten apart: the
    // first item plus 20 gives 20 / 10 + 1 = 3. A null item becomes 0, which the range test below
    // turns away.
    const int parametro = EhNulo(item) ? 0 : (item - TBQualAgua::ItemParametro(1)) / 10 + 1;
    // Leaves with empty vectors. The test must stay ahead of the loop, which uses the number for
    // GetParametro without checking it again.
    if (parametro < 1 || parametro > TBQualAgua::NUM_PARAMETROS)
        return;
    for (const auto &r : registros) {
        const TBQualAgua *q = SeFor<TBQualAgua>(r);
        if (!q || EhNulo(q->Data) || EhNulo(q->GetParametro(parametro)))
            continue;
        datas << q->Data + HoraMinuto(q->Hora);
        valores << q->GetParametro(parametro);
    }
}

void TBCalcGranulometria::ObterVetores(const TBSerieInfo &serie, TVetorData &datas, TVetorFloat &valores)
{
    TListaRegistros registros = LerPeriodoSerie(tregGranulometria, serie);
    datas.clear();
    valores.clear();
    for (const auto &r : registros) {
        const TBGranulometria *g = SeFor<TBGranulometria>(r);
        // Only the date is required: a null Cota is added as it is, so valores may hold nulls.
        if (!g || EhNulo(g->Data))
            continue;
        datas << g->Data + HoraMinuto(g->HoraInicial);
        valores << g->Cota;
    }
}

void TBCalcResumoDescarga::ObterVetores(const TBSerieInfo &serie, TVetorData &datas, TVetorFloat &cotas,
                                        TVetorFloat &vazoes)
{
    TListaRegistros registros = LerPeriodoSerie(tregResumoDescarga, serie);
    datas.clear();
    cotas.clear();
    vazoes.clear();
    for (const auto &r : registros) {
        const TBResumoDescarga *s = SeFor<TBResumoDescarga>(r);
        // The three vectors are read by a common index, so a record lacking any of the three
        // figures is dropped whole. Skipping a single value would pair later stages with the wrong
        // discharges.
        if (!s || EhNulo(s->Data) || EhNulo(s->Cota) || EhNulo(s->Vazao))
            continue;
        datas << s->Data + HoraMinuto(s->Hora);
        cotas << s->Cota;
        vazoes << s->Vazao;
    }
}

// ---- Hourly series and days with data -----------------------------------------------------

namespace {

// Hour h (0..23) of each hourly kind.
double HoraDe(const TBCotas24 &r, int h) { return r.GetCota(h); }
double HoraDe(const TBChuvas24 &r, int h) { return r.GetChuva(h); }
// Discharge hours are read from 1 to 24, so h = 0 reads 1 and h = 23 reads 24. The shift stays
// here, and the templates below count 0 to 23 for all three kinds.
double HoraDe(const TBVazoes24 &r, int h) { return r.GetVazao(h + 1); }

// One point for each hour that has a value, up to 24 per record; null hours are left out.
template <typename R>
void SerieHoraria(int tipo, const TBSerieInfo &serie, TVetorData &datas, TVetorFloat &valores)
{
    TListaRegistros registros = LerPeriodoSerie(tipo, serie);
    datas.clear();
    valores.clear();
    for (const auto &item : registros) {
        const R *r = SeFor<R>(item);
        if (!r || EhNulo(r->Data))
            continue;
        // Drops any time of day in the stored date, so the hours count from midnight: for a date
        // of 100.5, hour 0 falls on 100.
        const double dia = std::trunc(r->Data);
        for (int h = 0; h < 24; ++h) {
            const double v = HoraDe(*r, h);
            if (EhNulo(v))
                continue;
            datas << dia + CodificarHora(h, 0, 0);
            valores << v;
        }
    }
}

// Gives the dates of the records whose 24 hours all have a value. Only dates are returned: valores
// is emptied and stays so.
template <typename R>
void DiasCompletosHorarios(int tipo, const TBSerieInfo &serie, TVetorData &datas, TVetorFloat &valores)
{
    TListaRegistros registros = LerPeriodoSerie(tipo, serie);
    datas.clear();
    valores.clear();
    for (const auto &item : registros) {
        const R *r = SeFor<R>(item);
        if (!r || EhNulo(r->Data))
            continue;
        // One null hour is enough to reject the day, and the loop ends there.
        bool completo = true;
        for (int h = 0; h < 24 && completo; ++h)
            completo = !EhNulo(HoraDe(*r, h));
        if (completo)
            datas << r->Data;
    }
}

}  // namespace

void TBCalcCotas24::ObterSerieHoraria(const TBSerieInfo &serie, TVetorData &datas, TVetorFloat &valores)
{
    SerieHoraria<TBCotas24>(tregCotas24, serie, datas, valores);
}
void TBCalcChuvas24::ObterSerieHoraria(const TBSerieInfo &serie, TVetorData &datas, TVetorFloat &valores)
{
    SerieHoraria<TBChuvas24>(tregChuvas24, serie, datas, valores);
}
void TBCalcVazoes24::ObterSerieHoraria(const TBSerieInfo &serie, TVetorData &datas, TVetorFloat &valores)
{
    SerieHoraria<TBVazoes24>(tregVazoes24, serie, datas, valores);
}
void TBCalcCotas24::ObterDiasCompletos(const TBSerieInfo &serie, TVetorData &datas, TVetorFloat &valores)
{
    DiasCompletosHorarios<TBCotas24>(tregCotas24, serie, datas, valores);
}
void TBCalcChuvas24::ObterDiasCompletos(const TBSerieInfo &serie, TVetorData &datas, TVetorFloat &valores)
{
    DiasCompletosHorarios<TBChuvas24>(tregChuvas24, serie, datas, valores);
}
void TBCalcVazoes24::ObterDiasCompletos(const TBSerieInfo &serie, TVetorData &datas, TVetorFloat &valores)
{
    DiasCompletosHorarios<TBVazoes24>(tregVazoes24, serie, datas, valores);
}

// Lists the days with data in months that have two stage records. The records must come with those
// of the same date next to each other, as only neighbours are compared. Only dates are returned;
// valores stays empty.
void TBCalcCotasDuplas::ObterDiasCompletos(const TBSerieInfo &serie, TVetorData &datas, TVetorFloat &valores)
{
    TListaRegistros registros = LerPeriodoSerie(tregCotas, serie);
    datas.clear();
    valores.clear();
    // A null stage still counts as data when its status is one of these three, the same ones that
    // modo 1 keeps in VetoresCotaVazao.
    const auto temDado = [](const TBCotas &c, int d) {
        const int s = c.GetCotaStatus(d);
        return !EhNulo(c.GetCota(d)) || s == STATUS_REGUA_SECA || s == STATUS_RIO_SECO || s == STATUS_RIO_CORTADO;
    };
    // Written as i + 1 < size because size() - 1 would wrap round for an empty list. With records
    // Jan, Jan, Feb, Mar, Mar, i goes 0, 2, 3, 5: January and March are paired and February adds
    // nothing. A record left alone at the end is not looked at.
    for (size_t i = 0; i + 1 < registros.size();) {
        const TBCotas *a = SeFor<TBCotas>(registros[i]);
        const TBCotas *b = SeFor<TBCotas>(registros[i + 1]);
        // A month with one reading record only adds nothing, and the next
        // month's first record starts the next pair: otherwise every later
        // month would be paired across months and lost.
        i += (a && b && a->Data != b->Data) ? 1 : 2;
        // i has already moved on, so this `continue` cannot loop forever; a and b still point to
        // the pair just read.
        if (!a || !b || a->Data != b->Data || EhNulo(a->Data))
            continue;
        int mes, ano;
        MesAno(a->Data, mes, ano);
        const int dias = DiasNoMes(mes, ano);
        // One of the two records having data is enough, and the day is added once even when both
        // do.
        for (int d = 1; d <= dias; ++d)
            if (temDado(*a, d) || temDado(*b, d))
                datas << CodificarData(d, mes, ano);
    }
}
