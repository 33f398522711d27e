/*
 * Turns a drawing callback or a ready picture into encoded bytes in memory, and passes them to
 * GravarArquivoDestino only once they are complete. An empty size, a painter that cannot start or
 * an encoder that fails therefore raises an error before the destination is written. Both writing
 * functions call RecusarArquivoDoBanco first, so a refused name costs no drawing.
 */
#include "shell/logic/CopiaGrafico.h"

#include "data/ArquivoDestino.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSvgGenerator>

namespace {

// Builds the error but does not raise it, so callers write the throw themselves.
EFalhaRecurso FalhaDesenho(const QString &arquivo)
{
    return EFalhaRecurso(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (a imagem não pôde ser gerada)")
                             .arg(QDir::toNativeSeparators(arquivo)));
}

} // namespace

QByteArray BytesCopiaGrafico(const QString &arquivo, QSize tamanho, const std::function<void(QPainter &)> &desenhar)
{
    // QSize counts as empty when either side is zero or negative, so 800 x 0 is refused here.
    if (tamanho.isEmpty())
        throw FalhaDesenho(arquivo);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        throw FalhaDesenho(arquivo);
    if (arquivo.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
        QImage imagem(tamanho, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels, so whatever the callback leaves unpainted would
        // otherwise be garbage.
        imagem.fill(Qt::white);
        {
            // The inner block ends the painter before the image is encoded.
            QPainter p(&imagem);
            desenhar(p);
        }
        if (!imagem.save(&buffer, "PNG"))
            throw FalhaDesenho(arquivo);
        return bytes;
    }
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(tamanho);
    // With the view box equal to the size, one drawing unit is one pixel of `tamanho`.
    svg.setViewBox(QRect(QPoint(0, 0), tamanho));
    svg.setTitle(QStringLiteral("Copia"));
    // Declared after the generator and the buffer so that, if the callback throws, the painter is
    // destroyed while both still exist.
    QPainter p;
    if (!p.begin(&svg))
        throw FalhaDesenho(arquivo);
    desenhar(p);
    // The generator closes the document when the painter ends.
    if (!p.end() || !bytes.trimmed().endsWith("</svg>"))
        throw FalhaDesenho(arquivo);
    return bytes;
}

void GravarCopiaGrafico(const QString &arquivo, QSize tamanho, const std::function<void(QPainter &)> &desenhar)
{
    // Refused before anything is drawn when the name is the open database's.
    RecusarArquivoDoBanco(arquivo);
    GravarArquivoDestino(arquivo, BytesCopiaGrafico(arquivo, tamanho, desenhar));
}

void GravarImagemDestino(const QString &arquivo, const QImage &imagem, const char *formato)
{
    RecusarArquivoDoBanco(arquivo);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The tests run in this order, so a null picture fails before the buffer is opened or the
    // encoder called.
    if (imagem.isNull() || !buffer.open(QIODevice::WriteOnly) || !imagem.save(&buffer, formato))
        throw FalhaDesenho(arquivo);
    GravarArquivoDestino(arquivo, bytes);
}
