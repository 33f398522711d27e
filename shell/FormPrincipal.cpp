/*
 * Runs the main window: an MDI area under a shared toolbar box, a status bar of four panels and a
 * menu bar rebuilt for the active child. AdicionarFilho prepares and frames a child; the area's
 * activation signal then reaches AoAtivarSubjanela, which changes m_ativo and merges the menus
 * again. A timer refreshes the children's commands. A close asked while a command runs is refused,
 * remembered, and asked again from the hook that TFormFilho calls when the last command ends. A
 * file-level pointer gives other code access to the window.
 */
#include "shell/FormPrincipal.h"

#include "core/Config.h"
#include "core/Mensagens.h"
#include "data/DBanco.h"
#include "shell/FiltroEnterTab.h"
#include "shell/FormEsperaBloqueio.h"
#include "shell/FormFilho.h"
#include "shell/FormSobre.h"
#include "shell/logic/Versao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

namespace {
// Set by the constructor. QPointer turns null by itself when the window is destroyed, so the two
// accessors below then answer null instead of a dangling pointer.
QPointer<TFormPrincipal> principal;

// These names are looked up beside the executable (CaminhoDocumento), so they must match the
// installed files exactly, accents included.
const QString DOC_NOVIDADES_14 = QStringLiteral("Tarvo 1.4 - Novidades do Sistema.pdf");
const QString DOC_NOVIDADES_13 = QStringLiteral("Tarvo 1.3 - Novidades do Sistema.pdf");
const QString DOC_NOVIDADES_12 = QStringLiteral("Tarvo 1.2 - Novidades do Sistema.pdf");
const QString DOC_MANUAL = QStringLiteral("Tarvo 1.0 - Manual do Usuário.pdf");
const QString ARQUIVO_AJUDA = QStringLiteral("Tarvo.hlp");
}  // namespace

TFormPrincipal *FormPrincipal()
{
    return principal.data();
}

TJanelaPrincipal *JanelaPrincipal()
{
    return principal.data();
}

void AbrirFilho(TFormFilho *filho)
{
    if (TFormPrincipal *p = FormPrincipal()) {
        p->AdicionarFilho(filho);
    } else {
        // With no main window the child becomes a top-level window that frees itself on close. In
        // both branches Preparar runs before the window is shown.
        filho->setAttribute(Qt::WA_DeleteOnClose);
        filho->Preparar();
        filho->show();
    }
}

// Horizontal means full-width rows stacked from the top; otherwise full-height columns from the
// left. A count of zero or less, or an empty area, gives an empty list.
QList<QRect> RetangulosLadoALado(const QRect &area, int n, bool horizontal)
{
    QList<QRect> r;
    if (n <= 0 || area.isEmpty())
        return r;
    const int total = horizontal ? area.height() : area.width();
    for (int i = 0; i < n; ++i) {
        // Both edges come from the same formula, so neighbours meet without gaps and the remainder
        // is spread out. A total of 100 in 3 parts gives edges 0, 33, 66 and 100, so sizes 33, 33
        // and 34. Multiplying before dividing is what keeps the last edge equal to the total.
        const int ini = total * i / n, fim = total * (i + 1) / n;
        if (horizontal)
            r.append(QRect(area.left(), area.top() + ini, area.width(), fim - ini));
        else
            r.append(QRect(area.left() + ini, area.top(), fim - ini, area.height()));
    }
    return r;
}

