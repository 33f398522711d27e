#pragma once
// Small helpers the measurement editors share to lay out their captions and
// boxes on a grid.

#include <QList>
#include <QString>
#include <QStringList>

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;
class TEditMascara;

// A caption (named nomeRotulo) at (linha, coluna) and a box (named
// nomeEdicao) beside it; the box is returned, the caption through rotulo.
QLineEdit *CaixaComRotulo(QWidget *pai, QGridLayout *grade, int linha, int coluna, QLabel *&rotulo,
                          const QString &nomeRotulo, const QString &texto, const QString &nomeEdicao,
                          int largura = 90);
// The same with a masked box.
TEditMascara *MascaraComRotulo(QWidget *pai, QGridLayout *grade, int linha, int coluna, QLabel *&rotulo,
                               const QString &nomeRotulo, const QString &texto, const QString &nomeEdicao,
                               const QString &mascara, int largura = 80);
// A read-only box with the window's read-only colour.
void SomenteLeitura(QLineEdit *caixa);

#include <Qt>

class QTableWidget;

// A grid of `linhas` rows with the headings; the first column holds the row
// numbers 1 to n (read-only), as do the columns not in editaveis.
QTableWidget *NovaGrade(QWidget *pai, const QString &nome, int linhas, const QStringList &titulos,
                        const QList<int> &editaveis);
// Aligns every cell of the grid (the headings are left as they are).
void AlinharCelulas(QTableWidget *grade, Qt::Alignment alinhamento);
// The texts of a column, row 1 first, and writing them (rows past the list emptied).
QStringList ColunaGrade(const QTableWidget *grade, int coluna);
void EscreverColunaGrade(QTableWidget *grade, int coluna, const QStringList &textos);
// Replaces the rows of a read-only grid by the given ones (cells right-aligned).
void EscreverLinhasGrade(QTableWidget *grade, const QList<QStringList> &linhas);
// The headings of a grid.
QStringList TitulosGrade(const QTableWidget *grade);
