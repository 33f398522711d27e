#include "charts/logic/ModeloGrafico.h"

#include "core/Constantes.h"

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
    bool achou = false;
    for (const TSerieGrafico &s : series)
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
