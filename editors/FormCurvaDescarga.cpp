/*
 * Builds the window that edits one rating curve and keeps everything shown in it in step. The
 * boxes and the discharge column hold the curve as text, and CamposTexto gathers that text for the
 * chart, the tabulation, the search and saving. The stage column is not typed: AtualizarCotas
 * derives it from the stage limits and the step, so it has to run before the chart and the
 * tabulation, which read it back through Cotas. Configurar fills the combo boxes after
 * construction, MostrarRegistro writes a record into the controls and LerRegistro takes it back
 * with validation. The last lines tie the window to its record kind.
 */
#include "editors/FormCurvaDescarga.h"

#include "charts/AdaptadorGrafico.h"
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/CurvaDescarga.h"
#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/Mensagens.h"
#include "core/MetaDados.h"
#include "data/BuscasRegistro.h"
#include "editors/CamposJanela.h"
#include "editors/logic/RepCurvaDescarga.h"
#include "shell/TravaLeitura.h"
#include "shell/ComboDado.h"
#include "shell/EditMascara.h"
#include "shell/FormPrincipal.h"
#include "shell/logic/Despacho.h"

#include <QChartView>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Column positions in tsgTabela, where column 0 carries the "#" heading. The stage column is
// written by AtualizarCotas, while the discharge column is the one whose edits count as changes to
// the curve.
constexpr int COLUNA_COTA = 1, COLUNA_VAZAO = 2;
}  // namespace

