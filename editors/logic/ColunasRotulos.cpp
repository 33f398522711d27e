/*
 * Lays out a table as side-by-side groups of labels by cloning one model row. The page metrics
 * give the rows per column, that number splits the rows into groups, and the group width gives the
 * sideways shift.
 */
#include "editors/logic/ColunasRotulos.h"

#include <algorithm>
#include <cmath>

int LinhasPorColuna(double alturaPagina, double margemTopo, double margemBase, double cabecalho, double rodape,
                    double topoPrimeiraLinha, double alturaLinha)
{
    // Written as a negation so that a NaN height is caught along with zero and negative ones
    // before the division.
    if (!(alturaLinha > 0))
        return 1;
    const double livre = alturaPagina - margemTopo - margemBase - cabecalho - rodape - topoPrimeiraLinha;
    // A small tolerance keeps a row that fits exactly from being lost to rounding.
    return std::max(1, int(std::floor(livre / alturaLinha + 1e-9)));
}

double LarguraGrupo(const TModeloColunas &modelo)
{
    double direita = 0;
    for (const TRelElemento &e : modelo.modelos)
        direita = std::max(direita, e.rect.right());
    // Without models the width is just the gap of 10.
    return direita + 10;
}

QList<TRelElemento> ColunasRotulos(const TModeloColunas &modelo, const QList<QStringList> &linhas,
                                   int linhasPorColuna)
{
    QList<TRelElemento> el = modelo.titulos;
    if (modelo.modelos.isEmpty())
        return el;
    const double largura = LarguraGrupo(modelo);
    const double altura = modelo.modelos.first().rect.height();
    const int porColuna = std::max(1, linhasPorColuna);
    for (int i = 0; i < linhas.size(); ++i) {
        const int grupo = i / porColuna, linha = i % porColuna;
        const double dx = grupo * largura;
        // Group 0 is skipped because its titles opened the list.
        if (grupo > 0 && linha == 0)
            for (TRelElemento t : modelo.titulos) {
                t.rect.translate(dx, 0);
                el << t;
            }
        for (int k = 0; k < modelo.modelos.size(); ++k) {
            TRelElemento e = modelo.modelos[k];
            e.texto = QLatin1Char(' ') + linhas[i].value(k);
            e.rect.translate(dx, linha * altura);
            el << e;
        }
    }
    return el;
}
