/*
 * Estimates how many pixels each shown text needs and reports those wider than the room their
 * widget has. TextosCortados is the entry point: it walks the window and its descendants, picks a
 * measure by widget type and hands tables over to Tabela. SemAtalho first strips the shortcut
 * marks from captions, and Descrever turns each misfit into one line of the result. Nothing is
 * changed or laid out here, so the window must already have its final size and layout when it is
 * called.
 */
#pragma once
// The texts a window shows cut by its layout: captions of labels, buttons,
// check boxes and group boxes, tab titles, column headings and cells of the
// tables, and the window's own title, each compared with the room it has at
// the window's present size. Empty when every text fits. Any window test
// program may include it as "common/TextosCortados.h".

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>

namespace TextosCortadosDetalhe {

inline QString SemAtalho(QString t)
{
    // A doubled ampersand stands for a visible one, so it is parked as \x01 while the single marks
    // are removed: "Abrir && &Sair" ends as "Abrir & Sair".
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return t;
}

// Room a window manager's title bar leaves for the title: the window less
// the icon and the three buttons.
inline constexpr int DECORACAO_TITULO = 150;

inline QString Descrever(const QWidget *w, const QString &texto, int precisa, int tem)
{
    return QStringLiteral("%1 '%2': \"%3\" needs %4 px, has %5")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), texto)
        .arg(precisa)
        .arg(tem);
}

inline void Tabela(const QTableView *t, QStringList &r)
{
    const QAbstractItemModel *m = t->model();
    if (!m)
        return;
    const QHeaderView *h = t->horizontalHeader();
    const QFontMetrics fm(t->font());
    // Cell text is inset by this much on both sides: with a style margin of 2, a 40 px text needs
    // 40 + 2 * 3 = 46 px.
    const int margem = t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (t->isColumnHidden(c) || h->sectionSize(c) == 0)
            continue;
        const QString titulo = m->headerData(c, Qt::Horizontal).toString();
        if (h->isVisible() && !titulo.isEmpty() && !titulo.contains(QLatin1Char('\n'))) {
            // The header's own hint already counts its style margins, so nothing is added to it.
            const int precisa = h->sectionSizeHint(c);
            if (precisa > h->sectionSize(c))
                r << Descrever(h, titulo, precisa, h->sectionSize(c));
        }
        // The cells of the rows on view (the first hundred).
        for (int l = 0; l < std::min(m->rowCount(), 100); ++l) {
            if (t->isRowHidden(l))
                continue;
            const QString texto = m->index(l, c).data(Qt::DisplayRole).toString();
            if (texto.isEmpty() || texto.contains(QLatin1Char('\n')))
                continue;
            const int precisa = fm.horizontalAdvance(texto) + 2 * margem;
            if (precisa > t->columnWidth(c)) {
                r << Descrever(t, texto, precisa, t->columnWidth(c));
                // Leaves the row loop only: a column reports its first cut cell and the check goes
                // on with the next column.
                break;
            }
        }
    }
}

}  // namespace TextosCortadosDetalhe

inline QStringList TextosCortados(QWidget *janela)
{
    using namespace TextosCortadosDetalhe;
    QStringList r;
    QList<QWidget *> todos = janela->findChildren<QWidget *>();
    // findChildren does not return the window itself, so it is added for its title.
    todos.prepend(janela);
    for (QWidget *w : todos) {
        // isVisibleTo asks whether a widget would show if the window did, so a window not yet
        // shown can be checked; the window is exempt because it may itself be hidden. Widgets on
        // hidden pages are skipped.
        if (!w->isVisibleTo(janela) && w != janela)
            continue;
        if (w->isWindow() || qobject_cast<QMdiSubWindow *>(w)) {
            const QString titulo = w->windowTitle();
            if (!titulo.isEmpty()) {
                QFont f = QApplication::font();
                f.setBold(true);
                // Measured in the application's font in bold, not the widget's own: a 200 px title
                // needs a window 350 px wide.
                const int precisa = QFontMetrics(f).horizontalAdvance(titulo) + DECORACAO_TITULO;
                if (precisa > w->width())
                    r << Descrever(w, titulo, precisa, w->width());
            }
        }
        if (auto *l = qobject_cast<QLabel *>(w)) {
            // Wrapped text takes more lines instead of being cut, and rich text would be measured
            // with its tags.
            if (l->wordWrap() || l->text().isEmpty() || Qt::mightBeRichText(l->text()) || !l->pixmap().isNull())
                continue;
            const QString texto = SemAtalho(l->text());
            int precisa = 0;
            for (const QString &linha : texto.split(QLatin1Char('\n')))
                precisa = std::max(precisa, l->fontMetrics().horizontalAdvance(linha));
            // indent() is negative when unset, and max keeps that from adding room: contents of
            // 100 px, margin 2 and indent -1 leave 96.
            const int tem = l->contentsRect().width() - 2 * l->margin() - std::max(0, l->indent());
            if (precisa > tem)
                r << Descrever(l, texto, precisa, tem);
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            // The buttons a tab bar holds as children are not captions to check.
            if (b->text().isEmpty() || (b->parentWidget() && qobject_cast<QTabBar *>(b->parentWidget())))
                continue;
            const QString texto = SemAtalho(b->text());
            int precisa = b->sizeHint().width();  // check and radio boxes: their contents exactly
            if (qobject_cast<QPushButton *>(b) || qobject_cast<QToolButton *>(b)) {
                // The text and the frame's margins (not the style's minimum button width).
                const QStyle *st = b->style();
                // With a 60 px text, button margin 6 and frame 2 this gives 60 + 2 * (3 + 2) = 70,
                // or 90 with a 16 px icon.
                precisa = b->fontMetrics().horizontalAdvance(texto)
                          + 2 * (st->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) / 2
                                 + st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b))
                          + (b->icon().isNull() ? 0 : b->iconSize().width() + 4);
            }
            if (precisa > b->width())
                r << Descrever(b, texto, precisa, b->width());
        } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
            if (g->title().isEmpty())
                continue;
            QStyleOptionGroupBox op;
            op.initFrom(g);
            op.text = g->title();
            op.subControls = QStyle::SC_GroupBoxLabel;
            const QRect rotulo = g->style()->subControlRect(QStyle::CC_GroupBox, &op, QStyle::SC_GroupBoxLabel, g);
            // Only the label's left edge comes from the style; the width is measured from the full
            // title, so a rectangle already narrowed to the box cannot hide a cut.
            const int precisa = rotulo.left() + g->fontMetrics().horizontalAdvance(SemAtalho(g->title()));
            if (precisa > g->width())
                r << Descrever(g, SemAtalho(g->title()), precisa, g->width());
        } else if (auto *t = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < t->count(); ++i) {
                if (!t->isTabVisible(i))
                    continue;
                const QString texto = SemAtalho(t->tabText(i));
                const int precisa = t->fontMetrics().horizontalAdvance(texto)
                                    + t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
                // tabRect is the width the bar really gave the tab, which may be less than its
                // text asks for.
                if (precisa > t->tabRect(i).width())
                    r << Descrever(t, texto, precisa, t->tabRect(i).width());
            }
        } else if (auto *v = qobject_cast<QTableView *>(w)) {
            Tabela(v, r);
        }
    }
    return r;
}

