#include "core/Datas.h"
#include "core/Constantes.h"

#include <gtest/gtest.h>

struct CasoCalendario {
    int dia, mes, ano;
    double numero;
};

class DatasTest : public ::testing::TestWithParam<CasoCalendario> {};

TEST_P(DatasTest, IdaEVolta)
{
    const auto c = GetParam();
    QDate d(c.ano, c.mes, c.dia);
    EXPECT_DOUBLE_EQ(QDateParaData(d), c.numero);
    EXPECT_EQ(DataParaQDate(c.numero), d);
}

INSTANTIATE_TEST_SUITE_P(Tabela, DatasTest,
                         ::testing::Values(CasoCalendario{30, 12, 1899, 0}, CasoCalendario{31, 12, 1899, 1},
                                           CasoCalendario{1, 1, 1900, 2}, CasoCalendario{29, 12, 1899, -1},
                                           CasoCalendario{1, 1, 2000, 36526}, CasoCalendario{17, 9, 1989, 32768},
                                           CasoCalendario{31, 12, 9999, 2958465}));

TEST(Datas, HoraComoFracao)
{
    QDateTime dt(QDate(2000, 1, 1), QTime(6, 0));
    EXPECT_DOUBLE_EQ(QDateTimeParaData(dt), 36526.25);
    EXPECT_EQ(DataParaQDateTime(36526.25), DataHoraSemFuso(QDate(2000, 1, 1), QTime(6, 0)));
    // Before the epoch the fraction still counts forward from midnight.
    EXPECT_EQ(DataParaQDateTime(-1.25), DataHoraSemFuso(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_DOUBLE_EQ(QDateTimeParaData(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
}

TEST(Datas, HoraQueArredondaParaMeiaNoite)
{
    EXPECT_EQ(DataParaQDateTime(1.99999999999), DataHoraSemFuso(QDate(1900, 1, 1), QTime(0, 0)));
    EXPECT_EQ(HoraParaQTime(7.0 / 24.0), QTime(7, 0));
    // A time of day alone wraps to 00:00, never stops at 23:59:59.999.
    EXPECT_EQ(HoraParaQTime(0.99999999999), QTime(0, 0));
}

TEST(Datas, DaysWithoutALocalMidnightKeepTheirDate)
{
    // 01/12/1949: daylight saving began at midnight in the users' zone.
    const double dia = QDateParaData(QDate(1949, 12, 1));
    const QDateTime dt = DataParaQDateTime(dia);
    ASSERT_TRUE(dt.isValid());
    EXPECT_EQ(dt.date(), QDate(1949, 12, 1));
    EXPECT_EQ(dt.time(), QTime(0, 0));
    EXPECT_EQ(TextoDataHora(dt.date(), dt.time(), QStringLiteral("dd/MM/yyyy HH:mm:ss")),
              QStringLiteral("01/12/1949 00:00:00"));
    // A local value read from a clock counts by its date and time alone.
    EXPECT_DOUBLE_EQ(QDateTimeParaData(QDateTime(QDate(1949, 12, 1), QTime(1, 30))), dia + 1.5 / 24);
}

// The text the SQLite statements bind, written straight, is what the general
// formatter writes: across the years it can hold, at the ends of the day, with
// the milliseconds cut, and for the days and times it cannot write.
TEST(Datas, IsoTextIsTheGeneralFormattersText)
{
    const QString iso = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    const struct {
        QDate Dia;
        QTime Hora;
    } casos[] = {
        {QDate(1, 1, 1), QTime(0, 0)},          {QDate(999, 12, 31), QTime(23, 59, 59)},
        {QDate(1900, 2, 28), QTime(7, 5, 9)},   {QDate(1949, 12, 1), QTime(0, 0)},
        {QDate(2000, 2, 29), QTime(12, 0, 0, 999)}, {QDate(9999, 12, 31), QTime(23, 59, 59, 999)},
        {QDate(10000, 1, 1), QTime(0, 0)},      {QDate(-5, 3, 1), QTime(0, 0)},
        {QDate(), QTime(0, 0)},                 {QDate(2020, 5, 5), QTime()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.Dia.toString(Qt::ISODate).toStdString() + " " + c.Hora.toString(Qt::ISODateWithMs).toStdString());
        EXPECT_EQ(TextoDataHora(c.Dia, c.Hora, iso), DataHoraSemFuso(c.Dia, c.Hora).toString(iso));
    }
    EXPECT_EQ(TextoDataHora(QDate(1900, 2, 28), QTime(7, 5, 9), iso), QStringLiteral("1900-02-28 07:05:09"));
}

TEST(Nulos, Sentinelas)
{
    EXPECT_TRUE(EhNulo(NULO_INT));
    EXPECT_TRUE(EhNulo(NULO_REAL));
    EXPECT_FALSE(EhNulo(0));
    EXPECT_FALSE(EhNulo(-2147483647.0));
    EXPECT_EQ(static_cast<double>(NULO_INT), NULO_REAL);
}
