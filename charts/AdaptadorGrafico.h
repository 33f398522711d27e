#pragma once
// The one adapter between the chart model (charts/logic/ModeloGrafico.h) and
// Qt Charts: every window and report draws its chart through it.

#include "charts/logic/ModeloGrafico.h"

#include <QImage>
#include <QSizeF>

class QChart;
class QChartView;
class QWidget;

// Replaces the chart's series, axes, title and colours by those of the model.
// Lines are split at missing points; bars stand on zero at their x.
void AplicarModeloGrafico(QChart &grafico, const TModeloGrafico &modelo);

// A chart view as the windows show it: crosshair cursor, smooth lines, white
// background, no legend, no animation.
QChartView *CriarVisaoGrafico(QWidget *pai = nullptr);

// The model laid out at the given size (pixels) and drawn on a white image of
// twice that size, for reports.
QImage DesenharModeloGrafico(const TModeloGrafico &modelo, const QSize &tamanho);

// printf-like label format of a number pattern ("#####0.0" gives "%.1f").
QString FormatoRotuloEixo(const QString &padrao);
