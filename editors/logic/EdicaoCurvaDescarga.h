#pragma once
// The rating-curve editor without widgets: the stage column of the discharge
// table, the scratch curve the chart and the tabulation are drawn from,
// inserting and removing discharges, the checks of the stage range, reading
// the window into the record and showing the record, and the text copy.

#include "charts/logic/ModeloGrafico.h"
#include "editors/logic/TextoCopia.h"

#include <QList>
#include <QString>
#include <QStringList>

class TBCurvaDescarga;

inline constexpr int LINHAS_TABELA_CURVA = 200;
// What a row of the stage column shows when it stands for no stage.
inline const QString COTA_SEM_LINHA = QStringLiteral("-");

// The texts of the window's boxes (masked dates already cleaned).
struct TCamposCurva {
    QString inicio, fim;             // LimparMascaraData
    QString cotaMinima, cotaMaxima;
    int tipoCurva = 0;               // NULO_INT for none
    QString numero;                  // the mask text
    int tipoEquacao = 0;             // NULO_INT for none
    QString coefA, coefH0, coefN, coefA0, coefA1, coefA2, coefA3;
    QString passo;
    QStringList vazoes;              // the 200 discharge cells
};

// The stage column: row 1 the minimum, each further row the previous plus
// the step ("#####0"); "-" past a present maximum and everywhere when the
// step or the minimum is missing. Texts that are not numbers count as missing.
QStringList ColunaCotasCurva(const QString &minimo, const QString &maximo, const QString &passo,
                             int linhas = LINHAS_TABELA_CURVA);

// The curve the window shows: boxes read as numbers (anything else missing),
// table row i = the discharge of grid row i for every row whose stage cell is
// not "-". For the chart a coefficient n of 0 counts as missing.
void CurvaDaJanela(const TCamposCurva &campos, const QStringList &cotas, bool paraGrafico, TBCurvaDescarga &curva);

// The chart: at most 26 points from the minimum to the maximum (x discharge,
// y stage); none when a stage or the curve type is missing or the maximum is
// not above the minimum. Never raises.
TModeloGrafico ModeloGraficoCurva(const TCamposCurva &campos, const QStringList &cotas, const QString &titulo);

// The tabulation rows (number, stage, discharge by size) at the step in the
// text; an empty, zero, negative or unreadable step gives none. Never raises.
QList<QStringList> TabulacaoCurva(const TCamposCurva &campos, const QStringList &cotas, const QString &passo);

// "Inserir": the discharges from the row (1-based) down move one row down
// (the last one is lost) and the row is emptied. "Remover": the rows below
// move up one and the last row is emptied. A row outside the table does nothing.
void InserirVazao(QStringList &vazoes, int linha);
void RemoverVazao(QStringList &vazoes, int linha);

// The checks of every save: both stages present, the minimum below the
// maximum. Raises EUDadoInvalido with the window's message.
void ChecarCotasCurva(const QString &minimo, const QString &maximo);

// Validates every box and cell against its item, then writes the record (its
// table emptied first). Raises the item's invalid-data exception, writing nothing.
void LerCamposCurva(const TCamposCurva &campos, const QStringList &cotas, TBCurvaDescarga &curva);

// The boxes of a record: each field in its item's format, the discharges by
// size in rows 1 to n and every further row empty.
TCamposCurva MostrarCamposCurva(const TBCurvaDescarga &curva);

// The format by size of a discharge ("#####0.000" below 1 ... "#####0").
QString FormatarVazaoPorValor(double valor);

// What the text copy needs beyond the inherited blocks.
struct TTextoCurva {
    QList<TCampoTexto> identificacao;   // validity, stages, curve type, number
    QList<TCampoTexto> equacao;         // "Tipo de equação:" and the seven coefficients
    TCampoTexto passo;
    QStringList titulosTabela;
    QList<QStringList> tabela;          // rows whose stage is not "-"
    TCampoTexto passoTabulacao;
    QStringList titulosTabulacao;
    QList<QStringList> tabulacao;
};
void TextoCurva(TTextoCopia &texto, const TTextoCurva &t);
// Rows of the table for the copy: number, stage and discharge of each row
// whose stage cell is not "-".
QList<QStringList> LinhasTabelaCurva(const QStringList &cotas, const QStringList &vazoes);
