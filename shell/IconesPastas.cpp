/*
 * Draws the folder tree's images by icon number on a small transparent pixmap and hands them out
 * as icons. IconePasta looks in its cache first and calls DesenharPasta only for a number not
 * asked for before. The folder variants share Pasta for the body and Marca for the round badge,
 * over which the caller then draws a symbol. The cache has no lock, so calls must come from a
 * single thread.
 */
#include "shell/IconesPastas.h"

#include "core/Pastas.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The shapes below use fixed coordinates for a side of 16; changing this value alone would not
// scale them.
constexpr int L = 16;

void Pasta(QPainter &p, const QColor &cor, bool aberta)
{
    p.setPen(QPen(cor.darker(160), 1));
    p.setBrush(cor.darker(115));
    p.drawRect(QRectF(1.5, 3.5, 6, 2));           // tab
    p.drawRect(QRectF(1.5, 4.5, 12, 9));          // back
    p.setBrush(cor);
    if (aberta) {
        QPolygonF frente;
        // The front leans: its top edge runs from 3.5 to 15 and its bottom edge from 1.5 to 13,
        // which leaves part of the back in view.
        frente << QPointF(3.5, 7.5) << QPointF(15, 7.5) << QPointF(13, 13.5) << QPointF(1.5, 13.5);
        p.drawPolygon(frente);
    } else {
        p.drawRect(QRectF(1.5, 6.5, 12, 7));
    }
}

// The disc spans 8.5 to 15.5 both ways, so its centre is (12, 12), the point the callers' symbols
// are placed around. It must come after Pasta, or the folder would cover it.
void Marca(QPainter &p, const QColor &cor)
{
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(cor);
    p.drawEllipse(QRectF(8.5, 8.5, 7, 7));
}

QPixmap DesenharPasta(int icone)
{
    QPixmap pm(L, L);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor amarelo(240, 200, 80);
    switch (icone) {
    case icoBanco: {  // a database cylinder
        const QColor azul(70, 120, 190);
        p.setPen(QPen(azul.darker(150), 1));
        p.setBrush(azul);
        p.drawRect(QRectF(2.5, 4, 11, 9));
        p.drawEllipse(QRectF(2.5, 10.5, 11, 4));
        p.setPen(Qt::NoPen);
        // This borderless body hides the upper half of the bottom ellipse and the straight lower
        // edge, leaving only the curved rim. The lid comes last for the same reason.
        p.drawRect(QRectF(3, 4, 10, 9));
        p.setPen(QPen(azul.darker(150), 1));
        p.setBrush(azul.lighter(140));
        p.drawEllipse(QRectF(2.5, 1.5, 11, 4));
        break;
    }
    case icoPasta:
        Pasta(p, amarelo, false);
        break;
    case icoPastaAberta:
        Pasta(p, amarelo, true);
        break;
    case icoPermanentes:
        Pasta(p, QColor(110, 160, 220), false);
        break;
    case icoNovos:
        Pasta(p, amarelo, false);
        Marca(p, QColor(60, 170, 70));
        p.setPen(QPen(Qt::white, 1.4));
        p.drawLine(QPointF(12, 10), QPointF(12, 14));
        p.drawLine(QPointF(10, 12), QPointF(14, 12));
        break;
    case icoImportados:
        Pasta(p, amarelo, false);
        Marca(p, QColor(230, 130, 40));
        p.setPen(QPen(Qt::white, 1.4));
        p.drawLine(QPointF(12, 9.5), QPointF(12, 14));
        p.drawLine(QPointF(10, 12), QPointF(12, 14));
        p.drawLine(QPointF(14, 12), QPointF(12, 14));
        break;
    case icoTemporario:
        Pasta(p, amarelo, false);
        Marca(p, QColor(140, 140, 140));
        p.setPen(QPen(Qt::white, 1.2));
        p.drawLine(QPointF(12, 12), QPointF(12, 9.8));
        p.drawLine(QPointF(12, 12), QPointF(13.8, 12));
        break;
    case icoFuncao: {  // a gear
        const QColor cinza(110, 110, 130);
        p.setPen(QPen(cinza.darker(140), 1));
        p.setBrush(cinza);
        // With the origin at the centre, one tooth is drawn eight times, 45 degrees apart, a full
        // turn. The teeth start at radius 4.5, so the disc of radius 5 hides their inner ends.
        p.translate(8, 8);
        for (int i = 0; i < 8; ++i) {
            p.drawRect(QRectF(-1.5, -7.5, 3, 3));
            p.rotate(45);
        }
        p.drawEllipse(QPointF(0, 0), 5, 5);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(0, 0), 2, 2);
        break;
    }
    case icoGrafico: {  // bars and a line
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(QPointF(1.5, 1), QPointF(1.5, 14.5));
        p.drawLine(QPointF(1.5, 14.5), QPointF(15, 14.5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 130, 200));
        p.drawRect(QRectF(3.5, 9, 3, 5));
        p.drawRect(QRectF(7.5, 5, 3, 9));
        p.drawRect(QRectF(11.5, 7, 3, 7));
        p.setPen(QPen(QColor(210, 60, 50), 1.3));
        p.drawPolyline(QPolygonF({QPointF(3, 7), QPointF(7, 3), QPointF(11, 5), QPointF(15, 2)}));
        break;
    }
    case icoLixeira: {
        const QColor cinza(150, 150, 155);
        p.setPen(QPen(cinza.darker(170), 1));
        p.setBrush(cinza);
        QPolygonF balde;
        balde << QPointF(3.5, 4.5) << QPointF(12.5, 4.5) << QPointF(11.5, 15) << QPointF(4.5, 15);
        p.drawPolygon(balde);
        p.drawRect(QRectF(2.5, 2.5, 11, 2));
        p.drawRect(QRectF(6.5, 1, 3, 1.5));
        p.drawLine(QPointF(6.5, 6.5), QPointF(6.5, 13));
        p.drawLine(QPointF(9.5, 6.5), QPointF(9.5, 13));
        break;
    }
    case icoUsuarios: {  // two heads and shoulders
        const QColor a(80, 130, 190), b(200, 120, 60);
        p.setPen(Qt::NoPen);
        // The person behind is painted first and the one in front overlaps it.
        p.setBrush(b);
        p.drawEllipse(QRectF(8.5, 2, 5, 5));
        // Pie angles are in sixteenths of a degree: 180 * 16 is the upper half, the shoulders.
        p.drawPie(QRectF(6.5, 8, 9, 12), 0, 180 * 16);
        p.setBrush(a);
        p.drawEllipse(QRectF(2.5, 3.5, 5, 5));
        p.drawPie(QRectF(0.5, 9.5, 9, 12), 0, 180 * 16);
        break;
    }
    default:
        return QPixmap();
    }
    return pm;
}

}  // namespace

QIcon IconePasta(int icone)
{
    static QHash<int, QIcon> cache;
    auto it = cache.find(icone);
    if (it != cache.end())
        return *it;
    // An unknown number gives a null pixmap, cached as a null icon, so it is not tried again.
    const QPixmap pm = DesenharPasta(icone);
    const QIcon i = pm.isNull() ? QIcon() : QIcon(pm);
    cache.insert(icone, i);
    return i;
}
