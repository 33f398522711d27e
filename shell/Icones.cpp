/*
 * Paints the program's icon with vector shapes, once per size, and gives toolbar and menu actions
 * a picture from the desktop style. DefinirIconePadrao matches on the action's object name, so
 * that name must be set before the call.
 */
#include "shell/Icones.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QStyle>
#include <QPainterPath>
#include <QPixmap>

namespace {
QPixmap Desenhar(int lado)
{
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // Coordinates are on a 64-unit grid: at lado 16, s is 0.25 and the drop's tip lands at (8, 1).
    const double s = lado / 64.0;
    QPainterPath gota;
    gota.moveTo(32 * s, 4 * s);
    gota.cubicTo(44 * s, 22 * s, 54 * s, 32 * s, 54 * s, 42 * s);
    // Negative angles run clockwise in Qt: from the right side, through the bottom, to the left.
    gota.arcTo(QRectF(10 * s, 20 * s, 44 * s, 40 * s), 0, -180);
    gota.cubicTo(10 * s, 32 * s, 20 * s, 22 * s, 32 * s, 4 * s);
    QLinearGradient cor(0, 0, 0, lado);
    cor.setColorAt(0, QColor(90, 170, 235));
    cor.setColorAt(1, QColor(20, 80, 160));
    g.setPen(QPen(QColor(15, 60, 120), 1.5 * s));
    g.setBrush(cor);
    g.drawPath(gota);
    g.setPen(QPen(Qt::white, 3 * s));
    g.drawLine(QPointF(20 * s, 44 * s), QPointF(44 * s, 44 * s));
    return p;
}
}  // namespace

QIcon IconeTarvo()
{
    QIcon icone;
    for (int lado : {16, 24, 32, 48, 64})
        icone.addPixmap(Desenhar(lado));
    return icone;
}

void DefinirIconePadrao(QAction *acao)
{
    static const QHash<QString, QStyle::StandardPixmap> padroes = {
        {QStringLiteral("acNovo"), QStyle::SP_FileIcon},
        {QStringLiteral("acAbrir"), QStyle::SP_DialogOpenButton},
        {QStringLiteral("acSalvar"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("acVisualizarImpressao"), QStyle::SP_FileDialogContentsView},
    };
    const auto i = padroes.constFind(acao->objectName());
    // An action with another name keeps the icon it has.
    if (i != padroes.constEnd() && qApp)
        acao->setIcon(qApp->style()->standardIcon(i.value()));
}
