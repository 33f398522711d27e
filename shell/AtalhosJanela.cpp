/*
 * Lets a window's own shortcuts win over the widgets inside it. Qt first offers a key to the
 * focused widget as a ShortcutOverride event, and a widget that accepts it keeps the key from the
 * shortcuts. The filter sits on the application, sees that event first and withholds it when
 * AtalhoDaJanela finds a match and TeclaDeEdicao does not claim the key for the box.
 */
#include "shell/AtalhosJanela.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

// The window is the parent and so deletes this object; the filter goes with it, as QObject removes
// a destroyed filter.
TAtalhosJanela::TAtalhosJanela(QWidget *janela) : QObject(janela), m_janela(janela)
{
    qApp->installEventFilter(this);
}

bool TAtalhosJanela::AtalhoDaJanela(const QWidget &janela, const QKeyEvent &tecla)
{
    // The keypad flag is dropped so that Ctrl+5 typed on the keypad matches a shortcut stored as
    // Ctrl+5.
    const QKeySequence sequencia(QKeyCombination(tecla.modifiers() & ~Qt::KeypadModifier, Qt::Key(tecla.key())));
    // Whole sequences are compared, so a shortcut of two strokes is not matched by its first one.
    for (const QAction *a : janela.actions())
        if (a->isEnabled() && a->shortcuts().contains(sequencia))
            return true;
    return false;
}

namespace {
// A box the user types into: its editing keys are its own.
bool CaixaDeTexto(const QObject &objeto)
{
    // A read-only box does not count as typing, so there even Ctrl+C goes to the window if one of
    // its actions binds it.
    if (const auto *l = qobject_cast<const QLineEdit *>(&objeto))
        return !l->isReadOnly();
    if (const auto *t = qobject_cast<const QTextEdit *>(&objeto))
        return !t->isReadOnly();
    if (const auto *p = qobject_cast<const QPlainTextEdit *>(&objeto))
        return !p->isReadOnly();
    if (const auto *s = qobject_cast<const QAbstractSpinBox *>(&objeto))
        return !s->isReadOnly();
    if (const auto *c = qobject_cast<const QComboBox *>(&objeto))
        return c->isEditable();
    return false;
}
}  // namespace

bool TAtalhosJanela::TeclaDeEdicao(const QObject &caixa, const QKeyEvent &tecla)
{
    // Not "delete the line" (Ctrl+U under X11's keys): that one stays the window's.
    static const QKeySequence::StandardKey edicao[] = {
        QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
        QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Delete, QKeySequence::Backspace,
        QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord,
        QKeySequence::MoveToNextChar, QKeySequence::MoveToPreviousChar,
        QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord,
        QKeySequence::MoveToStartOfLine, QKeySequence::MoveToEndOfLine,
        QKeySequence::MoveToStartOfBlock, QKeySequence::MoveToEndOfBlock,
        QKeySequence::MoveToStartOfDocument, QKeySequence::MoveToEndOfDocument,
        QKeySequence::SelectNextChar, QKeySequence::SelectPreviousChar,
        QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord,
        QKeySequence::SelectStartOfLine, QKeySequence::SelectEndOfLine,
        QKeySequence::SelectStartOfBlock, QKeySequence::SelectEndOfBlock,
        QKeySequence::SelectStartOfDocument, QKeySequence::SelectEndOfDocument,
    };
    if (!CaixaDeTexto(caixa))
        return false;
    // The match follows the platform's bindings, so the keys covered differ between systems.
    for (const QKeySequence::StandardKey k : edicao)
        if (tecla.matches(k))
            return true;
    return false;
}

// Every event of the application passes here, so the cheap type test comes first; it also makes
// the casts to QKeyEvent valid, as isWidgetType does for the cast to QWidget.
bool TAtalhosJanela::eventFilter(QObject *objeto, QEvent *evento)
{
    // Before a box inside the window keeps the key: left unaccepted, the key
    // goes on to the shortcuts, and the window's own one runs; a text box's
    // own editing keys are left to the box.
    if (evento->type() == QEvent::ShortcutOverride && m_janela && objeto->isWidgetType() &&
        m_janela->isAncestorOf(static_cast<QWidget *>(objeto)) &&
        AtalhoDaJanela(*m_janela, *static_cast<QKeyEvent *>(evento)) &&
        !TeclaDeEdicao(*objeto, *static_cast<QKeyEvent *>(evento))) {
        evento->ignore();
        // Returning true keeps the event from the box, which could otherwise accept it and claim
        // the key.
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}
