/*
 * Gives a refusal text only when the output is no file and no printer is installed.
 */
#include "shell/logic/MotivoImpressao.h"

QString MotivoNaoImprimir(bool paraArquivo, bool haImpressora)
{
    if (paraArquivo || haImpressora)
        return {};
    return QStringLiteral("Não foi possível imprimir o relatório.\nNenhuma impressora está instalada neste "
                          "computador: use \"Visualizar Impressão\" e salve o relatório como PDF.");
}
