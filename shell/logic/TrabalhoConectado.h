#pragma once
// A worker of a list (its count, its rows, their fingerprints) with the
// connection its lasting thread keeps from one task to the next and the
// canceller of the statements it runs there. The window's thread never waits
// for it logging in: a task still logging in when the owner must stop it
// (a new folder, the window closing) is let go, to end on its own, and the
// next task gets a thread, a connection and a canceller of its own; any
// other task is stopped, its statement cancelled, and its end waited for a
// slice at a time, the window's events served meanwhile.

#include <QString>

#include <functional>
#include <memory>

class QObject;
class TAvisoEspera;
class TCancelamentoTrabalho;
class TDConexaoMantida;
class TTrabalhador;

class TTrabalhoConectado {
public:
    // The worker's QObject belongs to dono (none: to this object).
    explicit TTrabalhoConectado(QObject *dono);
    // Encerrar.
    ~TTrabalhoConectado();
    TTrabalhoConectado(const TTrabalhoConectado &) = delete;
    TTrabalhoConectado &operator=(const TTrabalhoConectado &) = delete;

    TTrabalhador &Trabalhador() { return *m_trabalhador; }
    // What the next task takes (captured by it, shared with it).
    const std::shared_ptr<TDConexaoMantida> &Conexao() const { return m_conexao; }
    const std::shared_ptr<TCancelamentoTrabalho> &Cancelamento() const { return m_cancelamento; }
    bool Rodando() const;

    // Stops the running task and returns once it has ended, its statement
    // cancelled (sent again until it ends) and its end waited for a slice at
    // a time told to espera (none: without a word); a task logging in, or
    // one whose wait espera says stop, is let go instead (TTrabalhador::
    // Soltar): whether it was. No Terminou of the task is told.
    bool Parar(TAvisoEspera *espera);
    // Parar, then the lasting thread ended with its connection (one let go
    // ends on its own, closing its own).
    void Encerrar(TAvisoEspera *espera = nullptr);

    // Run on the workers' threads before each of their log-ins, as part of
    // it: a test holds the threads there to see the window go on
    // meanwhile. Null (as the program runs): nothing.
    static void DefinirAntesDaConexao(std::function<void()> gancho);
    static void AntesDaConexao();

private:
    // A new connection and canceller for the tasks after one let go.
    void NovaConexao();

    TTrabalhador *m_trabalhador;
    std::unique_ptr<TTrabalhador> m_proprio;  // the worker when it has no other owner
    std::shared_ptr<TDConexaoMantida> m_conexao;
    std::shared_ptr<TCancelamentoTrabalho> m_cancelamento;
};
