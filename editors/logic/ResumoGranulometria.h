#pragma once
// The grain-size summary without widgets: the 24 columns, three rows per
// analysis ("A" bedload, "S" suspended, "F" bed material) with "-" where a
// column does not apply, values in their items' display formats, and the
// text copy (station block, "Resumo", headings, rows).

#include "editors/logic/TextoCopia.h"

#include <QList>
#include <QString>
#include <QStringList>

class TBGranulometria;

struct TColunaResumo {
    QString titulo;
    int largura;
};
const QList<TColunaResumo> &ColunasResumoGranulometria();  // 24
inline constexpr const char *CELULA_NAO_SE_APLICA = "-";

// The three rows of the analysis at position i (from 0): 24 cells each,
// column 1 the row number from 1.
QList<QStringList> LinhasResumoGranulometria(const TBGranulometria &registro, int posicao);

// Every line ends with CR LF.
QString TextoResumoGranulometria(const QString &separador, const QList<TCampoTexto> &estacao,
                                 const QList<QStringList> &linhas);
