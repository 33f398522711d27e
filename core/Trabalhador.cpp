#include "core/Trabalhador.h"

#include <QEventLoop>
#include <QThread>

#include <exception>
#include <memory>

TTrabalhador::TTrabalhador(QObject *dono) : QObject(dono) {}

TTrabalhador::~TTrabalhador()
{
    PararEEsperar();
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
    m_thread = QThread::create([tarefa = std::move(tarefa), acompanhamento, fim] {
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
        if (acompanhamento->PararPedido())
            fim->Interrompido = true;
    });
    // Queued to this object's thread; dropped when this object is gone or a
    // newer task replaced the one that ended.
    connect(m_thread, &QThread::finished, this, [this, geracao, fim] {
        if (geracao != m_geracao || !m_thread)
            return;
        Liberar();
        emit Terminou();
    }, Qt::QueuedConnection);
    // Its name in the system's thread list (at most 15 letters show).
    m_thread->setObjectName(QStringLiteral("TarvoTrabalhador"));
    m_thread->start();
}

void TTrabalhador::Parar()
{
    if (m_thread)
        m_acompanhamento.PedirParada();
}

void TTrabalhador::Esperar()
{
    if (!m_thread)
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
    QThread *t = m_thread;
    m_thread = nullptr;
    t->wait();
    delete t;
    if (m_fim) {
        m_erro = m_fim->Erro;
        m_interrompido = m_fim->Interrompido;
        m_fim.reset();
    }
}
