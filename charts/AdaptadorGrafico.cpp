#include "charts/AdaptadorGrafico.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>

namespace {

QValueAxis *CriarEixo(const TEixoGrafico &eixo, double minimo, double maximo)
{
    auto *a = new QValueAxis;
    a->setTitleText(eixo.titulo);
    a->setLabelFormat(FormatoRotuloEixo(eixo.formato));
    a->setRange(minimo, maximo);
    a->setGridLineVisible(true);
    return a;
}

void Anexar(QChart &g, QAbstractSeries *s, QValueAxis *x, QValueAxis *y)
{
    g.addSeries(s);
    s->attachAxis(x);
    s->attachAxis(y);
}

}  // namespace

QString FormatoRotuloEixo(const QString &padrao)
{
    const qsizetype ponto = padrao.indexOf(QLatin1Char('.'));
    if (ponto < 0)
        return QStringLiteral("%.0f");
    int casas = 0;
    for (qsizetype i = ponto + 1; i < padrao.size() && (padrao[i] == QLatin1Char('0') || padrao[i] == QLatin1Char('#')); ++i)
        ++casas;
    return QStringLiteral("%.%1f").arg(casas);
}

void AplicarModeloGrafico(QChart &g, const TModeloGrafico &modelo)
{
    g.removeAllSeries();
    for (QAbstractAxis *a : g.axes())
        g.removeAxis(a), delete a;
    g.setTitle(modelo.titulo);
    g.setBackgroundBrush(modelo.fundo);
    g.setPlotAreaBackgroundVisible(false);
    g.legend()->setVisible(modelo.legenda);
    g.setLocalizeNumbers(true);
    g.setAnimationOptions(QChart::NoAnimation);

    double xmin = modelo.eixoX.minimo, xmax = modelo.eixoX.maximo;
    double ymin = modelo.eixoY.minimo, ymax = modelo.eixoY.maximo;
    if (!modelo.eixoY.fixo) {
        if (!modelo.FaixaY(ymin, ymax)) {
            ymin = 0;
            ymax = 1;
        }
        bool temBarra = false;
        for (const TSerieGrafico &s : modelo.series)
            if (s.tipo == TTipoSerieGrafico::Barra && !s.Trechos().isEmpty())
                temBarra = true;
        if (temBarra)
            ymin = std::min(ymin, 0.0), ymax = std::max(ymax, 0.0);
        const double margem = ymax > ymin ? (ymax - ymin) * 0.05 : std::max(1.0, std::abs(ymax) * 0.05);
        ymin -= margem;
        ymax += margem;
    }
    if (!modelo.eixoX.fixo) {
        bool achou = false;
        for (const TSerieGrafico &s : modelo.series)
            for (const QPointF &p : s.pontos)
                if (TModeloGrafico::PontoPresente(p)) {
                    xmin = achou ? std::min(xmin, p.x()) : p.x();
                    xmax = achou ? std::max(xmax, p.x()) : p.x();
                    achou = true;
                }
        if (!achou || xmin == xmax)
            xmin -= 1, xmax += 1;
    }
    QValueAxis *x = CriarEixo(modelo.eixoX, xmin, xmax);
    QValueAxis *y = CriarEixo(modelo.eixoY, ymin, ymax);
    if (modelo.eixoX.fixo && modelo.eixoX.maximo - modelo.eixoX.minimo == 30)
        x->setTickCount(11);
    g.addAxis(x, Qt::AlignBottom);
    g.addAxis(y, Qt::AlignLeft);

    for (const TSerieGrafico &s : modelo.series) {
        if (s.tipo == TTipoSerieGrafico::Linha) {
            QPen caneta(s.cor);
            caneta.setWidthF(s.largura);
            for (const QList<QPointF> &trecho : s.Trechos()) {
                auto *l = new QLineSeries;
                l->setName(s.nome);
                l->setPen(caneta);
                l->append(trecho);
                Anexar(g, l, x, y);
            }
            if (s.marcas) {
                auto *m = new QScatterSeries;
                m->setName(s.nome);
                m->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
                m->setMarkerSize(s.tamanhoMarcas);
                m->setColor(s.corMarcas);
                m->setBorderColor(s.cor);
                for (const QPointF &p : s.pontos)
                    if (TModeloGrafico::PontoPresente(p))
                        m->append(p);
                Anexar(g, m, x, y);
            }
        } else {
            // Each bar a filled rectangle from zero to the value, 0.6 of the step wide.
            for (const QPointF &p : s.pontos) {
                if (!TModeloGrafico::PontoPresente(p))
                    continue;
                auto *topo = new QLineSeries;
                auto *base = new QLineSeries;
                topo->append(p.x() - 0.3, p.y());
                topo->append(p.x() + 0.3, p.y());
                base->append(p.x() - 0.3, 0);
                base->append(p.x() + 0.3, 0);
                auto *a = new QAreaSeries(topo, base);
                a->setName(s.nome);
                a->setBrush(s.cor);
                a->setPen(QPen(s.cor.darker(), 0));
                Anexar(g, a, x, y);
            }
        }
    }
}

QChartView *CriarVisaoGrafico(QWidget *pai)
{
    auto *g = new QChart;
    g->legend()->setVisible(false);
    g->setBackgroundBrush(Qt::white);
    auto *v = new QChartView(g, pai);
    v->setRenderHint(QPainter::Antialiasing);
    v->setCursor(Qt::CrossCursor);
    return v;
}

QImage DesenharModeloGrafico(const TModeloGrafico &modelo, const QSize &tamanho)
{
    TModeloGrafico branco = modelo;
    branco.fundo = Qt::white;
    QGraphicsScene cena;
    auto *g = new QChart;
    cena.addItem(g);
    const QRectF area(QPointF(0, 0), QSizeF(tamanho));
    g->setGeometry(area);
    AplicarModeloGrafico(*g, branco);
    g->setBackgroundRoundness(0);
    g->setDropShadowEnabled(false);
    cena.setSceneRect(area);
    // The chart lays out its title, axes and labels on the event loop.
    g->layout()->invalidate();
    g->layout()->activate();
    QCoreApplication::processEvents();
    // Twice the pixels of the chart's own size, so lines and texts stay sharp on paper.
    QImage imagem(tamanho * 2, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    p.scale(2, 2);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    cena.render(&p, area, area);
    p.end();
    return imagem;
}
