#include "charts/AdaptadorGrafico.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QHash>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The properties the adapter leaves on the Qt Charts objects.
const char *const PROPRIEDADE_PAPEL = "tarvoPapel";    // axis role: "x", "y", "yd"
const char *const PROPRIEDADE_DATA = "tarvoData";      // the axis labels day numbers as dates
const char *const PROPRIEDADE_FORMATO = "tarvoFormato";  // date pattern of the labels
const char *const PROPRIEDADE_RODAPE = "tarvoRodape";
// A piece of a series whose entry another piece shows.
const char *const PROPRIEDADE_SEM_LEGENDA = "tarvoSemLegenda";
// An axis of a chart without points: no labels of its own.
const char *const PROPRIEDADE_SEM_DADOS = "tarvoSemDados";

// Labels of a date axis over [minimo, maximo]: steps of hours, days, months
// or years, about eight of them, in the axis's date pattern.
void RotularDatas(QCategoryAxis *a, double minimo, double maximo)
{
    const QString formato = a->property(PROPRIEDADE_FORMATO).toString();
    const QStringList velhos = a->categoriesLabels();
    for (const QString &r : velhos)
        a->remove(r);
    a->setStartValue(minimo);
    const double largura = maximo - minimo;
    // A chart without points shows no dates (not those of day 0, 1899).
    if (!(largura > 0) || !std::isfinite(largura) || a->property(PROPRIEDADE_SEM_DADOS).toBool())
        return;
    QList<double> marcas;
    const double alvo = largura / 8;
    static const double passosDias[] = {1.0 / 24, 1.0 / 12, 0.25, 0.5, 1, 2, 5, 7, 10, 15};
    double passo = 0;
    for (double p : passosDias)
        if (p >= alvo) {
            passo = p;
            break;
        }
    if (passo > 0) {
        for (double v = std::ceil(minimo / passo - 1e-9) * passo; v <= maximo + 1e-9 && marcas.size() < 200; v += passo)
            marcas << v;
    } else {
        static const int passosMeses[] = {1, 2, 3, 6, 12, 24, 60, 120, 240, 600};
        int meses = 1200;
        for (int p : passosMeses)
            if (p * 30.4375 >= alvo) {
                meses = p;
                break;
            }
        int d, m, y;
        DecodificarData(std::floor(minimo), d, m, y);
        int total = y * 12 + m - 1;
        total = (total + meses - 1) / meses * meses;
        if (d > 1 && total == y * 12 + m - 1)
            total += meses;
        for (; marcas.size() < 200; total += meses) {
            const double v = CodificarData(1, total % 12 + 1, total / 12);
            if (v > maximo + 1e-9)
                break;
            if (v >= minimo - 1e-9)
                marcas << v;
        }
    }
    QString invisivel;
    for (double v : marcas) {
        QString texto = FormatarData(formato, v);
        // Category labels must differ; equal texts get invisible padding.
        if (a->categoriesLabels().contains(texto)) {
            invisivel += QChar(0x200B);
            texto += invisivel;
        }
        a->append(texto, v);
    }
}

QAbstractAxis *CriarEixo(const TEixoGrafico &e, double minimo, double maximo, bool podeLog, bool semDados)
{
    QAbstractAxis *a;
    if (e.data) {
        auto *c = new QCategoryAxis;
        c->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        c->setProperty(PROPRIEDADE_DATA, true);
        c->setProperty(PROPRIEDADE_SEM_DADOS, semDados);
        c->setProperty(PROPRIEDADE_FORMATO, e.formato.isEmpty() ? QStringLiteral("dd/mm/yy") : e.formato);
        c->setRange(minimo, maximo);
        RotularDatas(c, minimo, maximo);
        QObject::connect(c, &QCategoryAxis::rangeChanged, c, [c](qreal a, qreal b) {
            static bool ocupado = false;
            if (ocupado)
                return;
            ocupado = true;
            RotularDatas(c, a, b);
            ocupado = false;
        });
        a = c;
    } else if (e.logaritmico && podeLog) {
        auto *l = new QLogValueAxis;
        l->setBase(10);
        l->setLabelFormat(FormatoRotuloEixo(e.formato));
        l->setRange(minimo, maximo);
        l->setMinorTickCount(-1);
        a = l;
    } else {
        auto *v = new QValueAxis;
        v->setLabelFormat(FormatoRotuloEixo(e.formato));
        v->setRange(minimo, maximo);
        // Without points only the ends of the range: no repeated rounded labels.
        if (semDados)
            v->setTickCount(2);
        a = v;
    }
    a->setProperty(PROPRIEDADE_SEM_DADOS, semDados);
    a->setTitleText(e.titulo);
    a->setTitleFont(e.fonteTitulo);
    a->setGridLineVisible(e.grade);
    a->setReverse(e.invertido);
    return a;
}

