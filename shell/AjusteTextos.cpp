/*
 * Widens table columns and a window's minimum width to fit their texts. Both functions only ever
 * raise a width, so repeated calls do not shrink what the user or an earlier call made larger.
 */
#include "shell/AjusteTextos.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

namespace {
// The icon and the three buttons of a window manager's title bar, with margins.
constexpr int DECORACAO_TITULO = 150;
}  // namespace

void AlargarColunasAosTextos(QTableView *tabela)
{
    const QAbstractItemModel *m = tabela->model();
    if (!m)
        return;
    QHeaderView *h = tabela->horizontalHeader();
    for (int c = 0; c < m->columnCount(); ++c) {
        if (tabela->isColumnHidden(c))
            continue;
        int largura = tabela->columnWidth(c);
        // A header whose window is not on screen yet still counts; only an explicitly hidden one
        // is left out.
        if (h->isVisible() || !h->isHidden())
            largura = std::max(largura, h->sectionSizeHint(c));
        // QTableView makes this method protected; the cast reaches the public base declaration,
        // and the virtual call still runs the table's version.
        largura = std::max(largura, static_cast<const QAbstractItemView *>(tabela)->sizeHintForColumn(c));
        if (largura != tabela->columnWidth(c))
            tabela->setColumnWidth(c, largura);
    }
}

void GarantirLarguraTitulo(QWidget *janela)
{
    QFont f = QApplication::font();
    f.setBold(true);
    const int precisa = QFontMetrics(f).horizontalAdvance(janela->windowTitle()) + DECORACAO_TITULO;
    if (janela->minimumWidth() < precisa)
        janela->setMinimumWidth(precisa);
}
