/*
 * Builds the part that measurement editors share: the station group, the identification group and
 * helpers for dates, charts, status marks and monthly statistics. A record flows in through
 * MostrarRegistro, which fills the boxes, and back out through LerRegistro, which checks and
 * converts them. The typed station code is resolved when its box loses focus, and the other
 * station boxes follow from it. Edits reach DefinirSalvo(false) through change signals, which also
 * fire when code writes into a box, so methods that only redisplay or probe a value put the saved
 * flag back afterwards. Derived forms add their own widgets to m_corpo and m_identificacao.
 */
#include "editors/FormMedicao.h"
#include "shell/TravaLeitura.h"
#include "shell/SaidaCaixa.h"

#include "core/ItensDados.h"
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "core/MetaDados.h"
#include "core/Registro.h"
#include "core/Usuario.h"
#include "data/AvisosBusca.h"
#include "data/BuscasRegistro.h"
#include "charts/AdaptadorGrafico.h"
#include "editors/logic/MedicaoDiaria.h"
#include "shell/Acoes.h"
#include "shell/ComboDado.h"
#include "shell/EditMascara.h"
#include "shell/logic/Despacho.h"

#include <QAction>
#include <QChartView>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Makes a box for looked-up values. Click focus keeps it out of the Tab order but still lets the
// user select and copy its text.
QLineEdit *Leitura(QWidget *pai, const QString &nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);
    QPalette p = e->palette();
    // The base colour is taken from the button colour so that the box looks read-only beside the
    // editable ones.
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    e->setPalette(p);
    return e;
}

QLabel *Rotulo(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(nome);
    return l;
}
}  // namespace

