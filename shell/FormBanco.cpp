/*
 * Shows the database as a tree of folders beside either the sub-folders of the chosen one or its
 * records in a grid. A selection in the tree runs AoMudarSelecao, and for a folder of records
 * AbrirPastaRegistros sets filters, columns and sort before ListarRegistros builds the statements
 * and AbrirConsulta hands them to the model. A new sort or a refresh enters at AbrirConsulta with
 * the statements kept from the opening, so PastaAtual, those statements and the model must belong
 * to the same folder. Commands can be registered by action name in a static table, which
 * Configurar connects to the actions.
 */
#include "shell/FormBanco.h"
#include "shell/AtalhosJanela.h"
#include "shell/AjusteTextos.h"
#include "shell/LimiteTexto.h"

#include "core/Acompanhamento.h"
#include "core/Config.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "core/MetaDados.h"
#include "core/Pastas.h"
#include "core/Trabalhador.h"
#include "core/Usuario.h"
#include "data/DBanco.h"
#include "data/ExcecoesDados.h"
#include "shell/Aplicacao.h"
#include "shell/logic/ArvorePastas.h"
#include "shell/logic/AvisoGravacao.h"
#include "shell/logic/ComandosExplorador.h"
#include "shell/logic/ConsultaPasta.h"
#include "shell/FormConsulta.h"
#include "shell/IconesPastas.h"
#include "shell/logic/ModeloConsulta.h"
#include "shell/logic/ModeloPastas.h"
#include "shell/logic/ComandosBanco.h"
#include "shell/logic/ComandosRegistros.h"
#include "shell/RepGrid.h"
#include "shell/logic/CursorEspera.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// A QPointer turns null when the window is destroyed, so FormBanco() gives null before the
// explorer exists and after it is gone.
QPointer<TFormBanco> g_explorador;

// The folder node behind an item of the sub-folder list.
constexpr int PAPEL_NO = Qt::UserRole + 1;

// Painting of a widget suspended until the returned guard goes.
[[nodiscard]] auto SuspenderPintura(QWidget *w)
{
    // The former state is restored, not simply true: a suspension inside another one ends without
    // switching the painting on too early. The guard must be kept in a variable, as a discarded
    // one would end the suspension at once.
    const bool estava = w->updatesEnabled();
    w->setUpdatesEnabled(false);
    return qScopeGuard([w, estava] { w->setUpdatesEnabled(estava); });
}

}  // namespace

TFormBanco *FormBanco()
{
    return g_explorador.data();
}

// Start-up creates the explorer through these steps. The login command is set
// by the login dialog's unit.
TUAplicacao::TPassosExplorador PassosExploradorBanco()
{
    // The steps receive the window as its base type and cast it back. For a window of another type
    // the connecting steps do nothing and the entry step returns false.
    TUAplicacao::TPassosExplorador passos;
    passos.criar = []() -> TFormPermanente * { return new TFormBanco; };
    passos.conectarUsuario = [](TFormPermanente *janela) {
        auto *explorador = qobject_cast<TFormBanco *>(janela);
        if (!explorador)
            return;
        // A registered command is called directly and so runs whatever the state of its action;
        // trigger(), the way out when none is registered, does nothing while the action is
        // disabled.
        if (const auto comando = TFormBanco::ComandosRegistrados().value(QStringLiteral("acConectarUsuario")))
            comando(*explorador);
        else
            explorador->acConectarUsuario->trigger();
        explorador->TomarTecladoAposEntrada();
    };
    passos.entrar = [](TFormPermanente *janela, const QString &conta, const QString &senha) {
        auto *explorador = qobject_cast<TFormBanco *>(janela);
        // The cast is tested first, so with a window of another type no login is tried.
        const bool entrou = explorador && explorador->Entrar(conta, senha);
        if (entrou)
            explorador->TomarTecladoAposEntrada();
        return entrou;
    };
    passos.conectarBanco = [](TFormPermanente *janela) {
        auto *explorador = qobject_cast<TFormBanco *>(janela);
        if (!explorador)
            return;
        if (const auto comando = TFormBanco::ComandosRegistrados().value(QStringLiteral("acConectarBanco")))
            comando(*explorador);
        else
            explorador->acConectarBanco->trigger();
    };
    return passos;
}

namespace {
// The constant exists for the effect of its initialiser, which registers the steps while the
// static objects are set up. That can be before the application object exists, so nothing that
// needs a QApplication belongs in here.
const bool g_passosRegistrados = [] {
    TUAplicacao::DefinirPassosExplorador(PassosExploradorBanco());
    return true;
}();
}  // namespace

QHash<QString, TFormBanco::TComando> &TFormBanco::ComandosRegistrados()
{
    // A local static is built at its first use, so a registration made while another unit's static
    // objects are being set up finds the table ready.
    static QHash<QString, TComando> comandos;
    return comandos;
}

bool TFormBanco::RegistrarComando(const QString &acao, TComando comando)
{
    // A second registration under the same name replaces the first. The constant true lets a call
    // serve as the initialiser of a static variable.
    ComandosRegistrados().insert(acao, std::move(comando));
    return true;
}

void TFormBanco::LigarComandosRegistrados()
{
    // Can be called more than once: an action already in m_ligadas is skipped, otherwise one click
    // would run its command twice.
    const QHash<QString, TComando> &comandos = ComandosRegistrados();
    for (QAction *a : findChildren<QAction *>()) {
        if (m_ligadas.contains(a) || !comandos.contains(a->objectName()))
            continue;
        const QString nome = a->objectName();
        connect(a, &QAction::triggered, this, [this, nome] {
            // The command is looked up at each click, so one registered later under the same name
            // takes over without a new connection. The local copy also keeps it alive should the
            // table change while it runs.
            const TComando comando = ComandosRegistrados().value(nome);
            if (comando)
                Executar([this, &comando] { comando(*this); });
            AtualizarComandos();
        });
        m_ligadas.insert(a);
    }
}

void TFormBanco::AjustarSubjanela(QMdiSubWindow *sub)
{
    TFormPermanente::AjustarSubjanela(sub);
    // Adds the maximized flag to the state the subwindow already has instead of replacing that
    // state.
    sub->setWindowState(sub->windowState() | Qt::WindowMaximized);
}

TFormBanco::TFormBanco(QWidget *parent) : TFormPermanente(parent)
{
    g_explorador = this;
    setObjectName(QStringLiteral("FormBanco"));
    // The explorer's shortcuts work from its filter boxes as well.
    new TAtalhosJanela(this);

    pnlPaiTitPasta = new QLabel(QStringLiteral("Banco de Dados"), this);
    pnlPaiTitPasta->setObjectName(QStringLiteral("pnlPaiTitPasta"));
    pnlPaiTitPasta->setFixedHeight(25);
    pnlPaiTitPasta->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(16);
        f.setBold(true);
        pnlPaiTitPasta->setFont(f);
        pnlPaiTitPasta->setStyleSheet(QStringLiteral("color: maroon; padding-left: 4px;"));
    }

    splEstrutura = new QSplitter(Qt::Horizontal, this);
    splEstrutura->setObjectName(QStringLiteral("splEstrutura"));
    splEstrutura->setChildrenCollapsible(false);

    ModeloPastas = new TModeloPastas(this);
    // An icon that is null becomes an invalid QVariant, which Qt views read as no decoration.
    ModeloPastas->Icone = [](int icone) -> QVariant {
        const QIcon i = IconePasta(icone);
        return i.isNull() ? QVariant() : QVariant(i);
    };
    tvEstrutura = new QTreeView(splEstrutura);
    tvEstrutura->setObjectName(QStringLiteral("tvEstrutura"));
    tvEstrutura->setModel(ModeloPastas);
    tvEstrutura->setHeaderHidden(true);
    tvEstrutura->setIndentation(19);
    tvEstrutura->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvEstrutura->setMinimumWidth(10);

    auto *direita = new QWidget(splEstrutura);
    auto *layoutDireita = new QVBoxLayout(direita);
    layoutDireita->setContentsMargins(0, 0, 0, 0);

    lvPasta = new QListWidget(direita);
    lvPasta->setObjectName(QStringLiteral("lvPasta"));
    lvPasta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvPasta->hide();
    layoutDireita->addWidget(lvPasta);

    CriarPainelDados(direita);
    layoutDireita->addWidget(pnlDados);

    splEstrutura->addWidget(tvEstrutura);
    splEstrutura->addWidget(direita);
    splEstrutura->setStretchFactor(1, 1);
    splEstrutura->setSizes({260, 600});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlPaiTitPasta);
    layout->addWidget(splEstrutura, 1);

    // The order is fixed: MontarMenus places the actions that CriarAcoes makes, and
    // LigarSinaisExplorador connects the views, their models and acAbrir, which must all exist by
    // then.
    CriarAcoes();
    MontarMenus();

    LigarSinaisExplorador();
}