void Anexar(QChart &g, QAbstractSeries *s, QAbstractAxis *x, QAbstractAxis *y)
{
    g.addSeries(s);
    s->attachAxis(x);
    s->attachAxis(y);
}

void MostrarSoPrimeiraEntrada(QChart &g, const QList<QAbstractSeries *> &pecas)
{
    for (int i = 1; i < pecas.size(); ++i) {
        pecas[i]->setProperty(PROPRIEDADE_SEM_LEGENDA, true);
        for (QLegendMarker *mk : g.legend()->markers(pecas[i]))
            mk->setVisible(false);
    }
}

// Position along an axis as a fraction of its length (0 at the start of
// the axis's direction), for linear, date and logarithmic axes.
struct TEscala {
    double minimo = 0, maximo = 1;
    bool log = false, reverso = false;

    explicit TEscala(const QAbstractAxis *a)
    {
        FaixaEixo(a, minimo, maximo);
        log = qobject_cast<const QLogValueAxis *>(a) != nullptr;
        reverso = a->isReverse();
        if (log) {
            minimo = minimo > 0 ? std::log10(minimo) : 0;
            maximo = maximo > 0 ? std::log10(maximo) : 1;
        }
    }
    double Fracao(double v) const
    {
        if (log)
            v = v > 0 ? std::log10(v) : -1e300;
        const double f = maximo > minimo ? (v - minimo) / (maximo - minimo) : 0;
        return reverso ? 1 - f : f;
    }
};

// Segments a broken line hands the painter at once.
constexpr std::size_t SEGMENTOS_BLOCO = 1024;

// The runs of a broken line, drawn over the plot area at the axes' current
// ranges (so zooms and shifts need no rebuild).
class TItemTrechos : public QGraphicsObject {
public:
    enum { Type = UserType + 7301 };
    TItemTrechos(QChart *g, const QAbstractSeries *serie, QAbstractAxis *x, QAbstractAxis *y,
                 const QList<QList<QPointF>> &trechos, const QPen &caneta, bool recortar)
        : QGraphicsObject(g), m_grafico(g), m_serie(serie), m_x(x), m_y(y), m_trechos(trechos), m_caneta(caneta),
          m_recortar(recortar)
    {
        auto atualizar = [this] {
            prepareGeometryChange();
            update();
        };
        // The item is the context: its connections end when a rebuild deletes it.
        QObject::connect(g, &QChart::plotAreaChanged, this, atualizar);
        QObject::connect(x, &QAbstractAxis::visibleChanged, this, atualizar);
        for (QAbstractAxis *a : {x, y}) {
            if (auto *v = qobject_cast<QValueAxis *>(a))
                QObject::connect(v, &QValueAxis::rangeChanged, this, atualizar);
            else if (auto *c = qobject_cast<QCategoryAxis *>(a))
                QObject::connect(c, &QCategoryAxis::rangeChanged, this, atualizar);
            else if (auto *l = qobject_cast<QLogValueAxis *>(a))
                QObject::connect(l, &QLogValueAxis::rangeChanged, this, atualizar);
        }
        setFlag(ItemUsesExtendedStyleOption, false);
    }
    int type() const override { return Type; }
    const QList<QList<QPointF>> &Trechos() const { return m_trechos; }
    // The series that stands for the line in the legend and the axes.
    const QAbstractSeries *Serie() const { return m_serie; }
    QRectF boundingRect() const override
    {
        return m_recortar ? m_grafico->plotArea() : m_grafico->rect();
    }
    void paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        const QRectF area = m_grafico->plotArea();
        if (m_recortar)
            p->setClipRect(area);
        // The painter's own hints, as the chart's plain line series get them
        // (the views and the image routine ask for antialiasing themselves).
        p->setPen(m_caneta);
        const TEscala ex(m_x), ey(m_y);
        auto posicao = [&](const QPointF &v) {
            return QPointF(area.left() + ex.Fracao(v.x()) * area.width(),
                           area.bottom() - ey.Fracao(v.y()) * area.height());
        };
        // Segment by segment, as a plain line series paints: a polyline
        // would go through the path stroker and its joins, several times
        // slower on long series. The segments go to the painter a block at a
        // time from one small buffer: a buffer of a whole long line would be
        // fresh memory at the first paint, and taking its pages cost as much
        // as the drawing.
        std::array<QLineF, SEGMENTOS_BLOCO> bloco;
        std::size_t n = 0;
        for (const QList<QPointF> &t : m_trechos) {
            if (t.size() == 1) {
                p->drawPoint(posicao(t.first()));
                continue;
            }
            QPointF anterior = posicao(t.first());
            for (qsizetype i = 1; i < t.size(); ++i) {
                const QPointF atual = posicao(t[i]);
                bloco[n++] = QLineF(anterior, atual);
                anterior = atual;
                if (n == bloco.size()) {
                    p->drawLines(bloco.data(), int(n));
                    n = 0;
                }
            }
        }
        if (n > 0)
            p->drawLines(bloco.data(), int(n));
    }

