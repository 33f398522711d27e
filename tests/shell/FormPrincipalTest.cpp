/*
 * Exercises the main window together with the child windows it hosts, plus a few functions for
 * hints, menu merging, tiling and version text that need no window. The window tests share a
 * fixture that builds the application object, takes its main window and frees both afterwards;
 * children enter through Abrir, and Processar runs wherever an effect arrives through the event
 * loop. User level, configuration and clipboard belong to the whole process, so the level is set
 * through guard objects and the fixture puts the Enter setting back. The final test builds its own
 * application and therefore frees the window by hand.
 */
#include "JanelasTeste.h"
#include "common/AmbienteTeste.h"
#include "common/CasosTeste.h"
#include "common/EventosTeste.h"
#include "common/UsuarioTeste.h"

#include "core/Config.h"
#include "core/Usuario.h"
#include "shell/Acoes.h"
#include "shell/AmbienteComandos.h"
#include "shell/Aplicacao.h"
#include "shell/FormPrincipal.h"
#include "shell/FormVisualizarImpressao.h"
#include "shell/logic/Versao.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QKeyEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// An application object with its main window, torn down after each test.
class Shell : public ::testing::Test {
protected:
    // As a member it exists before SetUp and outlives TearDown, so the windows are both built and
    // freed at reader level. A test that needs another level declares a further guard of its own.
    TUsuarioGuardado usuario{NIVEL_USUARIO_LEITOR};
    void SetUp() override
    {
        app = std::make_unique<TUAplicacao>();
        principal = app->CriarFormPrincipal();
    }
    void TearDown() override
    {
        // The window goes before the application object. A test may already have closed or deleted
        // it; the pointer is then null and the delete does nothing.
        delete principal.data();
        // Work queued by the destruction has to run while the application object still exists.
        Processar();
        app.reset();
        // The setting is shared by the process, and the Enter test ends its last round with it
        // off.
        Config().EnterComoTab = true;
    }
    // Hands the window to the main window and returns it with its concrete type, so a test can set
    // fields such as recusar on it. Closing the child frees it, so a test that looks at it
    // afterwards keeps a QPointer instead of this plain pointer.
    template <class T>
    T *Abrir(T *janela)
    {
        principal->AdicionarFilho(janela);
        Processar();
        return janela;
    }
    // Reads the bar's actions in their order without looking at visibility, so a menu that was
    // merely hidden would still be listed.
    QStringList TitulosMenus() const
    {
        QStringList r;
        for (QAction *a : principal->menuBar()->actions())
            r.append(a->text());
        return r;
    }

    std::unique_ptr<TUAplicacao> app;
    // Closing the main window frees it, and this pointer then turns null by itself, which TearDown
    // relies on.
    QPointer<TFormPrincipal> principal;
};

}  // namespace

TEST(Acoes, HintSplitsIntoShortAndLongParts)
{
    EXPECT_EQ(DividirDica("Sair|Sai do sistema").curta, "Sair");
    EXPECT_EQ(DividirDica("Sair|Sai do sistema").longa, "Sai do sistema");
    // Without a bar the whole text serves as both parts.
    EXPECT_EQ(DividirDica("Recortar").curta, "Recortar");
    EXPECT_EQ(DividirDica("Recortar").longa, "Recortar");
    // Only the first bar divides: "a|b|c" gives "a" and "b|c".
    EXPECT_EQ(DividirDica("a|b|c").longa, "b|c");
}

