/*
 * Lets the user choose stations and series types, counts the stored data over a period and shows
 * the result in a table that can be printed or copied as text. DefinirEstacoes and DefinirSeries
 * store a choice and write its description into a read-only edit; the change of text updates the
 * Calcular button, and the button's state in turn feeds the action. Calcular works from the stored
 * choices, not from the descriptions, and refills the model, from which the table, the report and
 * the text are made.
 */
#include "analysis/FormDiagDados.h"

#include "core/Config.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "core/Pastas.h"
#include "core/Usuario.h"
#include "analysis/FormLerEstacoes.h"
#include "analysis/FormLerTipoSeries.h"
#include "shell/CaixaTexto.h"
#include "shell/FormPrincipal.h"
#include "shell/RepGrid.h"
#include "shell/logic/CursorEspera.h"
#include "shell/logic/Despacho.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Pixel widths in column order. Nine values are given: a larger NUM_COLUNAS_FIXAS_DIAGRAMA would
// leave the extra columns at width 0, and a smaller one would not compile.
const int LARGURAS_FIXAS[NUM_COLUNAS_FIXAS_DIAGRAMA] = {70, 50, 100, 100, 30, 100, 80, 80, 130};
constexpr int LARGURA_ANO = 34;
constexpr int LARGURA_MES = 50;

class TRepDiagDados : public TRepGrid {
public:
    using TRepGrid::TRepGrid;
    // The title is set after the base has filled the report, so the base cannot overwrite it.
    void PreencherRelatorio() override
    {
        TRepGrid::PreencherRelatorio();
        Titulo = QStringLiteral("Diagrama de Dados");
    }
};

// The missing-inventory warnings off for the counting, back on every exit.
class TSemAlertaInventario {
public:
    // Keeps the setting as found instead of assuming it was on, so warnings that were already off
    // stay off afterwards.
    TSemAlertaInventario() : m_anterior(Config().AlertaFaltaDadosInventario)
    {
        Config().AlertaFaltaDadosInventario = false;
    }
    ~TSemAlertaInventario() { Config().AlertaFaltaDadosInventario = m_anterior; }
    // A copy would restore the setting a second time, perhaps in the middle of another count, so
    // copying is ruled out.
    TSemAlertaInventario(const TSemAlertaInventario &) = delete;
    TSemAlertaInventario &operator=(const TSemAlertaInventario &) = delete;

private:
    bool m_anterior;
};

// Under this mask an untouched field does not give an empty text: text() drops the blanks but
// keeps the separators, so PeriodoDiagrama receives "//".
QLineEdit *CampoData(QWidget *pai, const QString &nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setMaximumWidth(90);
    return e;
}

} // namespace

