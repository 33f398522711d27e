// The chart build of a full stage chart: 50 loaded daily descriptors of 30
// years each with a gap every 20 days, turned into the drawing model and
// applied to a QChart by the adapter (the adapter's part of MontarGrafico,
// the loaders aside), against the same points appended to one plain
// QLineSeries per descriptor without gaps, with the descriptor's pen. Then
// the rebuild after a colour change, and the first paint at 1000 x 600 (and
// an antialiased one) of both. Prints the times, their ratios and the goal;
// fails when the chart does not draw the descriptors' points.

#include "charts/AdaptadorGrafico.h"
#include "charts/logic/MontagemGrafico.h"
#include "charts/logic/PropGrafico.h"
#include "core/Conversoes.h"

#include "MetaBench.h"

#include <QApplication>
#include <QChart>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

#include <cstdio>

namespace {

constexpr int SERIES = 50;
constexpr int ANOS = 30;
constexpr int LACUNA = 20;   // one missing day every 20 days

double Segundos(const QElapsedTimer &t) { return t.nsecsElapsed() / 1e9; }

void Preencher(TUPropGrafico &p)
{
    const double inicio = CodificarData(1, 1, 1980);
    const double fim = CodificarData(1, 1, 1980 + ANOS);
    for (int i = 0; i < NUM_SERIES_GRAFICO; ++i) {
        auto s = std::make_unique<TUSerieGraficoCotas>();
        if (i < SERIES) {
            s->Ativa = true;
            s->Carregada = true;
            s->TituloLegenda = QStringLiteral("%1 (P;B)").arg(58000000 + i);
            s->CorSerie = CorPadrao(1, i);
            int k = 0;
            for (double d = inicio; d < fim; d += 1, ++k)
                if (k % LACUNA != LACUNA - 1)
                    s->AdicionarValor(d, 100 + i + 50 * std::sin(k / 30.0));
        }
        p.AdicionarSerie(std::move(s));
    }
}

TAdicionarPonto RegraLacuna()
{
    return [](const TUSerieGrafico &d, TSerieGrafico &s, double x, double y, double xa, double) {
        AdicionarPontoSerieTempo(static_cast<const TUSerieGraficoCotas &>(d).TipoSerie, s, x, y, xa);
    };
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TUPropGraficoCotas p;
    Preencher(p);
    qint64 pontos = 0;
    for (int i = 1; i <= SERIES; ++i)
        pontos += p.Serie(i)->NumValores();

    QGraphicsScene cena;
    auto *grafico = new QChart;
    cena.addItem(grafico);
    grafico->setGeometry(0, 0, 1000, 600);

    QElapsedTimer t;
    t.start();
    TModeloGrafico m = ModeloDoGrafico(p, RegraLacuna());
    const double tModelo = Segundos(t);
    AplicarModeloGrafico(*grafico, m);
    const double tAdaptador = Segundos(t);
    const int pecas = int(grafico->series().size());

    // The rebuild after a colour change.
    p.Serie(1)->CorSerie = Qt::darkGreen;
    t.restart();
    AplicarModeloGrafico(*grafico, ModeloDoGrafico(p, RegraLacuna()));
    const double tReconstrucao = Segundos(t);

    // Plain: one QLineSeries per descriptor, every point appended, no gaps.
    QGraphicsScene cena2;
    auto *simples = new QChart;
    cena2.addItem(simples);
    simples->setGeometry(0, 0, 1000, 600);
    t.restart();
    auto *x = new QValueAxis, *y = new QValueAxis;
    simples->addAxis(x, Qt::AlignBottom);
    simples->addAxis(y, Qt::AlignLeft);
    for (int i = 1; i <= SERIES; ++i) {
        const TUSerieGrafico &d = *p.Serie(i);
        auto *l = new QLineSeries;
        l->setName(d.TituloLegenda);
        // The descriptor's pen, as the chart draws it (a colour alone would
        // leave the plain series a one-pixel pen, which paints on a faster
        // path than any wider line).
        QPen caneta(d.CorSerie);
        caneta.setWidthF(d.EspessuraLinha);
        l->setPen(caneta);
        QList<QPointF> pts;
        pts.reserve(d.NumValores());
        for (int k = 0; k < d.NumValores(); ++k)
            pts.append(QPointF(d.ValoresX[k], d.ValoresY[k]));
        l->append(pts);
        simples->addSeries(l);
        l->attachAxis(x);
        l->attachAxis(y);
    }
    x->setRange(p.Serie(1)->ValoresX.first(), p.Serie(1)->ValoresX.last());
    y->setRange(0, 300);
    const double tSimples = Segundos(t);

    auto desenhar = [](QGraphicsScene &c, bool suave) {
        QImage imagem(1000, 600, QImage::Format_RGB32);
        imagem.fill(Qt::white);
        QPainter pintor(&imagem);
        pintor.setRenderHint(QPainter::Antialiasing, suave);
        c.render(&pintor, QRectF(0, 0, 1000, 600), QRectF(0, 0, 1000, 600));
    };
    // A small chart of its own painted first: the process's first paint
    // loads the fonts and sets up the paint engine, which belongs to neither
    // of the two measured.
    {
        QGraphicsScene cena0;
        auto *aquecimento = new QChart;
        cena0.addItem(aquecimento);
        aquecimento->setGeometry(0, 0, 1000, 600);
        auto *l = new QLineSeries;
        l->setName(QStringLiteral("aquecimento"));
        l->append({QPointF(0, 0), QPointF(1, 1), QPointF(2, 0)});
        aquecimento->addSeries(l);
        aquecimento->createDefaultAxes();
        desenhar(cena0, false);
        desenhar(cena0, true);
    }
    // The first paint (what the window waits for), then an antialiased one
    // (as the chart views and the report images paint).
    t.restart();
    desenhar(cena, false);
    const double tDesenho = Segundos(t);
    t.restart();
    desenhar(cena2, false);
    const double tDesenhoSimples = Segundos(t);
    t.restart();
    desenhar(cena, true);
    const double tSuave = Segundos(t);
    t.restart();
    desenhar(cena2, true);
    const double tSuaveSimples = Segundos(t);

    // The chart draws every point of the descriptors, in their order, and no other.
    QList<QPointF> desenhados, esperados;
    for (const QList<QPointF> &l : LinhasDesenhadas(*grafico))
        desenhados += l;
    for (int i = 1; i <= SERIES; ++i)
        for (int k = 0; k < p.Serie(i)->NumValores(); ++k)
            esperados.append(QPointF(p.Serie(i)->ValoresX[k], p.Serie(i)->ValoresY[k]));
    if (desenhados != esperados) {
        bench::ImprimirErro("the chart draws %lld points, not the descriptors' %lld\n",
                     static_cast<long long>(desenhados.size()), static_cast<long long>(esperados.size()));
        return 1;
    }

    bench::Imprimir("Gráfico de %d séries diárias de %d anos (%lld pontos, lacuna a cada %d dias)\n", SERIES, ANOS,
                static_cast<long long>(pontos), LACUNA);
    bench::Imprimir("  modelo (regra de lacunas):       %8.3f s\n", tModelo);
    bench::Imprimir("  modelo + adaptador (%d séries Qt): %8.3f s\n", pecas, tAdaptador);
    bench::Imprimir("  reconstrução após mudar uma cor:  %8.3f s\n", tReconstrucao);
    bench::Imprimir("  QLineSeries simples sem lacunas:  %8.3f s\n", tSimples);
    bench::Imprimir("  razão adaptador / simples:        %8.2f\n", tSimples > 0 ? tAdaptador / tSimples : 0.0);
    bench::Imprimir("  desenho 1000x600, adaptador:      %8.3f s\n", tDesenho);
    bench::Imprimir("  desenho 1000x600, simples:        %8.3f s\n", tDesenhoSimples);
    bench::Imprimir("  razão dos desenhos:               %8.2f\n", tDesenhoSimples > 0 ? tDesenho / tDesenhoSimples : 0.0);
    bench::Imprimir("  desenho suavizado, adaptador:     %8.3f s\n", tSuave);
    bench::Imprimir("  desenho suavizado, simples:       %8.3f s\n", tSuaveSimples);
    bench::Imprimir("  razão dos desenhos suavizados:    %8.2f\n", tSuaveSimples > 0 ? tSuave / tSuaveSimples : 0.0);
    bench::MetaAte("first paint, chart adapter / plain series (time)", tDesenhoSimples > 0 ? tDesenho / tDesenhoSimples : 0.0,
                   1.5);
    bench::MetaAte("antialiased paint, chart adapter / plain series (time)", tSuaveSimples > 0 ? tSuave / tSuaveSimples : 0.0, 1.5);
    bench::ResumoMetas();
    return 0;
}