// Creates the controls first and connects the signals at the end, because the handlers read nearly
// all of the boxes and both grids. The combo boxes stay empty here; Configurar fills them.
TFormCurvaDescarga::TFormCurvaDescarga(std::unique_ptr<TBRegistro> registro, QWidget *parent)
    : TFormMedicao(std::move(registro), parent)
{
    setObjectName(QStringLiteral("FormCurvaDescarga"));
    pgcRegistro->setTabText(0, QStringLiteral("Curva de Descarga"));
    QWidget *campos = Campos();
    QGridLayout *id = LinhaIdentificacao();
    const QString data = TEditMascara::MascaraData();
    mePeriodoValidadeInicio =
        MascaraComRotulo(gbIdentificacao, id, 0, 2, lblPeriodoValidadeInicio, QStringLiteral("lblPeriodoValidadeInicio"),
                         QStringLiteral("Validade início:"), QStringLiteral("mePeriodoValidadeInicio"), data);
    mePeriodoValidadeFim =
        MascaraComRotulo(gbIdentificacao, id, 0, 4, lblPeriodoValidadeFim, QStringLiteral("lblPeriodoValidadeFim"),
                         QStringLiteral("Validade fim:"), QStringLiteral("mePeriodoValidadeFim"), data);
    // The validity dates and the two stage limits are marked as key fields because
    // SelecionarRegistro searches by them, along with the station and the consistency level. Curve
    // type, number and step are not part of that search and stay unmarked.
    MarcarCampoChave(mePeriodoValidadeInicio);
    MarcarCampoChave(mePeriodoValidadeFim);
    edtCotaMinima = CaixaComRotulo(gbIdentificacao, id, 1, 0, lblCotaMinima, QStringLiteral("lblCotaMinima"),
                                   QStringLiteral("Cota mínima (cm):"), QStringLiteral("edtCotaMinima"), 70);
    MarcarCampoChave(edtCotaMinima);
    edtCotaMaxima = CaixaComRotulo(gbIdentificacao, id, 1, 2, lblCotaMaxima, QStringLiteral("lblCotaMaxima"),
                                   QStringLiteral("Cota máxima (cm):"), QStringLiteral("edtCotaMaxima"), 70);
    MarcarCampoChave(edtCotaMaxima);
    lblTipoCurva = new QLabel(QStringLiteral("Tipo de curva:"), gbIdentificacao);
    lblTipoCurva->setObjectName(QStringLiteral("lblTipoCurva"));
    cbTipoCurva = new QComboBox(gbIdentificacao);
    cbTipoCurva->setObjectName(QStringLiteral("cbTipoCurva"));
    id->addWidget(lblTipoCurva, 1, 4);
    id->addWidget(cbTipoCurva, 1, 5);
    // The mask takes two digits, a slash and two digits, with an underscore for each blank
    // position.
    meNumeroCurva = MascaraComRotulo(gbIdentificacao, id, 2, 0, lblNumeroCurva, QStringLiteral("lblNumeroCurva"),
                                     QStringLiteral("Número da curva:"), QStringLiteral("meNumeroCurva"),
                                     QStringLiteral("99/99;_"), 50);
    edtTabelaPassoCota =
        CaixaComRotulo(gbIdentificacao, id, 2, 2, lblTabelaPassoCota, QStringLiteral("lblTabelaPassoCota"),
                       QStringLiteral("Passo da cota (cm):"), QStringLiteral("edtTabelaPassoCota"), 70);
    // Column 6 holds no control. It takes the spare width, so the boxes in columns 0 to 5 stay
    // together on the left.
    id->setColumnStretch(6, 1);

    // The row under the identification has the equation above the table on the left and the chart
    // on the right; the chart alone has a stretch factor, so it takes the extra width.
    auto *linha = new QHBoxLayout;
    Corpo()->addLayout(linha, 1);
    auto *esquerda = new QVBoxLayout;
    linha->addLayout(esquerda);

    gbEquacao = new QGroupBox(QStringLiteral("Equação"), campos);
    gbEquacao->setObjectName(QStringLiteral("gbEquacao"));
    auto *ge = new QGridLayout(gbEquacao);
    lblTipoEquacao = new QLabel(QStringLiteral("Tipo de equação:"), gbEquacao);
    lblTipoEquacao->setObjectName(QStringLiteral("lblTipoEquacao"));
    cbTipoEquacao = new QComboBox(gbEquacao);
    cbTipoEquacao->setObjectName(QStringLiteral("cbTipoEquacao"));
    ge->addWidget(lblTipoEquacao, 0, 0);
    ge->addWidget(cbTipoEquacao, 0, 1, 1, 3);
    // The coefficients of the power equation go in grid columns 0 and 1, those of the polynomial
    // equations in columns 2 and 3. All seven boxes stay visible whatever the equation type.
    edtCoefA = CaixaComRotulo(gbEquacao, ge, 1, 0, lblCoefA, QStringLiteral("lblCoefA"), QStringLiteral("a:"),
                              QStringLiteral("edtCoefA"));
    edtCoefH0 = CaixaComRotulo(gbEquacao, ge, 2, 0, lblCoefH0, QStringLiteral("lblCoefH0"), QStringLiteral("h0 (m):"),
                               QStringLiteral("edtCoefH0"));
    edtCoefN = CaixaComRotulo(gbEquacao, ge, 3, 0, lblCoefN, QStringLiteral("lblCoefN"), QStringLiteral("n:"),
                              QStringLiteral("edtCoefN"));
    edtCoefA0 = CaixaComRotulo(gbEquacao, ge, 1, 2, lblCoefA0, QStringLiteral("lblCoefA0"), QStringLiteral("a0:"),
                               QStringLiteral("edtCoefA0"));
    edtCoefA1 = CaixaComRotulo(gbEquacao, ge, 2, 2, lblCoefA1, QStringLiteral("lblCoefA1"), QStringLiteral("a1:"),
                               QStringLiteral("edtCoefA1"));
    edtCoefA2 = CaixaComRotulo(gbEquacao, ge, 3, 2, lblCoefA2, QStringLiteral("lblCoefA2"), QStringLiteral("a2:"),
                               QStringLiteral("edtCoefA2"));
    edtCoefA3 = CaixaComRotulo(gbEquacao, ge, 4, 2, lblCoefA3, QStringLiteral("lblCoefA3"), QStringLiteral("a3:"),
                               QStringLiteral("edtCoefA3"));
    // Legend of the forms the equation can take. In the power form, a = 2, h0 = 1 and n = 2 give
    // Q(3) = 2 * (3 - 1)^2 = 8. The linear, parabolic and cubic forms each add one more
    // coefficient to the one before.
    const QList<std::pair<const char *, const char *>> equacoes = {
        {"Potência:", "Q(H) = a(H - h0)^n"},
        {"Linear:", "Q(H) = a0 + a1H"},
        {"Parabólica:", "Q(H) = a0 + a1H + a2H^2"},
        {"Cúbica:", "Q(H) = a0 + a1H + a2H^2 + a3H^3"}};
    // Row 4 holds a3, the lowest coefficient box, so the legend starts at row 5 and ends at row 8.
    int l = 5;
    for (const auto &[nome, texto] : equacoes) {
        ge->addWidget(new QLabel(QString::fromUtf8(nome), gbEquacao), l, 0);
        // The row advances only here, after both labels of the equation have been placed on it.
        ge->addWidget(new QLabel(QString::fromUtf8(texto), gbEquacao), l++, 1, 1, 3);
    }
    esquerda->addWidget(gbEquacao);

    gbTabela = new QGroupBox(QStringLiteral("Tabela Cota X Vazão"), campos);
    gbTabela->setObjectName(QStringLiteral("gbTabela"));
    auto *gt = new QVBoxLayout(gbTabela);
    // This grid has a fixed number of rows, and the discharges are typed into it. The tabulation
    // grid further down starts with no rows and gets its lines from Tabular.
    tsgTabela = NovaGrade(gbTabela, QStringLiteral("tsgTabela"), LINHAS_TABELA_CURVA,
                          {QStringLiteral("#"), QStringLiteral("Cota (cm)"), QStringLiteral("Vazão (m3/s)")},
                          {COLUNA_VAZAO});
    tsgTabela->setMinimumHeight(220);
    gt->addWidget(tsgTabela, 1);
    auto *botoes = new QHBoxLayout;
    btnInserir = new QPushButton(QStringLiteral("Inserir"), gbTabela);
    btnInserir->setObjectName(QStringLiteral("btnInserir"));
    btnRemover = new QPushButton(QStringLiteral("Remover"), gbTabela);
    btnRemover->setObjectName(QStringLiteral("btnRemover"));
    botoes->addWidget(btnInserir);
    botoes->addWidget(btnRemover);
    botoes->addStretch(1);
    gt->addLayout(botoes);
    esquerda->addWidget(gbTabela, 1);

    chtGrafico = CriarGrupoGrafico(gbGrafico);
    linha->addWidget(gbGrafico, 1);

    tshTabulacao = new QWidget(pgcRegistro);
    tshTabulacao->setObjectName(QStringLiteral("tshTabulacao"));
    auto *lt = new QVBoxLayout(tshTabulacao);
    gbTabulacao = new QGroupBox(QStringLiteral("Tabulação das Vazões"), tshTabulacao);
    gbTabulacao->setObjectName(QStringLiteral("gbTabulacao"));
    auto *gtab = new QGridLayout(gbTabulacao);
    edtTabulacaoPassoCota =
        CaixaComRotulo(gbTabulacao, gtab, 0, 0, lblTabulacaoPassoCota, QStringLiteral("lblTabulacaoPassoCota"),
                       QStringLiteral("Passo da cota (cm):"), QStringLiteral("edtTabulacaoPassoCota"), 70);
    tsgTabulacao = NovaGrade(gbTabulacao, QStringLiteral("tsgTabulacao"), 0,
                             {QStringLiteral("#"), QStringLiteral("Cota (cm)"), QStringLiteral("Vazão (m3/s)")}, {});
    gtab->addWidget(tsgTabulacao, 1, 0, 1, 3);
    gtab->setColumnStretch(2, 1);
    lt->addWidget(gbTabulacao);
    pgcRegistro->addTab(tshTabulacao, QStringLiteral("Tabulação"));

    connect(edtEstacaoCodigo, &QLineEdit::textChanged, this, [this] { RedesenharGrafico(); });
    // The groups follow the type even while a record is being filled in. The chart and the
    // tabulation wait, since MostrarRegistro brings them up to date once all the fields are in
    // place.
    connect(cbTipoCurva, &QComboBox::currentIndexChanged, this, [this] {
        DefinirSalvo(false);
        HabilitarGrupos();
        if (!Preenchendo()) {
            RedesenharGrafico();
            Tabular();
        }
    });
    // The equation type does not decide which group is enabled, so HabilitarGrupos is not needed
    // here.
    connect(cbTipoEquacao, &QComboBox::currentIndexChanged, this, [this] {
        DefinirSalvo(false);
        if (!Preenchendo()) {
            RedesenharGrafico();
            Tabular();
        }
    });
    // The casts give the list a single element type, as masked boxes and plain boxes are mixed in
    // it. Each of these boxes goes through Alterado(true), which also rebuilds the stage column.
    for (QLineEdit *e : {static_cast<QLineEdit *>(mePeriodoValidadeInicio), static_cast<QLineEdit *>(mePeriodoValidadeFim),
                         edtCotaMinima, edtCotaMaxima, static_cast<QLineEdit *>(meNumeroCurva), edtTabelaPassoCota,
                         edtCoefA, edtCoefH0, edtCoefN, edtCoefA0, edtCoefA1, edtCoefA2, edtCoefA3})
        connect(e, &QLineEdit::textChanged, this, [this] { Alterado(true); });
    // Qt emits itemChanged for cells written by code as well as for typed ones. The flag keeps the
    // window's own writes from being taken for edits, and the column test leaves out the derived
    // stages. A typed discharge moves no stage, hence Alterado(false).
    connect(tsgTabela, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!m_escrevendo && item->column() == COLUNA_VAZAO)
            Alterado(false);
    });
    // The tabulation step is only a way of viewing the curve. It is not among the fields of
    // CamposTexto, so changing it rebuilds the tabulation without marking the record as altered.
    connect(edtTabulacaoPassoCota, &QLineEdit::textChanged, this, [this] { Tabular(); });
    connect(btnInserir, &QPushButton::clicked, this, [this] { Executar([this] { btnInserirClick(); }); });
    connect(btnRemover, &QPushButton::clicked, this, [this] { Executar([this] { btnRemoverClick(); }); });
}