// The merged bar follows the group index, not the order in which the child lists its menus. A
// child's menu takes the place of the main window's menu of the same group, and a hidden menu is
// left out.
TEST(Acoes, MenusMergeByGroupIndex)
{
    QMenu sistema("&Sistema"), editar("&Editar"), exibir("E&xibir"), registros("&Registros"), janela("&Janela"),
        ajuda("Aj&uda"), outraAjuda("Outra");
    // Hidden on purpose: the second case offers this menu and expects it to be missing from the
    // result.
    registros.menuAction()->setVisible(false);
    const QList<TGrupoMenu> meus = {{GRUPO_JANELA, &janela}, {GRUPO_AJUDA, &ajuda}};
    struct Caso {
        QList<TGrupoMenu> filho;
        QList<QMenu *> esperado;
    };
    // The first case has no child menus, so the main window's two stand alone. The second lists
    // Exibir before Sistema and expects them swapped. In the third both sides bring a help menu,
    // and the child's is the one that stays.
    const Caso casos[] = {
        {{}, {&janela, &ajuda}},
        {{{GRUPO_EXIBIR, &exibir}, {GRUPO_SISTEMA, &sistema}, {GRUPO_REGISTROS, &registros}},
         {&sistema, &exibir, &janela, &ajuda}},
        {{{GRUPO_SISTEMA, &sistema}, {GRUPO_EDITAR, &editar}, {GRUPO_AJUDA, &outraAjuda}},
         {&sistema, &editar, &janela, &outraAjuda}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        EXPECT_EQ(MesclarMenus(meus, c.filho), c.esperado);
    }
}

TEST(Acoes, TilingCoversTheAreaWithoutGaps)
{
    // 601 does not divide by 3: each strip gets 200 and one pixel is left over. The checks on the
    // neighbours' edges and on the last bottom would catch that pixel being lost.
    const QRect area(0, 0, 1000, 601);
    const auto h = RetangulosLadoALado(area, 3, true);
    ASSERT_EQ(h.size(), 3);
    EXPECT_EQ(h[0], QRect(0, 0, 1000, 200));
    // QRect::bottom() is top + height - 1, here 199, so a strip without a gap starts one further,
    // at 200.
    EXPECT_EQ(h[1].top(), h[0].bottom() + 1);
    EXPECT_EQ(h[2].bottom(), area.bottom());
    // With false the area is cut into columns: 1000 / 2 = 500 wide, each with the full height of
    // 601.
    const auto v = RetangulosLadoALado(area, 2, false);
    EXPECT_EQ(v[0], QRect(0, 0, 500, 601));
    EXPECT_EQ(v[1], QRect(500, 0, 500, 601));
    // No windows to arrange gives an empty list.
    EXPECT_TRUE(RetangulosLadoALado(area, 0, true).isEmpty());
}

TEST(Versao, TextOfTheVersion)
{
    EXPECT_EQ(TextoVersao("1.4", "1.4.0.74"), "Versão 1.4 (Compilação 1.4.0.74)");
    // Empty numbers leave the fixed text as it is, which explains the two spaces: one from each
    // side of the missing version.
    EXPECT_EQ(TextoVersao("", ""), "Versão  (Compilação )");
}

TEST_F(Shell, MainWindowLayout)
{
    // The space at the end is part of the expected title.
    EXPECT_EQ(principal->windowTitle(), "Tarvo 1.4 ");
    // With no child open there is nothing to merge, so only the main window's own menus are on the
    // bar.
    EXPECT_EQ(TitulosMenus(), QStringList({"&Janela", "Aj&uda"}));
    EXPECT_EQ(principal->acSobre->statusTip(), "Mostra a versão e os créditos do Tarvo");
    EXPECT_EQ(principal->acCascata->statusTip(), "Organiza as janelas em cascata");
    EXPECT_EQ(principal->acCascata->toolTip(), "Em Cascata");
    EXPECT_EQ(principal->acContexto->shortcut(), QKeySequence(Qt::Key_F1));
    // The bar has panels 0 to 3; each must give back the text written to it.
    for (int i = 0; i < 4; ++i) {
        principal->DefinirPainelStatus(i, QString::number(i));
        EXPECT_EQ(principal->PainelStatus(i), QString::number(i));
    }
    principal->resize(900, 600);
    principal->DefinirPainelStatus(1, "x");
    // The widths are settled by the layout, which runs only when the events after the resize are
    // handled.
    Processar();
    auto *p1 = principal->stbBarraStatus->findChild<QLabel *>("Painel1");
    auto *p2 = principal->stbBarraStatus->findChild<QLabel *>("Painel2");
    EXPECT_EQ(p1->width(), 200);
    EXPECT_EQ(p2->width(), 150);
}

// A catalogue warning in the first panel is read whole: a long one takes a
// second line of the bar instead of being cut, and a button's hover hint
// does not hide it; with the panel empty the hint shows as before.
TEST_F(Shell, AWarningInTheFirstPanelIsNeitherCutNorHiddenByAHint)
{
    principal->resize(800, 600);
    principal->show();
    Processar();
    auto *p0 = principal->stbBarraStatus->findChild<QLabel *>("Painel0");
    ASSERT_TRUE(p0);
    // Taken while the panel is empty, as the height of one line to compare with later.
    const int umaLinha = principal->stbBarraStatus->height();
    const QString aviso = QString::fromUtf8("Registro de \"Entidade\" não encontrado no banco de dados. Registro de "
                                            "\"Bacia\" não encontrado no banco de dados.");
    principal->DefinirPainelStatus(0, aviso);
    Processar();
    // A premise of the test: if the warning fitted in one line, the height checks below would
    // prove nothing.
    ASSERT_GT(p0->fontMetrics().horizontalAdvance(aviso), p0->width()) << "the line must not fit in one";
    // heightForWidth gives the height the wrapped text needs at the label's present width, so a
    // label at least that tall cuts no line.
    EXPECT_GE(p0->height(), p0->heightForWidth(p0->width()));
    EXPECT_GT(principal->stbBarraStatus->height(), umaLinha);

    // Qt sends this event when the mouse rests on a command; sending it straight to the window
    // needs no mouse.
    QStatusTipEvent dica(QStringLiteral("Organiza as janelas em cascata"));
    QApplication::sendEvent(principal.data(), &dica);
    Processar();
    // A temporary message of QStatusBar covers its ordinary widgets, so the hint must not become
    // one while the warning stands.
    EXPECT_TRUE(principal->stbBarraStatus->currentMessage().isEmpty());
    EXPECT_TRUE(p0->isVisible());
    EXPECT_EQ(principal->PainelStatus(0), aviso);

    // Emptying the panel lifts the block: the same event is now shown.
    principal->DefinirPainelStatus(0, QString());
    QApplication::sendEvent(principal.data(), &dica);
    EXPECT_EQ(principal->stbBarraStatus->currentMessage(), QStringLiteral("Organiza as janelas em cascata"));
}

TEST_F(Shell, ClosingKeepsTheProgramOpenWhileAChildRefuses)
{
    auto *explorador = Abrir(new TExploradorTeste);
    app->DefinirFormBanco(explorador);
    QPointer<TJanelaTeste> a = Abrir(new TJanelaTeste("A"));
    QPointer<TJanelaTeste> teimosa = Abrir(new TJanelaTeste("Teimosa"));
    QPointer<TJanelaTeste> c = Abrir(new TJanelaTeste("C"));
    // The refusing window sits between two willing ones, so the test also shows that a refusal
    // does not stop the others from being asked.
    teimosa->recusar = true;

    principal->close();
    Processar();
    EXPECT_TRUE(principal->isVisible());
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(c.isNull());
    ASSERT_FALSE(teimosa.isNull());
    // One attempt to close puts the question once, even though the close passes through several
    // steps.
    EXPECT_EQ(teimosa->perguntas, 1);
    EXPECT_EQ(principal->Filhos().size(), 2);  // the refusing editor and the explorer
    EXPECT_TRUE(principal->Filhos().contains(explorador));

    teimosa->recusar = false;
    // PodeFechar is more than a query: it closes what it can, and once the refusal is lifted this
    // one call also takes the explorer away.
    EXPECT_TRUE(app->PodeFechar());
    EXPECT_TRUE(principal->Filhos().isEmpty());
}

TEST_F(Shell, WithOnlyTheExplorerOpenTheProgramCloses)
{
    Abrir(new TExploradorTeste);
    EXPECT_TRUE(app->FecharNaoPermanentes());
    EXPECT_EQ(principal->Filhos().size(), 1);  // the explorer is not asked by this step
    QPointer<TFormPrincipal> p = principal;
    // With no child refusing, the close goes through; TearDown then finds a null pointer and has
    // nothing to delete.
    p->close();
    Processar();
    EXPECT_TRUE(p.isNull());  // the main window was closed and freed
}

TEST_F(Shell, FecharNaoPermanentesCountsWhatIsLeft)
{
    Abrir(new TExploradorTeste);
    // One refusal is enough for a false result; the two windows left are the explorer and the one
    // that refused.
    Abrir(new TJanelaTeste("A"))->recusar = true;
    EXPECT_FALSE(app->FecharNaoPermanentes());
    EXPECT_EQ(principal->Filhos().size(), 2);
}

// Whether the closable windows are gone does not depend on how many
// permanent windows there are.
TEST_F(Shell, FecharNaoPermanentesAsksOnlyAboutClosableWindows)
{
    struct Caso {
        bool explorador;
        bool recusa;
        bool esperado;
    };
    // The explorer appears with both outcomes, and the expected value is simply the opposite of
    // the refusal.
    for (const Caso &c : {Caso{false, false, true}, Caso{false, true, false}, Caso{true, false, true},
                          Caso{true, true, false}}) {
        SCOPED_TRACE(testing::Message() << "explorador " << c.explorador << " recusa " << c.recusa);
        if (c.explorador)
            Abrir(new TExploradorTeste);
        Abrir(new TJanelaTeste("A"))->recusar = c.recusa;
        EXPECT_EQ(app->FecharNaoPermanentes(), c.esperado);
        // A refusing window and the explorer would not leave through an ordinary close, so the
        // subwindows are deleted outright and the next case starts empty. subWindowList returns a
        // list by value, so deleting does not disturb the loop.
        for (QMdiSubWindow *s : principal->AreaMdi()->subWindowList())
            delete s;
        Processar();
    }
}

// A window whose clean-up is overridden, counting its runs.
class TJanelaComFinal : public TJanelaTeste {
public:
    // Keeps a reference to the test's counter, because the window is already gone when the count
    // is read.
    explicit TJanelaComFinal(int &finais) : m_finais(finais) {}
    void Finalizar() override { ++m_finais; }

private:
    int &m_finais;
};

// In C++ a virtual call made from a base class destructor no longer reaches the override, so the
// clean-up of a window freed with its parent has to be called before its own destruction starts.
// The counter tells the two ways out apart: 1 after the close, 2 after the main window goes. A 3
// would mean that the closed window was cleaned up twice.
TEST_F(Shell, ChildrenFreedWithTheMainWindowRunTheirOwnCleanUpOnce)
{
    int finais = 0;
    Abrir(new TJanelaComFinal(finais));
    QPointer<TJanelaComFinal> fechada = Abrir(new TJanelaComFinal(finais));
    fechada->Fechar();
    Processar();
    ASSERT_TRUE(fechada.isNull());
    EXPECT_EQ(finais, 1);  // closed: its own clean-up ran
    delete principal.data();
    Processar();
    EXPECT_EQ(finais, 2);  // freed with the main window: its own clean-up, not the base one
}

TEST_F(Shell, UserCannotClosePermanentWindow)
{
    auto *explorador = Abrir(new TExploradorTeste);
    // Both ways open to the user are tried, the window's own close command and the close of its
    // MDI frame; neither may remove it.
    explorador->Fechar();
    explorador->Subjanela()->close();
    Processar();
    ASSERT_EQ(principal->Filhos().size(), 1);
    // Neither flag may be set: the system menu would offer a close as well.
    EXPECT_FALSE(explorador->Subjanela()->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));
    // The one call here that does remove a permanent window.
    EXPECT_TRUE(explorador->FecharPermanente());
    Processar();
    EXPECT_TRUE(principal->Filhos().isEmpty());
}

