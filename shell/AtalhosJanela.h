#pragma once
// A window's own shortcuts wherever the focus is inside it. A box takes some
// keys for itself before any shortcut is looked at (a line edit keeps Ctrl+U,
// Ctrl+A and others as editing keys): inside the window, a key that is the
// shortcut of one of the window's own enabled actions (its window-level
// commands, QWidget::actions) goes to that action instead. A text box that
// takes typing keeps its standard editing keys (select all, copy, cut, paste,
// undo, redo, deleting and moving the caret), whatever the window binds to
// them: Ctrl+A selects the box's text there, and opens the row elsewhere.

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

class TAtalhosJanela : public QObject {
public:
    // Watches the application's key overrides for the window; goes with it.
    explicit TAtalhosJanela(QWidget *janela);

    // Whether the key is the shortcut of one of the window's enabled actions.
    static bool AtalhoDaJanela(const QWidget &janela, const QKeyEvent &tecla);
    // Whether the widget is a text box that takes typing and the key one of
    // its standard editing keys.
    static bool TeclaDeEdicao(const QObject &caixa, const QKeyEvent &tecla);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QPointer<QWidget> m_janela;
};
