#pragma once
// Loaders of the stage, discharge and rainfall charts: the points of every
// active descriptor that is not loaded yet, read through the calculation
// library's series vectors, and the measured discharges of the discharge
// summaries as label points.

#include "charts/logic/PropGrafico.h"

#include <QStringList>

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

// The loader of a stage, discharge, rainfall or specific-discharge chart code
// (1 to 3, 14, 15; any other code loads as rainfall). The specific-discharge
// charts give one warning per series whose station has no drainage area; the
// other series load as usual.
QStringList CarregarSeriesSerieTempo(int codigo, TUPropGrafico &propriedades);
// The window caption's name of such a chart code.
QString NomeGraficoSerieTempo(int codigo);