// The folder's rows: the station filter, the count, the grid and the restrictions.
void TFormBanco::CriarPainelDados(QWidget *direita)
{
    pnlDados = new QWidget(direita);
    pnlDados->setObjectName(QStringLiteral("pnlDados"));
    pnlDados->hide();
    auto *layoutDados = new QVBoxLayout(pnlDados);
    layoutDados->setContentsMargins(0, 0, 0, 0);
    layoutDados->setSpacing(2);

    CriarFiltroEstacao();
    layoutDados->addWidget(pnlEstacaoCodigo);

    pnlNumLinhas = new QLabel(pnlDados);
    pnlNumLinhas->setObjectName(QStringLiteral("pnlNumLinhas"));
    pnlNumLinhas->setContentsMargins(4, 0, 0, 0);
    // "Parar" of the list's background work (count, new order), shown while it runs.
    btnPararLista = new QPushButton(QStringLiteral("Parar"), pnlDados);
    btnPararLista->setObjectName(QStringLiteral("btnPararLista"));
    btnPararLista->hide();
    btnAtualizarLista = new QPushButton(QStringLiteral("Atualizar"), pnlDados);
    btnAtualizarLista->setObjectName(QStringLiteral("btnAtualizarLista"));
    btnAtualizarLista->hide();
    auto *layoutNumLinhas = new QHBoxLayout;
    layoutNumLinhas->setContentsMargins(0, 0, 0, 0);
    layoutNumLinhas->addWidget(pnlNumLinhas, 1);
    layoutNumLinhas->addWidget(btnAtualizarLista);
    layoutNumLinhas->addWidget(btnPararLista);
    layoutDados->addLayout(layoutNumLinhas);

    auto *splRestricoes = new QSplitter(Qt::Vertical, pnlDados);
    splRestricoes->setObjectName(QStringLiteral("splRestricoes"));
    splRestricoes->setChildrenCollapsible(false);
    // Called after btnPararLista is made, because CriarModeloConsulta connects that button, and
    // before the grid takes the model.
    CriarModeloConsulta();
    tsdbgDados = new QTableView(splRestricoes);
    tsdbgDados->setObjectName(QStringLiteral("tsdbgDados"));
    tsdbgDados->setModel(Modelo);
    tsdbgDados->setSelectionBehavior(QAbstractItemView::SelectRows);
    tsdbgDados->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tsdbgDados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tsdbgDados->setAlternatingRowColors(true);
    tsdbgDados->setWordWrap(false);
    // The fixed row height is also what AjustarColunasPasta divides the grid's height by to find
    // how many rows are on screen.
    tsdbgDados->verticalHeader()->setDefaultSectionSize(20);
    tsdbgDados->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tsdbgDados->horizontalHeader()->setSectionsMovable(true);
    tsdbgDados->horizontalHeader()->setSectionsClickable(true);
    tsdbgDados->horizontalHeader()->setHighlightSections(false);
    tsgRestricoes = new QTableWidget(4, 1, splRestricoes);
    tsgRestricoes->setObjectName(QStringLiteral("tsgRestricoes"));
    tsgRestricoes->setHorizontalHeaderLabels({QStringLiteral("Restrições:")});
    tsgRestricoes->horizontalHeader()->setStretchLastSection(true);
    tsgRestricoes->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    tsgRestricoes->verticalHeader()->hide();
    tsgRestricoes->setShowGrid(false);
    tsgRestricoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tsgRestricoes->setSelectionMode(QAbstractItemView::NoSelection);
    tsgRestricoes->setMinimumHeight(20);
    splRestricoes->addWidget(tsdbgDados);
    splRestricoes->addWidget(tsgRestricoes);
    splRestricoes->setStretchFactor(0, 5);
    splRestricoes->setStretchFactor(1, 1);
    layoutDados->addWidget(splRestricoes, 1);
}

// The station and sub-basin filter of the sheets' folders.
void TFormBanco::CriarFiltroEstacao()
{
    pnlEstacaoCodigo = new QWidget(pnlDados);
    pnlEstacaoCodigo->setObjectName(QStringLiteral("pnlEstacaoCodigo"));
    auto *layoutFiltro = new QHBoxLayout(pnlEstacaoCodigo);
    layoutFiltro->setContentsMargins(4, 2, 4, 2);
    layoutFiltro->addWidget(new QLabel(QStringLiteral("Código:"), pnlEstacaoCodigo));
    edtEstacaoCodigo = new QLineEdit(pnlEstacaoCodigo);
    edtEstacaoCodigo->setObjectName(QStringLiteral("edtEstacaoCodigo"));
    LimitarTamanho(edtEstacaoCodigo, 8);
    edtEstacaoCodigo->setFixedWidth(80);
    layoutFiltro->addWidget(edtEstacaoCodigo);
    layoutFiltro->addWidget(new QLabel(QStringLiteral("Sub-bacia:"), pnlEstacaoCodigo));
    edtSubBaciaCodigo = new QLineEdit(pnlEstacaoCodigo);
    edtSubBaciaCodigo->setObjectName(QStringLiteral("edtSubBaciaCodigo"));
    edtSubBaciaCodigo->setFixedWidth(50);
    layoutFiltro->addWidget(edtSubBaciaCodigo);
    btnConsultar = new QPushButton(QStringLiteral("&Consultar"), pnlEstacaoCodigo);
    btnConsultar->setObjectName(QStringLiteral("btnConsultar"));
    layoutFiltro->addWidget(btnConsultar);
    layoutFiltro->addStretch(1);
}

// The list's model, counted and sorted on its worker.
void TFormBanco::CriarModeloConsulta()
{
    Modelo = new TModeloConsulta(this);
    // A list without a limit is counted on a worker: its first rows show at once.
    Modelo->ContarEmSegundoPlano = true;
    // Both signals lead to the same line under the list, which MostrarNumLinhas works out again
    // from the model's state, so their order does not matter.
    connect(Modelo, &TModeloConsulta::ContagemConcluida, this, &TFormBanco::MostrarNumLinhas);
    connect(Modelo, &TModeloConsulta::TotalContado, this, &TFormBanco::MostrarNumLinhas);
    // A folder not counted small is re-sorted on the model's worker, its first
    // page too: the window stays usable while the server sorts.
    Modelo->OrdenarEmSegundoPlano = true;
    // An empty erro covers a finished read and a stopped one; the stop is recognised by
    // Interrompido() with no row in the list. A stop after the first page leaves rows to work with
    // and does not set m_leituraParada.
    connect(Modelo, &TModeloConsulta::LeituraConcluida, this, [this](const QString &erro) {
        // "Parar" before the first page of the new order came: the folder
        // says so and how to read it again.
        if (erro.isEmpty() && Modelo->Contador().Interrompido() && Modelo->rowCount() == 0)
            m_leituraParada = true;
        if (m_colunasPorAjustar && Modelo->columnCount() > 0)
            AjustarColunasPasta();
        MostrarNumLinhas();
        if (!erro.isEmpty())
            MostrarErro(erro, QStringLiteral("Erro"));
    });
    // The server gone while the list is scrolled: said once the view's read
    // is over (a reconnection builds the list again), with "Reconectar".
    connect(Modelo, &TModeloConsulta::LeituraInterrompida, this, [this](const QString &erro, bool perdida) {
        MostrarNumLinhas();
        // The zero timer runs the lambda from the event loop, after the model's call has returned.
        // A lost connection is thrown inside Executar so that it takes the same way as one lost
        // during a command.
        QTimer::singleShot(0, this, [this, erro, perdida] {
            if (perdida)
                Executar([] { throw EDConexaoPerdida(); });
            else
                MostrarErro(erro, QStringLiteral("Erro"));
        });
    });
    // Fingerprints of rows not read: the commands on those rows are
    // refused; said once a list, after the view's read.
    connect(Modelo, &TModeloConsulta::VersoesNaoLidas, this, [this](const QString &erro) {
        // exchange returns the old value and sets the flag in one step: the first failure gets
        // false and goes on, the following ones get true and leave. AbrirConsulta clears the flag
        // for the next list.
        if (std::exchange(m_versoesNaoLidasAvisadas, true))
            return;
        QTimer::singleShot(0, this, [this, erro] {
            // The server gone: "Conexão Perdida" says it all.
            if (!Banco() || Banco()->ConexaoPerdida())
                return;
            MostrarErro(FraseFalha(QStringLiteral("As versões de registros da lista não puderam ser lidas "
                                                  "(os comandos sobre eles serão recusados até que a lista seja "
                                                  "atualizada)"),
                                   erro),
                        QStringLiteral("Erro"));
        });
    });
    connect(Modelo, &TModeloConsulta::LegendaMudou, this, [this] { MostrarNumLinhas(); });
    // A folder opened with its sort: its columns come with its first page.
    connect(Modelo, &TModeloConsulta::PrimeiraPaginaLida, this, [this] {
        if (m_colunasPorAjustar)
            AjustarColunasPasta();
    });
    // This is a request to the model. The button stays until a later MostrarNumLinhas finds that
    // nothing is being counted any more.
    connect(btnPararLista, &QPushButton::clicked, this, [this] { Modelo->PedirParada(); });
    // Rows stored by an editor or a command: the list takes their new
    // fingerprints (those of what was stored, where the store gives them),
    // whatever kind the record had there (the two-reading stage months are
    // listed as stage rows). Identifiers are unique across the tables, and
    // the list reads again only those of its own rows.
    connect(&TAvisoGravacao::Instancia(), &TAvisoGravacao::RegistrosGravados, this,
            [this](TTipoRegistro, const TVetorPersistenteID &ids, const TVersoesRegistros &versoes) {
                // Without an open folder or a connection there are no listed rows to bring up to
                // date, and the notice is ignored.
                if (PastaAtual && Banco()->Conectado())
                    Modelo->AtualizarVersoes(*Banco(), ids, versoes);
            });
}

