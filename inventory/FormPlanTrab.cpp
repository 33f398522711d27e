/*
 * Edits an operation plan: its year and two entities, a working list of points grouped by route,
 * and a tabulation grid that also feeds the text and the report. Lista holds the points and
 * PontoAtual the index of the one in the boxes, or -1 for none. LerPontoAtual copies the boxes
 * into the list and MostrarPonto does the reverse, so a point must be read before another takes
 * its place. LerRegistro hands the list to LerPlano for the record. m_mostrando keeps the form's
 * own filling from marking the plan unsaved, and m_salvarComando selects the transaction in
 * Armazenar.
 */
#include "inventory/FormPlanTrab.h"
#include "shell/TravaLeitura.h"
#include "shell/CaixaTexto.h"
#include "shell/AjusteTextos.h"
#include "shell/SaidaCaixa.h"

#include "core/Config.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "core/MetaDados.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/BuscasRegistro.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "inventory/FormLerRoteiro.h"
#include "inventory/RepPlanTrab.h"
#include "shell/FormPrincipal.h"
#include "shell/FormSelecionarInventario.h"
#include "shell/logic/CursorEspera.h"
#include "shell/logic/Despacho.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "core/TextoUtf8.h"

namespace {

QLineEdit *Caixa(QWidget *pai, const QString &nome, bool somenteLeitura = false)
{
    return NovaCaixaTexto(pai, nome, 0, somenteLeitura);
}

// The width is fixed only for the "..." buttons that stand beside a box; a button with a word on
// it takes the size of its text.
QPushButton *BotaoPlano(QWidget *pai, const QString &nome, const QString &texto = S("..."))
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    if (texto == S("..."))
        b->setFixedWidth(28);
    return b;
}

// Indexed from 0, so January is 0. The same index is used for chkMesVisita and for the months of
// TTelaPonto.
const char *const MESES[12] = {"Janeiro", "Fevereiro", "Março",    "Abril",    "Maio",     "Junho",
                               "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

// Width and alignment of one tabulation column, used both for the grid and for the report.
struct TColunaTab {
    int largura;
    Qt::Alignment alinhamento;
};
// One entry for each of the 16 columns, in the order of CabecalhosTabulacao. The loops over the
// grid and the report count to 16 as well, so a new column means changing all of them together.
const TColunaTab COLUNAS[16] = {{40, Qt::AlignRight}, {78, Qt::AlignLeft}, {220, Qt::AlignLeft}, {55, Qt::AlignLeft},
                                {25, Qt::AlignLeft},  {25, Qt::AlignRight}, {25, Qt::AlignRight}, {25, Qt::AlignRight},
                                {25, Qt::AlignRight}, {25, Qt::AlignRight}, {25, Qt::AlignRight}, {25, Qt::AlignRight},
                                {55, Qt::AlignRight}, {55, Qt::AlignRight}, {100, Qt::AlignLeft}, {100, Qt::AlignLeft}};

} // namespace

// The parts are created before LigarCampos runs, because it connects the widgets through their
// member pointers. The tabulation page is made here but joins the tabs only in Configurar.
TFormPlanTrab::TFormPlanTrab(std::unique_ptr<TBRegistro> registro, QWidget *parent)
    : TFormRegistro(std::move(registro), parent)
{
    setObjectName(S("FormPlanTrab"));
    pgcRegistro->setTabText(0, S("Programa de Operação"));
    // The dialogs are called through these two members, so they can be replaced without touching
    // the handlers.
    LerRoteiro = [](int &r) { return LerRoteiroDialogo(r); };
    LerColeta = [](QString &c) { return LerColetaDialogo(c); };
    auto *corpo = new QVBoxLayout(Campos());

    CriarIdentificacao(corpo);
    auto *meio = new QHBoxLayout;
    // The lists, and under them the legend of the collection codes: the point
    // takes the rest of the width (the editor fits a window 1,100 pixels wide).
    QVBoxLayout *esquerda = CriarListas();
    meio->addLayout(esquerda);
    meio->addWidget(CriarPonto(), 1);
    esquerda->addWidget(CriarLegendaColeta());
    corpo->addLayout(meio, 1);
    CriarAbaTabulacao();
    LigarCampos();
}

// The year and the two entities.
void TFormPlanTrab::CriarIdentificacao(QVBoxLayout *corpo)
{
    auto *gbId = new QGroupBox(S("Identificação"), Campos());
    auto *gi = new QGridLayout(gbId);
    edtAno = Caixa(gbId, S("edtAno"));
    MarcarCampoChave(edtAno);
    edtAno->setMaxLength(4);
    edtAno->setFixedWidth(60);
    gi->addWidget(new QLabel(S("Ano:"), gbId), 0, 0);
    gi->addWidget(edtAno, 0, 1, Qt::AlignLeft);
    // One row describes an entity: the addresses of the members to fill and, in the same order,
    // the object names. The loop below then builds both entities with the same code, writing each
    // new widget through its double pointer.
    struct Ent {
        const char *rotulo;
        QLineEdit **cod, **sigla, **uni, **uniSigla;
        QPushButton **bEnt, **bEst, **bMun;
        const char *nomes[7];
    } ents[] = {
        {"Responsável (código/unidade/código estado/município):", &edtResponsavelCodigo, &edtResponsavelSigla,
         &edtResponsavelUnidade, &edtResponsavelUnidadeSigla, &btnResponsavel, &btnEstadoResponsavel,
         &btnMunicipioResponsavel,
         {"edtResponsavelCodigo", "edtResponsavelSigla", "edtResponsavelUnidade", "edtResponsavelUnidadeSigla",
          "btnResponsavel", "btnEstadoResponsavel", "btnMunicipioResponsavel"}},
        {"Operadora (código/unidade/código estado/município):", &edtOperadoraCodigo, &edtOperadoraSigla,
         &edtOperadoraUnidade, &edtOperadoraUnidadeSigla, &btnOperadora, &btnEstadoOperadora, &btnMunicipioOperadora,
         {"edtOperadoraCodigo", "edtOperadoraSigla", "edtOperadoraUnidade", "edtOperadoraUnidadeSigla", "btnOperadora",
          "btnEstadoOperadora", "btnMunicipioOperadora"}},
    };
    // Row 0 holds the year, so the responsible entity goes to row 1 and the operator to row 2.
    int linha = 1;
    for (const Ent &e : ents) {
        // The label covers columns 0 and 1, under the year's label and box, which leaves column 2
        // to the boxes.
        gi->addWidget(new QLabel(QString::fromUtf8(e.rotulo), gbId), linha, 0, 1, 2);
        *e.cod = Caixa(gbId, QString::fromLatin1(e.nomes[0]), true);
        *e.sigla = Caixa(gbId, QString::fromLatin1(e.nomes[1]), true);
        *e.uni = Caixa(gbId, QString::fromLatin1(e.nomes[2]), true);
        *e.uniSigla = Caixa(gbId, QString::fromLatin1(e.nomes[3]), true);
        *e.bEnt = BotaoPlano(gbId, QString::fromLatin1(e.nomes[4]));
        *e.bEst = BotaoPlano(gbId, QString::fromLatin1(e.nomes[5]));
        *e.bMun = BotaoPlano(gbId, QString::fromLatin1(e.nomes[6]));
        auto *h = new QHBoxLayout;
        h->addWidget(*e.cod);
        h->addWidget(*e.sigla, 2);
        h->addWidget(*e.bEnt);
        h->addWidget(*e.uni);
        h->addWidget(*e.bEst);
        h->addWidget(*e.uniSigla, 3);
        h->addWidget(*e.bMun);
        gi->addLayout(h, linha, 2);
        ++linha;
    }
    gi->setColumnStretch(2, 1);
    corpo->addWidget(gbId);
}

