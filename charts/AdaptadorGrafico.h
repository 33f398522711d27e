#pragma once
// The one adapter between the chart model (charts/logic/ModeloGrafico.h) and
// Qt Charts: every window and report draws its chart through it.
//
// What Qt Charts lacks the adapter provides: a line broken at missing points
// is drawn run by run of present points over one series that stands for it
// in the legend and the axes; bars are filled outlines standing on zero,
// several bar series side by side; date axes keep day numbers as their
// values and are labelled through the pattern language; a label point shows
// its own text or its value.

#include "charts/logic/ModeloGrafico.h"

#include <QImage>
#include <QPointF>
#include <QSizeF>

class QAbstractAxis;
class QAbstractSeries;
class QChart;
class QChartView;
class QWidget;

// Replaces the chart's series, axes, title, legend and colours by those of the model.
void AplicarModeloGrafico(QChart &grafico, const TModeloGrafico &modelo);

// A chart view as the windows show it: crosshair cursor, antialiasing, white
// background, no legend, no animation, rubber-band zoom.
QChartView *CriarVisaoGrafico(QWidget *pai = nullptr);

// The model laid out at the given size (pixels) and drawn on a white image of
// `escala` times that size (twice for reports, once for image files).
QImage DesenharModeloGrafico(const TModeloGrafico &modelo, const QSize &tamanho, int escala = 2);

// printf-like label format of a number pattern ("#####0.0" gives "%.1f").
QString FormatoRotuloEixo(const QString &padrao);

// The bottom axis and the first vertical axis the adapter made (null when none).
QAbstractAxis *EixoXDoGrafico(const QChart &grafico);
QAbstractAxis *EixoYDoGrafico(const QChart &grafico, bool direito = false);
// Range of an axis made by the adapter, in model values (day numbers for dates).
bool FaixaEixo(const QAbstractAxis *eixo, double &minimo, double &maximo);
// True for an axis of a chart that had no points when it was built (its range
// is a placeholder: no dates are shown for it).
bool EixoSemDados(const QAbstractAxis *eixo);
void DefinirFaixaEixo(QAbstractAxis *eixo, double minimo, double maximo);
// The first series of the chart that the model gave (null when none) and a
// position of the chart's scene in model values of that series' axes.
QAbstractSeries *PrimeiraSerie(const QChart &grafico);
bool PosicaoParaValor(const QChart &grafico, const QPointF &posicao, double &x, double &y);
// Number of legend entries shown.
int EntradasLegenda(const QChart &grafico);
// The points the chart's lines are drawn through, in the order of the
// series: one list per unbroken line, one per run of a broken one (points
// and bars aside).
QList<QList<QPointF>> LinhasDesenhadas(const QChart &grafico);
