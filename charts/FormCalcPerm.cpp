/*
 * Calculates the duration curve of a series and shows it as a table, a chart and a summary. The
 * base class handles the choice of the series and calls Calcular, which checks the period, has
 * Perm read and compute the series, and then refreshes the three displays. Perm holds the results,
 * and the index of tbcSerie picks the curve that is shown, copied or printed. The period texts of
 * the last calculation are kept apart from the boxes, which the user may edit afterwards. Both the
 * window and the printed report draw the chart from ModeloCurva.
 */
#include "charts/FormCalcPerm.h"

#include "charts/AdaptadorGrafico.h"
#include "charts/FormPropGraficosSerieTempo.h"
#include "core/Config.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "core/Pastas.h"
#include "shell/FormPrincipal.h"
#include "shell/RepGrid.h"
#include "shell/logic/CursorEspera.h"
#include "shell/logic/Despacho.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Background of the first column of the summary, which holds the names of the rows.
const QColor PRATA(192, 192, 192);
// Rows in one block of the printed curve table; the height of the table's band is worked out from
// it.
constexpr int LINHAS_BLOCO = 25;

// Parameter lines under the title of both reports.
QList<TRelElemento> Parametros(const QString &serie, const QString &tipo, const QString &inicio, const QString &fim,
                               const QString &rotulo, const QString &curva, double largura, double topo)
{
    // Makes a 9-point label, bold on request, so the lines below differ just in name, text and
    // place.
    auto rotuloRel = [](const QString &nome, const QString &texto, const QRectF &r, bool negrito = false) {
        TRelElemento e;
        e.nome = nome;
        e.texto = texto;
        e.rect = r;
        e.tamanho = 9;
        e.negrito = negrito;
        return e;
    };
    QList<TRelElemento> l;
    // The frame is 17 mm high. The three lines start at 4.5, 8.5 and 12.5 mm and are 4 mm high, so
    // the last ends at 16.5 mm, just inside it; a further line would need a taller frame.
    TRelElemento caixa;
    caixa.nome = QStringLiteral("qrsParametros");
    caixa.rect = QRectF(0, topo, largura, 17);
    caixa.bordas = relBordaTodas;
    l << caixa;
    l << rotuloRel(QStringLiteral("qrlParametros"), QStringLiteral(" Parâmetros"), QRectF(1, topo + 0.5, 40, 4), true);
    l << rotuloRel(QStringLiteral("qrlSerieTitulo"), QStringLiteral("Série:"), QRectF(3, topo + 4.5, 35, 4));
    l << rotuloRel(QStringLiteral("qrlSerie"), serie, QRectF(38, topo + 4.5, largura - 40, 4));
    l << rotuloRel(QStringLiteral("qrlTipoTitulo"), QStringLiteral("Tipo de cálculo:"), QRectF(3, topo + 8.5, 35, 4));
    l << rotuloRel(QStringLiteral("qrlTipo"), tipo, QRectF(38, topo + 8.5, 60, 4));
    l << rotuloRel(QStringLiteral("qrlPeriodoTitulo"), QStringLiteral("Período de cálculo:"),
                   QRectF(3, topo + 12.5, 35, 4));
    l << rotuloRel(QStringLiteral("qrlPeriodo"), inicio + QStringLiteral(" a ") + fim, QRectF(38, topo + 12.5, 60, 4));
    // This line stands below the frame, from 18 to 22.5 mm. Both reports set aside 24 mm for the
    // whole group, so that figure has to grow if anything is added here.
    l << rotuloRel(QStringLiteral("qrlPermTitulo"), rotulo, QRectF(0, topo + 18, 30, 4.5), true);
    l << rotuloRel(QStringLiteral("qrlPerm"), curva, QRectF(30, topo + 18, largura - 30, 4.5));
    return l;
}

// The curve: parameters, the table in blocks of 25 rows side by side, and the chart.
class TRepPermCurva : public TRepDados {
public:
    // CriarRelatorio fills these fields before handing the report over; Compor just lays them out
    // and computes nothing from the series.
    QString TituloJanela, Serie, Tipo, Inicio, Fim, Curva;
    QStringList Cabecalhos;
    QList<QStringList> Linhas;
    TModeloGrafico Grafico;

