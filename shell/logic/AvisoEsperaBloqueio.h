#pragma once
// When to show the "Aguardando outro usuário..." message while a save or
// command waits for another user's lock, and the user's "Parar".

#include "data/DBanco.h"

#include <QtGlobal>

// What the wait window says while the main window's close waits for a
// command still running (TFormEsperaBloqueio::AguardarFechamento).
inline constexpr const char MENSAGEM_ESPERA_FECHAMENTO[] = "Aguardando o fim do comando para fechar...";

class TAvisoEsperaBloqueio {
public:
    // The wait shown only after this long (a short wait passes unnoticed).
    static constexpr qint64 ESPERA_ANTES_DO_AVISO_MS = ::ESPERA_ANTES_DO_AVISO_MS;

    // Told the time waited so far: true when the message must be on screen.
    static bool MostrarAviso(qint64 msEsperando) { return msEsperando >= ESPERA_ANTES_DO_AVISO_MS; }

    // "Parar": the wait ends at the next try, and the operation with it.
    void PedirParada() { m_parar = true; }
    bool PararPedido() const { return m_parar; }
    // The wait is over: the next one starts without a stop.
    void Fim() { m_parar = false; }

private:
    bool m_parar = false;
};
