// Draws the project's logo printed in the station band of the descriptive
// sheet report (resources/embutidos/imagens/logo_tarvo.png). Run once when the
// logo changes:
//   g++ -std=c++20 -fPIC tools/logo/GerarLogo.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/gerarlogo
//   QT_QPA_PLATFORM=offscreen /tmp/gerarlogo resources/embutidos/imagens/logo_tarvo.png
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QImage img(224, 130, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x5f, 0x99));
    p.drawRoundedRect(QRectF(4, 4, 216, 122), 12, 12);
    QPainterPath onda;
    onda.moveTo(12, 100);
    onda.cubicTo(50, 82, 80, 118, 112, 100);
    onda.cubicTo(144, 82, 174, 118, 212, 100);
    onda.lineTo(212, 118);
    onda.lineTo(12, 118);
    onda.closeSubpath();
    p.setBrush(QColor(0x7f, 0xb8, 0xe6));
    p.drawPath(onda);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(48);
    p.setFont(f);
    p.drawText(QRectF(4, 10, 216, 60), Qt::AlignCenter, QStringLiteral("Tarvo"));
    f.setBold(false);
    f.setPixelSize(13);
    p.setFont(f);
    p.drawText(QRectF(4, 68, 216, 20), Qt::AlignCenter, QStringLiteral("Dados Hidrológicos"));
    p.end();
    return img.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