// Lays out the station group first and the identification group under it, and leaves both layouts
// open for derived constructors. The level combo takes columns 0 and 1 of row 0 in
// m_identificacao; CriarCampoData continues at column 2 of that row. The combo stays empty until
// Configurar fills it.
TFormMedicao::TFormMedicao(std::unique_ptr<TBRegistro> registro, QWidget *parent)
    : TFormRegistro(std::move(registro), parent)
{
    auto *campos = Campos();
    m_corpo = new QVBoxLayout(campos);
    m_corpo->setContentsMargins(4, 4, 4, 4);

    gbEstacao = new QGroupBox(QStringLiteral("Estação"), campos);
    gbEstacao->setObjectName(QStringLiteral("gbEstacao"));
    auto *g = new QGridLayout(gbEstacao);
    lblEstacaoCodigo = Rotulo(gbEstacao, QStringLiteral("lblEstacaoCodigo"), QStringLiteral("Código:"));
    edtEstacaoCodigo = new QLineEdit(gbEstacao);
    MarcarCampoChave(edtEstacaoCodigo);
    edtEstacaoCodigo->setObjectName(QStringLiteral("edtEstacaoCodigo"));
    edtEstacaoCodigo->setMaxLength(8);
    lblEstacaoNome = Rotulo(gbEstacao, QStringLiteral("lblEstacaoNome"), QStringLiteral("Nome:"));
    edtEstacaoNome = Leitura(gbEstacao, QStringLiteral("edtEstacaoNome"));
    lblEstacaoAreaDrenagem =
        Rotulo(gbEstacao, QStringLiteral("lblEstacaoAreaDrenagem"), QStringLiteral("Área de drenagem (km2):"));
    edtEstacaoAreaDrenagem = Leitura(gbEstacao, QStringLiteral("edtEstacaoAreaDrenagem"));
    lblEstacaoRio = Rotulo(gbEstacao, QStringLiteral("lblEstacaoRio"), QStringLiteral("Rio:"));
    edtEstacaoRio = Leitura(gbEstacao, QStringLiteral("edtEstacaoRio"));
    lblEstacaoMunicipio = Rotulo(gbEstacao, QStringLiteral("lblEstacaoMunicipio"), QStringLiteral("Município:"));
    edtEstacaoMunicipio = Leitura(gbEstacao, QStringLiteral("edtEstacaoMunicipio"));
    lblEstacaoUF = Rotulo(gbEstacao, QStringLiteral("lblEstacaoUF"), QStringLiteral("UF:"));
    edtEstacaoUF = Leitura(gbEstacao, QStringLiteral("edtEstacaoUF"));
    lblEstacaoResponsavel = Rotulo(gbEstacao, QStringLiteral("lblEstacaoResponsavel"), QStringLiteral("Responsável:"));
    edtEstacaoResponsavel = Leitura(gbEstacao, QStringLiteral("edtEstacaoResponsavel"));
    lblEstacaoOperadora = Rotulo(gbEstacao, QStringLiteral("lblEstacaoOperadora"), QStringLiteral("Operadora:"));
    edtEstacaoOperadora = Leitura(gbEstacao, QStringLiteral("edtEstacaoOperadora"));
    g->addWidget(lblEstacaoCodigo, 0, 0);
    g->addWidget(edtEstacaoCodigo, 0, 1);
    g->addWidget(lblEstacaoNome, 0, 2);
    g->addWidget(edtEstacaoNome, 0, 3, 1, 3);
    g->addWidget(lblEstacaoAreaDrenagem, 0, 6);
    g->addWidget(edtEstacaoAreaDrenagem, 0, 7);
    g->addWidget(lblEstacaoRio, 1, 0);
    g->addWidget(edtEstacaoRio, 1, 1, 1, 3);
    g->addWidget(lblEstacaoMunicipio, 1, 4);
    g->addWidget(edtEstacaoMunicipio, 1, 5);
    g->addWidget(lblEstacaoUF, 1, 6);
    g->addWidget(edtEstacaoUF, 1, 7);
    g->addWidget(lblEstacaoResponsavel, 2, 0);
    g->addWidget(edtEstacaoResponsavel, 2, 1);
    g->addWidget(lblEstacaoOperadora, 2, 2);
    g->addWidget(edtEstacaoOperadora, 2, 3);
    g->setColumnStretch(3, 2);
    g->setColumnStretch(5, 1);
    m_corpo->addWidget(gbEstacao);

    gbIdentificacao = new QGroupBox(QStringLiteral("Identificação"), campos);
    gbIdentificacao->setObjectName(QStringLiteral("gbIdentificacao"));
    m_identificacao = new QGridLayout(gbIdentificacao);
    lblNivelConsistencia =
        Rotulo(gbIdentificacao, QStringLiteral("lblNivelConsistencia"), QStringLiteral("Nível de consistência:"));
    cbNivelConsistencia = new QComboBox(gbIdentificacao);
    MarcarCampoChave(cbNivelConsistencia);
    cbNivelConsistencia->setObjectName(QStringLiteral("cbNivelConsistencia"));
    m_identificacao->addWidget(lblNivelConsistencia, 0, 0);
    m_identificacao->addWidget(cbNivelConsistencia, 0, 1);
    m_corpo->addWidget(gbIdentificacao);

    // The action is created disabled or enabled by no rule here; AtualizarComandos decides its
    // state from the record in hand.
    acAbrirEstacao = CriarAcao(this, QStringLiteral("acAbrirEstacao"), QStringLiteral("&Abrir Estação..."),
                               QStringLiteral("Abrir Estação|Abre os dados da estação correspondente"),
                               QKeySequence(Qt::CTRL | Qt::Key_E));
    RegistrarAcao(acAbrirEstacao);
    mmiSistema->addSeparator();
    mmiSistema->addAction(acAbrirEstacao);
    connect(acAbrirEstacao, &QAction::triggered, this, [this] { Executar([this] { mmiAbrirEstacaoClick(); }); });

    // QLineEdit has no signal for losing focus with unchecked text, so the exit of the code box is
    // caught in eventFilter.
    edtEstacaoCodigo->installEventFilter(this);
    // textChanged, unlike textEdited, also fires on setText. Any code that rewrites the station
    // code can therefore mark the record as altered, which is why SalvarRegistro and
    // AbrirRegistroDaChave save and restore the flag.
    connect(edtEstacaoCodigo, &QLineEdit::textChanged, this, [this] { DefinirSalvo(false); });
    connect(cbNivelConsistencia, &QComboBox::currentIndexChanged, this, [this] { DefinirSalvo(false); });
}

// Resolves the station code when its box is left, then hands the event to the base class whatever
// happened, so the box still gets its own focus handling.
bool TFormMedicao::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edtEstacaoCodigo && SaiuDaCaixa(evento))
        ExecutarAoSair(edtEstacaoCodigo, [this] { edtEstacaoCodigoExit(); });
    return TFormRegistro::eventFilter(objeto, evento);
}

void TFormMedicao::Configurar()
{
    TFormRegistro::Configurar();
    // Filling the combo moves its current index, which would mark the record as altered before the
    // user touched anything. The earlier blocking state is put back rather than a plain false, so
    // an outer block would survive.
    const bool preenchendo = cbNivelConsistencia->blockSignals(true);
    PreencherComboDado(cbNivelConsistencia, DADO_NIVEL_CONSISTENCIA);
    cbNivelConsistencia->blockSignals(preenchendo);
}

// Opening the station needs read permission, a TBMedicao record that holds a station code, and an
// editor for stations. The code tested is the one in the record, not the one being typed.
void TFormMedicao::AtualizarComandos()
{
    TFormRegistro::AtualizarComandos();
    const auto *m = dynamic_cast<const TBMedicao *>(Registro());
    acAbrirEstacao->setEnabled(Usuario().PodeLer() && m && m->EstacaoCodigo != NULO_INT &&
                               Despacho::ExisteEditor(tregEstacao));
}

