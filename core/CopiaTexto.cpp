/*
 * Line ends are first reduced to LF, so expanding them cannot double a CR.
 */
#include "core/CopiaTexto.h"

QByteArray BytesCopiaTexto(const QString &texto)
{
    QString t = texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t.toUtf8();
}
