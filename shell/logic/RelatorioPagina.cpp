/*
 * Draws report pages made of lines, pictures and texts placed in millimetres, and tells which
 * texts do not fit their rectangles. DesenharPaginas hands the pages one by one to DesenharPagina,
 * which stretches each over the whole device. Measuring uses a fixed high-resolution image
 * instead, so its answers do not depend on where the page is drawn. Both sides must set up the
 * same font for the measurements to hold.
 */
#include "shell/logic/RelatorioPagina.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

QStringList TRelPagina::Textos(const QString &nome) const
{
    QStringList r;
    for (const auto &e : elementos)
        if (e.tipo == TRelElemento::Texto && (nome.isEmpty() || e.nome == nome))
            r << e.texto;
    return r;
}

namespace {
QRectF ParaDispositivo(const QRectF &mm, double escalaX, double escalaY)
{
    return QRectF(mm.x() * escalaX, mm.y() * escalaY, mm.width() * escalaX, mm.height() * escalaY);
}
}

namespace {
// The font an element is drawn in.
QFont FonteElemento(const TRelElemento &e)
{
    QFont f(e.familia);
    f.setPointSizeF(e.tamanho);
    f.setBold(e.negrito);
    f.setItalic(e.italico);
    return f;
}

// A device of 1200 dots per inch to measure texts on, as a printer or PDF page.
const QImage &DispositivoMedida()
{
    // Built at first use and then shared. One pixel is enough, because only the resolution matters
    // to font metrics: 1200 dots in 0.0254 m round to 47244 a metre.
    static const QImage imagem = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(qRound(1200 / 0.0254));
        i.setDotsPerMeterY(qRound(1200 / 0.0254));
        return i;
    }();
    return imagem;
}
}  // namespace

double LarguraTextoMm(const TRelElemento &elemento, const QString &linha)
{
    const QFontMetricsF fm(FonteElemento(elemento), &DispositivoMedida());
    // Device units to inches, then to millimetres: 2400 units are 2 inches, or 50.8 mm.
    return fm.horizontalAdvance(linha) / 1200.0 * 25.4;
}

bool TextoCabe(const TRelElemento &e)
{
    if (e.tipo != TRelElemento::Texto || e.texto.isEmpty())
        return true;
    const QFontMetricsF fm(FonteElemento(e), &DispositivoMedida());
    const double porMm = 1200.0 / 25.4;  // measuring device units in a millimetre
    if (e.alinhamento & Qt::TextWordWrap) {
        // Broken into lines at blanks, as the page draws it: no word wider
        // than the rectangle, and the lines within its height.
        const QRectF r = fm.boundingRect(QRectF(0, 0, e.rect.width() * porMm, 1e9), e.alinhamento, e.texto);
        // Measured in a space 1e9 units high, so r tells the height the lines really take. That
        // height may run over by up to 0.5 mm, the width only by a rounding error.
        return r.width() / porMm <= e.rect.width() + 1e-6 && r.height() / porMm <= e.rect.height() + 0.5;
    }
    // Without wrapping only newlines break the text: "a\nb" is two lines, each held against the
    // width, and two font heights held against the height.
    const QStringList linhas = e.texto.split(QLatin1Char('\n'));
    for (const QString &linha : linhas)
        if (fm.horizontalAdvance(linha) / porMm > e.rect.width() + 1e-6)
            return false;
    return fm.height() * linhas.size() / porMm <= e.rect.height() + 0.5;
}

QStringList TextosCortados(const TRelPagina &pagina)
{
    QStringList r;
    for (const TRelElemento &e : pagina.elementos)
        if (!TextoCabe(e))
            r << e.nome + QStringLiteral(": ") + e.texto;
    return r;
}

void DesenharPagina(QPainter &pintor, const TRelPagina &pagina)
{
    QPaintDevice *dev = pintor.device();
    // Millimetres to device pixels; the page fills the device.
    const double escalaX = dev->width() / pagina.tamanho.width();
    // Each axis has its own scale: 210 mm across 2100 pixels gives 10 pixels a millimetre. The
    // page size is a divisor, so it must not be zero.
    const double escalaY = dev->height() / pagina.tamanho.height();
    // The pens and fonts set below are undone by restore, so the painter goes back to the caller
    // as it came.
    pintor.save();
    for (const auto &e : pagina.elementos) {
        const QRectF r = ParaDispositivo(e.rect, escalaX, escalaY);
        if (e.tipo == TRelElemento::Linha) {
            // A width of 0 is Qt's cosmetic pen, one pixel wide whatever the scale.
            pintor.setPen(QPen(e.corBorda, 0));
            pintor.drawLine(r.topLeft(), r.bottomRight());
            continue;
        }
        if (e.tipo == TRelElemento::Figura) {
            if (!e.figura.isNull())
                pintor.drawImage(r, e.figura);
            continue;
        }
        // Background, text and borders are drawn in this order, so that the fill covers neither of
        // the others.
        if (e.fundo.isValid())
            pintor.fillRect(r, e.fundo);
        QFont f(e.familia);
        f.setPointSizeF(e.tamanho);
        f.setBold(e.negrito);
        f.setItalic(e.italico);
        pintor.setFont(f);
        // Set for each text, or the pen of an earlier line or border would colour it.
        pintor.setPen(Qt::black);
        pintor.drawText(r, e.alinhamento | Qt::AlignTop, e.texto);
        if (e.bordas) {
            pintor.setPen(QPen(e.corBorda, 0));
            if (e.bordas & relBordaEsquerda) pintor.drawLine(r.topLeft(), r.bottomLeft());
            if (e.bordas & relBordaTopo) pintor.drawLine(r.topLeft(), r.topRight());
            if (e.bordas & relBordaDireita) pintor.drawLine(r.topRight(), r.bottomRight());
            if (e.bordas & relBordaBase) pintor.drawLine(r.bottomLeft(), r.bottomRight());
        }
    }
    pintor.restore();
}

bool DesenharPaginas(QPagedPaintDevice &dispositivo, const QList<TRelPagina> &paginas)
{
    QPainter pintor;
    if (!pintor.begin(&dispositivo))
        return false;
    for (qsizetype i = 0; i < paginas.size(); ++i) {
        // The device starts on its first page, so a new one is asked for only between pages;
        // asking before the first would leave a blank sheet.
        if (i > 0)
            dispositivo.newPage();
        DesenharPagina(pintor, paginas[i]);
    }
    return pintor.end();
}
