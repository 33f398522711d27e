/*
 * Checks the expression evaluator with tables of expressions, variable values and expected results
 * or messages. Avaliar reports bad syntax as EBDadoInvalido, with a position, and failed
 * arithmetic as EBPontoFlutuante, without one. AvaliarSeguro turns either into a fallback value
 * plus a message. The table fixtures share a base that fixes the locale, and the single tests at
 * the end cover untaken IF branches, null values and the limit on nesting.
 */
#include "core/Avaliador.h"
#include "core/ErrosPontoFlutuante.h"
#include "common/LocaleTeste.h"

#include <QLocale>

#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

namespace {

// Every test picks its locale: numbers are read with its decimal separator.
class ComLocale : public ::testing::Test {
private:
    // The test framework builds a new fixture for each test, so this locale is in place before the
    // body runs. The tables write 2.5 with a point and would fail under a decimal comma.
    TLocaleGuardado m_locale{QLocale(QLocale::English, QLocale::UnitedStates)};
};

struct CasoValor {
    const char *expressao;
    // Variables count from 1 in the expression: @1 is the first element here.
    TVetorFloat valores;
    double esperado;
};
// Found by the test framework through the namespace of its argument, so a failure shows the
// expression and not the raw bytes of the struct.
void PrintTo(const CasoValor &c, std::ostream *os) { *os << c.expressao; }

struct CasoErro {
    const char *expressao;
    TVetorFloat valores;
    const char *mensagem; // the whole message
};
void PrintTo(const CasoErro &c, std::ostream *os) { *os << c.expressao; }

// Three empty classes, since a parameter table is bound to a fixture: sharing one would run each
// table through every TEST_P body.
class AvaliadorValor : public ComLocale, public ::testing::WithParamInterface<CasoValor> {};
class AvaliadorErroSintaxe : public ComLocale, public ::testing::WithParamInterface<CasoErro> {};
class AvaliadorFalhaNumerica : public ComLocale, public ::testing::WithParamInterface<CasoErro> {};

const TVetorFloat TRES = {2, 5, 7};

} // namespace

TEST_P(AvaliadorValor, Calcula)
{
    const auto &c = GetParam();
    // The tolerance is relative above 1 and absolute below it: 1.5e-10 for an expected 150, 1e-12
    // for 0.2.
    EXPECT_NEAR(Avaliar(c.expressao, c.valores), c.esperado, 1e-12 * std::max(1.0, std::fabs(c.esperado)));
}

// Spaces vanish before reading, so "1 0" is 10. Halves round to the even neighbour: 2.5 gives 2
// and 3.5 gives 4. An index in brackets does not select another variable: "@1[2]" is 2, the value
// of @1, not 5. In the last case the inner IF gives 1, which equals 1, so the second IF gives 3
// and the sum is 4.
INSTANTIATE_TEST_SUITE_P(
    Tabela, AvaliadorValor,
    ::testing::Values(
        CasoValor{"2*-3", {}, -6}, CasoValor{"-(-1)", {}, 1}, CasoValor{"1 0", {}, 10},
        CasoValor{"10 / 4", {}, 2.5}, CasoValor{"1+2*3", {}, 7}, CasoValor{"(1+2)*3", {}, 9},
        CasoValor{"8/4/2", {}, 1}, CasoValor{"8-4-2", {}, 2}, CasoValor{"+5", {}, 5},
        CasoValor{"-2*3", {}, -6}, CasoValor{"2--3", {}, 5},
        CasoValor{"ROUND(2.5)", {}, 2}, CasoValor{"ROUND(3.5)", {}, 4}, CasoValor{"round(-2.5)", {}, -2},
        CasoValor{"ROUND(-3.5)", {}, -4}, CasoValor{"ROUND(2.4999)", {}, 2}, CasoValor{"ROUND(2.51)", {}, 3},
        CasoValor{"TRUNC(-2.7)", {}, -2}, CasoValor{"trunc(2.7)", {}, 2},
        CasoValor{"pi", {}, std::numbers::pi}, CasoValor{"2*Pi", {}, 2 * std::numbers::pi},
        CasoValor{"ABS(-2)", {}, 2}, CasoValor{"SQR(3)", {}, 9}, CasoValor{"SQRT(16)", {}, 4},
        CasoValor{"EXP(0)", {}, 1}, CasoValor{"LN(EXP(2))", {}, 2}, CasoValor{"LOG10(1000)", {}, 3},
        CasoValor{"LOG2(8)", {}, 3}, CasoValor{"COS(0)", {}, 1}, CasoValor{"SIN(PI/2)", {}, 1},
        CasoValor{"TAN(PI/4)", {}, 1}, CasoValor{"1.5E2", {}, 150}, CasoValor{"2e-1", {}, 0.2},
        CasoValor{"2E+1", {}, 20}, CasoValor{"007", {}, 7}, CasoValor{"3.", {}, 3},
        CasoValor{"@1+@2*@3", TRES, 37}, CasoValor{"@1[2]", TRES, 2}, CasoValor{"@3[@1+1]*2", TRES, 14},
        CasoValor{"(144/100000) * (@1/@2) * (@3/@4)", {10, 2, 3, 4}, 144.0 / 100000 * 5 * 0.75},
        CasoValor{"(@1 + 2 * @2 + 2 * @3 + @4) / 6", {1, 2, 3, 4}, 15.0 / 6},
        CasoValor{"(@1 + @2) * Cos(@3 * Pi / 180)", {1.5, 0.5, 60}, 1.0},
        CasoValor{"if(@1 >= 2; @2; @3)", {2, 5, 7}, 5}, CasoValor{"if(@1 >= 2; @2; @3)", {1, 5, 7}, 7},
        CasoValor{"IF(1=1;10;20)", {}, 10}, CasoValor{"IF(1<>1;10;20)", {}, 20},
        CasoValor{"IF(1<2;10;20)", {}, 10}, CasoValor{"IF(2<2;10;20)", {}, 20},
        CasoValor{"IF(2<=2;10;20)", {}, 10}, CasoValor{"IF(2>1;10;20)", {}, 10},
        CasoValor{"IF(1>1;10;20)", {}, 20}, CasoValor{"IF(1>=2;10;20)", {}, 20},
        CasoValor{"IF(IF(1=1;1;0)=1;IF(2>1;3;4);5)+1", {}, 4}));

