// The chart adapter on the QChart it builds, the stage chart window with its
// navigation, the properties dialog with a stubbed series selection, and
// the print page rendered to PDF. The window test also takes pictures of a
// stage chart of three series inside the main window and of its properties
// dialog.
#include "LegendaTeste.h"
#include "calc/LeitorSeries.h"
#include "charts/AdaptadorGrafico.h"
#include "charts/FormGraficosSerieTempo.h"
#include "charts/FormPropGraficosSerieTempo.h"
#include "charts/RepGrafico.h"
#include "common/CapturasTeste.h"
#include "common/CaixasGravadas.h"
#include "common/EventosTeste.h"
#include "common/UsuarioTeste.h"
#include "core/Conversoes.h"
#include "core/LocaleTeste.h"
#include "core/RegistrosSeries.h"
#include "core/Usuario.h"
#include "calc/CalcSeries.h"
#include "shell/Aplicacao.h"
#include "shell/EditMascara.h"
#include "shell/FormPrincipal.h"
#include "shell/logic/Despacho.h"

#include <QAbstractAxis>
#include <QAreaSeries>
#include <QAction>
#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLineEdit>
#include <QLogValueAxis>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QXYSeries>
#include <QGraphicsScene>
#include <QPainter>

#include <gtest/gtest.h>
#include "common/DatasTeste.h"

namespace {


int ItensTrechos(const QChart &g)
{
    int n = 0;
    for (QGraphicsItem *i : g.childItems())
        n += i->type() == QGraphicsItem::UserType + 7301;
    return n;
}

class Graficos : public LocaleBrasil {
protected:
    TUsuarioGuardado usuario{NIVEL_USUARIO_LEITOR};
    void SetUp() override
    {
        LocaleBrasil::SetUp();
        // Every stage series holds January to March 1998 with a gap on 10 January.
        DefinirLeitorPeriodo([](int tipo, const TBSerieInfo &s) {
            TListaRegistros lista;
            if (tipo != tregCotas)
                return lista;
            for (int mes = 1; mes <= 3; ++mes) {
                auto c = std::make_unique<TBCotas>();
                c->EstacaoCodigo = s.EstacaoCodigo;
                c->NivelConsistencia = NIVEL_BRUTO;
                c->Data = Dia(1, mes, 1998);
                for (int d = 1; d <= DiasNoMes(mes, 1998); ++d)
                    if (d != 10 || mes != 1)
                        c->SetCota(d, 100 + (s.EstacaoCodigo % 7) * 20 + 30 * std::sin((mes * 31 + d) / 6.0));
                TBCalcCotas::AtualizarEstatisticas(*c);
                lista.push_back(std::move(c));
            }
            return lista;
        });
        DefinirSeletorSeries([this](const TBSerieInfo &modelo, TVetorSerieInfo &escolhidas) {
            modelos << modelo.TipoRegistro;
            if (resposta != 1)
                return resposta;
            escolhidas = escolha;
            return 1;
        });
        for (int k = 0; k < 3; ++k) {
            TBSerieInfo s;
            s.TipoRegistro = tregCotas;
            s.Pasta = AREA_PERMANENTE;
            s.EstacaoCodigo = 58300001 + k;
            s.NivelConsistencia = NIVEL_BRUTO;
            s.MediaDiaria = 1;
            s.Inicio = Dia(1, 3 - k, 1998);
            s.Fim = Dia(31, 3, 1998);
            escolha << s;
        }
    }
    void TearDown() override
    {
        DefinirSeletorSeries({});
        DefinirLeitorPeriodo({});
        LocaleBrasil::TearDown();
    }