    void PreencherRelatorio() override
    {
        TRepDados::PreencherRelatorio();
        Titulo = TituloJanela;
    }

protected:
    // Adds three bands from top to bottom: the parameters, the table and the chart. Positions
    // inside a band count from its own top, hence the 0 passed to Parametros.
    void Compor(TRelCompositor &c) override
    {
        const double largura = c.LarguraFaixa();
        c.AdicionarFaixa(24, Parametros(Serie, Tipo, Inicio, Fim, QStringLiteral("Permanência:"), Curva, largura, 0));
        // A block is 16 + 24 = 40 mm wide and the gap is 10 mm, so blocks start every 50 mm.
        constexpr double alturaLinha = 4.2, larguraPerm = 16, larguraValor = 24, deslocamento = larguraPerm + larguraValor + 10;
        QList<TRelElemento> tabela;
        // Division rounded up: 60 rows give (60 + 24) / 25 = 3 blocks, at 0, 50 and 100 mm, the
        // last with 10 rows. No rows give no blocks, and so no headings either.
        const int blocos = (int(Linhas.size()) + LINHAS_BLOCO - 1) / LINHAS_BLOCO;
        for (int b = 0; b < blocos; ++b) {
            const double x = b * deslocamento;
            for (int k = 0; k < 2 && k < Cabecalhos.size(); ++k)
                tabela << Rotulo(QStringLiteral("qrlCabecalho%1").arg(k + 1), QLatin1Char(' ') + Cabecalhos.at(k),
                                 QRectF(x + k * larguraPerm, 0, k ? larguraValor : larguraPerm, alturaLinha), 8, true);
            // Row i of block b is row b * 25 + i of the curve; the second condition ends the last
            // block where the rows run out.
            for (int i = 0; i < LINHAS_BLOCO && b * LINHAS_BLOCO + i < Linhas.size(); ++i) {
                const QStringList &l = Linhas.at(b * LINHAS_BLOCO + i);
                // One line is skipped for the headings, so the first row starts at 4.2 mm.
                const double y = (i + 1) * alturaLinha;
                // value() gives an empty text when the row is short of a column, where at() would
                // be out of range.
                tabela << Rotulo(QStringLiteral("qrlPerm"), QLatin1Char(' ') + l.value(0),
                                 QRectF(x, y, larguraPerm, alturaLinha), 8, false, false, int(Qt::AlignRight));
                tabela << Rotulo(QStringLiteral("qrlValor"), QLatin1Char(' ') + l.value(1),
                                 QRectF(x + larguraPerm, y, larguraValor, alturaLinha), 8, false, false,
                                 int(Qt::AlignRight));
            }
        }
        // The band has room for a full block and its headings, 26 * 4.2 + 3 = 112.2 mm, however
        // few rows there are, so the chart below keeps its place.
        c.AdicionarFaixa((LINHAS_BLOCO + 1) * alturaLinha + 3, tabela);
        const double altura = largura * 0.5;
        TRelElemento g;
        g.tipo = TRelElemento::Figura;
        g.nome = QStringLiteral("qrchtGrafico");
        g.rect = QRectF(0, 5, largura, altura);
        g.bordas = relBordaTodas;
        // Converts millimetres to pixels at 96 per inch: a width of 190 mm gives 718 pixels and
        // its height of 95 mm gives 359. The image thus has the proportions of the rectangle it
        // fills.
        g.figura = DesenharModeloGrafico(Grafico, QSize(qRound(largura * 96 / 25.4), qRound(altura * 96 / 25.4)));
        c.AdicionarFaixa(altura + 5, {Rotulo(QStringLiteral("qrlGrafico"), QStringLiteral("Gráfico:"),
                                             QRectF(0, 0, 30, 4.5), 9, true),
                                      g});
    }
};