// Common path of an edit. The record is marked as altered first, then everything derived from the
// boxes is renewed, except while a record is being filled in, when each field set would otherwise
// trigger a redraw of a half-loaded curve.
void TFormCurvaDescarga::Alterado(bool cotas)
{
    DefinirSalvo(false);
    if (Preenchendo())
        return;
    // The stages come before the chart and the tabulation because both take them from the grid
    // through Cotas.
    if (cotas)
        AtualizarCotas();
    RedesenharGrafico();
    Tabular();
}

// Fills the two combo boxes from their data descriptions and then brings the groups, the stage
// column and the chart in line with them.
void TFormCurvaDescarga::Configurar()
{
    TFormMedicao::Configurar();
    for (auto [combo, dado] : {std::pair{cbTipoCurva, DADO_CURVA_TIPO}, {cbTipoEquacao, DADO_CURVA_TIPO_EQUACAO}}) {
        // Filling a combo box changes its current index, which would run the handlers that mark
        // the record as altered and redraw. The earlier blocking state is kept and put back,
        // instead of simply unblocking.
        const bool b = combo->blockSignals(true);
        PreencherComboDado(combo, dado);
        combo->blockSignals(b);
    }
    // The blocked signals did not run the type handler, so the groups have to be set explicitly.
    HabilitarGrupos();
    AtualizarCotas();
    RedesenharGrafico();
}