    TVetorSerieInfo escolha;
    QList<int> modelos;
    int resposta = 1;
};

// ---- Adapter -------------------------------------------------------------------------

TEST_F(Graficos, AdaptadorEntradasDeLegendaESegmentos)
{
    TUPropGraficoVazoes p;
    for (int i = 0; i < NUM_SERIES_GRAFICO; ++i)
        p.AdicionarSerie(CriarSerieGrafico(GRAFICO_VAZOES));
    for (int i = 1; i <= 10; ++i) {
        p.Serie(i)->Ativa = true;
        p.Serie(i)->TituloLegenda = QStringLiteral("S%1").arg(i);
        if (i != 4)   // descriptor 4 holds no point and still has its entry
            for (int d : {1, 2, 5, 6})
                p.Serie(i)->AdicionarValor(Dia(d, 3, 2001), i * 10 + d);
        if (i == 2 || i == 8)
            p.Serie(i)->AdicionarRotulo(QString(), Dia(3, 3, 2001), 50);
    }
    p.Serie(11)->AdicionarValor(Dia(1, 3, 2001), 1);   // inactive
    QChart g;
    const TModeloGrafico m = ModeloDoGrafico(p, [](const TUSerieGrafico &, TSerieGrafico &s, double x, double y,
                                                   double xa, double) {
        AdicionarPontoSerieTempo(TIPO_SERIE_DIARIA, s, x, y, xa);
    });
    AplicarModeloGrafico(g, m);
    EXPECT_EQ(EntradasLegenda(g), 12);
    const QStringList nomes = NomesNaLegenda(g);
    EXPECT_TRUE(nomes.contains("Pontos: S2"));
    EXPECT_TRUE(nomes.contains("S4"));
    EXPECT_FALSE(nomes.contains(""));
    // The nine series with points break at the gap from 2 to 5 March.
    EXPECT_EQ(ItensTrechos(g), 9);
    // Dates on the X axis, labelled in the axis's pattern.
    auto *x = qobject_cast<QCategoryAxis *>(EixoXDoGrafico(g));
    ASSERT_TRUE(x);
    ASSERT_FALSE(x->categoriesLabels().isEmpty());
    EXPECT_TRUE(x->categoriesLabels().first().startsWith("0")) << x->categoriesLabels().first().toStdString();
    EXPECT_EQ(g.legend()->alignment(), Qt::AlignRight);

    // Without the gap a descriptor is one plain series.
    TUPropGraficoCotas c;
    c.AdicionarSerie(CriarSerieGrafico(GRAFICO_COTAS));
    c.Serie(1)->Ativa = true;
    for (int d : {1, 2, 3})
        c.Serie(1)->AdicionarValor(Dia(d, 3, 2001), d);
    c.PosLegenda = LEGENDA_ABAIXO;
    AplicarModeloGrafico(g, ModeloDoGrafico(c, AdicionarPontoSimples));
    EXPECT_EQ(ItensTrechos(g), 0);
    ASSERT_EQ(g.series().size(), 1);
    EXPECT_EQ(static_cast<QXYSeries *>(g.series().first())->count(), 3);
    EXPECT_EQ(g.legend()->alignment(), Qt::AlignBottom);
}

// Drawing a chart lays it out without running the event loop: a call queued for
// another object before the drawing is still waiting after it, and the image
// has the axis labels and the line where the laid-out chart puts them.
TEST_F(Graficos, DesenharNaoRodaOLacoDeEventosEDispoeOGrafico)
{
    TModeloGrafico m;
    m.eixoX.fixo = m.eixoY.fixo = true;
    m.eixoX.minimo = 0, m.eixoX.maximo = 10;
    m.eixoY.minimo = 0, m.eixoY.maximo = 1000;
    m.eixoX.grade = m.eixoY.grade = false;
    TSerieGrafico s;
    s.cor = Qt::red;
    s.largura = 2;
    for (const double x : {0.0, 10.0})
        s.Adicionar(x, 500);
    m.series << s;

    QObject outro;
    bool chamada = false;
    QMetaObject::invokeMethod(&outro, [&chamada] { chamada = true; }, Qt::QueuedConnection);
    const QImage imagem = DesenharModeloGrafico(m, QSize(400, 300), 1);
    EXPECT_FALSE(chamada) << "the drawing ran another object's queued call";

    // The labels of the Y axis ("1000") need room: the plot starts to their right,
    // so the red line begins well inside the image and dark text sits left of it.
    int primeiraVermelha = -1, escuros = 0;
    for (int x = 0; x < imagem.width() && primeiraVermelha < 0; ++x)
        for (int y = 0; y < imagem.height(); ++y) {
            const QRgb c = imagem.pixel(x, y);
            if (qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80) {
                primeiraVermelha = x;
                break;
            }
        }
    ASSERT_GT(primeiraVermelha, 20) << "no line, or no room for the axis labels";
    for (int x = 0; x < primeiraVermelha; ++x)
        for (int y = 0; y < imagem.height(); ++y)
            escuros += qGray(imagem.pixel(x, y)) < 100;
    EXPECT_GT(escuros, 30) << "no axis label painted";

    QCoreApplication::processEvents();
    EXPECT_TRUE(chamada);
}

// A line broken at a missing point is painted as its runs and nothing across
// the gap, at both scales of the image routine and whatever the pen's width: along the
// line's row the line's colour shows in two runs, the gap between them twice
// as long as each (the runs span one unit of x each, the gap two).
TEST_F(Graficos, AdaptadorLinhaQuebradaPintaOsTrechosENadaNaLacuna)
{
    for (const double largura : {1.0, 3.0}) {
        for (const int escala : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "largura " << largura << ", escala " << escala);
            TModeloGrafico m;
            m.eixoX.fixo = m.eixoY.fixo = true;
            m.eixoX.minimo = 0, m.eixoX.maximo = 6;
            m.eixoY.minimo = 0, m.eixoY.maximo = 1;
            m.eixoX.grade = m.eixoY.grade = false;
            TSerieGrafico s;
            s.cor = Qt::red;
            s.largura = largura;
            for (const double x : {1.0, 2.0, 3.0, 4.0, 5.0})
                s.Adicionar(x, x == 3 ? NULO_REAL : 0.5);
            m.series << s;
            const QImage imagem = DesenharModeloGrafico(m, QSize(400, 300), escala);
            // The row with most red pixels is the line's.
            auto vermelho = [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; };
            int melhor = -1, maximo = 0;
            for (int y = 0; y < imagem.height(); ++y) {
                int n = 0;
                for (int x = 0; x < imagem.width(); ++x)
                    n += vermelho(imagem.pixel(x, y));
                if (n > maximo)
                    maximo = n, melhor = y;
            }
            ASSERT_GE(melhor, 0) << "no line painted";
            QList<QPair<int, int>> trechos;  // first and last column of each red run
            for (int x = 0; x < imagem.width(); ++x) {
                if (!vermelho(imagem.pixel(x, melhor)))
                    continue;
                if (!trechos.isEmpty() && trechos.last().second == x - 1)
                    trechos.last().second = x;
                else
                    trechos.append({x, x});
            }
            ASSERT_EQ(trechos.size(), 2);
            const int a = trechos[0].second - trechos[0].first, b = trechos[1].second - trechos[1].first;
            const int lacuna = trechos[1].first - trechos[0].second;
            EXPECT_NEAR(a, b, 3 * escala);
            EXPECT_GT(lacuna, 3 * std::max(a, b) / 2);
        }
    }
}

