// The SQL conventions of each database kind (its dialect), and the bound form
// of the builder's statements: the texts stay what they were, what runs has a
// "?" for each typed value and the same values as parameters.

#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DDialeto.h"
#include "data/ExcecoesDados.h"
#include "common/CasosTeste.h"

#include "core/Datas.h"
#include "core/ItemConsulta.h"

#include <QDateTime>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Checks how SQL text and bound parameters are built for each database kind, mostly on connections
// that are never opened. The first tests take the dialect of a kind and compare its literals, LIKE
// patterns and date parameters with fixed expectations. The fixture tests then fill a statement
// builder column by column and compare its two outputs: the text with the values written in, and
// the text with "?" marks plus the list of values. The order of that list must follow the order of
// the marks, so many tests compare whole lists. The last test checks which texts the builder
// refuses on entry.
constexpr int DADO_NOME = 20110;  // text, column Nome

// Returns a criterion with only the column and the "show" flag set; each test then fills Igual or
// Contem. Because Mostrar is true, the column also appears in the SELECT list.
TBItemConsulta CriterioMostrado(int dadoID)
{
    TBItemConsulta item;
    item.DadoID = dadoID;
    item.Mostrar = true;
    return item;
}

} // namespace

// The same date and time go through every kind, so a changed delimiter, field order or padding in
// one kind shows up as a different literal.
TEST(Dialeto, EachKindHasItsConventions)
{
    struct Caso {
        TTipoBanco tipo;
        const char *delimitador;
        const char *formato;
        // True where the literals use the ISO form. In the table that kind also writes midnight
        // after a plain date, while the others write the date alone, and its times are padded:
        // "13:07:09" against "13:7:9".
        bool horaIso;
        const char *literalData;   // 5 March 2024
        const char *literalHora;   // 13:07:09
    } const casos[] = {
        {tbdArquivoAccess, "'", "yyyy-MM-dd HH:mm:ss", true, "'2024-03-05 00:00:00'", "'1900-01-01 13:07:09'"},
        {tbdOdbcAccess, "#", "MM/dd/yyyy", false, "#03/05/2024#", "#01/01/1900 13:7:9#"},
        {tbdOdbcSqlServer, "'", "MM/dd/yyyy", false, "'03/05/2024'", "'01/01/1900 13:7:9'"},
        {tbdOdbcOracle, "'", "dd/MM/yyyy", false, "'05/03/2024'", "'01/01/1900 13:7:9'"},
    };
    const double data = QDateParaData(QDate(2024, 3, 5));
    const double hora = QTimeParaHora(QTime(13, 7, 9));
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.tipo);
        const TDDialeto *d = TDDialeto::DoTipo(k.tipo);
        // ASSERT rather than EXPECT, because the next lines dereference the pointer.
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Tipo(), k.tipo);
        EXPECT_EQ(d->Aspas(), QStringLiteral("'"));
        EXPECT_EQ(d->CuringaLike(), QStringLiteral("%"));
        EXPECT_EQ(d->DelimitadorData(), QString::fromLatin1(k.delimitador));
        EXPECT_EQ(d->FormatoData(), QString::fromLatin1(k.formato));
        EXPECT_EQ(d->HoraIso(), k.horaIso);

        // The literal routines of the connection write with the kind's dialect.
        TDBanco banco;
        // Setting the kind is enough here: Dialeto() answers for a connection that was never
        // opened.
        banco.TipoBanco = k.tipo;
        // Compares addresses, not contents: DoTipo and the connection must hand out the same
        // object for a kind.
        EXPECT_EQ(&banco.Dialeto(), d);
        EXPECT_EQ(banco.LiteralData(data), QString::fromLatin1(k.literalData));
        // A time alone is written on the fixed day 1 January 1900, in the day and month order of
        // the kind.
        EXPECT_EQ(banco.LiteralHora(hora), QString::fromLatin1(k.literalHora));
    }
    EXPECT_EQ(TDDialeto::DoTipo(tbdNenhum), nullptr);
    // A number that is no known kind gives a null pointer, just like tbdNenhum, so callers of
    // DoTipo must check before using the result.
    EXPECT_EQ(TDDialeto::DoTipo(7), nullptr);
}