// Takes the controls as text, without converting numbers or dates, so that half-typed values can
// still be charted and are judged only on saving or searching. The stage column is left out
// because it is derived; callers that need it pass Cotas() separately.
TCamposCurva TFormCurvaDescarga::CamposTexto() const
{
    TCamposCurva c;
    // The dates go through LimparMascaraData so that the mask's own characters are dealt with
    // before the text is used.
    c.inicio = LimparMascaraData(mePeriodoValidadeInicio->TextoMascara());
    c.fim = LimparMascaraData(mePeriodoValidadeFim->TextoMascara());
    c.cotaMinima = edtCotaMinima->text();
    c.cotaMaxima = edtCotaMaxima->text();
    c.tipoCurva = ObterValorCombo(cbTipoCurva);
    c.numero = meNumeroCurva->TextoMascara();
    c.tipoEquacao = ObterValorCombo(cbTipoEquacao);
    c.coefA = edtCoefA->text();
    c.coefH0 = edtCoefH0->text();
    c.coefN = edtCoefN->text();
    c.coefA0 = edtCoefA0->text();
    c.coefA1 = edtCoefA1->text();
    c.coefA2 = edtCoefA2->text();
    c.coefA3 = edtCoefA3->text();
    c.passo = edtTabelaPassoCota->text();
    c.vazoes = Vazoes();
    return c;
}

