#include "core/TextoLimitado.h"

#include <algorithm>

namespace {

// Units of the character that starts at unit i: two for a whole pair.
qsizetype UnidadesEm(QStringView t, qsizetype i)
{
    return t.at(i).isHighSurrogate() && i + 1 < t.size() && t.at(i + 1).isLowSurrogate() ? 2 : 1;
}

// Units of the character that ends just before unit i.
qsizetype UnidadesAntes(QStringView t, qsizetype i)
{
    return t.at(i - 1).isLowSurrogate() && i >= 2 && t.at(i - 2).isHighSurrogate() ? 2 : 1;
}

}  // namespace

qsizetype ContarCaracteres(QStringView texto)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < texto.size(); i += UnidadesEm(texto, i))
        ++n;
    return n;
}

QString CortarTexto(const QString &texto, int limite)
{
    return LimitarTexto(texto, limite);
}

QString LimitarTexto(const QString &texto, int limite, int *posicao)
{
    if (limite < 0 || texto.size() <= limite)
        return texto;  // never more characters than units
    qsizetype sobra = ContarCaracteres(texto) - limite;
    if (sobra <= 0)
        return texto;
    QString r = texto;
    // Before the cursor first, a character at a time, pairs whole.
    if (posicao) {
        const qsizetype fim = std::clamp<qsizetype>(*posicao, 0, r.size());
        qsizetype inicio = fim;
        for (; sobra > 0 && inicio > 0; --sobra)
            inicio -= UnidadesAntes(r, inicio);
        r.remove(inicio, fim - inicio);
        *posicao = int(inicio);
    }
    // Then from the end.
    qsizetype fim = r.size();
    for (; sobra > 0 && fim > 0; --sobra)
        fim -= UnidadesAntes(r, fim);
    r.truncate(fim);
    if (posicao && *posicao > r.size())
        *posicao = int(r.size());
    return r;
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

QString MensagemTamanhoExcedido(const QString &nome, int limite)
{
    return QStringLiteral("O tamanho de \"%1\" não pode exceder a %2 caracteres.").arg(nome).arg(limite);
}