TEST(Dialeto, ChosenWhenTheConnectionOpensAndKeptByItsCopies)
{
    TDBanco b;
    b.TipoBanco = tbdOdbcOracle;
    b.FonteDados = QStringLiteral("FonteQueNaoExiste_Tarvo");
    EXPECT_FALSE(b.DialetoEscolhido());
    // The source does not exist, so opening fails, yet the dialect is already chosen by then. It
    // therefore has to be set before the attempt to connect, and a failure must not clear it.
    EXPECT_THROW(b.Conectar(), EDFalhaConexao);
    ASSERT_TRUE(b.DialetoEscolhido());
    // Changing the kind afterwards does not change the conventions of the
    // connection that was opened with the first one.
    b.TipoBanco = tbdArquivoAccess;
    EXPECT_EQ(b.Dialeto().Tipo(), tbdOdbcOracle);

    TDBanco desconhecido;
    desconhecido.TipoBanco = 9;
    // Here the kind itself is unknown: Conectar throws the same exception type, but no dialect is
    // chosen.
    EXPECT_THROW(desconhecido.Conectar(), EDFalhaConexao);
    EXPECT_FALSE(desconhecido.DialetoEscolhido());
    // Texts can still be built on it (with SQLite's conventions).
    EXPECT_EQ(desconhecido.Dialeto().Tipo(), tbdArquivoAccess);
}

// A text searched with LIKE must match itself, so its own wildcards are marked. The kinds do it in
// two ways: "!" before the character, which needs an ESCAPE clause, or the character inside
// brackets, which needs none.
TEST(Dialeto, LikeTextMarksTheTextsOwnWildcards)
{
    struct Caso {
        TTipoBanco tipo;
        const char *texto;
        const char *marcado;
        // Whether the statement needs an ESCAPE clause. It is true only when something was really
        // marked with "!"; the bracket form leaves it false even when the text changed.
        bool escape;
    } const casos[] = {
        {tbdArquivoAccess, "plain", "plain", false},
        {tbdArquivoAccess, "50%_a!b\\[x]", "50!%!_a!!b!\\![x]", true},
        {tbdOdbcSqlServer, "[a-z]", "![a-z]", true},
        {tbdOdbcOracle, "x_y", "x!_y", true},
        // Oracle refuses an escape before anything but a wildcard or the
        // escape character: "[" and a backslash stay as they are.
        {tbdOdbcOracle, "50%_a!b\\[x]", "50!%!_a!!b\\[x]", true},
        {tbdOdbcOracle, "C:\\x [y]", "C:\\x [y]", false},
        {tbdOdbcAccess, "50%_[x]!", "50[%][_][[]x]!", false},
        {tbdOdbcAccess, "plain", "plain", false},
    };
    for (const Caso &k : casos) {
        // Starts as the opposite of the expected answer, so the test fails if the method leaves
        // the output argument untouched in either case.
        bool escape = !k.escape;
        EXPECT_EQ(TDDialeto::DoTipo(k.tipo)->TextoLiteralLike(QString::fromUtf8(k.texto), escape),
                  QString::fromUtf8(k.marcado))
            << k.tipo << " " << k.texto;
        EXPECT_EQ(escape, k.escape) << k.tipo << " " << k.texto;
    }
}

