#pragma once
// The cross-section editor without widgets: the profile chart with its scale,
// the table of geometric elements and its chart on the common scale 0 to 10,
// reading the verticals into the record (compacted to 1..n), showing the
// record, and the text copy.

#include "charts/logic/ModeloGrafico.h"
#include "editors/logic/TextoCopia.h"

#include <QList>
#include <QString>
#include <QStringList>

class TBPerfilTransversal;

inline constexpr int LINHAS_VERTICAIS = 1000;
inline constexpr int LINHAS_ELEMENTOS = 200;

// One row of the verticals grid as typed.
struct TVerticalTexto {
    QString distancia, cota;
};

// The texts of the window's boxes (masked texts already cleaned).
struct TCamposPerfil {
    QString data, hora, numero;
    int tipoSecao = 0;                  // NULO_INT for none
    QString distanciaPIPF;
    QString xMinima, xMaxima, yMinima, yMaxima;
    QList<TVerticalTexto> verticais;    // the rows of the grid
    QString passo;
    QString observacoes;
};

// The profile: one point per row whose two cells read as numbers, in row
// order; each axis fixed when both of its scale boxes read as numbers and
// the minimum is below the maximum, automatic otherwise.
TModeloGrafico ModeloGraficoPerfil(const TCamposPerfil &campos, const QString &titulo);

// The geometric elements at the step in the text, from the rows whose two
// cells read as numbers: number, stage ("0") and S, P, L, R, Hm ("0.00");
// nothing without verticals or with a missing or non-positive step.
QList<QStringList> ElementosGeometricos(const QList<TVerticalTexto> &verticais, const QString &passo);

// The elements chart: for each of S, P, L, R and Hm, when its largest value
// is above 0, one point per row at x = 10 / largest x value, y = stage.
TModeloGrafico ModeloGraficoElementos(const QList<QStringList> &elementos, const QString &titulo);

// Validates every box and cell, then writes the record: each row with a
// distance or a stage becomes the next vertical (the other one missing).
// Raises the item's invalid-data exception, writing nothing.
void LerCamposPerfil(const TCamposPerfil &campos, TBPerfilTransversal &perfil);

// The boxes of a record; verticals 1 to n in rows 1 to n, every further row empty.
TCamposPerfil MostrarCamposPerfil(const TBPerfilTransversal &perfil);

// Rows with a distance or a stage: number, trimmed distance, trimmed stage.
QList<QStringList> LinhasVerticais(const QList<TVerticalTexto> &verticais);
// Rows with both a distance and a stage (what the report lists): number and the two cells.
QList<QStringList> LinhasVerticaisRelatorio(const QList<TVerticalTexto> &verticais);

struct TTextoPerfil {
    QList<TCampoTexto> identificacao;  // date, time, survey number
    QList<TCampoTexto> secao;          // type, distance PI-PF
    QList<TCampoTexto> escala;         // the four scale boxes
    QString observacoes;
    QStringList titulosVerticais;
    QList<TVerticalTexto> verticais;
    TCampoTexto passo;
    QStringList titulosElementos;
    QList<QStringList> elementos;
};
void TextoPerfil(TTextoCopia &texto, const TTextoPerfil &t);
