/*
 * Turns a daily discharge series, a range of years and a duration into annual minima, plotting
 * positions and a fitted curve, and shows them as tables, two discharge values, a chart and a
 * printable report. Calcular validates the years, reads the daily vectors and passes them to
 * Minimas, the single result object that the tables, the chart, the text copy and the report read
 * afterwards. The window does no statistics itself: it only places the rows and texts that Minimas
 * returns. ModeloMinimas builds the chart for both screen and paper, so the two agree.
 */
#include "charts/FormCalcVazaoMinima.h"

#include "charts/AdaptadorGrafico.h"
#include "charts/FormPropGraficosSerieTempo.h"
#include "calc/CalcSeries.h"
#include "core/Config.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "core/Pastas.h"
#include "shell/FormPrincipal.h"
#include "shell/logic/CursorEspera.h"
#include "shell/logic/Despacho.h"
#include "shell/logic/RepDados.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Replaces the rows of a table. Removing rows, rather than clearing the model, keeps the column
// headings set in the constructor. Each item belongs to the model once its row is appended, so
// nothing is deleted here; an empty list simply leaves an empty table.
void Preencher(QStandardItemModel *m, const QList<QStringList> &linhas)
{
    m->removeRows(0, m->rowCount());
    for (const QStringList &l : linhas) {
        QList<QStandardItem *> itens;
        for (const QString &t : l) {
            auto *i = new QStandardItem(t);
            i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            itens << i;
        }
        m->appendRow(itens);
    }
}

// Describes the chart without drawing it: red points for the plotting positions and a blue series
// for the fit, both taken from the same result. The window applies this model to its live chart
// and the report draws it into a picture, so a change here shows in both.
TModeloGrafico ModeloMinimas(const TVazaoMinimaSerie &v, const QString &titulo)
{
    TModeloGrafico m;
    m.titulo = titulo;
    m.legenda = true;
    m.posicaoLegenda = TPosicaoLegenda::Acima;
    m.eixoX.titulo = QStringLiteral("Tempo de retorno (anos)");
    m.eixoX.formato = QStringLiteral("###0");
    m.eixoY.titulo = QStringLiteral("Vazão (m3/s)");
    m.eixoY.formato = QStringLiteral("#####0.0");
    TSerieGrafico pp;
    pp.tipo = TTipoSerieGrafico::Ponto;
    pp.nome = QStringLiteral("Posição de Plotagem");
    pp.cor = Qt::red;
    pp.corMarcas = Qt::red;
    pp.tamanhoMarcas = 7;
    pp.pontos = v.PontosPosicao();
    TSerieGrafico aj;
    aj.nome = QStringLiteral("Ajuste de Weibull");
    aj.cor = Qt::blue;
    aj.pontos = v.PontosAjuste();
    m.series << pp << aj;
    return m;
}

// The report: parameters, the three tables (the rows past the limit in the
// continuation band), Qt,10 and Qt,5, and the chart.
class TRepVazaoMinima : public TRepDados {
public:
    QString TituloJanela, Serie, AnoInicial, AnoFinal, Duracao, Qt10, Qt5;
    QList<QStringList> Tabelas[3];
    TModeloGrafico Grafico;

