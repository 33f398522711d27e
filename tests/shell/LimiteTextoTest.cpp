// Length limits of the line edits count characters and never cut a character
// written as a surrogate pair in half: the login's account field (30
// characters) and a plain edit.
#include "shell/CaixaTexto.h"
#include "shell/FormLogin.h"
#include "shell/LimiteTexto.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

const QString EMOJI = QString::fromUtf8("\xF0\x9F\x98\x80");  // U+1F600

void Digitar(QLineEdit *e, const QString &texto)
{
    QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, texto);
    QCoreApplication::sendEvent(e, &tecla);
}

}  // namespace

TEST(LimiteTexto, LoginAccountCountsCharactersAndKeepsPairsWhole)
{
    TFormConectarUsuario login;
    QLineEdit *conta = login.edtConta;
    ASSERT_EQ(LimiteDeTamanho(conta), 30);
    const QString a29(29, QLatin1Char('a'));
    const QString a30(30, QLatin1Char('a'));

    // One character of room: an emoji is one character, it goes in whole.
    conta->setText(a29);
    conta->end(false);
    Digitar(conta, EMOJI);
    EXPECT_EQ(conta->text(), a29 + EMOJI);

    // Full: nothing is added, and no half is left.
    conta->setText(a30);
    conta->end(false);
    Digitar(conta, EMOJI);
    EXPECT_EQ(conta->text(), a30);

    // Pasted or set longer than the limit: cut after the 30th character, never within a pair.
    conta->clear();
    conta->insert(a29 + EMOJI + QStringLiteral("'x"));
    EXPECT_EQ(conta->text(), a29 + EMOJI);
    conta->setText(a30 + EMOJI);
    EXPECT_EQ(conta->text(), a30);

    // Typed in the middle of a line one short of full: the first emoji goes
    // in, the second comes out, and what followed the cursor stays.
    conta->setText(QString(29, QLatin1Char('b')));
    conta->setCursorPosition(10);
    Digitar(conta, EMOJI + EMOJI);
    EXPECT_EQ(conta->text(), QString(10, QLatin1Char('b')) + EMOJI + QString(19, QLatin1Char('b')));
    EXPECT_TRUE(conta->text().isValidUtf16());
}

// A box of 50 characters shows a name of 50 characters that ends in an
// emoji (51 UTF-16 units) whole, so a save from it keeps the name.
TEST(LimiteTexto, ANameAtTheLimitEndingInAnEmojiIsShownWhole)
{
    QLineEdit e;
    LimitarTamanho(&e, 50);
    const QString nome = QString(49, QLatin1Char('n')) + EMOJI;
    e.setText(nome);
    EXPECT_EQ(e.text(), nome);
    EXPECT_TRUE(e.hasAcceptableInput());
}

TEST(LimiteTexto, EveryLimitTakesTheValidator)
{
    QLineEdit e;
    EXPECT_EQ(LimiteDeTamanho(&e), 0);
    LimitarTamanho(&e, 5);
    EXPECT_EQ(LimiteDeTamanho(&e), 5);
    ASSERT_NE(e.validator(), nullptr);
    e.setText(QStringLiteral("abcd") + EMOJI);
    EXPECT_EQ(e.text(), QStringLiteral("abcd") + EMOJI);
    e.setText(QStringLiteral("abcde") + EMOJI);
    EXPECT_EQ(e.text(), QStringLiteral("abcde"));
    EXPECT_TRUE(e.hasAcceptableInput());
    e.setText(QStringLiteral("ab") + QChar(0xD83D) + QStringLiteral("c"));
    EXPECT_EQ(e.text(), QStringLiteral("abc"));
}

// The record windows' boxes (station, sheet, work plan, catalogues,
// observer) are made by one routine: a limited box takes the same validator,
// a read-only one is out of the tab order.
TEST(LimiteTexto, RecordWindowBoxesKeepPairsWhole)
{
    QWidget janela;
    QLineEdit *nome = NovaCaixaTexto(&janela, QStringLiteral("edtNome"), 5);
    EXPECT_EQ(nome->objectName(), QStringLiteral("edtNome"));
    EXPECT_EQ(LimiteDeTamanho(nome), 5);
    nome->setText(QStringLiteral("abcde") + EMOJI);
    EXPECT_EQ(nome->text(), QStringLiteral("abcde"));
    EXPECT_FALSE(nome->isReadOnly());

    QLineEdit *leitura = NovaCaixaTexto(&janela, QStringLiteral("edtLeitura"), 0, true);
    EXPECT_TRUE(leitura->isReadOnly());
    EXPECT_EQ(leitura->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(leitura->validator(), nullptr);
}
