#pragma once
// Shared by the tests of the interchange windows that run on a worker frame:
// waiting for a run's end, the lines of the message box, and the items of a
// list.

#include "interchange/FormQuadroTrabalho.h"
#include "common/EventosTeste.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStringList>

// Waits for the window's run to end (at once when none runs); false when it
// does not end within the time.
inline bool EsperarFim(TFormQuadroTrabalho &janela, int milissegundos = ESPERA_MAXIMA_EVENTO_MS)
{
    QSignalSpy fim(&janela.Quadro(), &TQuadroTrabalho::Terminou);
    return !janela.Rodando() || fim.wait(milissegundos);
}

inline QStringList Memo(const TFormQuadroTrabalho &janela)
{
    return janela.memMsg->toPlainText().split(QLatin1Char('\n'));
}

inline QStringList Itens(const QListWidget *lista)
{
    QStringList itens;
    for (int i = 0; i < lista->count(); ++i)
        itens << lista->item(i)->text();
    return itens;
}
