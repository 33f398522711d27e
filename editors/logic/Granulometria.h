#pragma once
// The grain-size editor without widgets: the three material blocks and the
// four grids of each (fixed first-column texts, headings, the items of
// their values), reading the window's texts into the record (validated in
// the window's order, then stored as shown), what the controls show of a
// record, and the text copy. The computations of the derived cells live in
// calc/Granulometria.h.

#include "editors/logic/TextoCopia.h"

#include <QList>
#include <QString>
#include <QStringList>

class TBGranulometria;

// One material block: its name in control names ("MatFundo"), its tab
// caption, and the item of its first percent finer.
struct TBlocoGranulometria {
    QString nome, aba;
    int dadoPrimeiro;
};
const QList<TBlocoGranulometria> &BlocosGranulometria();  // bed, bedload, suspended

// One of the four grids of a block: the prefix of its name ("Diam" gives
// tsgDiamMatFundo), its two headings, the fixed texts of column 1, and the
// offset of its first value's item from the block's first percent.
struct TGradeGranulometria {
    QString prefixo, titulo1, titulo2;
    QStringList textos;
    int deslocamento;
};
const QList<TGradeGranulometria> &GradesGranulometria();
inline constexpr int VALORES_BLOCO_GRANULOMETRIA = 31;

// The bedload fields, items 230440 to 230520: edit name and label caption.
struct TCampoArraste {
    QString edicao, rotulo;
    int dado;
};
const QList<TCampoArraste> &CamposArraste();  // 9, the last the computed "Arraste (t/dia):"

// The window's texts (masks removed; combos as their values' text).
struct TCamposGranulometria {
    QString data, horaInicial, horaFinal;
    QString cota, largura, tipoAmostra, tipoColeta, tipoEquip, profTotal, ordemColeta, distPTOInicial, chuvaUlt48;
    QStringList arraste;         // 9, in the items' order
    QList<QStringList> blocos;   // 3 blocks of 31 texts (percents, types, between, diameters)
};
// Validates in the window's order: date, times, survey, the bed percents,
// the eight bedload inputs, the bedload percents, the suspended percents
// (derived cells and the bedload discharge are not validated). Raises the
// first item's invalid-data exception.
void ValidarCamposGranulometria(const TCamposGranulometria &campos);
// Stores every field as the texts show it, derived ones included (empty gives null).
void GravarCamposGranulometria(TBGranulometria &registro, const TCamposGranulometria &campos);
// The record in its items' display formats (combos as their values' text).
TCamposGranulometria CamposDoRegistro(const TBGranulometria &registro);

// "heading 1 SEP heading 2" then one "text SEP value" line per row.
void TextoGrade(TTextoCopia &texto, const TGradeGranulometria &grade, const QStringList &valores);

// The text copy after the base's text.
struct TTextoGranulometria {
    TCampoTexto data;
    QString rotuloHoras, horaInicial, horaFinal;
    QList<TCampoTexto> levantamento;   // nine label/value pairs
    QList<TCampoTexto> arraste;        // nine
    QList<QStringList> blocos;         // 3 x 31 values as shown
};
void TextoGranulometria(TTextoCopia &texto, const TTextoGranulometria &dados);
