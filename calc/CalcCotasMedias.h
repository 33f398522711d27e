#pragma once
// Daily-mean stage from stage read at fixed hours (months of kind 9 with the
// daily-mean flag 0, one record per reading hour) and from hourly stage (days
// of kind 11).

#include "calc/ConversaoSeries.h"
#include "calc/FerramentaConversaoMensal.h"
#include "core/SerieInfo.h"

#include <QList>

#include <memory>
#include <vector>

class TBCotas;

// The readings of each month (records in date and hour order) summed day by day
// with their statuses and divided by the number of readings of the month. The
// month's mean is the mean of the readings' monthly means; a missing extreme in
// any reading leaves the month without it.
void CalcularCotasLeituras(const std::vector<std::unique_ptr<TBRegistro>> &registros, const TDestinoConversao &destino);
// One month of daily means from the hourly days of that month (records in date
// order): each day the day's mean with its status, the month's extremes the
// largest and smallest hourly stages (earlier day on ties), the mean
// recomputed from the days. Days without an hourly record stay empty with status 0.
void CalcularCotas24(const std::vector<std::unique_ptr<TBRegistro>> &registros, const TDestinoConversao &destino);
// Media, MediaAnual and every present day divided by n; a null stays null.
void DividirMedias(TBCotas &registro, int n);
// Media and MediaStatus recomputed from the days; nothing else changes.
void RecalcularMedia(TBCotas &registro);

// The work routine of the tool: each chosen series (kind 9 or 11; any other
// kind is passed over without a line) read over the period and converted, each
// month stored as a new record. The stop is tested only before each series.
class TCalcCotasMedias : public TFerramentaConversaoMensal {
public:
    TCalcCotasMedias(TDBanco &banco, TAcompanhamento &acompanhamento);
};