TFormPrincipal::TFormPrincipal(QWidget *parent) : QMainWindow(parent)
{
    principal = this;
    setObjectName(QStringLiteral("FormPrincipal"));
    setWindowTitle(QStringLiteral("Tarvo 1.4 "));

    // Toolbar box over the MDI area.
    auto *centro = new QWidget(this);
    auto *coluna = new QVBoxLayout(centro);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    sbxPaiBarraFerramentas = new QWidget(centro);
    sbxPaiBarraFerramentas->setObjectName(QStringLiteral("sbxPaiBarraFerramentas"));
    sbxPaiBarraFerramentas->setMinimumHeight(28);
    sbxPaiBarraFerramentas->setAutoFillBackground(true);
    sbxPaiBarraFerramentas->setBackgroundRole(QPalette::Button);
    auto *caixa = new QHBoxLayout(sbxPaiBarraFerramentas);
    caixa->setContentsMargins(0, 0, 0, 0);
    caixa->setSpacing(0);
    // The stretch stays last: toolbars are inserted at index 0 and so sit at the left.
    caixa->addStretch(1);
    m_area = new QMdiArea(centro);
    m_area->setObjectName(QStringLiteral("AreaMdi"));
    m_area->setBackground(palette().brush(QPalette::Dark));
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    coluna->addWidget(sbxPaiBarraFerramentas);
    coluna->addWidget(m_area, 1);
    setCentralWidget(centro);
    connect(m_area, &QMdiArea::subWindowActivated, this, &TFormPrincipal::AoAtivarSubjanela);

    // Status bar: panel 0 stretches, panels 1 to 3 keep their widths at the right.
    stbBarraStatus = new QStatusBar(this);
    stbBarraStatus->setObjectName(QStringLiteral("stbBarraStatus"));
    setStatusBar(stbBarraStatus);
    const int larguras[4] = {100, 200, 150, 100};
    for (int i = 0; i < 4; ++i) {
        auto *p = new QLabel(stbBarraStatus);
        p->setObjectName(QStringLiteral("Painel%1").arg(i));
        p->setMinimumWidth(larguras[i]);
        if (i == 0) {
            // A long line (a catalogue warning) takes a second line of the
            // bar rather than being cut.
            p->setWordWrap(true);
            stbBarraStatus->addWidget(p, 1);
        } else {
            p->setFixedWidth(larguras[i]);
            p->setFrameShape(i == 3 ? QFrame::NoFrame : QFrame::StyledPanel);
            p->setFrameShadow(QFrame::Sunken);
            // Permanent widgets are not covered by temporary messages; panel 0, added with
            // addWidget, is. Hence the care taken with hints in event and DefinirPainelStatus.
            stbBarraStatus->addPermanentWidget(p);
        }
        m_paineis.append(p);
    }

    // Janela.
    acCascata = CriarAcao(this, QStringLiteral("acCascata"), QStringLiteral("Em &Cascata"),
                          QStringLiteral("Em Cascata|Organiza as janelas em cascata"));
    acLadoALadoHoriz = CriarAcao(this, QStringLiteral("acLadoALadoHoriz"), QStringLiteral("Lado a Lado &Horizontal"),
                                 QStringLiteral("Lado a Lado Horizontal|Organiza as janelas lado a lado horizontalmente"));
    acLadoALadoVert = CriarAcao(this, QStringLiteral("acLadoALadoVert"), QStringLiteral("Lado a Lado &Vertical"),
                                QStringLiteral("Lado a Lado Vertical|Organiza as janelas lado a lado verticalmente"));
    connect(acCascata, &QAction::triggered, this, &TFormPrincipal::Cascata);
    connect(acLadoALadoHoriz, &QAction::triggered, this, [this] { LadoALado(true); });
    connect(acLadoALadoVert, &QAction::triggered, this, [this] { LadoALado(false); });
    mmiJanela = new QMenu(QStringLiteral("&Janela"), this);
    mmiJanela->setObjectName(QStringLiteral("mmiJanela"));
    // Rebuilt at each opening, so window titles and the check mark need no tracking in between.
    connect(mmiJanela, &QMenu::aboutToShow, this, &TFormPrincipal::MontarMenuJanela);
    MontarMenuJanela();

    // Ajuda.
    acContexto = CriarAcao(this, QStringLiteral("acContexto"), QStringLiteral("&Ajuda do Tarvo"),
                           QStringLiteral("Ajuda do Tarvo|Mostra a ajuda do Tarvo"), QKeySequence(Qt::Key_F1));
    acNovidade14 = CriarAcao(this, QStringLiteral("acNovidade14"), QStringLiteral("Novidades do Tarvo 1.4"));
    acNovidade13 = CriarAcao(this, QStringLiteral("acNovidade13"), QStringLiteral("Novidades do Tarvo 1.3"));
    acNovidade = CriarAcao(this, QStringLiteral("acNovidade"), QStringLiteral("Novidades do Tarvo 1.2"));
    acManualUsuario = CriarAcao(this, QStringLiteral("acManualUsuario"), QStringLiteral("Manual do Usuário - Tarvo 1.0"));
    for (QAction *a : {acNovidade14, acNovidade13, acNovidade, acManualUsuario}) {
        // Clears the hints of these four; with an empty tool tip Qt falls back on the action's
        // text.
        a->setToolTip(QString());
        a->setStatusTip(QString());
    }
    acIntroducao = CriarAcao(this, QStringLiteral("acIntroducao"), QStringLiteral("&O que é o Tarvo?"),
                             QStringLiteral("O que é o Tarvo?|Mostra uma introdução ao Tarvo"));
    acSuporte = CriarAcao(this, QStringLiteral("acSuporte"), QStringLiteral("&Suporte ao Tarvo"),
                          QStringLiteral("Suporte ao Tarvo|Mostra como obter suporte ao Tarvo"));
    acSobre = CriarAcao(this, QStringLiteral("acSobre"), QStringLiteral("&Sobre o Tarvo..."),
                        QStringLiteral("Sobre o Tarvo|Mostra a versão e os créditos do Tarvo"));
    connect(acContexto, &QAction::triggered, this, &TFormPrincipal::Contexto);
    connect(acNovidade14, &QAction::triggered, this, [this] { AbrirDocumento(DOC_NOVIDADES_14); });
    connect(acNovidade13, &QAction::triggered, this, [this] { AbrirDocumento(DOC_NOVIDADES_13); });
    connect(acNovidade, &QAction::triggered, this, [this] { AbrirDocumento(DOC_NOVIDADES_12); });
    connect(acManualUsuario, &QAction::triggered, this, [this] { AbrirDocumento(DOC_MANUAL); });
    connect(acIntroducao, &QAction::triggered, this, [this] { MostrarTopicoAjuda(1005); });
    connect(acSuporte, &QAction::triggered, this, [this] { MostrarTopicoAjuda(1010); });
    connect(acSobre, &QAction::triggered, this, [this] { MostrarSobre(this); });
    mmiAjuda = new QMenu(QStringLiteral("Aj&uda"), this);
    mmiAjuda->setObjectName(QStringLiteral("mmiAjuda"));
    mmiAjuda->addAction(acContexto);
    mmiAjuda->addAction(acNovidade14);
    mmiAjuda->addAction(acNovidade13);
    mmiAjuda->addAction(acNovidade);
    mmiAjuda->addAction(acManualUsuario);
    mmiAjuda->addSeparator();
    mmiAjuda->addAction(acIntroducao);
    mmiAjuda->addAction(acSuporte);
    mmiAjuda->addSeparator();
    mmiAjuda->addAction(acSobre);
    // F1 belongs to the window with the focus: each child has its own.
    acContexto->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Needs mmiJanela and mmiAjuda, so it runs only after both exist. No child is active yet, so
    // just these two go on the bar.
    MesclarMenus();

    // Enter as Tab, following the setting at every key press.
    m_filtro = new TFiltroEnterTab([] { return Config().EnterComoTab; }, this);
    // Installed on the application, so it sees the events of dialogs and other windows too, not
    // just those of this one.
    qApp->installEventFilter(m_filtro);

    // Command state, refreshed while idle.
    auto *relogio = new QTimer(this);
    // Four rounds a second over the children, so their AtualizarComandos must stay cheap.
    relogio->setInterval(250);
    connect(relogio, &QTimer::timeout, this, &TFormPrincipal::AtualizarComandos);
    relogio->start();

    // A close held while a command ran comes once the commands have ended.
    TFormFilho::DefinirFimDosComandos([] {
        // The hook is static and can outlive this window, so it looks the window up when it runs
        // instead of capturing this.
        if (TFormPrincipal *p = ::FormPrincipal())
            p->FecharAposComandos();
    });
}

