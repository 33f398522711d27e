// The feedback object of long work and the owned worker thread.
#include "common/CasosTeste.h"
#include "common/EventosTeste.h"
#include "common/ThreadsTeste.h"
#include "core/Acompanhamento.h"
#include "core/MensagensSQLite.h"
#include "core/Trabalhador.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>

TEST(Acompanhamento, StopAskedFromAnotherThreadIsSeenAndRaisedByTheCheck)
{
    TAcompanhamento a;
    int avisos = 0;
    QObject::connect(&a, &TAcompanhamento::ParadaSolicitada, [&] { ++avisos; });
    EXPECT_FALSE(a.PararPedido());
    EXPECT_NO_THROW(a.VerificarParada());
    QThread *t = QThread::create([&a] { a.PedirParada(); });
    t->start();
    t->wait();
    delete t;
    EXPECT_TRUE(a.PararPedido());
    EXPECT_THROW(a.VerificarParada(), EParadaPedida);
    a.PedirParada();  // a second request is not a second notice
    EXPECT_EQ(avisos, 1);
    a.Reiniciar();
    EXPECT_FALSE(a.PararPedido());
}

TEST(Acompanhamento, ProgressIsThinnedButKeepsTheLastPosition)
{
    struct Caso {
        int maximo;
        int maxAvisos;
    };
    for (const Caso c : {Caso{6, 6}, Caso{100000, 202}, Caso{0, 1}}) {
        SCOPED_TRACE(c.maximo);
        TAcompanhamento a;
        QList<QPair<int, int>> avisos;
        QObject::connect(&a, &TAcompanhamento::Progresso, [&](int p, int m) { avisos << qMakePair(p, m); });
        a.DefinirMaximo(c.maximo);
        for (int i = 0; i < c.maximo; ++i)
            a.Avancar();
        if (c.maximo == 0)
            a.DefinirPosicao(0);
        ASSERT_FALSE(avisos.isEmpty()) << c.maximo;
        EXPECT_LE(avisos.size(), c.maxAvisos) << c.maximo;
        EXPECT_EQ(avisos.last(), qMakePair(c.maximo, c.maximo)) << c.maximo;
        EXPECT_EQ(a.Posicao(), c.maximo);
        for (int i = 1; i < avisos.size(); ++i)
            EXPECT_GT(avisos[i].first, avisos[i - 1].first) << c.maximo;
    }
}

TEST(Acompanhamento, ProgressOutOfAMaximumStartsAfreshOnANewMaximumOrAStepBack)
{
    TAcompanhamento a;
    QList<QPair<int, int>> avisos;
    QObject::connect(&a, &TAcompanhamento::Progresso, [&](int p, int m) { avisos << qMakePair(p, m); });
    a.DefinirProgresso(0, 0);
    a.DefinirProgresso(1, 3);
    a.DefinirProgresso(3, 3);
    a.DefinirProgresso(2, 3);  // a second pass over the same count
    a.DefinirProgresso(4, 5);
    EXPECT_EQ(avisos, (QList<QPair<int, int>>{{0, 0}, {1, 3}, {3, 3}, {2, 3}, {4, 5}}));
    EXPECT_EQ(a.Posicao(), 4);
    EXPECT_EQ(a.Maximo(), 5);
    // A run ending short of its maximum: the thinned-out last position still goes, once.
    avisos.clear();
    a.DefinirProgresso(0, 1000);
    a.DefinirProgresso(3, 1000);
    a.AvisarPosicaoFinal();
    a.AvisarPosicaoFinal();
    EXPECT_EQ(avisos, (QList<QPair<int, int>>{{0, 1000}, {3, 1000}}));
}

