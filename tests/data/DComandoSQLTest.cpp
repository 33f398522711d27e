/*
 * Checks the SQL texts that TDComandoSQL, TDConsultaSQL and TDRemocaoSQL build, by comparing whole
 * statements character for character. No database is opened: a TDBanco with just its kind set
 * supplies the literal conventions, so the same calls can be tested for each kind. Each test names
 * a table first, adds fields, conditions or query criteria next, and then reads the finished text,
 * the stored literals or the bound parameters. Other tests cover the number formatter and the
 * conversion errors raised for bad criterion bounds.
 */
#include "data/DBanco.h"
#include "data/DDialeto.h"
#include "data/DComandoSQL.h"
#include "core/Excecoes.h"

#include "core/Datas.h"
#include "core/ItemConsulta.h"
#include "common/LocaleTeste.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>

namespace {

// An unconnected object with the literal conventions of a kind (its dialect).
void Convencoes(TDBanco &b, TTipoBanco tipo)
{
    b.TipoBanco = tipo;
}

// Each test gets its own banco set to Access over ODBC, which is why the expected dates below are
// written as #month/day/year#. A test that needs another kind makes its own TDBanco.
class ComandoSQL : public ::testing::Test {
protected:
    void SetUp() override { Convencoes(banco, tbdOdbcAccess); }
    TLocaleGuardado locale;
    TDBanco banco;
};

} // namespace

TEST_F(ComandoSQL, SelectWithDefinedAndAddedConditions)
{
    TDConsultaSQL c(banco);
    // The condition given with the table comes first in the WHERE and gets its own parentheses.
    // Conditions added later are joined to it with AND in the order of the calls.
    c.DefinirTabela(QStringLiteral("Rio"), QStringLiteral("RegistroID <> 12"));
    c.AdicionarCampo(QStringLiteral("RegistroID"), QString(), QString(), true, 0);
    // With the show flag false, the column filters rows but stays out of the SELECT list.
    c.AdicionarInteiro(QStringLiteral("Importado"), QStringLiteral("="), false, 0, 0);
    c.AdicionarInteiro(QStringLiteral("Codigo"), QStringLiteral("="), false, 0, 5);
    EXPECT_EQ(c.Texto(), QStringLiteral("SELECT RegistroID FROM Rio WHERE (RegistroID <> 12) AND (Importado = 0) AND (Codigo = 5)"));
}

TEST_F(ComandoSQL, InsertUpdateDeleteTextsAreExact)
{
    TDComandoSQL c(banco);
    c.DefinirTabela(QStringLiteral("Bacia"), QStringLiteral("RegistroID = 12"));
    c.AdicionarFloat(QStringLiteral("RegistroID"), 12);
    c.AdicionarInteiro(QStringLiteral("Codigo"), 5);
    c.AdicionarTexto(QStringLiteral("Nome"), QStringLiteral("Paraná"));
    // The comparison is exact, so the two blanks after VALUES are part of the expected text.
    EXPECT_EQ(c.MontarInsercao(), QStringLiteral("INSERT INTO Bacia (RegistroID, Codigo, Nome) VALUES  (12, 5, 'Paraná')"));
    // The UPDATE sets each added field, the key included, and takes its WHERE unchanged from
    // DefinirTabela, with no parentheses around it.
    EXPECT_EQ(c.MontarAtualizacao(),
              QStringLiteral("UPDATE Bacia SET RegistroID = 12, Codigo = 5, Nome = 'Paraná' WHERE RegistroID = 12"));

    TDRemocaoSQL r(banco);
    r.DefinirTabela(QStringLiteral("Bacia"), QStringLiteral("(RegistroID = 12) or (RegistroID = 13)"));
    EXPECT_EQ(r.Texto(), QStringLiteral("DELETE FROM Bacia WHERE (RegistroID = 12) or (RegistroID = 13)"));
    // Conditions added by AdicionarCampo reach the SELECT only.
    r.AdicionarInteiro(QStringLiteral("Codigo"), QStringLiteral("="), true, 0, 7);
    EXPECT_EQ(r.Texto(), QStringLiteral("DELETE FROM Bacia WHERE (RegistroID = 12) or (RegistroID = 13)"));
    // The SELECT must bracket the defined condition because AND binds tighter than OR. Without the
    // outer parentheses, Codigo = 7 would restrict only RegistroID = 13, and each row with
    // RegistroID 12 would match.
    EXPECT_EQ(r.MontarSelecao(),
              QStringLiteral("SELECT Codigo FROM Bacia WHERE ((RegistroID = 12) or (RegistroID = 13)) AND (Codigo = 7)"));
}

