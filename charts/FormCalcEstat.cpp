/*
 * Shows daily statistics of one series at a time in grids and a chart that all draw on the single
 * engine Estat. EscolherSeries fills the combo, whose positions match SeriesEscolhidas, and
 * MostrarSerie reads the records of the picked one, hands them to Estat and refreshes the models,
 * the chart and the commands. The window owns the records in m_registros while Estat points into
 * them, so the two must be replaced in the order MostrarSerie uses. Text copy and printing depend
 * on the tab in front, found through TabelaAtiva.
 */
#include "charts/FormCalcEstat.h"

#include "calc/LeitorSeries.h"
#include "charts/AdaptadorGrafico.h"
#include "charts/FormPropGraficosSerieTempo.h"
#include "charts/RepGrafico.h"
#include "charts/logic/GraficoEstat.h"
#include "core/Config.h"
#include "core/Conversoes.h"
#include "core/Pastas.h"
#include "core/Usuario.h"
#include "core/RegistrosInventario.h"
#include "data/BuscasRegistro.h"
#include "data/DBanco.h"
#include "shell/CaixaTexto.h"
#include "shell/FormPrincipal.h"
#include "shell/FormSelecionarSeries.h"
#include "shell/RepGrid.h"
#include "shell/logic/CursorEspera.h"
#include "shell/logic/Despacho.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The statistics report: the grid under the title, the series and the
// legend of the tab on every page; the daily table prints one year block
// per page.
class TRepEstat : public TRepGrid {
public:
    using TRepGrid::TRepGrid;
    // CriarRelatorio fills these before it hands the report over.
    QString TituloRelatorio, Serie, Observacao;
    void PreencherRelatorio() override
    {
        // The title is assigned after the base call, so it stands whatever the base has put there.
        TRepGrid::PreencherRelatorio();
        Titulo = TituloRelatorio;
    }
    // The header grows by the same 10 mm by which TopoTitulos moves the column titles down; the
    // two overrides must change together, or the titles would run into the extra lines or leave a
    // gap.
    double AlturaCabecalho() const override { return TRepGrid::AlturaCabecalho() + ALTURA_EXTRA; }
    void CabecalhoPagina(QList<TRelElemento> &elementos, int numeroPagina) override
    {
        TRepGrid::CabecalhoPagina(elementos, numeroPagina);
        const double largura = TamanhoPapel().width() - MargemEsquerda - MargemDireita;
        // The qualified call gives the position before the shift, which is where the freed strip
        // begins. The series line takes 0 to 4.5 mm of it and the legend 5 to 9.5 mm, so both fit
        // in the 10 mm.
        const double topo = TRepGrid::TopoTitulos();
        elementos << Rotulo(QStringLiteral("qrlSerieTitulo"), QStringLiteral("Série:"), QRectF(0, topo, 14, 4.5), 9,
                            true);
        elementos << Rotulo(QStringLiteral("qrlSerie"), Serie, QRectF(15, topo, largura - 15, 4.5), 9);
        elementos << Rotulo(QStringLiteral("qrlObservacao"), Observacao, QRectF(0, topo + 5, largura, 4.5), 7);
    }

protected:
    double TopoTitulos() const override { return TRepGrid::TopoTitulos() + ALTURA_EXTRA; }

private:
    static constexpr double ALTURA_EXTRA = 10;  // mm
};

}  // namespace