// A date bound as a parameter never passes through local time: in
// America/Sao_Paulo local midnight of 1 December 1949 (daylight saving began)
// does not exist, and the value must still be that day.
TEST(Dialeto, BoundDatesAndTimesKeepTheirDayInAnyTimeZone)
{
    const QDate dias[] = {QDate(1949, 12, 1), QDate(1899, 12, 30), QDate(2024, 2, 29), QDate(1987, 10, 25)};
    for (const QDate &dia : dias) {
        const double data = QDateParaData(dia);
        // The file kind binds dates as text, always with the midnight part, so that a bound value
        // has the same form as the literal written into the text.
        const QVariant texto = TDDialeto::DoTipo(tbdArquivoAccess)->ParametroData(data);
        EXPECT_EQ(texto.toString(), dia.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"));
        for (TTipoBanco tipo : {tbdOdbcAccess, tbdOdbcSqlServer, tbdOdbcOracle}) {
            SCOPED_TRACE(tipo);
            // The fraction is the part of the day: 0.75 is 18:00. The result must still be
            // midnight of the same day.
            const QVariant v = TDDialeto::DoTipo(tipo)->ParametroData(data + 0.75);  // the time part is dropped
            // Checked before the conversions below, since toDateTime() would also accept a text
            // and hide a wrong type.
            ASSERT_EQ(v.typeId(), QMetaType::QDateTime);
            EXPECT_EQ(v.toDateTime().date(), dia) << tipo;
            EXPECT_EQ(v.toDateTime().time(), QTime(0, 0)) << tipo;
        }
    }
    const double hora = QTimeParaHora(QTime(23, 59, 58));
    EXPECT_EQ(TDDialeto::DoTipo(tbdArquivoAccess)->ParametroHora(hora).toString(),
              QStringLiteral("1900-01-01 23:59:58"));
    const QDateTime h = TDDialeto::DoTipo(tbdOdbcSqlServer)->ParametroHora(hora).toDateTime();
    // A bound time carries the same fixed day as the time literals, so both forms of a statement
    // compare equal values.
    EXPECT_EQ(h.date(), QDate(1900, 1, 1));
    EXPECT_EQ(h.time(), QTime(23, 59, 58));
    // Null values are typed nulls.
    for (TTipoBanco tipo : {tbdArquivoAccess, tbdOdbcSqlServer}) {
        EXPECT_TRUE(TDDialeto::DoTipo(tipo)->ParametroData(NULO_REAL).isNull()) << tipo;
        EXPECT_TRUE(TDDialeto::DoTipo(tipo)->ParametroHora(NULO_REAL).isNull()) << tipo;
    }
}

// Builds statements for the file kind under a Brazilian default locale, where the decimal
// separator is a comma. A number formatted through the default locale would come out as "0,1" and
// break both the SQL and the expected texts.
class ComandoParametros : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QLocale() copies the current default, so it must be read before the next line replaces
        // it; TearDown puts it back for the tests that follow in the same process.
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        banco.TipoBanco = tbdArquivoAccess;
    }
    void TearDown() override { QLocale::setDefault(m_locale); }
    TDBanco banco;
    QLocale m_locale;
};

