// Where typing goes on in a masked box: its first blank position, past the
// separators and what is already typed, the start when nothing is blank; the
// keys typed from there fill the mask.

#include "shell/EditMascara.h"

#include <QTest>

#include <gtest/gtest.h>

TEST(EditMascara, TypingGoesOnAtTheFirstBlank)
{
    const struct {
        const char *mascara, *texto;
        int lacuna;
        const char *digitado, *mostrado;
    } casos[] = {
        {"99/99/9999;_", "", 0, "17122026", "17/12/2026"},
        {"999.999.999-99;_", "", 0, "583", "583.___.___-__"},
        {"99/99/9999;_", "17/12", 6, "2026", "17/12/2026"},
        {"999.999.999-99;_", "583", 4, "1", "583.1__.___-__"},
        {"99/9999;_", "03/2004", 0, "05", "05/2004"},  // full: from the start, over the old digits
        {"\\A99;_", "", 1, "12", "A12"},                // an escaped letter is a separator
        {">AA-99;_", "", 0, "xy7", "XY-7_"},            // a case mark takes no position
        {"99-99; ", "1", 1, "2", "12-  "},              // blanks shown as spaces
        {"", "abc", 3, "d", "abcd"},                    // no mask: after the text
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mascara + std::string(" with ") + c.texto);
        TEditMascara caixa(QString::fromLatin1(c.mascara));
        caixa.setText(QString::fromLatin1(c.texto));
        EXPECT_EQ(TEditMascara::PrimeiraLacuna(caixa), c.lacuna);
        caixa.setCursorPosition(TEditMascara::PrimeiraLacuna(caixa));
        QTest::keyClicks(&caixa, QString::fromLatin1(c.digitado));
        EXPECT_EQ(caixa.displayText(), QString::fromLatin1(c.mostrado));
    }
}