// Both lists follow the grid rows, so the same index in Cotas and Vazoes belongs to the same row:
// index 0 is the first line of the table.
QStringList TFormCurvaDescarga::Cotas() const { return ColunaGrade(tsgTabela, COLUNA_COTA); }
QStringList TFormCurvaDescarga::Vazoes() const { return ColunaGrade(tsgTabela, COLUNA_VAZAO); }

// Only one of the two groups can be enabled at a time. A type that is neither equation nor table
// disables both.
void TFormCurvaDescarga::HabilitarGrupos()
{
    const int tipo = ObterValorCombo(cbTipoCurva);
    gbEquacao->setEnabled(tipo == CURVA_EQUACAO);
    gbTabela->setEnabled(tipo == CURVA_TABELA);
    // The header text is coloured by hand to match the state of the group: black for a table
    // curve, mid grey otherwise.
    QPalette p = tsgTabela->horizontalHeader()->palette();
    p.setColor(QPalette::ButtonText, tipo == CURVA_TABELA ? QColor(Qt::black) : QColor(0x80, 0x80, 0x80));
    tsgTabela->horizontalHeader()->setPalette(p);
}

// Derives the whole stage column again from the two limits and the step. The discharges are not
// touched and stay in their rows, so after a change of the minimum or the step the same discharge
// stands beside another stage.
void TFormCurvaDescarga::AtualizarCotas()
{
    m_escrevendo = true;
    EscreverColunaGrade(tsgTabela, COLUNA_COTA,
                        ColunaCotasCurva(edtCotaMinima->text(), edtCotaMaxima->text(), edtTabelaPassoCota->text()));
    m_escrevendo = false;
}

// Built from the current controls on every call, so the screen and the report draw from the same
// source and neither depends on the curve having been saved.
TModeloGrafico TFormCurvaDescarga::ModeloGrafico() const
{
    return ModeloGraficoCurva(CamposTexto(), Cotas(), edtEstacaoCodigo->text());
}

// Applies a new model to the existing chart object. The copied mark is cleared because the drawing
// may no longer match the one a report took.
void TFormCurvaDescarga::RedesenharGrafico()
{
    if (!chtGrafico)
        return;
    AplicarModeloGrafico(*chtGrafico->chart(), ModeloGrafico());
    GraficoCopiado = false;
}

// Replaces the lines of the tabulation grid using the curve as typed, the stages of the table and
// the step of the tabulation tab, which is separate from the step of the curve itself.
void TFormCurvaDescarga::Tabular()
{
    EscreverLinhasGrade(tsgTabulacao, TabulacaoCurva(CamposTexto(), Cotas(), edtTabulacaoPassoCota->text()));
}

// Writes the column under the flag, so the itemChanged handler does not run once per cell. That
// handler would also have marked the record as altered, which is why it is done here after the
// write.
void TFormCurvaDescarga::EscreverVazoes(const QStringList &vazoes)
{
    m_escrevendo = true;
    EscreverColunaGrade(tsgTabela, COLUNA_VAZAO, vazoes);
    m_escrevendo = false;
    DefinirSalvo(false);
}