TEST_F(ComandoParametros, SelectBindsEveryTypedValueAndKeepsItsText)
{
    TDConsultaSQL c(banco);
    c.DefinirTabela(QStringLiteral("Rio"), QStringLiteral("Removido = 0"));
    // No operator, so the column adds no condition. The flag puts it in the SELECT list, and the
    // order number 0 keeps it out of ORDER BY; Nome below has 1 and is sorted by.
    c.AdicionarCampo(QStringLiteral("RegistroID"), QString(), QString(), true, 0);
    c.AdicionarTexto(QStringLiteral("Nome"), QStringLiteral("="), true, 1, QStringLiteral(" d'Ouro' OR '1'='1 "));
    c.AdicionarInteiro(QStringLiteral("Codigo"), QStringLiteral(">="), false, 0, 12);
    c.AdicionarFloat(QStringLiteral("Area"), QStringLiteral("<"), false, 0, 0.1);
    c.AdicionarData(QStringLiteral("Data"), QStringLiteral("="), false, 0, QDateParaData(QDate(2001, 2, 3)));
    // A null text becomes "IS Null" in both forms. It takes no mark and no parameter, as does
    // NULO_INT below.
    c.AdicionarTexto(QStringLiteral("Obs"), QStringLiteral("="), false, 0, QString());
    c.AdicionarInteiro(QStringLiteral("Tipo"), QStringLiteral("="), false, 0, NULO_INT);

    EXPECT_EQ(c.Texto(),
              QStringLiteral("SELECT RegistroID, Nome FROM Rio WHERE (Removido = 0) AND (Nome = 'd''Ouro'' OR ''1''=''1') "
                             "AND (Codigo >= 12) AND (Area < 0.1) AND (Data = '2001-02-03 00:00:00') AND (Obs IS Null) "
                             "AND (Tipo IS Null) ORDER BY Nome ASC"));
    const TSqlParametros p = c.Parametros();
    EXPECT_EQ(p.Texto, QStringLiteral("SELECT RegistroID, Nome FROM Rio WHERE (Removido = 0) AND (Nome = ?) AND "
                                      "(Codigo >= ?) AND (Area < ?) AND (Data = ?) AND (Obs IS Null) AND (Tipo IS Null) "
                                      "ORDER BY Nome ASC"));
    // Seven columns are added but four values are bound: Nome, Codigo, Area and Data. RegistroID
    // has no condition, and Obs and Tipo are null. The size is asserted because at() must not go
    // past the end.
    ASSERT_EQ(p.Parametros.size(), 4);
    EXPECT_EQ(p.Parametros.at(0), QVariant(QStringLiteral("d'Ouro' OR '1'='1")));  // trimmed, quotes as typed
    EXPECT_EQ(p.Parametros.at(1).toInt(), 12);
    EXPECT_EQ(p.Parametros.at(2).toDouble(), 0.1);
    EXPECT_EQ(p.Parametros.at(3).toString(), QStringLiteral("2001-02-03 00:00:00"));
    EXPECT_EQ(p.Texto.count(QLatin1Char('?')), p.Parametros.size());
}

TEST_F(ComandoParametros, InsertAndUpdateBindTheSameValuesAsTheirTexts)
{
    TDComandoSQL c(banco);
    c.DefinirTabela(QStringLiteral("Bacia"), QStringLiteral("RegistroID = 7"));
    c.AdicionarFloat(QStringLiteral("RegistroID"), 7);
    c.AdicionarTexto(QStringLiteral("Nome"), QStringLiteral("x'); DROP TABLE Bacia; --"));
    // The second argument is an SQL expression, copied as it is into both forms and never bound.
    // Only SQL written by the program belongs here; values go through the typed methods.
    c.AdicionarCampo(QStringLiteral("Contagem"), QStringLiteral("Contagem + 1"));
    c.AdicionarTexto(QStringLiteral("Sigla"), QStringLiteral("   "));  // blanks: the empty text, not Null
    c.AdicionarTexto(QStringLiteral("Obs"), QString());

    EXPECT_EQ(c.MontarInsercao(), QStringLiteral("INSERT INTO Bacia (RegistroID, Nome, Contagem, Sigla, Obs) VALUES  "
                                                 "(7, 'x''); DROP TABLE Bacia; --', Contagem + 1, '', Null)"));
    const TSqlParametros ins = c.MontarInsercaoParametros();
    EXPECT_EQ(ins.Texto, QStringLiteral("INSERT INTO Bacia (RegistroID, Nome, Contagem, Sigla, Obs) VALUES  "
                                        "(?, ?, Contagem + 1, ?, Null)"));
    // Three values for five columns: RegistroID, Nome and Sigla. The expression and the null Obs
    // stand in the text itself.
    ASSERT_EQ(ins.Parametros.size(), 3);
    EXPECT_EQ(ins.Parametros.at(0).toDouble(), 7.0);
    EXPECT_EQ(ins.Parametros.at(1).toString(), QStringLiteral("x'); DROP TABLE Bacia; --"));
    // An empty QString and a null one compare equal, so the two checks together are what tell a
    // bound empty text from a null.
    EXPECT_FALSE(ins.Parametros.at(2).toString().isNull());
    EXPECT_TRUE(ins.Parametros.at(2).toString().isEmpty());

    const TSqlParametros upd = c.MontarAtualizacaoParametros();
    EXPECT_EQ(upd.Texto, QStringLiteral("UPDATE Bacia SET RegistroID = ?, Nome = ?, Contagem = Contagem + 1, Sigla = ?, "
                                        "Obs = Null WHERE RegistroID = 7"));
    // The WHERE condition was given as text and has no mark, so the update binds exactly the
    // insert's values in the same order.
    EXPECT_EQ(upd.Parametros, ins.Parametros);

    EXPECT_EQ(c.MontarRemocaoParametros().Texto, QStringLiteral("DELETE FROM Bacia WHERE RegistroID = 7"));
    EXPECT_TRUE(c.MontarRemocaoParametros().Parametros.isEmpty());

    // A new table starts afresh in both forms.
    c.DefinirTabela(QStringLiteral("Rio"));
    c.AdicionarInteiro(QStringLiteral("Codigo"), 3);
    EXPECT_EQ(c.MontarInsercaoParametros().Texto, QStringLiteral("INSERT INTO Rio (Codigo) VALUES  (?)"));
    // One value, not four: DefinirTabela must clear the earlier values along with the columns, or
    // the marks and the list would no longer match.
    EXPECT_EQ(c.MontarInsercaoParametros().Parametros.size(), 1);
}