TEST_F(ComLocale, SeparadorDecimalDaLocalidade)
{
    // Replaces the fixture's locale inside this test with one whose decimal separator is the
    // comma. Arguments of IF are separated by semicolons, so "1,5>1;2,5;3" stays unambiguous.
    const TLocaleGuardado locale;
    EXPECT_DOUBLE_EQ(Avaliar("2,5*2", {}), 5.0);
    EXPECT_DOUBLE_EQ(Avaliar("IF(1,5>1;2,5;3)", {}), 2.5);
    try {
        Avaliar("2.5", {});
        ADD_FAILURE() << "2.5 aceito com vírgula decimal";
    } catch (const EBDadoInvalido &e) {
        // The number ends at "2", which leaves the point as an unknown symbol at position 2.
        EXPECT_EQ(e.Mensagem(), "Invalid symbol. Position 2 of expression 2.5).");
    }
}

TEST_P(AvaliadorErroSintaxe, MensagemComPosicao)
{
    const auto &c = GetParam();
    try {
        Avaliar(c.expressao, c.valores);
        ADD_FAILURE() << "sem erro";
    } catch (const EBDadoInvalido &e) {
        EXPECT_EQ(e.Mensagem().toStdString(), c.mensagem);
    }
    // Starts with leftover text, so a call that failed without writing the message would be
    // noticed.
    QString msg = "resto";
    EXPECT_EQ(AvaliarSeguro(c.expressao, c.valores, -99, false, msg), -99);
    EXPECT_EQ(msg.toStdString(), c.mensagem);
}

