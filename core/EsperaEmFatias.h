#pragma once
// The one way a thread that must stay usable (the window's) waits for
// something another thread or the database does: a slice at a time, told
// between two slices to whoever shows the wait (the window's events served,
// the wait window with "Parar" after two seconds), which may say stop.

#include <QtGlobal>

#include <functional>

// Who is told while a thread waits a slice at a time: every slice with the
// time waited so far, and once when the wait is over.
class TAvisoEspera {
public:
    virtual ~TAvisoEspera() = default;
    // Returns false to stop waiting: the wait then raises EParadaPedida.
    virtual bool Aguardando(qint64 msEsperando) = 0;
    // The operation went on (or stopped) after having waited.
    virtual void FimDaEspera() = 0;
};

// How long a slice lasts when the caller names none.
inline constexpr qint64 FATIA_ESPERA_MS = 100;

// Waits for something: aguardar(ms) waits at most ms for it (ms < 0: as
// long as it takes) and says whether it came. With espera the wait goes a
// slice (fatia ms) at a time and espera is told between two (with the time
// waited so far), FimDaEspera once at the end when it was told at all:
// EParadaPedida when it says stop. seguir, asked after each slice that did
// not end the wait, ends it (false) or lets it go on; it may raise. Without
// espera the wait is one aguardar(-1), unless seguir is given: then it goes
// a slice at a time too, asking seguir between two. Whether what it waited
// for came.
bool AguardarEmFatias(TAvisoEspera *espera, const std::function<bool(qint64 ms)> &aguardar,
                      const std::function<bool()> &seguir = {}, qint64 fatia = FATIA_ESPERA_MS);