// The summary: the parameters on every page and the summary grid.
class TRepPermResumo : public TRepGrid {
public:
    using TRepGrid::TRepGrid;
    QString TituloJanela, Serie, Tipo, Inicio, Fim;
    void PreencherRelatorio() override
    {
        TRepGrid::PreencherRelatorio();
        Titulo = TituloJanela;
    }
    // Must grow by the same amount as TopoTitulos, so that the parameters get their strip between
    // the base header and the column titles.
    double AlturaCabecalho() const override { return TRepGrid::AlturaCabecalho() + EXTRA; }
    void CabecalhoPagina(QList<TRelElemento> &elementos, int numeroPagina) override
    {
        TRepGrid::CabecalhoPagina(elementos, numeroPagina);
        const double largura = TamanhoPapel().width() - MargemEsquerda - MargemDireita;
        // Placed at the base position, before the shift, where the strip begins. The curve text is
        // empty because the summary covers all the curves.
        elementos << Parametros(Serie, Tipo, Inicio, Fim, QStringLiteral("Resumo:"), QString(), largura,
                                TRepGrid::TopoTitulos());
    }

protected:
    double TopoTitulos() const override { return TRepGrid::TopoTitulos() + EXTRA; }

private:
    static constexpr double EXTRA = 24;
};

// Describes the chart of one curve without touching any widget. The horizontal axis is fixed at 0
// to 100 because it is a percentage; the vertical one is not fixed here.
TModeloGrafico ModeloCurva(const TPermanenciaSerie &perm, const QString &titulo, int curva)
{
    TModeloGrafico m;
    m.titulo = titulo;
    m.eixoX.titulo = QStringLiteral("Permanência (%)");
    m.eixoX.fixo = true;
    m.eixoX.minimo = 0;
    m.eixoX.maximo = 100;
    m.eixoX.formato = QStringLiteral("0");
    m.eixoY.titulo = perm.TituloValor();
    m.eixoY.formato = QStringLiteral("0.0");
    TSerieGrafico s;
    s.cor = Qt::blue;
    s.pontos = perm.PontosCurva(curva);
    m.series << s;
    return m;
}

}  // namespace

