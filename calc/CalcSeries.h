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
    static void AtualizarEstatisticas(TBCotas &registro);
};

class TBCalcVazoes {
public:
    TBCalcVazoes() = delete;
    static void AtualizarEstatisticas(TBVazoes &registro);
};

// Both readings of the pair get the same figures and statuses.
class TBCalcCotasDuplas {
public:
    TBCalcCotasDuplas() = delete;
    static void AtualizarEstatisticas(TBCotasDuplas &registro);
};

class TBCalcChuvas {
public:
    TBCalcChuvas() = delete;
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
    static void AtualizarEstatisticas(TBCotas24 &registro);
};

class TBCalcChuvas24 {
public:
    TBCalcChuvas24() = delete;
    static void AtualizarEstatisticas(TBChuvas24 &registro);
};

// Figures only when all 24 values are present and not negative.
class TBCalcVazoes24 {
public:
    TBCalcVazoes24() = delete;
    static void AtualizarEstatisticas(TBVazoes24 &registro);
};