TFormCalcEstat::TFormCalcEstat(TTipoRegistro tipo, QWidget *parent)
    : TFormNaoPermanente(parent), TipoRegistroEstat(tipo), Estat(tipo)
{
    setWindowTitle(Estat.TituloJanela());
    resize(860, 560);

    gbSeries = new QGroupBox(QStringLiteral("Séries"), this);
    lblSerie = new QLabel(QStringLiteral("Série:"), gbSeries);
    cbSerie = new QComboBox(gbSeries);
    cbSerie->setObjectName(QStringLiteral("cbSerie"));
    cbSerie->setMinimumWidth(480);
    btnEscolherSeries = NovoBotaoProcurar(gbSeries, QStringLiteral("btnEscolherSeries"));
    auto *ls = new QHBoxLayout(gbSeries);
    ls->addWidget(lblSerie);
    ls->addWidget(cbSerie, 1);
    ls->addWidget(btnEscolherSeries);

    pgcDados = new QTabWidget(this);
    pgcDados->setObjectName(QStringLiteral("pgcDados"));
    // Indexed by table number, so the names must follow the order of TTabelaEstat and there must
    // be one for each table. They become object names with the prefixes tsh, tsg and pnl.
    static const char *nomes[] = {"DadosDiarios", "MediasMensais",   "TotaisMensais",   "MaximasMensais",
                                  "MinimasMensais", "NumDiasDeChuvaMensais", "MedicoesMensais", "SituacaoMensal"};
    for (int t = 0; t < NUM_TABELAS_ESTAT; ++t) {
        const auto tabela = TTabelaEstat(t);
        Paginas[t] = new QWidget(pgcDados);
        Paginas[t]->setObjectName(QStringLiteral("tsh") + QLatin1String(nomes[t]));
        Modelos[t] = new TModeloGradeEstat(Estat, tabela, this);
        Grades[t] = new QTableView(Paginas[t]);
        Grades[t]->setObjectName(QStringLiteral("tsg") + QLatin1String(nomes[t]));
        Grades[t]->setModel(Modelos[t]);
        Grades[t]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        Grades[t]->verticalHeader()->setVisible(false);
        Grades[t]->verticalHeader()->setDefaultSectionSize(20);
        // The widths are set after setModel because the header has no sections to resize until a
        // model gives it columns.
        const QList<int> &larguras = Estat.Larguras(tabela);
        for (int c = 0; c < larguras.size(); ++c)
            Grades[t]->setColumnWidth(c, larguras.at(c));
        Legendas[t] = new QLabel(Estat.Legenda(tabela), Paginas[t]);
        Legendas[t]->setObjectName(QStringLiteral("pnl") + QLatin1String(nomes[t]));
        auto *lp = new QVBoxLayout(Paginas[t]);
        lp->setContentsMargins(0, 0, 0, 0);
        lp->addWidget(Grades[t], 1);
        lp->addWidget(Legendas[t]);
    }
    tshGrafico = new QWidget(pgcDados);
    tshGrafico->setObjectName(QStringLiteral("tshGrafico"));
    chtGrafico = CriarVisaoGrafico(tshGrafico);
    chtGrafico->setObjectName(QStringLiteral("chtGrafico"));
    auto *lg = new QVBoxLayout(tshGrafico);
    lg->setContentsMargins(0, 0, 0, 0);
    lg->addWidget(chtGrafico);

    // The chart goes in as the second tab, so tab and table numbers differ: table 0 is tab 0, the
    // chart is tab 1 and table 1 is tab 2. Code that needs the tab of a table, or the reverse,
    // must go through the page widget.
    pgcDados->addTab(Paginas[0], Estat.TituloAba(TTabelaEstat::Diaria));
    pgcDados->addTab(tshGrafico, Estat.TituloAbaGrafico());
    for (int t = 1; t < NUM_TABELAS_ESTAT; ++t)
        pgcDados->addTab(Paginas[t], Estat.TituloAba(TTabelaEstat(t)));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gbSeries);
    layout->addWidget(pgcDados, 1);

    acEscolherSeries = CriarAcao(this, QStringLiteral("acEscolherSeries"), QStringLiteral("&Escolher Séries..."),
                                 QStringLiteral("Escolher Séries|Escolhe as séries que devem ser analisadas"),
                                 QKeySequence(Qt::CTRL | Qt::Key_R));
    acAbrirEstacao = CriarAcao(this, QStringLiteral("acAbrirEstacao"), QStringLiteral("&Abrir Estação..."),
                               QStringLiteral("Abrir Estação|Abre os dados da estação correspondente à série corrente"),
                               QKeySequence(Qt::CTRL | Qt::Key_E));
    RegistrarAcao(acEscolherSeries);
    RegistrarAcao(acAbrirEstacao);
    acCopiarTexto->setText(QStringLiteral("Copiar &Série"));
    DefinirDica(acCopiarTexto, QStringLiteral("Copiar Série|Copia os dados textuais da série selecionada para a "
                                              "Área de Transferência do Windows"));
    acCopiarTextoPara->setText(QStringLiteral("Copiar Série &para..."));
    DefinirDica(acCopiarTextoPara,
                QStringLiteral("Copiar Série para|Copia os dados textuais da série selecionada para arquivo texto"));
    // The lambda reads chtGrafico when it is called, so the command works on the window's current
    // chart view.
    CriarComandosGrafico([this]() -> QWidget * { return chtGrafico; });
    DefinirDica(acCopiarGraficoPara, QStringLiteral("Copiar Gráfico para|Copia o gráfico para arquivo (SVG ou PNG)"));
    MontarMenu(mmiSistema, {acFechar, nullptr, acEscolherSeries, acAbrirEstacao, nullptr, acConfigurarImpressao,
                            acVisualizarImpressao, acImprimir, nullptr, acSair});
    chtGrafico->setContextMenuPolicy(Qt::ActionsContextMenu);
    chtGrafico->addAction(acCopiarGrafico);
    chtGrafico->addAction(acCopiarGraficoPara);

    connect(acEscolherSeries, &QAction::triggered, this, [this] { Executar([this] { EscolherSeries(); }); });
    connect(btnEscolherSeries, &QPushButton::clicked, acEscolherSeries, &QAction::trigger);
    connect(acAbrirEstacao, &QAction::triggered, this, [this] { Executar([this] { AbrirEstacao(); }); });
    // The signal activated comes from the user's choice and not from setCurrentIndex, so filling
    // the combo loads nothing by itself; PreencherComboSeries calls MostrarSerie for that.
    connect(cbSerie, &QComboBox::activated, this, [this](int i) { Executar([this, i] { MostrarSerie(i); }); });
    // Connected after the tabs are added, since adding the first one already emits currentChanged,
    // and AtualizarComandos uses action pointers that have no value until they are created above.
    connect(pgcDados, &QTabWidget::currentChanged, this, [this] { AtualizarComandos(); });
}

