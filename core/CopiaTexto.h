#pragma once
// Text copies of windows and lists ("Copia.txt"): UTF-8, lines ended by CR LF.

#include <QByteArray>
#include <QString>

// The bytes of a text copy: every line end (LF, CR or CR LF) becomes CR LF;
// no byte-order mark and no line end is added after the last line.
QByteArray BytesCopiaTexto(const QString &texto);
//
// A copy goes to its file through GravarCopiaTexto (data/ArquivoDestino.h),
// the writer that never replaces the open database.