TEST_F(ComandoParametros, ARowNamedByItsKeyShowsTheKeyAndBindsIt)
{
    TDConsultaSQL s(banco);
    // With a column and a number, DefinirTabela builds the key condition itself and can bind it;
    // with a single text it can only copy the condition.
    s.DefinirTabela(QStringLiteral("Usuario"), QStringLiteral("UsuarioID"), 12.5);
    s.AdicionarTexto(QStringLiteral("Nome"), QStringLiteral("="), true, 0, QStringLiteral("Ana"));
    EXPECT_EQ(s.Texto(), QStringLiteral("SELECT Nome FROM Usuario WHERE (UsuarioID = 12.5) AND (Nome = 'Ana')"));
    const TSqlParametros sel = s.Parametros();
    EXPECT_EQ(sel.Texto, QStringLiteral("SELECT Nome FROM Usuario WHERE (UsuarioID = ?) AND (Nome = ?)"));
    // In a SELECT the key condition opens the WHERE, so its value comes first, ahead of the one
    // for Nome.
    EXPECT_EQ(sel.Parametros, (QVariantList{12.5, QStringLiteral("Ana")}));

    TDComandoSQL c(banco);
    c.DefinirTabela(QStringLiteral("Usuario"), QStringLiteral("UsuarioID"), 12.5);
    c.AdicionarTexto(QStringLiteral("Nome"), QStringLiteral("Ana"));
    EXPECT_EQ(c.MontarAtualizacao(), QStringLiteral("UPDATE Usuario SET Nome = 'Ana' WHERE UsuarioID = 12.5"));
    EXPECT_EQ(c.MontarRemocao(), QStringLiteral("DELETE FROM Usuario WHERE UsuarioID = 12.5"));
    // The key's value after the values set (its "?" is the last one).
    const TSqlParametros upd = c.MontarAtualizacaoParametros();
    EXPECT_EQ(upd.Texto, QStringLiteral("UPDATE Usuario SET Nome = ? WHERE UsuarioID = ?"));
    EXPECT_EQ(upd.Parametros, (QVariantList{QStringLiteral("Ana"), 12.5}));
    const TSqlParametros del = c.MontarRemocaoParametros();
    EXPECT_EQ(del.Texto, QStringLiteral("DELETE FROM Usuario WHERE UsuarioID = ?"));
    // Nome is still set on the builder, but a DELETE has no place for it, so only the key is
    // bound.
    EXPECT_EQ(del.Parametros, QVariantList{12.5});
    // The forms of the texts shown are the bound ones with the values in place.
    EXPECT_EQ(TextoComValores(upd), c.MontarAtualizacao());
    EXPECT_EQ(TextoComValores(del), c.MontarRemocao());

    // A condition given as text stays the caller's own in both forms.
    c.DefinirTabela(QStringLiteral("Usuario"), QStringLiteral("TipoUsuario > 1"));
    // The new condition also replaces the earlier key: 12.5 must no longer appear in the text or
    // among the values.
    EXPECT_EQ(c.MontarRemocaoParametros().Texto, QStringLiteral("DELETE FROM Usuario WHERE TipoUsuario > 1"));
    EXPECT_TRUE(c.MontarRemocaoParametros().Parametros.isEmpty());
}