TFormCalcEstat::~TFormCalcEstat() = default;

// Returns the window to the state with no series: the choice is dropped, the tabs that do not
// apply to this kind of record are hidden, and the chart is drawn with an empty title.
void TFormCalcEstat::Configurar()
{
    TFormNaoPermanente::Configurar();
    SeriesEscolhidas.clear();
    SerieAtual = -1;
    // Starts at 1 because the daily table stays visible for every kind of record. A hidden tab
    // keeps its index, so the order of the tabs is not disturbed.
    for (int t = 1; t < NUM_TABELAS_ESTAT; ++t) {
        const auto tabela = TTabelaEstat(t);
        pgcDados->setTabVisible(pgcDados->indexOf(Paginas[t]), Estat.TabelaAplicavel(tabela));
    }
    pgcDados->setCurrentIndex(0);  // the window opens on its first tab
    MostrarGrafico();
}

void TFormCalcEstat::AtualizarComandos()
{
    TFormNaoPermanente::AtualizarComandos();
    const bool leitor = Usuario().PodeLer();
    acEscolherSeries->setEnabled(leitor);
    btnEscolherSeries->setEnabled(leitor);
    // The test of SerieAtual must come first, as it keeps at() from being called with -1.
    acAbrirEstacao->setEnabled(leitor && SerieAtual >= 0
                               && !EhNulo(SeriesEscolhidas.at(SerieAtual).EstacaoCodigo)
                               && Despacho::ExisteEditor(tregEstacao));
}