// Works on a copy of the discharge column and writes it back whole; the stages keep their rows.
// With no current row the click does nothing.
void TFormCurvaDescarga::btnInserirClick()
{
    const int linha = tsgTabela->currentRow();
    if (linha < 0)
        return;
    QStringList v = Vazoes();
    // currentRow counts from 0 and the helper is given the number counted from 1: the third line
    // has currentRow 2 and is passed as 3.
    InserirVazao(v, linha + 1);
    EscreverVazoes(v);
}

// Counterpart of btnInserirClick, with the same copy, the same row numbering and the same exit
// when no row is current.
void TFormCurvaDescarga::btnRemoverClick()
{
    const int linha = tsgTabela->currentRow();
    if (linha < 0)
        return;
    QStringList v = Vazoes();
    RemoverVazao(v, linha + 1);
    EscreverVazoes(v);
}

// MostrarRegistro and LerRegistro cast to this concrete type, so the record made here must stay a
// TBCurvaDescarga.
std::unique_ptr<TBRegistro> TFormCurvaDescarga::CriarRegistro() { return std::make_unique<TBCurvaDescarga>(); }

// Looks for the stored curve with the key now on screen. Each key text is checked before it is
// converted, and a failed check shows its message and returns null, so a null result may also mean
// that no search took place.
std::unique_ptr<TBRegistro> TFormCurvaDescarga::SelecionarRegistro()
{
    int area = 0, temporario = 0, removido = 0;
    AreaDaBusca(area, temporario, removido);
    try {
        ChecarChaveMedicao(edtEstacaoCodigo->text(), ObterValorCombo(cbNivelConsistencia));
        const TCamposCurva c = CamposTexto();
        const TBMetaDados &md = MetaDados();
        md.ChecarDado(DADO_CURVA_VALIDADE_INICIO, c.inicio);
        md.ChecarDado(DADO_CURVA_VALIDADE_FIM, c.fim);
        md.ChecarDado(DADO_CURVA_COTA_MINIMA, c.cotaMinima);
        md.ChecarDado(DADO_CURVA_COTA_MAXIMA, c.cotaMaxima);
        // The maximum stage is passed before the minimum, the reverse of the checks above. Both
        // are converted the same way, so the compiler would not notice a swap.
        return BuscarCurvaDescarga(area, temporario, removido, ConverterInteiro(edtEstacaoCodigo->text()),
                                   ObterValorCombo(cbNivelConsistencia), ConverterData(c.inicio),
                                   ConverterData(c.fim), ConverterReal(c.cotaMaxima), ConverterReal(c.cotaMinima));
    } catch (const TExcecao &e) {
        // A lost connection is no fault of the typed data, so it returns without the invalid-data
        // message.
        if (ConexaoPerdida(e))
            return nullptr;
        MostrarDadoInvalido(e.Mensagem());
        return nullptr;
    }
}

// Fills the controls from the record, with the common fields first through the base class. A
// record of another type leaves the curve controls as they were.
void TFormCurvaDescarga::MostrarRegistro(const TBRegistro &registro)
{
    TFormMedicao::MostrarRegistro(registro);
    const auto *r = dynamic_cast<const TBCurvaDescarga *>(&registro);
    if (!r)
        return;
    // The record is turned into display text in one step, and the setters below only copy it into
    // the controls.
    const TCamposCurva c = MostrarCamposCurva(*r);
    mePeriodoValidadeInicio->DefinirTexto(c.inicio);
    mePeriodoValidadeFim->DefinirTexto(c.fim);
    edtCotaMinima->setText(c.cotaMinima);
    edtCotaMaxima->setText(c.cotaMaxima);
    SelecionarValorCombo(cbTipoCurva, c.tipoCurva);
    meNumeroCurva->DefinirTexto(c.numero);
    SelecionarValorCombo(cbTipoEquacao, c.tipoEquacao);
    edtCoefA->setText(c.coefA);
    edtCoefH0->setText(c.coefH0);
    edtCoefN->setText(c.coefN);
    edtCoefA0->setText(c.coefA0);
    edtCoefA1->setText(c.coefA1);
    edtCoefA2->setText(c.coefA2);
    edtCoefA3->setText(c.coefA3);
    edtTabelaPassoCota->setText(c.passo);
    // Every discharge cell is written: rows left from the record shown before are emptied.
    m_escrevendo = true;
    EscreverColunaGrade(tsgTabela, COLUNA_VAZAO, c.vazoes);
    m_escrevendo = false;
    // The change handlers hold back their redrawing while the window is being filled, so the
    // dependent parts are renewed here once. The stages must precede the chart and the tabulation.
    HabilitarGrupos();
    AtualizarCotas();
    RedesenharGrafico();
    Tabular();
}

