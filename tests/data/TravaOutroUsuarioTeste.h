#pragma once
// Another user holding a table of a test server: a connection of its own, on
// a thread of its own, takes an ACCESS EXCLUSIVE lock on the table and keeps
// it until Soltar, or until the time given has passed (by default the hang
// guard: a test that fails never hangs on it, and one that takes its time on
// a busy machine keeps it). The constructor returns once the lock is held, or its
// taking failed (Erro). The lock's transaction is rolled back, unless Soltar
// gives it a change to commit as the lock goes.

#include "common/EventosTeste.h"
#include "data/BancoTeste.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "core/Excecoes.h"

#include <QString>
#include <QVariantList>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class TTravaOutroUsuario {
public:
    TTravaOutroUsuario(const TBancoTeste &t, const QString &tabela,
                       std::chrono::milliseconds ate = std::chrono::milliseconds(ESPERA_MAXIMA_EVENTO_MS))
    {
        m_thread = std::thread([this, &t, tabela, ate] {
            std::unique_ptr<TDBanco> outro;
            try {
                outro = t.NovaConexao();
                outro->IniciarTransacao();
                TDConsulta(*outro).Executar(QStringLiteral("LOCK TABLE ") + tabela
                                            + QStringLiteral(" IN ACCESS EXCLUSIVE MODE"));
            } catch (const TExcecao &e) {
                m_erro = e.Mensagem();
            } catch (const std::exception &e) {
                m_erro = QString::fromLocal8Bit(e.what());
            }
            std::unique_lock<std::mutex> trava(m_mutex);
            m_pronta = true;
            m_mudou.notify_all();
            if (m_erro.isEmpty()) {
                m_mudou.wait_for(trava, ate, [this] { return m_soltar; });
                if (m_comando.isEmpty()) {
                    outro->CancelarTransacao();
                    m_acabou = true;
                    m_mudou.notify_all();
                    return;
                }
                try {
                    TDConsulta(*outro).Executar(m_comando, m_valores);
                    outro->ConfirmarTransacao();
                    m_confirmada = true;
                } catch (const TExcecao &e) {
                    m_erro = e.Mensagem();
                    outro->CancelarTransacao();
                }
                m_mudou.notify_all();
            }
        });
        std::unique_lock<std::mutex> trava(m_mutex);
        m_mudou.wait(trava, [this] { return m_pronta; });
    }
    ~TTravaOutroUsuario()
    {
        Soltar();
        m_thread.join();
    }
    TTravaOutroUsuario(const TTravaOutroUsuario &) = delete;
    TTravaOutroUsuario &operator=(const TTravaOutroUsuario &) = delete;

    // Lets the table go (at once; the other user's transaction ends on its thread).
    void Soltar()
    {
        std::lock_guard<std::mutex> trava(m_mutex);
        m_soltar = true;
        m_mudou.notify_all();
    }
    // Lets the table go with a change of the other user's, run in the lock's
    // transaction and committed with it; returns once it is committed (true)
    // or failed (Erro).
    bool SoltarConfirmando(const QString &comando, const QVariantList &valores = {})
    {
        std::unique_lock<std::mutex> trava(m_mutex);
        m_comando = comando;
        m_valores = valores;
        m_soltar = true;
        m_mudou.notify_all();
        m_mudou.wait(trava, [this] { return m_confirmada || m_acabou || !m_erro.isEmpty(); });
        return m_confirmada;
    }
    // Why the lock was not taken; empty when it was.
    const QString &Erro() const { return m_erro; }

private:
    std::mutex m_mutex;
    std::condition_variable m_mudou;
    bool m_pronta = false, m_soltar = false, m_confirmada = false, m_acabou = false;
    QString m_erro;
    QString m_comando;
    QVariantList m_valores;
    std::thread m_thread;
};
