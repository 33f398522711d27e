#pragma once
// Text copies of windows and lists ("Copia.txt"): UTF-8, lines ended by CR LF.

#include <QByteArray>
#include <QString>

// The bytes of a text copy: every line end (LF, CR or CR LF) becomes CR LF;
// no byte-order mark and no line end is added after the last line.
QByteArray BytesCopiaTexto(const QString &texto);

// Writes the copy to the file, replacing an existing one. Raises EUExcecao when
// the file cannot be written, naming the file and the cause; a failed write
// leaves no partial file behind (the text goes to a temporary file of the
// folder, renamed over the target once whole).
void GravarCopiaTexto(const QString &arquivo, const QString &texto);
