#pragma once
// The event loop of a window test: Processar lets what a window queued run
// (posted events, the deferred deletes of windows closed), FecharJanelas frees
// the top-level windows of a class a test left open.

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QPointer>

#ifdef QT_WIDGETS_LIB
#include <QApplication>
#include <QWidget>
#endif

// Rounds of deferred deletes and queued events: a window closed in one round
// may post more work for the next.
inline void Processar(int rodadas = 3)
{
    for (int i = 0; i < rodadas; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

#ifdef QT_WIDGETS_LIB
// Frees every top-level window of one of the classes still open, then
// processes what their going queued.
template <class... Classes>
void FecharJanelas()
{
    QList<QPointer<QWidget>> janelas;
    for (QWidget *w : QApplication::topLevelWidgets())
        if ((qobject_cast<Classes *>(w) || ...))
            janelas << w;
    for (const auto &j : janelas)
        delete j.data();
    Processar();
}
#endif
