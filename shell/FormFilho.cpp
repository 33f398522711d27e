/*
 * Base of the child windows: it builds their toolbar, menus and common actions, leads them from
 * first show to close, and runs their commands. The first show calls Configurar once, and an
 * accepted close calls Finalizar once; derived windows hook in through these and the other virtual
 * methods. The toolbar holds the full set of buttons, hidden until a window binds or shows the
 * ones it uses. Executar counts the running commands and turns their exceptions into at most one
 * error box. The command count, its end handler and the reconnection handler are shared by the
 * whole program.
 */
#include "shell/FormFilho.h"

#include "core/Acompanhamento.h"

#include "data/BuscasRegistro.h"
#include "data/ExcecoesDados.h"

#include "core/Usuario.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "shell/AvisoSemCaixa.h"
#include "shell/JanelaPrincipal.h"
#include "shell/Icones.h"
#include "shell/logic/ComandosBanco.h"
#include "shell/logic/Versao.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

// The order here is the order on the toolbar. The names are also the keys of Botao, MostrarBotao
// and VincularBotao, which quietly do nothing for a name not listed, so a misspelt one shows up
// only as a missing button.
const QStringList &TFormFilho::NomesBotoes()
{
    static const QStringList nomes = {
        QStringLiteral("tbConectarBd"),          QStringLiteral("tbConectarUsuario"),
        QStringLiteral("tbBarraFerramentasDiv1"), QStringLiteral("tbAbrir"),
        QStringLiteral("tbProp"),                QStringLiteral("tbBarraFerramentasDiv2"),
        QStringLiteral("tbNovoObj"),             QStringLiteral("tbAbrirObj"),
        QStringLiteral("tbSalvar"),              QStringLiteral("tbBarraFerramentasDiv3"),
        QStringLiteral("tbVisualizarImpressao"), QStringLiteral("tbImprimir"),
        QStringLiteral("tbBarraFerramentasDiv4"), QStringLiteral("tbExcluir"),
        QStringLiteral("tbBarraFerramentasDiv6"), QStringLiteral("tbMesAnt"),
        QStringLiteral("tbDiaAnt"),              QStringLiteral("tbProxDia"),
        QStringLiteral("tbProxMes"),             QStringLiteral("tbNivelAcima"),
        QStringLiteral("tbEstrutura"),           QStringLiteral("tbBarraFerramentasDiv7"),
        QStringLiteral("tbDesfZoom"),            QStringLiteral("tbNovoRegistro"),
        QStringLiteral("tbConsulta"),            QStringLiteral("tbBarraFerramentasDiv8"),
        QStringLiteral("tbCascata"),             QStringLiteral("tbLadoALadoHoriz"),
        QStringLiteral("tbLadoALadoVert"),       QStringLiteral("tbBarraFerramentasDiv9"),
        QStringLiteral("tbContexto"),            QStringLiteral("tbBarraFerramentasDiv10"),
        QStringLiteral("sbFechar"),
    };
    return nomes;
}

