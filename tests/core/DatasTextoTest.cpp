// The date-and-time text written by arithmetic: the form SQLite keeps dates in,
// whatever the local zone (the suite runs in America/Sao_Paulo).

#include "core/Datas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct TCasoTexto {
    QDate data;
    QTime hora;
    const char *esperado;  // nullptr: refused
};

class EscreverDataHoraTeste : public ::testing::TestWithParam<TCasoTexto> {};

TEST_P(EscreverDataHoraTeste, WritesTheSqlTextOrRefuses)
{
    const TCasoTexto &c = GetParam();
    char texto[20];
    std::memset(texto, '#', sizeof texto);
    const bool ok = EscreverDataHora(c.data, c.hora, texto);
    if (!c.esperado) {
        EXPECT_FALSE(ok);
        EXPECT_EQ(std::string(texto, 19), std::string(19, '#')) << "nothing is written";
        return;
    }
    ASSERT_TRUE(ok);
    EXPECT_EQ(std::string(texto, 19), std::string(c.esperado));
    EXPECT_EQ(texto[19], '#') << "exactly 19 characters";
    // The same text as the calendar routines give.
    EXPECT_EQ(QString::fromLatin1(texto, 19),
              c.data.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ')
                  + QTime(c.hora.hour(), c.hora.minute(), c.hora.second()).toString(QStringLiteral("HH:mm:ss")));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, EscreverDataHoraTeste,
    ::testing::Values(
        TCasoTexto{QDate(1990, 3, 1), QTime(0, 0), "1990-03-01 00:00:00"},
        // Daylight saving began at midnight in São Paulo: the local midnight does not exist.
        TCasoTexto{QDate(2018, 11, 4), QTime(0, 0), "2018-11-04 00:00:00"},
        TCasoTexto{QDate(1899, 12, 30), QTime(23, 59, 59, 999), "1899-12-30 23:59:59"},
        TCasoTexto{QDate(1900, 1, 1), QTime(12, 0, 0, 400), "1900-01-01 12:00:00"},
        TCasoTexto{QDate(2000, 2, 29), QTime(7, 5, 9), "2000-02-29 07:05:09"},
        TCasoTexto{QDate(1, 1, 1), QTime(0, 0), "0001-01-01 00:00:00"},
        TCasoTexto{QDate(9999, 12, 31), QTime(23, 59, 59), "9999-12-31 23:59:59"},
        TCasoTexto{QDate(476, 9, 4), QTime(10, 0), "0476-09-04 10:00:00"},
        TCasoTexto{QDate(10000, 1, 1), QTime(0, 0), nullptr},
        TCasoTexto{QDate(-1, 12, 31), QTime(0, 0), nullptr},
        TCasoTexto{QDate(), QTime(0, 0), nullptr}));

TEST(EscreverDataHora, AnInvalidTimeIsMidnight)
{
    char texto[19];
    ASSERT_TRUE(EscreverDataHora(QDate(2001, 5, 6), QTime(), texto));
    EXPECT_EQ(std::string(texto, 19), "2001-05-06 00:00:00");
}

} // namespace