// Positions count from 1 in the text as echoed, without spaces and in upper case: "2 # 3" fails at
// 2, not 3. Tabs are not removed and count as invalid symbols. Something missing at the end is
// reported one past the last character, so "1+" gives 3. A bad number is reported where it starts.
// Names take ASCII letters and digits only: "Sqrt 4" becomes SQRT4, while "ação" stops after the
// A.
INSTANTIATE_TEST_SUITE_P(
    Tabela, AvaliadorErroSintaxe,
    ::testing::Values(
        CasoErro{"(1+2", {}, "It was expected a ). Position 5 of expression (1+2)."},
        CasoErro{"@4", TRES, "Invalid variable index. Position 1 of expression @4)."},
        CasoErro{"@0", TRES, "Invalid variable index. Position 1 of expression @0)."},
        CasoErro{"1+@99999999999999999999", TRES,
                 "Invalid variable index. Position 3 of expression 1+@99999999999999999999)."},
        CasoErro{"@", TRES, "Variable bad formed. Position 1 of expression @)."},
        CasoErro{"2E", {}, "Invalid number. Position 1 of expression 2E)."},
        CasoErro{"1+2E+", {}, "Invalid number. Position 3 of expression 1+2E+)."},
        CasoErro{"1E400", {}, "Invalid number. Position 1 of expression 1E400)."},
        CasoErro{"2 # 3", {}, "Invalid symbol. Position 2 of expression 2#3)."},
        CasoErro{"1\t+2", {}, "Invalid symbol. Position 2 of expression 1\t+2)."},
        CasoErro{"2^3", {}, "Invalid symbol. Position 2 of expression 2^3)."},
        CasoErro{"FOO(1)", {}, "Identifier FOO unknown. Position 1 of expression FOO(1))."},
        CasoErro{"1+foo2", {}, "Identifier FOO2 unknown. Position 3 of expression 1+FOO2)."},
        CasoErro{"Sqrt 4", {}, "Identifier SQRT4 unknown. Position 1 of expression SQRT4)."},
        CasoErro{"IF(@1; 1; 2)", TRES, "It was expected a =. Position 6 of expression IF(@1;1;2))."},
        CasoErro{"IF(1=1;2)", {}, "It was expected a ;. Position 9 of expression IF(1=1;2))."},
        CasoErro{"IF(1=1;2;3", {}, "It was expected a ). Position 11 of expression IF(1=1;2;3)."},
        CasoErro{"IF[1=1;2;3)", {}, "It was expected a (. Position 3 of expression IF[1=1;2;3))."},
        CasoErro{"COS", {}, "It was expected a (. Position 4 of expression COS)."},
        CasoErro{"@1[1", TRES, "It was expected a ]. Position 5 of expression @1[1)."},
        CasoErro{"@1[1E300]", TRES, "Invalid variable index. Position 3 of expression @1[1E300])."},
        CasoErro{"1+", {}, "It was expected a value. Position 3 of expression 1+)."},
        CasoErro{"*2", {}, "It was expected a value. Position 1 of expression *2)."},
        CasoErro{"--1", {}, "It was expected a value. Position 2 of expression --1)."},
        CasoErro{"()", {}, "It was expected a value. Position 2 of expression ())."},
        CasoErro{"", {}, "It was expected a value. Position 1 of expression )."},
        CasoErro{"   ", {}, "It was expected a value. Position 1 of expression )."},
        CasoErro{"1+2)", {}, "It was expected the end of the expression. Position 4 of expression 1+2))."},
        CasoErro{"PI(2)", {}, "It was expected the end of the expression. Position 3 of expression PI(2))."},
        CasoErro{"2 3 (4)", {}, "It was expected the end of the expression. Position 3 of expression 23(4))."},
        CasoErro{"2*é", {}, "Invalid symbol. Position 3 of expression 2*É)."},
        CasoErro{"ação", {}, "Identifier A unknown. Position 1 of expression AÇÃO)."},
        // A syntax error in the branch of IF that is not taken is still an error.
        CasoErro{"IF(1=1;2;3+)", {}, "It was expected a value. Position 12 of expression IF(1=1;2;3+))."}));

TEST_P(AvaliadorFalhaNumerica, MensagemSemPosicao)
{
    const auto &c = GetParam();
    try {
        Avaliar(c.expressao, c.valores);
        ADD_FAILURE() << "sem erro";
    } catch (const EBPontoFlutuante &e) {
        // Only the numeric exception is caught: a syntax error from one of these expressions
        // escapes and fails the test.
        EXPECT_EQ(e.Mensagem().toStdString(), c.mensagem);
    }
}

// A nonzero value over zero and the logarithm of zero count as division by zero; 0/0 and arguments
// outside a function's domain are invalid operations. 1/1E-310 has a nonzero divisor, but 1E310 is
// beyond the range of a double, so it is an overflow. A NaN or an infinity passed in as a variable
// is refused too, even when the expression does no more than read it.
INSTANTIATE_TEST_SUITE_P(
    Tabela, AvaliadorFalhaNumerica,
    ::testing::Values(CasoErro{"1/0", {}, "Floating point division by zero"},
                      CasoErro{"@1/(@2-@2)", {3, 4}, "Floating point division by zero"},
                      CasoErro{"0/0", {}, "Invalid floating point operation"},
                      CasoErro{"LN(0)", {}, "Floating point division by zero"},
                      CasoErro{"LN(-1)", {}, "Invalid floating point operation"},
                      CasoErro{"LOG10(-0.5)", {}, "Invalid floating point operation"},
                      CasoErro{"LOG2(0)", {}, "Floating point division by zero"},
                      CasoErro{"SQRT(-1)", {}, "Invalid floating point operation"},
                      CasoErro{"EXP(1000)", {}, "Floating point overflow"},
                      CasoErro{"1E300*1E300", {}, "Floating point overflow"},
                      CasoErro{"1E308+1E308", {}, "Floating point overflow"},
                      CasoErro{"-1E308-1E308", {}, "Floating point overflow"},
                      CasoErro{"SQR(1E200)", {}, "Floating point overflow"},
                      CasoErro{"1/1E-310", {}, "Floating point overflow"},
                      CasoErro{"IF(@1>0; LN(@1); 1/0)", {0}, "Floating point division by zero"},
                      CasoErro{"@1", {std::numeric_limits<double>::quiet_NaN()}, "Invalid floating point operation"},
                      CasoErro{"ABS(@1)", {std::numeric_limits<double>::infinity()}, "Floating point overflow"}));