// The chart draws a broken line through exactly the model's present points,
// run by run and in the model's order, beside an unbroken line drawn through
// all of its own. The series that stands for the broken line holds its
// points only when it shows them as labels (an unseen copy of a long line
// would be laid out and stroked for nothing); both ways it keeps the legend
// entry and the read-out.
TEST_F(Graficos, AdaptadorDesenhaOsPontosDoModeloPorTrecho)
{
    for (const bool valores : {false, true}) {
        SCOPED_TRACE(valores ? "with labels" : "without labels");
        TModeloGrafico m;
        m.legenda = true;
        m.eixoX.fixo = m.eixoY.fixo = true;
        m.eixoX.minimo = 0, m.eixoX.maximo = 10;
        m.eixoY.minimo = 0, m.eixoY.maximo = 10;
        TSerieGrafico quebrada;
        quebrada.nome = QStringLiteral("quebrada");
        quebrada.valores = valores;
        for (const double x : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0})
            quebrada.Adicionar(x, x == 3 || x == 6 ? NULO_REAL : x / 2);
        TSerieGrafico inteira;
        inteira.nome = QStringLiteral("inteira");
        for (const double x : {1.0, 8.0})
            inteira.Adicionar(x, 9);
        m.series << quebrada << inteira;
        QGraphicsScene cena;
        auto *grafico = new QChart;
        cena.addItem(grafico);
        grafico->setGeometry(0, 0, 400, 300);
        QChart &g = *grafico;
        AplicarModeloGrafico(g, m);
        g.layout()->activate();
        const QList<QList<QPointF>> esperadas{{QPointF(1, 0.5), QPointF(2, 1)},
                                              {QPointF(4, 2), QPointF(5, 2.5)},
                                              {QPointF(7, 3.5)},
                                              {QPointF(1, 9), QPointF(8, 9)}};
        EXPECT_EQ(LinhasDesenhadas(g), esperadas);
        auto *representante = qobject_cast<QXYSeries *>(g.series().first());
        ASSERT_TRUE(representante);
        EXPECT_EQ(representante->count(), valores ? 5 : 0);
        EXPECT_EQ(representante->pointLabelsVisible(), valores);
        EXPECT_EQ(EntradasLegenda(g), 2);
        double x = 0, y = 0;
        ASSERT_TRUE(PosicaoParaValor(g, g.mapToPosition(QPointF(4, 2), representante), x, y));
        EXPECT_NEAR(x, 4, 1e-6);
        EXPECT_NEAR(y, 2, 1e-6);
    }
}

TEST_F(Graficos, AdaptadorEixosInvertidosLogaritmicosEDireito)
{
    TModeloGrafico m;
    m.eixoY.invertido = true;
    m.eixoX.logaritmico = true;
    m.eixoX.fixo = true;
    m.eixoX.minimo = 1;
    m.eixoX.maximo = 1000;
    m.eixoYDir.titulo = "Chuva (mm)";
    m.eixoYDir.invertido = true;
    TSerieGrafico a, b;
    a.pontos = {QPointF(1, 5), QPointF(10, 7)};
    b.pontos = {QPointF(1, 50), QPointF(10, 70)};
    b.eixoDireito = true;
    b.tipo = TTipoSerieGrafico::Barra;
    m.series = {a, b};
    m.posicaoLegenda = TPosicaoLegenda::Esquerda;
    QChart g;
    AplicarModeloGrafico(g, m);
    auto *x = qobject_cast<QLogValueAxis *>(EixoXDoGrafico(g));
    ASSERT_TRUE(x);
    EXPECT_EQ(x->min(), 1);
    EXPECT_EQ(x->max(), 1000);
    QAbstractAxis *y = EixoYDoGrafico(g);
    QAbstractAxis *yd = EixoYDoGrafico(g, true);
    ASSERT_TRUE(y && yd);
    EXPECT_TRUE(y->isReverse());
    EXPECT_TRUE(yd->isReverse());
    EXPECT_EQ(yd->alignment(), Qt::AlignRight);
    EXPECT_EQ(yd->titleText(), "Chuva (mm)");
    double a1, b1;
    ASSERT_TRUE(FaixaEixo(yd, a1, b1));
    EXPECT_LE(a1, 0);   // bars stand on zero
    EXPECT_GE(b1, 70);
    ASSERT_TRUE(FaixaEixo(y, a1, b1));
    EXPECT_LT(b1, 50);   // the left axis holds only the left series
    EXPECT_EQ(g.legend()->alignment(), Qt::AlignLeft);
    // The bar series uses the right axis.
    QAbstractSeries *barra = g.series().last();
    EXPECT_TRUE(barra->attachedAxes().contains(yd));
    // With values shown, a bar series adds its labels without a legend entry.
    const int entradas = EntradasLegenda(g);
    m.series[1].valores = true;
    AplicarModeloGrafico(g, m);
    EXPECT_EQ(EntradasLegenda(g), entradas);
    auto *topos = qobject_cast<QXYSeries *>(g.series().last());
    ASSERT_TRUE(topos);
    EXPECT_TRUE(topos->pointLabelsVisible());
    EXPECT_EQ(topos->count(), 2);
}

