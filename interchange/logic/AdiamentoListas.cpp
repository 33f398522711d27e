/*
 * Asks the driver to put the indexes off once enough rows are coming; a threshold below one counts
 * as one, and exceptions end here.
 */
#include "interchange/logic/AdiamentoListas.h"

#include "data/DBanco.h"
#include "data/DDriver.h"
#include "data/OpcoesVelocidade.h"

void AdiarListasDaImportacao(TDBanco &destino, const QString &tabela, qsizetype linhas,
                             const TOpcoesVelocidade &opcoes, TDIndicesAdiados &adiados)
{
    if (!destino.Driver() || linhas < qMax(1, opcoes.LinhasAdiamentoListas))
        return;
    try {
        destino.Driver()->AdiarIndicesListas(tabela, linhas, adiados);
    } catch (...) {
    }
}
