#pragma once
// The report tables of cloned labels laid out in label columns (rating-curve
// table, cross-section verticals): the rows that fit one column follow from
// the page metrics; each further column group is shifted right by the width
// of one group plus 10 and repeats the title labels.

#include "shell/logic/RelatorioPagina.h"

#include <QList>
#include <QStringList>

// Whole row heights in the page length less the top and bottom margins, the
// page-header and page-footer bands and the first row's top (mm); at least 1.
int LinhasPorColuna(double alturaPagina, double margemTopo, double margemBase, double cabecalho, double rodape,
                    double topoPrimeiraLinha, double alturaLinha);

// Title labels and the model labels of the first row, in band coordinates.
struct TModeloColunas {
    QList<TRelElemento> titulos;
    QList<TRelElemento> modelos;  // one per cell of a row, left to right
};

// The width of one group: the right edge of the last model label plus 10.
double LarguraGrupo(const TModeloColunas &modelo);

// The labels of the rows: copies of the models captioned " " + cell text,
// one model height below the previous row; a full column starts the next
// group at the first row's top, shifted right by one more group width, with
// copies of the titles. The first group's titles are always present.
QList<TRelElemento> ColunasRotulos(const TModeloColunas &modelo, const QList<QStringList> &linhas,
                                   int linhasPorColuna);