// Moves the controls into the record and returns false at the first step that fails: the stage
// range, the common fields, the record type, then the curve with its dates and station.
bool TFormCurvaDescarga::LerRegistro(TBRegistro &registro)
{
    // The stage range is checked on every way of saving, before anything is read.
    try {
        ChecarCotasCurva(edtCotaMinima->text(), edtCotaMaxima->text());
    } catch (const TExcecao &e) {
        MostrarDadoInvalido(e.Mensagem());
        return false;
    }
    if (!TFormMedicao::LerRegistro(registro))
        return false;
    auto *r = dynamic_cast<TBCurvaDescarga *>(&registro);
    if (!r)
        return false;
    // The curve fields are written into the record before the dates and the station are checked.
    // After a false return the record may therefore already hold new values and should not be
    // stored.
    return LerComValidacao([&] {
        LerCamposCurva(CamposTexto(), Cotas(), *r);
        ChecarFaixaData(DADO_CURVA_VALIDADE_INICIO, r->PeriodoValidadeInicio);
        ChecarFaixaData(DADO_CURVA_VALIDADE_FIM, r->PeriodoValidadeFim);
        return ChecarEstacao(*r);
    });
}

// Composes the text for copying, starting with that of the base class. The captions come from the
// labels on screen, and the values are the typed texts, whether or not the curve type uses them.
QString TFormCurvaDescarga::TextoDados()
{
    TTextoCopia t(SeparadorCampos);
    t.Linha(TFormMedicao::TextoDados());
    TTextoCurva d;
    d.identificacao = {
        {lblPeriodoValidadeInicio->text(), LimparMascaraData(mePeriodoValidadeInicio->TextoMascara())},
        {lblPeriodoValidadeFim->text(), LimparMascaraData(mePeriodoValidadeFim->TextoMascara())},
        {lblCotaMinima->text(), edtCotaMinima->text()},
        {lblCotaMaxima->text(), edtCotaMaxima->text()},
        {lblTipoCurva->text(), cbTipoCurva->currentText().trimmed()},
        {lblNumeroCurva->text(), meNumeroCurva->TextoMascara()}};
    d.equacao = {{lblTipoEquacao->text(), cbTipoEquacao->currentText().trimmed()},
                 {lblCoefA->text(), edtCoefA->text()},
                 {lblCoefH0->text(), edtCoefH0->text()},
                 {lblCoefN->text(), edtCoefN->text()},
                 {lblCoefA0->text(), edtCoefA0->text()},
                 {lblCoefA1->text(), edtCoefA1->text()},
                 {lblCoefA2->text(), edtCoefA2->text()},
                 {lblCoefA3->text(), edtCoefA3->text()}};
    d.passo = {lblTabelaPassoCota->text(), edtTabelaPassoCota->text()};
    d.titulosTabela = TitulosGrade(tsgTabela);
    d.tabela = LinhasTabelaCurva(Cotas(), Vazoes());
    d.passoTabulacao = {lblTabulacaoPassoCota->text(), edtTabulacaoPassoCota->text()};
    d.titulosTabulacao = TitulosGrade(tsgTabulacao);
    // Copies the tabulation as shown. item() returns null for a cell that was never set, so each
    // row needs an item in all three columns.
    for (int i = 0; i < tsgTabulacao->rowCount(); ++i)
        d.tabulacao << QStringList{tsgTabulacao->item(i, 0)->text(), tsgTabulacao->item(i, 1)->text(),
                                   tsgTabulacao->item(i, 2)->text()};
    TextoCurva(t, d);
    return t.Texto();
}