TEST(Acompanhamento, HeldLinesAreWrittenInOrderWhenDeliveredAndGoneWhenDropped)
{
    TAcompanhamento a;
    QStringList sinais;
    QObject::connect(&a, &TAcompanhamento::Linha, [&](const QString &l) { sinais << l; });
    a.Escrever(QStringLiteral("antes"));
    a.ReterLinhas();
    a.EscreverErro(QStringLiteral("descartada"));
    a.DescartarLinhas();
    a.ReterLinhas();
    a.EscreverAviso(QStringLiteral("um"));
    a.Escrever(QStringLiteral("dois"));
    EXPECT_EQ(a.Linhas(), QStringList{QStringLiteral("antes")});
    a.EntregarLinhas();
    a.Escrever(QStringLiteral("depois"));
    const QStringList esperadas{QStringLiteral("antes"), QStringLiteral("AVISO: um"), QStringLiteral("dois"),
                                QStringLiteral("depois")};
    EXPECT_EQ(a.Linhas(), esperadas);
    EXPECT_EQ(sinais, esperadas);
}

// A warning line built whole by its caller is the line EscreverAviso writes
// for its text: SQLite's or the server's English said in Portuguese there
// too, wherever it stands (also within quotes), and the rest as it came. A
// line without the start of a warning is taken as the text.
TEST(Acompanhamento, AWarningLineBuiltWholeIsTheLineOfItsText)
{
    const char *const textos[] = {
        "linha 2 ignorada: código da estação \"12A 45\" inválido.",
        "linha 3 ignorada: UNIQUE constraint failed: Cotas.RegistroID Unable to fetch row.",
        "linha 4 ignorada: código da estação \"ERROR: 1\" inválido.",
        "linha 5 ignorada: database disk image is malformed.",
        "o arquivo termina sem o registro 99.",
        "",
    };
    for (const char *t : textos) {
        const QString texto = QString::fromUtf8(t);
        TAcompanhamento esperado, inteira, semInicio;
        QStringList sinais;
        QObject::connect(&inteira, &TAcompanhamento::Linha, [&](const QString &l) { sinais << l; });
        esperado.EscreverAviso(texto);
        inteira.EscreverLinhaAviso(TAcompanhamento::InicioAviso() + texto);
        semInicio.EscreverLinhaAviso(texto);
        EXPECT_EQ(inteira.Linhas(), esperado.Linhas()) << t;
        EXPECT_EQ(sinais, esperado.Linhas()) << t;
        EXPECT_EQ(semInicio.Linhas(), esperado.Linhas()) << t;
    }
    // The database's English is said in Portuguese, the rest kept.
    TAcompanhamento a;
    a.EscreverLinhaAviso(QStringLiteral("AVISO: linha 5 ignorada: database disk image is malformed."));
    EXPECT_EQ(a.Linhas(), QStringList{QStringLiteral("AVISO: linha 5 ignorada: ") + QString::fromUtf8(MSG_BANCO_DANIFICADO)
                                      + QLatin1Char('.')});
}

// A line its caller built around a caught failure ("ERRO: " + the message)
// reaches the memo with the database's English said in Portuguese, once, as
// the error line of the same text does; a Portuguese line is written as it is.
TEST(Acompanhamento, ALineBuiltAroundAFailureIsSaidInPortugueseOnce)
{
    const char *const falhas[] = {
        "Falha ao consultar o banco de dados: database is locked Unable to fetch row",
        "no such column: Valr Unable to execute statement",
        "interrupted",
    };
    for (const char *f : falhas) {
        const QString falha = QString::fromUtf8(f);
        TAcompanhamento linha, erro;
        QStringList sinais;
        QObject::connect(&linha, &TAcompanhamento::Linha, [&](const QString &l) { sinais << l; });
        linha.Escrever(QStringLiteral("ERRO: ") + falha);
        erro.EscreverErro(falha);
        ASSERT_EQ(linha.Linhas().size(), 1);
        EXPECT_EQ(linha.Linhas(), erro.Linhas()) << f;
        EXPECT_EQ(sinais, linha.Linhas()) << f;
        EXPECT_EQ(linha.Linhas().first(), QStringLiteral("ERRO: ") + TraduzirMensagemSQLite(falha)) << f;
        EXPECT_NE(linha.Linhas().first(), QStringLiteral("ERRO: ") + falha) << f;
    }
    TAcompanhamento a;
    const QString portugues = QStringLiteral("12 registros de Cotas importados.");
    a.Escrever(portugues);
    EXPECT_EQ(a.Linhas(), QStringList{portugues});
}

