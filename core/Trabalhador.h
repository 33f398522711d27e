#pragma once
// A worker thread owned by the window or model that starts it.
//
// The owner starts a task (Iniciar); the task runs on a thread of its own with
// the worker's feedback object, which it polls for a stop and through which it
// reports progress and memo lines. A task that needs the database opens its
// own connection inside the task, from the connection settings the owner
// captured on its thread (TDConexaoDaThread).
//
// The owner never leaves a thread behind: a new Iniciar first stops and waits
// for the task still running, and so does the destructor (call PararEEsperar
// earlier where the task uses something the owner frees first). When a task
// ends by itself, Terminou is emitted on the owner's thread, after the thread
// is gone (a kept thread: after the task has ended and let go of what it held). A task's exception ends it: its message is in Erro (a requested
// stop, EParadaPedida, only sets Interrompido). A task asked to stop is
// Interrompido unless it had marked its feedback Concluido (its work kept
// whole before the stop could undo anything).
//
// A worker told to keep its thread (ManterThread) runs every task on one
// thread that lives from its first task until Encerrar or its end: what the
// tasks keep there (a database connection, which cannot move between
// threads) serves the next ones, and the closing routine frees it on that
// same thread.
//
// A task that may never come back (a log-in to a server that takes no new
// connection) is let go instead of waited for (Soltar): its thread ends on
// its own once it returns, touching nothing of the owner's.

#include "core/Acompanhamento.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QThread;

class TTrabalhador : public QObject {
    Q_OBJECT
public:
    using TTarefa = std::function<void(TAcompanhamento &acompanhamento)>;

    explicit TTrabalhador(QObject *dono = nullptr);
    ~TTrabalhador() override;

    // Starts the task on a new thread, after stopping and waiting for the one
    // still running (whose Terminou is then not emitted). The feedback starts
    // afresh.
    void Iniciar(TTarefa tarefa);
    // Asks the running task to stop; returns at once.
    void Parar();
    // Waits for the running task (blocking) and frees its thread; Erro and
    // Interrompido tell how it ended, but no Terminou is emitted.
    void Esperar();
    void PararEEsperar();
    // Returns once the running task has ended, serving this thread's events
    // meanwhile (the windows keep painting and answering, Terminou is emitted
    // and its receivers run); at once when nothing runs. The one way a window
    // waits for its worker.
    void Aguardar();
    // Parar, then Aguardar. Where a window closes during a run.
    void PararEAguardar();
    bool Rodando() const { return m_rodando; }

    // From now on the tasks run one after another on one lasting thread
    // (started by the next Iniciar); aoEncerrar runs on that thread when it
    // ends. Call before Iniciar.
    void ManterThread(std::function<void()> aoEncerrar = {});
    // Stops the running task and waits for it, then ends the lasting thread
    // (its closing routine run) and waits for it. The destructor does it; a
    // later Iniciar starts a new thread.
    void Encerrar();
    // Waits up to ms (no event served) for the running task to end; whether
    // nothing runs any more (Esperar then frees it at once).
    bool AguardarFim(qint64 ms);
    // The running task's end is told to nobody (no Terminou), as after
    // Esperar: for an owner that waits for it a slice at a time, serving
    // its events meanwhile, before Esperar or Soltar.
    void CalarFim() { ++m_geracao; }
    // Encerrar without waiting for a task that may never come back (a
    // log-in to a server that takes no new connection): the task is asked
    // to stop and its thread let go, to end on its own once the task
    // returns (a lasting thread's closing routine then run there, closing
    // what it kept). Nothing of this object is touched by it meanwhile: the
    // feedback object it was given stays its own, told to nobody (a new one
    // serves the next task; connect again to Acompanhamento), and its end
    // is told to nobody. Where the owner cannot wait: it goes, or starts
    // another task at once.
    void Soltar();
    // Threads let go (Soltar) that have not ended yet; those that have are
    // freed here.
    static int ThreadsSoltas();

    TAcompanhamento &Acompanhamento() { return *m_acompanhamento; }
    // Of the last task that ended.
    const QString &Erro() const { return m_erro; }
    bool Interrompido() const { return m_interrompido; }

signals:
    void Terminou();

private:
    struct TFim {
        QString Erro;
        bool Interrompido = false;
    };
    // The lasting thread's next task and its state, shared with that thread.
    struct TFila;
    void Liberar();
    void IniciarThreadDuradoura();
    static std::shared_ptr<TAcompanhamento> NovoAcompanhamento();

    std::shared_ptr<TFim> m_fim;
    // Shared with the running task, which keeps it when it is let go.
    std::shared_ptr<TAcompanhamento> m_acompanhamento;
    QThread *m_thread = nullptr;  // the task's own, or the lasting one
    bool m_rodando = false;
    bool m_manter = false;
    std::function<void()> m_aoEncerrar;
    std::shared_ptr<TFila> m_fila;
    int m_geracao = 0;
    QString m_erro;
    bool m_interrompido = false;
};