TFormFilho::TFormFilho(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);

    tlbBarraFerramentas = new QToolBar(QStringLiteral("Principal"), this);
    tlbBarraFerramentas->setObjectName(QStringLiteral("tlbBarraFerramentas"));
    tlbBarraFerramentas->setMovable(false);
    tlbBarraFerramentas->setFloatable(false);
    tlbBarraFerramentas->setIconSize(QSize(16, 16));
    tlbBarraFerramentas->hide();
    m_barra = tlbBarraFerramentas;
    for (const QString &nome : NomesBotoes()) {
        // Buttons and separators alike are shown and hidden through their toolbar action: a widget
        // added to a QToolBar does not follow its own setVisible.
        QAction *item;
        // Any name containing "Div" becomes a separator. It enters m_itens but not m_botoes, so
        // "tbBarraFerramentasDiv1" can be shown by name while Botao answers null for it.
        if (nome.contains(QLatin1String("Div"))) {
            item = tlbBarraFerramentas->addSeparator();
        } else {
            auto *b = new QToolButton(tlbBarraFerramentas);
            b->setObjectName(nome);
            b->setAutoRaise(true);
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            if (nome == QLatin1String("sbFechar")) {
                b->setText(QStringLiteral("Fechar"));
                b->setToolButtonStyle(Qt::ToolButtonTextOnly);
            }
            if (nome == QLatin1String("tbEstrutura")) {
                b->setCheckable(true);
                b->setChecked(true);
            }
            item = tlbBarraFerramentas->addWidget(b);
            m_botoes.insert(nome, b);
        }
        // The item's name is derived from the button's: "tbAbrir" gives "tbAbrirItem".
        item->setObjectName(nome + QLatin1String("Item"));
        item->setVisible(false);
        m_itens.insert(nome, item);
    }

    acSair = CriarAcao(this, QStringLiteral("acSair"), QStringLiteral("Sai&r"), QStringLiteral("Sair|Sai do sistema"));
    acBarraFerramentas = CriarAcao(this, QStringLiteral("acBarraFerramentas"), QStringLiteral("Barra de &Ferramentas"),
                                   QStringLiteral("Barra de Ferramentas|Exibe ou oculta a barra de ferramentas"));
    acBarraStatus = CriarAcao(this, QStringLiteral("acBarraStatus"), QStringLiteral("Barra de &Status"),
                              QStringLiteral("Barra de Status|Exibe ou oculta a barra de status"));
    acContexto = CriarAcao(this, QStringLiteral("acContexto"), QStringLiteral("&Ajuda do Tarvo"),
                           QStringLiteral("Ajuda do Tarvo|Mostra a ajuda da janela corrente"), QKeySequence(Qt::Key_F1));
    acCascata = CriarAcao(this, QStringLiteral("acCascata"), QStringLiteral("Em &Cascata"));
    acLadoALadoHoriz = CriarAcao(this, QStringLiteral("acLadoALadoHoriz"), QStringLiteral("Lado a Lado &Horizontal"));
    acLadoALadoVert = CriarAcao(this, QStringLiteral("acLadoALadoVert"), QStringLiteral("Lado a Lado &Vertical"));
    // The check mark only mirrors whether the bar is visible; AtualizarComandos sets it from the
    // bar itself.
    acBarraFerramentas->setCheckable(true);
    acBarraStatus->setCheckable(true);
    for (QAction *a : {acSair, acBarraFerramentas, acBarraStatus, acContexto, acCascata, acLadoALadoHoriz,
                       acLadoALadoVert})
        RegistrarAcao(a);

    // The close runs once the menu or button that asked for it has returned:
    // closing frees this window, which may still be inside that click.
    connect(acSair, &QAction::triggered, this, [] {
        if (TJanelaPrincipal *p = JanelaPrincipal()) {
            QWidget *janela = p->Janela();
            // The main window is the context of the queued call, so the close is dropped if that
            // window is destroyed first.
            QMetaObject::invokeMethod(janela, [janela] { janela->close(); }, Qt::QueuedConnection);
        }
    });
    // Toggles by the bar's real visibility, not by the action's check mark, which may be out of
    // date when the bar was hidden some other way. The status bar below works the same.
    connect(acBarraFerramentas, &QAction::triggered, this, [] {
        if (TJanelaPrincipal *p = JanelaPrincipal())
            p->CaixaBarraFerramentas()->setVisible(!p->CaixaBarraFerramentas()->isVisible());
    });
    connect(acBarraStatus, &QAction::triggered, this, [] {
        if (TJanelaPrincipal *p = JanelaPrincipal())
            p->BarraStatus()->setVisible(!p->BarraStatus()->isVisible());
    });
    connect(acContexto, &QAction::triggered, this, [] {
        if (TJanelaPrincipal *p = JanelaPrincipal())
            p->Contexto();
    });
    connect(acCascata, &QAction::triggered, this, [] {
        if (TJanelaPrincipal *p = JanelaPrincipal())
            p->Cascata();
    });
    connect(acLadoALadoHoriz, &QAction::triggered, this, [] {
        // true lays the windows out horizontally; the vertical command passes false.
        if (TJanelaPrincipal *p = JanelaPrincipal())
            p->LadoALado(true);
    });
    connect(acLadoALadoVert, &QAction::triggered, this, [] {
        if (TJanelaPrincipal *p = JanelaPrincipal())
            p->LadoALado(false);
    });

    mmiSistema = new QMenu(QStringLiteral("&Sistema"), this);
    mmiSistema->setObjectName(QStringLiteral("mmiSistema"));
    mmiEditar = new QMenu(QStringLiteral("&Editar"), this);
    mmiEditar->setObjectName(QStringLiteral("mmiEditar"));
    mmiExibir = new QMenu(QStringLiteral("E&xibir"), this);
    mmiExibir->setObjectName(QStringLiteral("mmiExibir"));
    mmiRegistros = new QMenu(QStringLiteral("&Registros"), this);
    mmiRegistros->setObjectName(QStringLiteral("mmiRegistros"));
    mmiImagens = new QMenu(QStringLiteral("&Imagens"), this);
    mmiImagens->setObjectName(QStringLiteral("mmiImagens"));
    MontarMenu(mmiSistema, {acSair});
    MontarMenu(mmiExibir, {acBarraFerramentas, acBarraStatus});
    // Empty at this point, so these three stay hidden until a derived window fills them and shows
    // them again.
    mmiEditar->menuAction()->setVisible(false);
    mmiRegistros->menuAction()->setVisible(false);
    mmiImagens->menuAction()->setVisible(false);
    // Refreshes the commands just before a menu opens. The slot is virtual, so the derived
    // window's version runs.
    for (QMenu *m : {mmiSistema, mmiEditar, mmiExibir, mmiRegistros, mmiImagens})
        connect(m, &QMenu::aboutToShow, this, &TFormFilho::AtualizarComandos);
}