private:
    QChart *m_grafico;
    const QAbstractSeries *m_serie;
    QAbstractAxis *m_x, *m_y;
    QList<QList<QPointF>> m_trechos;
    QPen m_caneta;
    bool m_recortar;
};

// Smallest spacing of the present x of the bar series.
double EspacamentoBarras(const TModeloGrafico &m)
{
    double menor = 0;
    for (const TSerieGrafico &s : m.series) {
        if (s.tipo != TTipoSerieGrafico::Barra)
            continue;
        double anterior = 0;
        bool tem = false;
        for (const QPointF &p : s.pontos) {
            if (!TModeloGrafico::PontoPresente(p))
                continue;
            if (tem && p.x() > anterior && (menor == 0 || p.x() - anterior < menor))
                menor = p.x() - anterior;
            anterior = p.x();
            tem = true;
        }
    }
    return menor > 0 ? menor : 1;
}

void EstilizarPontos(QXYSeries *s, const TSerieGrafico &d)
{
    s->setPointLabelsVisible(d.valores);
    s->setPointLabelsColor(d.cor);
    // A label of a point near the plot's edge is drawn whole, past the edge.
    s->setPointLabelsClipping(false);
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

namespace {

// Takes off what an earlier model put on the chart.
void LimparGrafico(QChart &g)
{
    for (QGraphicsItem *i : g.childItems())
        if (i->type() == TItemTrechos::Type)
            delete i;
    g.removeAllSeries();
    // Axes go once the chart has let go of them (a chart not laid out yet
    // may still hold items of an axis deleted at once).
    for (QAbstractAxis *a : g.axes())
        g.removeAxis(a), a->deleteLater();
}

void AplicarTituloLegenda(QChart &g, const TModeloGrafico &m)
{
    QString titulo = m.titulo;
    titulo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    g.setTitle(titulo.contains(QLatin1Char('\n')) ? titulo.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))
                                                  : titulo);
    g.setTitleFont(m.fonteTitulo);
    g.setBackgroundBrush(m.painel);
    g.setPlotAreaBackgroundBrush(m.fundo);
    g.setPlotAreaBackgroundVisible(true);
    g.legend()->setVisible(m.legenda);
    g.legend()->setFont(m.fonteLegenda);
    switch (m.posicaoLegenda) {
    case TPosicaoLegenda::Esquerda: g.legend()->setAlignment(Qt::AlignLeft); break;
    case TPosicaoLegenda::Acima: g.legend()->setAlignment(Qt::AlignTop); break;
    case TPosicaoLegenda::Abaixo: g.legend()->setAlignment(Qt::AlignBottom); break;
    default: g.legend()->setAlignment(Qt::AlignRight); break;
    }
    g.setLocalizeNumbers(true);
    g.setAnimationOptions(QChart::NoAnimation);
}