TEST_F(ComandoSQL, NullValuesBecomeNullWithOperatorIs)
{
    TDComandoSQL c(banco);
    c.DefinirTabela(QStringLiteral("Cotas"), QStringLiteral("RegistroID = 3"));
    c.AdicionarInteiro(QStringLiteral("EstacaoCodigo"), QStringLiteral("="), true, 0, NULO_INT);
    // Null has no ordering, so even >= is replaced by IS when the value is the null marker.
    c.AdicionarFloat(QStringLiteral("Maxima"), QStringLiteral(">="), false, 0, NULO_REAL);
    c.AdicionarData(QStringLiteral("Data"), QStringLiteral("="), false, 0, NULO_REAL);
    c.AdicionarHora(QStringLiteral("Hora"), QStringLiteral("="), false, 0, NULO_REAL);
    // A default QString counts as null here. A text of blanks is a different case: the next test
    // expects it to become the empty literal ''.
    c.AdicionarTexto(QStringLiteral("Nome"), QStringLiteral("="), false, 0, QString());
    EXPECT_EQ(c.MontarSelecao(),
              QStringLiteral("SELECT EstacaoCodigo FROM Cotas WHERE (RegistroID = 3) AND (EstacaoCodigo IS Null) AND "
                             "(Maxima IS Null) AND (Data IS Null) AND (Hora IS Null) AND (Nome IS Null)"));
    // The calls that added conditions to the SELECT also filled the column and value lists, so one
    // builder serves all three statements. Here null is written as a plain value, without IS.
    EXPECT_EQ(c.MontarInsercao(), QStringLiteral("INSERT INTO Cotas (EstacaoCodigo, Maxima, Data, Hora, Nome) VALUES  "
                                                 "(Null, Null, Null, Null, Null)"));
    EXPECT_EQ(c.MontarAtualizacao(), QStringLiteral("UPDATE Cotas SET EstacaoCodigo = Null, Maxima = Null, Data = Null, "
                                                    "Hora = Null, Nome = Null WHERE RegistroID = 3"));
}

TEST_F(ComandoSQL, TextIsTrimmedAndQuotesDoubled)
{
    struct Caso { QString valor; QString literal; };
    // Trimming comes with quote doubling: the third text starts with a quote, which gives three in
    // a row, the opening delimiter and the doubled one. A backslash passes through unchanged, as
    // it does not escape the quote after it.
    const Caso casos[] = {
        {QStringLiteral("Olho d'Água "), QStringLiteral("'Olho d''Água'")},
        {QStringLiteral("   "), QStringLiteral("''")},
        {QStringLiteral("'; DROP TABLE Bacia; --"), QStringLiteral("'''; DROP TABLE Bacia; --'")},
        {QStringLiteral("a\\'b"), QStringLiteral("'a\\''b'")},
    };
    for (const Caso &k : casos) {
        TDComandoSQL c(banco);
        c.DefinirTabela(QStringLiteral("T"));
        c.AdicionarTexto(QStringLiteral("Nome"), k.valor);
        EXPECT_EQ(c.ValoresInsercao.value(0), k.literal) << k.valor.toStdString();
    }
}

TEST_F(ComandoSQL, ShownColumnsListedOnceAndFirstSortOrderWins)
{
    TDConsultaSQL c(banco);
    c.DefinirTabela(QStringLiteral("Estacao"));
    c.AdicionarCampo(QStringLiteral(" Codigo "), QString(), QString(), true, 1);
    // Column names are compared without regard to case or outer blanks, so this is Codigo again.
    // It adds no second column, and its order 2 (DESC) does not replace the earlier order 1 (ASC).
    c.AdicionarCampo(QStringLiteral("codigo"), QString(), QString(), true, 2);
    c.AdicionarCampo(QStringLiteral("Nome"), QString(), QString(), true, 2);
    c.AdicionarCampo(QStringLiteral("Altitude"), QString(), QString(), false, 7);  // not an order: nothing
    EXPECT_EQ(c.Texto(), QStringLiteral("SELECT Codigo, Nome FROM Estacao ORDER BY Codigo ASC, Nome DESC"));
}