TFormCalcPerm::TFormCalcPerm(TTipoRegistro tipo, QWidget *parent)
    : TFormAnaliseSerie(tipo, parent), Perm(tipo)
{
    setWindowTitle(Perm.TituloJanela());
    resize(860, 580);

    // Six columns: the second row holds a label, the combo, a label, the two period boxes and, in
    // the last, the button that FecharParametros adds.
    QGridLayout *lp = MontarParametros(6);
    cbTipoSerie = new QComboBox(gbParam);
    cbTipoSerie->setObjectName(QStringLiteral("cbTipoSerie"));
    meInicio = new QLineEdit(gbParam);
    meInicio->setObjectName(QStringLiteral("meInicio"));
    meFim = new QLineEdit(gbParam);
    meFim->setObjectName(QStringLiteral("meFim"));
    for (QLineEdit *e : {meInicio, meFim}) {
        // The mask is set before FecharParametros connects textChanged, because setting it can
        // change the text and the commands do not exist yet.
        e->setInputMask(QStringLiteral("99/9999;_"));
        e->setFixedWidth(80);
    }
    lp->addWidget(new QLabel(QStringLiteral("Tipo de cálculo:"), gbParam), 1, 0);
    lp->addWidget(cbTipoSerie, 1, 1);
    lp->addWidget(new QLabel(QStringLiteral("Período de cálculo:"), gbParam), 1, 2);
    lp->addWidget(meInicio, 1, 3);
    lp->addWidget(meFim, 1, 4);
    lp->setColumnStretch(1, 1);
    FecharParametros(meInicio, meFim, QStringLiteral("mm/yyyy"));

    pgcPerm = new QTabWidget(this);
    pgcPerm->setObjectName(QStringLiteral("pgcPerm"));
    tshSerie = new QWidget(pgcPerm);
    tshSerie->setObjectName(QStringLiteral("tshSerie"));
    tshResumo = new QWidget(pgcPerm);
    tshResumo->setObjectName(QStringLiteral("tshResumo"));
    pgcPerm->addTab(tshSerie, QStringLiteral("Curva"));
    pgcPerm->addTab(tshResumo, QStringLiteral("Resumo"));

    tbcSerie = new QTabBar(tshSerie);
    tbcSerie->setObjectName(QStringLiteral("tbcSerie"));
    tbcSerie->setExpanding(false);
    // The tab index is passed on to Perm as the curve number, so the tabs must keep the order of
    // NomesCurvas.
    for (const QString &n : TPermanenciaSerie::NomesCurvas())
        tbcSerie->addTab(n);
    ModeloPerm = new QStandardItemModel(0, 2, this);
    ModeloPerm->setHorizontalHeaderLabels(Perm.CabecalhosCurva());
    tsgPerm = new QTableView(tshSerie);
    tsgPerm->setObjectName(QStringLiteral("tsgPerm"));
    tsgPerm->setModel(ModeloPerm);
    tsgPerm->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tsgPerm->verticalHeader()->setVisible(false);
    tsgPerm->verticalHeader()->setDefaultSectionSize(20);
    tsgPerm->setColumnWidth(0, 64);
    tsgPerm->setColumnWidth(1, 91);
    // The two columns take 64 + 91 = 155 pixels, which leaves 25 for the frame and the scroll bar.
    tsgPerm->setFixedWidth(180);
    chtGrafico = CriarVisaoGrafico(tshSerie);
    chtGrafico->setObjectName(QStringLiteral("chtGrafico"));
    pnlParamPerm1 = new QLabel(tshSerie);
    pnlParamPerm1->setObjectName(QStringLiteral("pnlParamPerm1"));
    auto *ls = new QVBoxLayout(tshSerie);
    ls->addWidget(tbcSerie);
    auto *lc = new QHBoxLayout;
    lc->addWidget(tsgPerm);
    lc->addWidget(chtGrafico, 1);
    ls->addLayout(lc, 1);
    ls->addWidget(pnlParamPerm1);

    // Row 0 is the complete curve and rows 1 to 12 are the other ones; column 0 holds the names
    // and the remaining 20 the values. The names are written once here, and MostrarResumo leaves
    // that column alone.
    ModeloResumo = new QStandardItemModel(13, 21, this);
    ModeloResumo->setHorizontalHeaderLabels(TPermanenciaSerie::CabecalhosResumo());
    for (int r = 0; r < 13; ++r) {
        auto *item = new QStandardItem(r == 0 ? QStringLiteral("Completa") : TPermanenciaSerie::NomesCurvas().at(r));
        item->setBackground(PRATA);
        ModeloResumo->setItem(r, 0, item);
    }
    tsgResumo = new QTableView(tshResumo);
    tsgResumo->setObjectName(QStringLiteral("tsgResumo"));
    tsgResumo->setModel(ModeloResumo);
    tsgResumo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tsgResumo->verticalHeader()->setVisible(false);
    tsgResumo->setColumnWidth(0, 55);
    for (int c = 1; c < 21; ++c)
        tsgResumo->setColumnWidth(c, 40);
    pnlParamPerm2 = new QLabel(tshResumo);
    pnlParamPerm2->setObjectName(QStringLiteral("pnlParamPerm2"));
    auto *lr = new QVBoxLayout(tshResumo);
    lr->addWidget(tsgResumo, 1);
    lr->addWidget(pnlParamPerm2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gbParam);
    layout->addWidget(pgcPerm, 1);

    // Called once the group and the chart exist, as the base class attaches its commands to both.
    MontarComandosAnalise(QStringLiteral("Calcular|Calcula a curva de permanência considerando os parâmetros correntes"));
    // Connected after the tabs are in, since adding the first one changes the current index and
    // MostrarCurva would then run before ModeloPerm exists.
    connect(tbcSerie, &QTabBar::currentChanged, this, [this] {
        MostrarCurva();
        MostrarGraficoCurva();
    });
    // The base class watches the two period boxes but not this combo, whose choice also decides
    // whether Calcular is enabled.
    connect(cbTipoSerie, &QComboBox::currentIndexChanged, this, [this] { AtualizarComandos(); });
}

