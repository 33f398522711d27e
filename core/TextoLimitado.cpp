#include "core/TextoLimitado.h"

QString CortarTexto(const QString &texto, int limite)
{
    if (limite < 0 || texto.size() <= limite)
        return texto;
    qsizetype n = limite;
    if (n > 0 && texto.at(n - 1).isHighSurrogate() && texto.at(n).isLowSurrogate())
        --n;
    return texto.left(n);
}

QString SemSurrogatesSoltos(const QString &texto, int *posicao)
{
    QString r;
    r.reserve(texto.size());
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto.at(i);
        if (c.isHighSurrogate() && i + 1 < n && texto.at(i + 1).isLowSurrogate()) {
            r += c;
            r += texto.at(++i);
        } else if (c.isSurrogate()) {
            if (posicao && i < *posicao)
                --*posicao;
        } else {
            r += c;
        }
    }
    return r;
}
