#pragma once
// Loaders of the stage, discharge and rainfall charts: the points of every
// active descriptor that is not loaded yet, read through the calculation
// library's series vectors, and the measured discharges of the discharge
// summaries as label points.

#include "charts/logic/PropGrafico.h"

// The dates and values of one series by its record kind and series type;
// nothing for kinds and types the chart does not draw.
void ObterVetoresCotas(const TBSerieInfo &serie, int tipoSerie, TVetorData &datas, TVetorFloat &valores);
void ObterVetoresVazoes(const TBSerieInfo &serie, int tipoSerie, TVetorData &datas, TVetorFloat &valores);
void ObterVetoresChuvas(const TBSerieInfo &serie, int tipoSerie, TVetorData &datas, TVetorFloat &valores);

// Measured points of the discharge summaries (permanent area) of the series'
// station and level over its period: each summary with both a date and a
// discharge, dated on its day without the time.
void ObterPontosMedidos(const TBSerieInfo &serie, TVetorData &datas, TVetorFloat &vazoes);

// For every descriptor that is active and not loaded: replaces its points
// (and, for discharge with MostraPontos, its label points) and marks it
// loaded. Other descriptors are left as they are.
void CarregarSeriesCotas(TUPropGrafico &propriedades);
void CarregarSeriesVazoes(TUPropGrafico &propriedades);
void CarregarSeriesChuvas(TUPropGrafico &propriedades);
