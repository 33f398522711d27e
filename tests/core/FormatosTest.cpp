/*
 * Checks how patterns turn numbers and dates into text, and that rounding a number by a pattern
 * agrees with the text shown. Tables of pattern and expected text run through parameterized
 * fixtures over LocaleBrasil, while the sweeps compare two results of the code with each other and
 * so lean on the tables for what is right. Many expected texts carry locale separators, so they
 * hold only under the matching default locale, which the whole process shares. The last test
 * formats from four threads at once.
 */
#include "core/Conversoes.h"
#include "core/Datas.h"
#include "core/Formatos.h"
#include "LocaleTeste.h"

#include <QDateTime>
#include <cmath>
#include <atomic>
#include <bit>
#include <cstdint>
#include <random>
#include <limits>
#include <thread>
#include <vector>

namespace {

// One row of the number table. The value is the double nearest to the literal, so a tie such as
// 2.675 is really stored a little below it.
struct CasoNumero {
    const char *padrao;
    double valor;
    const char *esperado;
};

// GoogleTest finds this by the namespace of its argument, so it must stay beside CasoNumero;
// without it a failing row would be named by its raw bytes.
void PrintTo(const CasoNumero &c, std::ostream *os)
{
    *os << '"' << c.padrao << "\" " << c.valor;
}

// LocaleBrasil already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring a second one.
class FormatoNumero : public LocaleBrasil, public ::testing::WithParamInterface<CasoNumero> {};

TEST_P(FormatoNumero, Texto)
{
    const auto &c = GetParam();
    EXPECT_EQ(FormatarNumero(QString::fromUtf8(c.padrao), c.valor), QString::fromUtf8(c.esperado));
}

// The less obvious rows concern the choice of section. An empty negative section falls back to the
// first with a minus sign (-3 gives "-3,00"), and an empty zero section also falls back to the
// first. A negative that its own section rounds to zero leaves that section: -0.001 under
// "0.00;(0.00)" gives "0,00", without parentheses. Yet -0.04 under "0.0;(0.00)" stays "(0,04)",
// because the two places of the negative section still show it.
INSTANTIATE_TEST_SUITE_P(
    Tabela, FormatoNumero,
    ::testing::Values(
        // Rounding: half away from zero on the value as typed.
        CasoNumero{"0.00", 2.675, "2,68"}, CasoNumero{"0.00", -2.675, "-2,68"},
        CasoNumero{"0.00", 1.005, "1,01"}, CasoNumero{"0.00", 0.125, "0,13"},
        CasoNumero{"0.00", 0.115, "0,12"}, CasoNumero{"0", 0.5, "1"}, CasoNumero{"0", 1.5, "2"},
        CasoNumero{"0", 2.5, "3"}, CasoNumero{"0", -0.5, "-1"}, CasoNumero{"0.0", 99.95, "100,0"},
        CasoNumero{"00.00", 0.999, "01,00"}, CasoNumero{"0.000000", 1.0 / 3.0, "0,333333"},
        CasoNumero{"0.00", 0.1 + 0.2, "0,30"},
        // A value that rounds to zero shows no minus sign.
        CasoNumero{"0.00", -0.001, "0,00"}, CasoNumero{"0.00", 1e-20, "0,00"},
        // Optional and required digits.
        CasoNumero{"#####0.###", 3.14159, "3,142"}, CasoNumero{"#####0.###", 2.5, "2,5"},
        CasoNumero{"#####0.###", 2.0, "2"}, CasoNumero{"#####0.000", 0.5, "0,500"},
        CasoNumero{"#####0", 123456789.0, "123456789"}, CasoNumero{"####0.0", -12.34, "-12,3"},
        CasoNumero{"00000000", 12345.0, "00012345"}, CasoNumero{"00000000", 0.0, "00000000"},
        CasoNumero{"#.##", 0.5, ",5"}, CasoNumero{"0.#0", 1.5, "1,50"}, CasoNumero{"0.", 7.4, "7"},
        CasoNumero{"0", 1e17, "100000000000000000"},
        CasoNumero{"0.00", 123456789012.345, "123456789012,35"},
        // Thousands.
        CasoNumero{"#,##0.00", 1234567.891, "1.234.567,89"}, CasoNumero{"#,##0.00", 12.3, "12,30"},
        CasoNumero{"#,##0", 999999.5, "1.000.000"}, CasoNumero{"#,##0.00", -1234.5, "-1.234,50"},
        CasoNumero{"#,##0.00", 0.0, "0,00"}, CasoNumero{"#,#", 1234.0, "1.234"},
        // Sections.
        CasoNumero{"0.00;(0.00)", -5.5, "(5,50)"}, CasoNumero{"0.00;(0.00)", 5.5, "5,50"},
        CasoNumero{"0.00;(0.00);zero", 0.0, "zero"}, CasoNumero{"0.00;(0.00);zero", 0.004, "zero"},
        CasoNumero{"0.00;;zero", -3.0, "-3,00"}, CasoNumero{"0.00;(0.00)", -0.001, "0,00"},
        CasoNumero{"0.0;(0.00)", -0.04, "(0,04)"}, CasoNumero{"0.0;-0.0;", 0.0, "0,0"},
        // Literals and scientific notation.
        CasoNumero{"'R$ '#,##0.00", 1500.0, "R$ 1.500,00"}, CasoNumero{"0 m", 5.0, "5 m"},
        CasoNumero{"\"x;y\" 0", 3.0, "x;y 3"}, CasoNumero{"00-00", 1234.0, "12-34"},
        CasoNumero{"0.00E+00", 12345.0, "1,23E+04"}, CasoNumero{"0.00E+00", 0.00012345, "1,23E-04"},
        CasoNumero{"0.0E-0", 12345.0, "1,2E4"}, CasoNumero{"0.00E+00", 0.0, "0,00E+00"},
        CasoNumero{"0.00E+00", -99999.0, "-1,00E+05"},
        // General form for an empty pattern and for huge values.
        CasoNumero{"", 1.5, "1,5"}, CasoNumero{"", 1e20, "1E20"}, CasoNumero{"", 0.1 + 0.2, "0,3"},
        CasoNumero{"", -0.00001, "-1E-5"}, CasoNumero{"", 0.0, "0"}, CasoNumero{"0.00", 1e20, "1E20"},
        CasoNumero{"", 1e15, "1E15"}, CasoNumero{"", 999999999999999.0, "999999999999999"},
        CasoNumero{"", 0.0001, "0,0001"}, CasoNumero{"", 123456.789, "123456,789"},
        CasoNumero{"", 1.0 / 3.0, "0,333333333333333"}));

// Patterns of digit places and a point take a short road; an empty quoted
// literal adds nothing to the text but sends the same pattern down the general
// one, so both must agree, also when the patterns alternate cell by cell (more
// patterns than are kept parsed).
TEST(FormatoNumeroEspecial, PadroesSimplesIguaisAoCaminhoGeral)
{
    TLocaleGuardado locale;
    const char *padroes[] = {"#####0.000", "#####0.00", "#####0.0", "#####0", "0.00", "00.00", "00000000",
                             "#.##",       "0.#0",      "0.",       ".00",    "#",    "####0.0",  "0.000000"};
    // Values on both sides of a rounding step: with one decimal place 99.95 carries over to 100,0
    // while 99.949 stays at 99,9. Negative zero and 1e-20 try the sign and the loss of all digits.
    const double valores[] = {0.0,     -0.0,   0.5,       -0.5,   1.005,    2.675,  -2.675, 0.001,   -0.001,
                              0.04999, 9.995,  99.95,     99.949, 12.3456,  -12.34, 1e-20,  123456.5, 1e17,
                              0.125,   1.0 / 3, 0.1 + 0.2, 999.5,  -999.4999, 50.05, 7.4,    1234567.891};
    // With the patterns in the inner loop no two calls in a row use the same one, and each value
    // passes through 28 pattern texts, the 14 listed and their twins with the empty literal.
    for (double v : valores)
        for (const char *p : padroes) {
            const QString padrao = QString::fromLatin1(p);
            EXPECT_EQ(FormatarNumero(padrao, v), FormatarNumero(padrao + QStringLiteral("''"), v))
                << p << " " << v;
        }
}

// The number a pattern shows is, bit for bit, what reading the shown text back
// gives, on the patterns the editors show (simple, general, scientific, a
// negative section with a sign): a table of edge values and a sweep of
// values of every magnitude.
TEST(ArredondamentoNumero, IgualAoTextoMostradoLidoDeVolta)
{
    TLocaleGuardado locale;
    // The last pattern has a different number of places for each sign: 0.05 rounds to 0.1, but
    // -0.05 stays as it is. Rounding must therefore pick the section just as formatting does.
    const char *padroes[] = {"#####0.000", "#####0.00", "#####0.0", "#####0",   "####0.0", "#####0.###", "00",
                             "0.00",       "",          "0.00E+00", "0.0E-0",  "0.0;-0.00"};
    std::vector<double> valores = {0.0,    -0.0,      0.5,       -0.5,   1.005,    2.675,    -2.675,  0.001,
                                   -0.001, 0.04999,   9.995,     99.95,  99.949,   12.3456,  -12.34,  1e-20,
                                   1e17,   1e18,      -3e19,     0.125,  1.0 / 3,  0.1 + 0.2, 999.5, 9.996,
                                   0.0004, 0.1235,    318.5,     -3.5,   13.85,    -0.05,    1e-5,    123456.5};
    // A fixed seed, so that a value that fails comes back on the next run of the same build.
    std::mt19937_64 gerador(60);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> expoente(-6, 7);
    for (int i = 0; i < 4000; ++i)
        valores.push_back(mantissa(gerador) * std::pow(10.0, expoente(gerador)));
    // Steps of 0.0005 from -1 to 1: 0.0005 is a tie for three places, 0.005 for two, 0.05 for one
    // and 0.5 for none.
    for (int i = -2000; i <= 2000; ++i)
        valores.push_back(i * 0.0005);  // ties of every pattern above
    for (double v : valores)
        for (const char *p : padroes) {
            const QString padrao = QString::fromLatin1(p);
            const QString texto = FormatarNumero(padrao, v);
            const double lido = ConverterReal(texto);
            const double arredondado = ArredondarNumero(padrao, v);
            // The bits are compared because == takes -0.0 and 0.0 as equal and would hide a sign
            // left on a zero. ASSERT stops at the first difference, since the loops go through
            // more than ninety thousand pairs.
            ASSERT_EQ(std::bit_cast<std::uint64_t>(lido), std::bit_cast<std::uint64_t>(arredondado))
                << '"' << p << "\" " << QString::number(v, 'g', 17).toStdString() << " shows "
                << texto.toStdString() << ", rounded to " << QString::number(arredondado, 'g', 17).toStdString();
        }
}

TEST(ArredondamentoNumero, CasosConhecidos)
{
    // Exact equality is meant: the result must be the very double that the decimal literal gives,
    // not one close to it.
    EXPECT_EQ(ArredondarNumero("0.00", 2.675), 2.68);
    EXPECT_EQ(ArredondarNumero("#####0.00", 9.996), 10.0);
    EXPECT_EQ(ArredondarNumero("####0.0", -0.05), -0.1);
    EXPECT_EQ(ArredondarNumero("#####0", -3.5), -4.0);
    // Here the pattern limits significant digits, not decimal places: 12345 shows as 1,23E+04,
    // which is 12300.
    EXPECT_EQ(ArredondarNumero("0.00E+00", 12345.0), 12300.0);
    EXPECT_EQ(ArredondarNumero("", 1.0 / 3), 0.333333333333333);
    // Zero has no sign; NaN and infinities pass through.
    EXPECT_FALSE(std::signbit(ArredondarNumero("0.00", -0.001)));
    EXPECT_TRUE(std::isnan(ArredondarNumero("0.00", std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(ArredondarNumero("0.00", -std::numeric_limits<double>::infinity()),
              -std::numeric_limits<double>::infinity());
}

TEST(FormatoNumeroEspecial, DoisDigitosPoeZeroSoAbaixoDeDez)
{
    // Two digits are the least width, not a limit: 123 keeps its three.
    const std::pair<int, const char *> casos[] = {{0, "00"}, {5, "05"}, {9, "09"}, {10, "10"}, {31, "31"}, {123, "123"}};
    for (const auto &[n, texto] : casos)
        EXPECT_EQ(DoisDigitos(n), QString::fromLatin1(texto)) << n;
}

TEST(FormatoNumeroEspecial, NaoNumeros)
{
    EXPECT_EQ(FormatarNumero("0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FormatarNumero("0.00", std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(FormatarNumero("0.00", -std::numeric_limits<double>::infinity()), "-INF");
}

TEST(FormatoLocale, SeparadoresSeguemOLocale)
{
    // The same pattern is formatted under three default locales in turn, so nothing kept from an
    // earlier call may hold on to the old separators.
    const TLocaleGuardado locale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(FormatarNumero("#,##0.00", 1234.5), "1,234.50");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatarNumero("#,##0.00", 1234.5), "1.234,50");
    // The slash in a pattern stands for the date separator of the locale, hence the points in the
    // German text.
    EXPECT_EQ(FormatarDataHora("dd/mm/yyyy", QDateParaData(QDate(2023, 12, 25))), "25.12.2023");
    EXPECT_EQ(SeparadoresLocais().data, ".");
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(FormatarNumero("#,##0.00", 1234.5), "1.234,50");
    EXPECT_EQ(SeparadoresLocais().decimal, ",");
    EXPECT_EQ(SeparadoresLocais().data, "/");
    EXPECT_EQ(SeparadoresLocais().hora, ":");
}

// ---- Dates and times -------------------------------------------------------------

struct CasoData {
    const char *padrao;
    const char *esperado;
};

void PrintTo(const CasoData &c, std::ostream *os)
{
    *os << '"' << c.padrao << '"';
}

class FormatoData : public LocaleBrasil, public ::testing::WithParamInterface<CasoData> {};

// 25/12/2023 13:05:09.042 (a Monday)
double Natal()
{
    // Day 25 cannot be taken for a month, hour 13 tells the two clocks apart, and month 12 differs
    // from minute 05, which shows how "mm" was read.
    return QDateTimeParaData(QDateTime(QDate(2023, 12, 25), QTime(13, 5, 9, 42)));
}

TEST_P(FormatoData, Texto)
{
    const auto &c = GetParam();
    EXPECT_EQ(FormatarDataHora(QString::fromUtf8(c.padrao), Natal()), QString::fromUtf8(c.esperado));
}

// "mm" is the month unless it follows an hour, even across a quoted literal: "hh 'h' mm" gives "13
// h 05", while "mm" alone gives "12". An am/pm mark turns the hour to the 12-hour clock and lends
// its own case to the text.
INSTANTIATE_TEST_SUITE_P(
    Tabela, FormatoData,
    ::testing::Values(CasoData{"dd/mm/yyyy", "25/12/2023"}, CasoData{"mm/yyyy", "12/2023"},
                      CasoData{"hh:nn", "13:05"}, CasoData{"hh:mm", "13:05"}, CasoData{"hh:mm:ss", "13:05:09"},
                      CasoData{"HH:MM", "13:05"}, CasoData{"dd/mm/yyyy hh:nn", "25/12/2023 13:05"},
                      CasoData{"hh 'h' mm", "13 h 05"}, CasoData{"mm", "12"}, CasoData{"m", "12"},
                      CasoData{"yyyy-mm-dd", "2023-12-25"}, CasoData{"yy", "23"}, CasoData{"d/m/yy", "25/12/23"},
                      CasoData{"h:nn am/pm", "1:05 pm"}, CasoData{"h:nn AM/PM", "1:05 PM"},
                      CasoData{"h a/p", "1 p"}, CasoData{"zzz", "042"}, CasoData{"s", "9"},
                      CasoData{"dd 'de' mmmm 'de' yyyy", "25 de dezembro de 2023"},
                      CasoData{"c", "25/12/2023 13:05:09"}, CasoData{"ddddd", "25/12/2023"},
                      CasoData{"t", "13:05"}, CasoData{"tt", "13:05:09"}, CasoData{"\"dd\" dd", "dd 25"}));

using FormatoDataBorda = LocaleBrasil;

// Day 0 is 30/12/1899. For -1.25 the whole part goes back one day and the fraction .25 still
// counts forward, giving 06:00 on the 29th. 1.9999999999 lies about 9 microseconds before day 2,
// so rounding to the millisecond must carry into the date as well.
TEST_F(FormatoDataBorda, CasosDeBorda)
{
    const double d1 = QDateParaData(QDate(2004, 3, 5));
    EXPECT_EQ(FormatarDataHora("d/m/yy", d1), "5/3/04");
    EXPECT_EQ(FormatarDataHora("dd/mm/yyyy hh:nn", d1), "05/03/2004 00:00");
    // At midnight "c" leaves the time out, unlike the afternoon moment of the table above.
    EXPECT_EQ(FormatarDataHora("c", d1), "05/03/2004");
    EXPECT_EQ(FormatarDataHora("dd/mm/yyyy", QDateParaData(QDate(5, 2, 1))), "01/02/0005");
    // Before the epoch the fraction is still the time of day.
    EXPECT_EQ(FormatarDataHora("dd/mm/yyyy hh:nn", -1.25), "29/12/1899 06:00");
    // A time alone is a fraction of day 0.
    EXPECT_EQ(FormatarDataHora("hh:nn", 0.75), "18:00");
    EXPECT_EQ(FormatarDataHora("h:nn am/pm", 0.0), "12:00 am");
    // Rounding to the millisecond can reach the next day.
    EXPECT_EQ(FormatarDataHora("dd/mm/yyyy hh:nn:ss", 1.9999999999), "01/01/1900 00:00:00");
    // Outside the calendar: nothing.
    EXPECT_EQ(FormatarDataHora("dd/mm/yyyy", 1e12), "");
    EXPECT_EQ(FormatarDataHora("dd/mm/yyyy", std::nan("")), "");
}

}  // namespace

namespace {

// Each thread keeps its own parsed pattern: threads that format with different
// patterns at the same time must not see each other's.
TEST(FormatoNumeroThreads, PadroesDiferentesAoMesmoTempo)
{
    // Set before the threads start, because Qt wants the default locale settled before other
    // threads use it.
    const TLocaleGuardado locale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const char *padroes[] = {"0.0", "#,##0.000", "00000", "0.00E+00"};
    const char *esperados[] = {"1234,6", "1.234,568", "01235", "1,23E+03"};
    // The threads only count their mismatches, and the check is made once in the main thread,
    // which avoids up to 80000 separate failure messages.
    std::atomic<int> erros{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20000; ++i)
                if (FormatarNumero(padroes[t], 1234.5678) != QLatin1String(esperados[t]))
                    ++erros;
        });
    // The threads use the arrays and the counter by reference, so they must end before the count
    // is read and the locals go.
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(erros.load(), 0);
}

}  // namespace
