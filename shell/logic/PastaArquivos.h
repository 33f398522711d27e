#pragma once
// Where the file dialogs open: the folder of the last file chosen in one of
// them in this run, else the user's documents folder (the home folder when
// there is none), never the process's working folder.

#include <QString>

QString PastaArquivos();
// The path a dialog starts on for a proposed file name: that folder and the
// name (a name that holds a folder of its own is kept as it is).
QString CaminhoInicialArquivo(const QString &nome = {});
// Remembers the folder of a file (or the folder itself) chosen in a dialog;
// an empty choice changes nothing.
void LembrarPastaArquivo(const QString &escolhido);
// Forgets the folder remembered (tests).
void EsquecerPastaArquivo();
