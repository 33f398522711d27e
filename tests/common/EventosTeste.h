#pragma once
// The event loop of a window test: Processar lets what a window queued run
// (posted events, the deferred deletes of windows closed), Esperar runs it
// until a condition holds, EsperarTrabalho until a window's long work ends,
// FecharJanelas frees the top-level windows of a class a test left open.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QList>
#include <QPointer>

#ifdef QT_WIDGETS_LIB
#include <QApplication>
#include <QWidget>
#endif

// What a test allows an event it waits for before it fails: a guard against
// a hang, never a measure of speed (a busy machine takes its time).
inline constexpr int ESPERA_MAXIMA_EVENTO_MS = 120000;

// Rounds of deferred deletes and queued events: a window closed in one round
// may post more work for the next.
inline void Processar(int rodadas = 3)
{
    for (int i = 0; i < rodadas; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Runs the event loop until the condition holds or `ms` milliseconds are
// over; whether it holds. With apagarAdiados the windows closed meanwhile are
// deleted as they go (outside an event loop nothing else deletes them).
template <class Condicao>
bool Esperar(Condicao condicao, int ms = ESPERA_MAXIMA_EVENTO_MS, bool apagarAdiados = false)
{
    const QDeadlineTimer prazo(ms);
    while (!condicao() && !prazo.hasExpired()) {
        if (apagarAdiados)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return condicao();
}

// Runs the event loop until the condition holds while a long run goes on: the
// guard counts from the last change of the run's mark (its position, its
// lines), so a run that takes its time on a busy machine is waited for as long
// as it moves, and one that stops moving fails after `ms`; whether it holds.
template <class Condicao, class Marca>
bool EsperarAvancando(Condicao condicao, Marca marca, int ms = ESPERA_MAXIMA_EVENTO_MS)
{
    auto visto = marca();
    QDeadlineTimer prazo(ms);
    while (!condicao() && !prazo.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (auto agora = marca(); agora != visto) {
            visto = agora;
            prazo.setRemainingTime(ms);
        }
    }
    return condicao();
}

// Runs the event loop while the window's long work runs (Rodando()) or for
// `ms` milliseconds at most, then once more for what its end queued; whether
// the work ended.
template <class Janela>
bool EsperarTrabalho(Janela &janela, int ms = ESPERA_MAXIMA_EVENTO_MS)
{
    const bool terminou = Esperar([&janela] { return !janela.Rodando(); }, ms);
    QCoreApplication::processEvents();
    return terminou;
}

#ifdef QT_WIDGETS_LIB
// The first open top-level window of the class; null when there is none.
template <class Janela>
Janela *JanelaAberta()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *j = qobject_cast<Janela *>(w))
            return j;
    return nullptr;
}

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
