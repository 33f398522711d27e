/*
 * Lets one thread cancel the statement another is running. TCancelavel installs the connection's
 * canceller and removes it on destruction, TComando marks a running statement, and the cancelling
 * calls act on that state under one mutex.
 */
#include "shell/logic/CancelamentoTrabalho.h"

#include "core/Acompanhamento.h"
#include "data/DBanco.h"
#include "data/DDriver.h"

#include <chrono>

void TCancelamentoTrabalho::Definir(std::function<void()> cancelador)
{
    {
        std::lock_guard<std::mutex> trava(m_mutex);
        m_cancelador = std::move(cancelador);
        m_pedido = false;
        m_emComando = false;
    }
    m_fimComando.notify_all();
}

void TCancelamentoTrabalho::Cancelar()
{
    std::unique_lock<std::mutex> trava(m_mutex);
    m_pedido = true;
    // The canceller is called with the lock held: the worker cannot take its
    // connection away meanwhile (it clears the canceller under the lock).
    while (m_emComando && m_cancelador) {
        m_cancelador();
        // Waiting releases the mutex, so that TComando's destructor can clear the flag. If 25 ms
        // pass first, the loop sends the cancel again.
        m_fimComando.wait_for(trava, std::chrono::milliseconds(INTERVALO_REPETICAO_MS),
                              [this] { return !m_emComando || !m_cancelador; });
    }
}

void TCancelamentoTrabalho::PedirCancelamento()
{
    std::lock_guard<std::mutex> trava(m_mutex);
    m_pedido = true;
    if (m_emComando && m_cancelador)
        m_cancelador();
}

bool TCancelamentoTrabalho::EmComando() const
{
    std::lock_guard<std::mutex> trava(m_mutex);
    return m_emComando;
}

TCancelamentoTrabalho::TCancelavel::TCancelavel(TCancelamentoTrabalho &c, TDBanco &banco)
    : TCancelavel(c, banco.Driver() ? banco.Driver()->Cancelador() : std::function<void()>())
{
}

TCancelamentoTrabalho::TCancelavel::TCancelavel(TCancelamentoTrabalho &c, std::function<void()> cancelador) : m_c(c)
{
    m_c.Definir(std::move(cancelador));
}

TCancelamentoTrabalho::TCancelavel::~TCancelavel()
{
    m_c.Definir({});
}

TCancelamentoTrabalho::TCancelavel::TComando::TComando(TCancelamentoTrabalho &c) : m_c(c)
{
    std::lock_guard<std::mutex> trava(m_c.m_mutex);
    // Tested and marked under one lock: a cancel either comes first and stops the statement here,
    // or finds it marked as running.
    if (m_c.m_pedido)
        throw EParadaPedida();
    m_c.m_emComando = true;
}

TCancelamentoTrabalho::TCancelavel::TComando::~TComando()
{
    {
        std::lock_guard<std::mutex> trava(m_c.m_mutex);
        m_c.m_emComando = false;
    }
    m_c.m_fimComando.notify_all();
}

void RelancarComoParada(const TAcompanhamento &a)
{
    if (a.PararPedido())
        throw EParadaPedida();
    // Needs an exception being handled; outside a catch this would end the program.
    throw;
}