TEST(Acompanhamento, LinesAndProgressOfAWorkerReachTheOwnersThreadQueued)
{
    TAcompanhamento a;
    QStringList linhas;
    QList<Qt::HANDLE> threads;
    int ultimo = -1;
    QObject receptor;
    QObject::connect(&a, &TAcompanhamento::Linha, &receptor, [&](const QString &l) {
        linhas << l;
        threads << QThread::currentThreadId();
    });
    QObject::connect(&a, &TAcompanhamento::Progresso, &receptor, [&](int p, int) { ultimo = p; });
    QThread *t = QThread::create([&a] {
        a.DefinirMaximo(3);
        for (int i = 1; i <= 3; ++i) {
            a.Escrever(QStringLiteral("linha %1").arg(i));
            a.Avancar();
        }
    });
    t->start();
    t->wait();
    delete t;
    // Nothing arrived while the owner's loop did not run; the values are kept all the same.
    EXPECT_TRUE(linhas.isEmpty());
    EXPECT_EQ(a.Linhas(), (QStringList{"linha 1", "linha 2", "linha 3"}));
    EXPECT_EQ(a.Posicao(), 3);
    QCoreApplication::processEvents();
    EXPECT_EQ(linhas, a.Linhas());
    EXPECT_EQ(ultimo, 3);
    for (Qt::HANDLE h : threads)
        EXPECT_EQ(h, QThread::currentThreadId());
}

TEST(Trabalhador, RunsOnItsOwnThreadAndTellsTheEndOnTheOwnersThread)
{
    const TThreadsAntes antes = ThreadsAssentadas();
    TTrabalhador w;
    Qt::HANDLE threadTarefa = nullptr;
    Qt::HANDLE threadFim = nullptr;
    QObject::connect(&w, &TTrabalhador::Terminou, [&] { threadFim = QThread::currentThreadId(); });
    w.Iniciar([&](TAcompanhamento &a) {
        threadTarefa = QThread::currentThreadId();
        a.Escrever(QStringLiteral("feito"));
    });
    EXPECT_TRUE(w.Rodando());
    ASSERT_TRUE(Esperar([&] { return threadFim != nullptr; }));
    EXPECT_NE(threadTarefa, QThread::currentThreadId());
    EXPECT_EQ(threadFim, QThread::currentThreadId());
    EXPECT_FALSE(w.Rodando());
    EXPECT_TRUE(w.Erro().isEmpty());
    EXPECT_FALSE(w.Interrompido());
    EXPECT_EQ(w.Acompanhamento().Linhas(), QStringList{"feito"});
    EXPECT_TRUE(ThreadsVoltamA(antes)) << NomesThreads().toStdString() << "; " << antes << " before";
}

