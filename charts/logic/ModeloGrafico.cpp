/*
 * Decides which points of a chart are present and derives from them the pieces of a line and the
 * ranges of the axes. PontoPresente is the one test behind Trechos, FaixaX and FaixaY. The range
 * methods leave their outputs untouched when they return false, so callers must look at the result
 * first; FaixaAjustada takes such a flag and limits and settles the range to draw.
 */
#include "charts/logic/ModeloGrafico.h"

#include "core/Constantes.h"

#include <algorithm>
#include <cmath>

bool TModeloGrafico::PontoPresente(const QPointF &p)
{
    return p.y() != NULO_REAL && std::isfinite(p.y()) && std::isfinite(p.x());
}

QList<QList<QPointF>> TSerieGrafico::Trechos() const
{
    QList<QList<QPointF>> trechos;
    QList<QPointF> atual;
    for (const QPointF &p : pontos) {
        if (TModeloGrafico::PontoPresente(p)) {
            atual.append(p);
        } else if (!atual.isEmpty()) {
            // A second absent point in a row finds atual empty and adds no empty run. The y values
            // 1, 2, null, 5 give two runs: 1, 2 and 5.
            trechos.append(atual);
            atual.clear();
        }
    }
    if (!atual.isEmpty())
        trechos.append(atual);
    return trechos;
}

bool TModeloGrafico::FaixaY(double &minimo, double &maximo) const
{
    // Each side has its own pair: a side without points keeps 0 and 0, and merging those would
    // pull zero into the range.
    double a1 = 0, b1 = 0, a2 = 0, b2 = 0;
    const bool esquerdo = FaixaY(a1, b1, false), direito = FaixaY(a2, b2, true);
    if (esquerdo && direito)
        minimo = std::min(a1, a2), maximo = std::max(b1, b2);
    else if (esquerdo)
        minimo = a1, maximo = b1;
    else if (direito)
        minimo = a2, maximo = b2;
    return esquerdo || direito;
}

bool TModeloGrafico::FaixaX(double &minimo, double &maximo) const
{
    bool achou = false;
    for (const TSerieGrafico &s : series)
        for (const QPointF &p : s.pontos) {
            if (!PontoPresente(p))
                continue;
            minimo = achou ? std::min(minimo, p.x()) : p.x();
            maximo = achou ? std::max(maximo, p.x()) : p.x();
            achou = true;
        }
    return achou;
}

bool TModeloGrafico::FaixaY(double &minimo, double &maximo, bool direito) const
{
    bool achou = false;
    for (const TSerieGrafico &s : series)
        if (s.eixoDireito == direito)
        for (const QPointF &p : s.pontos) {
            if (!PontoPresente(p))
                continue;
            if (!achou) {
                minimo = maximo = p.y();
                achou = true;
            } else {
                minimo = std::min(minimo, p.y());
                maximo = std::max(maximo, p.y());
            }
        }
    return achou;
}

void FaixaAjustada(const TEixoGrafico &e, bool temDados, double dmin, double dmax, bool vertical, bool barras,
                   double &minimo, double &maximo, bool pontos)
{
    if (e.fixo) {
        minimo = e.minimo;
        maximo = e.maximo;
        // Limits that cannot span an axis are repaired: 10 to 10 becomes 10 to 11.
        if (EhNulo(minimo) || EhNulo(maximo) || !(maximo > minimo)) {
            if (EhNulo(minimo) || !std::isfinite(minimo))
                minimo = temDados ? dmin : 0;
            if (EhNulo(maximo) || !std::isfinite(maximo) || !(maximo > minimo))
                maximo = minimo + 1;
        }
        return;
    }
    if (!temDados) {
        minimo = 0;
        maximo = 1;
        return;
    }
    minimo = dmin;
    maximo = dmax;
    if (vertical) {
        if (barras)
            minimo = std::min(minimo, 0.0), maximo = std::max(maximo, 0.0);
        // Equal values have no span, so the margin comes from the value itself and is at least 1:
        // 100 gives 95 to 105, 3 gives 2 to 4.
        const double margem = maximo > minimo ? (maximo - minimo) * 0.05 : std::max(1.0, std::abs(maximo) * 0.05);
        minimo -= margem;
        maximo += margem;
        // Values none of which is below zero (stages, discharges, rain)
        // keep the axis from going below it.
        if (dmin >= 0 && minimo < 0)
            minimo = 0;
    } else if (minimo == maximo) {
        minimo -= 1;
        maximo += 1;
    } else if (pontos && !e.data && !e.logaritmico) {
        const double margem = (maximo - minimo) * 0.05;
        minimo -= margem;
        maximo += margem;
    }
    if (e.logaritmico && !e.data) {
        // A logarithm needs limits above zero. Values 2 to 100 on a vertical axis first give 0 to
        // 104.9, then the minimum becomes 2 / 2 = 1.
        if (minimo <= 0)
            minimo = dmin > 0 ? dmin / 2 : 0.1;
        if (maximo <= minimo)
            maximo = minimo * 10;
    }
}