// A redraw (the editors redraw at every keystroke in a day box) frees the
// series of the drawing before, the outline lines of each bar series with
// them; the chart frees the last drawing's.
TEST_F(Graficos, RedesenhoLiberaAsLinhasDasBarras)
{
    TModeloGrafico m;
    TSerieGrafico b;
    b.pontos = {QPointF(1, 50), QPointF(2, 70)};
    b.tipo = TTipoSerieGrafico::Barra;
    m.series = {b, b};
    QList<QPointer<QObject>> linhas, ultimas;
    {
        QChart g;
        AplicarModeloGrafico(g, m);
        for (QAbstractSeries *s : g.series())
            if (auto *area = qobject_cast<QAreaSeries *>(s))
                linhas << area->upperSeries() << area->lowerSeries();
        ASSERT_EQ(linhas.size(), 4);
        AplicarModeloGrafico(g, m);
        for (const QPointer<QObject> &l : linhas)
            EXPECT_TRUE(l.isNull());
        for (QAbstractSeries *s : g.series())
            if (auto *area = qobject_cast<QAreaSeries *>(s))
                ultimas << area->upperSeries() << area->lowerSeries();
        ASSERT_EQ(ultimas.size(), 4);
    }
    for (const QPointer<QObject> &l : ultimas)
        EXPECT_TRUE(l.isNull());
}

// A chart of points leaves room beside its outermost points on the value
// axis across, so markers and labels stay inside the plot, and no point label
// is cut at the plot's edge; a chart of lines alone keeps its range to the data.
TEST_F(Graficos, AdaptadorPontosNaoFicamNaBordaDoGrafico)
{
    TModeloGrafico m;
    TSerieGrafico pontos;
    pontos.tipo = TTipoSerieGrafico::Ponto;
    pontos.valores = true;
    pontos.pontos = {QPointF(9, 95), QPointF(14.5, 148), QPointF(20, 200)};
    pontos.rotulos = {"5/1/2001", "11/7/2001", "16/12/2001"};
    TSerieGrafico linha;
    linha.pontos = {QPointF(9.5, 100), QPointF(19.5, 195)};
    struct Caso {
        QList<TSerieGrafico> series;
        bool folga;
    } const casos[] = {{{pontos, linha}, true}, {{linha}, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.folga ? "points" : "lines");
        m.series = c.series;
        QChart g;
        AplicarModeloGrafico(g, m);
        double a = 0, b = 0;
        ASSERT_TRUE(FaixaEixo(EixoXDoGrafico(g), a, b));
        if (c.folga) {
            EXPECT_NEAR(a, 9 - 0.55, 1e-9);
            EXPECT_NEAR(b, 20 + 0.55, 1e-9);
        } else {
            EXPECT_DOUBLE_EQ(a, 9.5);
            EXPECT_DOUBLE_EQ(b, 19.5);
        }
        for (QAbstractSeries *s : g.series())
            if (auto *xy = qobject_cast<QXYSeries *>(s)) {
                EXPECT_FALSE(xy->pointLabelsClipping());
            }
    }
}