TFormFilho::~TFormFilho()
{
    // The toolbar may sit in the main window's box: it goes with its window.
    delete m_barra.data();
}

// Hidden menus are listed as well, since their visibility lies in their menuAction.
QList<TGrupoMenu> TFormFilho::Menus() const
{
    return {{GRUPO_SISTEMA, mmiSistema},
            {GRUPO_EDITAR, mmiEditar},
            {GRUPO_EXIBIR, mmiExibir},
            {GRUPO_REGISTROS, mmiRegistros},
            {GRUPO_IMAGENS, mmiImagens}};
}

// Null for an unknown name and for a separator.
QToolButton *TFormFilho::Botao(const QString &nome) const
{
    return m_botoes.value(nome);
}

void TFormFilho::MostrarBotao(const QString &nome, bool visivel)
{
    if (QAction *item = m_itens.value(nome))
        item->setVisible(visivel);
}

// Tells the item's own state: it can be true while the whole toolbar is hidden.
bool TFormFilho::BotaoVisivel(const QString &nome) const
{
    QAction *item = m_itens.value(nome);
    return item && item->isVisible();
}

// A default icon is given only to an action without one, and even when the named button does not
// exist. setDefaultAction makes the button take the action's text, icon and enabled state and
// trigger it on a click, so enabling the action is enough for both.
void TFormFilho::VincularBotao(const QString &nome, QAction *acao)
{
    if (acao->icon().isNull())
        DefinirIconePadrao(acao);
    if (QToolButton *b = Botao(nome)) {
        b->setDefaultAction(acao);
        MostrarBotao(nome);
    }
}

// The shortcut acts only while the focus is in this window or its children. With a wider context,
// two open windows with the same key, such as Ctrl+P, would make it ambiguous and neither would
// run.
void TFormFilho::RegistrarAcao(QAction *acao)
{
    acao->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(acao);
}

// Replaces the whole content, so a derived window must repeat the base entries it wants to keep. A
// null entry stands for a separator: {a, nullptr, b} gives two commands with a line between them.
void TFormFilho::MontarMenu(QMenu *menu, const QList<QAction *> &acoes)
{
    menu->clear();
    for (QAction *a : acoes) {
        if (a)
            menu->addAction(a);
        else
            menu->addSeparator();
    }
}