TEST_F(ComandoParametros, ASingleColumnIsComparedAtSinglePrecisionWithTheValueBound)
{
    TDConsultaSQL c(banco);
    c.DefinirTabela(QStringLiteral("Cotas"));
    c.AdicionarCampo(QStringLiteral("RegistroID"), QString(), QString(), true);
    // The value at single precision: the shortest decimal of the nearest single.
    c.AdicionarCondicaoSimples(QStringLiteral("Maxima"), QStringLiteral("="), 1.123456789);
    // A null is tested on the bare column, without CAST and without a parameter.
    c.AdicionarCondicaoSimples(QStringLiteral("Minima"), QStringLiteral("="), NULO_REAL);
    EXPECT_EQ(c.Texto(), QStringLiteral("SELECT RegistroID FROM Cotas WHERE (CAST(Maxima AS REAL) = "
                                        "CAST(1.1234568 AS REAL)) AND (Minima IS Null)"));
    const TSqlParametros p = c.Parametros();
    EXPECT_EQ(p.Texto, QStringLiteral("SELECT RegistroID FROM Cotas WHERE (CAST(Maxima AS REAL) = CAST(? AS REAL)) "
                                      "AND (Minima IS Null)"));
    // The rounded value is what gets bound, not 1.123456789, so the bound form and the text
    // compare the same number.
    EXPECT_EQ(p.Parametros, QVariantList{1.1234568});
}

TEST(TextoComValores, EachMarkTakesTheLiteralOfItsValue)
{
    // The values fill the marks from left to right: A, B, C, E and F. If the quoted "?" of D
    // counted, D would take the null, E would take 0.1 and the mark of F would be left over.
    const TSqlParametros c{QStringLiteral("SELECT * FROM T WHERE A = ? AND B = ? AND C = ? AND D = '?' AND E = ? "
                                          "AND F = ?"),
                           {12.0, 7, QStringLiteral("O'Brien"), QVariant(QMetaType(QMetaType::Double)), 0.1}};
    // The "?" inside a quoted text is no mark; a mark without a value stays.
    EXPECT_EQ(TextoComValores(c), QStringLiteral("SELECT * FROM T WHERE A = 12 AND B = 7 AND C = 'O''Brien' AND D = '?' "
                                                 "AND E = Null AND F = 0.1"));
}

// The text's own wildcards are marked first and the surrounding "%" added after, so only the outer
// ones act as wildcards: "50%" becomes "50!%" and then "%50!%%". The ESCAPE clause must stand in
// both forms, as the bound pattern depends on it too.
TEST_F(ComandoParametros, ContainsCriterionBindsItsPatternPerKind)
{
    struct Caso {
        TTipoBanco tipo;
        const char *contem;
        const char *texto;
        const char *marca;
        const char *padrao;
    } const casos[] = {
        {tbdArquivoAccess, "Rio d'Ouro", "(Nome LIKE '%Rio d''Ouro%')", "(Nome LIKE ?)", "%Rio d'Ouro%"},
        {tbdArquivoAccess, "50%", "(Nome LIKE '%50!%%' ESCAPE '!')", "(Nome LIKE ? ESCAPE '!')", "%50!%%"},
        {tbdOdbcAccess, "a_b", "(Nome LIKE '%a[_]b%')", "(Nome LIKE ?)", "%a[_]b%"},
    };
    for (const Caso &k : casos) {
        // A connection for each case, because the kind varies; from the fixture only the locale
        // matters here.
        TDBanco b;
        b.TipoBanco = k.tipo;
        TDConsultaSQL c(b);
        c.DefinirTabela(QStringLiteral("T"));
        TBItemConsulta item = CriterioMostrado(DADO_NOME);
        item.Contem = QString::fromUtf8(k.contem);
        c.AdicionarCriterio(item);
        EXPECT_EQ(c.Texto(), QStringLiteral("SELECT Nome FROM T WHERE ") + QString::fromUtf8(k.texto)) << k.contem;
        const TSqlParametros p = c.Parametros();
        EXPECT_EQ(p.Texto, QStringLiteral("SELECT Nome FROM T WHERE ") + QString::fromUtf8(k.marca)) << k.contem;
        EXPECT_EQ(p.Parametros, QVariantList{QString::fromUtf8(k.padrao)}) << k.contem;
    }
}