    // The title is set after the base has filled its own fields, so the window's title is the one
    // that stands.
    void PreencherRelatorio() override
    {
        TRepDados::PreencherRelatorio();
        Titulo = TituloJanela;
    }
    // Rows each table may print beside the others before it continues in a second band. Compor
    // derives its vertical positions from this limit, so it has to fit the page height in each
    // orientation.
    int LimiteLinhas() const { return Orientacao == QPageLayout::Landscape ? 30 : 50; }

protected:
    // Lays the page out in millimetres as two or three bands: parameters with the tables and the
    // two discharges, the continuation rows if there are any, and the chart. Elements are
    // collected in lists first because a band's height is known only after all three tables have
    // been measured.
    void Compor(TRelCompositor &c) override
    {
        const double largura = c.LarguraFaixa();
        constexpr double h = 3.9;  // mm per row
        QList<TRelElemento> detalhe;
        TRelElemento caixa;
        caixa.nome = QStringLiteral("qrsParametros");
        caixa.rect = QRectF(0, 0, largura, 17);
        caixa.bordas = relBordaTodas;
        detalhe << caixa;
        detalhe << Rotulo(QStringLiteral("qrlParametros"), QStringLiteral(" Parâmetros"), QRectF(1, 0.5, 40, 4), 9, true);
        const QStringList titulos{QStringLiteral("Série:"), QStringLiteral("Período:"), QStringLiteral("Duração (dias):")};
        const QStringList valores{Serie, AnoInicial + QStringLiteral(" a ") + AnoFinal, Duracao};
        for (int i = 0; i < 3; ++i) {
            detalhe << Rotulo(QStringLiteral("qrlParamTitulo%1").arg(i + 1), titulos.at(i), QRectF(3, 4.5 + 4 * i, 30, 4), 9);
            detalhe << Rotulo(QStringLiteral("qrlParam%1").arg(i + 1), valores.at(i), QRectF(35, 4.5 + 4 * i, largura - 37, 4), 9);
        }
        static const QStringList rotulos{QStringLiteral("Vazões mínimas:"), QStringLiteral("Posição de plotagem:"),
                                         QStringLiteral("Ajuste de Weibull:")};
        const QStringList cabecalhos[3] = {TVazaoMinimaSerie::CabecalhosMinimas(), TVazaoMinimaSerie::CabecalhosPosicao(),
                                           TVazaoMinimaSerie::CabecalhosAjuste()};
        // Left edges of the three tables. With columns of 18 mm, two columns end at 36, four
        // starting at 42 end at 114, and three starting at 120 end at 174. Adding a column or
        // widening one means moving the edges to its right.
        const double x0[3] = {0, 42, 120};
        const double largCol = 18;
        const double topo = 20;
        const int limite = LimiteLinhas();
        QList<TRelElemento> continuacao;
        int maiorResto = 0, maiorDetalhe = 0;
        for (int t = 0; t < 3; ++t) {
            detalhe << Rotulo(QStringLiteral("qrlTabela%1").arg(t + 1), rotulos.at(t), QRectF(x0[t], topo, 60, 4.5), 9, true);
            for (int k = 0; k < cabecalhos[t].size(); ++k)
                detalhe << Rotulo(QStringLiteral("qrlCabecalho%1").arg(t + 1), QLatin1Char(' ') + cabecalhos[t].at(k),
                                  QRectF(x0[t] + k * largCol, topo + 5, largCol, h), 7, true);
            const QList<QStringList> &linhas = Tabelas[t];
            for (int i = 0; i < linhas.size(); ++i) {
                // Rows from the limit on go to the continuation band, whose positions restart at
                // its own top. In portrait, row index 49 lies at 25 + 50 * 3.9 = 220 mm of the
                // first band, and row index 50 at 10 mm of the second. The columns keep the same x
                // in both.
                const bool cont = i >= limite;
                const double y = cont ? 10 + (i - limite) * h : topo + 5 + (i + 1) * h;
                for (int k = 0; k < linhas.at(i).size(); ++k) {
                    const TRelElemento e = Rotulo(QStringLiteral("qrlCelula%1").arg(t + 1), QLatin1Char(' ') + linhas.at(i).at(k),
                                                  QRectF(x0[t] + k * largCol, y, largCol, h), 7, false, false, int(Qt::AlignRight));
                    (cont ? continuacao : detalhe) << e;
                }
            }
            maiorDetalhe = qMax(maiorDetalhe, int(qMin<qsizetype>(linhas.size(), limite)));
            // A table shorter than the limit gives a negative remainder, which the starting value
            // of 0 absorbs. With 55 rows in portrait the remainder is 5, and the continuation band
            // is 10 + 5 * 3.9 + 2 = 31.5 mm high.
            maiorResto = qMax(maiorResto, int(linhas.size()) - limite);
        }
        // The discharges go below the longest table, counting its heading row: with 3 rows at
        // most, 25 + 4 * 3.9 + 2 = 42.6 mm.
        const double fimTabelas = topo + 5 + (maiorDetalhe + 1) * h + 2;
        detalhe << Rotulo(QStringLiteral("qrlQt10Titulo"), QStringLiteral("Qt,10 (m3/s):"), QRectF(0, fimTabelas, 25, 4.5), 9, true);
        detalhe << Rotulo(QStringLiteral("qrlQt10"), Qt10, QRectF(25, fimTabelas, 30, 4.5), 9);
        detalhe << Rotulo(QStringLiteral("qrlQt5Titulo"), QStringLiteral("Qt,5 (m3/s):"), QRectF(60, fimTabelas, 25, 4.5), 9, true);
        detalhe << Rotulo(QStringLiteral("qrlQt5"), Qt5, QRectF(85, fimTabelas, 30, 4.5), 9);
        c.AdicionarFaixa(fimTabelas + 6, detalhe);
        if (maiorResto > 0)
            c.AdicionarFaixa(10 + maiorResto * h + 2, continuacao);
        const double altura = largura * 0.5;
        TRelElemento g;
        g.tipo = TRelElemento::Figura;
        g.nome = QStringLiteral("qrchtGrafico");
        g.rect = QRectF(0, 5, largura, altura);
        g.bordas = relBordaTodas;
        // The picture is drawn at 96 pixels per inch, converted from millimetres: a frame 180 mm
        // wide and 90 mm high gives 680 by 340 pixels. Using the frame's own proportions keeps the
        // chart from being stretched.
        g.figura = DesenharModeloGrafico(Grafico, QSize(qRound(largura * 96 / 25.4), qRound(altura * 96 / 25.4)));
        c.AdicionarFaixa(altura + 5, {Rotulo(QStringLiteral("qrlGrafico"), QStringLiteral("Gráfico:"), QRectF(0, 0, 30, 4.5), 9, true), g});
    }
};