TFormDiagDados::TFormDiagDados(QWidget *parent) : TFormNaoPermanente(parent)
{
    setWindowTitle(QStringLiteral("Diagrama de Dados"));
    resize(980, 520);

    gbParam = new QGroupBox(QStringLiteral("Parâmetros"), this);
    lblEstacoes = new QLabel(QStringLiteral("Estações:"), gbParam);
    edtEstacoes = new QLineEdit(gbParam);
    edtEstacoes->setObjectName(QStringLiteral("edtEstacoes"));
    edtEstacoes->setReadOnly(true);
    btnEscolherEstacoes = NovoBotaoProcurar(gbParam, QStringLiteral("btnEscolherEstacoes"));
    lblSeries = new QLabel(QStringLiteral("Series:"), gbParam);
    edtSeries = new QLineEdit(gbParam);
    edtSeries->setObjectName(QStringLiteral("edtSeries"));
    edtSeries->setReadOnly(true);
    btnEscolherSeries = NovoBotaoProcurar(gbParam, QStringLiteral("btnEscolherSeries"));
    lblPeriodoInicial = new QLabel(QStringLiteral("Período Inicial:"), gbParam);
    meDataInicial = CampoData(gbParam, QStringLiteral("meDataInicial"));
    lblPeriodoFinal = new QLabel(QStringLiteral("Período Final:"), gbParam);
    meDataFinal = CampoData(gbParam, QStringLiteral("meDataFinal"));
    chkMostraMeses = new QCheckBox(QStringLiteral("Mostrar distribuição mensal"), gbParam);
    chkMostraMeses->setChecked(true);
    btnCalcular = new QPushButton(QStringLiteral("Calcular"), gbParam);
    btnCalcular->setEnabled(false);

    auto *lp = new QGridLayout(gbParam);
    lp->addWidget(lblEstacoes, 0, 0);
    lp->addWidget(edtEstacoes, 0, 1);
    lp->addWidget(btnEscolherEstacoes, 0, 2);
    lp->addWidget(lblSeries, 1, 0);
    lp->addWidget(edtSeries, 1, 1);
    lp->addWidget(btnEscolherSeries, 1, 2);
    lp->addWidget(lblPeriodoInicial, 2, 0);
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(meDataInicial);
    periodo->addSpacing(12);
    periodo->addWidget(lblPeriodoFinal);
    periodo->addWidget(meDataFinal);
    periodo->addStretch(1);
    lp->addLayout(periodo, 2, 1);
    lp->addWidget(chkMostraMeses, 3, 0, 1, 2);
    // The tick box spans columns 0 and 1 and the button columns 1 and 2 of the same row; the right
    // alignment keeps the button clear of the box.
    lp->addWidget(btnCalcular, 3, 1, 1, 2, Qt::AlignRight);
    lp->setColumnStretch(1, 1);

    Modelo = new TModeloDiagDados(this);
    tsgDiag = new QTableView(this);
    tsgDiag->setObjectName(QStringLiteral("tsgDiag"));
    tsgDiag->setModel(Modelo);
    tsgDiag->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tsgDiag->verticalHeader()->setVisible(false);
    tsgDiag->verticalHeader()->setDefaultSectionSize(20);
    tsgDiag->setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(CoresDiagrama::LinhasGrade.name()));
    // Needs the model already set on the view, as widths can be given just to columns the view
    // knows.
    AjustarColunas();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gbParam);
    layout->addWidget(tsgDiag, 1);

    acEscolherEstacoes = CriarAcao(this, QStringLiteral("acEscolherEstacoes"), QStringLiteral("&Escolher Estações..."),
                                   QStringLiteral("Escolher Estações|Escolhe as estações que devem ser analisadas"),
                                   QKeySequence(Qt::CTRL | Qt::Key_R));
    acEscolherSeries = CriarAcao(this, QStringLiteral("acEscolherSeries"), QStringLiteral("Escolher &Séries..."),
                                 QStringLiteral("Escolher Séries|Escolhe os tipos de séries que devem ser analisadas"),
                                 QKeySequence(Qt::CTRL | Qt::Key_H));
    acCalcular = CriarAcao(this, QStringLiteral("acCalcular"), QStringLiteral("Calcular"),
                           QStringLiteral("Calcular|Calcula o diagrama de dados"), QKeySequence(Qt::CTRL | Qt::Key_L));
    for (QAction *a : {acEscolherEstacoes, acEscolherSeries, acCalcular})
        RegistrarAcao(a);
    acCopiarTexto->setText(QStringLiteral("Copiar &Dados"));
    DefinirDica(acCopiarTexto, QStringLiteral("Copiar Dados|Copia dados textuais para a Área de Transferência do Windows"));
    acCopiarTextoPara->setText(QStringLiteral("Copiar Dados &para..."));
    DefinirDica(acCopiarTextoPara, QStringLiteral("Copiar Dados para|Copia dados textuais para arquivo texto"));
    MontarMenu(mmiSistema, {acFechar, nullptr, acEscolherEstacoes, acEscolherSeries, acCalcular, nullptr,
                            acConfigurarImpressao, acVisualizarImpressao, acImprimir, nullptr, acSair});

    connect(acEscolherEstacoes, &QAction::triggered, this, [this] { Executar([this] { EscolherEstacoes(); }); });
    connect(acEscolherSeries, &QAction::triggered, this, [this] { Executar([this] { EscolherSeries(); }); });
    connect(acCalcular, &QAction::triggered, this, [this] { Executar([this] { Calcular(); }); });
    // The two choosing buttons trigger their actions, so menu, shortcut and button share one
    // handler.
    connect(btnEscolherEstacoes, &QPushButton::clicked, acEscolherEstacoes, &QAction::trigger);
    connect(btnEscolherSeries, &QPushButton::clicked, acEscolherSeries, &QAction::trigger);
    connect(btnCalcular, &QPushButton::clicked, this, [this] { Executar([this] { Calcular(); }); });
    // textChanged also fires when the text is set by code, which is the case that matters here
    // because both edits are read-only.
    connect(edtEstacoes, &QLineEdit::textChanged, this, &TFormDiagDados::AtualizarBotaoCalcular);
    connect(edtSeries, &QLineEdit::textChanged, this, &TFormDiagDados::AtualizarBotaoCalcular);
}

// Looks at the two choices alone; the dates are checked when Calcular runs. The button is set
// before AtualizarComandos is called, because that method copies the button's state into
// acCalcular.
void TFormDiagDados::AtualizarBotaoCalcular()
{
    btnCalcular->setEnabled(!edtEstacoes->text().isEmpty() && !edtSeries->text().isEmpty());
    AtualizarComandos();
}