void TFormCalcPerm::Configurar()
{
    TFormAnaliseSerie::Configurar();
    // Adding the first item to an empty combo selects it and emits currentIndexChanged; blocking
    // the signals avoids command updates on a half-filled list.
    cbTipoSerie->blockSignals(true);
    cbTipoSerie->clear();
    cbTipoSerie->addItem(TPermanenciaSerie::TextoTipo(TIPO_PERM_DIARIO), TIPO_PERM_DIARIO);
    cbTipoSerie->addItem(TPermanenciaSerie::TextoTipo(TIPO_PERM_MENSAL), TIPO_PERM_MENSAL);
    // Leaves no type selected, so ParametrosProntos stays false until the user makes a choice.
    cbTipoSerie->setCurrentIndex(-1);
    cbTipoSerie->blockSignals(false);
    MostrarGraficoCurva();
}

int TFormCalcPerm::TipoCalculo() const
{
    // The type code travels as the data of the item, so the order of the items is free. The 0
    // stands for no choice, which requires the real codes to be above 0.
    return cbTipoSerie->currentIndex() < 0 ? 0 : cbTipoSerie->currentData().toInt();
}

bool TFormCalcPerm::ParametrosProntos() const
{
    return TipoCalculo() > 0;
}

void TFormCalcPerm::Calcular()
{
    if (!TemSerie)
        return;
    double inicio, fim;
    // The try covers the checks alone: invalid input ends in a message here, while a failure to
    // read or compute leaves this method as an exception.
    try {
        TPermanenciaSerie::ValidarPeriodoPerm(meInicio->text(), meFim->text(), inicio, fim);
        if (TipoCalculo() <= 0)
            throw EUDadoInvalido(QStringLiteral("O dado \"Tipo de cálculo\" deve ser preenchido."));
    } catch (const EUDadoInvalido &e) {
        MostrarDadoInvalido(e.Mensagem());
        return;
    }
    TCursorEspera cursor;
    // Works on a copy, so SerieAnalise takes the new period just when reading and computing have
    // both succeeded.
    TBSerieInfo serie = SerieAnalise;
    serie.Inicio = inicio;
    serie.Fim = fim;
    TVetorData datas;
    TVetorFloat valores;
    Perm.ObterSerie(serie, TipoCalculo(), datas, valores);
    Perm.Calcular(datas, valores);
    SerieAnalise = serie;
    m_tipoCalculado = TipoCalculo();
    // Keeps the period as it was typed for this calculation, for the chart title. These are texts
    // of this class, not the private box pointers of the same names in the base class.
    m_inicio = meInicio->text();
    m_fim = meFim->text();
    const QString parametros = TPermanenciaSerie::TextoParametros(edtSerie->text(), m_tipoCalculado, m_inicio, m_fim);
    pnlParamPerm1->setText(parametros);
    pnlParamPerm2->setText(parametros);
    // The displays come last because they read Perm, and the chart title also needs SerieAnalise
    // and the period texts set above.
    MostrarCurva();
    MostrarGraficoCurva();
    MostrarResumo();
}

void TFormCalcPerm::MostrarCurva()
{
    // Removing the rows keeps the column headings, which clearing the whole model would drop.
    ModeloPerm->removeRows(0, ModeloPerm->rowCount());
    for (const QStringList &l : Perm.LinhasCurva(tbcSerie->currentIndex())) {
        QList<QStandardItem *> itens;
        for (const QString &t : l) {
            auto *i = new QStandardItem(t);
            i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            itens << i;
        }
        // The model takes ownership of the items, so they are not deleted here.
        ModeloPerm->appendRow(itens);
    }
}

