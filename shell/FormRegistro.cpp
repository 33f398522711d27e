/*
 * Puts a record editing window around m_edicao, which holds the record and does the editing work
 * while this class supplies the widgets, actions and message boxes. The constructor builds the tab
 * page, the scrolling field area, the actions and the menus; Configurar() then ties toolbar
 * buttons to those actions, and Mostrar() either locks the fields or focuses the first one. Record
 * commands from the menu run through Executar() and end in m_edicao, which was given this window
 * at construction. The last methods handle the question about saving, the status line and bringing
 * the window forward.
 */
#include "shell/FormRegistro.h"

#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "core/Usuario.h"
#include "data/BuscasRegistro.h"
#include "shell/AvisoSemCaixa.h"
#include "shell/EditMascara.h"
#include "shell/FormPrincipal.h"
#include "shell/TravaLeitura.h"
#include "shell/logic/Versao.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// Cut, copy and paste of the focused edit.
template <class F>
void NaEdicaoEmFoco(F f)
{
    // The functor is a generic lambda because the three edit classes share no base class offering
    // cut, copy and paste. With no focused widget, or one of another kind, the casts all give null
    // and nothing happens.
    QWidget *w = QApplication::focusWidget();
    if (auto *l = qobject_cast<QLineEdit *>(w))
        f(l);
    else if (auto *t = qobject_cast<QTextEdit *>(w))
        f(t);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        f(p);
}
}  // namespace

