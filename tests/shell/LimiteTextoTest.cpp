// Length limits of the line edits never cut a character written as a
// surrogate pair in half: the login's account field (30 units) and a plain edit.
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

TEST(LimiteTexto, LoginAccountAtItsLimitDropsTheWholeEmoji)
{
    TFormConectarUsuario login;
    QLineEdit *conta = login.edtConta;
    ASSERT_EQ(conta->maxLength(), 30);
    const QString a29(29, QLatin1Char('a'));

    // Typed at the end, one unit left: the pair does not fit, nothing is added.
    conta->setText(a29);
    conta->end(false);
    Digitar(conta, EMOJI);
    EXPECT_EQ(conta->text(), a29);
    EXPECT_TRUE(conta->text().isValidUtf16());

    // Pasted or set longer than the limit: cut before the pair, never within.
    conta->clear();
    conta->insert(a29 + EMOJI + QStringLiteral("'x"));
    EXPECT_EQ(conta->text(), a29);
    conta->setText(a29 + EMOJI);
    EXPECT_EQ(conta->text(), a29);

    // Typed in the middle of a full line: no half is left at the cursor.
    conta->setText(QString(28, QLatin1Char('b')));
    conta->setCursorPosition(10);
    Digitar(conta, EMOJI + EMOJI);
    EXPECT_EQ(conta->text(), QString(10, QLatin1Char('b')) + EMOJI + QString(18, QLatin1Char('b')));
    EXPECT_TRUE(conta->text().isValidUtf16());

    // Room for it: kept whole.
    conta->setText(QString(28, QLatin1Char('c')));
    conta->end(false);
    Digitar(conta, EMOJI);
    EXPECT_EQ(conta->text(), QString(28, QLatin1Char('c')) + EMOJI);
}

TEST(LimiteTexto, EveryLimitTakesTheValidator)
{
    QLineEdit e;
    LimitarTamanho(&e, 5);
    EXPECT_EQ(e.maxLength(), 5);
    ASSERT_NE(e.validator(), nullptr);
    e.setText(QStringLiteral("abcd") + EMOJI);
    EXPECT_EQ(e.text(), QStringLiteral("abcd"));
    EXPECT_TRUE(e.hasAcceptableInput());
    e.setText(QStringLiteral("ab") + EMOJI);
    EXPECT_EQ(e.text(), QStringLiteral("ab") + EMOJI);
}

// The record windows' boxes (station, sheet, work plan, catalogues,
// observer) are made by one routine: a limited box takes the same validator,
// a read-only one is out of the tab order.
TEST(LimiteTexto, RecordWindowBoxesKeepPairsWhole)
{
    QWidget janela;
    QLineEdit *nome = NovaCaixaTexto(&janela, QStringLiteral("edtNome"), 5);
    EXPECT_EQ(nome->objectName(), QStringLiteral("edtNome"));
    EXPECT_EQ(nome->maxLength(), 5);
    nome->setText(QStringLiteral("abcd") + EMOJI);
    EXPECT_EQ(nome->text(), QStringLiteral("abcd"));
    EXPECT_FALSE(nome->isReadOnly());

    QLineEdit *leitura = NovaCaixaTexto(&janela, QStringLiteral("edtLeitura"), 0, true);
    EXPECT_TRUE(leitura->isReadOnly());
    EXPECT_EQ(leitura->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(leitura->validator(), nullptr);
}