// Called from showEvent and not from the constructor, where the virtual Configurar would still be
// the base version. The flag is set first so that a call from within Configurar returns at once.
void TFormFilho::Preparar()
{
    if (m_preparado)
        return;
    m_preparado = true;
    Configurar();
}

// Null when the window is not directly inside an MDI subwindow.
QMdiSubWindow *TFormFilho::Subjanela() const
{
    return qobject_cast<QMdiSubWindow *>(parentWidget());
}

// Closing the subwindow also sends the close to this widget, so closeEvent below still decides,
// and no empty frame is left behind.
void TFormFilho::Fechar()
{
    if (QMdiSubWindow *s = Subjanela())
        s->close();
    else
        close();
}

void TFormFilho::AjustarSubjanela(QMdiSubWindow *sub)
{
    Q_UNUSED(sub);
}

void TFormFilho::Configurar()
{
    if (TJanelaPrincipal *p = JanelaPrincipal()) {
        const TJanelaPrincipal::TAcoesJanela dele = p->AcoesJanela();
        const QList<QPair<QAction *, QAction *>> copias = {{acCascata, dele.cascata},
                                                             {acLadoALadoHoriz, dele.ladoALadoHoriz},
                                                             {acLadoALadoVert, dele.ladoALadoVert},
                                                             {acContexto, dele.contexto}};
        // Text and tips are copied from the main window's actions so that both show the same
        // wording. Inside the loop dele is a single action and hides the structure of the same
        // name above.
        for (const auto &[meu, dele] : copias) {
            meu->setText(dele->text());
            meu->setToolTip(dele->toolTip());
            meu->setStatusTip(dele->statusTip());
        }
    }
    VincularBotao(QStringLiteral("tbCascata"), acCascata);
    VincularBotao(QStringLiteral("tbLadoALadoHoriz"), acLadoALadoHoriz);
    VincularBotao(QStringLiteral("tbLadoALadoVert"), acLadoALadoVert);
    MostrarBotao(QStringLiteral("tbBarraFerramentasDiv9"));
    VincularBotao(QStringLiteral("tbContexto"), acContexto);
}

void TFormFilho::Finalizar()
{
    // The window's lines in the status bar go with it.
    LimparLinhasDaJanela(this);
}

// Hands this window's own toolbar to the main window for display; the constructor left it hidden.
void TFormFilho::Ativar()
{
    if (TJanelaPrincipal *p = JanelaPrincipal())
        p->MostrarBarraFerramentas(tlbBarraFerramentas);
}

// Desativar and Mostrar are empty hooks for derived windows. Mostrar runs at every show,
// Configurar only at the first.
void TFormFilho::Desativar() {}

void TFormFilho::Mostrar() {}

// Without a main window both bar commands are unchecked. Exit and help stay enabled even for a
// user who cannot read.
void TFormFilho::AtualizarComandos()
{
    const bool leitor = Usuario().PodeLer();
    TJanelaPrincipal *p = JanelaPrincipal();
    acSair->setEnabled(true);
    acBarraFerramentas->setChecked(p && p->CaixaBarraFerramentas()->isVisible());
    acBarraFerramentas->setEnabled(leitor);
    acBarraStatus->setChecked(p && p->BarraStatus()->isVisible());
    acBarraStatus->setEnabled(leitor);
    acContexto->setEnabled(true);
}

// Derived windows override this to hold back a close; answering false keeps the window open.
bool TFormFilho::PodeFechar()
{
    return true;
}

// Preparar comes first so that Mostrar, at the end, can count on a configured window.
void TFormFilho::showEvent(QShowEvent *evento)
{
    Preparar();
    QWidget::showEvent(evento);
    Mostrar();
}

void TFormFilho::closeEvent(QCloseEvent *evento)
{
    // PodeFechar is asked only when FechamentoPermitido agrees, so a window does not question the
    // user about a close that is refused anyway. A refused close leaves the window unfinished and
    // usable.
    if (!FechamentoPermitido() || !PodeFechar()) {
        evento->ignore();
        return;
    }
    evento->accept();
    Encerrar();
}