// The tree, the folder list and the grid's own signals.
void TFormBanco::LigarSinaisExplorador()
{
    // Connected to the selection model that setModel made in the constructor. Giving the tree
    // another model would create a new selection model without this connection.
    connect(tvEstrutura->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &atual, const QModelIndex &) {
                ModeloPastas->DefinirAtual(atual);
                Executar([this] { AoMudarSelecao(); });
            });
    // Tools and charts start on a mouse click only (never on keyboard navigation).
    connect(tvEstrutura, &QTreeView::clicked, this,
            [this](const QModelIndex &no) { Executar([this, no] { AoClicarArvore(no); }); });
    connect(lvPasta, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { Executar([this, item] { AoClicarDuploPasta(item); }); });
    connect(tsdbgDados->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) {
                // The Ctrl key is read while the click is being handled and passed on by value, so
                // releasing it later changes nothing.
                const bool acrescentar = QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
                Executar([this, coluna, acrescentar] { ClicarTitulo(coluna, acrescentar); });
            });
    // Where a heading stands on screen takes part in the sort, through ColunasEmOrdemVisual and
    // OrdemAtual, so dragging one calls for a new sort although no row has changed.
    connect(tsdbgDados->horizontalHeader(), &QHeaderView::sectionMoved, this, [this](int, int, int) {
        Executar([this] {
            const auto pintura = SuspenderPintura(tsdbgDados);
            OrdenarConsulta();
        });
    });
    connect(tsdbgDados, &QTableView::doubleClicked, this, [this](const QModelIndex &) {
        // The commands are refreshed first, so that the enabled state tested next is that of the
        // row just double-clicked.
        AtualizarComandos();
        if (acAbrir->isEnabled())
            acAbrir->trigger();
    });
    connect(btnConsultar, &QPushButton::clicked, this, &TFormBanco::Consultar);
    edtEstacaoCodigo->installEventFilter(this);
    acAtualizarLista = new QAction(QStringLiteral("Atualizar"), this);
    acAtualizarLista->setObjectName(QStringLiteral("acAtualizarLista"));
    acAtualizarLista->setShortcut(QKeySequence(Qt::Key_F5));
    // The shortcut answers while the focus is in this window or in one of its children. That
    // context goes by the widget holding the action, which is why addAction follows.
    acAtualizarLista->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(acAtualizarLista);
    connect(acAtualizarLista, &QAction::triggered, this, [this] { Executar([this] { LerListaNovamente(); }); });
    connect(btnAtualizarLista, &QPushButton::clicked, acAtualizarLista, &QAction::trigger);
}

void TFormBanco::TomarTecladoAposEntrada()
{
    // The login dialog closed leaves no window active (without a window
    // manager nothing activates the main window again) and no focus in the
    // explorer, whose shortcuts need one of its widgets focused. Done once
    // the start-up has let the splash go, from the event loop.
    QTimer::singleShot(0, this, [this] {
        // By the time this runs another dialog may be open or the window hidden; taking the focus
        // then would draw it away from that dialog.
        if (QApplication::activeModalWidget() || !isVisible())
            return;
        window()->activateWindow();
        // With no focus widget at all isAncestorOf gets null and answers false, so the tree takes
        // the focus. A focus already inside the explorer stays where it is.
        if (!isAncestorOf(QApplication::focusWidget()))
            tvEstrutura->setFocus(Qt::ActiveWindowFocusReason);
    });
}

TFormBanco::~TFormBanco()
{
    // Freed without closing: the list and the folders go while the window is whole.
    Encerrar();
}