// Fills the station boxes from the header looked up by code. With NULO_INT the code box is left
// alone: edtEstacaoCodigoExit depends on this to keep a rejected code on screen for correction,
// and MostrarRegistro has to clear the box itself.
void TFormMedicao::MostrarEstacao(int codigo)
{
    const TCabecalhoEstacao c = BuscarCabecalhoEstacao(codigo);
    if (codigo != NULO_INT)
        edtEstacaoCodigo->setText(c.codigo);
    edtEstacaoNome->setText(c.nome);
    edtEstacaoAreaDrenagem->setText(c.areaDrenagem);
    edtEstacaoRio->setText(c.rio);
    edtEstacaoMunicipio->setText(c.municipio);
    edtEstacaoUF->setText(c.uf);
    edtEstacaoResponsavel->setText(c.responsavel);
    edtEstacaoOperadora->setText(c.operadora);
}

// Takes the outcome of the check in three parts: the text to show, a message if the code was
// refused, and the code to look up. TipoEstacao comes from the derived form, so the check knows
// which kind of station this editor works with.
void TFormMedicao::edtEstacaoCodigoExit()
{
    const TSaidaCodigoEstacao s = SairCodigoEstacao(edtEstacaoCodigo->text(), TipoEstacao());
    // setText moves the cursor and drops the undo history even for equal text, so the box is
    // rewritten only when the text differs.
    if (s.texto != edtEstacaoCodigo->text())
        edtEstacaoCodigo->setText(s.texto);
    // On a refusal the details of the earlier station are replaced, so they don't stand beside a
    // code they don't belong to, and the focus goes back to the code. The return keeps the normal
    // display from running.
    if (!s.mensagem.isEmpty()) {
        MostrarInformacao(s.mensagem, QStringLiteral("Tarvo"));
        MostrarEstacao(NULO_INT);
        edtEstacaoCodigo->setFocus();
        return;
    }
    MostrarEstacao(s.codigo);
}

// Repeats the record tests of AtualizarComandos, since the code is about to be used. The station
// is looked up in the permanent area whatever area the measurement is in; if none is found,
// nothing opens. The new window takes ownership of the record found.
void TFormMedicao::mmiAbrirEstacaoClick()
{
    const auto *m = dynamic_cast<const TBMedicao *>(Registro());
    if (!m || m->EstacaoCodigo == NULO_INT)
        return;
    std::unique_ptr<TBRegistro> e = BuscarEstacao(AREA_PERMANENTE, 0, 0, m->EstacaoCodigo);
    if (e)
        Despacho::AbrirJanelaRegistro(std::move(e));
}

// Reads the widgets rather than the record, so the report shows what is on screen, edits not yet
// saved included. CamposRelatorio is virtual, which lets a derived editor choose the
// identification fields without touching this method.
TDadosRelMedicao TFormMedicao::DadosRelatorio() const
{
    TDadosRelMedicao d;
    d.titulo = windowTitle();
    d.estacaoNome = edtEstacaoNome->text();
    d.estacaoCodigo = edtEstacaoCodigo->text();
    d.estacaoAreaDrenagem = edtEstacaoAreaDrenagem->text();
    d.estacaoResponsavel = edtEstacaoResponsavel->text();
    d.estacaoRio = edtEstacaoRio->text();
    d.estacaoMunicipio = edtEstacaoMunicipio->text();
    d.estacaoUF = edtEstacaoUF->text();
    d.estacaoOperadora = edtEstacaoOperadora->text();
    d.identificacao = CamposRelatorio();
    return d;
}

QList<TCampoRelatorio> TFormMedicao::CamposRelatorio() const
{
    return {{QStringLiteral("Nível de consistência:"), QStringLiteral("qrlNivelConsistencia"),
             cbNivelConsistencia->currentText().trimmed()}};
}

QList<TCampoRelatorio> TFormMedicao::CamposDataHoraNumero(const QString &data, const QString &hora,
                                                          const QString &numero) const
{
    // The class name in the call switches off virtual dispatch. Without it, an override of
    // CamposRelatorio that builds its list with this helper would call itself without end.
    QList<TCampoRelatorio> c = TFormMedicao::CamposRelatorio();
    c << TCampoRelatorio{QStringLiteral("Data:"), QStringLiteral("qrlData"), data}
      << TCampoRelatorio{QStringLiteral("Hora:"), QStringLiteral("qrlHora"), hora}
      << TCampoRelatorio{QStringLiteral("Número da medição:"), QStringLiteral("qrlNumMedicao"), numero};
    return c;
}

