#pragma once
// The ADCP discharge measurement over a grid of texts (24 columns, column 1
// the "#" number): blank rows, the total discharge and its measured share of
// each transect, the mean, deviation and variation of each group of
// consecutive transects at one level reading, reading the grid into the
// record and the discharge summaries the grid gives.

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

class TTextoCopia;

class TBMedDescADCP;
class TBResumoDescarga;

inline constexpr int LINHAS_ADCP = 100;
inline constexpr int COLUNAS_ADCP = 24;

// A row is blank when every cell from column 2 to 24 is empty after trimming.
bool LinhaVaziaADCP(const QStringList &linha);
// The highest row number (from 1) that is not blank; 0 when all are.
int UltimaLinhaPreenchidaADCP(const QList<QStringList> &grade);

// Columns 15 (Q = QT + AQ), 21 (M = QM / Q x 100, from the unformatted Q),
// 16, 22 and 23 (mean, standard deviation with divisor n - 1 and coefficient
// of variation on the last row of each group of 3 or more consecutive rows
// with equal "Nível 1 (m)" texts and a present Q; the variation stays empty
// for a mean of 0) of every row of the grid, however many it has.
void CalcularMedicoesADCP(QList<QStringList> &grade);

// Validates the header texts and every row, then writes the record: the
// non-blank rows up to the last filled one become transects keeping their
// "#" numbers. Raises the item's invalid-data exception, writing nothing.
struct TCamposADCP {
    QString data, secaoMedicao, secaoRegua, numMedicoes;
    QList<QStringList> grade;
};
void LerCamposADCP(const TCamposADCP &campos, TBMedDescADCP &registro);
// The rows of a record in the formats of their items; at least 100 rows (the
// grid grows to hold every transect).
QList<QStringList> GradeDoRegistroADCP(const TBMedDescADCP &registro);

// One discharge summary per non-blank row up to the last filled one: the
// window's date, Hora from "Hora início", Cota = "Nível 1 (m)" x 100, Vazao
// from Q, AreaMolhada, Largura, Profundidade and VelMedia from their columns.
// The key fields are validated first (the item's invalid-data exception).
QList<std::shared_ptr<TBResumoDescarga>> ResumosADCP(const QString &codigoEstacao, int nivel, const QString &data,
                                                     const QList<QStringList> &grade);

// The nine legend captions below the grid, in order.
const QStringList &LegendaADCP();
// The record's lines after the inherited blocks: the four header fields, the
// headings and every row up to the last filled one (blank rows included),
// each cell followed by the separator; an empty line and the legend, the last
// caption without a line end.
void TextoADCP(TTextoCopia &texto, const QList<std::pair<QString, QString>> &cabecalho, const QStringList &titulos,
               const QList<QStringList> &grade);

// Stores each summary as a new record of the permanent area (one save each:
// those stored before a failure stay stored, and are announced to the
// explorer's list as every stored row is). Storage failures pass on.
void SalvarResumosADCP(const QList<std::shared_ptr<TBResumoDescarga>> &resumos);
