#pragma once
// The daily discharge of a station as a weighted sum of daily-mean discharge
// series of other stations: Q = Σ cᵢ·Qᵢ day by day, over every month of the
// period. Every month of the period is stored as a new record (level 1,
// method 3 "Soma de vazões"), empty when a series lacks it.

#include "calc/FerramentaVazoesDerivadas.h"
#include "core/SerieInfo.h"

#include <QList>
#include <QVector>

// The status of a sum so far (c) after one more series' status (n): estimated
// (2) gives way only to doubtful (3) and dry gauge (4), doubtful only to 4;
// 4 and above stay; a blank or real status so far takes the new one.
int CombinarStatusSoma(int c, int n);

class TCalcVazoesSoma : public TFerramentaVazoesDerivadas {
public:
    using TFerramentaVazoesDerivadas::TFerramentaVazoesDerivadas;
    QList<TBSerieInfo> Series;      // the summed series (copies)
    QVector<double> Coeficientes;   // one per series, in the same order

protected:
    void Calcular() override;
};
