/*
 * Checks the functions that keep text within a length limit counted in characters, while QString
 * itself counts UTF-16 units. A character outside the basic plane takes two units, so limits are
 * given in characters but cursor positions in units. The tests go from counting, to cutting at the
 * end, to removing text around a cursor, and finally to dropping surrogate halves that have no
 * partner.
 */
#include "core/TextoLimitado.h"

#include <gtest/gtest.h>

namespace {
const QString EMOJI = QString::fromUtf8("\xF0\x9F\x98\x80");  // U+1F600, a surrogate pair
// The two halves of EMOJI, used alone or reversed to build malformed text: 0x1F600 - 0x10000 =
// 0xF600, whose upper ten bits give 0xD83D and lower ten 0xDE00.
const QChar ALTO(0xD83D);
const QChar BAIXO(0xDE00);
}  // namespace

// Characters as the databases count them: a pair is one, a lone half is one.
TEST(TextoLimitado, CharactersCountAPairAsOne)
{
    struct Caso {
        QString texto;
        qsizetype caracteres;
    } casos[] = {
        {QString(), 0},
        {QStringLiteral("ação"), 4},
        {EMOJI, 1},
        {QString(49, QLatin1Char('a')) + EMOJI, 50},
        {EMOJI + EMOJI + QStringLiteral("x"), 3},
        {QString(ALTO) + QStringLiteral("x") + QString(BAIXO), 3},
        {QString(BAIXO) + QString(ALTO), 2},  // reversed: two halves
    };
    // The message shows the size in units, which differs from the count when pairs are present: 49
    // letters and an emoji are 51 units but 50 characters.
    for (const Caso &c : casos)
        EXPECT_EQ(ContarCaracteres(c.texto), c.caracteres) << c.texto.size() << " units";
}

TEST(TextoLimitado, CutCountsCharactersAndNeverLeavesHalfAPair)
{
    struct Caso {
        QString texto;
        int limite;
        QString esperado;
    };
    const QString a29 = QString(29, QLatin1Char('a'));
    // A limit of 0 empties the text, while -1 means no limit. When a pair would cross the limit it
    // goes out whole, as in the row with 30 letters and an emoji.
    const Caso casos[] = {
        {a29 + EMOJI, 30, a29 + EMOJI},               // 30 characters in 31 units: kept whole
        {a29 + EMOJI + QStringLiteral("b"), 30, a29 + EMOJI},
        {QString(30, QLatin1Char('a')) + EMOJI, 30, QString(30, QLatin1Char('a'))},
        {EMOJI, 1, EMOJI},
        {EMOJI, 0, QString()},
        {EMOJI + EMOJI + EMOJI, 2, EMOJI + EMOJI},
        {QStringLiteral("abc"), 3, QStringLiteral("abc")},
        {QStringLiteral("abc"), 0, QString()},
        {QStringLiteral("abc"), -1, QStringLiteral("abc")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(CortarTexto(c.texto, c.limite), c.esperado)
            << c.texto.size() << " units, limit " << c.limite;
}

// What is over the limit comes out just before the cursor (what was typed or
// pasted last), pairs whole, and the cursor follows.
TEST(TextoLimitado, OverTheLimitComesOutBeforeTheCursor)
{
    // In the first row six characters against a limit of 4 leave two to remove, so X and Y go and
    // the cursor moves from 4 to 2. With two emojis only one character is over, yet the cursor
    // drops by two units, from 6 to 4. In the last row four must go but only "a" precedes the
    // cursor; the other three come off the end, leaving "bc".
    struct Caso {
        const char *nome;
        QString texto;
        int limite, posicao;
        QString esperado;
        int posicaoEsperada;
    } casos[] = {
        {"typed in the middle", QStringLiteral("abXYcd"), 4, 4, QStringLiteral("abcd"), 2},
        {"an emoji typed in the middle", QStringLiteral("ab") + EMOJI + QStringLiteral("cd"), 4, 4,
         QStringLiteral("abcd"), 2},
        {"two emojis, room for one", QStringLiteral("ab") + EMOJI + EMOJI + QStringLiteral("c"), 4, 6,
         QStringLiteral("ab") + EMOJI + QStringLiteral("c"), 4},
        {"fits", QStringLiteral("ab") + EMOJI, 3, 4, QStringLiteral("ab") + EMOJI, 4},
        {"cursor at the start: from the end", QStringLiteral("abcdef"), 4, 0, QStringLiteral("abcd"), 0},
        {"more than before the cursor", QStringLiteral("abcdef"), 2, 1, QStringLiteral("bc"), 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // LimitarTexto changes the position through the pointer, so it gets a copy and the table
        // row stays intact.
        int posicao = c.posicao;
        EXPECT_EQ(LimitarTexto(c.texto, c.limite, &posicao), c.esperado);
        EXPECT_EQ(posicao, c.posicaoEsperada);
    }
}

TEST(TextoLimitado, TheDictionarysMessage)
{
    EXPECT_EQ(MensagemTamanhoExcedido(QStringLiteral("Apelido"), 100),
              QStringLiteral("O tamanho de \"Apelido\" não pode exceder a 100 caracteres."));
}

TEST(TextoLimitado, UnpairedHalvesAreDroppedAndTheCursorFollows)
{
    struct Caso {
        QString texto;
        int posicao;
        QString esperado;
        int posicaoEsperada;
    };
    // Only halves removed before the cursor move it: in the row with the reversed pair the cursor
    // at 1 stands ahead of both and stays. The complete emoji must survive with its cursor at 4.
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
