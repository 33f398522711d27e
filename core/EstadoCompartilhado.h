#pragma once
// A state one thread shares with another (a model and its worker, a window
// and a queue of work): every change made under its lock by one routine,
// which then tells every waiter.

#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <mutex>

template <class T>
class TEstadoCompartilhado {
public:
    // Changes the state under the lock, then tells every waiter.
    template <class F>
    void Mudar(F mudanca)
    {
        {
            std::lock_guard<std::mutex> trava(m_mutex);
            mudanca(m_estado);
        }
        m_mudou.notify_all();
    }
    // Reads the state under the lock.
    template <class F>
    auto Ler(F leitura)
    {
        std::lock_guard<std::mutex> trava(m_mutex);
        return leitura(m_estado);
    }
    // Waits until pronto holds of the state (at most ms, when ms >= 0), then
    // reads it under the same lock; pronto's last answer.
    template <class P, class F>
    bool AguardarELer(P pronto, F leitura, qint64 ms = -1)
    {
        std::unique_lock<std::mutex> trava(m_mutex);
        const auto condicao = [&] { return pronto(m_estado); };
        bool ok = true;
        if (ms < 0)
            m_mudou.wait(trava, condicao);
        else
            ok = m_mudou.wait_for(trava, std::chrono::milliseconds(ms), condicao);
        leitura(m_estado);
        return ok;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_mudou;
    T m_estado;
};