void AplicarRodape(QChart &g, const TModeloGrafico &m)
{
    // The footer: a text under the plot, kept in place as the chart lays out.
    auto *rodape = static_cast<QGraphicsSimpleTextItem *>(g.property(PROPRIEDADE_RODAPE).value<void *>());
    if (!rodape && !m.rodape.isEmpty()) {
        rodape = new QGraphicsSimpleTextItem(&g);
        g.setProperty(PROPRIEDADE_RODAPE, QVariant::fromValue(static_cast<void *>(rodape)));
        QObject::connect(&g, &QChart::plotAreaChanged, &g, [&g, rodape](const QRectF &) {
            const QRectF r = g.rect();
            const QRectF t = rodape->boundingRect();
            rodape->setPos(r.center().x() - t.width() / 2, r.bottom() - t.height() - 4);
        });
    }
    if (rodape) {
        rodape->setText(m.rodape);
        rodape->setFont(m.fonteRodape);
        rodape->setVisible(!m.rodape.isEmpty());
        QMargins margens = g.margins();
        margens.setBottom(m.rodape.isEmpty() ? 10 : 10 + int(QFontMetricsF(m.fonteRodape).height()));
        g.setMargins(margens);
    }
}

struct TEixosGrafico {
    QAbstractAxis *x = nullptr;
    QAbstractAxis *y = nullptr;
    QAbstractAxis *yd = nullptr;  // only when a series is on the right axis
};

// The axes, with ranges that hold every series (and the bars' widths).
TEixosGrafico CriarEixosGrafico(QChart &g, const TModeloGrafico &m, double espacamento)
{
    bool direito = false, barrasEsq = false, barrasDir = false;
    for (const TSerieGrafico &s : m.series) {
        direito |= s.eixoDireito;
        if (s.tipo == TTipoSerieGrafico::Barra)
            (s.eixoDireito ? barrasDir : barrasEsq) = true;
    }
    double xmin = 0, xmax = 1, ymin = 0, ymax = 1, dmin = 0, dmax = 1;
    const bool temX = m.FaixaX(xmin, xmax);
    if (barrasEsq || barrasDir)
        xmin -= espacamento / 2, xmax += espacamento / 2;
    double fxmin, fxmax, fymin, fymax, fdmin, fdmax;
    const bool pontos = std::any_of(m.series.begin(), m.series.end(), [](const TSerieGrafico &s) {
        return s.tipo == TTipoSerieGrafico::Ponto || s.tipo == TTipoSerieGrafico::LinhaPontos || s.valores;
    });
    FaixaAjustada(m.eixoX, temX, xmin, xmax, false, false, fxmin, fxmax, pontos);
    const bool temY = m.FaixaY(ymin, ymax, false);
    FaixaAjustada(m.eixoY, temY, ymin, ymax, true, barrasEsq, fymin, fymax);
    QAbstractAxis *x = CriarEixo(m.eixoX, fxmin, fxmax, true, !temX && !m.eixoX.fixo);
    x->setProperty(PROPRIEDADE_PAPEL, QStringLiteral("x"));
    // The editors' day axis, 1 to the month's last day (28 to 31): one label
    // every three days from day 1.
    if (auto *v = qobject_cast<QValueAxis *>(x); v && m.eixoX.fixo && m.eixoX.minimo == 1 && m.eixoX.maximo >= 28
        && m.eixoX.maximo <= 31 && m.eixoX.formato == QLatin1String("#0")) {
        v->setTickType(QValueAxis::TicksDynamic);
        v->setTickAnchor(1);
        v->setTickInterval(3);
    }
    QAbstractAxis *y = CriarEixo(m.eixoY, fymin, fymax, true, !temY && !m.eixoY.fixo);
    y->setProperty(PROPRIEDADE_PAPEL, QStringLiteral("y"));
    g.addAxis(x, Qt::AlignBottom);
    g.addAxis(y, Qt::AlignLeft);
    QAbstractAxis *yd = nullptr;
    if (direito) {
        const bool temD = m.FaixaY(dmin, dmax, true);
        FaixaAjustada(m.eixoYDir, temD, dmin, dmax, true, barrasDir, fdmin, fdmax);
        yd = CriarEixo(m.eixoYDir, fdmin, fdmax, true, !temD && !m.eixoYDir.fixo);
        yd->setProperty(PROPRIEDADE_PAPEL, QStringLiteral("yd"));
        g.addAxis(yd, Qt::AlignRight);
    }
    return {x, y, yd};
}

