#include "shell/logic/RelatorioPagina.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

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

void DesenharPagina(QPainter &pintor, const TRelPagina &pagina)
{
    QPaintDevice *dev = pintor.device();
    // Millimetres to device pixels; the page fills the device.
    const double escalaX = dev->width() / pagina.tamanho.width();
    const double escalaY = dev->height() / pagina.tamanho.height();
    pintor.save();
    for (const auto &e : pagina.elementos) {
        const QRectF r = ParaDispositivo(e.rect, escalaX, escalaY);
        if (e.tipo == TRelElemento::Linha) {
            pintor.setPen(QPen(e.corBorda, 0));
            pintor.drawLine(r.topLeft(), r.bottomRight());
            continue;
        }
        if (e.tipo == TRelElemento::Figura) {
            if (!e.figura.isNull())
                pintor.drawImage(r, e.figura);
            continue;
        }
        if (e.fundo.isValid())
            pintor.fillRect(r, e.fundo);
        QFont f(e.familia);
        f.setPointSizeF(e.tamanho);
        f.setBold(e.negrito);
        f.setItalic(e.italico);
        pintor.setFont(f);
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
        if (i > 0)
            dispositivo.newPage();
        DesenharPagina(pintor, paginas[i]);
    }
    return pintor.end();
}