TEST_F(Graficos, AdaptadorReconstroiNoMesmoGrafico)
{
    // The editors rebuild one chart again and again: the broken-line items of
    // an earlier build go, and a later layout touches only the new ones.
    TModeloGrafico m;
    TSerieGrafico s;
    s.pontos = {QPointF(1, 1), QPointF(2, NULO_REAL), QPointF(3, 3), QPointF(4, 4)};
    m.series = {s, s};
    QGraphicsScene cena;
    auto *g = new QChart;
    cena.addItem(g);
    g->setGeometry(0, 0, 400, 300);
    AplicarModeloGrafico(*g, m);
    EXPECT_EQ(ItensTrechos(*g), 2);
    m.series = {s};
    AplicarModeloGrafico(*g, m);
    Processar();
    EXPECT_EQ(ItensTrechos(*g), 1);
    g->setGeometry(0, 0, 600, 350);
    DefinirFaixaEixo(EixoXDoGrafico(*g), 0, 10);
    Processar();
    QImage imagem(600, 350, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    cena.render(&p);
    p.end();
    EXPECT_EQ(ItensTrechos(*g), 1);
}

// ---- Window --------------------------------------------------------------------------

TEST_F(Graficos, JanelaVaziaENavegacao)
{
    auto *j = new TFormGraficoCotas;
    j->Preparar();
    EXPECT_EQ(j->windowTitle(), "Gráfico: Cotas");
    // Empty: no date on its axis nor in the range shown (none of day 0, 1899).
    {
        j->MontarGrafico();
        auto *x = qobject_cast<QCategoryAxis *>(EixoXDoGrafico(*j->chtGrafico->chart()));
        ASSERT_TRUE(x);
        EXPECT_TRUE(x->categoriesLabels().isEmpty()) << x->categoriesLabels().join('|').toStdString();
        j->MostrarIntervaloX();
        EXPECT_EQ(j->TextoPainel(2), "");
    }
    ASSERT_TRUE(j->Propriedades);
    EXPECT_EQ(j->Propriedades->NumSeries(), 100);
    EXPECT_EQ(j->chtGrafico->chart()->title(), "Cotas");
    EXPECT_TRUE(j->PrimeiraAtivacao);
    j->AtualizarComandos();
    EXPECT_TRUE(j->acPropGrafico->isEnabled());
    EXPECT_FALSE(j->acMesAnt->isEnabled());   // automatic X
    EXPECT_EQ(j->acPropGrafico->shortcut(), QKeySequence("Ctrl+G"));
    EXPECT_EQ(j->acDesfZoom->shortcut(), QKeySequence("Ctrl+D"));
    EXPECT_EQ(j->acCopiarGrafico->text(), "Copiar &Grafico");
    EXPECT_EQ(j->acCopiarGraficoPara->statusTip(), "Copia o gráfico para arquivo (SVG ou PNG)");

    j->Propriedades->EixoXAutomatico = false;
    j->Propriedades->EixoXMinimo = Dia(31, 1, 2001);
    j->Propriedades->EixoXMaximo = Dia(28, 2, 2001);
    j->MontarGrafico();
    j->AtualizarComandos();
    EXPECT_TRUE(j->acMesAnt->isEnabled());
    EXPECT_EQ(j->TextoPainel(2), "01/2001 a 02/2001");
    j->ProximoMes();
    EXPECT_EQ(j->Propriedades->EixoXMinimo, Dia(28, 2, 2001));
    EXPECT_EQ(j->Propriedades->EixoXMaximo, Dia(28, 2, 2001) + 28);
    j->MesAnterior();
    EXPECT_EQ(j->Propriedades->EixoXMinimo, Dia(28, 1, 2001));
    j->DiaAnterior();
    EXPECT_EQ(j->Propriedades->EixoXMinimo, Dia(27, 1, 2001));
    // A rebuild keeps the shifted range.
    j->MontarGrafico();
    double a, b;
    ASSERT_TRUE(FaixaEixo(EixoXDoGrafico(*j->chtGrafico->chart()), a, b));
    EXPECT_EQ(a, Dia(27, 1, 2001));
    // The report is the chart print page of the chart's name.
    std::unique_ptr<TRepDados> r(j->CriarRelatorio());
    r->Previsualizar();
    EXPECT_EQ(r->Titulo, "Gráfico: Cotas");
    delete j;
}

TEST_F(Graficos, DespachoAbreOsGraficosUmATres)
{
    EXPECT_TRUE(Despacho::ExisteGrafico(GRAFICO_COTAS));
    EXPECT_TRUE(Despacho::ExisteGrafico(GRAFICO_VAZOES));
    EXPECT_TRUE(Despacho::ExisteGrafico(GRAFICO_CHUVAS));
    std::unique_ptr<TFormGraficoSerieTempo> v(CriarFormGraficoSerieTempo(GRAFICO_VAZOES));
    EXPECT_EQ(v->windowTitle(), "Gráfico: Vazões");
    EXPECT_FALSE(CriarFormGraficoSerieTempo(6));
}

// ---- Dialog --------------------------------------------------------------------------

TEST_F(Graficos, DialogoEscolherCancelarAplicarOK)
{
    TCaixasGravadas caixas;
    auto *j = new TFormGraficoCotas;
    j->Preparar();
    j->Propriedades->TituloGrafico = "Rio Doce";
    j->Propriedades->PosLegenda = LEGENDA_ACIMA;
    {
        auto d = j->CriarDialogoPropriedades();
        EXPECT_EQ(d->windowTitle(), "Propriedades do Gráfico: Cotas");
        EXPECT_EQ(d->edtTituloGrafico->text(), "Rio Doce");
        EXPECT_EQ(d->cbPosLegenda->currentText(), "Acima");
        EXPECT_EQ(d->cbTipoSerie->count(), 2);
        d->Pagina[1].btnEscolherSeries->click();
        EXPECT_EQ(modelos, QList<int>{tregUniaoCotas});
        EXPECT_EQ(d->Pagina[1].cbSerie->itemText(0), escolha[0].Descricao());
        EXPECT_EQ(d->Pagina[1].cbSerie->itemText(3), "");
        EXPECT_EQ(d->Pagina[1].edtTituloLegenda->text(), "58300001 (P;B)");
        EXPECT_EQ(d->edtEstacaoCodigo->text(), "58300001");
        EXPECT_EQ(d->edtTipoReg->text(), "Cotas");
        EXPECT_EQ(d->CopiaPropriedades->Serie(2)->CorSerie, QColor(0, 0, 255));
        // The X axis shows the first month of the earliest start.
        EXPECT_FALSE(d->EixoX.chkAutomatico->isChecked());
        EXPECT_EQ(d->EixoX.meMinimo->TextoMascara(), "01/01/1998");
        EXPECT_EQ(d->EixoX.meMaximo->TextoMascara(), "31/01/1998");
        d->reject();
    }
    // Cancel leaves the chart as it was.
    EXPECT_FALSE(j->Propriedades->Serie(1)->Ativa);
    {
        auto d = j->CriarDialogoPropriedades();
        d->Pagina[1].btnEscolherSeries->click();
        d->btnAplicar->click();
        EXPECT_TRUE(j->Propriedades->Serie(3)->Ativa);
        EXPECT_TRUE(j->Propriedades->Serie(3)->Carregada);
        EXPECT_GT(j->Propriedades->Serie(3)->NumValores(), 0);
        d->reject();
    }
    // What Aplicar applied stays applied; the untouched title and legend survive.
    EXPECT_TRUE(j->Propriedades->Serie(1)->Ativa);
    EXPECT_EQ(j->Propriedades->TituloGrafico, "Rio Doce");
    EXPECT_EQ(j->Propriedades->PosLegenda, LEGENDA_ACIMA);
    EXPECT_EQ(EntradasLegenda(*j->chtGrafico->chart()), 3);
    EXPECT_EQ(j->TextoPainel(2), "01/1998");
    {
        // OK changing nothing keeps everything; a new series type marks the descriptor not loaded.
        auto d = j->CriarDialogoPropriedades();
        d->cbTipoSerie->setCurrentIndex(1);
        emit d->cbTipoSerie->activated(1);
        EXPECT_FALSE(d->CopiaPropriedades->Serie(1)->Carregada);
        EXPECT_TRUE(d->CopiaPropriedades->Serie(2)->Carregada);
        d->accept();
        EXPECT_EQ(d->result(), QDialog::Accepted);
    }
    EXPECT_EQ(j->Propriedades->TituloGrafico, "Rio Doce");
    EXPECT_EQ(j->Propriedades->PosLegenda, LEGENDA_ACIMA);
    auto *s1 = static_cast<TUSerieGraficoCotas *>(j->Propriedades->Serie(1));
    EXPECT_EQ(s1->TipoSerie, TIPO_SERIE_MENSAL);
    EXPECT_EQ(s1->NumValores(), 2);   // reloaded as monthly means (January is incomplete)
    EXPECT_TRUE(caixas.chamadas.isEmpty());
    {
        // A bad range keeps the dialog open and the chart unchanged.
        auto d = j->CriarDialogoPropriedades();
        d->EixoX.meMinimo->DefinirTexto("01/03/1998");
        d->EixoX.meMaximo->DefinirTexto("01/03/1998");
        d->edtTituloGrafico->setText("Outro");
        d->accept();
        EXPECT_NE(d->result(), QDialog::Accepted);
        ASSERT_EQ(caixas.chamadas.size(), 1);
        EXPECT_EQ(caixas.chamadas[0].mensagem,
                  "O dado \"Eixo X/Escala/Mínimo\" deve ser menor que \"Eixo X/Escala/Máximo\".");
        EXPECT_EQ(caixas.chamadas[0].titulo, "Dado Inválido");
        EXPECT_EQ(j->Propriedades->TituloGrafico, "Rio Doce");
        d->reject();
    }
    {
        // A cancelled chooser changes nothing; 60 series fill the 50 of page 1.
        auto d = j->CriarDialogoPropriedades();
        resposta = 2;
        d->Pagina[1].btnEscolherSeries->click();
        EXPECT_TRUE(d->CopiaPropriedades->Serie(1)->Ativa);
        EXPECT_EQ(d->CopiaPropriedades->Serie(1)->CorSerie, QColor(255, 0, 0));
        resposta = 1;
        while (escolha.size() < 60)
            escolha << escolha.last();
        d->Pagina[1].btnEscolherSeries->click();
        EXPECT_TRUE(d->CopiaPropriedades->Serie(50)->Ativa);
        EXPECT_FALSE(d->CopiaPropriedades->Serie(51)->Ativa);
        EXPECT_EQ(d->CopiaPropriedades->Serie(11)->CorSerie, QColor(255, 0, 0));
        d->reject();
    }
    delete j;
}

// The dialog works on a copy of the model it is given and hands the edited
// copy to AoAplicar: no window is needed, the given model stays as it was,
// and a bad range or Cancelar hands nothing back.
TEST_F(Graficos, DialogoDevolveACopiaEditadaSemJanela)
{
    TCaixasGravadas caixas;
    std::unique_ptr<TUPropGrafico> modelo = CriarPropriedadesGrafico(GRAFICO_VAZOES);
    for (int i = 0; i < NUM_SERIES_GRAFICO; ++i)
        modelo->AdicionarSerie(CriarSerieGrafico(GRAFICO_VAZOES));
    modelo->TituloGrafico = "Rio Doce";
    QStringList titulos;
    const auto aplicar = [&titulos](const TUPropGrafico &p) { titulos << p.TituloGrafico; };

    auto d = CriarFormPropGraficoSerieTempo(GRAFICO_VAZOES, *modelo);
    d->AoAplicar = aplicar;
    EXPECT_EQ(d->windowTitle(), "Propriedades do Gráfico: Vazões");
    EXPECT_EQ(d->edtTituloGrafico->text(), "Rio Doce");
    d->edtTituloGrafico->setText("Rio Verde");
    d->btnAplicar->click();
    EXPECT_EQ(titulos, QStringList{"Rio Verde"});
    EXPECT_EQ(modelo->TituloGrafico, "Rio Doce");

    d->EixoX.chkAutomatico->setChecked(false);
    d->EixoX.meMinimo->DefinirTexto("01/03/1998");
    d->EixoX.meMaximo->DefinirTexto("01/03/1998");
    d->accept();
    EXPECT_NE(d->result(), QDialog::Accepted);
    EXPECT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(titulos, QStringList{"Rio Verde"});
    d->EixoX.chkAutomatico->setChecked(true);
    d->edtTituloGrafico->setText("Rio Claro");
    d->accept();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(titulos, QStringList({"Rio Verde", "Rio Claro"}));

    auto cancelado = CriarFormPropGraficoSerieTempo(GRAFICO_VAZOES, *modelo);
    cancelado->AoAplicar = aplicar;
    cancelado->edtTituloGrafico->setText("Outro");
    cancelado->reject();
    EXPECT_EQ(titulos.size(), 2);
}

TEST_F(Graficos, DialogoDeVazoesEChuvas)
{
    auto *v = new TFormGraficoVazoes;
    v->Preparar();
    {
        auto d = v->CriarDialogoPropriedades();
        ASSERT_TRUE(d->chkMostraPontos && d->chkLegendaPontos);
        EXPECT_EQ(d->cbTipoSerie->count(), 4);
        EXPECT_EQ(d->cbTipoSerie->itemText(2), "Mínimas");
        EXPECT_EQ(d->chkMostraPontos->text(), "Mostrar pontos Vazão X Data");
        for (TBSerieInfo &s : escolha)
            s.TipoRegistro = tregVazoes;
        d->chkMostraPontos->setChecked(true);
        d->Pagina[1].btnEscolherSeries->click();
        EXPECT_EQ(modelos.last(), tregUniaoVazoes);
        auto *s = static_cast<TUSerieGraficoVazoes *>(d->CopiaPropriedades->Serie(1));
        EXPECT_TRUE(s->MostraPontos);
        d->CopiaPropriedades->Serie(1)->Carregada = true;
        d->chkMostraPontos->click();
        EXPECT_FALSE(d->CopiaPropriedades->Serie(1)->Carregada);
        d->reject();
    }
    delete v;
    auto *c = new TFormGraficoChuvas;
    c->Preparar();
    {
        auto d = c->CriarDialogoPropriedades();
        escolha[0].TipoRegistro = tregChuvas24;
        escolha[1].TipoRegistro = tregChuvas;
        d->Pagina[1].btnEscolherSeries->click();
        EXPECT_EQ(modelos.last(), tregUniaoChuvas);
        EXPECT_FALSE(d->cbTipoSerie->isEnabled());   // hourly rainfall
        EXPECT_EQ(d->CopiaPropriedades->Serie(1)->TipoRepresentacao, REPRESENTACAO_BARRA);
        d->Pagina[1].cbSerie->setCurrentIndex(1);
        emit d->Pagina[1].cbSerie->activated(1);
        EXPECT_TRUE(d->cbTipoSerie->isEnabled());
        d->reject();
    }
    delete c;
    // "Cotas 2 Leituras" for a stage series without daily mean.
    auto *j = new TFormGraficoCotas;
    j->Preparar();
    {
        auto d = j->CriarDialogoPropriedades();
        TBSerieInfo s = escolha[2];
        s.TipoRegistro = tregCotas;
        s.MediaDiaria = 0;
        EXPECT_EQ(d->TextoTipoRegistro(s), "Cotas 2 Leituras");
        s.MediaDiaria = 1;
        EXPECT_EQ(d->TextoTipoRegistro(s), "Cotas");
        d->reject();
    }
    delete j;
}

// ---- Print page ------------------------------------------------------------------------

TEST_F(Graficos, PaginaDeImpressaoEmPdf)
{
    auto *j = new TFormGraficoCotas;
    j->Preparar();
    {
        auto d = j->CriarDialogoPropriedades();
        d->Pagina[1].btnEscolherSeries->click();
        d->accept();
    }
    std::unique_ptr<TRepDados> base(j->CriarRelatorio());
    auto *r = dynamic_cast<TRepGrafico *>(base.get());
    ASSERT_TRUE(r);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("grafico.pdf");
    ASSERT_TRUE(r->SalvarPdf(pdf));
    EXPECT_GT(QFileInfo(pdf).size(), 10000);
    const QList<TRelPagina> paginas = r->Paginas();
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas[0].Textos().contains("Gráfico: Cotas"));
    for (const QString &linha : TRepGrafico::LinhasLegenda())
        EXPECT_TRUE(paginas[0].Textos().contains(linha)) << linha.toStdString();
    EXPECT_EQ(TRepGrafico::LinhasLegenda()[1], "Pasta: E - Excluídos / N - Novos / I - Importados / P - Permanentes");
    // A4 portrait: as wide as the band and 0.6 of it high.
    EXPECT_NEAR(r->TamanhoUsado().width(), 190, 0.01);
    EXPECT_NEAR(r->TamanhoUsado().height(), 114, 0.01);
    const TRelElemento *figura = nullptr;
    for (const TRelElemento &e : paginas[0].elementos)
        if (e.nome == "qrchtGrafico")
            figura = &e;
    ASSERT_TRUE(figura);
    EXPECT_FALSE(figura->figura.isNull());
    EXPECT_EQ(figura->bordas, relBordaTodas);
    // A page too short: the height available, 5/3 of it wide.
    EXPECT_EQ(TRepGrafico::TamanhoGrafico(190, 60), QSizeF(100, 60));
    EXPECT_EQ(TRepGrafico::TamanhoGrafico(190, 200), QSizeF(190, 114));
    r->Orientacao = QPageLayout::Landscape;
    r->Previsualizar();
    EXPECT_NEAR(r->TamanhoUsado().height(), r->AlturaDisponivel(), 0.01);
    EXPECT_NEAR(r->TamanhoUsado().width(), r->AlturaDisponivel() * 5 / 3, 0.01);
    r->Orientacao = QPageLayout::Portrait;
    CapturarPdf(*r, "grafico_cotas.pdf");
    delete j;
}