// Collects what the report prints. It is not const because it also sets GraficoCopiado.
TDadosRelCurvaDescarga TFormCurvaDescarga::DadosRelatorioCurva()
{
    TDadosRelCurvaDescarga d;
    // Assigns only the base part of the structure; the curve members are filled in below.
    static_cast<TDadosRelMedicao &>(d) = DadosRelatorio();
    d.grafico = ImagemRelatorio(ModeloGrafico());
    const QStringList cotas = Cotas(), vazoes = Vazoes();
    for (int i = 0; i < vazoes.size(); ++i)
        if (!vazoes[i].trimmed().isEmpty())
            d.tabela << QStringList{QString::number(i + 1), cotas.value(i), vazoes[i]};
    // Each entry joins the caption, the name of the report field and the typed value.
    d.equacao = {{QStringLiteral("Tipo de equação:"), QStringLiteral("qrlTipoEquacao"),
                  cbTipoEquacao->currentText().trimmed()},
                 {QStringLiteral("a:"), QStringLiteral("qrlCoefA"), edtCoefA->text()},
                 {QStringLiteral("h0 (m):"), QStringLiteral("qrlCoefH0"), edtCoefH0->text()},
                 {QStringLiteral("n:"), QStringLiteral("qrlCoefN"), edtCoefN->text()},
                 {QStringLiteral("a0:"), QStringLiteral("qrlCoefA0"), edtCoefA0->text()},
                 {QStringLiteral("a1:"), QStringLiteral("qrlCoefA1"), edtCoefA1->text()},
                 {QStringLiteral("a2:"), QStringLiteral("qrlCoefA2"), edtCoefA2->text()},
                 {QStringLiteral("a3:"), QStringLiteral("qrlCoefA3"), edtCoefA3->text()}};
    d.passo = edtTabelaPassoCota->text();
    GraficoCopiado = true;
    return d;
}

// Appends the curve's own fields to those of the base class, so they print after them. The order
// here is the order of the list.
QList<TCampoRelatorio> TFormCurvaDescarga::CamposRelatorio() const
{
    QList<TCampoRelatorio> c = TFormMedicao::CamposRelatorio();
    c << TCampoRelatorio{QStringLiteral("Validade início:"), QStringLiteral("qrlPeriodoValidadeInicio"),
                         mePeriodoValidadeInicio->text()};
    c << TCampoRelatorio{QStringLiteral("Validade fim:"), QStringLiteral("qrlPeriodoValidadeFim"),
                         mePeriodoValidadeFim->text()};
    c << TCampoRelatorio{QStringLiteral("Cota mínima (cm):"), QStringLiteral("qrlCotaMinima"), edtCotaMinima->text()};
    c << TCampoRelatorio{QStringLiteral("Cota máxima (cm):"), QStringLiteral("qrlCotaMaxima"), edtCotaMaxima->text()};
    c << TCampoRelatorio{QStringLiteral("Tipo de curva:"), QStringLiteral("qrlTipoCurva"),
                         cbTipoCurva->currentText().trimmed()};
    c << TCampoRelatorio{QStringLiteral("Número da curva:"), QStringLiteral("qrlNumeroCurva"), meNumeroCurva->text()};
    return c;
}

// The data are gathered at this moment and handed to the report, along with the window title.
std::unique_ptr<TRepDados> TFormCurvaDescarga::CriarRelatorio()
{
    auto r = std::make_unique<TRepCurvaDescarga>(DadosRelatorioCurva());
    r->CaptionJanela = windowTitle();
    return r;
}

namespace {
// Ownership of the record passes to the new window, and the window itself is handed to AbrirFilho.
void AbrirFormCurvaDescarga(std::unique_ptr<TBRegistro> registro)
{
    AbrirFilho(new TFormCurvaDescarga(std::move(registro)));
}
}  // namespace

REGISTRAR_EDITOR(tregCurvaDescarga, AbrirFormCurvaDescarga)