void AdicionarSerieLinha(QChart &g, const TModeloGrafico &m, const TSerieGrafico &s, QAbstractAxis *x,
                         QAbstractAxis *ey, QList<QAbstractSeries *> &pecas)
{
    QPen caneta(s.cor);
    caneta.setWidthF(s.largura);
    caneta.setStyle(s.estilo);
    const QList<QList<QPointF>> trechos = s.Trechos();
    auto *l = new QLineSeries;
    l->setName(s.nome);
    EstilizarPontos(l, s);
    if (trechos.size() <= 1) {
        l->setPen(caneta);
        if (!trechos.isEmpty())
            l->append(trechos.first());
        if (s.tipo == TTipoSerieGrafico::LinhaPontos) {
            l->setPointsVisible(true);
            l->setMarkerSize(s.tamanhoMarcas);
        }
        Anexar(g, l, x, ey);
        pecas << l;
    } else {
        // A broken line: the series stands for it (legend, axes,
        // read-out) with no pen; one path item draws the runs. The
        // series holds the points only where it shows them as labels:
        // a line of a few hundred thousand points would otherwise be
        // laid out and stroked once more by the series, unseen.
        QList<QPointF> todos;
        todos.reserve(s.pontos.size());
        for (const QList<QPointF> &t : trechos)
            todos.append(t);
        if (s.valores)
            l->append(todos);
        // No pen at all: the series' own line is never stroked.
        l->setPen(QPen(Qt::NoPen));
        Anexar(g, l, x, ey);
        pecas << l;
        for (QLegendMarker *mk : g.legend()->markers(l)) {
            mk->setPen(caneta);
            mk->setBrush(s.cor);
        }
        auto *caminho = new TItemTrechos(&g, l, x, ey, trechos, caneta, m.recortar);
        caminho->setZValue(5);
        if (s.tipo == TTipoSerieGrafico::LinhaPontos) {
            auto *mk = new QScatterSeries;
            mk->setName(s.nome);
            mk->setMarkerSize(s.tamanhoMarcas);
            mk->setColor(s.cor);
            mk->setBorderColor(s.cor);
            mk->append(todos);
            Anexar(g, mk, x, ey);
            pecas << mk;
        }
    }
    if (s.marcas && s.tipo == TTipoSerieGrafico::Linha) {
        // Square marks over the line (the editors' daily chart).
        auto *mk = new QScatterSeries;
        mk->setName(s.nome);
        mk->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
        mk->setMarkerSize(s.tamanhoMarcas);
        mk->setColor(s.corMarcas);
        mk->setBorderColor(s.cor);
        for (const QPointF &p : s.pontos)
            if (TModeloGrafico::PontoPresente(p))
                mk->append(p);
        Anexar(g, mk, x, ey);
        pecas << mk;
    }
}

void AdicionarSeriePontos(QChart &g, const TSerieGrafico &s, QAbstractAxis *x, QAbstractAxis *ey,
                          QList<QAbstractSeries *> &pecas)
{
    // One scatter per distinct label text, so each point shows its own.
    QMap<QString, QScatterSeries *> grupos;
    auto grupo = [&](const QString &texto) {
        QScatterSeries *sc = grupos.value(texto);
        if (sc)
            return sc;
        sc = new QScatterSeries;
        sc->setName(s.nome);
        sc->setMarkerShape(QScatterSeries::MarkerShapeCircle);
        sc->setMarkerSize(s.tamanhoMarcas);
        sc->setColor(s.cor);
        sc->setBorderColor(s.borda ? s.cor.darker() : s.cor);
        EstilizarPontos(sc, s);
        QString formato = texto;
        sc->setPointLabelsFormat(texto.isEmpty() ? QStringLiteral("@yPoint") : formato.replace(QLatin1Char('@'), QStringLiteral("@@")));
        grupos.insert(texto, sc);
        pecas << sc;
        return sc;
    };
    grupo(QString());
    for (int i = 0; i < s.pontos.size(); ++i)
        if (TModeloGrafico::PontoPresente(s.pontos[i]))
            grupo(i < s.rotulos.size() ? s.rotulos[i] : QString())->append(s.pontos[i]);
    for (QAbstractSeries *p : pecas)
        Anexar(g, p, x, ey);
}

