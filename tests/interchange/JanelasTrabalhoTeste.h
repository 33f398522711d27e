#pragma once
// Shared by the tests of the interchange windows that run on a worker frame:
// waiting for a run's end, and the items of a list.

#include "interchange/FormQuadroTrabalho.h"

#include <QListWidget>
#include <QSignalSpy>
#include <QStringList>

// Waits for the window's run to end (at once when none runs); false when it
// does not end within the time.
inline bool EsperarFim(TFormQuadroTrabalho &janela, int milissegundos = 30000)
{
    QSignalSpy fim(&janela.Quadro(), &TQuadroTrabalho::Terminou);
    return !janela.Rodando() || fim.wait(milissegundos);
}

inline QStringList Itens(const QListWidget *lista)
{
    QStringList itens;
    for (int i = 0; i < lista->count(); ++i)
        itens << lista->item(i)->text();
    return itens;
}
