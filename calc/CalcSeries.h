#pragma once
// Calculators of the series kinds: the monthly (or daily, for hourly series)
// summary figures each record carries beside its values, and the vectors of
// dates and values that charts and analyses read from a stored series.
//
// The classes hold nothing and are never instantiated; every operation is a
// class operation. The summary operations rewrite the record's figures and
// their statuses in place and never touch a value, a value status or the
// annual figures.

#include "core/RegistrosHorarios.h"
#include "core/RegistrosSeries.h"
#include "core/SerieInfo.h"
#include "core/Vetores.h"

#include <functional>
#include <memory>

class TBCalcCotas {
public:
    TBCalcCotas() = delete;
    // Chart series by period kind (PERIODO_*): one point per day or per month
    // record, a missing value giving a point that holds NULO_REAL.
    static void ObterSerieGrafico(const TBSerieInfo &serie, int tipoPeriodo, TVetorData &datas, TVetorFloat &valores);
    // Present values only: daily (with the record's hour), monthly means and
    // annual means. Mode 1 (data availability) also lists days without a
    // value whose status is dry gauge, dry river or river cut.
    static void ObterVetores(const TBSerieInfo &serie, TVetorData &datasDiarias, TVetorData &datasMensais,
                             TVetorData &datasAnuais, TVetorFloat &valoresDiarios, TVetorFloat &valoresMensais,
                             TVetorFloat &valoresAnuais, int modo);
    static void AtualizarEstatisticas(TBCotas &registro);
};

class TBCalcVazoes {
public:
    TBCalcVazoes() = delete;
    static void ObterSerieGrafico(const TBSerieInfo &serie, int tipoPeriodo, TVetorData &datas, TVetorFloat &valores);
    // Present values only: daily values, monthly means, annual means, monthly
    // minima and monthly maxima, each with its dates.
    static void ObterVetores(const TBSerieInfo &serie, TVetorData &datasDiarias, TVetorData &datasMensais,
                             TVetorData &datasAnuais, TVetorData &datasMinimas, TVetorData &datasMaximas,
                             TVetorFloat &valoresDiarios, TVetorFloat &valoresMensais, TVetorFloat &valoresAnuais,
                             TVetorFloat &valoresMinimos, TVetorFloat &valoresMaximos);
    static void AtualizarEstatisticas(TBVazoes &registro);
};

// Both readings of the pair get the same figures and statuses.
class TBCalcCotasDuplas {
public:
    TBCalcCotasDuplas() = delete;
    // Days with data of a two-reading stage series (read as stage records in
    // pairs: the 07:00 and the 17:00 month): every day of the month on which
    // either reading has a value or a dry-gauge, dry-river or river-cut
    // status. The values are left empty; an unpaired last record adds nothing.
    static void ObterDiasCompletos(const TBSerieInfo &serie, TVetorData &datas, TVetorFloat &valores);
    static void AtualizarEstatisticas(TBCotasDuplas &registro);
};

class TBCalcChuvas {
public:
    TBCalcChuvas() = delete;
    static void ObterSerieGrafico(const TBSerieInfo &serie, int tipoPeriodo, TVetorData &datas, TVetorFloat &valores);
    // Daily values, monthly totals and annual totals (present values only).
    static void ObterVetores(const TBSerieInfo &serie, TVetorData &datasDiarias, TVetorData &datasMensais,
                             TVetorData &datasAnuais, TVetorFloat &valoresDiarios, TVetorFloat &valoresMensais,
                             TVetorFloat &valoresAnuais);
    // A month without accumulated days.
    static void AtualizarEstatisticas(TBChuvas &registro);
    // A month holding days of status 4 (accumulated rain).
    static void AtualizarEstatisticasAcumuladas(TBChuvas &registro);
};

// Only the figures that apply to the record's parameter are written; no
// status is touched (the climate editor sets them).
class TBCalcClima {
public:
    TBCalcClima() = delete;
    // Daily values (with the record's hour) and the monthly mean, or the
    // monthly total where the mean does not apply to the parameter.
    static void ObterVetores(const TBSerieInfo &serie, TVetorData &datasDiarias, TVetorData &datasMensais,
                             TVetorFloat &valoresDiarios, TVetorFloat &valoresMensais);
    static void AtualizarEstatisticas(TBClima &registro);
};

// Lookup of a stored two-reading rainfall month: area, temporary flag, removed
// flag, first day of the month, consistency level, station code. Returns the
// first match or none; never shows a message. A storage failure raises.
using TBBuscaChuvas2 = std::function<std::unique_ptr<TBChuvas2>(int area, int temporario, int removido,
                                                                double data, int nivel, int estacao)>;

class TBCalcChuvas2 {
public:
    TBCalcChuvas2() = delete;
    // Each present reading is a daily point at its own reading time; monthly
    // and annual totals as for daily rainfall.
    static void ObterVetores(const TBSerieInfo &serie, TVetorData &datasDiarias, TVetorData &datasMensais,
                             TVetorData &datasAnuais, TVetorFloat &valoresDiarios, TVetorFloat &valoresMensais,
                             TVetorFloat &valoresAnuais);
    // The rain of day d is reading 1 of day d plus reading 2 of day d - 1;
    // the reading before day 1 comes from the stored record of the previous
    // month of that station and level, in the area and with the flags of
    // `referencia` (the permanent area when it has never been stored).
    static void AtualizarEstatisticas(TBChuvas2 &registro, int estacaoCodigo, int nivelConsistencia,
                                      const TBRegistro &referencia);

