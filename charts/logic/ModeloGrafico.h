#pragma once
// The chart model: what a chart shows (title, axes, series and their points)
// without any chart library. Windows and reports fill a model and hand it to
// the one adapter of charts/ that turns it into a drawn chart.
//
// A missing value is a point whose y is NULO_REAL: a line series is broken
// there (no segment reaches it) and a bar series draws no bar.

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>

enum class TTipoSerieGrafico { Linha, Barra };

struct TEixoGrafico {
    QString titulo;
    // Fixed range; when not fixed the adapter fits the range to the points.
    bool fixo = false;
    double minimo = 0;
    double maximo = 1;
    // Label format of the pattern language ("#0", "#####0.0").
    QString formato = QStringLiteral("#####0.0");
};

struct TSerieGrafico {
    TTipoSerieGrafico tipo = TTipoSerieGrafico::Linha;
    QString nome;
    QColor cor = Qt::blue;
    double largura = 1;        // pen width of a line
    bool marcas = false;       // square marks on the points of a line
    QColor corMarcas = Qt::yellow;
    double tamanhoMarcas = 6;  // pixels
    QList<QPointF> pontos;

    void Limpar() { pontos.clear(); }
    void Adicionar(double x, double y) { pontos.append(QPointF(x, y)); }
    // Runs of consecutive present points, in order: the pieces a line draws.
    QList<QList<QPointF>> Trechos() const;
};

class TModeloGrafico {
public:
    QString titulo;
    TEixoGrafico eixoX;        // bottom axis
    TEixoGrafico eixoY;        // left axis
    QColor fundo = Qt::white;
    bool legenda = false;
    QList<TSerieGrafico> series;

    // True when the point holds a value (its y is not the null value).
    static bool PontoPresente(const QPointF &p);
    // Smallest and largest present y of every series; false when there is none.
    bool FaixaY(double &minimo, double &maximo) const;
};
