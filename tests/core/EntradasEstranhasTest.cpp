// Odd inputs that once broke the readers and formatters (found by the fuzz
// targets of tests/fuzz/): each case here failed before its fix.

#include "LocaleTeste.h"

#include "core/Constantes.h"
#include "core/Formatos.h"
#include "core/MetaDados.h"

#include <QStringList>

#include <limits>

namespace {

class EntradasEstranhas : public LocaleBrasil {};

// A one-item dictionary: the given type, limits and value list.
TBMetaDados Dicionario(const QString &tipo, const QString &maximo, const QString &minimo,
                       const QString &valores = QStringLiteral("-"), const QString &nomes = QStringLiteral("-"))
{
    const QStringList campos = {QStringLiteral("D"), QStringLiteral("7"), QStringLiteral("Item"), tipo,
                                QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("-"), QStringLiteral("-"),
                                QStringLiteral("False"), QStringLiteral("True"), maximo, minimo, valores, nomes,
                                QStringLiteral("True"), QStringLiteral("True"), QStringLiteral("True"),
                                QStringLiteral("0"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                                QStringLiteral("tcaNenhum")};
    return TBMetaDados::DeTexto(campos.join(QLatin1Char('\t')) + QLatin1Char('\n'));
}

}  // namespace

// Digit places after the exponent of a scientific pattern were read as whole
// digit places that the value did not have (a read beyond the digits).
TEST_F(EntradasEstranhas, DigitPlacesAfterTheExponentShowNothing)
{
    struct Caso {
        const char *padrao;
        double valor;
        const char *esperado;
    } const casos[] = {
        {"0.000E+0E@000", 6.02214076e23, "6,022E+23E@"},
        {"0.00E+00 000", 1234.5, "1,23E+03 "},
        {"#E+0#0.0", 5, "5E+00"},
        {"00E-0 #0", -0.00123, "-12E-4 "},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(FormatarNumero(QString::fromUtf8(c.padrao), c.valor), QString::fromUtf8(c.esperado)) << c.padrao;
}

// Integer limits read from the table that are infinite, huge or not a number
// were turned into 64-bit integers (undefined; on x86 every huge limit became
// the smallest integer, so no value passed).
TEST_F(EntradasEstranhas, IntegerItemsWithLimitsBeyondTheIntegers)
{
    struct Caso {
        const char *maximo, *minimo, *texto;
        bool valido;
        const char *mensagem;
    } const casos[] = {
        {"1e300", "-1e300", "12", true, ""},
        {"inf", "-inf", "-2147483647", true, ""},
        {"1e300", "5", "4", false,
         "O dado \"Item\" deve ser um valor numérico inteiro entre 5 e 1E300."},
        {"nan", "0", "3", false, "O dado \"Item\" deve ser um valor numérico inteiro entre 0 e NAN."},
        {"9,9", "-9,9", "-9", true, ""},
        {"9,9", "-9,9", "10", false, "O dado \"Item\" deve ser um valor numérico inteiro entre -9 e 9."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        const TBMetaDados d = Dicionario(QStringLiteral("tdaInteger"), QString::fromUtf8(c.maximo),
                                         QString::fromUtf8(c.minimo));
        QString mensagem;
        EXPECT_EQ(d.ValidarDado(7, QString::fromUtf8(c.texto), mensagem), c.valido) << c.maximo << " " << c.texto;
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem));
    }
}

// A code shown by an enumeration item came from casting any real to int.
TEST_F(EntradasEstranhas, EnumerationValuesBeyondTheIntegersHaveNoName)
{
    const TBMetaDados d = Dicionario(QStringLiteral("tdaEnum"), QStringLiteral("0"), QStringLiteral("0"),
                                     QStringLiteral("0; 1"), QStringLiteral("Não; Sim"));
    EXPECT_EQ(d.FormatarDado(7, 1), QStringLiteral("Sim"));
    EXPECT_EQ(d.FormatarDado(7, 0.9), QStringLiteral("Não"));
    for (double v : {1e300, -1e300, 4294967297.0, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity()})
        EXPECT_EQ(d.FormatarDado(7, v), QString()) << v;
}
