// The window of a wait for another user's lock: nothing before two seconds,
// then "Aguardando outro usuário..." with "Parar"; "Parar" ends the wait at
// the next try; the end of the wait hides it and forgets the stop.
#include "shell/FormEsperaBloqueio.h"

#include "common/ConexaoArquivoTeste.h"
#include "core/Acompanhamento.h"
#include "core/RegistrosInventario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/Recurso.h"

#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

// A window shown while the thread is busy gets drawn, and work queued
// meanwhile runs, with no event loop of the caller's own.
TEST(FormEsperaBloqueio, TheWaitingEventsGoThroughWithoutALoop)
{
    class TContaPinturas : public QWidget {
    public:
        int pinturas = 0;

    protected:
        void paintEvent(QPaintEvent *) override { ++pinturas; }
    };
    TContaPinturas janela;
    janela.resize(120, 80);
    bool executado = false;
    QMetaObject::invokeMethod(&janela, [&executado] { executado = true; }, Qt::QueuedConnection);
    janela.show();
    EXPECT_EQ(janela.pinturas, 0);
    EXPECT_FALSE(executado);
    AtenderSemEntradaDoUsuario();
    EXPECT_TRUE(executado);
    EXPECT_GT(janela.pinturas, 0);
}

TEST(FormEsperaBloqueio, ShowsAfterTwoSecondsAndStopsOnParar)
{
    TFormEsperaBloqueio janela;
    EXPECT_TRUE(janela.Aguardando(200));
    EXPECT_TRUE(janela.Aguardando(1999));
    EXPECT_FALSE(janela.isVisible());

    EXPECT_TRUE(janela.Aguardando(2000));
    EXPECT_TRUE(janela.isVisible());
    EXPECT_EQ(janela.lblMensagem->text(), QStringLiteral("Aguardando outro usuário..."));
    EXPECT_EQ(janela.btnParar->text(), QStringLiteral("Parar"));
    EXPECT_TRUE(janela.Aguardando(2200));

    janela.btnParar->click();
    EXPECT_FALSE(janela.Aguardando(2400));
    janela.FimDaEspera();
    EXPECT_FALSE(janela.isVisible());

    // The next wait starts afresh.
    EXPECT_TRUE(janela.Aguardando(300));
    EXPECT_FALSE(janela.isVisible());
    janela.FimDaEspera();
}

namespace {

// The window behind a watcher that keeps the time the connection's wait has
// reached at each word (the connection's own clock, not the test's).
class TEsperaVigiada : public TDEsperaBloqueio {
public:
    explicit TEsperaVigiada(TFormEsperaBloqueio &janela) : m_janela(janela) {}
    bool Aguardando(qint64 msEsperando) override
    {
        atual = msEsperando;
        return m_janela.Aguardando(msEsperando);
    }
    void FimDaEspera() override { m_janela.FimDaEspera(); }

    qint64 atual = -1;

private:
    TFormEsperaBloqueio &m_janela;
};

}  // namespace

// Two programs on one SQLite file: the other holds the file's write lock
// (BEGIN IMMEDIATE). The save waits with the window shown after two seconds;
// "Parar" ends it with nothing written and the record as the user left it.
TEST(FormEsperaBloqueio, ASaveOnAnSQLiteFileHeldByAnotherProgramShowsTheWindowAndStopsOnParar)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(QStringLiteral("equipe.mdb"));
    CriarBancoNovo(arquivo, QStringLiteral("admin"), QStringLiteral("senha"));
    auto programa = ConexaoArquivo(arquivo);
    auto outro = ConexaoArquivo(arquivo);
    TFormEsperaBloqueio janela;
    TEsperaVigiada espera(janela);
    programa->DefinirEsperaBloqueio(&espera);
    auto bacias = programa->CriarArmazenador(tregBacia);
    ASSERT_TRUE(bacias);
    TBBacia bacia;
    bacia.Codigo = 7;
    bacia.Nome = QStringLiteral("Minha");
    bacia.Importado = AREA_PERMANENTE;

    outro->IniciarTransacao();
    bool visivelDepois = false;
    qint64 msVisivel = -1;
    QString mensagem;
    // Once the window shows (however late a busy machine brings it), the
    // user presses "Parar"; the wait had then lasted two seconds at least,
    // by the connection's clock.
    QTimer olhar;
    QObject::connect(&olhar, &QTimer::timeout, &janela, [&] {
        if (!janela.isVisible())
            return;
        olhar.stop();
        visivelDepois = true;
        msVisivel = espera.atual;
        mensagem = janela.lblMensagem->text();
        janela.btnParar->click();
    });
    olhar.start(50);
    EXPECT_THROW(bacias->Salvar(bacia), EParadaPedida);
    EXPECT_TRUE(visivelDepois);
    EXPECT_GE(msVisivel, ESPERA_ANTES_DO_AVISO_MS) << "the window came before two seconds";
    EXPECT_EQ(mensagem, QStringLiteral("Aguardando outro usuário..."));
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(bacia.RegistroID, 0);
    EXPECT_EQ(bacia.Nome, QStringLiteral("Minha"));
    outro->CancelarTransacao();

    // Once the file is free the same record is saved without a word.
    EXPECT_NO_THROW(bacias->Salvar(bacia));
    EXPECT_GT(bacia.RegistroID, 0);
    EXPECT_FALSE(janela.isVisible());
    QSqlQuery q(outro->Conexao());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM Bacia")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    programa->DefinirEsperaBloqueio(nullptr);
}
