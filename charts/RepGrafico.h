#pragma once
// The chart print page: one chart on an A4 page under the title "Gráfico: "
// and the chart's name, drawn as wide as the band and 0.6 of that high (on a
// page too short for that, as high as the page allows and 5/3 of that wide),
// with the three lines that explain the abbreviations of the series titles.
// Chart windows and the statistics window print through it.

#include "charts/logic/ModeloGrafico.h"
#include "shell/logic/RepDados.h"

#include <QSizeF>

class TRepGrafico : public TRepDados {
public:
    QString NomeGrafico;
    // The chart to print, as its window shows it now (a copy; the window's
    // chart is left alone).
    TModeloGrafico GraficoOrigem;

    void PreencherRelatorio() override;

    // Size of the chart (mm) in a band of that width with that height available.
    static QSizeF TamanhoGrafico(double largura, double alturaDisponivel);
    // The height available for the chart on this report's page (mm).
    double AlturaDisponivel() const;
    // The size used at the last run.
    QSizeF TamanhoUsado() const { return m_tamanho; }

    static const QStringList &LinhasLegenda();

protected:
    void Compor(TRelCompositor &compositor) override;

private:
    QSizeF m_tamanho;
};