void TFormBanco::CriarAcoes()
{
    // The member is passed by reference and filled here. Commands and enabling rules find an
    // action by its object name, so the name given must be the very one they use.
    const auto criar = [this](QAction *&a, const char *nome, const QString &titulo, const QString &dica = {},
                              const QKeySequence &atalho = {}) {
        a = CriarAcao(this, QString::fromLatin1(nome), titulo, dica, atalho);
        RegistrarAcao(a);
    };
    // The actions of the database and record commands take caption, hint and
    // shortcut from the command classes.
    QHash<QString, TDescricaoAcao> descricoes;
    for (const QList<TDescricaoAcao> &lista : {TComandosBanco::Acoes(), ComandosRegistros::Acoes()})
        for (const TDescricaoAcao &d : lista)
            descricoes.insert(d.acao, d);
    const auto comando = [&](QAction *&a, const char *nome) {
        const TDescricaoAcao d = descricoes.value(QString::fromLatin1(nome));
        // Catches, in debug builds, an action name that neither command class describes; without
        // assertions such an action would be created with an empty caption.
        Q_ASSERT(!d.titulo.isEmpty());
        criar(a, nome, d.titulo, d.dica, d.atalho);
    };
    comando(acNovoBanco, "acNovoBanco");
    comando(acConectarBanco, "acConectarBanco");
    comando(acConectarUsuario, "acConectarUsuario");
    comando(acDesconectarUsuario, "acDesconectarUsuario");
    comando(acReconectar, "acReconectar");
    comando(acNovoUsuario, "acNovoUsuario");
    criar(acAbrir, "acAbrir", QStringLiteral("&Abrir..."), QStringLiteral("Abrir|Abre os dados da linha corrente"),
          QKeySequence(Qt::CTRL | Qt::Key_A));
    criar(acExportar, "acExportar", QStringLiteral("&Exportar Selecionados..."),
          QStringLiteral("Exportar Selecionados|Exporta os registros selecionados para um arquivo de intercâmbio"));
    criar(acExportarConsulta, "acExportarConsulta", QStringLiteral("E&xportar Consulta..."),
          QStringLiteral("Exportar Consulta|Exporta todos os registros da consulta corrente para um arquivo de "
                         "intercâmbio"));
    criar(ExportarExcel, "ExportarExcel", QStringLiteral("Exportar Selecionados Para Formato Em Colunas (Excel)..."));
    criar(ExportarConsultaExcel, "ExportarConsultaExcel",
          QStringLiteral("Exportar Consulta Para Formato Em Colunas (Excel)..."));
    const QString importar = QStringLiteral("Im&portar..."),
                  dicaImportar = QStringLiteral("Importar|Importa registros de um arquivo de intercâmbio");
    criar(acImportar, "acImportar", importar, dicaImportar);
    // The menu entry runs the action (a disabled action does nothing).
    criar(mmiImportar, "mmiImportar", importar, dicaImportar);
    connect(mmiImportar, &QAction::triggered, acImportar, &QAction::trigger);
    criar(acImportarPELVORIN, "acImportarPELVORIN", QStringLiteral("Arquivos Texto da PELVORIN..."),
          QStringLiteral("Importar|Importa arquivos de texto da PELVORIN"));
    criar(mmiImportarAutomatico, "mmiImportarAutomatico", QStringLiteral("Arquivos de Data Logger (PCD)..."),
          QStringLiteral("Importar|Importa arquivos de data loggers de estações automáticas"));
    criar(AcImportarFunceme, "AcImportarFunceme",
          QStringLiteral("Fundação Cearense de Meteorologia e Recursos Hídricos (FUNCEME)"),
          QStringLiteral("Importar Dados da Funceme "));
    criar(AcImportarDAEE, "AcImportarDAEE",
          QStringLiteral("Departamento de Águas e Energia Elétrica do Estado de São Paulo (DAEE-SP)"),
          QStringLiteral("Importar Dados do DAEE"));
    criar(ImportarColunas, "ImportarColunas", QStringLiteral("Importar Formato Em Colunas (Excel)..."));
    criar(AcImportarOndrava, "AcImportarOndrava", QStringLiteral("Importar Planilha Excel Programa Ondra-Ava"));
    criar(acRelatorio, "acRelatorio", QStringLiteral("Relatórios"));
    comando(acExcluirLinhas, "acExcluirLinhas");
    comando(acExcluirLinhasConsulta, "acExcluirLinhasConsulta");
    comando(acLimparLixeira, "acLimparLixeira");
    criar(acSelecionarTudo, "acSelecionarTudo", QStringLiteral("Selecionar &Tudo"), {},
          QKeySequence(Qt::CTRL | Qt::Key_T));
    comando(acMudarNivelConsist, "acMudarNivelConsist");
    criar(AcAtualizarStatusSelecionados, "AcAtualizarStatusSelecionados",
          QStringLiteral("Atualizar Status dos Selecionados"), QStringLiteral("Atualizar Status da Série"));
    criar(acAtualizarEstatisticaSel, "acAtualizarEstatisticaSel",
          QStringLiteral("Atualizar Estatísticas dos Selecionados"));
    criar(acAtualizarEstatistica, "acAtualizarEstatistica", QStringLiteral("Atualizar Estatísticas da Consulta"));
    comando(acEnviarPermanente, "acEnviarPermanente");
    comando(acEnviarImportados, "acEnviarImportados");
    comando(acEnviarNovos, "acEnviarNovos");
    comando(acEnviarTemporario, "acEnviarTemporario");
    comando(acRestaurar, "acRestaurar");
    criar(acTituloPasta, "acTituloPasta", QStringLiteral("&Título da Pasta Selecionada"));
    criar(acNivelAcima, "acNivelAcima", QStringLiteral("&Um Nível Acima"));
    criar(acEstrutura, "acEstrutura", QStringLiteral("&Estrutura do Banco de Dados"));
    comando(acOpcoes, "acOpcoes");
    criar(acNovoRegistro, "acNovoRegistro", QStringLiteral("&Novo Registro"),
          QStringLiteral("Novo Registro|Cria um novo registro"));
    comando(acPreencherBrancos, "acPreencherBrancos");
    comando(acSubstituirRegistros, "acSubstituirRegistros");
    comando(acPreencherBrancosConsulta, "acPreencherBrancosConsulta");
    comando(acSubstituirRegistrosConsulta, "acSubstituirRegistrosConsulta");
    criar(acConsulta, "acConsulta", QStringLiteral("&Consulta..."),
          QStringLiteral("Consulta|Consulta o banco de dados selecionando apenas colunas e registros específicos"),
          QKeySequence(Qt::CTRL | Qt::Key_Q));

    // The inherited copies of the list's selected rows.
    acCopiarTexto->setText(QStringLiteral("Copiar &Linhas Selecionadas"));
    acCopiarTexto->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    acCopiarTextoPara->setText(QStringLiteral("Copiar Linhas Selecionadas &para..."));

    acTituloPasta->setCheckable(true);
    acTituloPasta->setChecked(true);
    acEstrutura->setCheckable(true);
    acEstrutura->setChecked(true);

    connect(acNivelAcima, &QAction::triggered, this, [this] {
        // A folder at the top of the tree has an invalid parent, and the selection stays on it.
        const QModelIndex pai = tvEstrutura->currentIndex().parent();
        if (pai.isValid())
            tvEstrutura->setCurrentIndex(pai);
    });
    connect(acEstrutura, &QAction::triggered, this, [this] {
        // The visibility of the tree decides, not the action's check mark; AtualizarComandos then
        // sets the mark from what is shown.
        tvEstrutura->setVisible(!tvEstrutura->isVisible());
        AtualizarComandos();
    });
    connect(acTituloPasta, &QAction::triggered, this, [this] {
        pnlPaiTitPasta->setVisible(!pnlPaiTitPasta->isVisible());
        AtualizarComandos();
    });
    connect(acSelecionarTudo, &QAction::triggered, this, [this] { SelecionarTudo(); });
    connect(acConsulta, &QAction::triggered, this, [this] { Executar([this] { EditarConsultaPasta(); }); });
    // These actions are connected above by hand. Being in the set keeps LigarComandosRegistrados
    // from connecting them again and lets AtualizarComandos enable them; an action under its rules
    // that is not in the set stays disabled.
    m_ligadas = {acNivelAcima, acEstrutura, acTituloPasta, acSelecionarTudo, acConsulta};
}

void TFormBanco::MontarMenus()
{
    mmiImportarEntidades = new QMenu(QStringLiteral("Importar Arquivos das Entidades"), this);
    mmiImportarEntidades->setObjectName(QStringLiteral("mmiImportarEntidades"));
    DefinirDica(mmiImportarEntidades->menuAction(), QStringLiteral("Importar arquivos das entidades"));
    mmiImportarEntidades->addAction(acImportarPELVORIN);
    mmiImportarEntidades->addAction(mmiImportarAutomatico);
    mmiImportarEntidades->addAction(AcImportarFunceme);
    mmiImportarEntidades->addAction(AcImportarDAEE);
    MontarMenu(mmiSistema, {acNovoBanco, acConectarBanco, acConectarUsuario, acDesconectarUsuario, acReconectar,
                            acNovoUsuario,
                            nullptr, acAbrir, nullptr, acExportar, acExportarConsulta, ExportarExcel,
                            ExportarConsultaExcel, mmiImportar});
    mmiSistema->addMenu(mmiImportarEntidades);
    mmiSistema->addAction(ImportarColunas);
    mmiSistema->addAction(AcImportarOndrava);
    mmiSistema->addSeparator();
    mmiSistema->addAction(acRelatorio);
    mmiSistema->addAction(acConfigurarImpressao);
    mmiSistema->addAction(acVisualizarImpressao);
    mmiSistema->addAction(acImprimir);
    mmiSistema->addSeparator();
    mmiSistema->addAction(acSair);

    MontarMenu(mmiEditar, {acCopiarTexto, acCopiarTextoPara, nullptr, acExcluirLinhas, acExcluirLinhasConsulta,
                           acLimparLixeira, acSelecionarTudo, acMudarNivelConsist, AcAtualizarStatusSelecionados,
                           acAtualizarEstatisticaSel, acAtualizarEstatistica, acEnviarPermanente,
                           acEnviarImportados, acEnviarNovos, acEnviarTemporario, nullptr, acRestaurar});
    MontarMenu(mmiExibir, {acTituloPasta, nullptr, acNivelAcima, acEstrutura, nullptr, acOpcoes});
    mmiExibir->addSeparator();
    mmiExibir->addAction(acBarraFerramentas);
    mmiExibir->addAction(acBarraStatus);

    auto *novoRegistro = new QMenu(QStringLiteral("&Novo Registro"), this);
    novoRegistro->setObjectName(QStringLiteral("mmiNovoRegistro"));
    // The action and the menu "Registros" share this one QMenu, so an entry added to it appears in
    // both, and in the popup of the toolbar button that Configurar gives this action to.
    acNovoRegistro->setMenu(novoRegistro);
    mmiRegistros->clear();
    mmiRegistros->addMenu(novoRegistro);
    mmiRegistros->addSeparator();
    mmiRegistros->addAction(acPreencherBrancos);
    mmiRegistros->addAction(acSubstituirRegistros);
    mmiRegistros->addSeparator();
    mmiRegistros->addAction(acPreencherBrancosConsulta);
    mmiRegistros->addAction(acSubstituirRegistrosConsulta);
    mmiRegistros->addSeparator();
    mmiRegistros->addAction(acConsulta);
    mmiRegistros->menuAction()->setVisible(true);
}

void TFormBanco::Configurar()
{
    TFormPermanente::Configurar();
    // PastaAtual is a plain pointer to a folder, so it is dropped whenever the set of folders is
    // replaced, here as in LimparEstrutura and Finalizar.
    Pastas = std::make_unique<TUPastas>();
    PastaAtual = nullptr;
    FiltroEstacao.clear();
    FiltroSubBacia.clear();
    edtEstacaoCodigo->clear();
    edtSubBaciaCodigo->clear();
    VincularBotao(QStringLiteral("tbConectarBd"), acConectarBanco);
    VincularBotao(QStringLiteral("tbConectarUsuario"), acConectarUsuario);
    MostrarBotao(QStringLiteral("tbBarraFerramentasDiv1"));
    VincularBotao(QStringLiteral("tbAbrir"), acAbrir);
    MostrarBotao(QStringLiteral("tbBarraFerramentasDiv2"));
    VincularBotao(QStringLiteral("tbExcluir"), acExcluirLinhas);
    MostrarBotao(QStringLiteral("tbBarraFerramentasDiv6"));
    VincularBotao(QStringLiteral("tbNivelAcima"), acNivelAcima);
    VincularBotao(QStringLiteral("tbEstrutura"), acEstrutura);
    MostrarBotao(QStringLiteral("tbBarraFerramentasDiv7"));
    if (QToolButton *b = Botao(QStringLiteral("tbNovoRegistro"))) {
        // With InstantPopup a press on the button opens the action's menu at once instead of
        // triggering the action.
        b->setDefaultAction(acNovoRegistro);
        b->setPopupMode(QToolButton::InstantPopup);
        MostrarBotao(QStringLiteral("tbNovoRegistro"));
    }
    VincularBotao(QStringLiteral("tbConsulta"), acConsulta);
    MostrarBotao(QStringLiteral("tbBarraFerramentasDiv8"));
    setWindowTitle(QStringLiteral("Banco de Dados - ") + Config().BancoNome);
    LigarComandosDoSistema();
    // A command registered under a new name after this call gets its connection at the next one.
    LigarComandosRegistrados();
}

