/*
 * Checks the conversions between text and numeric values, in both directions: dates and hours as
 * fractions of a day, coordinates in degrees, reals, integers and integer lists. Most conversion
 * tests are tables in which a row holds an input and either the value or the exact error message
 * expected, and MensagemDe turns a raised EConvertError into a string that a row can be compared
 * with. Later tests close the loop by formatting a value and reading it back, first with chosen
 * texts and then with thousands of seeded random ones. Separators and decimal signs follow the
 * default QLocale, which is shared by the whole process, so locale-dependent tests run on the
 * LocaleBrasil fixture or set a locale themselves.
 */
#include "common/DatasTeste.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Datas.h"
#include "core/Excecoes.h"
#include "LocaleTeste.h"

#include <QDateTime>
#include <functional>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

// Runs f and returns the message of the EConvertError it raises ("" if none).
QString MensagemDe(const std::function<void()> &f)
{
    // Only EConvertError is caught. An exception of another type leaves the function and makes
    // googletest fail the test, so a wrong exception type can't pass as a missing message.
    try {
        f();
    } catch (const EConvertError &e) {
        return e.Mensagem();
    }
    return QString();
}

// ---- Text to value: accepted texts ---------------------------------------------------

struct CasoConversao {
    // UTF-8 literal, decoded with QString::fromUtf8 in the test body so that accented text
    // survives whatever the compiler's locale.
    const char *texto;
    double esperado;
};

// googletest finds PrintTo by argument-dependent lookup, so it has to stay in the same namespace
// as the struct. Without it a failing row would be listed as raw bytes, that is, pointer values
// instead of the text.
void PrintTo(const CasoConversao &c, std::ostream *os)
{
    *os << '"' << c.texto << '"';
}

// WithParamInterface is added to LocaleBrasil rather than deriving from TestWithParam, because the
// fixture already brings ::testing::Test and a second copy of that base would be ambiguous. The
// other parameterized fixtures on LocaleBrasil are built the same way.
class ConverterDataOk : public LocaleBrasil, public ::testing::WithParamInterface<CasoConversao> {};
TEST_P(ConverterDataOk, Valor)
{
    // The raising and the Tentar form must agree on accepted text. Blank text counts as accepted:
    // it gives the null date from both and raises nothing.
    EXPECT_DOUBLE_EQ(ConverterData(QString::fromUtf8(GetParam().texto)), GetParam().esperado);
    EXPECT_DOUBLE_EQ(TentarConverterData(QString::fromUtf8(GetParam().texto)), GetParam().esperado);
}
// Parts are filled from the right: one number is a year and two are month and year, with the
// missing day or month taken as 1, so "3/1990" is 1 March 1990. Spaces around each part are
// ignored.
INSTANTIATE_TEST_SUITE_P(Tabela, ConverterDataOk,
                         ::testing::Values(CasoConversao{"  ", NULO_DATA}, CasoConversao{"", NULO_DATA},
                                           CasoConversao{"1990", Dia(1, 1, 1990)}, CasoConversao{"3/1990", Dia(1, 3, 1990)},
                                           CasoConversao{"25/12/2023", Dia(25, 12, 2023)},
                                           CasoConversao{" 25 / 12 / 2023 ", Dia(25, 12, 2023)},
                                           CasoConversao{"29/2/2000", Dia(29, 2, 2000)},
                                           CasoConversao{"1/2/05", Dia(1, 2, 5)},  // year as written
                                           CasoConversao{"31/12/9999", Dia(31, 12, 9999)},
                                           CasoConversao{"1/1/1", Dia(1, 1, 1)}));

class ConverterHoraOk : public LocaleBrasil, public ::testing::WithParamInterface<CasoConversao> {};
TEST_P(ConverterHoraOk, Valor)
{
    // The unit is a day, so a tolerance of 1e-12 is about 0.0000001 second, far below the
    // one-second resolution of the texts.
    EXPECT_NEAR(ConverterHora(QString::fromUtf8(GetParam().texto)), GetParam().esperado, 1e-12);
}
// Unlike dates, hours are filled from the left: "7" is 7:00:00, or 7/24 of a day, and "07:30" is
// 7.5/24 = 0.3125. Blank text is null while "0:0:0" is a real midnight, 0.0, and the two must stay
// distinct.
INSTANTIATE_TEST_SUITE_P(Tabela, ConverterHoraOk,
                         ::testing::Values(CasoConversao{"", NULO_DATA}, CasoConversao{"7", 7.0 / 24},
                                           CasoConversao{"07:30", 7.5 / 24}, CasoConversao{"0:0:0", 0.0},
                                           CasoConversao{"12:00:00", 0.5},
                                           CasoConversao{"23:59:59", (86399.0) / 86400}));

class ConverterCoordenadaOk : public LocaleBrasil, public ::testing::WithParamInterface<CasoConversao> {};
TEST_P(ConverterCoordenadaOk, Valor)
{
    EXPECT_NEAR(ConverterCoordenada(QString::fromUtf8(GetParam().texto)), GetParam().esperado, 1e-12);
}
// Degrees are g + m/60 + s/3600, so "45:15:36" is 45 + 0.25 + 0.01 = 45.26. The "-0:30:00" rows
// matter because the integer -0 has no sign: the minus has to be taken from the text, or the
// result would be +0.5. Degrees have no upper limit here, hence 200.
INSTANTIATE_TEST_SUITE_P(Tabela, ConverterCoordenadaOk,
                         ::testing::Values(CasoConversao{" ", NULO_COORDENADA}, CasoConversao{"-0:30:00", -0.5},
                                           CasoConversao{" -0:30:00", -0.5}, CasoConversao{"-23:30:00", -23.5},
                                           CasoConversao{"45:15:36", 45.26}, CasoConversao{"0:0:36", 0.01},
                                           CasoConversao{"200:00:00", 200.0}));