// The lists of routes and points, in the column they head.
QVBoxLayout *TFormPlanTrab::CriarListas()
{
    auto *gbListas = new QGroupBox(S("Roteiros/Pontos"), Campos());
    auto *gl = new QVBoxLayout(gbListas);
    // The counts start at 0; AtualizarListas and lbRoteirosClick rewrite them.
    lblRoteiros = new QLabel(RotuloRoteiros(0), gbListas);
    lblRoteiros->setObjectName(S("lblRoteiros"));
    lbRoteiros = new QListWidget(gbListas);
    lbRoteiros->setObjectName(S("lbRoteiros"));
    lblPontos = new QLabel(RotuloPontos(0), gbListas);
    lblPontos->setObjectName(S("lblPontos"));
    lbPontos = new QListWidget(gbListas);
    lbPontos->setObjectName(S("lbPontos"));
    for (QWidget *w : {static_cast<QWidget *>(lblRoteiros), static_cast<QWidget *>(lbRoteiros),
                       static_cast<QWidget *>(lblPontos), static_cast<QWidget *>(lbPontos)})
        gl->addWidget(w);
    gbListas->setFixedWidth(180);
    // The column is returned open, with the group taking the spare height, so that the constructor
    // can add the legend below it.
    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(gbListas, 1);
    return esquerda;
}