void TFormBanco::Finalizar()
{
    TFormPermanente::Finalizar();
    PastaAtual = nullptr;
    Modelo->Fechar();
    // The list's workers end with the window, not with the program's objects
    // (a statement of theirs waiting for another user's lock is cancelled).
    Modelo->EncerrarTrabalhos();
    // The tree's model hands out pointers to the folders (PastaDoNo), so it is emptied before the
    // folders themselves are destroyed.
    ModeloPastas->Limpar();
    Pastas.reset();
}

// ---- Tree ---------------------------------------------------------------------------

TUPasta *TFormBanco::PastaDoNo(const QModelIndex &no) const
{
    return ModeloPastas->Pasta(no);
}

void TFormBanco::LimparEstrutura()
{
    {
        // Emptying the model changes the tree's current item. With the signals blocked that does
        // not start AoMudarSelecao in the middle of the clearing.
        const QSignalBlocker bloqueio(tvEstrutura->selectionModel());
        ModeloPastas->Limpar();
    }
    PastaAtual = nullptr;
    DefinirTituloPasta(QString());
    lvPasta->clear();
    lvPasta->hide();
    pnlDados->hide();
    Modelo->Fechar();
}

void TFormBanco::MontarEstrutura()
{
    // Must come before the new TUPastas: the nodes still in the tree point to folders that the
    // next assignment destroys.
    LimparEstrutura();
    Pastas = std::make_unique<TUPastas>();
    FiltroEstacao.clear();
    FiltroSubBacia.clear();
    edtEstacaoCodigo->clear();
    edtSubBaciaCodigo->clear();

    const QList<TNoPasta> nos =
        TArvorePastas::Montar(*Pastas, Usuario().TipoUsuario, Config().BancoNome, Usuario().Conta);
    {
        // Blocked so that filling the model opens no folder by itself; the selection made further
        // down, outside this block, is the one that counts.
        const QSignalBlocker bloqueio(tvEstrutura->selectionModel());
        ModeloPastas->Definir(nos);
    }
    // A lone node is left unselected and the right side stays empty. With more nodes the first one
    // is expanded and selected, which goes through AoMudarSelecao like a choice of the user.
    if (nos.size() > 1) {
        const QModelIndex raiz = ModeloPastas->index(0, 0);
        tvEstrutura->setExpanded(raiz, true);
        tvEstrutura->setCurrentIndex(raiz);
    }
}

QString TFormBanco::TituloPasta() const
{
    return pnlPaiTitPasta->text();
}

void TFormBanco::DefinirTituloPasta(const QString &titulo)
{
    pnlPaiTitPasta->setText(titulo);
}

void TFormBanco::SelecionarPasta(TUPasta *pasta)
{
    // A folder that is not in the tree gives an invalid index and the selection stays. Choosing
    // the folder already current emits no change, so it is not opened again.
    const QModelIndex no = ModeloPastas->Indice(pasta);
    if (no.isValid())
        tvEstrutura->setCurrentIndex(no);
}

void TFormBanco::MostrarSubPastas(TUPasta *pasta, const QModelIndex &no)
{
    DefinirTituloPasta(pasta->Titulo);
    lvPasta->clear();
    for (int i = 0; i < ModeloPastas->rowCount(no); ++i) {
        const QModelIndex filho = ModeloPastas->index(i, 0, no);
        auto *item = new QListWidgetItem(IconePasta(filho.data(TModeloPastas::PAPEL_ICONE).toInt()),
                                         filho.data().toString(), lvPasta);
        // A persistent index follows changes of the model and turns invalid when its row goes,
        // while a plain QModelIndex kept in the item could point to a node that no longer exists.
        item->setData(PAPEL_NO, QVariant::fromValue(QPersistentModelIndex(filho)));
    }
    pnlDados->hide();
    lvPasta->show();
}

void TFormBanco::AoMudarSelecao()
{
    const QModelIndex no = tvEstrutura->currentIndex();
    TUPasta *pasta = PastaDoNo(no);
    if (!pasta)
        return;
    switch (TArvorePastas::AcaoSelecao(pasta)) {
    case TAcaoSelecao::MostrarSubPastas:
        MostrarSubPastas(pasta, no);
        break;
    case TAcaoSelecao::AbrirLista:
        // Compares the folder being left with the one being entered, so it has to run before
        // AbrirPastaRegistros changes PastaAtual. The boxes are cleared together with the filter
        // because ListarRegistros reads the codes from the boxes.
        if (TConsultaPasta::AbreSemFiltro(PastaAtual, pasta)) {
            FiltroEstacao.clear();
            FiltroSubBacia.clear();
            edtEstacaoCodigo->clear();
            edtSubBaciaCodigo->clear();
        }
        AbrirPastaRegistros(pasta);
        break;
    case TAcaoSelecao::Nada:
        break;
    }
    // A folder of records has already been set as current by AbrirPastaRegistros; this line does
    // it for the other two cases.
    PastaAtual = pasta;
    AtualizarComandos();
}

void TFormBanco::AbrirPastaClicada(TUPasta *pasta)
{
    // Folders that merely show their contents are done with by the selection and leave here,
    // before the wait cursor and the redrawing of the pane.
    const TAcaoClique acao = TArvorePastas::AcaoClique(pasta);
    if (acao == TAcaoClique::Nada)
        return;
    TCursorEspera espera;
    // The pane goes on showing the folder that holds the tool, chart or
    // procedure (never its title over an empty pane once its window is gone).
    const QModelIndex pai = ModeloPastas->Indice(pasta).parent();
    if (TUPasta *dono = PastaDoNo(pai))
        MostrarSubPastas(dono, pai);
    // Picks the handler by reference, without copying it. A handler nobody has set is empty, and
    // the click then just shows the containing folder.
    const std::function<void(TUPasta &)> &f = acao == TAcaoClique::Funcao    ? AoAbrirFuncao
                                              : acao == TAcaoClique::Grafico ? AoAbrirGrafico
                                                                             : AoAbrirProcedimento;
    if (f)
        f(*pasta);
}

void TFormBanco::AoClicarArvore(const QModelIndex &no)
{
    if (TUPasta *pasta = PastaDoNo(no))
        AbrirPastaClicada(pasta);
}

void TFormBanco::AoClicarDuploPasta(QListWidgetItem *item)
{
    if (!item)
        return;
    TUPasta *pasta = PastaDoNo(item->data(PAPEL_NO).value<QPersistentModelIndex>());
    if (!pasta)
        return;
    // The folder is taken from the item before this call, and the item must not be used after it:
    // the selection can lead to MostrarSubPastas, whose lvPasta->clear() deletes it.
    SelecionarPasta(pasta);
    AbrirPastaClicada(pasta);
    PastaAtual = pasta;
}

bool TFormBanco::eventFilter(QObject *objeto, QEvent *evento)
{
    // The code is completed when the box loses the focus, not at each key. The event still goes to
    // the base class, so the box itself handles the loss of focus as usual.
    if (objeto == edtEstacaoCodigo && evento->type() == QEvent::FocusOut)
        edtEstacaoCodigo->setText(TConsultaPasta::CompletarCodigoEstacao(edtEstacaoCodigo->text()));
    return TFormPermanente::eventFilter(objeto, evento);
}

// ---- Record list ----------------------------------------------------------------------

void TFormBanco::AplicarTitulos(TUPasta &pasta)
{
    // The two lists run in parallel: position k is column k of ColunasResultado, the same number
    // that DefinirOrdem and ClicarTitulo use.
    QList<const TBMetaDado *> dados;
    QStringList titulos;
    for (const TUColuna *c : TConsultaPasta::ColunasResultado(pasta)) {
        dados << c->MetaDado;
        titulos << c->ObterTitulo();
    }
    Modelo->DefinirColunas(dados, titulos);
}

