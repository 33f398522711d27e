#pragma once
// Laid-out report pages: plain element lists in millimetres, produced by the
// report classes and drawn by one painter routine on screen, printer or PDF.

#include <QColor>
#include <QFont>
#include <QList>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;
class QPagedPaintDevice;

// Frame sides of a text element.
enum TRelBorda : int {
    relBordaNenhuma = 0,
    relBordaEsquerda = 1,
    relBordaTopo = 2,
    relBordaDireita = 4,
    relBordaBase = 8,
    relBordaTodas = 15
};

struct TRelElemento {
    // Figura: an image (a chart) scaled into rect.
    enum Tipo { Texto, Linha, Figura };
    Tipo tipo = Texto;
    QRectF rect;                 // mm, page coordinates (origin at the paper's corner)
    QString texto;               // Texto only; lines separated by '\n'
    QString familia = QStringLiteral("Arial");
    double tamanho = 10;         // points
    bool negrito = false;
    bool italico = false;
    int alinhamento = 0x0001;    // Qt::AlignLeft
    int bordas = relBordaNenhuma;
    QColor corBorda = Qt::black;
    QColor fundo;                // invalid = transparent
    QString nome;                // label name, for tests and debugging
    QImage figura;               // Figura only
};

struct TRelPagina {
    QSizeF tamanho;              // paper size in mm
    QList<TRelElemento> elementos;

    // Texts of the elements named `nome` (or every text when empty), in order.
    QStringList Textos(const QString &nome = QString()) const;
};

// Width in mm of one line of text in the element's font, as the pages are drawn.
double LarguraTextoMm(const TRelElemento &elemento, const QString &linha);
// True when every line of the element's text fits its rectangle (the text is
// clipped to it when drawn); a text that wraps (Qt::TextWordWrap in its
// alignment) is measured broken into lines as the page breaks it.
bool TextoCabe(const TRelElemento &elemento);
// The texts of the page that do not fit their rectangles, "name: text".
QStringList TextosCortados(const TRelPagina &pagina);

// Draws one laid-out page on a painter whose device has the page's paper size.
void DesenharPagina(QPainter &pintor, const TRelPagina &pagina);

// Draws every page on a paged device (printer or PDF writer), one per sheet.
// False when the device could not be painted on (a printer or file that
// did not start) or did not finish.
bool DesenharPaginas(QPagedPaintDevice &dispositivo, const QList<TRelPagina> &paginas);
