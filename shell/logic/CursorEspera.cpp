/*
 * Pushes one wait cursor on Qt's override stack and pops it at most once, with m_ativo recording
 * whether this guard still owes the pop.
 */
#include "shell/logic/CursorEspera.h"

#include <QCursor>
#include <QGuiApplication>
#include <QThread>

namespace {

bool PodeMudarCursor()
{
    // The cast gives null for a console application as well as for none.
    const auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    return app && QThread::currentThread() == app->thread();
}

}  // namespace

TCursorEspera::TCursorEspera() : m_ativo(PodeMudarCursor())
{
    if (m_ativo)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

TCursorEspera::~TCursorEspera() { Restaurar(); }

void TCursorEspera::Restaurar()
{
    if (m_ativo)
        QGuiApplication::restoreOverrideCursor();
    // Keeps the destructor from popping a cursor that belongs to an outer guard.
    m_ativo = false;
}
