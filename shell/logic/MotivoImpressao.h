#pragma once
// Why a report cannot go to the printer, said before it is tried.

#include <QString>

// "Não foi possível imprimir o relatório." with the reason and what to do on
// a second line when nothing can print (no printer installed and no file
// chosen as the printer's output); empty when the print may go on.
QString MotivoNaoImprimir(bool paraArquivo, bool haImpressora);