// ---- Screenshots ------------------------------------------------------------------------

TEST_F(Graficos, CapturasDaJanelaNaPrincipal)
{
    auto app = std::make_unique<TUAplicacao>();
    std::unique_ptr<TFormPrincipal> principal(app->CriarFormPrincipal());
    principal->setAttribute(Qt::WA_DeleteOnClose, false);
    principal->show();
    principal->resize(1100, 720);
    principal->DefinirPainelStatus(1, "Usuário: ana (Técnico)");  // what the explorer shows there
    auto *j = new TFormGraficoCotas;
    j->PrimeiraAtivacao = false;   // no modal dialog at activation here
    principal->AdicionarFilho(j);
    Processar();
    j->PrimeiraAtivacao = false;
    auto d = j->CriarDialogoPropriedades();
    d->Pagina[1].btnEscolherSeries->click();
    d->Aplicar();
    Processar();
    if (QMdiSubWindow *sub = j->Subjanela())
        sub->setGeometry(QRect(QPoint(0, 0), principal->AreaMdi()->viewport()->size()));
    j->AtualizarComandos();
    Processar();
    EXPECT_EQ(EntradasLegenda(*j->chtGrafico->chart()), 3);
    EXPECT_EQ(principal->PainelStatus(2), "01/1998");
    // The pointer read-out over the plot.
    const QRectF area = j->chtGrafico->chart()->plotArea();
    const QPoint meio = j->chtGrafico->mapFromScene(j->chtGrafico->chart()->mapToScene(area.center()));
    ASSERT_TRUE(j->LerPosicao(meio));
    EXPECT_TRUE(principal->PainelStatus(1).startsWith("X:")) << principal->PainelStatus(1).toStdString();
    EXPECT_TRUE(principal->PainelStatus(1).contains("/01/1998"));
    EXPECT_FALSE(j->LerPosicao(QPoint(1, 1)));
    Capturar(*principal, "grafico_cotas.png");
    d->resize(620, 520);
    d->show();
    Processar();
    Capturar(*d, "propriedades_cotas.png");
    d->pcPropriedades->setCurrentIndex(3);
    Processar();
    Capturar(*d, "propriedades_cotas_eixox.png");
    d.reset();
    // Leaving the front, the chart gives the panels back as they were: the user stays shown.
    j->Desativar();
    EXPECT_EQ(principal->PainelStatus(1), "Usuário: ana (Técnico)");
    EXPECT_EQ(principal->PainelStatus(2), "");
    principal.reset();
    Processar();
}

}  // namespace
