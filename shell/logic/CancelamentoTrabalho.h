#pragma once
// The way to cancel the statement a list model's worker runs on its own
// connection: the worker sets the connection's canceller while it is open
// and marks each statement it runs; the model's thread asks for the cancel.
//
// A cancel asked for while no statement runs keeps the worker from starting
// its next one (it raises EParadaPedida instead), and one asked for while a
// statement runs is sent again until that statement has ended: a cancel that
// reaches the server just before the statement does is not lost.

#include <condition_variable>
#include <functional>
#include <mutex>

class TAcompanhamento;
class TDBanco;

class TCancelamentoTrabalho {
public:
    // How often the cancel is sent again while the statement still runs
    // (a server's cancel goes on the connection's own key, no log-in: cheap).
    static constexpr int INTERVALO_REPETICAO_MS = 25;

    // Cancels the statement the worker runs and returns once it has ended
    // (at once when none runs); the worker's next statement does not start.
    // On the model's thread.
    void Cancelar();
    // The same without waiting: the statement the worker runs now is sent the
    // cancel once (call it again to send it again) and its next one does not
    // start. Any thread.
    void PedirCancelamento();
    // Whether the worker runs a statement now (between its TComando's start
    // and end). Any thread.
    bool EmComando() const;

    // Within the worker, after its connection has opened: its statements
    // can be cancelled until this goes (before the connection closes). A
    // new one forgets the cancel asked for the previous task.
    class TCancelavel {
    public:
        TCancelavel(TCancelamentoTrabalho &c, TDBanco &banco);
        // The same with a canceller of the caller's own (empty: none).
        TCancelavel(TCancelamentoTrabalho &c, std::function<void()> cancelador);
        ~TCancelavel();
        TCancelavel(const TCancelavel &) = delete;
        TCancelavel &operator=(const TCancelavel &) = delete;

        // While it lives, a statement of the worker runs. EParadaPedida when
        // a cancel has been asked for.
        class TComando {
        public:
            explicit TComando(TCancelamentoTrabalho &c);
            ~TComando();
            TComando(const TComando &) = delete;
            TComando &operator=(const TComando &) = delete;

        private:
            TCancelamentoTrabalho &m_c;
        };

    private:
        TCancelamentoTrabalho &m_c;
    };

private:
    void Definir(std::function<void()> cancelador);

    mutable std::mutex m_mutex;
    std::condition_variable m_fimComando;
    std::function<void()> m_cancelador;
    bool m_pedido = false;     // a cancel asked for during this task
    bool m_emComando = false;  // the worker runs a statement
};

// Within a worker's catch: throws the failure being handled again, or, when
// a stop was asked for, EParadaPedida in its place (the statement the stop
// cancelled on the server fails with the server's own error).
[[noreturn]] void RelancarComoParada(const TAcompanhamento &a);
