#include "core/Trabalhador.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <list>
#include <memory>
#include <mutex>
#include <utility>

struct TTrabalhador::TFila {
    std::mutex mutex;
    std::condition_variable mudou;
    std::function<void()> tarefa;  // given, not yet taken by the thread
    std::function<void()> avisar;  // tells its end to the owner
    bool ocupada = false;          // a task given has not ended
    bool encerrar = false;
    // The owner the end is told to; null once the thread was let go.
    TTrabalhador *dono = nullptr;
};

namespace {

// The threads let go (TTrabalhador::Soltar), until they end.
struct TThreadsSoltas {
    std::mutex mutex;
    std::list<QThread *> threads;
};

TThreadsSoltas &ThreadsSoltasDoProcesso()
{
    static TThreadsSoltas *soltas = new TThreadsSoltas;  // never freed: a thread let go may outlive the statics
    return *soltas;
}

void GuardarThreadSolta(QThread *thread)
{
    if (!thread)
        return;
    TThreadsSoltas &s = ThreadsSoltasDoProcesso();
    const std::lock_guard<std::mutex> trava(s.mutex);
    s.threads.push_back(thread);
}

}  // namespace

TTrabalhador::TTrabalhador(QObject *dono) : QObject(dono), m_acompanhamento(NovoAcompanhamento()) {}

TTrabalhador::~TTrabalhador()
{
    Encerrar();
}

std::shared_ptr<TAcompanhamento> TTrabalhador::NovoAcompanhamento()
{
    // Freed where its last holder lets it go: on the owner's thread as a
    // rule, on a thread let go when that one outlived the owner (nothing is
    // connected to it by then, and nothing is posted to it).
    return std::shared_ptr<TAcompanhamento>(new TAcompanhamento, [](TAcompanhamento *a) {
        a->disconnect();
        delete a;
    });
}

void TTrabalhador::ManterThread(std::function<void()> aoEncerrar)
{
    m_manter = true;
    m_aoEncerrar = std::move(aoEncerrar);
}

void TTrabalhador::IniciarThreadDuradoura()
{
    m_fila = std::make_shared<TFila>();
    m_fila->dono = this;
    m_thread = QThread::create([fila = m_fila, aoEncerrar = m_aoEncerrar] {
        for (;;) {
            std::function<void()> tarefa, avisar;
            {
                std::unique_lock<std::mutex> trava(fila->mutex);
                fila->mudou.wait(trava, [&] { return fila->tarefa || fila->encerrar; });
                if (!fila->tarefa)
                    break;
                tarefa = std::move(fila->tarefa);
                avisar = std::move(fila->avisar);
                fila->tarefa = nullptr;
                fila->avisar = nullptr;
            }
            tarefa();
            tarefa = nullptr;  // what it held goes before the owner hears of its end
            {
                std::lock_guard<std::mutex> trava(fila->mutex);
                fila->ocupada = false;
                // Posted under the lock: an owner letting the thread go
                // (or gone) is told nothing.
                if (fila->dono)
                    QMetaObject::invokeMethod(fila->dono, std::move(avisar), Qt::QueuedConnection);
            }
            fila->mudou.notify_all();
        }
        if (aoEncerrar)
            aoEncerrar();
    });
    m_thread->setObjectName(QStringLiteral("TarvoTrabalhador"));
    m_thread->start();
}

void TTrabalhador::Encerrar()
{
    PararEEsperar();
    if (!m_fila)
        return;
    {
        std::lock_guard<std::mutex> trava(m_fila->mutex);
        m_fila->encerrar = true;
        m_fila->dono = nullptr;
    }
    m_fila->mudou.notify_all();
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_fila.reset();
}

void TTrabalhador::Soltar()
{
    if (!m_rodando) {
        Encerrar();
        return;
    }
    m_acompanhamento->PedirParada();
    // The task keeps its feedback object, told to nobody; the next has its own.
    m_acompanhamento->disconnect();
    m_acompanhamento = NovoAcompanhamento();
    ++m_geracao;  // its end is not reported
    m_rodando = false;
    m_fim.reset();
    m_erro.clear();
    m_interrompido = true;
    if (m_fila) {
        {
            std::lock_guard<std::mutex> trava(m_fila->mutex);
            m_fila->encerrar = true;
            m_fila->dono = nullptr;
        }
        m_fila->mudou.notify_all();
        m_fila.reset();
    } else {
        disconnect(m_thread, nullptr, this, nullptr);
    }
    GuardarThreadSolta(std::exchange(m_thread, nullptr));
}