TEST_F(ComandoSQL, MissingPartsGiveEmptyTexts)
{
    TDComandoSQL c(banco);
    // With no table defined, all four builders return an empty text instead of a partial
    // statement.
    EXPECT_TRUE(c.MontarSelecao().isEmpty());
    EXPECT_TRUE(c.MontarInsercao().isEmpty());
    EXPECT_TRUE(c.MontarAtualizacao().isEmpty());
    EXPECT_TRUE(c.MontarRemocao().isEmpty());
    c.DefinirTabela(QStringLiteral("Bacia"));
    c.AdicionarInteiro(QStringLiteral("Codigo"), QStringLiteral("="), false, 0, 1);  // not shown
    // A hidden condition leaves the column list empty, and with no column to select there is no
    // SELECT.
    EXPECT_TRUE(c.MontarSelecao().isEmpty());
    // The added Codigo = 1 does not narrow the DELETE. Without a condition in DefinirTabela, the
    // statement covers the whole table.
    EXPECT_EQ(c.MontarRemocao(), QStringLiteral("DELETE FROM Bacia"));
    // Defining the table again starts a new statement.
    c.DefinirTabela(QStringLiteral("Rio"));
    // The Codigo value added before the second DefinirTabela is gone, so there is nothing left to
    // insert.
    EXPECT_TRUE(c.MontarInsercao().isEmpty());
    EXPECT_EQ(c.MontarRemocao(), QStringLiteral("DELETE FROM Rio"));
}

TEST_F(ComandoSQL, DateAndTimeLiteralsFollowTheKind)
{
    // The 18:30 is there to be dropped: a date literal keeps the day only, even for the kind that
    // writes 00:00:00 after it.
    const double data = QDateTimeParaData(QDateTime(QDate(2004, 12, 31), QTime(18, 30)));
    // The 600 milliseconds are cut, not rounded, so 9.6 seconds must come out as 9.
    const double hora = QTimeParaHora(QTime(7, 5, 9, 600));
    struct Caso { TTipoBanco tipo; QString data; QString hora; };
    // Day 31 cannot be a month, so a swapped day and month would show at once: Oracle puts the day
    // first, the other ODBC kinds the month. Times are carried on the first day of 1900, and only
    // the Access file kind pads them with zeros.
    const Caso casos[] = {
        {tbdArquivoAccess, QStringLiteral("'2004-12-31 00:00:00'"), QStringLiteral("'1900-01-01 07:05:09'")},
        {tbdOdbcAccess, QStringLiteral("#12/31/2004#"), QStringLiteral("#01/01/1900 7:5:9#")},
        {tbdOdbcSqlServer, QStringLiteral("'12/31/2004'"), QStringLiteral("'01/01/1900 7:5:9'")},
        {tbdOdbcOracle, QStringLiteral("'31/12/2004'"), QStringLiteral("'01/01/1900 7:5:9'")},
    };
    for (const Caso &k : casos) {
        TDBanco b;
        Convencoes(b, k.tipo);
        TDComandoSQL c(b);
        c.DefinirTabela(QStringLiteral("T"));
        c.AdicionarData(QStringLiteral("Data"), data);
        c.AdicionarHora(QStringLiteral("Hora"), hora);
        EXPECT_EQ(c.ValoresInsercao.value(0), k.data) << k.tipo;
        EXPECT_EQ(c.ValoresInsercao.value(1), k.hora) << k.tipo;
    }
    // The function returns the bare text; the ODBC literals above put # or quotes around it.
    EXPECT_EQ(FormatarHoraSQL(hora), QStringLiteral("01/01/1900 7:5:9"));
    EXPECT_TRUE(FormatarHoraSQL(NULO_REAL).isEmpty());
}

