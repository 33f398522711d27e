// Quitting the whole program with its windows open: through "Sair" of a
// window's Sistema menu (the click still running when the close is asked for)
// and through the main window's own close (the title bar's button), with the
// explorer listing a folder whose count runs, a stage editor and a stage chart
// open. Nothing may be freed while it is still inside its click, and every
// window and thread goes.
#include "charts/FormGraficosSerieTempo.h"
#include "common/CaixasGravadas.h"
#include "common/EventosTeste.h"
#include "common/ThreadsTeste.h"
#include "common/UsuarioTeste.h"
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Pastas.h"
#include "data/DBanco.h"
#include "data/Recurso.h"
#include "shell/Aplicacao.h"
#include "shell/FormBanco.h"
#include "shell/FormPrincipal.h"
#include "shell/FormRegistro.h"
#include "shell/logic/Despacho.h"
#include "shell/logic/ExploradorTeste.h"
#include "shell/logic/ModeloConsulta.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A new database with 3000 stage months, the program's windows on it.
class SaidaPrograma : public ::testing::Test {
protected:
    void SetUp() override
    {
        configAnterior.Assign(Config());
        Config().BancoNome = banco.arquivo;
        Config().MaxRegSeries = 100;
        QSqlDatabase db = Banco()->Conexao();
        ASSERT_TRUE(db.transaction());
        for (int i = 0; i < 3000; ++i)
            banco.InserirCota(1000 + i, 12300000 + i / 1200, 1900 + (i / 12) % 100, i % 12 + 1, 100);
        ASSERT_TRUE(db.commit());
    }
    void TearDown() override
    {
        caixas.reset();
        app.reset();
        Config().Assign(configAnterior);
    }

    // The main window with the explorer listing the stage folder, a new stage
    // editor and a stage chart; the explorer is the active window.
    void AbrirJanelas()
    {
        app = std::make_unique<TUAplicacao>();
        principal = app->CriarFormPrincipal();
        caixas = std::make_unique<TCaixasGravadas>();  // over the main window's own boxes
        explorador = new TFormBanco;
        principal->AdicionarFilho(explorador);
        app->DefinirFormBanco(explorador);
        explorador->MontarEstrutura();
        TUPasta *cotas = Pasta(*explorador->Pastas, tpaRegSeries, tregCotas);
        ASSERT_TRUE(cotas);
        explorador->SelecionarPasta(cotas);
        ASSERT_EQ(explorador->Modelo->rowCount(), 100);

        ASSERT_TRUE(Despacho::AbrirNovoRegistro(tregCotas));
        for (TFormFilho *f : principal->Filhos())
            if (auto *r = qobject_cast<TFormRegistro *>(f))
                editor = r;
        ASSERT_TRUE(editor);

        auto *g = new TFormGraficoCotas;
        g->PrimeiraAtivacao = false;  // no properties dialog at activation here
        principal->AdicionarFilho(g);
        grafico = g;
        principal->AreaMdi()->setActiveSubWindow(explorador->Subjanela());
        ASSERT_EQ(principal->FilhoAtivo(), explorador.data());
    }

    void EsperarFimDoPrograma()
    {
        EXPECT_TRUE(Esperar([&] { return principal.isNull(); }, ESPERA_MAXIMA_EVENTO_MS, true));
        EXPECT_TRUE(explorador.isNull());
        EXPECT_TRUE(editor.isNull());
        EXPECT_TRUE(grafico.isNull());
    }

    BancoComLinhas banco;
    TUConfig configAnterior;
    TUsuarioGuardado usuario{NIVEL_USUARIO_ADMINISTRADOR};
    std::unique_ptr<TCaixasGravadas> caixas;
    std::unique_ptr<TUAplicacao> app;
    QPointer<TFormPrincipal> principal;
    QPointer<TFormBanco> explorador;
    QPointer<TFormRegistro> editor;
    QPointer<TFormGraficoCotas> grafico;
};

TEST_F(SaidaPrograma, SairOfTheExplorersMenuClosesEveryWindowAfterTheClick)
{
    const TThreadsAntes threads = ThreadsAssentadas();
    AbrirJanelas();
    if (HasFatalFailure())
        return;
    explorador->AtualizarComandos();
    QMenu *sistema = explorador->mmiSistema;
    ASSERT_TRUE(explorador->acSair->isEnabled());
    sistema->popup(QPoint(20, 20));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sistema, ESPERA_MAXIMA_EVENTO_MS));
    const QRect item = sistema->actionGeometry(explorador->acSair);
    ASSERT_TRUE(item.isValid());
    QTest::mouseClick(sistema, Qt::LeftButton, {}, item.center());
    // The menu's click is over and nothing of the windows has gone yet.
    ASSERT_FALSE(explorador.isNull());
    EXPECT_FALSE(principal.isNull());
    EsperarFimDoPrograma();
    EXPECT_TRUE(caixas->chamadas.isEmpty());
    EXPECT_TRUE(ThreadsVoltamA(threads)) << NomesThreads().toStdString();
}

TEST_F(SaidaPrograma, TheMainWindowsOwnCloseButtonClosesEveryWindow)
{
    const TThreadsAntes threads = ThreadsAssentadas();
    AbrirJanelas();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(principal, ESPERA_MAXIMA_EVENTO_MS));
    // What the window system sends for the title bar's close button.
    principal->windowHandle()->close();
    EsperarFimDoPrograma();
    EXPECT_TRUE(caixas->chamadas.isEmpty());
    EXPECT_TRUE(ThreadsVoltamA(threads)) << NomesThreads().toStdString();
}

// An editor whose user gives up closing keeps itself, the explorer and the
// program open; the others go.
TEST_F(SaidaPrograma, AnEditorThatRefusesKeepsTheProgramOpen)
{
    AbrirJanelas();
    if (HasFatalFailure())
        return;
    editor->DefinirSalvo(false);
    caixas->respostas = {RESPOSTA_CANCELAR};
    explorador->acSair->trigger();
    EXPECT_FALSE(explorador.isNull());  // nothing closes inside the command
    EXPECT_TRUE(Esperar([&] { return grafico.isNull(); }, ESPERA_MAXIMA_EVENTO_MS, true));
    ASSERT_FALSE(principal.isNull());
    EXPECT_FALSE(editor.isNull());
    EXPECT_FALSE(explorador.isNull());
    ASSERT_EQ(caixas->chamadas.size(), 1);
    EXPECT_EQ(caixas->chamadas.at(0).titulo, QStringLiteral("Salvar"));
    EXPECT_TRUE(principal->isVisible());

    // Asked again, the user drops the edits: everything goes.
    caixas->respostas = {RESPOSTA_NAO};
    explorador->acSair->trigger();
    EsperarFimDoPrograma();
}

}  // namespace