// The bars of a series, moved by esquerda from their points' x.
void AdicionarSerieBarras(QChart &g, const TSerieGrafico &s, double esquerda, double larguraBarra, QAbstractAxis *x,
                          QAbstractAxis *ey, QList<QAbstractSeries *> &pecas)
{
    auto *topo = new QLineSeries;
    QList<QPointF> contorno;
    for (const QPointF &p : s.pontos) {
        if (!TModeloGrafico::PontoPresente(p))
            continue;
        const double a = p.x() + esquerda, b = a + larguraBarra;
        contorno << QPointF(a, 0) << QPointF(a, p.y()) << QPointF(b, p.y()) << QPointF(b, 0);
    }
    topo->append(contorno);
    auto *base = new QLineSeries;
    if (!contorno.isEmpty())
        base->append({QPointF(contorno.first().x(), 0), QPointF(contorno.last().x(), 0)});
    auto *area = new QAreaSeries(topo, base);
    // The area is made a child of its top line and owns neither line:
    // it owns both instead, so they go with it when the chart lets it go.
    area->setParent(nullptr);
    topo->setParent(area);
    base->setParent(area);
    area->setName(s.nome);
    area->setBrush(s.cor);
    area->setPen(s.borda ? QPen(s.cor.darker(), 1) : QPen(s.cor, 0));
    Anexar(g, area, x, ey);
    pecas << area;
    if (s.valores) {
        // The value over each bar: an invisible point at the middle of its top.
        auto *topos = new QScatterSeries;
        topos->setName(s.nome);
        topos->setMarkerSize(1);
        topos->setColor(Qt::transparent);
        topos->setBorderColor(Qt::transparent);
        for (const QPointF &p : s.pontos)
            if (TModeloGrafico::PontoPresente(p))
                topos->append(p.x() + esquerda + larguraBarra / 2, p.y());
        EstilizarPontos(topos, s);
        Anexar(g, topos, x, ey);
        pecas << topos;
    }
}

}  // namespace

