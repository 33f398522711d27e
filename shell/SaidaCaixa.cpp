/*
 * Tells a real leaving of a box from focus lost to a pop-up or another window.
 */
#include "shell/SaidaCaixa.h"

#include <QFocusEvent>

bool SaiuDaCaixa(const QEvent *evento)
{
    if (evento->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason razao = static_cast<const QFocusEvent *>(evento)->reason();
    return razao != Qt::PopupFocusReason && razao != Qt::ActiveWindowFocusReason;
}