// The calculation action needs both the reading right and an enabled button, that is, both choices
// made. The base goes first and settles the commands common to these forms.
void TFormDiagDados::AtualizarComandos()
{
    TFormNaoPermanente::AtualizarComandos();
    const bool leitor = Usuario().PodeLer();
    acEscolherEstacoes->setEnabled(leitor);
    acEscolherSeries->setEnabled(leitor);
    acCalcular->setEnabled(leitor && btnCalcular->isEnabled());
}

// The edit holds a description for the user, while the calculation reads m_estacoes. A selection
// described by an empty text would keep Calcular disabled.
void TFormDiagDados::DefinirEstacoes(const TSelecaoEstacoes &selecao)
{
    m_estacoes = selecao;
    edtEstacoes->setText(SelecaoDiagrama::DescreverSelecao(selecao));
}

// The climate parameter is kept beside the selection because it is used later, when Calcular
// builds the period.
void TFormDiagDados::DefinirSeries(const TBSelecaoTiposSerie &selecao, int parametroClima)
{
    m_series = selecao;
    m_parametroClima = parametroClima;
    edtSeries->setText(TModeloDiagDados::NomesSelecionados(selecao));
}

void TFormDiagDados::EscolherEstacoes()
{
    // The dialog edits a copy, so anything other than an accepted result (1) leaves the current
    // choice untouched.
    TSelecaoEstacoes s = m_estacoes;
    if (LerEstacoes(s) == 1)
        DefinirEstacoes(s);
}

void TFormDiagDados::EscolherSeries()
{
    // As with the stations, both values are edited as copies and stored together on acceptance.
    TBSelecaoTiposSerie s = m_series;
    int parametro = m_parametroClima;
    if (LerTipoSeries(s, parametro) == 1)
        DefinirSeries(s, parametro);
}

// Also returns false, with no message, when the user may not read. The dates are parsed before
// anything changes, and the model is refilled just after a complete count, so an exception on the
// way leaves the old table in place.
bool TFormDiagDados::Calcular()
{
    if (!Usuario().PodeLer())
        return false;
    TBPeriodoDiagrama periodo;
    try {
        periodo = PeriodoDiagrama(meDataInicial->text(), meDataFinal->text(), m_parametroClima);
    } catch (const EUDadoInvalido &e) {
        MostrarDadoInvalido(e.Mensagem());
        return false;
    }
    // Made after the dates are accepted, so the invalid-data box appears under the normal cursor.
    TCursorEspera cursor;
    TBVetorDiagDadosEstacao resultado;
    {
        // The enclosing braces end the suspension right after the count, also when it throws, so
        // the warnings are back before the table is refilled.
        TSemAlertaInventario semAlerta;
        // A selection holds either a list of codes or criteria, and PorCodigos says which of the
        // two to use.
        if (m_estacoes.PorCodigos)
            TBCalcDiagDados::CalcularDiagramaPorCodigos(m_estacoes.Codigos, m_series, periodo, resultado);
        else
            TBCalcDiagDados::CalcularDiagrama(m_estacoes.Criterios, m_series, periodo, resultado);
    }
    // Must come before AjustarColunas, since the new result can change the number of year and
    // month columns.
    Modelo->Definir(resultado, m_series, chkMostraMeses->isChecked());
    AjustarColunas();
    return true;
}

// Columns run fixed, then years, then months. With nine fixed columns and three years, columns 0
// to 8 take LARGURAS_FIXAS, 9 to 11 are 34 pixels wide, and from 12 on they are 50.
void TFormDiagDados::AjustarColunas()
{
    for (int c = 0; c < Modelo->columnCount(); ++c)
        tsgDiag->setColumnWidth(c, c < NUM_COLUNAS_FIXAS_DIAGRAMA ? LARGURAS_FIXAS[c]
                                   : c < NUM_COLUNAS_FIXAS_DIAGRAMA + Modelo->NumAnos() ? LARGURA_ANO
                                                                                        : LARGURA_MES);
}

// The report gets the model and then reads the view, so it follows the table as it stands on
// screen. Landscape gives the many year and month columns more width.
std::unique_ptr<TRepDados> TFormDiagDados::CriarRelatorio()
{
    auto r = std::make_unique<TRepDiagDados>(Modelo);
    r->LerGrade(*tsgDiag);
    r->Orientacao = QPageLayout::Landscape;
    return r;
}

QString TFormDiagDados::TextoDados()
{
    TCursorEspera cursor;
    return Modelo->TextoDados(lblEstacoes->text(), edtEstacoes->text(), lblSeries->text(), edtSeries->text(),
                              SeparadorCampos);
}

void AbrirDiagDados()
{
    // Lasts to the end of the function, covering both the building of the form and its opening.
    TCursorEspera cursor;
    AbrirFilho(new TFormDiagDados);
}

REGISTRAR_FUNCAO(tfuDiagDados, AbrirDiagDados)