// The point: its stations, counts, visit months, notes and buttons.
QGroupBox *TFormPlanTrab::CriarPonto()
{
    auto *gbPonto = new QGroupBox(S("Ponto"), Campos());
    auto *gp = new QGridLayout(gbPonto);
    edtRoteiro = Caixa(gbPonto, S("edtRoteiro"));
    // Two characters, so a typed route ends at 99.
    edtRoteiro->setMaxLength(2);
    edtRoteiro->setFixedWidth(40);
    gp->addWidget(new QLabel(S("Roteiro:"), gbPonto), 0, 0);
    gp->addWidget(edtRoteiro, 0, 1, Qt::AlignLeft);
    gp->setColumnStretch(1, 1);
    auto *gbEst = new QGroupBox(S("Estação FLU/PLU"), gbPonto);
    auto *ge = new QGridLayout(gbEst);
    edtCodigoFLU = Caixa(gbEst, S("edtCodigoFLU"));
    edtCodigoPLU = Caixa(gbEst, S("edtCodigoPLU"));
    edtColetaFLU = Caixa(gbEst, S("edtColetaFLU"), true);
    edtColetaPLU = Caixa(gbEst, S("edtColetaPLU"), true);
    edtNomeFLU = Caixa(gbEst, S("edtNomeFLU"), true);
    edtNomePLU = Caixa(gbEst, S("edtNomePLU"), true);
    btnColetaFLU = BotaoPlano(gbEst, S("btnColetaFLU"));
    btnColetaPLU = BotaoPlano(gbEst, S("btnColetaPLU"));
    // The event filter lets the form notice that the user has left a code box; edtCodigoExit then
    // completes the code and looks up the station.
    for (QLineEdit *e : {edtCodigoFLU, edtCodigoPLU})
        e->setMaxLength(8), e->setFixedWidth(80), e->installEventFilter(this);
    for (QLineEdit *e : {edtColetaFLU, edtColetaPLU})
        e->setFixedWidth(80);
    ge->addWidget(new QLabel(S("Código FLU/Coleta*/Nome:"), gbEst), 0, 0);
    ge->addWidget(edtCodigoFLU, 0, 1);
    ge->addWidget(edtColetaFLU, 0, 2);
    ge->addWidget(btnColetaFLU, 0, 3);
    ge->addWidget(edtNomeFLU, 0, 4);
    ge->addWidget(new QLabel(S("Código PLU/Coleta*/Nome:"), gbEst), 1, 0);
    ge->addWidget(edtCodigoPLU, 1, 1);
    ge->addWidget(edtColetaPLU, 1, 2);
    ge->addWidget(btnColetaPLU, 1, 3);
    ge->addWidget(edtNomePLU, 1, 4);
    edtRio = Caixa(gbEst, S("edtRio"), true);
    edtMunicipio = Caixa(gbEst, S("edtMunicipio"), true);
    edtUF = Caixa(gbEst, S("edtUF"), true);
    edtUF->setFixedWidth(40);
    auto *hl = new QHBoxLayout;
    hl->addWidget(new QLabel(S("Rio:"), gbEst));
    hl->addWidget(edtRio, 2);
    hl->addWidget(new QLabel(S("Município:"), gbEst));
    hl->addWidget(edtMunicipio, 2);
    hl->addWidget(new QLabel(S("UF:"), gbEst));
    hl->addWidget(edtUF);
    ge->addLayout(hl, 2, 0, 1, 5);
    ge->setColumnStretch(4, 1);
    gp->addWidget(gbEst, 1, 0, 1, 4);

    // The position in this array is the position in edtContagens and in TTelaPonto::contagens. The
    // labels below follow the same order, and the groups pick their boxes by these numbers.
    static const char *const nomesContagens[NUM_CONTAGENS_PONTO] = {
        "edtNumVisitas", "edtNumNivelamentos", "edtNumMedLiquidas", "edtNumMedSolidas", "edtNumMedQualAgua",
        "edtNumLevantSecaoMedicao", "edtNumLevantSecaoEscala"};
    static const char *const rotulosContagens[NUM_CONTAGENS_PONTO] = {
        "Visitas:", "Nivelamentos:", "Líquidas:", "Sólidas:", "Qualidade da água:", "Seção de medição:",
        "Seção de escalas:"};
    for (int i = 0; i < NUM_CONTAGENS_PONTO; ++i) {
        edtContagens[size_t(i)] = Caixa(gbPonto, QString::fromLatin1(nomesContagens[i]));
        edtContagens[size_t(i)]->setMaxLength(2);
        edtContagens[size_t(i)]->setFixedWidth(40);
    }
    // Makes a titled group with one label and box a row. The boxes were created on gbPonto, and
    // adding them to the group's layout moves them to the group as their new parent.
    auto grupo = [&](const QString &titulo, std::initializer_list<std::pair<QString, QWidget *>> campos) {
        auto *g = new QGroupBox(titulo, gbPonto);
        auto *l = new QGridLayout(g);
        int r = 0;
        for (const auto &[rotulo, w] : campos) {
            l->addWidget(new QLabel(rotulo, g), r, 0);
            l->addWidget(w, r, 1);
            ++r;
        }
        return g;
    };
    auto rot = [](int i) { return QString::fromUtf8(rotulosContagens[i]); };
    edtMedExtrasMenorQue = Caixa(gbPonto, S("edtMedExtrasMenorQue"));
    edtMedExtrasMaiorQue = Caixa(gbPonto, S("edtMedExtrasMaiorQue"));
    edtMedExtrasMenorQue->setFixedWidth(80);
    edtMedExtrasMaiorQue->setFixedWidth(80);
    auto *hg = new QHBoxLayout;
    hg->addWidget(grupo(S("Visitas"), {{rot(0), edtContagens[0]}, {rot(1), edtContagens[1]}}));
    hg->addWidget(grupo(S("Medições"), {{rot(2), edtContagens[2]}, {rot(3), edtContagens[3]}, {rot(4), edtContagens[4]}}));
    hg->addWidget(grupo(S("Levantamentos"), {{rot(5), edtContagens[5]}, {rot(6), edtContagens[6]}}));
    hg->addWidget(grupo(S("Medições Extras"), {{S("Menor que (<):"), edtMedExtrasMenorQue},
                                                {S("Maior que (>):"), edtMedExtrasMaiorQue}}));
    gp->addLayout(hg, 2, 0, 1, 4);

    auto *gbMeses = new QGroupBox(S("Época das Visitas"), gbPonto);
    auto *gm = new QGridLayout(gbMeses);
    for (int m = 0; m < 12; ++m) {
        chkMesVisita[size_t(m)] = new QCheckBox(QString::fromUtf8(MESES[m]), gbMeses);
        // The number in the name starts at 1 and has two digits: January, m = 0, becomes
        // chkMesVisita01 and December chkMesVisita12.
        chkMesVisita[size_t(m)]->setObjectName(S("chkMesVisita%1").arg(m + 1, 2, 10, QLatin1Char('0')));
        // Two rows of six months. August, m = 7, lands in row 1, column 1.
        gm->addWidget(chkMesVisita[size_t(m)], m / 6, m % 6);
    }
    gp->addWidget(gbMeses, 3, 0, 1, 4);
    edtObservacoes = new QPlainTextEdit(gbPonto);
    edtObservacoes->setObjectName(S("edtObservacoes"));
    edtObservacoes->setFixedHeight(50);
    gp->addWidget(new QLabel(S("Observações:"), gbPonto), 4, 0);
    gp->addWidget(edtObservacoes, 4, 1, 1, 3);
    btnNovo = BotaoPlano(gbPonto, S("btnNovo"), S("Novo"));
    btnRemover = BotaoPlano(gbPonto, S("btnRemover"), S("Remover"));
    btnAtualizar = BotaoPlano(gbPonto, S("btnAtualizar"), S("Atualizar"));
    btnAtualizarEpocaRoteiro = BotaoPlano(gbPonto, S("btnAtualizarEpocaRoteiro"), S("Atualizar em Todo Roteiro"));
    auto *hb = new QHBoxLayout;
    for (QPushButton *b : {btnNovo, btnRemover, btnAtualizar, btnAtualizarEpocaRoteiro})
        hb->addWidget(b);
    hb->addStretch();
    gp->addLayout(hb, 5, 0, 1, 4);
    return gbPonto;
}

// The legend of the collection codes.
QLabel *TFormPlanTrab::CriarLegendaColeta()
{
    auto *lblLegenda = new QLabel(S("(*) Coleta:\nF - Escala\nFr - Registrador de nível\nD - Descarga líquida\n"
                                    "S - Sedimentos\nQ - Qualidade da água\nP - Pluviômetro\n"
                                    "Pr - Registrador de chuva\nE - Tanque evaporimétrico\nC - Climatológica\n"
                                    "Z - Piezometria\nT - Telemétrica"),
                                  Campos());
    lblLegenda->setObjectName(S("lblLegendaColeta"));
    lblLegenda->setAlignment(Qt::AlignTop);
    lblLegenda->setFixedWidth(180);
    lblLegenda->setWordWrap(true);
    return lblLegenda;
}

