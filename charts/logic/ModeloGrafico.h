#pragma once
// The chart model: what a chart shows (title, axes, series and their points)
// without any chart library. Windows and reports fill a model and hand it to
// the one adapter of charts/ that turns it into a drawn chart.
//
// A missing value is a point whose y is NULO_REAL: a line series is broken
// there (no segment reaches it) and a bar series draws no bar.

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

// Line, bars standing on zero, points only, or a line with its points.
enum class TTipoSerieGrafico { Linha, Barra, Ponto, LinhaPontos };

struct TEixoGrafico {
    QString titulo;
    // Fixed range; when not fixed the adapter fits the range to the points.
    bool fixo = false;
    double minimo = 0;
    double maximo = 1;
    // Label format of the pattern language ("#0", "#####0.0"); a date
    // pattern ("dd/mm/yy") when the axis holds dates.
    QString formato = QStringLiteral("#####0.0");
    // The values are day numbers, labelled as dates.
    bool data = false;
    bool logaritmico = false;
    bool invertido = false;
    bool grade = true;
    QFont fonteTitulo;
};

struct TSerieGrafico {
    TTipoSerieGrafico tipo = TTipoSerieGrafico::Linha;
    QString nome;
    QColor cor = Qt::blue;
    double largura = 1;        // pen width of a line
    Qt::PenStyle estilo = Qt::SolidLine;
    bool marcas = false;       // square marks on the points of a line
    QColor corMarcas = Qt::yellow;
    double tamanhoMarcas = 6;  // pixels
    bool eixoDireito = false;  // drawn against the right axis
    bool valores = false;      // each point shows its label (or its value) as a mark
    bool borda = false;        // points and bars have a border
    QList<QPointF> pontos;
    // Label of each point (an empty or missing label shows the value).
    QStringList rotulos;

    void Limpar() { pontos.clear(); }
    void Adicionar(double x, double y) { pontos.append(QPointF(x, y)); }
    // Runs of consecutive present points, in order: the pieces a line draws.
    QList<QList<QPointF>> Trechos() const;
};

// Where the legend stands.
enum class TPosicaoLegenda { Direita, Esquerda, Acima, Abaixo };

class TModeloGrafico {
public:
    QString titulo;            // line breaks give several lines
    QFont fonteTitulo;
    QString rodape;
    QFont fonteRodape;
    TEixoGrafico eixoX;        // bottom axis
    TEixoGrafico eixoY;        // left axis
    TEixoGrafico eixoYDir;     // right axis, shown when a series uses it
    QColor fundo = Qt::white;  // the plot's back wall
    QColor painel = Qt::white; // the panel around it
    bool recortar = true;      // points outside the plot are clipped
    bool legenda = false;
    TPosicaoLegenda posicaoLegenda = TPosicaoLegenda::Direita;
    QFont fonteLegenda;
    // Width of the bars at one x, as a fraction of the smallest spacing of
    // the bars' x; the bar series share it side by side.
    double fracaoBarra = 0.7;
    QList<TSerieGrafico> series;

    // True when the point holds a value (its y is not the null value).
    static bool PontoPresente(const QPointF &p);
    // Smallest and largest present y of every series; false when there is none.
    bool FaixaY(double &minimo, double &maximo) const;
    // The same for the series of one vertical axis.
    bool FaixaY(double &minimo, double &maximo, bool direito) const;
    // Smallest and largest present x.
    bool FaixaX(double &minimo, double &maximo) const;
};

// Range of an axis: fixed, or fitted to the present values. A vertical axis
// leaves 5% of room above and below the values; a horizontal value axis does
// the same when the chart shows points (`pontos`), so the outermost points,
// their markers and their labels stand inside the plot. A vertical axis
// whose values are none below zero starts at zero at the lowest.
void FaixaAjustada(const TEixoGrafico &e, bool temDados, double dmin, double dmax, bool vertical, bool barras,
                   double &minimo, double &maximo, bool pontos = false);
