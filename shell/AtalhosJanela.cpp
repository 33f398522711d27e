#include "shell/AtalhosJanela.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

TAtalhosJanela::TAtalhosJanela(QWidget *janela) : QObject(janela), m_janela(janela)
{
    qApp->installEventFilter(this);
}

bool TAtalhosJanela::AtalhoDaJanela(const QWidget &janela, const QKeyEvent &tecla)
{
    const QKeySequence sequencia(QKeyCombination(tecla.modifiers() & ~Qt::KeypadModifier, Qt::Key(tecla.key())));
    for (const QAction *a : janela.actions())
        if (a->isEnabled() && a->shortcuts().contains(sequencia))
            return true;
    return false;
}

bool TAtalhosJanela::eventFilter(QObject *objeto, QEvent *evento)
{
    // Before a box inside the window keeps the key: left unaccepted, the key
    // goes on to the shortcuts, and the window's own one runs.
    if (evento->type() == QEvent::ShortcutOverride && m_janela && objeto->isWidgetType() &&
        m_janela->isAncestorOf(static_cast<QWidget *>(objeto)) &&
        AtalhoDaJanela(*m_janela, *static_cast<QKeyEvent *>(evento))) {
        evento->ignore();
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}
