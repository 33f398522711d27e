// Completion of a typed station code, shared by the measurement editors and
// the station windows.
#include "shell/logic/CodigoEstacao.h"

#include <gtest/gtest.h>

TEST(CodigoEstacao, CompletaComZerosAte8Caracteres)
{
    const struct {
        const char *digitado;
        const char *completado;
    } casos[] = {
        {"", ""},
        {"5", "50000000"},
        {"583", "58300000"},
        {"0020400", "00204000"},
        {"58300000", "58300000"},
        {"123456789", "123456789"},  // too long: left for the check to refuse
        {"ab", "ab000000"},          // not a number: completed all the same, refused later
        {" 58", " 5800000"},         // blanks count as characters
    };
    for (const auto &c : casos)
        EXPECT_EQ(CompletarCodigoEstacao(QString::fromUtf8(c.digitado)), QString::fromUtf8(c.completado))
            << c.digitado;
}