void TFormCalcPerm::MostrarGraficoCurva()
{
    const QString titulo = Perm.Calculado()
                               ? TPermanenciaSerie::TituloGrafico(SerieAnalise.EstacaoCodigo, m_inicio, m_fim,
                                                                  tbcSerie->currentIndex())
                               : QString();  // nothing computed: no station and no dates
    // Also runs before any calculation, from Configurar, and then draws the model under an empty
    // title.
    if (chtGrafico->chart())
        AplicarModeloGrafico(*chtGrafico->chart(), ModeloCurva(Perm, titulo, tbcSerie->currentIndex()));
}

void TFormCalcPerm::MostrarResumo()
{
    const QList<QStringList> linhas = Perm.LinhasResumo();
    // Columns start at 1 to keep the row names. setItem takes ownership of the new item and
    // deletes the one it replaces, so repeated calculations do not pile up items.
    for (int r = 0; r < linhas.size(); ++r)
        for (int c = 1; c < linhas.at(r).size(); ++c) {
            auto *i = new QStandardItem(linhas.at(r).at(c));
            i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            ModeloResumo->setItem(r, c, i);
        }
}

QString TFormCalcPerm::TextoDados()
{
    // The page in front decides between the summary and the curve; the curve number is passed in
    // both cases.
    return Perm.TextoDados(edtSerie->text(), TipoCalculo(), meInicio->text(), meFim->text(),
                           pgcPerm->currentWidget() == tshResumo, tbcSerie->currentIndex(), SeparadorCampos);
}

std::unique_ptr<TRepDados> TFormCalcPerm::CriarRelatorio()
{
    const QString tipo = TPermanenciaSerie::TextoTipo(TipoCalculo());
    // The summary prints from its grid, on landscape paper for its 21 columns. The curve report
    // instead takes its rows and its chart from Perm.
    if (pgcPerm->currentWidget() == tshResumo) {
        auto r = std::make_unique<TRepPermResumo>(ModeloResumo);
        r->LerGrade(*tsgResumo);
        r->TituloJanela = windowTitle();
        r->Serie = edtSerie->text();
        r->Tipo = tipo;
        r->Inicio = meInicio->text();
        r->Fim = meFim->text();
        r->Orientacao = QPageLayout::Landscape;
        return r;
    }
    auto r = std::make_unique<TRepPermCurva>();
    r->TituloJanela = windowTitle();
    r->Serie = edtSerie->text();
    r->Tipo = tipo;
    r->Inicio = meInicio->text();
    r->Fim = meFim->text();
    r->Curva = tbcSerie->tabText(tbcSerie->currentIndex());
    r->Cabecalhos = Perm.CabecalhosCurva();
    // Asked from Perm with the same tab index as the name above and the chart below, so the three
    // parts of the report belong to one curve.
    r->Linhas = Perm.LinhasCurva(tbcSerie->currentIndex());
    // Same rule as in MostrarGraficoCurva: with nothing calculated the title is empty. A change to
    // one must be made in the other, or the paper and the screen would differ.
    const QString titulo = Perm.Calculado() ? TPermanenciaSerie::TituloGrafico(SerieAnalise.EstacaoCodigo, m_inicio,
                                                                               m_fim, tbcSerie->currentIndex())
                                            : QString();
    r->Grafico = ModeloCurva(Perm, titulo, tbcSerie->currentIndex());
    return r;
}

namespace {

template <typename F>
void AbrirCalcPerm()
{
    // Held until the function returns, so it covers building the window as well as opening it.
    TCursorEspera cursor;
    AbrirFilho(new F);
}

}  // namespace

// Functions without arguments, one for each kind of record, for the registrations below to refer
// to.
void AbrirCalcPermCotas() { AbrirCalcPerm<TFormCalcPermCotas>(); }
void AbrirCalcPermVazoes() { AbrirCalcPerm<TFormCalcPermVazoes>(); }
void AbrirCalcPermChuvas() { AbrirCalcPerm<TFormCalcPermChuvas>(); }

REGISTRAR_FUNCAO(tfuCalcPermCotas, AbrirCalcPermCotas)
REGISTRAR_FUNCAO(tfuCalcPermVazoes, AbrirCalcPermVazoes)
REGISTRAR_FUNCAO(tfuCalcPermChuvas, AbrirCalcPermChuvas)