TEST_F(Shell, ActiveChildOwnsTheToolbarBoxAndTheMenus)
{
    auto *a = Abrir(new TJanelaTeste("A"));
    auto *b = Abrir(new TJanelaTeste("B"));
    principal->AreaMdi()->setActiveSubWindow(a->Subjanela());
    Processar();
    // The toolbar leaves its child and lives in the main window's box, where the bars of inactive
    // children stay hidden.
    EXPECT_EQ(a->tlbBarraFerramentas->parentWidget(), principal->sbxPaiBarraFerramentas);
    EXPECT_FALSE(a->tlbBarraFerramentas->isHidden());

    principal->AreaMdi()->setActiveSubWindow(b->Subjanela());
    Processar();
    EXPECT_EQ(principal->FilhoAtivo(), b);
    EXPECT_TRUE(a->tlbBarraFerramentas->isHidden());
    EXPECT_FALSE(b->tlbBarraFerramentas->isHidden());
    int visiveis = 0;
    // Restricted to direct children, so only the bars handed over by the child windows are
    // counted.
    for (auto *w : principal->sbxPaiBarraFerramentas->findChildren<QToolBar *>(QString(), Qt::FindDirectChildrenOnly))
        visiveis += !w->isHidden();
    EXPECT_EQ(visiveis, 1);

    EXPECT_EQ(TitulosMenus(), QStringList({"&Sistema", "&Editar", "E&xibir", "&Janela", "Aj&uda"}));
    // Compares the menu object, not its title, since the other child has a menu with the same
    // title.
    EXPECT_EQ(principal->menuBar()->actions().first()->menu(), b->mmiSistema);

    // A closed child takes its toolbar with it.
    QPointer<QToolBar> barra = b->tlbBarraFerramentas;
    // The bar's parent is the main window's box, so Qt does not delete it along with the child;
    // the child has to free it on closing.
    b->Fechar();
    Processar();
    EXPECT_TRUE(barra.isNull());
}