// Creates a read-only table of fixed width. The model must already have its columns and headings,
// since both the column widths and the heading size hints depend on them. The width is the sum of
// the columns plus 22 pixels, so 45 and 70 give 137 when both headings fit.
QTableView *Grade(QWidget *pai, const QString &nome, QStandardItemModel *m, const QList<int> &larguras)
{
    auto *g = new QTableView(pai);
    g->setObjectName(nome);
    g->setModel(m);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(20);
    int total = 4;
    for (int c = 0; c < larguras.size(); ++c) {
        // Never narrower than its heading ("TrW (anos)" whole).
        const int largura = std::max(larguras.at(c), g->horizontalHeader()->sectionSizeHint(c));
        g->setColumnWidth(c, largura);
        total += largura;
    }
    g->setFixedWidth(total + 18);
    return g;
}

}  // namespace

TFormCalcVazaoMinima::TFormCalcVazaoMinima(QWidget *parent) : TFormAnaliseSerie(tregVazoes, parent)
{
    setWindowTitle(QStringLiteral("Vazões Mínimas"));
    resize(880, 600);
    QGridLayout *lp = MontarParametros(7);
    edtInicio = new QLineEdit(gbParam);
    edtInicio->setObjectName(QStringLiteral("edtInicio"));
    edtFim = new QLineEdit(gbParam);
    edtFim->setObjectName(QStringLiteral("edtFim"));
    for (QLineEdit *e : {edtInicio, edtFim}) {
        e->setMaxLength(4);
        e->setFixedWidth(60);
    }
    udDuracao = new QSpinBox(gbParam);
    udDuracao->setObjectName(QStringLiteral("udDuracao"));
    // The spin box keeps its value inside this range, which is why Calcular passes the duration on
    // without checking it.
    udDuracao->setRange(DURACAO_MINIMA, DURACAO_MAXIMA);
    udDuracao->setValue(DURACAO_PADRAO);
    lp->addWidget(new QLabel(QStringLiteral("Período (ano inicial e final):"), gbParam), 1, 0);
    lp->addWidget(edtInicio, 1, 1);
    lp->addWidget(edtFim, 1, 2);
    lp->addWidget(new QLabel(QStringLiteral("Duração t (dias):"), gbParam), 1, 3);
    lp->addWidget(udDuracao, 1, 4);
    lp->setColumnStretch(5, 1);
    FecharParametros(edtInicio, edtFim, QStringLiteral("yyyy"));

    pgcVazoes = new QTabWidget(this);
    pgcVazoes->setObjectName(QStringLiteral("pgcVazoes"));
    tshFreq = new QWidget(pgcVazoes);
    tshFreq->setObjectName(QStringLiteral("tshFreq"));
    tshGrafico = new QWidget(pgcVazoes);
    tshGrafico->setObjectName(QStringLiteral("tshGrafico"));
    pgcVazoes->addTab(tshFreq, QStringLiteral("Freqüência"));
    pgcVazoes->addTab(tshGrafico, QStringLiteral("Gráfico"));

    ModeloVazoesAno = new QStandardItemModel(0, 2, this);
    ModeloVazoesAno->setHorizontalHeaderLabels(TVazaoMinimaSerie::CabecalhosMinimas());
    ModeloPosPlot = new QStandardItemModel(0, 4, this);
    ModeloPosPlot->setHorizontalHeaderLabels(TVazaoMinimaSerie::CabecalhosPosicao());
    ModeloAjuste = new QStandardItemModel(0, 3, this);
    ModeloAjuste->setHorizontalHeaderLabels(TVazaoMinimaSerie::CabecalhosAjuste());
    tsgVazoesAno = Grade(tshFreq, QStringLiteral("tsgVazoesAno"), ModeloVazoesAno, {45, 70});
    tsgPosPlot = Grade(tshFreq, QStringLiteral("tsgPosPlot"), ModeloPosPlot, {35, 70, 70, 60});
    tsgAjuste = Grade(tshFreq, QStringLiteral("tsgAjuste"), ModeloAjuste, {70, 70, 60});
    edtQt10 = new QLineEdit(tshFreq);
    edtQt10->setObjectName(QStringLiteral("edtQt10"));
    edtQt5 = new QLineEdit(tshFreq);
    edtQt5->setObjectName(QStringLiteral("edtQt5"));
    for (QLineEdit *e : {edtQt10, edtQt5}) {
        e->setReadOnly(true);
        e->setFixedWidth(90);
    }
    auto *lf = new QGridLayout(tshFreq);
    lf->addWidget(new QLabel(QStringLiteral("Vazões mínimas:"), tshFreq), 0, 0);
    // The annual table spans three grid rows, while the other two leave the row below them to the
    // discharge fields. The empty stretching column 3 takes the spare width and keeps the
    // fixed-width tables together on the left.
    lf->addWidget(tsgVazoesAno, 1, 0, 3, 1);
    lf->addWidget(new QLabel(QStringLiteral("Posição de plotagem:"), tshFreq), 0, 1);
    lf->addWidget(tsgPosPlot, 1, 1);
    lf->addWidget(new QLabel(QStringLiteral("Ajuste de Weibull:"), tshFreq), 0, 2);
    lf->addWidget(tsgAjuste, 1, 2);
    auto *lq = new QHBoxLayout;
    lq->addWidget(new QLabel(QStringLiteral("Qt,10 (m3/s):"), tshFreq));
    lq->addWidget(edtQt10);
    lq->addSpacing(20);
    lq->addWidget(new QLabel(QStringLiteral("Qt,5 (m3/s):"), tshFreq));
    lq->addWidget(edtQt5);
    lq->addStretch(1);
    lf->addLayout(lq, 2, 1, 1, 2);
    lf->setColumnStretch(3, 1);

    chtGrafico = CriarVisaoGrafico(tshGrafico);
    chtGrafico->setObjectName(QStringLiteral("chtGrafico"));
    auto *lg = new QVBoxLayout(tshGrafico);
    lg->addWidget(chtGrafico);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gbParam);
    layout->addWidget(pgcVazoes, 1);

    MontarComandosAnalise(QStringLiteral("Calcular|Calcula as vazões mínimas considerando os parâmetros correntes"));
}

