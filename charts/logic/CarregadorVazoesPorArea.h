#pragma once
// Loaders of the specific-discharge charts: discharge per unit of drainage
// area in L/s/km² (chart code 14) and as a depth in mm per day (code 15),
// with the measured discharges of the permanent folder converted alike.

#include "charts/logic/PropGrafico.h"

#include <QStringList>

// Q × 1000 / A, or Q × 1000 × 0.0864 / A for a depth; the real null when
// either is missing or the area is not above zero (nothing is divided by it).
double ConverterVazaoPorArea(double vazao, double areaDrenagem, bool lamina);

// The converted series of one descriptor by series type (1 daily, 2 monthly
// mean, 4 monthly minimum, 5 monthly maximum; any other draws nothing). For
// a depth, a station without drainage area gives the warning
// "A Estação <code> não possui area de drenagem" and the points up to it.
QString ObterVetoresVazoesPorArea(const TBSerieInfo &serie, int tipoSerie, bool lamina, TVetorData &datas,
                                      TVetorFloat &valores);

// Measured points of the permanent folder's discharge summaries of the
// series' station and level over its period: each summary with a date, a
// discharge and a drainage area above zero, dated on its day, converted
// with its own drainage area.
void ObterPontosMedidosPorArea(const TBSerieInfo &serie, bool lamina, TVetorData &datas, TVetorFloat &valores);

// For every active descriptor not yet loaded: its converted points and, with
// MostraPontos, its converted measurements as label points without text;
// then loaded. Returns the warnings of the pass, one per series whose
// station has no drainage area; every other series loads as usual.
QStringList CarregarSeriesVazoesPorArea(TUPropGrafico &propriedades, bool lamina);
