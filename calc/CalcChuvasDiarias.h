#pragma once
// Daily rainfall from rainfall read twice a day and from hourly rainfall. The
// rainfall day runs from one morning reading to the next: a day's total adds
// the morning reading (hours 0 to 7) of the day to the evening reading (hours
// 8 to 23) of the day before.

#include "calc/ConversaoSeries.h"
#include "calc/FerramentaConversaoMensal.h"
#include "core/SerieInfo.h"

#include <QList>

#include <memory>
#include <vector>

class TBChuvas;

// One month of daily totals per two-reading month (records of kind 14 in date
// order; other records are passed over). The month's summary is copied from
// the two-reading month. The evening reading before day 1 is the previous
// record's reading 2 on its last day when that record is the month before,
// else 0.0 with status 1.
void CalcularChuvas2(const std::vector<std::unique_ptr<TBRegistro>> &registros, const TDestinoConversao &destino);
// One month of daily totals from the hourly days of that month (records of
// kind 15 in date order). Days without an hourly record stay empty with status
// 0; the month's maximum is the largest hourly maximum, the first day winning ties.
void CalcularChuvas24(const std::vector<std::unique_ptr<TBRegistro>> &registros, const TDestinoConversao &destino);
// Total and number of rainy days (with their statuses) recomputed from the days.
void RecalcularTotais(TBChuvas &registro);

// The work routine of the tool: each chosen series (kind 14 or 15; any other
// kind is passed over without a line) read over the period and converted, each
// month stored as a new record. The stop is tested only before each series.
class TCalcChuvasDiarias : public TFerramentaConversaoMensal {
public:
    TCalcChuvasDiarias(TDBanco &banco, TAcompanhamento &acompanhamento);
};