// Starts from an empty result, so that the chart shows no points of an earlier use. The base is
// configured first because the title depends on its series state.
void TFormCalcVazaoMinima::Configurar()
{
    TFormAnaliseSerie::Configurar();
    Minimas = TVazaoMinimaSerie();
    MostrarGraficoMinimas();
}

QString TFormCalcVazaoMinima::TituloGrafico() const
{
    return TVazaoMinimaSerie::TituloGrafico(TemSerie, SerieAnalise.EstacaoCodigo);
}

// Only the title is replaced, in the existing chart; the points are rebuilt by
// MostrarGraficoMinimas.
void TFormCalcVazaoMinima::SerieEscolhida()
{
    if (chtGrafico->chart())
        chtGrafico->chart()->setTitle(TituloGrafico());
}

// Runs the whole calculation, or does nothing when no series is chosen. Invalid years end it
// before SerieAnalise or Minimas is touched, so the previous results stay on screen.
void TFormCalcVazaoMinima::Calcular()
{
    if (!TemSerie)
        return;
    int anoInicial, anoFinal;
    try {
        TVazaoMinimaSerie::ValidarPeriodoAnos(edtInicio->text(), edtFim->text(), anoInicial, anoFinal);
    } catch (const EUDadoInvalido &e) {
        MostrarDadoInvalido(e.Mensagem());
        return;
    }
    // Declared outside the block so that it outlives the wait cursor: the block ends, and the
    // cursor with it, before any message is shown to the user.
    QString mensagem;
    {
        TCursorEspera cursor;
        // Whole calendar years are requested: 2001 to 2003 becomes 1 January 2001 to 31 December
        // 2003. The period is written into SerieAnalise because ObterVetores receives it from
        // there.
        SerieAnalise.Inicio = CodificarData(1, 1, anoInicial);
        SerieAnalise.Fim = CodificarData(31, 12, anoFinal);
        TVetorData dd, dm, da, dmin, dmax;
        TVetorFloat vd, vm, va, vmin, vmax;
        // ObterVetores fills five pairs of dates and values, but only the first pair, dd and vd,
        // goes into the minima; the others exist to satisfy the call.
        TBCalcVazoes::ObterVetores(SerieAnalise, dd, dm, da, dmin, dmax, vd, vm, va, vmin, vmax);
        mensagem = Minimas.Calcular(dd, vd, udDuracao->value());
        // The results are shown even when a message came back, so the tables and the chart always
        // match the current state of Minimas.
        MostrarResultados();
        MostrarGraficoMinimas();
    }
    if (!mensagem.isEmpty())
        MostrarDadoInvalido(mensagem);
}