void TFormBanco::AbrirPastaRegistros(TUPasta *pasta)
{
    if (!pasta)
        return;
    // The level the server gives the user now (an administrator may have
    // changed it): the write commands follow it.
    AcompanharNivelDoServidor();
    DefinirTituloPasta(pasta->Titulo);
    // The filter is put into the folder before its criteria are taken, so that the restrictions
    // shown under the grid are those of the list being opened.
    TConsultaPasta::AplicarFiltros(*pasta, FiltroEstacao, FiltroSubBacia);
    const TCriterios criterios = TConsultaPasta::Criterios(*pasta);

    AplicarTitulos(*pasta);
    // The model keeps its sorts by column number, and without this a sort of the previous folder
    // would stay on whatever column now has that number.
    Modelo->LimparOrdens();
    const QList<TUColuna *> colunas = TConsultaPasta::ColunasResultado(*pasta);
    for (int k = 0; k < colunas.size(); ++k)
        if (colunas.at(k)->ItemConsulta.Ordem != TBItemConsulta::ORDEM_NENHUMA)
            Modelo->DefinirOrdem(k, colunas.at(k)->ItemConsulta.Ordem);
    PastaAtual = pasta;
    // While this is false OrdemAtual ignores the headings' arrangement and AbrirConsulta does not
    // restore it, as both still belong to the previous folder. The guard sets it back on every way
    // out, an exception included.
    m_manterColunas = false;
    const auto manter = qScopeGuard([this] { m_manterColunas = true; });
    // The count under the list is the list's, also when its read fails (a
    // connection lost, a reconnection that failed): never the previous
    // folder's beside this one's empty list.
    const auto numLinhas = qScopeGuard([this] { MostrarNumLinhas(); });
    m_colunasPorAjustar = false;
    try {
        ListarRegistros(*pasta, TConsultaPasta::Limite(*pasta, Config()));
    } catch (const EParadaPedida &) {
        // Stopped by the user: the folder is shown, empty, with the words
        // that say so and how to read it (MostrarNumLinhas).
    }
    // A folder read in its sort on the list's worker has no columns yet.
    if (Modelo->Lendo() && Modelo->columnCount() == 0)
        m_colunasPorAjustar = true;
    else
        AjustarColunasPasta();

    pnlEstacaoCodigo->setVisible(TConsultaPasta::TemFiltroEstacao(pasta));
    const bool restricoes = TConsultaPasta::EhPastaInventario(pasta) || TConsultaPasta::EhPastaSeries(pasta);
    // Inventory and series folders show the restrictions; for the others the grid is hidden but
    // not emptied, and TextoRestricoes relies on that hidden state.
    tsgRestricoes->setVisible(restricoes);
    if (restricoes)
        MostrarRestricoes(criterios);
    lvPasta->hide();
    pnlDados->show();
}

void TFormBanco::AjustarColunasPasta()
{
    m_colunasPorAjustar = false;
    // Headings, widths, the hidden identifier column.
    // The dictionary's widths are for a font of 5 pixels per letter: scaled to
    // this font, and never narrower than the contents of the rows the grid
    // shows (a screenful: a list of thousands of rows is not measured row by
    // row on the window's thread).
    QHeaderView *h = tsdbgDados->horizontalHeader();
    // The lower bound of 1 keeps the division below from dividing by zero.
    const int alturaLinha = std::max(1, tsdbgDados->verticalHeader()->defaultSectionSize());
    // A grid 400 pixels high with rows of 20 gives 400 / 20 + 1 = 21 rows to measure, then held
    // between the two limits.
    h->setResizeContentsPrecision(std::clamp(tsdbgDados->viewport()->height() / alturaLinha + 1,
                                             LINHAS_AJUSTE_MINIMO, LINHAS_AJUSTE_MAXIMO));
    // Letters 7 pixels wide on average give 7 / 5 = 1.4, and a dictionary width of 100 becomes
    // 140. A font narrower than 5 pixels keeps the factor 1.
    const double escala = std::max(1.0, QFontMetrics(tsdbgDados->font()).averageCharWidth() / 5.0);
    for (int i = 0; i < Modelo->columnCount(); ++i) {
        h->setSectionHidden(i, i == 0);
        const TBMetaDado *d = Modelo->Dado(i);
        if (d && d->LarguraColuna > 0) {
            tsdbgDados->resizeColumnToContents(i);
            // The contents count up to 300 pixels: with a scaled width of 140, contents of 220
            // give 220 and contents of 450 give 300. The dictionary's own width has no such cap,
            // so a scaled 350 stays 350. The section must have been fitted to its contents first,
            // because its size is read here.
            h->resizeSection(i, std::max(int(d->LarguraColuna * escala), std::min(h->sectionSize(i), 300)));
        }
    }
}

void TFormBanco::ListarRegistros(TUPasta &pasta, int limite)
{
    const QString base = TConsultaPasta::MontarSelecaoBase(*Banco(), pasta, edtEstacaoCodigo->text(),
                                                            edtSubBaciaCodigo->text());
    const TSqlParametros comando = TConsultaPasta::MontarSelecaoBaseParametros(
        *Banco(), pasta, edtEstacaoCodigo->text(), edtSubBaciaCodigo->text());
    // Kept in a member because a new sort or a refresh goes straight to AbrirConsulta and needs
    // the same count again.
    m_comandoContagem = TConsultaPasta::MontarContagemParametros(*Banco(), pasta, edtEstacaoCodigo->text(),
                                                                 edtSubBaciaCodigo->text());
    // The codes this list was read with. The user may type others in the boxes without pressing
    // "Consultar", and the criteria of the list and its quick first page must still use these.
    m_estacaoFicha = edtEstacaoCodigo->text();
    m_subBaciaFicha = edtSubBaciaCodigo->text();
    // 0 means no limit to AbrirConsulta, so the folder of users is listed whole whatever the
    // configured limit.
    AbrirConsulta(base, comando, TConsultaPasta::EhPastaUsuarios(&pasta) ? 0 : limite);
}

QList<int> TFormBanco::ColunasEmOrdemVisual() const
{
    QList<int> colunas;
    const QHeaderView *h = tsdbgDados->horizontalHeader();
    // Goes through the positions on screen and notes the column standing at each: with three
    // columns and the last dragged to the front the result is 2, 0, 1. Hidden columns are
    // included, so a caller that does not want them has to drop them.
    for (int v = 0; v < h->count(); ++v)
        colunas << h->logicalIndex(v);
    // A header without sections yet falls back to the model's own order.
    if (colunas.isEmpty())
        for (int i = 0; i < Modelo->columnCount(); ++i)
            colunas << i;
    return colunas;
}

QString TFormBanco::SqlAtual() const
{
    // The text form of the statement; ComandoAtual joins the same order to the form with
    // parameters, so the two stay in step.
    return TConsultaPasta::JuntarOrdem(m_selecaoBase, OrdemAtual());
}

TSqlParametros TFormBanco::ComandoAtual() const
{
    return TConsultaPasta::JuntarOrdem(m_comandoBase, OrdemAtual());
}

QList<TColunaOrdem> TFormBanco::OrdemAtual() const
{
    if (!PastaAtual)
        return {};
    // The folder's own columns and field names; the columns' arrangement on
    // screen only once the list shown is this folder's (a folder being
    // opened is sorted as its columns stand, never by the list before it).
    return TConsultaPasta::OrdemDaPasta(*PastaAtual, m_manterColunas ? ColunasEmOrdemVisual() : QList<int>());
}