void TFormPrincipal::FecharAposComandos()
{
    // The hook runs whenever the last command ends, usually with no close pending. Clearing the
    // flag while testing it makes one held close come back once.
    if (!std::exchange(m_fecharAposComandos, false))
        return;
    // The wait window of the close goes with the command, and a stop asked
    // there that no wait took with it.
    if (auto *espera = dynamic_cast<TFormEsperaBloqueio *>(Banco() ? Banco()->EsperaBloqueio() : nullptr))
        espera->FimDoFechamento();
    // Closes from the event loop, after the call that reported the end has returned. closeEvent
    // then repeats its checks, so a command started meanwhile holds the close again. If the window
    // is destroyed first, the timer's call is dropped.
    QTimer::singleShot(0, this, [this] { close(); });
}

TFormPrincipal::~TFormPrincipal()
{
    // The filter sits on the application, so it is taken off before the windows start to go down.
    qApp->removeEventFilter(m_filtro);
    // Children go first, while the main window is still whole; each one's
    // clean-up runs before it is freed (a destructor would reach only the base's).
    for (QMdiSubWindow *s : m_area->subWindowList()) {
        if (auto *f = qobject_cast<TFormFilho *>(s->widget()))
            f->Encerrar();
        // Deleting the frame deletes the child inside it. subWindowList answered a copy, so the
        // loop is not disturbed.
        delete s;
    }
}