TEST(FormatarFloatSQL, WritesShortestExactTextWithDecimalPoint)
{
    const TLocaleGuardado locale;
    struct Caso { double valor; const char *texto; };
    // The shorter notation wins: -0.00004 takes eight characters in plain form but six as -4e-05,
    // while 123456789012 is shorter written out. Negative zero loses its sign.
    const Caso casos[] = {
        {2.0, "2"},        {1234.56789, "1234.56789"}, {-0.00004, "-4e-05"}, {0.1, "0.1"},
        {-0.0, "0"},       {0.0, "0"},                 {-12.5, "-12.5"},     {0.123456, "0.123456"},
        {1e20, "1e+20"},   {123456789012.0, "123456789012"},
        {2147483647.0, "2147483647"}, {1.0000001, "1.0000001"},
    };
    for (const Caso &k : casos)
        EXPECT_EQ(FormatarFloatSQL(k.valor), QString::fromLatin1(k.texto)) << k.texto;
    // The null marker gives an empty text, while NaN and infinity raise an error, so neither can
    // reach a statement as a number.
    EXPECT_TRUE(FormatarFloatSQL(NULO_REAL).isEmpty());
    EXPECT_THROW(FormatarFloatSQL(std::numeric_limits<double>::quiet_NaN()), EConvertError);
    EXPECT_THROW(FormatarFloatSQL(std::numeric_limits<double>::infinity()), EConvertError);
}

TEST(FormatarFloatSQL, ReadsBackAsTheSameDouble)
{
    std::mt19937_64 gerador(12345);
    std::uniform_real_distribution<double> dist(-1e6, 1e6);
    for (int i = 0; i < 2000; ++i) {
        // The divisor runs from 1 to 10^8, so the values range from about a million down to below
        // 0.01 and exercise many digit counts.
        double v = dist(gerador) / std::pow(10.0, i % 9);
        const QString t = FormatarFloatSQL(v);
        ASSERT_FALSE(t.contains(QLatin1Char(','))) << t.toStdString();
        const QByteArray b = t.toLatin1();
        double lido = 0;
        const auto r = std::from_chars(b.constData(), b.constData() + b.size(), lido);
        // from_chars stops at the first character it cannot use, so the end pointer proves that
        // the whole text was read as a number. It also ignores the locale.
        ASSERT_EQ(r.ptr, b.constData() + b.size()) << t.toStdString();
        ASSERT_EQ(lido, v) << t.toStdString();
    }
}

namespace {

// Sets only the item number, the show flag and the sort order. The bounds stay unset until a test
// fills the one it needs.
TBItemConsulta Item(int dado, bool mostrar = false, int ordem = 0)
{
    TBItemConsulta i;
    i.DadoID = dado;
    i.Mostrar = mostrar;
    i.Ordem = ordem;
    return i;
}

} // namespace

// The item number decides both the column name and how the typed bound is converted, so each
// criterion here covers another type of item.
TEST_F(ComandoSQL, CriteriaGoThroughTheDataDictionary)
{
    TDConsultaSQL c(banco);
    c.DefinirTabela(QStringLiteral("vwobservador"));
    TBItemConsulta nome = Item(20310, true, 1);
    nome.Contem = QStringLiteral("Rio d'Ouro");
    c.AdicionarCriterio(nome);
    // This item is hidden but sorted, so dtnascimento appears in ORDER BY and not in the SELECT
    // list. Its two bounds give two separate conditions, and the day-first 31/12/2000 becomes
    // #12/31/2000#.
    TBItemConsulta nascimento = Item(20320, false, 2);
    nascimento.MaiorIgual = QStringLiteral("01/01/2000");
    nascimento.MenorIgual = QStringLiteral("31/12/2000");
    c.AdicionarCriterio(nascimento);
    TBItemConsulta altitude = Item(20520, true);
    // The bound is typed with a decimal comma and must reach the SQL with a point, as 1234.5678.
    altitude.Igual = QStringLiteral("1234,5678");
    c.AdicionarCriterio(altitude);
    TBItemConsulta instrucao = Item(20330);
    instrucao.Igual = QStringLiteral("2");
    c.AdicionarCriterio(instrucao);
    TBItemConsulta latitude = Item(20500);
    // Degrees, minutes and seconds become decimal degrees, with the sign applied to the whole: 10
    // + 30/60 = 10.5, so -10.5. Adding the minutes to -10 would give -9.5.
    latitude.MenorIgual = QStringLiteral("-10:30:00");
    c.AdicionarCriterio(latitude);
    TBItemConsulta hora = Item(100020);
    // Seconds may be left out and count as zero, hence 7:5:0.
    hora.Igual = QStringLiteral("07:05");
    c.AdicionarCriterio(hora);
    TBItemConsulta vazio = Item(20300);
    vazio.Vazio = true;
    c.AdicionarCriterio(vazio);
    // The same item may be used twice. Its second condition joins the others with AND, and Nome is
    // still listed once.
    TBItemConsulta naoVazio = Item(20310);
    naoVazio.NaoVazio = true;
    c.AdicionarCriterio(naoVazio);
    EXPECT_EQ(c.Texto(),
              QStringLiteral("SELECT Nome, Altitude FROM vwobservador WHERE (Nome LIKE '%Rio d''Ouro%') AND "
                             "(dtnascimento >= #01/01/2000#) AND (dtnascimento <= #12/31/2000#) AND "
                             "(Altitude = 1234.5678) AND (instrucaoCodigo = 2) AND (Latitude <= -10.5) AND "
                             "(Hora = #01/01/1900 7:5:0#) AND (CodigoCPF IS Null) AND (Nome IS Not Null) "
                             "ORDER BY Nome ASC, dtnascimento DESC"));
}

