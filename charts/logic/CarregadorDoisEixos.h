#pragma once
// Loaders of the two-axis charts: rainfall against discharge (chart code 11),
// stage (12) and discharge as a depth (13), with the optional day-by-day mean
// of the rainfall series, and discharge against stage (16).

#include "charts/logic/PropGrafico.h"

#include <QStringList>

// Record kind of the left series (page 1) and of the right series (page 2).
int TipoRegistroEsquerdo(int codigo);
int TipoRegistroDireito(int codigo);

// Legend title of a chosen series of the page: "Vazão -00123456 (P;C)" and
// "Cota - 00123456 (P;C)" in code 16, "00123456 (P;B)" in the others.
QString TituloLegendaDoisEixos(int codigo, int pagina, const TBSerieInfo &serie);

// Position (1 to 50) within page 2 of the mean series after `escolhidas`
// rainfall series: the slot after the last one, the 50th at most.
int PosicaoMedia(int escolhidas);

// The points of one series by its record kind and series type (1 daily, 2
// monthly, 3 annual); nothing for another kind or type. A depth series of a
// station without drainage area returns the warning and its points up to it.
QString ObterPontosDoisEixos(int codigo, const TBSerieInfo &serie, int tipoSerie, TVetorData &datas,
                             TVetorFloat &valores);

// The day-by-day mean of the loaded, active rainfall descriptors (record
// kind 13, not the mean): one point per day from the first to the last day
// with rainfall, a day without any value giving 0. No point when no
// rainfall descriptor has a point.
void MediaChuvas(const TUPropGrafico &propriedades, TVetorData &datas, TVetorFloat &valores);

// Loads every active descriptor not yet loaded; then, in the rainfall
// charts, the mean series is computed again from the rainfall series drawn
// now while MostraMedia is on, and emptied while it is off. Returns the
// warnings of the pass, one per depth series whose station has no drainage
// area.
QStringList CarregarSeriesDoisEixos(int codigo, TUPropGrafico &propriedades);
