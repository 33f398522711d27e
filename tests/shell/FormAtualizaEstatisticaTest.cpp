// The progress window of the record updates: the run on its worker thread, the
// bar, the lines, the stop button and when the window closes.
#include "BancoSeriesTeste.h"
#include "common/CaixasGravadas.h"

#include "core/RegistrosSeries.h"
#include "data/ExcecoesDados.h"
#include "shell/FormAtualizaEstatistica.h"
#include "common/EventosTeste.h"

#include <QDeadlineTimer>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

namespace {

// Stage months in memory, reached from the worker thread only while it runs.
struct DepositoEstatisticas {
    // Held while the load and save callbacks touch the two containers; the tests read them without
    // it, before or after a run.
    std::mutex trava;
    std::set<double> falhas;
    QList<double> gravados;
    Qt::HANDLE thread = nullptr;

    TExecucaoRegistros::TAcesso Acesso()
    {
        // Records the thread that asks for the access, which the first test compares with its own.
        thread = QThread::currentThreadId();
        TExecucaoRegistros::TAcesso a;
        a.Carregar = [this](double id) -> std::unique_ptr<TBRegistro> {
            std::lock_guard<std::mutex> l(trava);
            // An identifier listed here fails at loading, so it never reaches Salvar and is
            // missing from gravados.
            if (falhas.count(id))
                throw EDRegistroNaoEncontrado();
            auto r = std::make_unique<TBCotas>();
            r->RegistroID = id;
            return r;
        };
        a.Salvar = [this](TBRegistro &r) {
            std::lock_guard<std::mutex> l(trava);
            gravados << r.RegistroID;
        };
        return a;
    }
};

class JanelaAtualizacao : public ::testing::Test {
protected:
    void SetUp() override
    {
        b = std::make_unique<TBancoSeriesTeste>();
        janela = std::make_unique<TFormAtualizaEstatistica>();
        // The access is built when the window asks for it, during the run, and points at the
        // fixture's own deposit, which outlives the window.
        janela->CriarAcesso = [this](int) { return d.Acesso(); };
    }
    void TearDown() override
    {
        // The window goes before the database it was created over.
        janela.reset();
        b.reset();
    }
    QStringList Linhas() const
    {
        QStringList r;
        for (int i = 0; i < janela->Mensagens->count(); ++i)
            r << janela->Mensagens->item(i)->text();
        return r;
    }

    std::unique_ptr<TBancoSeriesTeste> b;
    std::unique_ptr<TFormAtualizaEstatistica> janela;
    DepositoEstatisticas d;
};

TEST_F(JanelaAtualizacao, RodaEmOutraThreadEFechaSozinhaSemFalhas)
{
    TResumoExecucao r = janela->Executar(tregCotas, {2, 3, 4}, [](TBRegistro &) { return true; }, TextosStatus());
    EXPECT_EQ(r.Processados, 3);
    EXPECT_EQ(r.Gravados, 3);
    EXPECT_EQ(d.gravados, (QList<double>{2, 3, 4}));
    EXPECT_NE(d.thread, QThread::currentThreadId());
    EXPECT_FALSE(janela->isVisible());
    EXPECT_FALSE(janela->Rodando());
    // Delivers what is still queued for the window before the bar and the lines are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(janela->ProgressBar->value(), 3);
    EXPECT_EQ(janela->ProgressBar->maximum(), 3);
    EXPECT_EQ(Linhas(), (QStringList{"Fim da atualização dos status."}));
}

TEST_F(JanelaAtualizacao, ComFalhaFicaAbertaComAsLinhasAteFechar)
{
    // Of 2, 3 and 4 only 3 fails: one error, 2 and 4 saved, and two lines, the error and the
    // closing one.
    d.falhas = {3};
    bool estavaAberta = false;
    QString botao;
    // Once the run is over the window waits for "Fechar". Watched from the
    // window's event loop until a deadline, when the window is closed and the
    // test fails.
    bool prazoEsgotado = false;
    QDeadlineTimer prazo(ESPERA_MAXIMA_EVENTO_MS);
    auto *relogio = new QTimer(janela.get());
    QObject::connect(relogio, &QTimer::timeout, janela.get(), [&]() {
        if (prazo.hasExpired()) {
            prazoEsgotado = true;
            relogio->stop();
            // Set before the click so that the window closes by itself if the run is still going,
            // and Executar can return.
            janela->FecharAoTerminar = true;
            janela->btnPararClick();
            return;
        }
        // Still running, or not shown yet: look again at the next tick.
        if (janela->Rodando() || !janela->isVisible())
            return;
        estavaAberta = true;
        // The caption is read before the click, which closes the window.
        botao = janela->btnParar->text();
        relogio->stop();
        janela->btnParar->click();
    });
    // Started before Executar, which blocks the test; the ticks arrive through the event loop it
    // keeps running.
    relogio->start(10);
    TResumoExecucao r = janela->Executar(tregCotas, {2, 3, 4}, [](TBRegistro &) { return true; }, TextosStatus());
    EXPECT_FALSE(prazoEsgotado);
    EXPECT_TRUE(estavaAberta);
    EXPECT_EQ(botao, QStringLiteral("Fechar"));
    EXPECT_EQ(r.Erros, 1);
    EXPECT_EQ(d.gravados, (QList<double>{2, 4}));
    const QStringList linhas = Linhas();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("ERRO: "))) << linhas[0].toStdString();
    EXPECT_EQ(linhas[1], QStringLiteral("Fim da atualização dos status."));
}