TEST_F(ComandoSQL, CriterionWithBadBoundOrUnknownItemRaises)
{
    TDConsultaSQL c(banco);
    c.DefinirTabela(QStringLiteral("vwobservador"));
    TBItemConsulta instrucao = Item(20330);
    instrucao.Igual = QStringLiteral("dois");
    EXPECT_THROW(c.AdicionarCriterio(instrucao), EConvertError);
    TBItemConsulta data = Item(20320);
    // The text has the form of a date, but February has no day 31, so the conversion must fail and
    // not roll over into March.
    data.Igual = QStringLiteral("31/02/2000");
    EXPECT_THROW(c.AdicionarCriterio(data), EConvertError);
    EXPECT_THROW(c.AdicionarCriterio(Item(987654321)), TExcecao);
}

TEST_F(ComandoSQL, BlankBoundOnANumberIsAConversionErrorNotNull)
{
    // Only "Vazio" asks for Null: a bound of blanks on an integer or real item
    // is a bad number, and the statement gains no condition.
    struct Caso {
        int dado;
        const char *rotulo;
        // A pointer to member lets one table of cases fill a different bound of the item in each
        // row.
        QString TBItemConsulta::*limite;
        QString texto;
        QString mensagem;
    };
    // The expected messages quote the bound untrimmed, with the same number of blanks or the tab
    // itself.
    const Caso casos[] = {
        {20330, "integer =", &TBItemConsulta::Igual, QStringLiteral(" "), QStringLiteral("' ' não é um valor inteiro válido")},
        {20330, "integer >=", &TBItemConsulta::MaiorIgual, QStringLiteral("   "), QStringLiteral("'   ' não é um valor inteiro válido")},
        {20330, "integer tab", &TBItemConsulta::MenorIgual, QStringLiteral("\t"), QStringLiteral("'\t' não é um valor inteiro válido")},
        {20520, "real =", &TBItemConsulta::Igual, QStringLiteral("  "), QStringLiteral("'  ' não é um valor real válido")},
        {20520, "real <=", &TBItemConsulta::MenorIgual, QStringLiteral(" "), QStringLiteral("' ' não é um valor real válido")},
    };
    for (const Caso &k : casos) {
        TDConsultaSQL c(banco);
        c.DefinirTabela(QStringLiteral("vwobservador"));
        TBItemConsulta item = Item(k.dado, true);
        item.*k.limite = k.texto;
        // A plain try block is used because the message is checked as well as the type of the
        // exception.
        try {
            c.AdicionarCriterio(item);
            ADD_FAILURE() << k.rotulo << ": no error, gave " << c.Texto().toStdString();
        } catch (const EConvertError &e) {
            EXPECT_EQ(e.Mensagem(), k.mensagem) << k.rotulo;
        }
        // The conversion must fail before the condition is stored, so a caught error leaves no
        // half-built WHERE behind.
        EXPECT_TRUE(c.CondicoesSelecao.isEmpty()) << k.rotulo;
    }
    // "Vazio" still gives Null, and an empty bound is no bound.
    TDConsultaSQL c(banco);
    c.DefinirTabela(QStringLiteral("vwobservador"));
    TBItemConsulta vazio = Item(20330, true);
    vazio.Vazio = true;
    c.AdicionarCriterio(vazio);
    EXPECT_EQ(c.Texto(), QStringLiteral("SELECT instrucaoCodigo FROM vwobservador WHERE (instrucaoCodigo IS Null)"));
}

