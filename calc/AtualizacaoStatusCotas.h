#pragma once
// Stage status from zero discharge: where a discharge series shows exactly 0
// on a day (an hour), the stage of that day (hour) gets status 6 "Rio seco"
// when it is missing, else 7 "Rio cortado". For daily-mean series (months) and
// for hourly series (days).
//
// Only stage records of the chosen stage series are changed: for each chosen
// discharge series, the stage series chosen with the same station, level and
// area (and, for daily series, daily-mean flag) is read over the run's period;
// a discharge series without one touches nothing. A changed stage record is
// stored again in place, its monthly figures as they were.

#include "calc/FerramentaSeries.h"
#include "core/SerieInfo.h"

#include <QList>

class TBCotas;
class TBCotas24;
class TBVazoes;
class TBVazoes24;

// The statuses of the stage month where the discharge month has 0 (days 1 to
// the month's length); true when any day had a zero discharge.
bool MarcarStatusCotas(const TBVazoes &vazoes, TBCotas &cotas);
// The same for a day: hour slot p of the discharge is hour p - 1 of the stage.
bool MarcarStatusCotas24(const TBVazoes24 &vazoes, TBCotas24 &cotas);

class TAtualizacaoStatusCotas : public TFerramentaSeries {
public:
    using TFerramentaSeries::TFerramentaSeries;
    bool Horaria = false;           // hourly series (kinds 25 and 11); Inicio and Fim are then days
    QList<TBSerieInfo> Cotas;       // the chosen stage series
    QList<TBSerieInfo> Vazoes;      // the chosen discharge series

protected:
    void Calcular() override;

private:
    // The chosen stage series paired with a discharge series, or null.
    const TBSerieInfo *CotasDaSerie(const TBSerieInfo &vazoes) const;
};
