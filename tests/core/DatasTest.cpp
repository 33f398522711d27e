#include "core/Datas.h"
#include "core/Constantes.h"

#include <gtest/gtest.h>

struct CasoData {
    int dia, mes, ano;
    double numero;
};

class DatasTest : public ::testing::TestWithParam<CasoData> {};

TEST_P(DatasTest, IdaEVolta)
{
    const auto c = GetParam();
    QDate d(c.ano, c.mes, c.dia);
    EXPECT_DOUBLE_EQ(QDateParaData(d), c.numero);
    EXPECT_EQ(DataParaQDate(c.numero), d);
}

INSTANTIATE_TEST_SUITE_P(Tabela, DatasTest,
                         ::testing::Values(CasoData{30, 12, 1899, 0}, CasoData{31, 12, 1899, 1},
                                           CasoData{1, 1, 1900, 2}, CasoData{29, 12, 1899, -1},
                                           CasoData{1, 1, 2000, 36526}, CasoData{17, 9, 1989, 32768},
                                           CasoData{31, 12, 9999, 2958465}));

TEST(Datas, HoraComoFracao)
{
    QDateTime dt(QDate(2000, 1, 1), QTime(6, 0));
    EXPECT_DOUBLE_EQ(QDateTimeParaData(dt), 36526.25);
    EXPECT_EQ(DataParaQDateTime(36526.25), dt);
    // Before the epoch the fraction still counts forward from midnight.
    EXPECT_EQ(DataParaQDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_DOUBLE_EQ(QDateTimeParaData(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
}

TEST(Datas, HoraQueArredondaParaMeiaNoite)
{
    EXPECT_EQ(DataParaQDateTime(1.99999999999), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    EXPECT_EQ(HoraParaQTime(7.0 / 24.0), QTime(7, 0));
}

TEST(Nulos, Sentinelas)
{
    EXPECT_TRUE(EhNulo(NULO_INT));
    EXPECT_TRUE(EhNulo(NULO_REAL));
    EXPECT_FALSE(EhNulo(0));
    EXPECT_FALSE(EhNulo(-2147483647.0));
    EXPECT_EQ(static_cast<double>(NULO_INT), NULO_REAL);
}