// The tabulation page.
void TFormPlanTrab::CriarAbaTabulacao()
{
    // The page belongs to the form until Configurar puts it in the tab widget, which then becomes
    // its parent.
    tshTabulacao = new QWidget(this);
    tshTabulacao->setObjectName(S("tshTabulacao"));
    auto *vt = new QVBoxLayout(tshTabulacao);
    auto *gbTab = new QGroupBox(S("Tabulação do Programa de Operação"), tshTabulacao);
    auto *vtg = new QVBoxLayout(gbTab);
    // The 100 rows are only the empty grid seen at first; MontarTabulacao sets the count to the
    // rows it gets.
    tsgTabulacao = new QTableWidget(100, 16, gbTab);
    tsgTabulacao->setObjectName(S("tsgTabulacao"));
    tsgTabulacao->setHorizontalHeaderLabels(CabecalhosTabulacao());
    tsgTabulacao->verticalHeader()->hide();
    tsgTabulacao->verticalHeader()->setDefaultSectionSize(42);
    // The grid is output only. Its text comes from MontarTabulacao, so an edit there would be lost
    // at the next run.
    tsgTabulacao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tsgTabulacao->setSelectionMode(QAbstractItemView::NoSelection);
    tsgTabulacao->setWordWrap(true);
    for (int i = 0; i < 16; ++i)
        tsgTabulacao->setColumnWidth(i, COLUNAS[i].largura);
    AlargarColunasAosTextos(tsgTabulacao);
    vtg->addWidget(tsgTabulacao, 1);
    lblLegenda1 = new QLabel(LEGENDA_TABULACAO_1, gbTab);
    lblLegenda1->setObjectName(S("lblLegenda1"));
    lblLegenda2 = new QLabel(LEGENDA_TABULACAO_2, gbTab);
    lblLegenda2->setObjectName(S("lblLegenda2"));
    vtg->addWidget(lblLegenda1);
    vtg->addWidget(lblLegenda2);
    btnAtualizarTabulacao = BotaoPlano(gbTab, S("btnAtualizarTabulacao"), S("Atualizar"));
    btnAtualizarTabulacao->setDefault(true);
    vtg->addWidget(btnAtualizarTabulacao, 0, Qt::AlignRight);
    vt->addWidget(gbTab);
}

// Every field marks the plan altered; the buttons run their commands.
void TFormPlanTrab::LigarCampos()
{
    // The station names, river, municipality and state boxes are not connected: they are looked up
    // from the codes, and filling them is no change to the plan.
    for (QLineEdit *e : {edtAno, edtResponsavelCodigo, edtResponsavelSigla, edtResponsavelUnidade,
                         edtResponsavelUnidadeSigla, edtOperadoraCodigo, edtOperadoraSigla, edtOperadoraUnidade,
                         edtOperadoraUnidadeSigla, edtRoteiro, edtCodigoFLU, edtCodigoPLU, edtColetaFLU, edtColetaPLU,
                         edtMedExtrasMenorQue, edtMedExtrasMaiorQue})
        connect(e, &QLineEdit::textChanged, this, [this] { Alterado(); });
    for (QLineEdit *e : edtContagens)
        connect(e, &QLineEdit::textChanged, this, [this] { Alterado(); });
    connect(edtObservacoes, &QPlainTextEdit::textChanged, this, [this] { Alterado(); });
    // clicked answers only to the user, so ticking the months from MostrarPonto does not get here.
    for (QCheckBox *m : chkMesVisita)
        connect(m, &QCheckBox::clicked, this, [this] { Alterado(); });
    // itemClicked is not sent when code selects a row, so AtualizarListas can restore the
    // selection without starting a change of point.
    connect(lbRoteiros, &QListWidget::itemClicked, this, [this] { lbRoteirosClick(); });
    connect(lbPontos, &QListWidget::itemClicked, this, [this] { lbPontosClick(); });
    connect(btnNovo, &QPushButton::clicked, this, [this] { Executar([this] { btnNovoClick(); }); });
    connect(btnRemover, &QPushButton::clicked, this, [this] { Executar([this] { btnRemoverClick(); }); });
    // Escape acts as this button, which is one more reason for the question btnRemoverClick asks
    // before it removes anything.
    btnRemover->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { Executar([this] { btnAtualizarClick(); }); });
    connect(btnAtualizarEpocaRoteiro, &QPushButton::clicked, this,
            [this] { Executar([this] { btnAtualizarEpocaRoteiroClick(); }); });
    connect(btnResponsavel, &QPushButton::clicked, this, [this] { btnEntidadeClick(true); });
    connect(btnOperadora, &QPushButton::clicked, this, [this] { btnEntidadeClick(false); });
    connect(btnEstadoResponsavel, &QPushButton::clicked, this, [this] { btnEstadoClick(edtResponsavelUnidade); });
    connect(btnEstadoOperadora, &QPushButton::clicked, this, [this] { btnEstadoClick(edtOperadoraUnidade); });
    connect(btnMunicipioResponsavel, &QPushButton::clicked, this,
            [this] { btnMunicipioClick(edtResponsavelUnidadeSigla); });
    connect(btnMunicipioOperadora, &QPushButton::clicked, this, [this] { btnMunicipioClick(edtOperadoraUnidadeSigla); });
    connect(btnColetaFLU, &QPushButton::clicked, this, [this] { QString c = edtColetaFLU->text(); LerColeta(c); });
    connect(btnColetaPLU, &QPushButton::clicked, this, [this] { QString c = edtColetaPLU->text(); LerColeta(c); });
    connect(btnAtualizarTabulacao, &QPushButton::clicked, this, [this] { Executar([this] { MontarTabulacao(); }); });
}

TFormPlanTrab::~TFormPlanTrab() = default;

// Null when there is no record or it is not a plan; the callers that use it check this first.
TBPlanTrab *TFormPlanTrab::Plano() const { return dynamic_cast<TBPlanTrab *>(Registro()); }

// Ignores the signals raised while this form or its base is filling the boxes, as only the user's
// changes make the plan unsaved.
void TFormPlanTrab::Alterado()
{
    if (!m_mostrando && !Preenchendo())
        DefinirSalvo(false);
}

void TFormPlanTrab::Configurar()
{
    TFormRegistro::Configurar();
    // Added after the base has configured itself, so the tabulation comes behind the pages already
    // there.
    pgcRegistro->addTab(tshTabulacao, S("Tabulação"));
}

void TFormPlanTrab::AtualizarComandos()
{
    TFormRegistro::AtualizarComandos();
    // "Atualizar" writes into the station table at once.
    btnAtualizar->setEnabled(PodeSalvar());
}

// ---- Boxes ------------------------------------------------------------------------------

TTelaPonto TFormPlanTrab::TelaPonto() const
{
    TTelaPonto t;
    t.roteiro = edtRoteiro->text();
    t.codigoFLU = edtCodigoFLU->text();
    t.codigoPLU = edtCodigoPLU->text();
    t.coletaFLU = edtColetaFLU->text();
    t.coletaPLU = edtColetaPLU->text();
    for (size_t i = 0; i < NUM_CONTAGENS_PONTO; ++i)
        t.contagens[i] = edtContagens[i]->text();
    t.menorQue = edtMedExtrasMenorQue->text();
    t.maiorQue = edtMedExtrasMaiorQue->text();
    t.observacoes = edtObservacoes->toPlainText();
    for (size_t m = 0; m < 12; ++m)
        t.meses[m] = chkMesVisita[m]->isChecked();
    return t;
}