    // Replaces the lookup of the previous month; an empty function restores
    // the default, which reads through the application-wide connection.
    static void DefinirBusca(TBBuscaChuvas2 busca);
};

class TBCalcCotas24 {
public:
    TBCalcCotas24() = delete;
    // Every present hourly value, dated the day plus the hour.
    static void ObterSerieHoraria(const TBSerieInfo &serie, TVetorData &datas, TVetorFloat &valores);
    // The days whose 24 values are all present; the values are left empty.
    static void ObterDiasCompletos(const TBSerieInfo &serie, TVetorData &datas, TVetorFloat &valores);
    static void AtualizarEstatisticas(TBCotas24 &registro);
};

class TBCalcChuvas24 {
public:
    TBCalcChuvas24() = delete;
    // Every present hourly value, dated the day plus the hour.
    static void ObterSerieHoraria(const TBSerieInfo &serie, TVetorData &datas, TVetorFloat &valores);
    // The days whose 24 values are all present; the values are left empty.
    static void ObterDiasCompletos(const TBSerieInfo &serie, TVetorData &datas, TVetorFloat &valores);
    static void AtualizarEstatisticas(TBChuvas24 &registro);
};

// Figures only when all 24 values are present and not negative.
class TBCalcVazoes24 {
public:
    TBCalcVazoes24() = delete;
    // Every present hourly value, dated the day plus the hour.
    static void ObterSerieHoraria(const TBSerieInfo &serie, TVetorData &datas, TVetorFloat &valores);
    // The days whose 24 values are all present; the values are left empty.
    static void ObterDiasCompletos(const TBSerieInfo &serie, TVetorData &datas, TVetorFloat &valores);
    static void AtualizarEstatisticas(TBVazoes24 &registro);
};

// Specific discharge: discharge × 1000 / drainage area of the record (l/s/km²).
// A record without drainage area gives null points in the chart series and
// no points in the vectors.
class TBCalcVazoesEspecificas {
public:
    TBCalcVazoesEspecificas() = delete;
    static void ObterSerieGrafico(const TBSerieInfo &serie, int tipoPeriodo, TVetorData &datas, TVetorFloat &valores);
    static void ObterVetores(const TBSerieInfo &serie, TVetorData &datasDiarias, TVetorData &datasMensais,
                             TVetorData &datasAnuais, TVetorData &datasMinimas, TVetorData &datasMaximas,
                             TVetorFloat &valoresDiarios, TVetorFloat &valoresMensais, TVetorFloat &valoresAnuais,
                             TVetorFloat &valoresMinimos, TVetorFloat &valoresMaximos);
};

// Specific discharge as a depth: discharge × 1000 × 0.0864 / drainage area (mm
// per day). The vectors stop at the first record without drainage area;
// ObterVetores then returns the warning "A Estação <code> não possui area de
// drenagem" for the caller to show (empty when every record had its area).
class TBCalcVazoesEspecificasmm {
public:
    TBCalcVazoesEspecificasmm() = delete;
    static void ObterSerieGrafico(const TBSerieInfo &serie, int tipoPeriodo, TVetorData &datas, TVetorFloat &valores);
    [[nodiscard]] static QString ObterVetores(const TBSerieInfo &serie, TVetorData &datasDiarias,
                                             TVetorData &datasMensais, TVetorData &datasAnuais,
                                             TVetorData &datasMinimas, TVetorData &datasMaximas,
                                             TVetorFloat &valoresDiarios, TVetorFloat &valoresMensais,
                                             TVetorFloat &valoresAnuais, TVetorFloat &valoresMinimos,
                                             TVetorFloat &valoresMaximos);
};

// One point per sample whose parameter (the series' ParametroQualAgua, a data
// item from 140080 to 141540) is present, dated Data plus Hora.
class TBCalcQualAgua {
public:
    TBCalcQualAgua() = delete;
    static void ObterVetores(const TBSerieInfo &serie, TVetorData &datas, TVetorFloat &valores);
};

// The stage of each analysis that has a date, dated Data plus its start time.
class TBCalcGranulometria {
public:
    TBCalcGranulometria() = delete;
    static void ObterVetores(const TBSerieInfo &serie, TVetorData &datas, TVetorFloat &valores);
};

// Stage and discharge of each summary that holds both, dated Data plus Hora.
class TBCalcResumoDescarga {
public:
    TBCalcResumoDescarga() = delete;
    static void ObterVetores(const TBSerieInfo &serie, TVetorData &datas, TVetorFloat &cotas, TVetorFloat &vazoes);
};

// Period kinds of the chart series.
inline constexpr int PERIODO_DIARIO = 1;
inline constexpr int PERIODO_MEDIA_MENSAL = 2;
inline constexpr int PERIODO_ANUAL = 3;
inline constexpr int PERIODO_MINIMA_MENSAL = 4;
inline constexpr int PERIODO_MAXIMA_MENSAL = 5;

