#include "shell/FiltroEnterTab.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

TFiltroEnterTab::TFiltroEnterTab(std::function<bool()> ativo, QObject *parent)
    : QObject(parent), m_ativo(std::move(ativo))
{
}

bool TFiltroEnterTab::eventFilter(QObject *alvo, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress && alvo->isWidgetType()) {
        auto *k = static_cast<QKeyEvent *>(evento);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // A key press that no widget takes travels up to the parents and passes
        // here again: the Tab is sent once per key press.
        const bool repetido = evento == m_ultimo && k->timestamp() == m_ultimoInstante;
        if (enter && !repetido && m_ativo && m_ativo()) {
            m_ultimo = evento;
            m_ultimoInstante = k->timestamp();
            // After the Enter has been delivered.
            QTimer::singleShot(0, this, &TFiltroEnterTab::EnviarTab);
        }
    }
    return false;  // never handled here
}

void TFiltroEnterTab::EnviarTab()
{
    m_ultimo = nullptr;
    QWidget *foco = QApplication::focusWidget();
    if (!foco)
        return;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(foco, &tab);
}