TTelaPlano TFormPlanTrab::TelaPlano() const
{
    TTelaPlano t;
    t.ano = edtAno->text();
    t.responsavelCodigo = edtResponsavelCodigo->text();
    t.responsavelSigla = edtResponsavelSigla->text();
    t.responsavelUnidade = edtResponsavelUnidade->text();
    t.responsavelUnidadeSigla = edtResponsavelUnidadeSigla->text();
    t.operadoraCodigo = edtOperadoraCodigo->text();
    t.operadoraSigla = edtOperadoraSigla->text();
    t.operadoraUnidade = edtOperadoraUnidade->text();
    t.operadoraUnidadeSigla = edtOperadoraUnidadeSigla->text();
    return t;
}

// Puts a point of the list in the boxes. It does not change PontoAtual, so the caller sets the
// index, and whatever the boxes held before is overwritten unless it was read first.
void TFormPlanTrab::MostrarPonto(const TBPlanTrabPonto &ponto)
{
    // The fillers call one another, for example MostrarRegistro, LimparPonto, MostrarPonto and
    // MostrarEstacoesPonto. Each puts back the value it found, so an inner one does not end the
    // protection of the outer one.
    const bool anterior = m_mostrando;
    m_mostrando = true;
    const TTelaPonto t = TelaDoPonto(ponto);
    edtRoteiro->setText(t.roteiro);
    edtCodigoFLU->setText(t.codigoFLU);
    edtCodigoPLU->setText(t.codigoPLU);
    edtColetaFLU->setText(t.coletaFLU);
    edtColetaPLU->setText(t.coletaPLU);
    for (size_t i = 0; i < NUM_CONTAGENS_PONTO; ++i)
        edtContagens[i]->setText(t.contagens[i]);
    edtMedExtrasMenorQue->setText(t.menorQue);
    edtMedExtrasMaiorQue->setText(t.maiorQue);
    edtObservacoes->setPlainText(t.observacoes);
    for (size_t m = 0; m < 12; ++m)
        chkMesVisita[m]->setChecked(t.meses[m]);
    // Comes after the codes and collections are in their boxes, because it reads both from there.
    MostrarEstacoesPonto();
    m_mostrando = anterior;
}

void TFormPlanTrab::LimparPonto()
{
    // A default point shows the same boxes as a stored one, so nothing of the previous point is
    // left behind.
    MostrarPonto(TBPlanTrabPonto());
}

// Fills what depends on the two station codes: names, river, municipality and state, plus a
// collection code where that box is empty. Codes that are blank or unknown give empty boxes.
void TFormPlanTrab::MostrarEstacoesPonto()
{
    const TAvisosAgrupados avisos;  // what is missing, in one box
    const bool anterior = m_mostrando;
    m_mostrando = true;
    // Returns null for a text that is no number, without going to the database.
    auto buscar = [](const QString &texto) -> std::unique_ptr<TBRegistro> {
        const int codigo = TentarConverterInteiro(texto);
        if (EhNulo(codigo))
            return nullptr;
        return BuscarEstacao(AREA_PERMANENTE, 0, 0, codigo);
    };
    // These two own the stations found. ef, ep and principal only point into them and are valid
    // until the method ends.
    auto flu = buscar(edtCodigoFLU->text());
    auto plu = buscar(edtCodigoPLU->text());
    auto *ef = dynamic_cast<TBEstacao *>(flu.get());
    auto *ep = dynamic_cast<TBEstacao *>(plu.get());
    // Only an empty box is filled from the station, so a collection code already stored in the
    // point is kept.
    if (ef && edtColetaFLU->text().isEmpty())
        edtColetaFLU->setText(CodigoColeta(*ef));
    if (ep && edtColetaPLU->text().isEmpty())
        edtColetaPLU->setText(CodigoColeta(*ep));
    edtNomeFLU->setText(ef ? ef->Nome : QString());
    edtNomePLU->setText(ep ? ep->Nome : QString());
    // The FLU station decides the place when it was found, otherwise the PLU one does. With
    // neither, the three boxes below end up empty.
    TBEstacao *principal = ef ? ef : ep;
    QString rio, municipio, uf;
    if (principal) {
        // The river is looked up only when there is a FLU code in its box; a point with just a PLU
        // station shows no river.
        if (!edtCodigoFLU->text().isEmpty() && !EhNulo(principal->RioCodigo))
            if (auto r = BuscarRio(AREA_PERMANENTE, 0, 0, principal->RioCodigo))
                rio = static_cast<TBRio &>(*r).Nome;
        if (!EhNulo(principal->MunicipioCodigo))
            if (auto m = BuscarMunicipio(AREA_PERMANENTE, 0, 0, principal->MunicipioCodigo))
                municipio = static_cast<TBMunicipio &>(*m).Nome;
        if (!EhNulo(principal->EstadoCodigo))
            if (auto e = BuscarEstado(AREA_PERMANENTE, 0, 0, principal->EstadoCodigo))
                uf = static_cast<TBEstado &>(*e).Sigla;
    }
    edtRio->setText(rio);
    edtMunicipio->setText(municipio);
    edtUF->setText(uf);
    m_mostrando = anterior;
}

// ---- Lists -------------------------------------------------------------------------------

void TFormPlanTrab::AtualizarListas()
{
    // The items carry their value in UserRole: the route number here, the index in Lista.Pontos
    // for the points below.
    const auto roteiros = ListarRoteiros(Lista.Pontos);
    lbRoteiros->clear();
    for (const auto &e : roteiros) {
        auto *item = new QListWidgetItem(e.texto, lbRoteiros);
        item->setData(Qt::UserRole, e.valor);
    }
    lblRoteiros->setText(RotuloRoteiros(int(roteiros.size())));
    // Clearing the list dropped its selection, so the route of the current point is found again by
    // its text. With no current point no route is selected here, and the points list stays empty
    // with a count of 0.
    if (PontoAtual >= 0) {
        const QString texto = TextoRoteiro(Lista.Pontos.at(PontoAtual).Roteiro);
        for (int i = 0; i < lbRoteiros->count(); ++i)
            if (lbRoteiros->item(i)->text() == texto)
                lbRoteiros->setCurrentRow(i);
    }
    lbPontos->clear();
    int n = 0;
    if (QListWidgetItem *r = lbRoteiros->currentItem()) {
        const auto pontos = ListarPontos(Lista.Pontos, r->data(Qt::UserRole).toInt());
        for (const auto &e : pontos) {
            auto *item = new QListWidgetItem(e.texto, lbPontos);
            item->setData(Qt::UserRole, e.valor);
            if (e.valor == PontoAtual)
                lbPontos->setCurrentItem(item);
        }
        n = int(pontos.size());
    }
    lblPontos->setText(RotuloPontos(n));
}