// A builder that keeps only the bound selection gives the very statement and
// values the full builder gives, for every kind of value, null, order and
// case-blind text, on each kind of connection; it still refuses a real that
// is not finite.
TEST_F(ComandoSQL, BoundSelectionOnlyGivesTheSameStatementAndValues)
{
    const double data = QDateTimeParaData(QDateTime(QDate(2004, 12, 31), QTime(0, 0)));
    const double hora = QTimeParaHora(QTime(7, 5, 9));
    // Both builders run through this one sequence, so a difference in the result can come only
    // from SoSelecaoVinculada.
    const auto montar = [&](TDConsultaSQL &c) {
        c.DefinirTabela(QStringLiteral("Cotas"), QStringLiteral("Removido = 0"));
        c.AdicionarCampo(QStringLiteral("*"), QString(), QString(), true);
        c.AdicionarInteiro(QStringLiteral("Importado"), QStringLiteral("="), false, 0, 1);
        // The blanks around the name and the operator check that both builders clean them alike.
        c.AdicionarInteiro(QStringLiteral(" EstacaoCodigo "), QStringLiteral(" = "), false, 0, 56110005);
        c.AdicionarInteiro(QStringLiteral("NivelConsistencia"), QStringLiteral("="), false, 0, NULO_INT);
        c.AdicionarFloat(QStringLiteral("Maxima"), QStringLiteral(">="), false, 0, 12.5);
        c.AdicionarFloat(QStringLiteral("Minima"), QStringLiteral("<="), false, 0, NULO_REAL);
        c.AdicionarData(QStringLiteral("Data"), QStringLiteral(">="), false, 0, data);
        c.AdicionarData(QStringLiteral("Data"), QStringLiteral("<="), false, 0, NULO_REAL);
        c.AdicionarHora(QStringLiteral("Hora"), QStringLiteral("="), false, 0, hora);
        c.AdicionarTexto(QStringLiteral("Nome"), QStringLiteral("="), false, 0, QStringLiteral(" Olho d'Água "), true);
        c.AdicionarTexto(QStringLiteral("Rio"), QStringLiteral(">"), false, 0, QStringLiteral("Paraná"), false);
        c.AdicionarCondicaoSimples(QStringLiteral("Media"), QStringLiteral("="), 1.1);
        // Sorted but not shown, unlike Hora on the next line, so ORDER BY is compared for both
        // settings of the show flag.
        c.AdicionarCampo(QStringLiteral("Data"), QString(), QString(), false, 1);
        c.AdicionarCampo(QStringLiteral("Hora"), QString(), QString(), true, 2);
    };
    for (const TTipoBanco tipo : {tbdArquivoAccess, tbdOdbcAccess, tbdOdbcSqlServer, tbdOdbcOracle}) {
        SCOPED_TRACE(tipo);
        TDBanco b;
        Convencoes(b, tipo);
        TDConsultaSQL completo(b), enxuto(b);
        // The mode is chosen before the table and fields are added.
        enxuto.SoSelecaoVinculada();
        montar(completo);
        montar(enxuto);
        const TSqlParametros esperado = completo.Parametros(), obtido = enxuto.Parametros();
        EXPECT_EQ(obtido.Texto, esperado.Texto);
        EXPECT_EQ(obtido.Parametros, esperado.Parametros);
        // Eleven conditions are added with a value; the three null ones become IS Null and bind
        // nothing, which leaves 8. Removido = 0 is part of the text and is not counted.
        EXPECT_EQ(obtido.Parametros.size(), 8);
        EXPECT_TRUE(esperado.Texto.endsWith(QStringLiteral(" ORDER BY Data ASC, Hora DESC")))
            << esperado.Texto.toStdString();

        // The error comes from AdicionarFloat itself, not later from Parametros. This runs last,
        // after the results have been read, so it cannot affect the comparisons.
        EXPECT_THROW(enxuto.AdicionarFloat(QStringLiteral("Maxima"), QStringLiteral("="), false, 0,
                                           std::numeric_limits<double>::infinity()),
                     EConvertError);
    }
}