void TFormBanco::AbrirConsulta(const QString &selecaoBase, const TSqlParametros &comandoBase, int limite,
                               bool reordenar)
{
    TCursorEspera espera;
    // Stored before anything else because ComandoAtual, called a few lines below, builds on
    // m_comandoBase.
    m_selecaoBase = selecaoBase;
    m_comandoBase = comandoBase;
    m_limite = limite;
    // Saved before the model is opened again; the widths and the arrangement are put back at the
    // end if the columns still match.
    const QByteArray estado = tsdbgDados->horizontalHeader()->saveState();
    const int colunasAntes = Modelo->columnCount();
    const QList<TColunaOrdem> ordem = OrdemAtual();
    TSqlParametros sql = ComandoAtual();
    // A sorted series list reads its first page through the folder's quick
    // statement where it has one; when rows may follow that page, the list's
    // own statement breaks its ties by the record, as that page does, so
    // that the rows after it follow on.
    TModeloConsulta::TPrimeirasLinhas primeiras;
    if (TConsultaPasta::EhPastaSeries(PastaAtual) && !TConsultaPasta::ListaOrdem(ordem).isEmpty()) {
        // The folder and the order are captured by value, so the statement made for n rows keeps
        // to this opening's sort even if it is built later. The two codes are read from the
        // members when the function is called.
        primeiras = [this, pasta = PastaAtual, ordem](int n) {
            return TConsultaPasta::MontarPrimeirasLinhasParametros(*Banco(), *pasta, ordem, n, m_estacaoFicha,
                                                                   m_subBaciaFicha);
        };
        // A limit within one page means that no row follows the first page, so ties need no
        // breaking; with no limit or a larger one they do. Otherwise rows equal in the sort
        // columns could come twice or be missed at the page's edge.
        if (limite <= 0 || limite > TModeloConsulta::TAMANHO_PAGINA)
            sql = TConsultaPasta::JuntarOrdem(m_comandoBase, TConsultaPasta::OrdemDesempatada(ordem));
    }
    // On a server a list without a limit is read by its key: its rows a page
    // at a time, those after a page found by the keys of its last row, the
    // sort's ties broken by the record.
    const bool servidor = TModeloConsulta::VersoesEmSegundoPlanoPara(*Banco());
    if (servidor && limite <= 0 && !TConsultaPasta::ListaOrdem(ordem).isEmpty())
        sql = TConsultaPasta::JuntarOrdem(m_comandoBase, TConsultaPasta::OrdemDesempatada(ordem));
    // Receives the statement without its sort and the tie-breaking order apart from it, as the
    // model needs both to find the rows after a given key.
    Modelo->DefinirListaPorChave({m_comandoBase, TConsultaPasta::OrdemDesempatada(ordem)});
    const TSqlParametros &contagem = m_comandoContagem;
    // Each row's record fingerprint is kept as the row is read, for the
    // commands on the selected rows.
    Modelo->DefinirLeitorVersoes(PastaAtual ? TComandosRegistros::LeitorVersoes(*PastaAtual)
                                            : TModeloConsulta::TLeitorVersoes());
    // On a server they come on a worker of their own: the rows show as soon
    // as they are read.
    Modelo->VersoesEmSegundoPlano = servidor;
    // Cleared before the read starts, so that what the flags say afterwards belongs to this list
    // and not to the one before.
    m_leituraParada = false;
    m_versoesNaoLidasAvisadas = false;
    try {
        // There are three ways to read. The same list with an unchanged limit is sorted again in
        // the model, a folder being opened with a sort goes to AbrirOrdenada, and the rest,
        // refreshes among them, is a plain opening.
        if (reordenar && Modelo->Limite() == limite)
            Modelo->Reordenar(*Banco(), sql, contagem, primeiras);
        else if (!reordenar && !m_manterColunas && !TConsultaPasta::ListaOrdem(ordem).isEmpty())
            // A folder opened with the sort it kept: sorted on the list's
            // worker, as a click on a heading sorts it.
            Modelo->AbrirOrdenada(*Banco(), sql, limite, contagem, primeiras);
        else
            Modelo->Abrir(*Banco(), sql, limite, contagem, primeiras);
    } catch (const EParadaPedida &) {
        // The flag makes MostrarNumLinhas show the words for a stopped reading and the "Atualizar"
        // button. The exception goes on: AbrirPastaRegistros swallows it and still shows the
        // folder, while a refresh or a new sort lets it pass to its caller.
        m_leituraParada = true;
        throw;
    }
    // The rows listed may be sent to another area: the moves' worker opens
    // its connection now, while the user reads the list.
    if (PastaAtual && !TConsultaPasta::EhPastaUsuarios(PastaAtual))
        m_cmdRegistros->PrepararMovimento();
    // "Limpar Lixeira" deletes every record the bin's query holds now, also
    // those past the list's limit, and none binned after this reading.
    m_lixeiraListada = PastaAtual ? m_cmdRegistros->IdentificadoresLixeira(*PastaAtual, CriteriosConsulta())
                                  : TVetorPersistenteID();
    // Put back for the same folder alone, and then only with an equal number of columns, since the
    // saved state describes each section by its position.
    if (m_manterColunas && colunasAntes == Modelo->columnCount() && colunasAntes > 0)
        tsdbgDados->horizontalHeader()->restoreState(estado);
}

void TFormBanco::AtualizarConsulta()
{
    const auto numLinhas = qScopeGuard([this] { MostrarNumLinhas(); });
    // The arguments refer to the same members that AbrirConsulta assigns at its start, so nothing
    // there may clear those members before the assignment.
    AbrirConsulta(m_selecaoBase, m_comandoBase, m_limite);
}

void TFormBanco::OrdenarConsulta()
{
    const auto numLinhas = qScopeGuard([this] { MostrarNumLinhas(); });
    // The last argument asks for a new order of the list already open instead of a new opening.
    AbrirConsulta(m_selecaoBase, m_comandoBase, m_limite, true);
}

void TFormBanco::ClicarTitulo(int coluna, bool acrescentar)
{
    if (!PastaAtual)
        return;
    const QList<TUColuna *> colunas = TConsultaPasta::ColunasResultado(*PastaAtual);
    // The heading's number comes from the grid and is used as an index into the folder's columns,
    // so one outside them is ignored.
    if (coluna < 0 || coluna >= colunas.size())
        return;
    // One click sorts by the column clicked, alone; with Ctrl, beside the others.
    QList<int> ordens;
    for (const TUColuna *c : colunas)
        ordens << c->ItemConsulta.Ordem;
    // With Ctrl just the clicked column moves to its next order and the others keep theirs;
    // without it OrdensDoClique works out the orders of all the columns from the one clicked.
    if (acrescentar)
        ordens[coluna] = TConsultaPasta::ProximaOrdem(ordens.at(coluna));
    else
        ordens = TConsultaPasta::OrdensDoClique(ordens, coluna);
    for (qsizetype k = 0; k < colunas.size(); ++k) {
        // The order is kept twice. The folder's copy makes the statement and survives until the
        // folder is opened again, and the model's copy serves the display of the heading, so the
        // two have to change together.
        colunas.at(k)->ItemConsulta.Ordem = ordens.at(k);
        Modelo->DefinirOrdem(int(k), ordens.at(k));
    }
    // The sort arrow stands beside the heading's text: the column makes room for both.
    AlargarColunasAosTextos(tsdbgDados);
    // Held until the function ends, so the grid does not repaint between the emptying and the
    // filling of the list.
    const auto pintura = SuspenderPintura(tsdbgDados);
    OrdenarConsulta();
}

void TFormBanco::LerListaNovamente()
{
    if (!PastaAtual || pnlDados->isHidden())
        return;
    // A stopped opening may have left the list without columns or rows, so the whole opening is
    // done again. In the other case the kept statement is enough, and the arrangement of the
    // columns is kept as well.
    if (m_leituraParada) {
        AbrirPastaRegistros(PastaAtual);
        return;
    }
    AtualizarConsulta();
}

void TFormBanco::MostrarNumLinhas()
{
    // The state is shown by priority: a stopped reading first, then one still running, then the
    // count. The button to read again goes with the first alone.
    btnAtualizarLista->setVisible(m_leituraParada);
    if (m_leituraParada) {
        pnlNumLinhas->setText(TConsultaPasta::TextoLeituraParada());
    } else if (Modelo->Lendo()) {
        pnlNumLinhas->setText(QStringLiteral("Ordenando registros..."));
    } else {
        pnlNumLinhas->setText(
            TConsultaPasta::TextoNumLinhas(Modelo->NumRegistros(), Modelo->Limite(), Modelo->TotalConsulta()));
    }
    btnPararLista->setVisible(Modelo->Contando());
    btnPararLista->setEnabled(true);
}

void TFormBanco::MostrarRestricoes(const TCriterios &criterios)
{
    const QStringList linhas = TConsultaPasta::LinhasRestricoes(criterios);
    // setRowCount drops the lines beyond the new number, and setItem takes the new item over and
    // deletes the one that was in the cell, so no line of the previous folder remains.
    tsgRestricoes->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i)
        tsgRestricoes->setItem(i, 0, new QTableWidgetItem(linhas.at(i)));
}

QString TFormBanco::TextoRestricoes() const
{
    // A hidden grid may still hold the lines of an earlier folder, so hidden counts as no
    // restrictions. isHidden() looks at the grid's own state and gives the same answer while the
    // whole window is not on screen.
    if (tsgRestricoes->isHidden())
        return QString();
    QStringList linhas;
    for (int i = 0; i < tsgRestricoes->rowCount(); ++i)
        if (const QTableWidgetItem *item = tsgRestricoes->item(i, 0))
            linhas << item->text();
    return TConsultaPasta::TextoRestricoes(linhas);
}

TVetorPersistenteID TFormBanco::IdentificadoresSelecionados() const
{
    TVetorPersistenteID ids;
    if (!tsdbgDados->selectionModel())
        return ids;
    // The rows come in the order the selection model gives them, which need not be the order on
    // screen. ValoresSelecionados goes through them the same way, so for an unchanged selection
    // position k in both results is the same row.
    for (const QModelIndex &i : tsdbgDados->selectionModel()->selectedRows())
        ids << Modelo->RegistroID(i.row());
    return ids;
}