// Lists the points of the clicked route. The point in the boxes stays current, even when it
// belongs to another route, until a point is clicked.
void TFormPlanTrab::lbRoteirosClick()
{
    lbPontos->clear();
    int n = 0;
    if (QListWidgetItem *r = lbRoteiros->currentItem()) {
        const auto pontos = ListarPontos(Lista.Pontos, r->data(Qt::UserRole).toInt());
        for (const auto &e : pontos)
            (new QListWidgetItem(e.texto, lbPontos))->setData(Qt::UserRole, e.valor);
        n = int(pontos.size());
    }
    lblPontos->setText(RotuloPontos(n));
}

void TFormPlanTrab::lbPontosClick()
{
    QListWidgetItem *item = lbPontos->currentItem();
    if (!item)
        return;
    const int para = item->data(Qt::UserRole).toInt();
    // Clicking the current point again does nothing, so what has been typed in the boxes is not
    // shown over.
    if (para != PontoAtual)
        TrocarPonto(PontoAtual, para);
}

// Writes the boxes into the current point of the list. With no current point there is nothing to
// read and that counts as success; a refused value shows its message and returns false, and the
// caller must then stop.
bool TFormPlanTrab::LerPontoAtual()
{
    if (PontoAtual < 0)
        return true;
    try {
        LerPonto(TelaPonto(), Lista.Pontos[PontoAtual]);
    } catch (const TExcecao &ex) {
        MostrarDadoInvalido(ex.Mensagem());
        return false;
    }
    Lista.EsquecerRemovidasPlanejadas();
    return true;
}

// Moves the boxes from one point to another. The old point is read first, and a refused value
// cancels the move with PontoAtual unchanged. A negative target leaves the boxes as they are and
// only clears the current index.
bool TFormPlanTrab::TrocarPonto(int de, int para)
{
    if (de >= 0 && de == PontoAtual && !LerPontoAtual())
        return false;
    if (para >= 0)
        MostrarPonto(Lista.Pontos.at(para));
    PontoAtual = para;
    return true;
}

// ---- Point commands --------------------------------------------------------------------

void TFormPlanTrab::btnNovoClick()
{
    // With PontoAtual at -1, LerPontoAtual would accept the boxes without storing them, and the
    // new point would then wipe out what was typed.
    if (PontoAtual < 0 && PontoPreenchido(TelaPonto())) {
        // A point typed but not yet in the list: asked as an edited record is.
        const int r = PerguntarSimNaoCancelar(MENSAGEM_PONTO_ALTERADO, S("Salvar"));
        if (r != RESPOSTA_SIM && r != RESPOSTA_NAO)
            return;
        if (r == RESPOSTA_SIM) {
            // The typed point needs an entry before it can be read. If the reading is refused, the
            // entry just added is taken off the end again and the boxes keep the text for
            // correction.
            PontoAtual = Lista.Novo();
            if (!LerPontoAtual()) {
                Lista.Pontos.removeLast();
                PontoAtual = -1;
                return;
            }
            DefinirSalvo(false);
        }
    }
    // Stores the point being left, if there is one. Only then may the new point take over the
    // boxes.
    if (!LerPontoAtual())
        return;
    PontoAtual = Lista.Novo();
    MostrarPonto(Lista.Pontos.at(PontoAtual));
    AtualizarListas();
    DefinirSalvo(false);
}

void TFormPlanTrab::btnRemoverClick()
{
    if (PontoAtual < 0)
        return;
    if (PerguntarSimNaoCancelar(MENSAGEM_REMOVER_PONTO, S("Remover")) != RESPOSTA_SIM)
        return;
    Lista.Remover(PontoAtual);
    // Cleared before the lists are rebuilt, because the old index now means the following point,
    // or lies past the end if the last one went.
    PontoAtual = -1;
    LimparPonto();
    AtualizarListas();
    DefinirSalvo(false);
}

// Stores the boxes in the list, creating an entry when none is current, and then updates the
// station routes in the database at once, without waiting for Save.
void TFormPlanTrab::btnAtualizarClick()
{
    if (PontoAtual < 0)
        PontoAtual = Lista.Novo();
    // The same index twice reads the boxes into the point and shows it again, so the boxes carry
    // the values as they were stored and the station data is looked up afresh.
    if (!TrocarPonto(PontoAtual, PontoAtual))
        return;
    AtualizarListas();
    DefinirSalvo(false);
    // Without the right to save, or without a plan, the work stops at the list in memory.
    if (!PodeSalvar() || !Plano())
        return;
    const TColetasPonto coletas = TGravacaoPlanTrab(*Banco(), *Plano(), Lista).AtualizarRoteiros(RoteiroPonto());
    // A collection comes back only for a station that has one to show; otherwise the box keeps its
    // text. These assignments happen outside m_mostrando, so a different text marks the plan
    // unsaved.
    if (coletas.flu)
        edtColetaFLU->setText(*coletas.flu);
    if (coletas.plu)
        edtColetaPLU->setText(*coletas.plu);
}

void TFormPlanTrab::btnAtualizarEpocaRoteiroClick()
{
    // The boxes are read first so that the months just ticked are the ones copied to the route's
    // other points.
    if (PontoAtual < 0 || !LerPontoAtual())
        return;
    Lista.CopiarMesesRoteiro(PontoAtual);
    DefinirSalvo(false);
    MostrarInformacao(MENSAGEM_PONTOS_ATUALIZADOS, TITULO_PLANO);
}