void TFormFilho::Encerrar()
{
    // The flag is set before the call, so Finalizar runs once even if Encerrar is reached again,
    // from within it or by a second close.
    if (!m_finalizado) {
        m_finalizado = true;
        Finalizar();
    }
}

namespace {
std::function<void()> &Reconexao()
{
    static std::function<void()> reconectar;
    return reconectar;
}
} // namespace

// One handler for the whole program, replacing the one before. An empty function takes it away,
// and a lost connection is then only reported.
void TFormFilho::DefinirReconexao(std::function<void()> reconectar)
{
    Reconexao() = std::move(reconectar);
}

// True means the exception was a lost connection and the user has been told, whatever the answer
// was; the caller must not show it again. False leaves any other exception to the caller.
bool TFormFilho::ConexaoPerdida(const TExcecao &e)
{
    if (!dynamic_cast<const EDConexaoPerdida *>(&e))
        return false;
    if (!Reconexao()) {
        MostrarErro(e.Mensagem(), QStringLiteral("Conexão Perdida"));
        return true;
    }
    // No and Cancel have the same effect here: the connection stays lost and the command is not
    // repeated.
    if (PerguntarSimNaoCancelar(e.Mensagem() + QStringLiteral("\n\nReconectar agora?"), QStringLiteral("Conexão Perdida"))
        == RESPOSTA_SIM) {
        const auto reconectar = Reconexao();  // a copy: the handler may install another
        reconectar();
    }
    return true;
}

namespace {
// Number of Executar calls in progress. It is a plain int without a lock, so Executar must stay on
// one thread.
int &ComandosExecutando()
{
    static int n = 0;
    return n;
}
std::function<void()> &FimDosComandos()
{
    static std::function<void()> aoFim;
    return aoFim;
}
// A command of Executar while it runs.
struct TComandoExecutando {
    // Counting in constructor and destructor keeps the number right however the command ends.
    // Commands can nest: an inner one takes the count from 1 to 2 and back to 1 without calling
    // the handler, which runs only when the outer one brings it to 0.
    TComandoExecutando() { ++ComandosExecutando(); }
    ~TComandoExecutando()
    {
        // The count drops before the handler is called, so ComandosEmCurso already answers 0
        // inside it.
        if (--ComandosExecutando() == 0 && FimDosComandos())
            FimDosComandos()();
    }
};
} // namespace

int TFormFilho::ComandosEmCurso()
{
    return ComandosExecutando();
}

// Replaces the handler before it; an empty function means nothing is called when the commands end.
void TFormFilho::DefinirFimDosComandos(std::function<void()> aoFim)
{
    FimDosComandos() = std::move(aoFim);
}

// True only when the command returned normally. False covers a stop, a refusal, a lost connection
// and any other error derived from std::exception, which are dealt with here, so the caller has
// nothing more to show.
bool TFormFilho::Executar(const std::function<void()> &comando)
{
    // Declared first and so destroyed last: the command still counts as running while its error
    // box is open, and the end handler waits until the box is closed.
    const TComandoExecutando executando;
    QString mensagem;
    try {
        // The look-ups of one command warn in one box.
        const TAvisosAgrupados avisos;
        comando();
        return true;
    } catch (const EParadaPedida &) {
        // The user's own "Parar" (in the wait for another user's lock, for
        // one): the command ends with nothing to say, no error box.
        return false;
    } catch (const EDPermissaoNegada &) {
        // The server refused: the level it gives now is the user's, and the
        // commands follow it.
        mensagem = MensagemEscritaRecusada(AcompanharNivelDoServidor());
        // Comes after AcompanharNivelDoServidor, so the commands are enabled by the new level and
        // not by the one just refused.
        AtualizarComandos();
    } catch (const TExcecao &e) {
        // A lost connection has already had its own box, so the general one is skipped.
        if (ConexaoPerdida(e))
            return false;
        mensagem = e.Mensagem();
    } catch (const std::exception &e) {
        mensagem = QString::fromLocal8Bit(e.what());
    }
    // Reached only from the handlers that filled mensagem. The box opens after the handler has
    // ended, so the exception is already released while the user reads it.
    MostrarErro(mensagem, QStringLiteral("Erro"));
    return false;
}
