/*
 * Pads short codes; the early return keeps the added zeros between 1 and 7.
 */
#include "shell/logic/CodigoEstacao.h"

QString CompletarCodigoEstacao(const QString &texto)
{
    if (texto.isEmpty() || texto.size() >= 8)
        return texto;
    return texto + QString(8 - texto.size(), QLatin1Char('0'));
}