// Replaces an empty mark by one space, so the text is not empty even when no mark is chosen.
QString TFormMedicao::MarcaRelatorio(const QComboBox *combo)
{
    const QString t = combo->currentText();
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

// Joins value and mark with a space: 12.5 with mark * gives "12.5 *", and 12.5 with no mark gives
// "12.5" followed by two spaces, one as separator and one from MarcaRelatorio.
QString TFormMedicao::FiguraRelatorio(const QLineEdit *edicao, const QComboBox *combo)
{
    return edicao->text() + QLatin1Char(' ') + MarcaRelatorio(combo);
}

// Draws from the chart model at a fixed 760 by 310 pixels, so the printed picture doesn't depend
// on the size of the chart on screen.
QImage TFormMedicao::ImagemRelatorio(const TModeloGrafico &modelo)
{
    return DesenharModeloGrafico(modelo, QSize(760, 310));
}

// Pairs the text of each label with the content of its box, so the copy carries the wording of the
// screen. The name comes before the code here, the reverse of the order in the window.
QString TFormMedicao::TextoDados()
{
    TTextoCopia t(SeparadorCampos);
    TextoMedicao(t,
                 {{lblEstacaoNome->text(), edtEstacaoNome->text()},
                  {lblEstacaoCodigo->text(), edtEstacaoCodigo->text()},
                  {lblEstacaoRio->text(), edtEstacaoRio->text()},
                  {lblEstacaoMunicipio->text(), edtEstacaoMunicipio->text()},
                  {lblEstacaoUF->text(), edtEstacaoUF->text()},
                  {lblEstacaoResponsavel->text(), edtEstacaoResponsavel->text()},
                  {lblEstacaoOperadora->text(), edtEstacaoOperadora->text()},
                  {lblEstacaoAreaDrenagem->text(), edtEstacaoAreaDrenagem->text()}},
                 {lblNivelConsistencia->text(), cbNivelConsistencia->currentText().trimmed()});
    return t.Texto();
}

// The base class reads first and its refusal ends the work. A record that is not a TBMedicao gives
// false without a message; a value that fails its conversion gives false after the user has been
// told.
bool TFormMedicao::LerRegistro(TBRegistro &registro)
{
    if (!TFormRegistro::LerRegistro(registro))
        return false;
    auto *m = dynamic_cast<TBMedicao *>(&registro);
    if (!m)
        return false;
    try {
        LerCamposMedicao(*m, edtEstacaoCodigo->text(), ObterValorCombo(cbNivelConsistencia));
    } catch (const TExcecao &e) {
        // A lost connection can surface here as the same exception type as a bad value, so it is
        // sorted out first and not shown as invalid data.
        if (ConexaoPerdida(e))
            return false;
        MostrarDadoInvalido(e.Mensagem());
        return false;
    }
    return true;
}

void TFormMedicao::MostrarRegistro(const TBRegistro &registro)
{
    TFormRegistro::MostrarRegistro(registro);
    const auto *m = dynamic_cast<const TBMedicao *>(&registro);
    if (!m)
        return;
    // MostrarEstacao does not touch the code box for a null code, so without this line the code of
    // the record shown before would remain.
    if (m->EstacaoCodigo == NULO_INT)
        edtEstacaoCodigo->clear();
    MostrarEstacao(m->EstacaoCodigo);
    SelecionarValorCombo(cbNivelConsistencia, m->NivelConsistencia);
}

// After a successful save the station is shown again from the code now held in the record, which
// may be written differently from what was typed.
bool TFormMedicao::SalvarRegistro()
{
    if (!TFormRegistro::SalvarRegistro())
        return false;
    if (const auto *m = dynamic_cast<const TBMedicao *>(Registro())) {
        // Rewriting the code box can fire textChanged and mark the freshly saved record as
        // altered, so the flag is read before and restored after.
        const bool salvo = Salvo();
        MostrarEstacao(m->EstacaoCodigo);
        DefinirSalvo(salvo);
    }
    return true;
}

// Creates the date label, box and arrows in columns 2 to 4 of the first identification row and
// returns them through the reference parameters. The places and object names are fixed, so it
// suits one call per form. The arrows are not connected here; CriarCampoMes does that for months.
void TFormMedicao::CriarCampoData(const QString &mascara, int largura, QLabel *&rotulo, TEditMascara *&campo,
                                  QToolButton *&acima, QToolButton *&abaixo)
{
    rotulo = Rotulo(gbIdentificacao, QStringLiteral("lblData"), QStringLiteral("Data:"));
    campo = new TEditMascara(mascara, gbIdentificacao);
    campo->setObjectName(QStringLiteral("meData"));
    MarcarCampoChave(campo);
    campo->setFixedWidth(largura);
    acima = new QToolButton(gbIdentificacao);
    acima->setObjectName(QStringLiteral("bbtnDataInc"));
    acima->setArrowType(Qt::UpArrow);
    // Without focus, a click on an arrow leaves the cursor where it was and does not trigger the
    // exit handling of the box being edited.
    acima->setFocusPolicy(Qt::NoFocus);
    abaixo = new QToolButton(gbIdentificacao);
    abaixo->setObjectName(QStringLiteral("bbtnDataDec"));
    abaixo->setArrowType(Qt::DownArrow);
    abaixo->setFocusPolicy(Qt::NoFocus);
    auto *setas = new QVBoxLayout;
    setas->setSpacing(0);
    setas->addWidget(acima);
    setas->addWidget(abaixo);
    m_identificacao->addWidget(rotulo, 0, 2);
    m_identificacao->addWidget(campo, 0, 3);
    m_identificacao->addLayout(setas, 0, 4);
}

// Builds one grid row per entry, in list order from row 0: label, value, mark. The entry is const,
// yet its rotulo, edicao and combo are assigned, because they refer to pointers of the caller;
// those pointers must outlive the call.
void TFormMedicao::CriarLinhasEstatisticas(QWidget *pai, QGridLayout *grade,
                                           std::initializer_list<TLinhaEstatistica> linhas, int largura)
{
    int i = 0;
    for (const TLinhaEstatistica &l : linhas) {
        // The visible text is read as UTF-8 because it has accents, as in "Máxima/Dia:"; the
        // object names are plain ASCII.
        l.rotulo = Rotulo(pai, QString::fromLatin1(l.nomeRotulo), QString::fromUtf8(l.texto));
        l.edicao = NovaEdicao(pai, QString::fromLatin1(l.nomeEdicao), largura);
        l.combo = NovoCombo(pai, QString::fromLatin1(l.nomeCombo));
        grade->addWidget(l.rotulo, i, 0);
        grade->addWidget(l.edicao, i, 1);
        grade->addWidget(l.combo, i, 2);
        connect(l.edicao, &QLineEdit::textChanged, this, [this] { DefinirSalvo(false); });
        connect(l.combo, &QComboBox::currentIndexChanged, this, [this] { DefinirSalvo(false); });
        ++i;
    }
}

// Creates the chart inside its group but does not put the group into m_corpo; the caller places it
// where its own layout needs it.
QChartView *TFormMedicao::CriarGrupoGrafico(QGroupBox *&grupo)
{
    grupo = new QGroupBox(QStringLiteral("Gráfico"), Campos());
    grupo->setObjectName(QStringLiteral("gbGrafico"));
    auto *lg = new QVBoxLayout(grupo);
    QChartView *grafico = CriarVisaoGrafico(grupo);
    grafico->setObjectName(QStringLiteral("chtGrafico"));
    grafico->setMinimumSize(360, 240);
    lg->addWidget(grafico);
    // The function passed in tells the chart commands which widget they act on. It captures the
    // view pointer by value, so it stays usable after this method returns.
    CriarComandosGrafico([grafico] { return static_cast<QWidget *>(grafico); });
    mmiEditar->addSeparator();
    mmiEditar->addAction(acCopiarGrafico);
    mmiEditar->addAction(acCopiarGraficoPara);
    // With this policy Qt builds the right-click menu from the actions added to the view, so the
    // popup and the edit menu share the same two actions and their enabled state.
    grafico->setContextMenuPolicy(Qt::ActionsContextMenu);
    grafico->addAction(acCopiarGrafico);
    grafico->addAction(acCopiarGraficoPara);
    return grafico;
}

int TFormMedicao::TGrupoStatus::Codigo() const { return StatusEscolhido(opcoes); }

// Lays the options out porLinha to a row, with the button in the last column. The list must not be
// empty, since its first entry is checked by default, and porLinha must be above zero because it
// divides.
TFormMedicao::TGrupoStatus TFormMedicao::CriarGrupoStatus(QWidget *pai, const QList<TOpcaoStatus> &opcoes,
                                                          int porLinha)
{
    TGrupoStatus g;
    g.grupo = new QGroupBox(QStringLiteral("Alterar Status"), pai);
    g.grupo->setObjectName(QStringLiteral("gbAlterarStatus"));
    auto *ga = new QGridLayout(g.grupo);
    int i = 0;
    for (const TOpcaoStatus &o : opcoes) {
        auto *rb = new QRadioButton(o.titulo, g.grupo);
        rb->setObjectName(o.nome);
        // The code travels with the button as a property; StatusEscolhido reads it back under this
        // same name.
        rb->setProperty("codigoStatus", o.codigo);
        ga->addWidget(rb, i / porLinha, i % porLinha);
        g.opcoes << rb;
        ++i;
    }
    g.opcoes.first()->setChecked(true);
    g.botao = new QPushButton(QStringLiteral("Alterar"), g.grupo);
    g.botao->setObjectName(QStringLiteral("btAlterarStatus"));
    // The button takes the last cell of the last row if that is free, or else a new row. With 3
    // per row, 5 options end at row 1, column 1, and the button goes to row 1, column 2; 6 options
    // fill row 1, so it goes to row 2.
    ga->addWidget(g.botao, (i - 1) / porLinha + (i % porLinha == 0 ? 1 : 0), porLinha - 1);
    return g;
}

// Creates both statistics commands but connects neither; the caller does so through the pointers
// returned. The clear command starts hidden, so a form that offers it has to show it.
void TFormMedicao::CriarComandosEstatisticas(QAction *&limpar, QAction *&recalcular)
{
    limpar = CriarAcao(this, QStringLiteral("acLimparEstat"), QStringLiteral("Lim&par Estatísticas"),
                       QStringLiteral("Limpar Estatísticas|Limpa as estatísticas mensais"),
                       QKeySequence(Qt::CTRL | Qt::Key_L));
    recalcular = CriarAcao(this, QStringLiteral("acRecalcEstat"), QStringLiteral("Recalcular Es&tatísticas"),
                           QStringLiteral("Recalcular Estatísticas|Recalcula as estatísticas mensais"),
                           QKeySequence(Qt::CTRL | Qt::Key_T));
    limpar->setVisible(false);
    RegistrarAcao(limpar);
    RegistrarAcao(recalcular);
    mmiEditar->addSeparator();
    mmiEditar->addAction(limpar);
    mmiEditar->addAction(recalcular);
}

// Returns the code of the first checked button, or NULO_INT if none is checked.
int TFormMedicao::StatusEscolhido(const QList<QRadioButton *> &botoes)
{
    for (QRadioButton *rb : botoes)
        if (rb->isChecked())
            return rb->property("codigoStatus").toInt();
    return NULO_INT;
}

// Looks for the record that has another key by writing that key into the box for a moment, because
// SelecionarRegistro searches by what the boxes hold. No value in novo means there is nowhere to
// go, and nothing changes. If no record is found, the current one stays, with its key and saved
// flag as before.
void TFormMedicao::AbrirRegistroDaChave(TEditMascara *campo, const std::optional<QString> &novo)
{
    if (!novo)
        return;
    const QString anterior = campo->TextoMascara();
    const bool salvo = Salvo();
    campo->setText(*novo);
    campo->setFocus();
    std::unique_ptr<TBRegistro> achado = SelecionarRegistro();
    // The key goes back before anything is asked or saved: the record shown
    // keeps its own key.
    campo->setText(anterior);
    // Both writes to the box can mark the record as altered, so the flag is restored only after
    // the second one, and before Substituir takes over.
    DefinirSalvo(salvo);
    if (achado)
        Edicao().Substituir(std::move(achado));
}

// Fills a mark combo with the mark as text and its code as item data, which StatusDoCombo and
// MostrarStatusCombo rely on. Signals are blocked so that filling does not count as an edit. An
// empty list leaves the combo without a selection.
void TFormMedicao::PreencherMarcas(QComboBox *combo, const QList<TMarcaStatus> &marcas)
{
    const bool b = combo->blockSignals(true);
    combo->clear();
    for (const TMarcaStatus &m : marcas)
        combo->addItem(m.marca, m.codigo);
    combo->setCurrentIndex(0);
    combo->blockSignals(b);
}

int TFormMedicao::StatusDoCombo(const QLineEdit *edicao, const QComboBox *combo)
{
    // With no selection, currentData().toInt() would give 0, which could pass for a real code, so
    // that case is turned into NULO_INT.
    const int codigo = combo->currentIndex() < 0 ? NULO_INT : combo->currentData().toInt();
    return ::LerStatus(edicao->text(), codigo);
}

// STATUS_REAL is shown with the entry of STATUS_BRANCO. A code that is not in the list makes
// findData return -1, which leaves the combo without a selection, and StatusDoCombo then passes
// NULO_INT on.
void TFormMedicao::MostrarStatusCombo(QComboBox *combo, int codigo)
{
    combo->setCurrentIndex(combo->findData(codigo == STATUS_REAL ? STATUS_BRANCO : codigo));
}

// Gathers the texts as typed, without checking them. Each status is derived from its value box and
// mark combo together, so the two must belong to the same figure.
TCaixaEstatisticas TFormMedicao::LerCaixa(const TControlesEstatisticas &k)
{
    TCaixaEstatisticas c;
    c.maxima = k.edtMaxima->text();
    c.diaMaxima = k.edtDiaMaxima->text();
    c.media = k.edtMedia->text();
    c.minima = k.edtMinima->text();
    c.diaMinima = k.edtDiaMinima->text();
    c.total = k.edtTotal->text();
    c.numDiasDeChuva = k.edtNumDiasDeChuva->text();
    c.statusMaxima = StatusDoCombo(k.edtMaxima, k.cbMaximaStatus);
    c.statusMedia = StatusDoCombo(k.edtMedia, k.cbMediaStatus);
    c.statusMinima = StatusDoCombo(k.edtMinima, k.cbMinimaStatus);
    c.statusTotal = StatusDoCombo(k.edtTotal, k.cbTotalStatus);
    c.statusNumDiasDeChuva = StatusDoCombo(k.edtNumDiasDeChuva, k.cbNumDiasDeChuvaStatus);
    return c;
}

// The counterpart of LerCaixa. With comStatus false only the figures are replaced and the marks
// chosen in the combos stay.
void TFormMedicao::EscreverCaixa(const TControlesEstatisticas &k, const TCaixaEstatisticas &c, bool comStatus)
{
    k.edtMaxima->setText(c.maxima);
    k.edtDiaMaxima->setText(c.diaMaxima);
    k.edtMedia->setText(c.media);
    k.edtMinima->setText(c.minima);
    k.edtDiaMinima->setText(c.diaMinima);
    k.edtTotal->setText(c.total);
    k.edtNumDiasDeChuva->setText(c.numDiasDeChuva);
    if (!comStatus)
        return;
    MostrarStatusCombo(k.cbMaximaStatus, c.statusMaxima);
    MostrarStatusCombo(k.cbMediaStatus, c.statusMedia);
    MostrarStatusCombo(k.cbMinimaStatus, c.statusMinima);
    MostrarStatusCombo(k.cbTotalStatus, c.statusTotal);
    MostrarStatusCombo(k.cbNumDiasDeChuvaStatus, c.statusNumDiasDeChuva);
}

// Creates the five statistics rows and then the two day boxes, which sit in columns 3 and 4 beside
// the maximum (row 0) and the minimum (row 2). Reordering the list means changing those row
// numbers too. The returned struct holds pointers, while the widgets belong to the group.
TFormMedicao::TControlesEstatisticas TFormMedicao::CriarEstatisticas(QWidget *pai)
{
    TControlesEstatisticas k;
    k.grupo = new QGroupBox(QStringLiteral("Estatísticas"), pai);
    k.grupo->setObjectName(QStringLiteral("gbEstat"));
    auto *ge = new QGridLayout(k.grupo);
    CriarLinhasEstatisticas(
        k.grupo, ge,
        {{k.lblMaxima, "lblMaxima", "Máxima/Dia:", k.edtMaxima, "edtMaxima", k.cbMaximaStatus, "cbMaximaStatus"},
         {k.lblMedia, "lblMedia", "Média:", k.edtMedia, "edtMedia", k.cbMediaStatus, "cbMediaStatus"},
         {k.lblMinima, "lblMinima", "Mínima/Dia:", k.edtMinima, "edtMinima", k.cbMinimaStatus, "cbMinimaStatus"},
         {k.lblTotal, "lblTotal", "Total:", k.edtTotal, "edtTotal", k.cbTotalStatus, "cbTotalStatus"},
         {k.lblNumDiasDeChuva, "lblNumDiasDeChuva", "Dias de chuva:", k.edtNumDiasDeChuva, "edtNumDiasDeChuva",
          k.cbNumDiasDeChuvaStatus, "cbNumDiasDeChuvaStatus"}},
        70);
    k.lblDiaMaxima = NovoRotulo(k.grupo, QStringLiteral("lblDiaMaxima"), QStringLiteral("/"));
    k.edtDiaMaxima = NovaEdicao(k.grupo, QStringLiteral("edtDiaMaxima"), 30);
    k.lblDiaMinima = NovoRotulo(k.grupo, QStringLiteral("lblDiaMinima"), QStringLiteral("/"));
    k.edtDiaMinima = NovaEdicao(k.grupo, QStringLiteral("edtDiaMinima"), 30);
    ge->addWidget(k.lblDiaMaxima, 0, 3);
    ge->addWidget(k.edtDiaMaxima, 0, 4);
    ge->addWidget(k.lblDiaMinima, 2, 3);
    ge->addWidget(k.edtDiaMinima, 2, 4);
    ge->setColumnStretch(5, 1);
    // The day boxes are made outside CriarLinhasEstatisticas, so their edits need their own link
    // to the saved flag.
    for (QLineEdit *e : {k.edtDiaMaxima, k.edtDiaMinima})
        connect(e, &QLineEdit::textChanged, this, [this] { DefinirSalvo(false); });
    return k;
}

// Checks station code, consistency level and month in that order and stops at the first failure,
// so the user gets one message at a time. The caller names the datum that mes is checked against.
bool TFormMedicao::ChecarChave(int dadoData, const QString &mes)
{
    try {
        MetaDados().ChecarDado(DADO_ESTACAO_CODIGO, edtEstacaoCodigo->text());
        MetaDados().ChecarDado(DADO_NIVEL_CONSISTENCIA, ObterValorComboTexto(cbNivelConsistencia));
        MetaDados().ChecarDado(dadoData, mes);
    } catch (const TExcecao &e) {
        MostrarDadoInvalido(e.Mensagem());
        return false;
    }
    return true;
}

// A search stays in the area of the current record only if that record has a RegistroID other than
// 0; otherwise it goes to the permanent area. The temporary and removed marks are copied whatever
// the ID is, and are 0 when there is no record.
void TFormMedicao::AreaDaBusca(int &area, int &temporario, int &removido) const
{
    const TBRegistro *atual = Registro();
    area = atual && atual->RegistroID != 0 ? atual->Importado : AREA_PERMANENTE;
    temporario = atual ? atual->Temporario : 0;
    removido = atual ? atual->Removido : 0;
}

// Checks the whole key before running the search given by the caller, so buscar receives converted
// values only. A null result can mean that nothing was found, that a value was refused (after a
// message) or that the connection was lost, so callers cannot tell these apart from the pointer.
std::unique_ptr<TBRegistro> TFormMedicao::SelecionarPorDataHora(const TEditMascara *data, const TEditMascara *hora,
                                                                int dadoData, int dadoHora,
                                                                const TBuscaDataHora &buscar)
{
    int area = 0, temporario = 0, removido = 0;
    AreaDaBusca(area, temporario, removido);
    try {
        ChecarChaveMedicao(edtEstacaoCodigo->text(), ObterValorCombo(cbNivelConsistencia));
        // The cleaned texts serve both the check and the conversion, so the value searched for is
        // exactly the one that was checked.
        const QString textoData = LimparMascaraData(data->TextoMascara());
        const QString textoHora = LimparMascaraHora(hora->TextoMascara());
        MetaDados().ChecarDado(dadoData, textoData);
        MetaDados().ChecarDado(dadoHora, textoHora);
        return buscar(area, temporario, removido, ConverterInteiro(edtEstacaoCodigo->text()),
                      ObterValorCombo(cbNivelConsistencia), ConverterData(textoData), ConverterHora(textoHora));
    } catch (const TExcecao &e) {
        if (ConexaoPerdida(e))
            return nullptr;
        MostrarDadoInvalido(e.Mensagem());
        return nullptr;
    }
}

TFormMedicao::TCampoMes TFormMedicao::CriarCampoMes()
{
    TCampoMes c;
    // The up arrow becomes proximo and adds a month, the down arrow becomes anterior and takes one
    // away.
    CriarCampoData(TEditMascara::MascaraMes(), 70, c.rotulo, c.mes, c.proximo, c.anterior);
    // The handlers run long after c is gone, so they capture a copy of the pointer and not the
    // local struct.
    TEditMascara *mes = c.mes;
    connect(c.proximo, &QToolButton::clicked, this, [this, mes] { Executar([this, mes] { PassarMes(mes, +1); }); });
    connect(c.anterior, &QToolButton::clicked, this, [this, mes] { Executar([this, mes] { PassarMes(mes, -1); }); });
    return c;
}

// PassoMes works out the neighbouring month from the text in the box; when it gives no value,
// AbrirRegistroDaChave leaves the form as it is.
void TFormMedicao::PassarMes(TEditMascara *campo, int delta)
{
    AbrirRegistroDaChave(campo, PassoMes(campo->TextoMascara(), delta));
}

// Runs the reading steps of a form and turns their exceptions into a false result. A false
// returned by passos itself goes through without a message, so the steps must have told the user
// already if that is needed.
bool TFormMedicao::LerComValidacao(const std::function<bool()> &passos)
{
    try {
        return passos();
    } catch (const TExcecao &e) {
        // A look-up of the checks that met a lost connection is no invalid datum.
        if (ConexaoPerdida(e))
            return false;
        MostrarDadoInvalido(e.Mensagem());
        return false;
    }
}

// Makes an editable box with its text aligned right, as suits figures. It is not linked to the
// saved flag; whoever creates it connects its changes.
QLineEdit *TFormMedicao::NovaEdicao(QWidget *pai, const QString &nome, int largura)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setFixedWidth(largura);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// The combo comes empty and unconnected; marks are put in later with PreencherMarcas.
QComboBox *TFormMedicao::NovoCombo(QWidget *pai, const QString &nome, int largura)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(nome);
    c->setFixedWidth(largura);
    return c;
}

QLabel *TFormMedicao::NovoRotulo(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(nome);
    return l;
}
