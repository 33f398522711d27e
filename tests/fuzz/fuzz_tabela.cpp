// Fuzz target of the reader of tab-separated tables (embedded tables and the
// same reading of bytes in memory) and of the lookup of embedded resources by
// name.
// Links: tarvo_core
//
// Input: one control byte, then bytes.
// Control byte: bit 0 the bytes are a resource name (UTF-8) for
// LerTabelaRecurso, else the contents of a table.
// Contract: a table whose rows are exactly those a plain independent reading
// finds (lines whose first field is "D", the other fields trimmed, trailing
// empty fields dropped), or, for a name, EErroRecurso with
// "Recurso <nome> não encontrado." or the table of an embedded file. Nothing
// else is raised.

#include "FuzzComum.h"
#include "core/Arquivos.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <cstdint>

namespace {

bool Branco(QChar c)
{
    return c.unicode() <= ' ';
}

QString Aparar(const QString &s)
{
    qsizetype i = 0, f = s.size();
    while (i < f && Branco(s[i]))
        ++i;
    while (f > i && Branco(s[f - 1]))
        --f;
    return s.mid(i, f - i);
}

// An independent reading of the table, line by line with a regular expression.
TMatrizStr LeituraSimples(const QString &texto)
{
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    TMatrizStr r;
    for (const QString &bruta : texto.split(quebra)) {
        const QString linha = Aparar(bruta);
        QStringList campos = linha.split(QLatin1Char('\t'));
        if (linha.isEmpty() || Aparar(campos[0]).compare(QLatin1String("D"), Qt::CaseInsensitive) != 0)
            continue;
        campos.removeFirst();
        for (QString &c : campos)
            c = Aparar(c);
        r << campos;
    }
    return r;
}

QString Decodificar(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString t = utf8(bytes);
    if (!utf8.hasError())
        return t;
    QStringDecoder ansi("windows-1252");
    t = ansi(bytes);
    return ansi.hasError() ? QString::fromLatin1(bytes) : t;
}

void ConferirTabela(const TMatrizStr &tabela)
{
    for (const QStringList &linha : tabela) {
        if (!linha.isEmpty())
            EXIGIR(!linha.last().isEmpty());
        for (const QString &c : linha) {
            EXIGIR(c == Aparar(c));
            EXIGIR(!c.contains(QLatin1Char('\t')) && !c.contains(QLatin1Char('\n')) && !c.contains(QLatin1Char('\r')));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if (data[0] & 1) {
        const QString nome = QString::fromUtf8(bytes);
        try {
            const TMatrizStr t = LerTabelaRecurso(nome);
            ConferirTabela(t);
            const QString caminho = CaminhoRecurso(nome);
            EXIGIR(caminho.startsWith(QLatin1String(":/")));
            EXIGIR(t == LerTabelaTexto(LerRecurso(nome)));
        } catch (const EErroRecurso &e) {
            EXIGIR(e.Mensagem() == QStringLiteral("Recurso ") + nome + QStringLiteral(" não encontrado."));
            EXIGIR(CaminhoRecurso(nome).isEmpty());
        }
    } else {
        const TMatrizStr t = LerTabelaTexto(bytes);
        ConferirTabela(t);
        EXIGIR(t == LeituraSimples(Decodificar(bytes)));
    }
    return 0;
}
