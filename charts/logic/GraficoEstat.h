#pragma once
// The chart of the daily values of the statistics windows as a chart model:
// one blue line of width 2 without marks, broken across every gap of missing
// days, on a fixed date axis from 1 January of the first year to 31
// December of the last.

#include "charts/logic/ModeloGrafico.h"

class TEstatisticasSerie;

TModeloGrafico ModeloGraficoEstat(const TEstatisticasSerie &estat, const QString &textoSerie);