void TFormCalcEstat::PrepararSelecao(TBSerieInfo &modelo) const
{
    // Stage and discharge ask the selection for series with MediaDiaria 1; for rainfall the field
    // keeps its initial value.
    if (TipoRegistroEstat != tregChuvas)
        modelo.MediaDiaria = 1;
}

void TFormCalcEstat::EscolherSeries()
{
    TBSerieInfo modelo;
    modelo.TipoRegistro = TipoRegistroEstat;
    PrepararSelecao(modelo);
    TVetorSerieInfo escolhidas;
    // Cancelling returns before anything is touched, so the series on show and the combo stay as
    // they are.
    if (SelecionarSeriesJanela(modelo, escolhidas, false, this) != RESULTADO_OK)
        return;
    SeriesEscolhidas = escolhidas;
    PreencherComboSeries();
    AtualizarComandos();
}

void TFormCalcEstat::PreencherComboSeries()
{
    cbSerie->clear();
    // No series is current until MostrarSerie has loaded one, so if the load below fails
    // AbrirEstacao has nothing to act on.
    SerieAtual = -1;
    const bool conectado = Banco() && Banco()->Conectado();
    for (const TBSerieInfo &s : SeriesEscolhidas) {
        // The station's name before the description when the station is in the inventory.
        QString texto = s.Descricao();
        if (conectado) {
            bool ok = false;
            // The first 8 characters of the description are read as the station code: "01234567"
            // gives 1234567. If they are not a whole number, ok is false, no search is made and
            // the description stands alone.
            const int codigo = texto.left(8).toInt(&ok);
            std::unique_ptr<TBRegistro> r = ok ? BuscarEstacao(AREA_PERMANENTE, 0, 0, codigo) : nullptr;
            // The cast gives null both for a station that was not found and for a record of
            // another type, and the text then stays as it was.
            if (const auto *e = dynamic_cast<const TBEstacao *>(r.get()))
                texto = e->Nome + QLatin1Char(' ') + texto;
        }
        // One item is added for each series, found in the inventory or not; this keeps the combo
        // index equal to the index in SeriesEscolhidas.
        cbSerie->addItem(texto);
    }
    if (cbSerie->count() > 0) {
        cbSerie->setCurrentIndex(0);
        MostrarSerie(0);
    }
}

QString TFormCalcEstat::TextoSerie() const { return cbSerie->currentText(); }

// Loads and shows the series at the given index, ignoring one out of range. The combo must already
// stand on that index, because the chart title is taken from its current text.
void TFormCalcEstat::MostrarSerie(int indice)
{
    if (indice < 0 || indice >= SeriesEscolhidas.size())
        return;
    const TBSerieInfo &serie = SeriesEscolhidas.at(indice);
    // The busy cursor for the whole load: reading, the engine, the tables and the chart.
    TCursorEspera cursor;
    TListaRegistros registros = LerPeriodoSerie(TipoRegistroEstat, serie);  // a failure keeps the series shown
    // The engine keeps pointers into the records: the old ones go after the new ones are given.
    TVetorObj lista;
    // These are plain pointers with no ownership. They stay valid when the list is moved into
    // m_registros below, since the move does not relocate the records themselves.
    for (const auto &r : registros)
        lista << r.get();
    // Both years stay 0 when either end of the period is null. A period from 01/10/1960 to
    // 30/09/1985 gives 1960 and 1985; the day and month are not used.
    int dia, mes, anoInicial = 0, anoFinal = 0;
    if (!EhNulo(serie.Inicio) && !EhNulo(serie.Fim)) {
        DecodificarData(serie.Inicio, dia, mes, anoInicial);
        DecodificarData(serie.Fim, dia, mes, anoFinal);
    }
    Estat.Mostrar(lista, anoInicial, anoFinal);
    m_registros = std::move(registros);
    SerieAtual = indice;
    // The models are told to reload after Estat has the new data, otherwise the grids would go on
    // showing the previous series.
    for (TModeloGradeEstat *m : Modelos)
        m->Recarregar();
    MostrarGrafico();
    AtualizarComandos();
}