TEST_F(Shell, WindowMenuAndArrangements)
{
    // The ampersand checks the escaping: in a menu a single one marks a shortcut letter, so the
    // entry must carry "&&".
    auto *a = Abrir(new TJanelaTeste("Cotas & Vazões"));
    auto *b = Abrir(new TJanelaTeste("Chuvas"));
    // The list of windows is built when the menu is about to show; emitting the signal fills it
    // without opening a menu.
    emit principal->mmiJanela->aboutToShow();
    QStringList itens;
    QString marcado;
    for (QAction *x : principal->mmiJanela->actions()) {
        itens.append(x->isSeparator() ? "-" : x->text());
        if (x->isChecked())
            marcado = x->text();
    }
    EXPECT_EQ(itens, QStringList({"Em &Cascata", "Lado a Lado &Horizontal", "Lado a Lado &Vertical", "-",
                                  "&1 Cotas && Vazões", "&2 Chuvas"}));
    // The check mark is on the active child, here the one opened last.
    EXPECT_EQ(marcado, "&2 Chuvas");

    principal->LadoALado(false);
    Processar();
    const QRect area = principal->AreaMdi()->viewport()->rect();
    // The tiles go out in opening order: the first child gets the left column, the second the
    // right one.
    EXPECT_EQ(a->Subjanela()->geometry(), RetangulosLadoALado(area, 2, false)[0]);
    EXPECT_EQ(b->Subjanela()->geometry(), RetangulosLadoALado(area, 2, false)[1]);
    b->acLadoALadoHoriz->trigger();  // the child's command arranges the main window's children
    Processar();
    EXPECT_EQ(a->Subjanela()->geometry(), RetangulosLadoALado(area, 2, true)[0]);
}