void TFormPlanTrab::edtCodigoExit(QLineEdit *caixa)
{
    // The name beside the code follows it: the station's, or none.
    QLineEdit *nome = caixa == edtCodigoFLU ? edtNomeFLU : edtNomePLU;
    // Cleared before any of the exits below, so a blank, unreadable or unknown code does not keep
    // the name of the earlier station.
    nome->clear();
    if (caixa->text().isEmpty())
        return;
    // The completed text goes back in the box before the conversion, so the number looked up is
    // the one the user sees.
    caixa->setText(CompletarCodigoPlano(caixa->text()));
    const int codigo = TentarConverterInteiro(caixa->text());
    if (EhNulo(codigo))
        return;  // the point's reading refuses it with the item's message
    auto e = BuscarEstacao(AREA_PERMANENTE, 0, 0, codigo);
    auto *est = dynamic_cast<TBEstacao *>(e.get());
    if (!est) {
        // An unknown station sends the user back to the code box, with the name left empty.
        caixa->setFocus();
        return;
    }
    nome->setText(est->Nome);
    // Compares the station's entities with the two in the plan. A difference is only reported: the
    // code and the name stay as they are.
    const QString m = ChecarPertinencia(est->ResponsavelCodigo, est->OperadoraCodigo,
                                        TentarConverterInteiro(edtResponsavelCodigo->text()),
                                        TentarConverterInteiro(edtOperadoraCodigo->text()));
    if (!m.isEmpty())
        MostrarInformacao(m, TITULO_PLANO);
}

bool TFormPlanTrab::eventFilter(QObject *objeto, QEvent *evento)
{
    // The event is not consumed; it still goes to the base, so the box handles the loss of focus
    // as usual.
    if ((objeto == edtCodigoFLU || objeto == edtCodigoPLU) && SaiuDaCaixa(evento))
        edtCodigoExit(static_cast<QLineEdit *>(objeto));
    return TFormRegistro::eventFilter(objeto, evento);
}

void TFormPlanTrab::btnEntidadeClick(bool responsavel)
{
    // Giving up the selection leaves the old entity whole. After a choice the unit boxes are
    // cleared, because they described a unit of the entity just replaced.
    if (!EscolherCodigoNome(tregEntidade, responsavel ? edtResponsavelCodigo : edtOperadoraCodigo,
                            responsavel ? edtResponsavelSigla : edtOperadoraSigla,
                            responsavel ? DADO_PLANTRAB_RESPONSAVEL_CODIGO : DADO_PLANTRAB_OPERADORA_CODIGO))
        return;
    (responsavel ? edtResponsavelUnidade : edtOperadoraUnidade)->clear();
    (responsavel ? edtResponsavelUnidadeSigla : edtOperadoraUnidadeSigla)->clear();
}

void TFormPlanTrab::btnEstadoClick(QLineEdit *caixa)
{
    // The chosen state's code goes to the unit box. There is no box for its name, hence the null.
    EscolherCodigoNome(tregEstado, caixa, nullptr, DADO_ESTADO_CODIGO);
}

void TFormPlanTrab::btnMunicipioClick(QLineEdit *caixa)
{
    int c = 0;
    double cpf = 0;
    QString n;
    // 1 means OK. Unlike the state, the municipality is kept by name, so the code returned in c is
    // not used.
    if (SelecionarInventario(tregMunicipio, c, cpf, n) != 1)
        return;
    caixa->setText(n);
}

// ---- Record -------------------------------------------------------------------------------

void TFormPlanTrab::MostrarRegistro(const TBRegistro &registro)
{
    TFormRegistro::MostrarRegistro(registro);
    const auto *p = dynamic_cast<const TBPlanTrab *>(&registro);
    if (!p)
        return;
    const bool anterior = m_mostrando;
    m_mostrando = true;
    const TTelaPlano t = TelaDoPlano(*p);
    edtAno->setText(t.ano);
    edtResponsavelCodigo->setText(t.responsavelCodigo);
    edtResponsavelSigla->setText(t.responsavelSigla);
    edtResponsavelUnidade->setText(t.responsavelUnidade);
    edtResponsavelUnidadeSigla->setText(t.responsavelUnidadeSigla);
    edtOperadoraCodigo->setText(t.operadoraCodigo);
    edtOperadoraSigla->setText(t.operadoraSigla);
    edtOperadoraUnidade->setText(t.operadoraUnidade);
    edtOperadoraUnidadeSigla->setText(t.operadoraUnidadeSigla);
    // Another record in the window: its points replace the working list.
    if (m_mostrado != p) {
        m_mostrado = p;
        Lista.Carregar(*p);
        PontoAtual = -1;
        LimparPonto();
    }
    AtualizarListas();
    m_mostrando = anterior;
}

// Fills the record from the screen. The current point has to go into Lista before LerPlano is
// called, because LerPlano receives the points from the list and not from the boxes.
bool TFormPlanTrab::LerRegistro(TBRegistro &registro)
{
    if (!TFormRegistro::LerRegistro(registro))
        return false;
    auto *p = dynamic_cast<TBPlanTrab *>(&registro);
    if (!p || !LerPontoAtual())
        return false;
    try {
        LerPlano(TelaPlano(), Lista.Pontos, *p);
    } catch (const TExcecao &ex) {
        // A lost connection fails the read without being shown as wrong data.
        if (ConexaoPerdida(ex))
            return false;
        MostrarDadoInvalido(ex.Mensagem());
        return false;
    }
    return true;
}

std::unique_ptr<TBRegistro> TFormPlanTrab::CriarRegistro()
{
    return Despacho::NovoRegistro(tregPlanTrab);
}

// Looks for the plan whose key is in the boxes: year, then code and unit of both entities. The
// texts are checked first, so a refused one shows its message and no search is made.
std::unique_ptr<TBRegistro> TFormPlanTrab::SelecionarRegistro()
{
    const TBPlanTrab *atual = Plano();
    if (!atual)
        return nullptr;
    const TBMetaDados &md = MetaDados();
    try {
        md.ChecarDado(DADO_PLANTRAB_ANO, edtAno->text());
        md.ChecarDado(DADO_PLANTRAB_RESPONSAVEL_CODIGO, edtResponsavelCodigo->text());
        md.ChecarDado(DADO_PLANTRAB_RESPONSAVEL_UNIDADE, edtResponsavelUnidade->text());
        md.ChecarDado(DADO_PLANTRAB_OPERADORA_CODIGO, edtOperadoraCodigo->text());
        md.ChecarDado(DADO_PLANTRAB_OPERADORA_UNIDADE, edtOperadoraUnidade->text());
    } catch (const TExcecao &ex) {
        MostrarDadoInvalido(ex.Mensagem());
        return nullptr;
    }
    const int ano = ConverterInteiro(edtAno->text());
    // A year without a value ends the search quietly, as no plan can be found without it.
    if (EhNulo(ano))
        return nullptr;
    // A record that has an ID is searched in its own area; one not stored yet, with ID 0, is
    // searched in the permanent area.
    const int area = atual->RegistroID != 0 ? atual->Importado : AREA_PERMANENTE;
    return BuscarPlanTrab(area, atual->Temporario, atual->Removido, ano,
                          ConverterInteiro(edtResponsavelCodigo->text()),
                          ConverterInteiro(edtResponsavelUnidade->text()), ConverterInteiro(edtOperadoraCodigo->text()),
                          ConverterInteiro(edtOperadoraUnidade->text()));
}