TVetorStr TFormBanco::ValoresSelecionados(int coluna) const
{
    TVetorStr valores;
    if (!tsdbgDados->selectionModel())
        return valores;
    for (const QModelIndex &i : tsdbgDados->selectionModel()->selectedRows())
        valores << Modelo->Texto(i.row(), coluna);
    return valores;
}

void TFormBanco::Consultar()
{
    // Only the codes typed are invalid data; a failure of the list itself
    // (a lost server connection above all) is the command's own box.
    try {
        // Both codes are checked before the filter fields change, so a refused one leaves the
        // filter and the list as they were.
        TConsultaPasta::ValidarCodigoFiltro(edtEstacaoCodigo->text(), DADO_ESTACAO_CODIGO);
        TConsultaPasta::ValidarCodigoFiltro(edtSubBaciaCodigo->text(), DADO_SUBBACIA_CODIGO);
    } catch (const TExcecao &e) {
        MostrarDadoInvalido(e.Mensagem());
        return;
    }
    FiltroEstacao = edtEstacaoCodigo->text();
    FiltroSubBacia = edtSubBaciaCodigo->text();
    Executar([this] {
        try {
            // Opens the folder chosen in the tree, which can differ from PastaAtual. With nothing
            // chosen the pointer is null and AbrirPastaRegistros returns at once.
            AbrirPastaRegistros(PastaDoNo(tvEstrutura->currentIndex()));
        } catch (const EUDadoInvalido &e) {
            // Caught inside Executar so that invalid data gets its own box; other exceptions leave
            // the lambda and are left to Executar.
            MostrarDadoInvalido(e.Mensagem());
        } catch (const EBDadoInvalido &e) {
            MostrarDadoInvalido(e.Mensagem());
        }
    });
    AtualizarComandos();
}

void TFormBanco::EditarConsultaPasta()
{
    TUPasta *pasta = PastaDoNo(tvEstrutura->currentIndex());
    if (!pasta)
        return;
    // Any result but 1 ends here without reading the list again.
    if (EditarConsulta(pasta->Colunas) != 1)
        return;
    update();
    // LerFiltros starts from the current codes and takes over those found in the edited query.
    // They must get into the filter fields and the boxes, because AbrirPastaRegistros applies the
    // filter to the folder again and would otherwise overwrite the codes just edited with the old
    // ones.
    QString estacao = FiltroEstacao, subBacia = FiltroSubBacia;
    TConsultaPasta::LerFiltros(*pasta, estacao, subBacia);
    if (TConsultaPasta::TemFiltroEstacao(pasta)) {
        FiltroEstacao = estacao;
        FiltroSubBacia = subBacia;
        edtEstacaoCodigo->setText(estacao);
        edtSubBaciaCodigo->setText(subBacia);
    }
    AbrirPastaRegistros(pasta);
}

void TFormBanco::SelecionarTudo()
{
    // A list with no row loaded may still have rows to fetch, so both are asked before giving up.
    if (Modelo->rowCount() == 0 && !Modelo->canFetchMore())
        return;
    TCursorEspera espera;
    // The grid selects the rows the model has loaded. With 200 of 5000 loaded, selectAll alone
    // would leave 4800 out.
    Modelo->LerTudo();
    tsdbgDados->selectAll();
}

TCriterios TFormBanco::CriteriosConsulta() const
{
    // Uses the codes the list was read with, not what the boxes hold now, so that a command over
    // the query acts on the list the user sees.
    return PastaAtual ? TConsultaPasta::CriteriosConsulta(*PastaAtual, m_estacaoFicha, m_subBaciaFicha) : TCriterios();
}

TEstadoExplorador TFormBanco::Estado() const
{
    TEstadoExplorador e;
    e.nivelUsuario = Usuario().TipoUsuario;
    e.listaVisivel = !pnlDados->isHidden();
    const QItemSelectionModel *s = tsdbgDados->selectionModel();
    // A current index alone is not enough for a current row: the list must also be visible and
    // hold at least one row.
    e.linhaCorrente = e.listaVisivel && s && s->currentIndex().isValid() && Modelo->rowCount() > 0;
    e.selecao = e.listaVisivel && s && s->hasSelection();
    // The folder's kind comes from the tree's current item and the fields after it from
    // PastaAtual, and the two can differ for a while. With no folder both numbers are 0.
    const TUPasta *selecionada = PastaDoNo(tvEstrutura->currentIndex());
    e.tipoPasta = selecionada ? selecionada->TipoPasta : 0;
    e.tipoObjeto = PastaAtual ? PastaAtual->TipoObjeto : 0;
    e.pastaAtualSeries = TConsultaPasta::EhPastaSeries(PastaAtual);
    e.tituloPastaAtual = PastaAtual ? PastaAtual->Titulo : QString();
    e.tipoBanco = Banco()->TipoBanco;
    // A live connection is enough by itself; otherwise a data source must be named, and a name
    // made of spaces does not count.
    e.fonteDefinida = Banco()->Conectado() || !Banco()->FonteDados.trimmed().isEmpty();
    e.arvoreVisivel = !tvEstrutura->isHidden();
    e.tituloVisivel = !pnlPaiTitPasta->isHidden();
    return e;
}

void TFormBanco::AtualizarComandos()
{
    TFormPermanente::AtualizarComandos();
    const TEstadoExplorador e = Estado();
    // The actions are made once, in the constructor, so their search by name is done at the first
    // update and the result kept. A name without an action stops a debug build and is skipped in
    // the others.
    if (m_acoesRegras.isEmpty()) {
        for (const QString &nome : AcoesExplorador()) {
            QAction *a = findChild<QAction *>(nome, Qt::FindDirectChildrenOnly);
            Q_ASSERT(a);
            if (a)
                m_acoesRegras.append(a);
        }
    }
    // The actions of the base class are marked here as connected, since neither CriarAcoes nor the
    // table of commands adds them to the set.
    m_ligadas.unite({acCopiarTexto, acCopiarTextoPara, acConfigurarImpressao, acVisualizarImpressao, acImprimir});
    // The menu entry of the import runs the action: it is as wired as the action.
    if (m_ligadas.contains(acImportar))
        m_ligadas.insert(mmiImportar);
    // An action needs both a connection and the consent of the rules for the present state. One
    // whose command nobody has registered stays grey whatever the rules say.
    for (QAction *a : std::as_const(m_acoesRegras))
        a->setEnabled(m_ligadas.contains(a) && ComandoExploradorHabilitado(a->objectName(), e));
    AtualizarComandosDoSistema();
    // setChecked emits toggled but not triggered, so bringing the marks in line with the panes
    // does not run the handlers that show and hide them.
    acEstrutura->setChecked(e.arvoreVisivel);
    acTituloPasta->setChecked(e.tituloVisivel);
    if (QToolButton *b = Botao(QStringLiteral("tbEstrutura")))
        b->setChecked(e.arvoreVisivel);
}

// ---- Copy and print ------------------------------------------------------------------------

QString TFormBanco::TextoDados()
{
    TCursorEspera espera;
    const auto pintura = SuspenderPintura(tsdbgDados);
    const QHeaderView *h = tsdbgDados->horizontalHeader();
    QList<int> colunas;
    // The text follows the arrangement on screen and leaves out hidden columns, among them the
    // identifier in column 0.
    for (int c : ColunasEmOrdemVisual())
        if (!h->isSectionHidden(c))
            colunas << c;
    QStringList titulos;
    for (int c : colunas)
        titulos << Modelo->headerData(c, Qt::Horizontal).toString();
    QList<QStringList> linhas;
    if (const QItemSelectionModel *s = tsdbgDados->selectionModel()) {
        // Copies the selected rows alone; without a selection the text gets the headings and no
        // lines. Each line goes through the same colunas as the headings, which keeps the values
        // under their titles.
        for (const QModelIndex &i : s->selectedRows()) {
            QStringList linha;
            for (int c : colunas)
                linha << Modelo->Texto(i.row(), c);
            linhas << linha;
        }
    }
    return TConsultaPasta::TextoCopia(TituloPasta(), TextoRestricoes(), titulos, linhas, SeparadorCampos);
}

std::unique_ptr<TRepDados> TFormBanco::CriarRelatorio()
{
    TCursorEspera espera;
    // The report is to hold the whole list, not just the pages scrolled so far, so the remaining
    // rows are fetched before it is given the model.
    Modelo->LerTudo();
    auto r = std::make_unique<TRepConsulta>(Modelo);
    r->NomePasta = PastaAtual ? PastaAtual->Titulo : QString();
    // Takes the grid as it stands at this moment, so a column moved afterwards is not read again
    // here.
    r->LerGrade(*tsdbgDados);
    // The same text as in the copy, and empty when the folder shows no restrictions.
    r->Restricoes = TextoRestricoes();
    return r;
}