// Texts no database can hold as typed are refused where they enter the
// builder, naming the column; whole 4-byte characters are ordinary text.
TEST_F(ComandoParametros, BrokenUtf16AndNulAreRefusedNamingTheField)
{
    // The two halves of one 4-byte character, valid only together and in this order.
    const QChar alta(0xD83D), baixa(0xDE00);
    const QString invalidos[] = {
        QStringLiteral("abc") + alta + QStringLiteral("' OR '1'='1"),   // lone high before a quote
        QStringLiteral("abc") + baixa + QStringLiteral("' OR ''='"),    // lone low before a quote
        QStringLiteral("emoji cortado ") + alta,                        // cut at a length limit
        QString(baixa) + alta,                                          // pair in the wrong order
        QStringLiteral("a") + QChar(0) + QStringLiteral("' OR 1=1 --"),  // NUL
        QChar(0xFEFF) + QStringLiteral("Nome"),                         // byte-order mark
    };
    for (const QString &s : invalidos) {
        SCOPED_TRACE(NumeroCaso(invalidos, s));
        TDComandoSQL c(banco);
        c.DefinirTabela(QStringLiteral("Bacia"));
        // A try block instead of EXPECT_THROW, because the message must be read to see that it
        // names the column.
        try {
            c.AdicionarTexto(QStringLiteral("Nome"), s);
            ADD_FAILURE() << "accepted " << s.size();
        } catch (const EDTextoInvalido &e) {
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("\"Nome\""))) << e.Mensagem().toStdString();
        }
        // The check has to come before anything is stored, so that a caller who catches the
        // exception keeps a consistent builder.
        EXPECT_TRUE(c.ColunasInsercao.isEmpty());  // nothing added

        TDConsultaSQL sel(banco);
        sel.DefinirTabela(QStringLiteral("Bacia"));
        // Runs the same text through both ways a criterion takes one: first as an exact value,
        // then as a contained text.
        for (int campo = 0; campo < 2; ++campo) {
            TBItemConsulta item = CriterioMostrado(DADO_NOME);
            (campo == 0 ? item.Igual : item.Contem) = s;
            EXPECT_THROW(sel.AdicionarCriterio(item), EDTextoInvalido);
        }
    }
    // The second text has two pairs in a row, so the check must start afresh after each complete
    // pair.
    const QString validos[] = {
        QStringLiteral("rio ") + alta + baixa,
        QString(alta) + baixa + alta + baixa,
    };
    for (const QString &s : validos) {
        SCOPED_TRACE(NumeroCaso(validos, s));
        TDComandoSQL c(banco);
        c.DefinirTabela(QStringLiteral("Bacia"));
        EXPECT_NO_THROW(c.AdicionarTexto(QStringLiteral("Nome"), s));
        // value(0) gives an empty QVariant when the list is empty, so a missing parameter fails
        // the comparison instead of reading out of range.
        EXPECT_EQ(c.MontarInsercaoParametros().Parametros.value(0).toString(), s);
    }
    // A null text is valid: it stands for Null in the statements above.
    EXPECT_NO_THROW(ValidarTexto(QStringLiteral("x"), QString()));
}