TEST_F(ComLocale, IfSoFalhaNoRamoTomado)
{
    // LN(0) alone would be an error, but the condition is false, so that branch must not raise it.
    EXPECT_EQ(Avaliar("IF(@1>0; LN(@1); 0)", {0}), 0);
    EXPECT_DOUBLE_EQ(Avaliar("IF(@1>0; LN(@1); 0)", {std::numbers::e}), 1.0);
    EXPECT_EQ(Avaliar("IF(@2<>0; @1/@2; -1)", {1, 0}), -1);
    EXPECT_EQ(Avaliar("IF(@2<>0; @1/@2; -1)", {1, 4}), 0.25);
    // The inner condition 1=1 is true, yet its whole IF lies in the branch not taken. Entering a
    // taken branch there must not make failures count again.
    EXPECT_EQ(Avaliar("IF(@1=0; 5; IF(1=1; SQRT(-1); EXP(1000)) + 1/0)", {0}), 5);
    // After the branch not taken, failures count again.
    EXPECT_THROW(Avaliar("IF(1=0; 1/0; 2) + 1/0", {}), EBPontoFlutuante);
}

TEST_F(ComLocale, ChecagemDeNulos)
{
    // The null check comes before parsing: "(((" is bad syntax, but a null among the values
    // already decides the result.
    EXPECT_EQ(Avaliar("(((", {1, NULO_REAL}, NULO_REAL, true), NULO_REAL);
    // The null marker is whatever the caller passes, here -1, and it wins over the division by
    // zero.
    EXPECT_EQ(Avaliar("@1/0", {-1, 3}, -1, true), -1);
    EXPECT_EQ(Avaliar("@1+@2", {1, 2}, NULO_REAL, true), 3);
    // Without the check the null value is just a number.
    EXPECT_EQ(Avaliar("@1+1", {NULO_REAL}, NULO_REAL, false), NULO_REAL + 1);
    QString msg = "x";
    // The expression uses only @1, which is 7, yet the unused second value makes the result null.
    // This is no error, so the message is emptied.
    EXPECT_EQ(AvaliarSeguro("@1", {7, NULO_REAL}, NULO_REAL, true, msg), NULO_REAL);
    EXPECT_TRUE(msg.isEmpty());
}

TEST_F(ComLocale, AvaliarSeguro)
{
    QString msg = "anterior";
    // The fallback equals the null value, so only the message tells a failure from a null result.
    // That is why success must clear it, as checked below.
    EXPECT_EQ(AvaliarSeguro("1/0", {}, NULO_REAL, false, msg), NULO_REAL);
    EXPECT_EQ(msg, "Floating point division by zero");
    EXPECT_EQ(AvaliarSeguro("@1*2", {4}, NULO_REAL, false, msg), 8);
    EXPECT_TRUE(msg.isEmpty());
}

TEST_F(ComLocale, AninhamentoLimitado)
{
    // One level under the limit must still be accepted.
    const int n = PROFUNDIDADE_MAXIMA_AVALIADOR - 1;
    EXPECT_EQ(Avaliar(QString(n, '(') + "1" + QString(n, ')'), {}), 1);
    // One prefix for each construct that can nest: parenthesis, function, IF branch and index.
    for (const QString &prefixo : {QString("("), QString("ABS("), QString("IF(1=1;"), QString("@1[")}) {
        // Nothing is closed here, so the depth error must come while descending, before any
        // missing bracket is noticed and before recursion exhausts the stack.
        const QString profunda = prefixo.repeated(100000) + "1";
        QString msg;
        EXPECT_EQ(AvaliarSeguro(profunda, {1}, NULO_REAL, false, msg), NULO_REAL) << qPrintable(prefixo);
        // The message can carry the whole expression, so only its start is compared and printed.
        EXPECT_TRUE(msg.startsWith("Expression nested too deeply. Position ")) << qPrintable(msg.left(80));
    }
}

TEST_F(ComLocale, ExpressaoLongaSemAninhamento)
{
    // A long flat sum is read in a loop, not by recursion.
    const QString soma = QString("1+").repeated(200000) + "1";
    EXPECT_EQ(Avaliar(soma, {}), 200001);
}