class ConverterRealOk : public LocaleBrasil, public ::testing::WithParamInterface<CasoConversao> {};
TEST_P(ConverterRealOk, Valor)
{
    EXPECT_DOUBLE_EQ(ConverterReal(QString::fromUtf8(GetParam().texto)), GetParam().esperado);
}
// The decimal sign is the comma, and either side of it may be empty (",5" and "5,"). The "-0" row
// compares equal to 0.0 whichever sign the zero carries, so it doesn't pin the sign down.
INSTANTIATE_TEST_SUITE_P(Tabela, ConverterRealOk,
                         ::testing::Values(CasoConversao{"", NULO_REAL}, CasoConversao{" \t", NULO_REAL},
                                           CasoConversao{"1,5", 1.5}, CasoConversao{" -2,25 ", -2.25},
                                           CasoConversao{"+3", 3.0}, CasoConversao{",5", 0.5}, CasoConversao{"5,", 5.0},
                                           CasoConversao{"1e3", 1000.0}, CasoConversao{"1,5E-2", 0.015},
                                           CasoConversao{"0,1", 0.1}, CasoConversao{"-0", 0.0}));

// ---- Text to value: refused texts and their messages ------------------------------------

struct CasoErroConversao {
    const char *texto;
    // The whole message as the user sees it, compared for equality, so a change of wording or
    // accent in the converters has to be repeated here.
    const char *mensagem;
};

void PrintTo(const CasoErroConversao &c, std::ostream *os)
{
    *os << '"' << c.texto << '"';
}

class ConverterDataErro : public LocaleBrasil, public ::testing::WithParamInterface<CasoErroConversao> {};
TEST_P(ConverterDataErro, Mensagem)
{
    // The same refused text goes through three functions: the strict one raises, the Tentar form
    // answers null, and DiasNoMesTexto falls back to 31 days.
    const QString texto = QString::fromUtf8(GetParam().texto);
    EXPECT_EQ(MensagemDe([&] { ConverterData(texto); }), QString::fromUtf8(GetParam().mensagem));
    EXPECT_EQ(TentarConverterData(texto), NULO_DATA);
    EXPECT_EQ(DiasNoMesTexto(texto), 31);
}
// The message shows where the conversion stopped. A part that isn't an integer is quoted alone, so
// "1//2000" reports ''. Numbers that form no date are shown after filling, so "0" becomes 1/1/0.
// Too many parts give the text as typed, leading zeros included. "01-02-2000" has no locale
// separator and is therefore a single bad integer.
INSTANTIATE_TEST_SUITE_P(
    Tabela, ConverterDataErro,
    ::testing::Values(CasoErroConversao{"31/2/1990", "Data 31/2/1990 inválida."},
                      CasoErroConversao{"1/2/3/4", "Data 1/2/3/4 inválida."},
                      CasoErroConversao{"01/02/03/04", "Data 01/02/03/04 inválida."},
                      CasoErroConversao{"0/1/2000", "Data 0/1/2000 inválida."},
                      CasoErroConversao{"1/13/2000", "Data 1/13/2000 inválida."},
                      CasoErroConversao{"1/1/10000", "Data 1/1/10000 inválida."}, CasoErroConversao{"0", "Data 1/1/0 inválida."},
                      CasoErroConversao{"-5/1/2000", "Data -5/1/2000 inválida."},
                      CasoErroConversao{"a/2/2000", "'a' não é um valor inteiro válido"},
                      CasoErroConversao{"1//2000", "'' não é um valor inteiro válido"},
                      CasoErroConversao{"01-02-2000", "'01-02-2000' não é um valor inteiro válido"}));

class ConverterHoraErro : public LocaleBrasil, public ::testing::WithParamInterface<CasoErroConversao> {};
TEST_P(ConverterHoraErro, Mensagem)
{
    EXPECT_EQ(MensagemDe([&] { ConverterHora(QString::fromUtf8(GetParam().texto)); }),
              QString::fromUtf8(GetParam().mensagem));
}
// Out-of-range hours are reported as numbers, without padding and with the missing parts as zero:
// "24:00" gives 24:0:0. The last moment accepted is 23:59:59, so 24:00 isn't read as the next
// midnight.
INSTANTIATE_TEST_SUITE_P(Tabela, ConverterHoraErro,
                         ::testing::Values(CasoErroConversao{"24:00", "Hora 24:0:0 inválida."},
                                           CasoErroConversao{"12:60", "Hora 12:60:0 inválida."},
                                           CasoErroConversao{"1:2:60", "Hora 1:2:60 inválida."},
                                           CasoErroConversao{"-1", "Hora -1:0:0 inválida."},
                                           CasoErroConversao{"1:2:3:4", "Hora 1:2:3:4 inválida."},
                                           CasoErroConversao{"7h", "'7h' não é um valor inteiro válido"}));

