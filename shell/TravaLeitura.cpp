/*
 * Makes the inputs of a window read-only while leaving its key fields usable. TravarCampos walks
 * all child widgets and picks the means by class: the read-only switch where the widget has one,
 * otherwise a shared event filter that swallows mouse and keys. Two dynamic properties carry the
 * state: CHAVE, set by MarcarCampoChave, exempts a field, and TRAVADO records a lock already made.
 * Key fields must be marked before the lock runs, since marking does not undo it.
 */
#include "shell/TravaLeitura.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

namespace {

const char *const CHAVE = "tarvoCampoChave";
const char *const TRAVADO = "tarvoCampoTravado";
const QString FILTRO = QStringLiteral("tarvoFiltroTrava");

// Swallows what would change a list, a check box or a radio button.
class TFiltroTrava : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true ends the event here, so the widget never sees it. Tab, Backtab and Escape go
    // through, which keeps keyboard movement and closing by Escape working.
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const int k = static_cast<QKeyEvent *>(evento)->key();
            return k != Qt::Key_Tab && k != Qt::Key_Backtab && k != Qt::Key_Escape;
        }
        default:
            return QObject::eventFilter(objeto, evento);
        }
    }
};

// Climbing the parents also means that marking a container exempts everything inside it.
bool EhChave(const QWidget *w)
{
    // A box inside a key field (the edit of a list) is part of it.
    for (; w; w = w->parentWidget())
        if (w->property(CHAVE).toBool())
            return true;
    return false;
}

}  // namespace

void MarcarCampoChave(QWidget *campo)
{
    if (campo)
        campo->setProperty(CHAVE, true);
}

bool CampoTravado(const QWidget *campo)
{
    return campo && campo->property(TRAVADO).toBool();
}

void TravarCampos(QWidget *raiz)
{
    if (!raiz)
        return;
    // One filter per window, found again by its name when the lock runs again.
    QObject *filtro = raiz->findChild<QObject *>(FILTRO, Qt::FindDirectChildrenOnly);
    if (!filtro) {
        // The window is the filter's parent, so the filter lives as long as the fields it watches.
        filtro = new TFiltroTrava(raiz);
        filtro->setObjectName(FILTRO);
    }
    const QList<QWidget *> filhos = raiz->findChildren<QWidget *>();
    for (QWidget *w : filhos) {
        // Skipping fields already locked lets a second run touch only the new ones.
        if (CampoTravado(w) || EhChave(w))
            continue;
        bool travou = true;
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            // The edit of a spin box or an editable list goes with its owner.
            if (qobject_cast<QAbstractSpinBox *>(w->parentWidget()) || qobject_cast<QComboBox *>(w->parentWidget()))
                continue;
            e->setReadOnly(true);
        } else if (auto *t = qobject_cast<QPlainTextEdit *>(w)) {
            t->setReadOnly(true);
        } else if (auto *t2 = qobject_cast<QTextEdit *>(w)) {
            t2->setReadOnly(true);
        } else if (auto *s = qobject_cast<QAbstractSpinBox *>(w)) {
            s->setReadOnly(true);
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            // A combo box has no read-only mode, so the filter has to stop it. An editable one
            // needs its inner edit treated as well, because clicks and keys reach that widget
            // directly.
            c->installEventFilter(filtro);
            if (QLineEdit *ce = c->lineEdit()) {
                ce->setReadOnly(true);
                ce->installEventFilter(filtro);
            }
        } else if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->isCheckable()) {
            // Plain push buttons are not checkable and keep working.
            b->installEventFilter(filtro);
        } else if (auto *v = qobject_cast<QAbstractItemView *>(w)) {
            // The pop-up list of a combo box is found among the children too, but sits in a window
            // of its own; the filter on the combo already covers it.
            if (qobject_cast<QComboBox *>(v->parentWidget()) || v->window() != raiz->window())
                continue;
            v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        } else {
            travou = false;
        }
        if (travou)
            w->setProperty(TRAVADO, true);
    }
}
