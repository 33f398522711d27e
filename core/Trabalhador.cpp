#include "core/Trabalhador.h"

#include <QEventLoop>
#include <QThread>

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

struct TTrabalhador::TFila {
    std::mutex mutex;
    std::condition_variable mudou;
    std::function<void()> tarefa;  // given, not yet taken by the thread
    std::function<void()> avisar;  // tells its end to the owner
    bool ocupada = false;          // a task given has not ended
    bool encerrar = false;
};

TTrabalhador::TTrabalhador(QObject *dono) : QObject(dono) {}

TTrabalhador::~TTrabalhador()
{
    Encerrar();
}

void TTrabalhador::ManterThread(std::function<void()> aoEncerrar)
{
    m_manter = true;
    m_aoEncerrar = std::move(aoEncerrar);
}

void TTrabalhador::IniciarThreadDuradoura()
{
    m_fila = std::make_shared<TFila>();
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
            }
            fila->mudou.notify_all();
            avisar();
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
    }
    m_fila->mudou.notify_all();
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_fila.reset();
}

void TTrabalhador::Iniciar(TTarefa tarefa)
{
    PararEEsperar();
    m_acompanhamento.Reiniciar();
    m_erro.clear();
    m_interrompido = false;
    const int geracao = ++m_geracao;
    auto fim = std::make_shared<TFim>();
    m_fim = fim;
    TAcompanhamento *acompanhamento = &m_acompanhamento;
    auto executar = [tarefa = std::move(tarefa), acompanhamento, fim] {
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
        // the thread before it goes, so the thread never posts to a gone object.
        {
            std::lock_guard<std::mutex> trava(m_fila->mutex);
            m_fila->ocupada = true;
            m_fila->tarefa = std::move(executar);
            m_fila->avisar = [this, terminou] { QMetaObject::invokeMethod(this, terminou, Qt::QueuedConnection); };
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
        m_acompanhamento.PedirParada();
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
