/*
 * Checks that BytesCopiaTexto turns LF, CR and CRLF alike into a single CRLF and encodes the text
 * as UTF-8, leaving tabs unchanged and empty text empty.
 */
#include "core/CopiaTexto.h"

#include <gtest/gtest.h>

TEST(CopiaTexto, LineEndsBecomeCrLfAndTextIsUtf8)
{
    struct Caso {
        QString texto;
        QByteArray bytes;
    };
    const Caso casos[] = {
        {"", ""},
        {"Bacia", "Bacia"},
        {"a\nb", "a\r\nb"},
        {"a\r\nb\r\n", "a\r\nb\r\n"},
        {"a\rb", "a\r\nb"},
        {"Código\tNome\nSão João", "C\xc3\xb3" "digo\tNome\r\nS\xc3\xa3o Jo\xc3\xa3o"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(BytesCopiaTexto(c.texto), c.bytes) << c.texto.toStdString();
}