bool TFormPrincipal::event(QEvent *evento)
{
    // A hover hint would hide the first panel until the mouse moves on: a
    // warning there stays, and the hint is left to the control's tip.
    if (evento->type() == QEvent::StatusTip && !m_paineis.isEmpty() && !m_paineis[0]->text().isEmpty()) {
        // Also removes a hint that was already showing. Returning true stops the event here,
        // before QMainWindow puts the tip on the status bar.
        stbBarraStatus->clearMessage();
        return true;
    }
    return QMainWindow::event(evento);
}

// An index outside the panels is ignored. Emptying panel 0 lets hover hints show again, since
// event holds them back only while it has text.
void TFormPrincipal::DefinirPainelStatus(int indice, const QString &texto)
{
    if (indice >= 0 && indice < m_paineis.size())
        m_paineis[indice]->setText(texto);
    // A hint shown over the first panel would hide the new line.
    if (indice == 0 && !texto.isEmpty())
        stbBarraStatus->clearMessage();
}

QString TFormPrincipal::PainelStatus(int indice) const
{
    return indice >= 0 && indice < m_paineis.size() ? m_paineis[indice]->text() : QString();
}

void TFormPrincipal::MostrarBarraFerramentas(QToolBar *barra)
{
    // Direct children only: hiding the buttons inside a bar as well would leave them hidden when
    // the bar is shown again.
    const auto filhos = sbxPaiBarraFerramentas->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *w : filhos)
        w->hide();
    if (!barra)
        return;
    auto *caixa = static_cast<QHBoxLayout *>(sbxPaiBarraFerramentas->layout());
    // Done the first time a bar is shown. Afterwards it stays in the box, hidden while another one
    // is up, and only needs showing.
    if (barra->parentWidget() != sbxPaiBarraFerramentas) {
        barra->setParent(sbxPaiBarraFerramentas);
        caixa->insertWidget(0, barra);
    }
    barra->show();
}

void TFormPrincipal::MesclarMenus()
{
    QList<TGrupoMenu> meus = {{GRUPO_JANELA, mmiJanela}, {GRUPO_AJUDA, mmiAjuda}};
    QList<TGrupoMenu> doFilho;
    if (m_ativo)
        doFilho = m_ativo->Menus();
    QMenuBar *barra = menuBar();
    // Takes the menus off the bar without deleting them: they belong to this window and to the
    // children, and are added again below.
    barra->clear();
    // The :: is needed to reach the free function, which this method's name hides.
    for (QMenu *m : ::MesclarMenus(meus, doFilho))
        barra->addMenu(m);
}

QMdiSubWindow *TFormPrincipal::AdicionarFilho(TFormFilho *filho)
{
    filho->Preparar();
    QMdiSubWindow *sub = m_area->addSubWindow(filho);
    // The frame frees itself and the child on closing, so a caller that keeps the returned pointer
    // should guard it, for instance with a QPointer.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Comes before show because an override may change the window flags (TFormPermanente does),
    // and setWindowFlags hides a widget that is already visible.
    filho->AjustarSubjanela(sub);
    sub->show();
    m_area->setActiveSubWindow(sub);
    return sub;
}

QList<TFormFilho *> TFormPrincipal::Filhos() const
{
    QList<TFormFilho *> r;
    // Stacking order puts the topmost window last.
    for (QMdiSubWindow *s : m_area->subWindowList(QMdiArea::StackingOrder))
        if (auto *f = qobject_cast<TFormFilho *>(s->widget()))
            r.append(f);
    return r;
}

TFormFilho *TFormPrincipal::FilhoAtivo() const
{
    return m_ativo.data();
}

void TFormPrincipal::AoAtivarSubjanela(QMdiSubWindow *sub)
{
    // A null activation comes when the frame itself loses focus: the active child stays.
    if (!sub) {
        // Null counts as "no child" only when no subwindow is left; then the toolbar box is
        // emptied and the menu bar falls back to Janela and Ajuda.
        if (m_area->subWindowList().isEmpty()) {
            m_ativo = nullptr;
            MostrarBarraFerramentas(nullptr);
            MesclarMenus();
        }
        return;
    }
    // Null when the frame holds something other than a TFormFilho; the menus are then merged
    // without a child's.
    auto *novo = qobject_cast<TFormFilho *>(sub->widget());
    if (novo == m_ativo)
        return;
    // The old child steps down while m_ativo still points to it, and before the new one puts its
    // own things in place.
    if (m_ativo)
        m_ativo->Desativar();
    m_ativo = novo;
    if (novo) {
        novo->Ativar();
        // Refreshed at once, so the new child's commands do not show an old state until the next
        // timer tick.
        novo->AtualizarComandos();
    }
    // Comes after m_ativo has changed, since the merge reads the menus of the child it points to.
    MesclarMenus();
}