void TFormCalcVazaoMinima::MostrarResultados()
{
    Preencher(ModeloVazoesAno, Minimas.LinhasMinimas());
    Preencher(ModeloPosPlot, Minimas.LinhasPosicao());
    Preencher(ModeloAjuste, Minimas.LinhasAjuste());
    edtQt10->setText(Minimas.TextoQt10());
    edtQt5->setText(Minimas.TextoQt5());
}

void TFormCalcVazaoMinima::MostrarGraficoMinimas()
{
    if (chtGrafico->chart())
        AplicarModeloGrafico(*chtGrafico->chart(), ModeloMinimas(Minimas, TituloGrafico()));
}

QString TFormCalcVazaoMinima::TextoDados()
{
    return Minimas.TextoDados(edtSerie->text(), edtInicio->text(), edtFim->text(), udDuracao->value(),
                              SeparadorCampos);
}

// Copies everything the report needs, so it holds no pointer to this window. The discharges come
// from the edit fields, which MostrarResultados fills from the same Minimas as the tables. The
// chart is modelled afresh instead of being captured from the screen.
std::unique_ptr<TRepDados> TFormCalcVazaoMinima::CriarRelatorio()
{
    auto r = std::make_unique<TRepVazaoMinima>();
    r->TituloJanela = windowTitle();
    r->Serie = edtSerie->text();
    r->AnoInicial = edtInicio->text();
    r->AnoFinal = edtFim->text();
    r->Duracao = QString::number(udDuracao->value());
    r->Qt10 = edtQt10->text();
    r->Qt5 = edtQt5->text();
    r->Tabelas[0] = Minimas.LinhasMinimas();
    r->Tabelas[1] = Minimas.LinhasPosicao();
    r->Tabelas[2] = Minimas.LinhasAjuste();
    r->Grafico = ModeloMinimas(Minimas, TituloGrafico());
    return r;
}

void AbrirCalcVazaoMinima()
{
    TCursorEspera cursor;
    AbrirFilho(new TFormCalcVazaoMinima);
}

REGISTRAR_FUNCAO(tfuCalcVazaoMinima, AbrirCalcVazaoMinima)