TEST_F(JanelaAtualizacao, PararDepoisDoTerceiroDeixaOsOutros)
{
    // Nobody presses "Fechar" here, so the window must close by itself once stopped.
    janela->FecharAoTerminar = true;
    TFormAtualizaEstatistica *j = janela.get();
    // Record 3 presses "Parar" through the window's thread and waits (up to a
    // deadline) for the click to be handled, as a user's click between two
    // records would be.
    std::mutex trava;
    std::condition_variable clicado;
    bool feito = false;
    bool aTempo = false;
    auto op = [&, j](TBRegistro &r) {
        if (r.RegistroID == 3) {
            // The operation runs on the worker, so the click is queued to the window's thread
            // instead of being called here.
            QMetaObject::invokeMethod(
                j,
                [&, j] {
                    // Handled before feito is set, so the stop is already requested when the
                    // worker wakes up.
                    j->btnPararClick();
                    std::lock_guard<std::mutex> g(trava);
                    feito = true;
                    clicado.notify_all();
                },
                Qt::QueuedConnection);
            std::unique_lock<std::mutex> l(trava);
            // The predicate covers a click handled before the wait begins, whose notification
            // would otherwise be missed. The lock is released while waiting, which lets the other
            // thread set feito.
            aTempo = clicado.wait_for(l, std::chrono::milliseconds(ESPERA_MAXIMA_EVENTO_MS), [&] { return feito; });
        }
        // Record 3 is still saved after the stop, which takes effect between records: 1, 2 and 3
        // are written, 4 to 6 are not.
        return true;
    };
    TResumoExecucao r = janela->Executar(tregCotas, {1, 2, 3, 4, 5, 6}, op, TextosEstatisticas());
    EXPECT_TRUE(aTempo) << "the click was not handled before the deadline";
    EXPECT_TRUE(r.Parado);
    EXPECT_EQ(d.gravados, (QList<double>{1, 2, 3}));
    QCoreApplication::processEvents();
    EXPECT_EQ(Linhas().last(), QStringLiteral("Atualização das estatísticas abortada."));
}

TEST_F(JanelaAtualizacao, SemConexaoEscreveErroEAborta)
{
    DefinirBanco(std::make_unique<TDBanco>());  // unconnected: the worker cannot open its own
    janela->FecharAoTerminar = true;
    // The failure comes before the first record: nothing is saved, and the result holds the error
    // line and the aborted line.
    TResumoExecucao r = janela->Executar(tregCotas, {1, 2}, [](TBRegistro &) { return true; }, TextosStatus());
    EXPECT_TRUE(r.Parado);
    EXPECT_TRUE(d.gravados.isEmpty());
    ASSERT_EQ(r.Linhas.size(), 2);
    EXPECT_TRUE(r.Linhas[0].startsWith(QStringLiteral("ERRO: ")));
    EXPECT_EQ(r.Linhas[1], QStringLiteral("Atualização dos status abortada."));
}

TEST(IdentificadoresDaLista, LidosComoReais)
{
    QStandardItemModel m(3, 2);
    // Five billion does not fit in 32 bits, so reading the cell as an int would lose it. The text
    // "x" is no number and its row is skipped, leaving two identifiers from three rows.
    m.setData(m.index(0, 1), 5000000000.0);
    m.setData(m.index(1, 1), QStringLiteral("x"));
    m.setData(m.index(2, 1), 12.0);
    EXPECT_EQ(IdentificadoresDoModelo(m, 1), (TVetorPersistenteID{5000000000.0, 12.0}));
}

}  // namespace
