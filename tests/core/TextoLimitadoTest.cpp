#include "core/TextoLimitado.h"

#include <gtest/gtest.h>

namespace {
const QString EMOJI = QString::fromUtf8("\xF0\x9F\x98\x80");  // U+1F600, a surrogate pair
const QChar ALTO(0xD83D);
const QChar BAIXO(0xDE00);
}  // namespace

TEST(TextoLimitado, CutNeverLeavesHalfAPair)
{
    struct Caso {
        QString texto;
        int limite;
        QString esperado;
    };
    const QString a29 = QString(29, QLatin1Char('a'));
    const Caso casos[] = {
        {a29 + EMOJI, 30, a29},                       // the pair straddles the limit: left out whole
        {a29 + EMOJI, 31, a29 + EMOJI},               // it fits
        {QString(28, QLatin1Char('a')) + EMOJI + "b", 30, QString(28, QLatin1Char('a')) + EMOJI},
        {EMOJI, 1, QString()},
        {EMOJI + EMOJI, 3, EMOJI},
        {QStringLiteral("abc"), 3, QStringLiteral("abc")},
        {QStringLiteral("abc"), 0, QString()},
        {QStringLiteral("abc"), -1, QStringLiteral("abc")},
        {QString(ALTO) + QString(ALTO) + QString(BAIXO), 2, QString(ALTO)},  // already lone: not ours to mend here
    };
    for (const Caso &c : casos)
        EXPECT_EQ(CortarTexto(c.texto, c.limite), c.esperado)
            << c.texto.size() << " units, limit " << c.limite;
}

TEST(TextoLimitado, UnpairedHalvesAreDroppedAndTheCursorFollows)
{
    struct Caso {
        QString texto;
        int posicao;
        QString esperado;
        int posicaoEsperada;
    };
    const Caso casos[] = {
        {QStringLiteral("ab") + ALTO, 3, QStringLiteral("ab"), 2},               // a high half at the end
        {QStringLiteral("ab") + ALTO + QStringLiteral("'cd"), 3, QStringLiteral("ab'cd"), 2},  // before a quote
        {QString(BAIXO) + QStringLiteral("x"), 2, QStringLiteral("x"), 1},      // a low half first
        {QStringLiteral("x") + BAIXO + ALTO + QStringLiteral("y"), 1, QStringLiteral("xy"), 1},  // reversed pair
        {QStringLiteral("a") + EMOJI + QStringLiteral("b"), 4, QStringLiteral("a") + EMOJI + QStringLiteral("b"), 4},
        {QString(), 0, QString(), 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        int pos = c.posicao;
        const QString r = SemSurrogatesSoltos(c.texto, &pos);
        EXPECT_EQ(r, c.esperado);
        EXPECT_EQ(pos, c.posicaoEsperada);
        EXPECT_TRUE(r.isValidUtf16());
    }
}