class ConverterCoordenadaErro : public LocaleBrasil, public ::testing::WithParamInterface<CasoErroConversao> {};
TEST_P(ConverterCoordenadaErro, Mensagem)
{
    EXPECT_EQ(MensagemDe([&] { ConverterCoordenada(QString::fromUtf8(GetParam().texto)); }),
              QString::fromUtf8(GetParam().mensagem));
}
// A coordinate needs exactly three parts, so "10:30" is refused although the same text is a good
// hour. For bad minutes or seconds the message is built from the unsigned parts, which is why
// "-10:0:60" is reported as 10:0:60.
INSTANTIATE_TEST_SUITE_P(
    Tabela, ConverterCoordenadaErro,
    ::testing::Values(CasoErroConversao{"10:60:00", "Coordenada geográfica 10:60:0 inválida."},
                      CasoErroConversao{"-10:0:60", "Coordenada geográfica 10:0:60 inválida."},
                      CasoErroConversao{"10:30", "Coordenada geográfica 10:30 inválida."},
                      CasoErroConversao{"1:2:3:4", "Coordenada geográfica 1:2:3:4 inválida."},
                      CasoErroConversao{"10:x:00", "'x' não é um valor inteiro válido"}));

class ConverterRealErro : public LocaleBrasil, public ::testing::WithParamInterface<CasoErroConversao> {};
TEST_P(ConverterRealErro, Mensagem)
{
    const QString texto = QString::fromUtf8(GetParam().texto);
    EXPECT_EQ(MensagemDe([&] { ConverterReal(texto); }), QString::fromUtf8(GetParam().mensagem));
    // What ConverterReal raises for, the Tentar form turns into null, so its caller can't tell
    // refused text from blank text.
    EXPECT_EQ(TentarConverterReal(texto), NULO_REAL);
}
// The whole text must be a number: "1,5x" and "1e" aren't cut back to their valid beginning. Group
// separators are refused too, so "1.000,5" fails. "1e999", beyond the range of a double, and "inf"
// are errors rather than infinities.
INSTANTIATE_TEST_SUITE_P(Tabela, ConverterRealErro,
                         ::testing::Values(CasoErroConversao{"1.5", "'1.5' não é um valor real válido"},
                                           CasoErroConversao{"abc", "'abc' não é um valor real válido"},
                                           CasoErroConversao{"1.000,5", "'1.000,5' não é um valor real válido"},
                                           CasoErroConversao{"-", "'-' não é um valor real válido"},
                                           CasoErroConversao{",", "',' não é um valor real válido"},
                                           CasoErroConversao{"1e", "'1e' não é um valor real válido"},
                                           CasoErroConversao{"1e999", "'1e999' não é um valor real válido"},
                                           CasoErroConversao{"1,5x", "'1,5x' não é um valor real válido"},
                                           CasoErroConversao{"inf", "'inf' não é um valor real válido"}));

struct CasoInteiro {
    const char *texto;
    // Not read when erro is true; those rows carry 0 as a filler.
    int esperado;
    // Chooses the branch of the test: true expects the message from ConverterInteiro and null from
    // TentarConverterInteiro, false expects esperado from both.
    bool erro;
};

void PrintTo(const CasoInteiro &c, std::ostream *os)
{
    *os << '"' << c.texto << '"';
}