int TTrabalhador::ThreadsSoltas()
{
    TThreadsSoltas &s = ThreadsSoltasDoProcesso();
    const std::lock_guard<std::mutex> trava(s.mutex);
    for (auto it = s.threads.begin(); it != s.threads.end();) {
        if ((*it)->isFinished()) {
            (*it)->wait();
            delete *it;
            it = s.threads.erase(it);
        } else
            ++it;
    }
    return int(s.threads.size());
}

void TTrabalhador::Iniciar(TTarefa tarefa)
{
    PararEEsperar();
    m_acompanhamento->Reiniciar();
    m_erro.clear();
    m_interrompido = false;
    const int geracao = ++m_geracao;
    auto fim = std::make_shared<TFim>();
    m_fim = fim;
    auto executar = [tarefa = std::move(tarefa), acompanhamento = m_acompanhamento, fim] {
        try {
            tarefa(*acompanhamento);
        } catch (const EParadaPedida &) {
            fim->Interrompido = true;
        } catch (const TExcecao &e) {
            fim->Erro = e.Mensagem();
        } catch (const std::exception &e) {
            fim->Erro = QString::fromLocal8Bit(e.what());
        } catch (...) {
            fim->Erro = QStringLiteral("Erro desconhecido.");
        }
        // A stop the task could no longer honour (it had its work kept)
        // interrupted nothing.
        if (acompanhamento->PararPedido() && !acompanhamento->Concluido())
            fim->Interrompido = true;
    };
    // Queued to this object's thread; dropped when this object is gone or a
    // newer task replaced the one that ended.
    auto terminou = [this, geracao] {
        if (geracao != m_geracao || !m_rodando)
            return;
        Liberar();
        emit Terminou();
    };
    m_rodando = true;
    if (m_manter) {
        if (!m_fila)
            IniciarThreadDuradoura();
        // The end is told after the task is marked over; the owner waits for
        // the thread before it goes (or lets it go, and is told nothing), so
        // the thread never posts to a gone object.
        {
            std::lock_guard<std::mutex> trava(m_fila->mutex);
            m_fila->ocupada = true;
            m_fila->tarefa = std::move(executar);
            m_fila->avisar = std::move(terminou);
        }
        m_fila->mudou.notify_all();
        return;
    }
    m_thread = QThread::create(std::move(executar));
    connect(m_thread, &QThread::finished, this, terminou, Qt::QueuedConnection);
    // Its name in the system's thread list (at most 15 letters show).
    m_thread->setObjectName(QStringLiteral("TarvoTrabalhador"));
    m_thread->start();
}

void TTrabalhador::Parar()
{
    if (m_rodando)
        m_acompanhamento->PedirParada();
}

void TTrabalhador::Esperar()
{
    if (!m_rodando)
        return;
    ++m_geracao;  // the queued end of this task is no longer reported
    Liberar();
}

void TTrabalhador::PararEEsperar()
{
    Parar();
    Esperar();
}

bool TTrabalhador::AguardarFim(qint64 ms)
{
    if (!m_rodando)
        return true;
    if (m_fila) {
        std::unique_lock<std::mutex> trava(m_fila->mutex);
        return m_fila->mudou.wait_for(trava, std::chrono::milliseconds(std::max<qint64>(ms, 0)),
                                      [this] { return !m_fila->ocupada; });
    }
    return m_thread->wait(QDeadlineTimer(std::max<qint64>(ms, 0)));
}

void TTrabalhador::Aguardar()
{
    if (!Rodando())
        return;
    // Terminou is queued to this thread: it cannot come before the loop runs.
    QEventLoop espera;
    connect(this, &TTrabalhador::Terminou, &espera, &QEventLoop::quit);
    espera.exec();
}

void TTrabalhador::PararEAguardar()
{
    Parar();
    Aguardar();
}

void TTrabalhador::Liberar()
{
    m_rodando = false;
    if (m_fila) {
        std::unique_lock<std::mutex> trava(m_fila->mutex);
        m_fila->mudou.wait(trava, [this] { return !m_fila->ocupada; });
    } else {
        QThread *t = m_thread;
        m_thread = nullptr;
        t->wait();
        delete t;
    }
    if (m_fim) {
        m_erro = m_fim->Erro;
        m_interrompido = m_fim->Interrompido;
        m_fim.reset();
    }
}