TEST(Trabalhador, ExceptionsEndTheRunWithTheirMessageAndAStopIsNoError)
{
    struct Caso {
        std::function<void(TAcompanhamento &)> tarefa;
        QString erro;
        bool interrompido;
    };
    const QList<Caso> casos = {
        {[](TAcompanhamento &) { throw TExcecao(QStringLiteral("Falha ao acessar")); }, "Falha ao acessar", false},
        {[](TAcompanhamento &) { throw std::runtime_error("sem memoria"); }, "sem memoria", false},
        {[](TAcompanhamento &a) {
             a.PedirParada();
             a.VerificarParada();
         },
         QString(), true},
        // A stop asked of a task that ends without looking: it stopped nothing it knew of.
        {[](TAcompanhamento &a) { a.PedirParada(); }, QString(), true},
        // Asked once the task had its work kept: it stopped nothing.
        {[](TAcompanhamento &a) {
             a.MarcarConcluido();
             a.PedirParada();
         },
         QString(), false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        TTrabalhador w;
        bool fim = false;
        QObject::connect(&w, &TTrabalhador::Terminou, [&] { fim = true; });
        w.Iniciar(c.tarefa);
        ASSERT_TRUE(Esperar([&] { return fim; }));
        EXPECT_EQ(w.Erro(), c.erro);
        EXPECT_EQ(w.Interrompido(), c.interrompido);
    }
    // The next run starts neither stopped nor whole.
    TTrabalhador w;
    bool fim = false;
    QObject::connect(&w, &TTrabalhador::Terminou, [&] { fim = true; });
    w.Iniciar([](TAcompanhamento &a) {
        a.MarcarConcluido();
        a.PedirParada();
    });
    ASSERT_TRUE(Esperar([&] { return fim; }));
    fim = false;
    bool concluido = true, parada = true;
    w.Iniciar([&](TAcompanhamento &a) {
        concluido = a.Concluido();
        parada = a.PararPedido();
    });
    ASSERT_TRUE(Esperar([&] { return fim; }));
    EXPECT_FALSE(concluido);
    EXPECT_FALSE(parada);
    EXPECT_FALSE(w.Interrompido());
}

TEST(Trabalhador, DestroyedMidRunStopsAndWaitsLeavingNoThread)
{
    const TThreadsAntes antes = ThreadsAssentadas();
    std::atomic<int> passos{0};
    std::atomic_bool viuParada{false};
    int fins = 0;
    {
        TTrabalhador w;
        QObject::connect(&w, &TTrabalhador::Terminou, [&] { ++fins; });
        w.Iniciar([&](TAcompanhamento &a) {
            while (!a.PararPedido()) {
                ++passos;
                QThread::msleep(1);
            }
            viuParada = true;
        });
        while (passos.load() < 3)
            QThread::msleep(1);
        EXPECT_EQ(antes.Novas(), 1);
    }
    EXPECT_TRUE(viuParada.load());
    EXPECT_TRUE(ThreadsVoltamA(antes)) << NomesThreads().toStdString() << "; " << antes << " before";
    QCoreApplication::processEvents();
    EXPECT_EQ(fins, 0);  // the owner is gone: nothing is told
}

// With a thread per task and with a kept thread.
TEST(Trabalhador, ANewRunStopsTheOldOneWhoseEndIsNotTold)
{
    for (bool manter : {false, true}) {
        SCOPED_TRACE(manter ? "kept thread" : "thread per task");
        TTrabalhador w;
        if (manter)
            w.ManterThread();
        QStringList fins;
        QObject::connect(&w, &TTrabalhador::Terminou, [&] { fins << w.Acompanhamento().Linhas().join(','); });
        std::atomic_bool comecou{false};
        w.Iniciar([&](TAcompanhamento &a) {
            comecou = true;
            while (!a.PararPedido())
                QThread::msleep(1);
            a.Escrever(QStringLiteral("primeira"));
        });
        while (!comecou.load())
            QThread::msleep(1);
        w.Iniciar([](TAcompanhamento &a) { a.Escrever(QStringLiteral("segunda")); });
        ASSERT_TRUE(Esperar([&] { return !fins.isEmpty(); }));
        QCoreApplication::processEvents();
        // One end only, the second run's, with its own memo (not the first run's line).
        EXPECT_EQ(fins, QStringList{"segunda"});
        EXPECT_FALSE(w.Acompanhamento().PararPedido());
    }
}

TEST(Trabalhador, WaitingServesTheOwnersEventsAndReturnsAfterTheEndWasTold)
{
    TTrabalhador w;
    QStringList eventos;
    QObject::connect(&w, &TTrabalhador::Terminou, [&] { eventos << QStringLiteral("fim"); });
    // Aguardar lets the task run to its own end; a timer of the owner's thread fires meanwhile.
    std::atomic_bool liberar{false};
    w.Iniciar([&](TAcompanhamento &a) {
        while (!liberar.load())
            QThread::msleep(1);
        a.Escrever(QStringLiteral("terminou sozinha"));
    });
    QTimer::singleShot(20, [&] {
        eventos << QStringLiteral("timer");
        liberar = true;
    });
    w.Aguardar();
    EXPECT_FALSE(w.Rodando());
    EXPECT_FALSE(w.Interrompido());
    EXPECT_EQ(eventos, (QStringList{QStringLiteral("timer"), QStringLiteral("fim")}));
    EXPECT_EQ(w.Acompanhamento().Linhas(), QStringList{QStringLiteral("terminou sozinha")});

    // PararEAguardar: the stop reaches the task, the end is told before it returns.
    eventos.clear();
    w.Iniciar([](TAcompanhamento &a) {
        while (!a.PararPedido())
            QThread::msleep(1);
    });
    w.PararEAguardar();
    EXPECT_FALSE(w.Rodando());
    EXPECT_TRUE(w.Interrompido());
    EXPECT_EQ(eventos, QStringList{QStringLiteral("fim")});
    // Nothing running: both return at once.
    w.Aguardar();
    w.PararEAguardar();
    EXPECT_EQ(eventos, QStringList{QStringLiteral("fim")});
}

TEST(Trabalhador, AKeptThreadRunsEveryTaskOnOneThreadAndEndsThereWithItsClosingRoutine)
{
    const TThreadsAntes antes = ThreadsAssentadas();
    std::atomic<Qt::HANDLE> threadFechamento{nullptr};
    std::atomic<int> fechamentos{0};
    Qt::HANDLE primeira = nullptr;
    {
        TTrabalhador w;
        w.ManterThread([&] {
            threadFechamento = QThread::currentThreadId();
            ++fechamentos;
        });
        QStringList fins;
        QObject::connect(&w, &TTrabalhador::Terminou, [&] {
            fins << (w.Erro().isEmpty() ? w.Acompanhamento().Linhas().join(',') : QStringLiteral("erro: ") + w.Erro());
        });
        QList<Qt::HANDLE> threads;
        const auto tarefa = [&](const QString &linha) {
            return [&threads, linha](TAcompanhamento &a) {
                threads << QThread::currentThreadId();
                if (linha.isEmpty())
                    throw TExcecao(QStringLiteral("falhou"));
                a.Escrever(linha);
            };
        };
        for (const QString &linha : {QStringLiteral("um"), QString(), QStringLiteral("tres")}) {
            SCOPED_TRACE(linha.toStdString());
            const qsizetype n = fins.size();
            w.Iniciar(tarefa(linha));
            ASSERT_TRUE(Esperar([&] { return fins.size() > n; }));
            EXPECT_FALSE(w.Rodando());
            // Between tasks the thread stays, waiting for the next one.
            EXPECT_EQ(antes.Novas(), 1);
        }
        EXPECT_EQ(fins, (QStringList{"um", "erro: falhou", "tres"}));
        ASSERT_EQ(threads.size(), 3);
        primeira = threads.first();
        EXPECT_NE(primeira, QThread::currentThreadId());
        EXPECT_EQ(threads.count(primeira), 3);

        EXPECT_EQ(fechamentos.load(), 0);

        // Ended: closed on its own thread; a later task starts another.
        w.Encerrar();
        EXPECT_EQ(fechamentos.load(), 1);
        EXPECT_EQ(threadFechamento.load(), primeira);
        EXPECT_TRUE(ThreadsVoltamA(antes)) << NomesThreads().toStdString() << "; " << antes << " before";
        threads.clear();
        w.Iniciar(tarefa(QStringLiteral("de novo")));
        w.Aguardar();
        EXPECT_EQ(fins.last(), QStringLiteral("de novo"));
        EXPECT_EQ(fechamentos.load(), 1);
    }
    // The destructor ended the second thread too, closing it there.
    EXPECT_EQ(fechamentos.load(), 2);
    EXPECT_NE(threadFechamento.load(), QThread::currentThreadId());
    EXPECT_TRUE(ThreadsVoltamA(antes)) << NomesThreads().toStdString() << "; " << antes << " before";
}

TEST(Trabalhador, AKeptThreadDestroyedMidTaskStopsItWaitsAndClosesAfterIt)
{
    const TThreadsAntes antes = ThreadsAssentadas();
    std::atomic<int> passos{0};
    std::atomic_bool viuParada{false};
    std::atomic_bool fechouDepois{false};
    int fins = 0;
    {
        TTrabalhador w;
        w.ManterThread([&] { fechouDepois = viuParada.load(); });
        QObject::connect(&w, &TTrabalhador::Terminou, [&] { ++fins; });
        w.Iniciar([&](TAcompanhamento &a) {
            while (!a.PararPedido()) {
                ++passos;
                QThread::msleep(1);
            }
            QThread::msleep(50);  // a slow end is still waited for
            viuParada = true;
        });
        while (passos.load() < 3)
            QThread::msleep(1);
    }
    EXPECT_TRUE(viuParada.load());
    EXPECT_TRUE(fechouDepois.load());
    EXPECT_TRUE(ThreadsVoltamA(antes)) << NomesThreads().toStdString() << "; " << antes << " before";
    QCoreApplication::processEvents();
    EXPECT_EQ(fins, 0);
}

// A task that does not come back when asked to stop (as a log-in to a server
// that takes no new connection): let go, the owner returns at once and may go
// away; the task, freed later, writes to its feedback object, which nobody
// hears any more, and its thread ends on its own (a kept thread's closing
// routine run there, after the task). Its end is told to nobody; a new task
// of the owner runs on a new thread and is told. With a kept thread and with
// a thread per task.
TEST(Trabalhador, ATaskLetGoEndsOnItsOwnTellingNobody)
{
    for (const bool manter : {true, false}) {
        SCOPED_TRACE(manter ? "kept thread" : "thread per task");
        const TThreadsAntes antes = ThreadsAssentadas();
        std::mutex mutex;
        std::condition_variable mudou;
        bool aberta = false, dentro = false;
        std::atomic<Qt::HANDLE> threadTarefa{nullptr}, threadFechamento{nullptr};
        std::atomic_bool escreveu{false};
        int fins = 0, linhas = 0;
        auto w = std::make_unique<TTrabalhador>();
        if (manter)
            w->ManterThread([&] { threadFechamento = QThread::currentThreadId(); });
        QObject::connect(w.get(), &TTrabalhador::Terminou, [&] { ++fins; });
        QObject::connect(&w->Acompanhamento(), &TAcompanhamento::Linha, [&] { ++linhas; });
        w->Iniciar([&](TAcompanhamento &a) {
            threadTarefa = QThread::currentThreadId();
            std::unique_lock<std::mutex> trava(mutex);
            dentro = true;
            mudou.notify_all();
            // Deaf to the stop, as a log-in is.
            mudou.wait_for(trava, std::chrono::milliseconds(ESPERA_MAXIMA_EVENTO_MS), [&] { return aberta; });
            trava.unlock();
            a.Escrever(QStringLiteral("de volta"));
            escreveu = true;
        });
        {
            std::unique_lock<std::mutex> trava(mutex);
            ASSERT_TRUE(mudou.wait_for(trava, std::chrono::milliseconds(ESPERA_MAXIMA_EVENTO_MS), [&] { return dentro; }));
        }
        w->Soltar();
        EXPECT_FALSE(w->Rodando());
        EXPECT_FALSE(escreveu.load()) << "Soltar waited for the task";
        EXPECT_EQ(TTrabalhador::ThreadsSoltas(), 1);

        // A new task of the same owner: a thread of its own, its end told.
        bool segunda = false;
        w->Iniciar([&](TAcompanhamento &) { segunda = QThread::currentThreadId() != threadTarefa.load(); });
        ASSERT_TRUE(Esperar([&] { return fins == 1; }));
        EXPECT_TRUE(segunda);

        // The owner goes; the task comes back afterwards.
        w.reset();
        {
            const std::lock_guard<std::mutex> trava(mutex);
            aberta = true;
        }
        mudou.notify_all();
        ASSERT_TRUE(Esperar([] { return TTrabalhador::ThreadsSoltas() == 0; })) << "the thread let go never ended";
        Processar();
        EXPECT_TRUE(escreveu.load());
        EXPECT_EQ(fins, 1) << "the end of the task let go was told";
        EXPECT_EQ(linhas, 0) << "the task let go was heard";
        if (manter) {
            EXPECT_EQ(threadFechamento.load(), threadTarefa.load()) << "not closed on the task's own thread";
        }
        EXPECT_TRUE(ThreadsVoltamA(antes)) << NomesThreads().toStdString() << "; " << antes << " before";
    }
}