void TFormCalcEstat::MostrarGrafico()
{
    if (!chtGrafico->chart())
        return;
    // With no current series the title is empty, whatever text the combo holds.
    AplicarModeloGrafico(*chtGrafico->chart(), ModeloGraficoEstat(Estat, SerieAtual >= 0 ? TextoSerie() : QString()));
}

void TFormCalcEstat::AbrirEstacao()
{
    if (SerieAtual < 0)
        return;
    std::unique_ptr<TBRegistro> estacao =
        BuscarEstacao(AREA_PERMANENTE, 0, 0, SeriesEscolhidas.at(SerieAtual).EstacaoCodigo);
    if (estacao)
        Despacho::AbrirJanelaRegistro(std::move(estacao));
}

bool TFormCalcEstat::TabelaAtiva(TTabelaEstat &tabela) const
{
    // Compares page widgets and not tab numbers, since the chart tab sits between the first two
    // tables. On the chart tab the argument is left unwritten, so callers must look at the result
    // before using it.
    for (int t = 0; t < NUM_TABELAS_ESTAT; ++t)
        if (pgcDados->currentWidget() == Paginas[t]) {
            tabela = TTabelaEstat(t);
            return true;
        }
    return false;
}

QString TFormCalcEstat::TextoDados()
{
    TTabelaEstat tabela;
    const bool grade = TabelaAtiva(tabela);
    // The null pointer tells the engine that the chart tab is in front; tabela has no value in
    // that case and must not be passed.
    return Estat.TextoDados(TextoSerie(), grade ? &tabela : nullptr, SeparadorCampos);
}

std::unique_ptr<TRepDados> TFormCalcEstat::CriarRelatorio()
{
    TTabelaEstat tabela;
    // The chart tab prints a model built anew from Estat, so the report does not depend on the
    // chart on screen. Its name is put together from the title of the daily table, " de " and the
    // name of the kind.
    if (!TabelaAtiva(tabela)) {
        auto r = std::make_unique<TRepGrafico>();
        r->NomeGrafico = Estat.TituloAba(TTabelaEstat::Diaria) + QStringLiteral(" de ") + Estat.NomeTipo();
        r->GraficoOrigem = ModeloGraficoEstat(Estat, TextoSerie());
        return r;
    }
    auto r = std::make_unique<TRepEstat>(Modelos[int(tabela)]);
    r->LerGrade(*Grades[int(tabela)]);
    r->TituloRelatorio = Estat.TituloAba(tabela) + QStringLiteral(" de ") + Estat.NomeTipo();
    r->Serie = TextoSerie();
    r->Observacao = Estat.Legenda(tabela);
    // Sets the page length to one year's block of the daily table. With no years loaded there is
    // no block to measure by, and the report keeps its own page length.
    if (tabela == TTabelaEstat::Diaria && Estat.NumAnos() > 0)
        r->LinhasPorPagina = Estat.LinhasPorBloco();
    return r;
}

namespace {

template <typename F>
void AbrirComEspera()
{
    // The cursor object lives to the end of the function, so the busy cursor covers both the
    // building of the window and its opening.
    TCursorEspera cursor;
    AbrirFilho(new F);
}

}  // namespace

// The template needs a window type, so these plain functions without arguments give the
// registrations below something to name.
void AbrirCalcEstatCotas() { AbrirComEspera<TFormCalcEstatCotas>(); }
void AbrirCalcEstatVazoes() { AbrirComEspera<TFormCalcEstatVazoes>(); }
void AbrirCalcEstatChuvas() { AbrirComEspera<TFormCalcEstatChuvas>(); }

REGISTRAR_FUNCAO(tfuCalcEstatCotas, AbrirCalcEstatCotas)
REGISTRAR_FUNCAO(tfuCalcEstatVazoes, AbrirCalcEstatVazoes)
REGISTRAR_FUNCAO(tfuCalcEstatChuvas, AbrirCalcEstatChuvas)
