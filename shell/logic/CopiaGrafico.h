#pragma once
// A chart copied to a file ("Copiar Gráfico para..."): drawn into memory as
// the file's kind asks, PNG when the name ends in ".png" and SVG otherwise,
// and written by the rule of data/ArquivoDestino.h, so that the open
// database is refused and a failure leaves the old file as it was.

#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>

class QImage;
class QPainter;

// Draws the chart (of size `tamanho`, in pixels) into the bytes of the file
// kind the name asks for. Raises EFalhaRecurso when the drawing fails.
QByteArray BytesCopiaGrafico(const QString &arquivo, QSize tamanho, const std::function<void(QPainter &)> &desenhar);

// Writes BytesCopiaGrafico as the whole file `arquivo`. Raises EFalhaRecurso
// naming the file and the cause, the file as it was.
void GravarCopiaGrafico(const QString &arquivo, QSize tamanho, const std::function<void(QPainter &)> &desenhar);

// Writes the picture, encoded in `formato` ("BMP", "PNG"), as the whole file
// `arquivo` by the same rule. Raises EFalhaRecurso naming the file and the
// cause, the file as it was.
void GravarImagemDestino(const QString &arquivo, const QImage &imagem, const char *formato);