// The editing object takes over the record and receives *this before the constructor body has run,
// so the widgets and actions made below do not exist yet at that moment.
TFormRegistro::TFormRegistro(std::unique_ptr<TBRegistro> registro, QWidget *parent)
    : TFormNaoPermanente(parent), m_edicao(std::move(registro), *this)
{
    setWindowTitle(QStringLiteral("<Tipo de Registro> (<Identificação do Registro>)"));

    pnlRegistro = new QWidget(this);
    pnlRegistro->setObjectName(QStringLiteral("pnlRegistro"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(pnlRegistro);
    auto *lp = new QVBoxLayout(pnlRegistro);
    lp->setContentsMargins(3, 3, 3, 3);
    pgcRegistro = new QTabWidget(pnlRegistro);
    pgcRegistro->setObjectName(QStringLiteral("pgcRegistro"));
    lp->addWidget(pgcRegistro);
    // Created without a parent: addTab() takes ownership of the page, as setWidget() does for
    // m_campos further down.
    tshPrincipal = new QWidget;
    tshPrincipal->setObjectName(QStringLiteral("tshPrincipal"));
    pgcRegistro->addTab(tshPrincipal, QStringLiteral("Principal"));
    auto *lt = new QVBoxLayout(tshPrincipal);
    lt->setContentsMargins(0, 0, 0, 0);
    sbxPrincipal = new QScrollArea(tshPrincipal);
    sbxPrincipal->setObjectName(QStringLiteral("sbxPrincipal"));
    sbxPrincipal->setFrameShape(QFrame::NoFrame);
    sbxPrincipal->setWidgetResizable(true);
    lt->addWidget(sbxPrincipal);
    // The fields must sit somewhere inside this widget, since PrimeiroCampo() considers only its
    // descendants.
    m_campos = new QWidget;
    m_campos->setObjectName(QStringLiteral("Campos"));
    sbxPrincipal->setWidget(m_campos);

    acNovo = CriarAcao(this, QStringLiteral("acNovo"), QStringLiteral("N&ovo"),
                       QStringLiteral("Novo|Cria um novo registro"), QKeySequence(Qt::CTRL | Qt::Key_N));
    acAbrir = CriarAcao(this, QStringLiteral("acAbrir"), QStringLiteral("&Abrir"),
                        QStringLiteral("Abrir|Lê os dados do registro especificado"),
                        QKeySequence(Qt::CTRL | Qt::Key_A));
    acSalvar = CriarAcao(this, QStringLiteral("acSalvar"), QStringLiteral("&Salvar"),
                         QStringLiteral("Salvar|Salva o registro no banco de dados"),
                         QKeySequence(Qt::CTRL | Qt::Key_S));
    acSalvarComoCopia = CriarAcao(this, QStringLiteral("acSalvarComoCopia"), QStringLiteral("Salvar como &Cópia"),
                                  QStringLiteral("Salvar como Cópia|Salva uma cópia do registro como um novo registro"));
    acRecortar = CriarAcao(this, QStringLiteral("acRecortar"), QStringLiteral("&Recortar"),
                           QStringLiteral("Recortar"), QKeySequence(Qt::CTRL | Qt::Key_X));
    acCopiar = CriarAcao(this, QStringLiteral("acCopiar"), QStringLiteral("&Copiar"), QStringLiteral("Copiar"),
                         QKeySequence(Qt::CTRL | Qt::Key_C));
    acColar = CriarAcao(this, QStringLiteral("acColar"), QStringLiteral("Co&lar"), QStringLiteral("Colar"),
                        QKeySequence(Qt::CTRL | Qt::Key_V));
    // An edit with the focus handles its own cut, copy and paste keys first;
    // the menu entries act on the focused edit.
    for (QAction *a : {acNovo, acAbrir, acSalvar, acSalvarComoCopia, acRecortar, acCopiar, acColar})
        RegistrarAcao(a);
    // The two text copying actions come from the base class; here they only get wording and a
    // shortcut suited to a record.
    acCopiarTexto->setText(QStringLiteral("C&opiar Registro"));
    DefinirDica(acCopiarTexto,
                QStringLiteral("Copiar Resgistro|Copia os dados do registro para a Área de Transferência do Windows"));
    acCopiarTexto->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    acCopiarTextoPara->setText(QStringLiteral("Copiar Registro &para..."));
    DefinirDica(acCopiarTextoPara,
                QStringLiteral("Copiar Registro para|Copia os dados do registro para arquivo texto"));

    // The bool answers of the record commands are dropped here; a menu trigger has no use for
    // them. The clipboard actions below act on the focused edit directly, without Executar().
    connect(acNovo, &QAction::triggered, this, [this] { Executar([this] { NovoRegistro(); }); });
    connect(acAbrir, &QAction::triggered, this, [this] { Executar([this] { AbrirRegistro(); }); });
    connect(acSalvar, &QAction::triggered, this, [this] { Executar([this] { SalvarRegistro(); }); });
    connect(acSalvarComoCopia, &QAction::triggered, this, [this] { Executar([this] { SalvarComoCopia(); }); });
    connect(acRecortar, &QAction::triggered, this, [] { NaEdicaoEmFoco([](auto *e) { e->cut(); }); });
    connect(acCopiar, &QAction::triggered, this, [] { NaEdicaoEmFoco([](auto *e) { e->copy(); }); });
    connect(acColar, &QAction::triggered, this, [] { NaEdicaoEmFoco([](auto *e) { e->paste(); }); });

    MontarMenu(mmiSistema, {acNovo, acAbrir, nullptr, acSalvar, acSalvarComoCopia, acFechar, nullptr,
                            acConfigurarImpressao, acVisualizarImpressao, acImprimir, nullptr, acSair});
    MontarMenu(mmiEditar, {acRecortar, acCopiar, acColar, nullptr, acCopiarTexto, acCopiarTextoPara});
}

TFormRegistro::~TFormRegistro() = default;

// Default for a window with no fields to read: the record is left untouched and the reading counts
// as successful.
bool TFormRegistro::LerRegistro(TBRegistro &)
{
    return true;
}

void TFormRegistro::MostrarRegistro(const TBRegistro &) {}

bool TFormRegistro::PodeSalvar()
{
    return m_edicao.PodeSalvarBase();
}

bool TFormRegistro::Armazenar()
{
    return m_edicao.ArmazenarBase();
}

void TFormRegistro::NovoRegistro()
{
    // Kept (the question cancelled, the save refused): the focus stays where the user typed.
    if (m_edicao.NovoRegistro())
        FocarPrimeiroCampo();
}

bool TFormRegistro::AbrirRegistro()
{
    return m_edicao.AbrirRegistro();
}

bool TFormRegistro::SalvarRegistro()
{
    return m_edicao.SalvarRegistro();
}

bool TFormRegistro::SalvarComoCopia()
{
    return m_edicao.SalvarComoCopia();
}

// Needs the actions made by the constructor, because the toolbar buttons are bound to them by name
// here.
void TFormRegistro::Configurar()
{
    TFormNaoPermanente::Configurar();
    m_edicao.Configurar();
    VincularBotao(QStringLiteral("tbNovoObj"), acNovo);
    VincularBotao(QStringLiteral("tbAbrirObj"), acAbrir);
    VincularBotao(QStringLiteral("tbSalvar"), acSalvar);
    MostrarBotao(QStringLiteral("tbBarraFerramentasDiv3"));
}

void TFormRegistro::Mostrar()
{
    TFormNaoPermanente::Mostrar();
    // Read before m_edicao.Mostrar(), so that it tells the state before this showing. Later
    // showings leave the focus alone, while the locking for readers is repeated on each one.
    const bool primeira = m_edicao.PrimeiraExibicao();
    m_edicao.Mostrar();
    // A reader's fields take no typing, so that nothing typed is lost on closing.
    if (TEdicaoRegistro::SomenteLeitura())
        TravarCampos(this);
    else if (primeira)
        FocarPrimeiroCampo();
}

// The notice handler lives only while the query runs and sends its messages to AvisarSemCaixa()
// with the given box, ignoring their second argument. The query is captured by reference, so it
// has to run before this method returns.
bool TFormRegistro::ExecutarAoSair(QWidget *caixa, const std::function<void()> &consulta)
{
    return Executar([this, caixa, &consulta] {
        const TAvisosSemCaixa avisos(
            [this, caixa](const QString &mensagem, const QString &) { AvisarSemCaixa(this, mensagem, caixa); });
        consulta();
    });
}

// The focus chain is circular, so the walk ends when it comes back to m_campos. Testing the
// TabFocus bit accepts StrongFocus (11 & 1 is 1) but rejects ClickFocus (2 & 1 is 0).
// isVisibleTo() ignores whether the window itself is shown, so a field on a page behind another
// tab can still be found.
QWidget *TFormRegistro::PrimeiroCampo() const
{
    // The tab order is the focus chain: the fields' boxes follow one another in it.
    for (QWidget *w = m_campos->nextInFocusChain(); w && w != m_campos; w = w->nextInFocusChain())
        if (m_campos->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(m_campos))
            return w;
    return nullptr;
}

void TFormRegistro::FocarPrimeiroCampo()
{
    // Only a record whose RegistroID is 0 gets the focus moved; with an ID of 42, say, the method
    // leaves at once, as it does with no record or for a reader.
    const TBRegistro *r = Registro();
    if (!r || r->RegistroID != 0 || TEdicaoRegistro::SomenteLeitura())
        return;
    QWidget *campo = PrimeiroCampo();
    if (!campo)
        return;
    // The tab that holds it comes to the front first (a hidden box takes no focus).
    for (int i = 0; i < pgcRegistro->count(); ++i)
        if (pgcRegistro->widget(i)->isAncestorOf(campo))
            pgcRegistro->setCurrentIndex(i);
    campo->setFocus(Qt::OtherFocusReason);
    // The first key typed goes in, in a masked box too: its caret at its first
    // blank (a box filled from the record has it after the mask).
    if (auto *linha = qobject_cast<QLineEdit *>(campo); linha && !linha->inputMask().isEmpty())
        linha->setCursorPosition(TEditMascara::PrimeiraLacuna(*linha));
}

void TFormRegistro::AtualizarComandos()
{
    TFormNaoPermanente::AtualizarComandos();
    // One snapshot feeds the four actions, so they reflect the same state of the editing object.
    const TComandosRegistro c = m_edicao.Comandos();
    acNovo->setEnabled(c.novo);
    acAbrir->setEnabled(c.abrir);
    acSalvar->setEnabled(c.salvar);
    acSalvarComoCopia->setEnabled(c.salvarComoCopia);
}

bool TFormRegistro::PodeFechar()
{
    if (!TFormNaoPermanente::PodeFechar())
        return false;
    // Starts as a refusal: if the query is cut short by an exception, the assignment never happens
    // and false is returned. The base class is asked first, and its refusal ends the matter before
    // the record is consulted.
    bool pode = false;
    // A failed save (answered Yes) keeps the window open after its error box.
    Executar([this, &pode] { pode = m_edicao.PodeFechar(); });
    return pode;
}

void TFormRegistro::DefinirTitulo(const QString &titulo)
{
    setWindowTitle(titulo);
}

// An answer that is neither yes nor no counts as Cancelar, the choice that discards nothing.
TRespostaSalvar TFormRegistro::PerguntarSalvar(const QString &titulo, const QString &mensagem)
{
    const int r = PerguntarSimNaoCancelar(mensagem, titulo);
    if (r == RESPOSTA_SIM)
        return TRespostaSalvar::Sim;
    if (r == RESPOSTA_NAO)
        return TRespostaSalvar::Nao;
    return TRespostaSalvar::Cancelar;
}

// Goes through this window's SalvarRegistro() and leaves the editing object passed in unused.
bool TFormRegistro::SalvarComoComando(TEdicaoRegistro &)
{
    return SalvarRegistro();
}

// A failed save writes its message to panel 0. A successful one clears the panel only if that same
// message is still there, so a line put there by something else survives. Without a main window
// nothing is shown.
void TFormRegistro::AvisarSalvamento(bool salvo)
{
    TFormPrincipal *p = FormPrincipal();
    if (!p)
        return;
    if (!salvo)
        p->DefinirPainelStatus(0, TEdicaoRegistro::MensagemNaoSalvo());
    else if (p->PainelStatus(0) == TEdicaoRegistro::MensagemNaoSalvo())
        p->DefinirPainelStatus(0, QString());
}

// The null box means that no particular container is named for the notice, unlike in
// ExecutarAoSair().
void TFormRegistro::AvisoDeLeitor(const QString &mensagem)
{
    AvisarSemCaixa(this, mensagem, nullptr);
}

// Inside an MDI area the subwindow is activated through the area; a window standing on its own is
// shown first and then raised above the others.
void TFormRegistro::TrazerParaFrente()
{
    if (QMdiSubWindow *s = Subjanela()) {
        // Only a minimized window is restored: maximized windows stay so (a
        // restore would take every window of the area out of its maximized state).
        if (s->isMinimized())
            s->showNormal();
        if (s->mdiArea())
            s->mdiArea()->setActiveSubWindow(s);
    } else {
        show();
        raise();
    }
}
