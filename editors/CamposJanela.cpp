/*
 * Builds captioned boxes on a grid layout and fills, reads and rewrites table grids. A caption and
 * its box take two neighbouring layout columns and are linked as buddies. NovaGrade gives each
 * cell an item, which the column functions then work on, while EscreverLinhasGrade replaces rows
 * and items altogether. The functions keep no state: all of it lives in the widgets passed in.
 */
#include "editors/CamposJanela.h"

#include "shell/EditMascara.h"

#include <QGridLayout>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

namespace {
QLabel *RotuloNaGrade(QWidget *pai, QGridLayout *g, int linha, int coluna, const QString &nome, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(nome);
    g->addWidget(l, linha, coluna);
    return l;
}
}  // namespace

QLineEdit *CaixaComRotulo(QWidget *pai, QGridLayout *g, int linha, int coluna, QLabel *&rotulo,
                          const QString &nomeRotulo, const QString &texto, const QString &nomeEdicao, int largura)
{
    // The box goes to coluna + 1, so the next pair in the row starts at coluna + 2 at the
    // earliest.
    rotulo = RotuloNaGrade(pai, g, linha, coluna, nomeRotulo, texto);
    auto *e = new QLineEdit(pai);
    e->setObjectName(nomeEdicao);
    e->setMinimumWidth(largura);
    g->addWidget(e, linha, coluna + 1);
    rotulo->setBuddy(e);
    return e;
}

TEditMascara *MascaraComRotulo(QWidget *pai, QGridLayout *g, int linha, int coluna, QLabel *&rotulo,
                               const QString &nomeRotulo, const QString &texto, const QString &nomeEdicao,
                               const QString &mascara, int largura)
{
    rotulo = RotuloNaGrade(pai, g, linha, coluna, nomeRotulo, texto);
    auto *e = new TEditMascara(mascara, pai);
    e->setObjectName(nomeEdicao);
    // Fixed, where CaixaComRotulo sets just a minimum: this box does not stretch with its column.
    e->setFixedWidth(largura);
    g->addWidget(e, linha, coluna + 1);
    rotulo->setBuddy(e);
    return e;
}

void SomenteLeitura(QLineEdit *e)
{
    e->setReadOnly(true);
    // Tab passes over the box, but a click still lets its text be selected and copied.
    e->setFocusPolicy(Qt::ClickFocus);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    e->setPalette(p);
}

QTableWidget *NovaGrade(QWidget *pai, const QString &nome, int linhas, const QStringList &titulos,
                        const QList<int> &editaveis)
{
    auto *g = new QTableWidget(linhas, int(titulos.size()), pai);
    g->setObjectName(nome);
    g->setHorizontalHeaderLabels(titulos);
    g->verticalHeader()->hide();
    // The row height follows the font, with 6 pixels to spare.
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int i = 0; i < linhas; ++i)
        for (int k = 0; k < titulos.size(); ++k) {
            // Empty cells get an item too, because EscreverColunaGrade skips a cell that has none.
            // Column 0 is numbered from 1, so row index 0 shows "1".
            auto *item = new QTableWidgetItem(k == 0 ? QString::number(i + 1) : QString());
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (!editaveis.contains(k))
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            g->setItem(i, k, item);
        }
    g->setColumnWidth(0, 40);
    return g;
}

void AlinharCelulas(QTableWidget *g, Qt::Alignment alinhamento)
{
    for (int i = 0; i < g->rowCount(); ++i)
        for (int k = 0; k < g->columnCount(); ++k)
            if (QTableWidgetItem *item = g->item(i, k))
                item->setTextAlignment(alinhamento);
}

QStringList ColunaGrade(const QTableWidget *g, int coluna)
{
    QStringList c;
    c.reserve(g->rowCount());
    // A cell without an item counts as empty text, so the list has one entry per row and its
    // indexes stay row numbers.
    for (int i = 0; i < g->rowCount(); ++i)
        c << (g->item(i, coluna) ? g->item(i, coluna)->text() : QString());
    return c;
}

void EscreverColunaGrade(QTableWidget *g, int coluna, const QStringList &textos)
{
    for (int i = 0; i < g->rowCount(); ++i) {
        // value() gives an empty string past the end: two texts on five rows empty the last three.
        const QString t = textos.value(i);
        if (QTableWidgetItem *item = g->item(i, coluna)) {
            // Writing just what differs avoids needless itemChanged signals.
            if (item->text() != t)
                item->setText(t);
        }
    }
}

void EscreverLinhasGrade(QTableWidget *g, const QList<QStringList> &linhas)
{
    g->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i)
        for (int k = 0; k < g->columnCount(); ++k) {
            // A line shorter than the grid leaves its last cells empty. setItem hands the item to
            // the table, which deletes the one it replaces.
            auto *item = new QTableWidgetItem(linhas[i].value(k));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            g->setItem(i, k, item);
        }
}

QStringList TitulosGrade(const QTableWidget *g)
{
    QStringList t;
    // Needs a heading item on each column, as NovaGrade sets them.
    for (int k = 0; k < g->columnCount(); ++k)
        t << g->horizontalHeaderItem(k)->text();
    return t;
}
