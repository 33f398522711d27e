#pragma once
// What a chart window does without drawing: turning its settings and
// descriptors into the drawing model, the gap rule of the time-series kinds,
// the day and month navigation of a date X axis, the status-bar texts, the
// range checks and default colours of the properties dialog, and the legend
// titles of chosen series.

#include "charts/logic/ModeloGrafico.h"
#include "charts/logic/PropGrafico.h"

#include <functional>

// Adds one point to the drawn series: descriptor, drawn series, X and Y of the
// point and of the previous point (the first point is its own previous point).
using TAdicionarPonto = std::function<void(const TUSerieGrafico &descritor, TSerieGrafico &serie, double x,
                                           double y, double xAnterior, double yAnterior)>;

// The point as it is, never preceded by a break.
void AdicionarPontoSimples(const TUSerieGrafico &, TSerieGrafico &serie, double x, double y, double, double);

// The drawing model of the settings: titles, colours, legend and the three
// axes, then for every active descriptor in order its drawn series (points
// through `adicionar`) and, when it holds label points, the series
// "Pontos: " + its title. A grain-size descriptor gives its three curves; the
// mean series of a two-axis chart is left out while MostraMedia is off.
// Inactive descriptors give nothing; their points stay as they are.
TModeloGrafico ModeloDoGrafico(const TUPropGrafico &propriedades, const TAdicionarPonto &adicionar);

// The gap rule of the stage, discharge and rainfall charts: daily (1) points
// more than one day apart, monthly (2) points more than one month apart and
// annual (3) points more than one year apart; types 4 and 5 never break.
bool HaLacuna(int tipoSerie, double x, double xAnterior);
// Adds the point, preceded by a null point at the same X when there is a gap.
void AdicionarPontoSerieTempo(int tipoSerie, TSerieGrafico &serie, double x, double y, double xAnterior);
// The series type of a stage, discharge, rainfall or two-axis descriptor; null for another.
int TipoSerieDescritor(const TUSerieGrafico &descritor);
// The point rule of a chart code: the gap rule of the descriptor's series type
// for the stage, discharge, rainfall, specific-discharge and two-axis charts,
// the day rule of the climate chart (AdicionarPontoClima), the point as it is
// for the others.
TAdicionarPonto RegraPontosGrafico(int codigo);

// ---- Navigation of a date X axis ---------------------------------------------
// Shifts the range by d days.
void DeslocarFaixa(double &minimo, double &maximo, double dias);
// The shift (in days) that moves the minimum's day to the same day of the
// previous or next month, clamped to the month's last day; the minimum's
// fraction of a day is kept.
double DeslocamentoMes(double minimo, int meses);
// Text of panel 2: "0.0000" numbers joined by " a " (X numeric), "mm/yyyy"
// months joined by " a " or one month when both are the same (X dates),
// empty for any other kind.
QString TextoIntervaloX(int tipoEixo, double minimo, double maximo);
// Text of panel 1: "X:" + x + "; Y:" + y, each "dd/mm/yyyy hh:mm" for dates or "0.0000".
QString TextoLeitura(double x, bool xData, double y, bool yData);
// Days of the month (February 29 when the 29th is a valid date).
int DiasDoMes(int mes, int ano);

// ---- Properties dialog --------------------------------------------------------
// Raise EUDadoInvalido with the message of the first failure.
void ValidarFaixaNumerica(const QString &nome1, const QString &texto1, const QString &nome2, const QString &texto2,
                          bool automatico);
void ValidarFaixaData(const QString &nome1, const QString &texto1, const QString &nome2, const QString &texto2,
                      bool automatico);
// Default colour of the descriptor at position k (from 0) of series page 1 or 2.
QColor CorPadrao(int pagina, int k);
// Legend title of a chosen series: the station code in the format of its data
// item, " (", the first letter of the area name, ";", the first letter of the
// consistency-level name, ")".
QString TituloLegendaSerie(const TBSerieInfo &serie);