void TFormPrincipal::Cascata()
{
    m_area->cascadeSubWindows();
}

void TFormPrincipal::LadoALado(bool horizontal)
{
    QList<QMdiSubWindow *> visiveis;
    // Creation order keeps each window's place the same whichever one is on top. Hidden and
    // minimised windows take no share of the area.
    for (QMdiSubWindow *s : m_area->subWindowList(QMdiArea::CreationOrder))
        if (s->isVisible() && !s->isMinimized())
            visiveis.append(s);
    const QList<QRect> r = RetangulosLadoALado(m_area->viewport()->rect(), visiveis.size(), horizontal);
    for (int i = 0; i < visiveis.size(); ++i) {
        // A maximised window has to return to its normal state first for the new geometry to hold.
        visiveis[i]->showNormal();
        visiveis[i]->setGeometry(r[i]);
    }
}

QString TFormPrincipal::CaminhoDocumento(const QString &nome)
{
    // Relative to the executable, not to the current directory, which can change while the program
    // runs.
    return QDir(QCoreApplication::applicationDirPath()).filePath(nome);
}

bool TFormPrincipal::AbrirDocumento(const QString &nome)
{
    const QString caminho = CaminhoDocumento(nome);
    if (!QFileInfo::exists(caminho)) {
        MostrarInformacao(QStringLiteral("Arquivo inexistente."), TITULO_APLICACAO);
        return false;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));  // the desktop's result is not ours to report
    // True means that the file exists and was handed to the desktop, not that a viewer opened.
    return true;
}

void TFormPrincipal::MostrarTopicoAjuda(int topico)
{
    Q_UNUSED(topico);
    const QString caminho = CaminhoDocumento(ARQUIVO_AJUDA);
    // A missing help file is passed over without a message, unlike in AbrirDocumento.
    if (QFileInfo::exists(caminho))
        QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

void TFormPrincipal::AtualizarComandos()
{
    for (TFormFilho *f : Filhos())
        f->AtualizarComandos();
}

void TFormPrincipal::MontarMenuJanela()
{
    // Deletes the window entries, which the menu owns; the three arranging actions belong to the
    // main window and survive to be added again.
    mmiJanela->clear();
    mmiJanela->addAction(acCascata);
    mmiJanela->addAction(acLadoALadoHoriz);
    mmiJanela->addAction(acLadoALadoVert);
    const auto subs = m_area->subWindowList(QMdiArea::CreationOrder);
    if (subs.isEmpty())
        return;
    mmiJanela->addSeparator();
    int n = 0;
    for (QMdiSubWindow *s : subs) {
        ++n;
        QString titulo = s->windowTitle();
        // A single & would mark a shortcut letter: "A & B" becomes "A && B", which shows as typed.
        titulo.replace(QLatin1Char('&'), QLatin1String("&&"));
        // The first nine windows get a digit as shortcut, so a second window titled Planos shows
        // as "2 Planos" with the 2 underlined. From the tenth on, the title stands alone.
        QAction *a = mmiJanela->addAction(n < 10 ? QStringLiteral("&%1 %2").arg(n).arg(titulo) : titulo);
        a->setCheckable(true);
        a->setChecked(s == m_area->activeSubWindow());
        // The window may be gone by the time the entry is chosen; the guarded pointer is then null
        // and nothing happens.
        QPointer<QMdiSubWindow> alvo = s;
        connect(a, &QAction::triggered, this, [this, alvo] {
            if (alvo)
                m_area->setActiveSubWindow(alvo);
        });
    }
}

void TFormPrincipal::closeEvent(QCloseEvent *evento)
{
    // Asked while a command runs (its wait for another user's lock, for its
    // rows' fingerprints, or for its run on a worker lets the events
    // through): the windows it runs in are not closed under it. The wait
    // window shows at once with "Parar", saying the close waits for the
    // command: the user sees why nothing closes yet and may stop it (nothing
    // of it is written then); the close comes again once it has ended.
    if (TFormFilho::ComandosEmCurso() > 0) {
        evento->ignore();
        // Further close requests during the same command are refused too, but do not announce the
        // wait again.
        if (!m_fecharAposComandos) {
            m_fecharAposComandos = true;
            if (auto *espera = dynamic_cast<TFormEsperaBloqueio *>(Banco() ? Banco()->EsperaBloqueio() : nullptr))
                espera->AguardarFechamento();
        }
        return;
    }
    // An optional callback with the last word, asked only when no command is running; without one
    // the close goes ahead.
    if (m_podeFechar && !m_podeFechar()) {
        evento->ignore();
        return;
    }
    QMainWindow::closeEvent(evento);
}