void AplicarModeloGrafico(QChart &g, const TModeloGrafico &m)
{
    LimparGrafico(g);
    AplicarTituloLegenda(g, m);
    AplicarRodape(g, m);
    const double espacamento = EspacamentoBarras(m);
    const TEixosGrafico eixos = CriarEixosGrafico(g, m, espacamento);
    QAbstractAxis *x = eixos.x;

    int numBarras = 0;
    for (const TSerieGrafico &s : m.series)
        numBarras += s.tipo == TTipoSerieGrafico::Barra;
    const double larguraBarra = espacamento * m.fracaoBarra / std::max(1, numBarras);
    int barra = 0;

    for (const TSerieGrafico &s : m.series) {
        QAbstractAxis *ey = s.eixoDireito && eixos.yd ? eixos.yd : eixos.y;
        QList<QAbstractSeries *> pecas;
        switch (s.tipo) {
        case TTipoSerieGrafico::Linha:
        case TTipoSerieGrafico::LinhaPontos: AdicionarSerieLinha(g, m, s, x, ey, pecas); break;
        case TTipoSerieGrafico::Ponto: AdicionarSeriePontos(g, s, x, ey, pecas); break;
        case TTipoSerieGrafico::Barra:
            // The series' bars stand side by side around each x.
            AdicionarSerieBarras(g, s, -larguraBarra * numBarras / 2 + barra * larguraBarra, larguraBarra, x, ey,
                                 pecas);
            ++barra;
            break;
        }
        MostrarSoPrimeiraEntrada(g, pecas);
        for (QAbstractSeries *p : pecas)
            p->setProperty(PROPRIEDADE_PAPEL, QStringLiteral("serie"));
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
    v->setRubberBand(QChartView::RectangleRubberBand);
    return v;
}

namespace {

// The chart finishes laying out its title, axes and labels through events it
// posts to itself, to its inner objects and to its scene. Only those events are
// delivered here: no user input and no other object's queued call runs while a
// chart is drawn, so whoever draws needs no guard against re-entry.
void ConcluirDisposicao(QGraphicsScene &cena, QChart &grafico)
{
    for (int volta = 0; volta < 3; ++volta) {
        QList<QObject *> objetos{&cena, &grafico};
        objetos += grafico.findChildren<QObject *>();
        for (QGraphicsItem *item : cena.items())
            if (QGraphicsObject *o = item->toGraphicsObject())
                objetos << o;
        for (QObject *o : std::as_const(objetos))
            QCoreApplication::sendPostedEvents(o, 0);
    }
}

}  // namespace

QImage DesenharModeloGrafico(const TModeloGrafico &modelo, const QSize &tamanho, int escala)
{
    TModeloGrafico branco = modelo;
    branco.painel = Qt::white;
    if (branco.fundo == QColor(Qt::white) || !branco.fundo.isValid())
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
    g->layout()->invalidate();
    g->layout()->activate();
    ConcluirDisposicao(cena, *g);
    // Reports take twice the pixels of the chart's own size, so lines and texts stay sharp on paper.
    QImage imagem(tamanho * escala, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    p.scale(escala, escala);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    cena.render(&p, area, area);
    p.end();
    return imagem;
}

QAbstractAxis *EixoXDoGrafico(const QChart &g)
{
    for (QAbstractAxis *a : g.axes(Qt::Horizontal))
        if (a->property(PROPRIEDADE_PAPEL).toString() == QLatin1String("x"))
            return a;
    return nullptr;
}

QAbstractAxis *EixoYDoGrafico(const QChart &g, bool direito)
{
    const QString papel = direito ? QStringLiteral("yd") : QStringLiteral("y");
    for (QAbstractAxis *a : g.axes(Qt::Vertical))
        if (a->property(PROPRIEDADE_PAPEL).toString() == papel)
            return a;
    return nullptr;
}

bool EixoSemDados(const QAbstractAxis *eixo)
{
    return eixo && eixo->property(PROPRIEDADE_SEM_DADOS).toBool();
}

bool FaixaEixo(const QAbstractAxis *eixo, double &minimo, double &maximo)
{
    if (auto *v = qobject_cast<const QValueAxis *>(eixo))
        minimo = v->min(), maximo = v->max();
    else if (auto *c = qobject_cast<const QCategoryAxis *>(eixo))
        minimo = c->min(), maximo = c->max();
    else if (auto *l = qobject_cast<const QLogValueAxis *>(eixo))
        minimo = l->min(), maximo = l->max();
    else
        return false;
    return true;
}

void DefinirFaixaEixo(QAbstractAxis *eixo, double minimo, double maximo)
{
    if (eixo)
        eixo->setRange(minimo, maximo);
}

QAbstractSeries *PrimeiraSerie(const QChart &g)
{
    const QList<QAbstractSeries *> series = g.series();
    return series.isEmpty() ? nullptr : series.first();
}

bool PosicaoParaValor(const QChart &g, const QPointF &posicao, double &x, double &y)
{
    QAbstractSeries *s = PrimeiraSerie(g);
    if (!s)
        return false;
    const QPointF v = const_cast<QChart &>(g).mapToValue(posicao, s);
    x = v.x();
    y = v.y();
    return true;
}

QList<QList<QPointF>> LinhasDesenhadas(const QChart &g)
{
    QHash<const QAbstractSeries *, const TItemTrechos *> quebradas;
    for (QGraphicsItem *i : g.childItems())
        if (i->type() == TItemTrechos::Type) {
            const auto *t = static_cast<const TItemTrechos *>(i);
            quebradas.insert(t->Serie(), t);
        }
    QList<QList<QPointF>> linhas;
    for (QAbstractSeries *s : g.series()) {
        if (const TItemTrechos *t = quebradas.value(s))
            linhas += t->Trechos();
        else if (auto *l = qobject_cast<QLineSeries *>(s); l && l->pen().style() != Qt::NoPen && l->count() > 0)
            linhas << l->points();
    }
    return linhas;
}

int EntradasLegenda(const QChart &g)
{
    int n = 0;
    for (QLegendMarker *mk : g.legend()->markers())
        n += !mk->series()->property(PROPRIEDADE_SEM_LEGENDA).toBool();
    return n;
}