TEST_F(Shell, BarTogglesOfTheChildActOnTheMainWindow)
{
    auto *j = Abrir(new TJanelaTeste);
    j->acBarraFerramentas->trigger();
    EXPECT_TRUE(principal->sbxPaiBarraFerramentas->isHidden());
    // The check mark is refreshed here from the real state of the box.
    j->AtualizarComandos();
    EXPECT_FALSE(j->acBarraFerramentas->isChecked());
    j->acBarraFerramentas->trigger();
    EXPECT_FALSE(principal->sbxPaiBarraFerramentas->isHidden());
    j->acBarraStatus->trigger();
    EXPECT_TRUE(principal->stbBarraStatus->isHidden());
}

TEST_F(Shell, ToolbarOfAClosableDataWindow)
{
    auto *j = Abrir(new TJanelaTeste);
    QStringList visiveis;
    // Goes through the names in the order NomesBotoes gives, so the expected list fixes the order
    // of the buttons as well as which are visible, dividers included.
    for (const QString &n : TFormFilho::NomesBotoes())
        if (j->BotaoVisivel(n))
            visiveis.append(n);
    EXPECT_EQ(visiveis, QStringList({"tbVisualizarImpressao", "tbImprimir", "tbBarraFerramentasDiv4", "tbCascata",
                                     "tbLadoALadoHoriz", "tbLadoALadoVert", "tbBarraFerramentasDiv9", "tbContexto",
                                     "tbBarraFerramentasDiv10", "sbFechar"}));
    // The button carries the command itself, so its text and enabled state follow acFechar.
    EXPECT_EQ(j->Botao("sbFechar")->defaultAction(), j->acFechar);
    // The arrangement commands take the main window's caption and hint.
    EXPECT_EQ(j->acCascata->statusTip(), principal->acCascata->statusTip());
    QStringList sistema;
    for (QAction *a : j->mmiSistema->actions())
        sistema.append(a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(sistema, QStringList({"&Fechar", "-", "Co&nfigurar Impressão...", "Visuali&zar Impressão",
                                    "&Imprimir", "-", "Sai&r"}));
}

TEST_F(Shell, CommandsFollowTheUserLevel)
{
    auto *j = Abrir(new TJanelaTeste);
    // Gives the copy something to copy, so that the refusal below can only come from the user
    // level.
    j->texto = "Bacia\n=====";
    const TUsuarioGuardado semUsuario(NIVEL_USUARIO_NENHUM);
    j->AtualizarComandos();
    EXPECT_TRUE(j->acSair->isEnabled());
    EXPECT_TRUE(j->acContexto->isEnabled());
    // Leaving the program and asking for help stay open to nobody in particular; these commands
    // need at least a reader.
    for (QAction *a : {j->acBarraFerramentas, j->acBarraStatus, j->acFechar, j->acCopiarTexto, j->acImprimir})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    // A marker: finding it unchanged shows that the refused copy did not touch the clipboard.
    QApplication::clipboard()->setText("antes");
    EXPECT_FALSE(j->CopiarTexto());  // refused where the work is done, too
    EXPECT_EQ(QApplication::clipboard()->text(), "antes");

    const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
    j->AtualizarComandos();
    for (QAction *a : {j->acBarraFerramentas, j->acBarraStatus, j->acFechar, j->acCopiarTexto, j->acImprimir})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(j->acBarraStatus->isChecked());
    // Hidden behind the command's back, to show that the check mark follows the bar and not the
    // last click.
    principal->stbBarraStatus->hide();
    j->AtualizarComandos();
    EXPECT_FALSE(j->acBarraStatus->isChecked());
    EXPECT_TRUE(j->CopiarTexto());
    EXPECT_EQ(QApplication::clipboard()->text(), "Bacia\n=====");
}

TEST_F(Shell, PreviewNeedsAReaderAndAReport)
{
    auto *j = Abrir(new TJanelaTeste("Relatório"));
    const TUsuarioGuardado semUsuario(NIVEL_USUARIO_NENHUM);
    // The report is available, so the refusal can only come from the missing user; the next step
    // turns the two conditions round.
    j->comRelatorio = true;
    EXPECT_FALSE(j->VisualizarImpressao());
    EXPECT_EQ(VisualizacaoAtual(), nullptr);

    const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
    j->comRelatorio = false;
    EXPECT_FALSE(j->VisualizarImpressao());  // a window that prints nothing
    EXPECT_EQ(VisualizacaoAtual(), nullptr);

    j->comRelatorio = true;
    ASSERT_TRUE(j->VisualizarImpressao());
    // The report is made and laid out under the busy cursor, which goes afterwards.
    EXPECT_EQ(j->cursorNoRelatorio, Qt::WaitCursor);
    // No override cursor may be left, or the whole program would keep showing itself as busy.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The preview frees itself when closed, so it is watched through a QPointer.
    QPointer<TFormVisualizarImpressao> v = VisualizacaoAtual();
    ASSERT_FALSE(v.isNull());
    ASSERT_NE(v->Relatorio(), nullptr);
    EXPECT_EQ(v->Relatorio()->Titulo, "Relatório");
    v->close();
    Processar();
    EXPECT_TRUE(v.isNull());
    EXPECT_TRUE(principal->isVisible());
}

TEST_F(Shell, TextCopyToFile)
{
    auto *j = Abrir(new TJanelaTeste);
    j->texto = "Título\r\nNome\tValor";
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("Copia.txt");
    ASSERT_TRUE(j->CopiarTextoParaArquivo(arquivo));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file holds UTF-8 without a byte order mark: "í" becomes the bytes C3 AD. It is read
    // without text mode, so CR LF and the tab are compared as written.
    EXPECT_EQ(f.readAll(), QByteArray("T\xc3\xadtulo\r\nNome\tValor"));
}

TEST_F(Shell, EnterMovesToTheNextFieldWhenTheSettingIsOn)
{
    for (const bool ligado : {true, false}) {
        SCOPED_TRACE(ligado);
        Config().EnterComoTab = ligado;
        QWidget janela;
        auto *l = new QVBoxLayout(&janela);
        auto *um = new QLineEdit(&janela), *dois = new QLineEdit(&janela);
        l->addWidget(um);
        l->addWidget(dois);
        janela.show();
        // Keyboard focus is given only inside an active window, so this comes before setFocus.
        QApplication::setActiveWindow(&janela);
        um->setFocus();
        Processar();
        ASSERT_EQ(QApplication::focusWidget(), um);
        int enters = 0;
        QObject::connect(um, &QLineEdit::returnPressed, [&] { ++enters; });
        // Sent to the field directly, so the round tests the program's handling of Enter and not
        // the window system's.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(um, &enter);
        Processar();
        EXPECT_EQ(enters, 1);  // the Enter still reaches the field
        EXPECT_EQ(QApplication::focusWidget(), ligado ? dois : um) << ligado;
    }
}

TEST_F(Shell, MissingDocumentSaysSo)
{
    QString mensagem, titulo;
    // AbrirDocumento blocks in the message box, so the reader of the box is queued first and runs
    // inside the box's own event loop. If no box came up, both texts would stay empty and the
    // checks below would fail.
    QTimer::singleShot(0, [&] {
        if (auto *m = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            mensagem = m->text();
            titulo = m->windowTitle();
            m->accept();
        }
    });
    EXPECT_FALSE(principal->AbrirDocumento("Documento que não existe.pdf"));
    // The text alone, titled with the application's title.
    EXPECT_EQ(mensagem, QStringLiteral("Arquivo inexistente."));
    EXPECT_EQ(titulo, TITULO_APLICACAO);
}

TEST(Aplicacao, FirstStartIsTheMissingDefaultDatabase)
{
    // A user data folder of its own, where no default database exists yet.
    QTemporaryDir dados;
    ASSERT_TRUE(dados.isValid());
    // Has to be in force before BancoPadrao is asked for its path.
    const TVariavelAmbienteGuardada xdg("XDG_DATA_HOME", QFile::encodeName(dados.path()));
    TUConfig c;
    // Stops the test if the redirection did not take effect; otherwise the result would depend on
    // the folder of whoever runs it.
    ASSERT_TRUE(BancoPadrao().startsWith(dados.path())) << BancoPadrao().toStdString();
    ASSERT_FALSE(QFile::exists(BancoPadrao()));
    EXPECT_TRUE(TUAplicacao::PrimeiraExecucao(c));
    // The missing file is not enough: another database type, or type 1 with a path other than the
    // default, means that a choice was already made.
    c.BancoTipo = 3;
    EXPECT_FALSE(TUAplicacao::PrimeiraExecucao(c));
    c.BancoTipo = 1;
    c.BancoNome = "/outro/lugar.db";
    EXPECT_FALSE(TUAplicacao::PrimeiraExecucao(c));
}

// The window side shows the logged-in account in the main window's status bar.
TEST(FormPrincipal, TheStatusBarShowsWhatTheCommandsReportOfTheUser)
{
    TUAplicacao app;
    TFormPrincipal *principal = app.CriarFormPrincipal();
    ASSERT_NE(principal, nullptr);
    // Starts from an empty set of callbacks, so the one used below was put there by
    // AmbienteJanelas.
    const TAmbienteComandosBanco a = AmbienteJanelas(TAmbienteComandosBanco{});
    ASSERT_TRUE(a.MostrarUsuario);
    a.MostrarUsuario(QStringLiteral("Usuário: admin (Administrador)"));
    EXPECT_EQ(principal->PainelStatus(PAINEL_USUARIO), QStringLiteral("Usuário: admin (Administrador)"));
    a.MostrarUsuario(QStringLiteral("Nenhum usuário conectado"));
    EXPECT_EQ(principal->PainelStatus(PAINEL_USUARIO), QStringLiteral("Nenhum usuário conectado"));
    // Without the fixture the order is kept by hand: the window first, then app at the end of the
    // scope.
    delete principal;
    // Runs the deletions put off with deleteLater while the application object still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