class ConverterInteiroTabela : public LocaleBrasil, public ::testing::WithParamInterface<CasoInteiro> {};
TEST_P(ConverterInteiroTabela, Valor)
{
    const auto &c = GetParam();
    const QString texto = QString::fromUtf8(c.texto);
    if (c.erro) {
        // All the refused rows share one message, so it is built from the text instead of being
        // stored in the table.
        EXPECT_EQ(MensagemDe([&] { ConverterInteiro(texto); }),
                  QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
        EXPECT_EQ(TentarConverterInteiro(texto), NULO_INT);
    } else {
        EXPECT_EQ(ConverterInteiro(texto), c.esperado);
        EXPECT_EQ(TentarConverterInteiro(texto), c.esperado);
    }
}
// The limit is that of a 32-bit int: 2147483647 is accepted and 2147483648 refused, not wrapped to
// a negative number. Blank rows have erro false because blank means null, not an error.
INSTANTIATE_TEST_SUITE_P(Tabela, ConverterInteiroTabela,
                         ::testing::Values(CasoInteiro{"42", 42, false}, CasoInteiro{" -7 ", -7, false},
                                           CasoInteiro{"+3", 3, false}, CasoInteiro{"007", 7, false},
                                           CasoInteiro{"", NULO_INT, false}, CasoInteiro{"   ", NULO_INT, false},
                                           CasoInteiro{"2147483647", 2147483647, false},
                                           CasoInteiro{"2147483648", 0, true},
                                           CasoInteiro{"99999999999999999999", 0, true},
                                           CasoInteiro{"1,5", 0, true}, CasoInteiro{"12a", 0, true},
                                           CasoInteiro{"-", 0, true}, CasoInteiro{"1 2", 0, true}));

// ---- Splitting and masks -----------------------------------------------------------------

struct CasoSeparar {
    const char *texto;
    const char *separador;
    // Expected pieces in order. An empty list means no piece at all, which differs from a list
    // holding one empty piece.
    QStringList esperado;
};

void PrintTo(const CasoSeparar &c, std::ostream *os)
{
    *os << '"' << c.texto << "\" por \"" << c.separador << '"';
}

// Needs no locale fixture, since the separator is given by the caller.
class SepararTextoTabela : public ::testing::TestWithParam<CasoSeparar> {};
TEST_P(SepararTextoTabela, Pecas)
{
    const auto &c = GetParam();
    EXPECT_EQ(SepararTexto(QString::fromUtf8(c.texto), QString::fromUtf8(c.separador)), c.esperado);
}
// A separator ends a piece, so a final one adds nothing: "a;;" gives "a" and "", and ";" gives a
// single empty piece. Pieces are trimmed, and the separator matches without regard to case, so
// "1x2X3" splits twice. Line breaks of any style split as well, even when the separator is ';'. An
// empty separator leaves "a;b" whole.
INSTANTIATE_TEST_SUITE_P(
    Tabela, SepararTextoTabela,
    ::testing::Values(CasoSeparar{"a; b;;c;", ";", {"a", "b", "", "c"}}, CasoSeparar{"", ";", {}},
                      CasoSeparar{"a", ";", {"a"}}, CasoSeparar{";", ";", {""}}, CasoSeparar{"a;;", ";", {"a", ""}},
                      CasoSeparar{"1x2X3", "x", {"1", "2", "3"}},
                      CasoSeparar{"a\r\nb\nc\rd", ";", {"a", "b", "c", "d"}},
                      CasoSeparar{"um E dois e três", " e ", {"um", "dois", "três"}},
                      CasoSeparar{"a;b", "", {"a;b"}}, CasoSeparar{"  ", ";", {""}}));

TEST(SepararInteiros, PecasConvertidasOuErro)
{
    EXPECT_EQ(SepararInteiros("1; 2 ;-3", ";"), TVetorInt({1, 2, -3}));
    EXPECT_TRUE(SepararInteiros("", ";").isEmpty());
    // An empty piece inside a list is an error, whereas ConverterInteiro alone turns blank text
    // into null. Code that replaces one by the other changes this result.
    EXPECT_EQ(MensagemDe([] { SepararInteiros("1;;3", ";"); }), "'' não é um valor inteiro válido");
    EXPECT_EQ(MensagemDe([] { SepararInteiros("1;b", ";"); }), "'b' não é um valor inteiro válido");
}

TEST(SoDigitos, SoAlgarismosDeZeroANove)
{
    // Arabic-Indic digits count as digits for QChar::isDigit, and a sign or
    // space for a number reader: none of them is a code's digit.
    const std::pair<QString, bool> casos[] = {
        {QStringLiteral("0123456789"), true}, {QStringLiteral("7"), true},     {QString(), false},
        {QStringLiteral(" 12"), false},       {QStringLiteral("-12"), false},  {QStringLiteral("1.2"), false},
        {QStringLiteral("12a"), false},       {QString::fromUtf8("\u0661\u0662"), false}};
    for (const auto &[texto, esperado] : casos)
        EXPECT_EQ(SoDigitos(texto), esperado) << texto.toStdString();
}

using Mascaras = LocaleBrasil;
TEST_F(Mascaras, CampoVazioViraTextoVazio)
{
    // The field still counts as blank with spaces outside the separators, whether it holds one
    // slash or two with two spaces between them.
    for (const char *vazio : {"/", "/  /", "  /  /    ", " / "})
        EXPECT_EQ(LimparMascaraData(vazio), "") << vazio;
    // Anything else must come back exactly as it was: a half-filled date, so that the converter
    // can refuse it later, a gap of one space, and the blank mask of an hour, whose separator is
    // not the date's.
    for (const char *cheio : {"01/  /", "/ /", "01/01/2000", ":  :"})
        EXPECT_EQ(LimparMascaraData(cheio), cheio) << cheio;
    for (const char *vazio : {":", ":  :", "  :  :  "})
        EXPECT_EQ(LimparMascaraHora(vazio), "") << vazio;
    EXPECT_EQ(LimparMascaraHora("12:  :"), "12:  :");
    EXPECT_EQ(LimparMascaraCoordenada("   :  :  "), "");
    // A lone colon is a blank hour but not a blank coordinate: here only the mask with both colons
    // is emptied.
    EXPECT_EQ(LimparMascaraCoordenada(":"), ":");
    EXPECT_EQ(LimparMascaraCoordenada("-10:  :"), "-10:  :");
}

// ---- Value to text ------------------------------------------------------------------

using Formatar = LocaleBrasil;
TEST_F(Formatar, NulosViramTextoVazio)
{
    EXPECT_EQ(FormatarReal("0.00", NULO_REAL), "");
    // Large negative numbers close to the integer null are still real values and must keep their
    // text, so null has to be recognised by exact comparison and not by magnitude.
    EXPECT_EQ(FormatarReal("0.00", -2147483647.0), "-2147483647,00");
    EXPECT_EQ(FormatarReal("0.00", -2147483648.5), "-2147483648,50");
    EXPECT_EQ(FormatarData("dd/mm/yyyy", NULO_DATA), "");
    EXPECT_EQ(FormatarHora("hh:mm", NULO_DATA), "");
    EXPECT_EQ(FormatarCoordenada("00:00:00", NULO_COORDENADA), "");
    EXPECT_EQ(FormatarCoordenada("", NULO_COORDENADA), "");  // no error for null
}

TEST_F(Formatar, RealDataEHora)
{
    EXPECT_EQ(FormatarReal("#####0.00", 1234.567), "1234,57");
    // The double nearest to 2.675 lies slightly below it, so rounding the binary value would give
    // 2,67. The expected 2,68 requires rounding the decimal digits that the user sees.
    EXPECT_EQ(FormatarReal("0.00", 2.675), "2,68");
    EXPECT_EQ(FormatarData("dd/mm/yyyy", Dia(5, 3, 2004)), "05/03/2004");
    EXPECT_EQ(FormatarData("mm/yyyy", Dia(5, 3, 2004)), "03/2004");
    // In FormatarHora "mm" after "hh" means minutes, while in FormatarData it means the month.
    // "nn" is minutes as well.
    EXPECT_EQ(FormatarHora("hh:mm", ConverterHora("7:05")), "07:05");
    EXPECT_EQ(FormatarHora("hh:nn:ss", ConverterHora("23:59:59")), "23:59:59");
}

TEST_F(Formatar, IdaEVoltaPeloTexto)
{
    // 30/12/1899 is day 0 and earlier dates are negative, so the range covers values that a
    // careless null or sign test would drop.
    for (const char *t : {"01/01/0001", "28/02/1900", "29/02/2000", "30/12/1899", "31/12/9999"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(FormatarData("dd/mm/yyyy", ConverterData(t)), t);
    }
    for (const char *t : {"00:00:00", "07:05:09", "23:59:59"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(FormatarHora("hh:nn:ss", ConverterHora(t)), t);
    }
    // The texts carry an explicit sign and two-digit parts because that is the form
    // FormatarCoordenada writes. "-00:30:00" shows that the sign survives when the degrees are
    // zero.
    for (const char *t : {"-23:30:00", "+10:15:00", "+00:00:01", "-00:30:00", "+179:59:59"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(FormatarCoordenada("00:00:00", ConverterCoordenada(t)), t);
    }
    // Each '#' prints a decimal only if it is needed, so the texts here have no trailing zeros and
    // at most three decimals.
    for (const char *t : {"0,001", "-1234,5", "0,1", "2,675"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(FormatarReal("0.###", ConverterReal(t)), t);
    }
}

struct CasoCoordenada {
    double graus;
    const char *esperado;
};

class FormatarCoordenadaTabela : public LocaleBrasil, public ::testing::WithParamInterface<CasoCoordenada> {};
TEST_P(FormatarCoordenadaTabela, Texto)
{
    EXPECT_EQ(FormatarCoordenada("00:00:00", GetParam().graus), QString::fromUtf8(GetParam().esperado));
}
// Rounding is done on total seconds before splitting, so it carries: 45.99999 degrees is
// 165599.964 s, which rounds to 165600 s and prints as +46:00:00, never as 45:59:60. Zero gets a
// plus sign.
INSTANTIATE_TEST_SUITE_P(Tabela, FormatarCoordenadaTabela,
                         ::testing::Values(CasoCoordenada{-23.5, "-23:30:00"}, CasoCoordenada{10.25, "+10:15:00"},
                                           CasoCoordenada{45.99999, "+46:00:00"}, CasoCoordenada{0.0, "+00:00:00"},
                                           CasoCoordenada{-0.5, "-00:30:00"}, CasoCoordenada{-45.26, "-45:15:36"},
                                           CasoCoordenada{123.0, "+123:00:00"}));

TEST_F(Formatar, CoordenadaComOutrosPadroes)
{
    // Only the first three parts of the pattern are used, so the fourth one in the next case is
    // ignored. A pattern with fewer, such as "00:00" below, raises an error. The decimal sign in
    // the seconds comes from the locale.
    EXPECT_EQ(FormatarCoordenada("0:00:00.0", 10.25), "+10:15:00,0");
    EXPECT_EQ(FormatarCoordenada("#0:00:00:extra", 5.5), "+5:30:00");
    EXPECT_EQ(FormatarCoordenada("00:00:00", 1e300), "1E300");  // no integer degrees for it
    EXPECT_EQ(FormatarCoordenada("00:00:00", std::nan("")), "NAN");
    EXPECT_EQ(MensagemDe([] { FormatarCoordenada("00:00", 1.0); }),
              QString::fromUtf8("Formato de coordenada geográfica 00:00 inválido."));
}

TEST(FormatoPorValor, Faixas)
{
    // The larger the value, the fewer the decimals: three below 1, two below 10, one below 100 and
    // none from 100 on, with each limit belonging to the upper band. The comparison is signed, so
    // -5.0 falls in the first band and gets three decimals. Null gives an empty format.
    struct {
        double v;
        const char *longo, *curto;
    } casos[] = {{0.5, "#####0.000", "####0.000"}, {-5.0, "#####0.000", "####0.000"},
                 {0.999, "#####0.000", "####0.000"}, {1.0, "#####0.00", "####0.00"},
                 {9.99, "#####0.00", "####0.00"},   {10.0, "#####0.0", "####0.0"},
                 {99.9, "#####0.0", "####0.0"},     {100.0, "#####0", "####0"},
                 {1e9, "#####0", "####0"},          {NULO_REAL, "", ""}};
    for (const auto &c : casos) {
        EXPECT_EQ(ObterFormatoPorValor(c.v), c.longo) << c.v;
        EXPECT_EQ(ObterFormatoPorValorCurto(c.v), c.curto) << c.v;
    }
}

TEST(Logicos, ConversoesDeFlag)
{
    EXPECT_EQ(BoolParaInt(true), 1);
    EXPECT_EQ(BoolParaInt(false), 0);
    EXPECT_TRUE(IntParaBool(1));
    // Only 1 is true. Unlike the C++ rule, other non-zero values, the integer null among them, are
    // false.
    for (int v : {0, 2, -1, NULO_INT})
        EXPECT_FALSE(IntParaBool(v)) << v;
    EXPECT_EQ(BoolParaStr(true), "1");
    EXPECT_EQ(BoolParaStr(false), "0");
}

// ---- Calendar and coordinate arithmetic ------------------------------------------------

using CalendarioBrasil = LocaleBrasil;
TEST_F(CalendarioBrasil, CodificarEDecodificarData)
{
    // Fixes the day count: day 0 is 30/12/1899, so 1/1/1900 is day 2.
    EXPECT_DOUBLE_EQ(CodificarData(1, 1, 1900), 2.0);
    EXPECT_DOUBLE_EQ(CodificarData(30, 12, 1899), 0.0);
    int d, m, a;
    DecodificarData(CodificarData(29, 2, 2000) + 0.75, d, m, a);
    // Packs day, month and year into one number so that a single check covers all three: 29/2/2000
    // becomes 29022000.
    EXPECT_EQ(d * 1000000 + m * 10000 + a, 29022000);
    // The day is the integer part, cut towards zero: -1.25 is day -1, 29/12/1899. Using floor
    // would give day -2, one day too early.
    DecodificarData(-1.25, d, m, a);  // before the epoch
    EXPECT_EQ(d * 1000000 + m * 10000 + a, 29121899);
    DecodificarData(1.9999999999, d, m, a);  // rounds to the next midnight, as displayed
    EXPECT_EQ(d * 1000000 + m * 10000 + a, 1011900);
    // 1.999 is about 86 seconds before midnight and stays on its day, whereas the value above is
    // within 0.00001 second of midnight and moves to the next.
    DecodificarData(1.999, d, m, a);
    EXPECT_EQ(d * 1000000 + m * 10000 + a, 31121899);
    EXPECT_EQ(MensagemDe([] { CodificarData(31, 4, 2004); }), QString::fromUtf8("Data 31/4/2004 inválida."));
    // Cut to 16 bits, 70000 would become 4464, an acceptable year, so the range has to be checked
    // on the full int.
    EXPECT_EQ(MensagemDe([] { CodificarData(1, 1, 70000); }), QString::fromUtf8("Data 1/1/70000 inválida."));
    EXPECT_EQ(MensagemDe([] { CodificarData(70000, 1, 2000); }), QString::fromUtf8("Data 70000/1/2000 inválida."));
    EXPECT_EQ(MensagemDe([] { CodificarData(1, 1, 0); }), QString::fromUtf8("Data 1/1/0 inválida."));
}

TEST_F(CalendarioBrasil, CodificarEDecodificarHora)
{
    EXPECT_DOUBLE_EQ(CodificarHora(12, 0, 0), 0.5);
    EXPECT_DOUBLE_EQ(CodificarHora(6, 0, 0), 0.25);
    int h, m, s;
    DecodificarHora(QTimeParaHora(QTime(13, 5, 9, 999)), h, m, s);  // milliseconds dropped
    EXPECT_EQ(h * 10000 + m * 100 + s, 130509);
    // Adding 36526 days costs the fraction some low-order bits, so the decoding must absorb that
    // small error or 23:59:59 could come back as 23:59:58.
    DecodificarHora(36526.0 + CodificarHora(23, 59, 59), h, m, s);  // the date part is ignored
    EXPECT_EQ(h * 10000 + m * 100 + s, 235959);
    EXPECT_EQ(MensagemDe([] { CodificarHora(0, 60, 0); }), QString::fromUtf8("Hora 0:60:0 inválida."));
    EXPECT_EQ(MensagemDe([] { CodificarHora(-1, 0, 0); }), QString::fromUtf8("Hora -1:0:0 inválida."));
}

TEST_F(CalendarioBrasil, CoordenadaDecomposta)
{
    // sinal is -1 for negative values and 0 otherwise, never +1, and the degrees are always a
    // magnitude. It has to be separate because -0.01 decomposes into 0 degrees, 0 minutes and 36
    // seconds, where no part could hold the minus.
    struct {
        double x;
        int sinal, g, m, s;
    } casos[] = {{-23.5, -1, 23, 30, 0}, {10.25, 0, 10, 15, 0}, {45.99999, 0, 46, 0, 0},
                 {0.0, 0, 0, 0, 0},      {-0.01, -1, 0, 0, 36}, {45.26, 0, 45, 15, 36},
                 // 0.5 s lands on a tie: rounds to the even total (0), 1.5 s to 2.
                 {0.5 / 3600.0, 0, 0, 0, 0}, {1.5 / 3600.0, 0, 0, 0, 2}};
    for (const auto &c : casos) {
        int sinal, g, m, s;
        DecomporCoordenada(c.x, sinal, g, m, s);
        EXPECT_EQ(sinal, c.sinal) << c.x;
        EXPECT_EQ(g, c.g) << c.x;
        EXPECT_EQ(m, c.m) << c.x;
        EXPECT_EQ(s, c.s) << c.x;
    }
    // The inverse operation takes the same sign convention, -1 or 0, with unsigned parts.
    EXPECT_DOUBLE_EQ(CodificarCoordenada(-1, 23, 30, 0), -23.5);
    EXPECT_DOUBLE_EQ(CodificarCoordenada(0, 23, 30, 0), 23.5);
    EXPECT_DOUBLE_EQ(CodificarCoordenada(0, 400, 0, 0), 400.0);  // degrees not limited here
    EXPECT_EQ(MensagemDe([] { CodificarCoordenada(0, 10, 60, 0); }),
              QString::fromUtf8("Coordenada geográfica 10:60:0 inválida."));
    EXPECT_EQ(MensagemDe([] { CodificarCoordenada(0, 10, 0, -1); }),
              QString::fromUtf8("Coordenada geográfica 10:0:-1 inválida."));
}

TEST(DataValida, Tabela)
{
    // Covers the leap rule (1900 is not a leap year, 2000 is), the 30-day months, the year limits
    // 1 and 9999, and extreme ints that must be refused without wrapping into range.
    struct {
        int d, m, a;
        bool valida;
    } casos[] = {{29, 2, 2000, true},  {29, 2, 1900, false}, {29, 2, 2004, true},  {29, 2, 2003, false},
                 {30, 2, 2000, false}, {31, 4, 2004, false}, {30, 4, 2004, true},  {31, 12, 2004, true},
                 {0, 1, 2000, false},  {1, 0, 2000, false},  {1, 13, 2000, false}, {1, 1, 0, false},
                 {29, 2, 0, false},    {31, 1, 9999, true},  {1, 1, 10000, false}, {1, 1, 1, true},
                 {31, 12, 9999, true}, {32, 1, 2000, false}, {31, 6, 2000, false}, {31, 9, 2000, false},
                 {31, 11, 2000, false}, {30, 11, 2000, true}, {-1, 1, 2000, false}, {1, -1, 2000, false},
                 {1, 1, -2000, false}, {29, 2, -4, false}, {65536, 1, 2000, false}, {1, 65536, 2000, false},
                 {INT_MAX, 1, 2000, false}, {1, INT_MIN, 2000, false}, {1, 1, INT_MAX, false}};
    for (const auto &c : casos)
        EXPECT_EQ(DataValida(c.d, c.m, c.a), c.valida) << c.d << "/" << c.m << "/" << c.a;
}

// A date is valid exactly when CodificarData takes it, over every day and
// month around the edges and the years where the leap day changes.
TEST(DataValida, ComoCodificarData)
{
    // Runs 14 years by 16 months by 35 days, 7840 combinations. The two functions have to change
    // together, since a rule altered in just one of them fails here.
    for (int a : {-1, 0, 1, 4, 100, 400, 1900, 1999, 2000, 2001, 2004, 9996, 9999, 10000})
        for (int m = -1; m <= 14; ++m)
            for (int d = -1; d <= 33; ++d) {
                bool codificou = true;
                try {
                    CodificarData(d, m, a);
                } catch (const EConvertError &) {
                    // Any other exception type isn't caught and fails the test instead of counting
                    // as a refusal.
                    codificou = false;
                }
                EXPECT_EQ(DataValida(d, m, a), codificou) << d << "/" << m << "/" << a;
            }
}

TEST(DiasNoMes, Tabela)
{
    // A month outside 1 to 12 answers 31 instead of raising, so callers get a usable upper limit
    // for the day.
    struct {
        int m, a, dias;
    } casos[] = {{2, 1900, 28}, {2, 2000, 29}, {2, 2004, 29}, {2, 2003, 28}, {13, 2000, 31},
                 {0, 2000, 31}, {4, 2004, 30}, {1, 2004, 31}, {12, 9999, 31}, {1, 0, 31}};
    for (const auto &c : casos)
        EXPECT_EQ(DiasNoMes(c.m, c.a), c.dias) << c.m << "/" << c.a;
}

TEST_F(CalendarioBrasil, DiasNoMesDoTexto)
{
    // The text goes through the date rules first, so "2/1900" is 1 February 1900 and gives 28.
    // Blank and unreadable texts have no month and give 31.
    EXPECT_EQ(DiasNoMesTexto("15/2/2004"), 29);
    EXPECT_EQ(DiasNoMesTexto("2/1900"), 28);
    EXPECT_EQ(DiasNoMesTexto("4/2001"), 30);
    EXPECT_EQ(DiasNoMesTexto(""), 31);
    EXPECT_EQ(DiasNoMesTexto("x"), 31);
}

TEST(DataHoje, SemHora)
{
    const double hoje = DataHoje();
    // A fraction here would be a time of day and would break equality with dates read from text,
    // which are whole numbers.
    EXPECT_EQ(hoje, std::trunc(hoje));
    EXPECT_EQ(DataParaQDate(hoje), QDate::currentDate());
}

}  // namespace

namespace {

// What a user types comes back unchanged: any number of up to six decimals,
// and any date of the calendar.
using IdaEVoltaAleatoria = LocaleBrasil;
TEST_F(IdaEVoltaAleatoria, NumerosDigitadosVoltamIguais)
{
    // The fixed seed repeats the same sequence on each run, so the index printed by a failure
    // leads back to the same number.
    std::mt19937_64 gerador(20231225);
    std::uniform_int_distribution<long long> inteiro(-999999999LL, 999999999LL);
    std::uniform_int_distribution<int> casas(0, 6);
    for (int i = 0; i < 20000; ++i) {
        // For n = -50 and c = 3, the digits "50" are padded to "0050", which gives the integer
        // part "0" and the fraction "050". Dropping the trailing zero leaves "05", and the text is
        // "-0,05". Padding to c + 1 guarantees a digit before the comma.
        const long long n = inteiro(gerador);
        const int c = casas(gerador);
        // Text of n / 10^c with exactly c decimals, then without trailing zeros.
        QString digitos = QString::number(std::llabs(n)).rightJustified(c + 1, '0');
        QString texto = digitos.left(digitos.size() - c);
        QString fracao = digitos.right(c);
        while (fracao.endsWith('0'))
            fracao.chop(1);
        if (!fracao.isEmpty())
            texto += ',' + fracao;
        // Zero takes no minus, so "-0" is never produced; nor does a non-zero n lose all its
        // digits.
        if (n < 0)
            texto.prepend('-');
        const double v = ConverterReal(texto);
        // ASSERT stops at the first mismatch, which avoids thousands of repeated failures. Nine
        // digits at most fit well within the precision of a double, so an exact return is a fair
        // demand.
        ASSERT_EQ(FormatarReal("0.######", v), texto) << i;
    }
}

TEST_F(IdaEVoltaAleatoria, DatasVoltamIguais)
{
    std::mt19937_64 gerador(1899);
    std::uniform_int_distribution<int> dia(-693593, 2958465);  // 01/01/0001 to 31/12/9999
    for (int i = 0; i < 20000; ++i) {
        const double d = dia(gerador);
        const QString texto = FormatarData("dd/mm/yyyy", d);
        // Exact equality is right here, because whole day numbers of this size have no rounding
        // error in a double.
        ASSERT_EQ(ConverterData(texto), d) << texto.toStdString();
        int dd, mm, aa;
        DecodificarData(d, dd, mm, aa);
        ASSERT_EQ(CodificarData(dd, mm, aa), d);
        // Compares the month length with Qt's own calendar, a reference that doesn't depend on the
        // tables above.
        ASSERT_EQ(DiasNoMes(mm, aa), DataParaQDate(d).daysInMonth());
    }
}

}  // namespace

namespace {

// Separators come from the locale, both ways.
TEST(ConversoesLocale, OutrosLocais)
{
    const TLocaleGuardado locale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_DOUBLE_EQ(ConverterReal("1.5"), 1.5);
    // With a point as the decimal sign the comma is refused, the reverse of the Brazilian tables,
    // and the Tentar form answers null.
    EXPECT_EQ(TentarConverterReal("1,5"), NULO_REAL);
    EXPECT_EQ(FormatarReal("0.00", 2.675), "2.68");
    // Changes the default locale in the middle of the test, so the functions must look it up on
    // each call. Separators cached from the first use would fail from here on.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_DOUBLE_EQ(ConverterData("25.12.2023"), Dia(25, 12, 2023));
    // The '/' in the pattern stands for the locale's date separator and isn't a literal slash.
    // Messages and blank masks follow the same separator, as the next checks show.
    EXPECT_EQ(FormatarData("dd/mm/yyyy", Dia(25, 12, 2023)), "25.12.2023");
    EXPECT_EQ(MensagemDe([] { CodificarData(31, 2, 1990); }), QString::fromUtf8("Data 31.2.1990 inválida."));
    EXPECT_EQ(LimparMascaraData("  .  .    "), "");
}

}  // namespace

// Rounding to 15 significant digits gives, bit for bit, the number the text
// of QString::number(v, 'g', 15) reads back as: sums and means of the agency
// readers, the edges of the double range, signed zeros, infinities.
TEST(QuinzeDigitos, IgualAoTextoDeQuinzeDigitosLidoDeVolta)
{
    const auto referencia = [](double v) { return QString::number(v, 'g', 15).toDouble(); };
    // Compares bits because == would accept 0.0 for -0.0. NaN needs its own test, as its payload
    // bits may differ without meaning anything.
    const auto iguais = [](double a, double b) {
        return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
    };
    // The largest double is a special case: its 15 digits, 1.79769313486232e308, are above the
    // value itself and out of range, so QuinzeDigitos must end up where reading that text does.
    const double casos[] = {0.0, -0.0, 1.0, -1.0, 0.1 + 0.2, 1.0 / 3.0, 2.0 / 3.0, 123.456789012345678,
                            9999999999999999.0, 1e15 - 0.5, 999999999999999.5, 1e-5 / 3.0, 5e-324, 2.2250738585072014e-308,
                            1.7976931348623157e308, 1e21 / 7.0, 33.3 * 3.0, 12.5 + 0.0 + 12.5 + 12.5,
                            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(),
                            // Exactly half-way between two 15-digit numbers.
                            17581763667293250.0, -305583622202746.5, 1000000000000002.5, 0.5};
    for (const double v : casos)
        EXPECT_TRUE(iguais(QuinzeDigitos(v), referencia(v))) << v;
    // Sums and means of readings as the files hold them, and any double.
    std::mt19937_64 gerador(20261213);
    std::uniform_int_distribution<int> leitura(0, 99999);
    std::uniform_int_distribution<int> dias(1, 31);
    for (int i = 0; i < 20000; ++i) {
        double soma = 0;
        // At least 1, so the mean below never divides by zero.
        const int n = dias(gerador);
        for (int d = 0; d < n; ++d)
            soma += leitura(gerador) / 10.0;
        EXPECT_TRUE(iguais(QuinzeDigitos(soma), referencia(soma))) << soma;
        EXPECT_TRUE(iguais(QuinzeDigitos(soma / n), referencia(soma / n))) << soma / n;
        double qualquer;
        // Uses 64 random bits as a double, which reaches every exponent as well as NaN. memcpy is
        // the defined way to reinterpret them; a pointer cast would break the aliasing rules.
        const quint64 bits = gerador();
        std::memcpy(&qualquer, &bits, sizeof qualquer);
        EXPECT_TRUE(iguais(QuinzeDigitos(qualquer), referencia(qualquer))) << qualquer;
    }
    // Ties of every kind: 16-digit integers ending in 5, halves of 15-digit
    // integers, and both a little off.
    std::uniform_int_distribution<qint64> quinze(100000000000000LL, 899999999999999LL);
    for (int i = 0; i < 5000; ++i) {
        const qint64 m = quinze(gerador);
        // The nextafter values move one representable step off the tie, one down and one up, where
        // the rounding must no longer be treated as a tie.
        for (const double v : {double(m * 10 + 5), -double(m * 10 + 5), double(m) + 0.5, -(double(m) + 0.5),
                               std::nextafter(double(m) + 0.5, 0.0), std::nextafter(double(m * 10 + 5), 1e300)})
            EXPECT_TRUE(iguais(QuinzeDigitos(v), referencia(v))) << v;
    }
}

TEST(TextoInteiro, VazioSoParaONuloInteiro)
{
    // The integer null is the lowest int, -2147483648, and only that value prints as empty. Its
    // neighbour -2147483647 and 0 are ordinary numbers and keep their digits.
    const struct {
        int valor;
        const char *texto;
    } casos[] = {{NULO_INT, ""}, {0, "0"}, {-7, "-7"}, {12345678, "12345678"}, {NULO_INT + 1, "-2147483647"}};
    for (const auto &c : casos)
        EXPECT_EQ(TextoInteiro(c.valor), QString::fromLatin1(c.texto)) << c.valor;
}