// Writes in two ways. While SalvarRegistro is running, TGravacaoPlanTrab saves the plan together
// with the routes; called at any other time, it leaves the writing to the base.
bool TFormPlanTrab::Armazenar()
{
    if (!m_salvarComando)
        return TFormRegistro::Armazenar();
    // The Save command: the plan and the route writes in one transaction.
    if (!Plano())
        return false;
    TGravacaoPlanTrab(*Banco(), *Plano(), Lista).Salvar(RoteiroPonto());
    return true;
}

// The texts come straight from the boxes, so they describe the point on screen and not an entry of
// Lista.
TRoteiroPonto TFormPlanTrab::RoteiroPonto() const
{
    return {edtAno->text(), edtRoteiro->text(), edtCodigoFLU->text(), edtCodigoPLU->text()};
}

bool TFormPlanTrab::SalvarRegistro()
{
    // Tells Armazenar that the Save command is running. It has to be lowered on every way out, the
    // exception included, or a later storing would also write the routes.
    m_salvarComando = true;
    bool ok = false;
    try {
        ok = TFormRegistro::SalvarRegistro();
    } catch (...) {
        m_salvarComando = false;
        throw;
    }
    m_salvarComando = false;
    return ok;
}

// ---- Tabulation, text and report ------------------------------------------------------

bool TFormPlanTrab::MontarTabulacao()
{
    int roteiro = RoteiroTabulacao();
    if (!LerRoteiro(roteiro))
        return false;
    // RoteiroTabulacao gives access to the remembered route, which is offered in the dialog the
    // next time.
    RoteiroTabulacao() = roteiro;
    TCursorEspera cursor;
    tsgTabulacao->setUpdatesEnabled(false);
    // Turns the painting on again when the method ends, even if the tabulation throws; otherwise
    // the grid would stay frozen.
    struct Reativar {
        QWidget *w;
        ~Reativar() { w->setUpdatesEnabled(true); }
    } reativar{tsgTabulacao};
    // The sort reorders the working list: the current point follows its point.
    if (PontoAtual >= 0) {
        // Sorts the indexes instead of the points to learn where the current one will go, before
        // the list itself is reordered. If the order comes out as 2, 0, 1 and PontoAtual is 0, its
        // new index is 1. The comparison must be the one used for the list, and the stable sort
        // keeps equal points in their present order.
        QList<int> ordem;
        for (int i = 0; i < Lista.Pontos.size(); ++i)
            ordem << i;
        std::stable_sort(ordem.begin(), ordem.end(),
                         [&](int a, int b) { return CompararPontos(Lista.Pontos.at(a), Lista.Pontos.at(b)); });
        PontoAtual = int(ordem.indexOf(PontoAtual));
    }
    const QList<QStringList> linhas = TabularPlano(*Banco(), Lista.Pontos, roteiro);
    // The items hold the old indexes after the reordering, so they are made again.
    AtualizarListas();
    tsgTabulacao->clearContents();
    tsgTabulacao->setRowCount(int(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r)
        for (int c = 0; c < 16; ++c) {
            QString texto = linhas[r][c];
            // Cells bring their lines separated by a carriage return, and the grid needs a line
            // feed to break them. TextoDados turns them back.
            auto *item = new QTableWidgetItem(texto.replace(QLatin1Char('\r'), QLatin1Char('\n')));
            item->setTextAlignment(COLUNAS[c].alinhamento | Qt::AlignTop);
            tsgTabulacao->setItem(r, c, item);
        }
    return true;
}

QString TFormPlanTrab::TextoDados()
{
    // Runs the tabulation first, route dialog included, so the text comes from the grid as it then
    // stands.
    MontarTabulacao();
    QList<QStringList> linhas;
    for (int r = 0; r < tsgTabulacao->rowCount(); ++r) {
        QStringList l;
        for (int c = 0; c < 16; ++c) {
            const QTableWidgetItem *item = tsgTabulacao->item(r, c);
            // A cell without an item gives an empty text, which keeps 16 values in each row.
            l << (item ? item->text().replace(QLatin1Char('\n'), QLatin1Char('\r')) : QString());
        }
        linhas << l;
    }
    return TextoPlano(TelaPlano(), linhas, SeparadorCampos);
}

std::unique_ptr<TRepDados> TFormPlanTrab::CriarRelatorio()
{
    MontarTabulacao();
    // The report gets the grid's own model, which belongs to the QTableWidget, so the tabulation
    // runs before it.
    auto rel = std::make_unique<TRepPlanTrab>(tsgTabulacao->model());
    rel->CaptionJanela = windowTitle();
    QList<TRelColuna> colunas;
    // Titles, widths and alignments come from the same sources as the grid, in the same order, so
    // report and screen agree. The widths are the nominal ones of COLUNAS, not those the grid may
    // have been widened to.
    for (int i = 0; i < 16; ++i) {
        TRelColuna c;
        c.titulo = CabecalhosTabulacao().at(i);
        c.largura = COLUNAS[i].largura;
        c.alinhamentoCelula = int(COLUNAS[i].alinhamento);
        c.alinhamentoTitulo = int(COLUNAS[i].alinhamento);
        colunas << c;
    }
    rel->Colunas = colunas;
    rel->Tela = TelaPlano();
    return rel;
}

namespace {
// The opener registered below for tregPlanTrab; the record passes to the new window, which
// AbrirFilho opens.
void AbrirFormPlanTrab(std::unique_ptr<TBRegistro> registro)
{
    AbrirFilho(new TFormPlanTrab(std::move(registro)));
}
} // namespace

REGISTRAR_EDITOR(tregPlanTrab, AbrirFormPlanTrab)
