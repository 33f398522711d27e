// The data-logger readers of the converter: field splitting, the rainfall
// difference, Campbell TOA5 tables (the real one of the shared fixtures
// included), Agsolver 1 and 2 and OTT files, each into the hourly day rows of
// a fresh intermediate database.
#include "ConversorTextoTeste.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/Recurso.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include "common/AcessoFixtures.h"
#include "common/TextoTeste.h"

namespace {

// Two tests compare this with the whole message, not a part of it: the Campbell file with nothing
// past its heading and the OTT heading without its columns. A change of the readers' wording, even
// of its final stop, has to be made here as well.
const QString SEM_DADOS = S("Não existem dados para importar, verificar formatação do arquivo.");

// Each test starts on an intermediate file just taken out of the resource, so row counts and
// identifiers start from the same state. A test that runs a table of cases calls NovoIntermediario
// for each case that may store rows; otherwise the rows of one case would be counted in the next.
// Stations and days often repeat between cases, so leftovers would also merge into the same day
// row.
class LeitoresPCD : public ConversorTexto {
protected:
    // The base's SetUp is called by hand because an override replaces it, and it goes first
    // because NovoIntermediario works on members that belong to the base.
    void SetUp() override
    {
        ConversorTexto::SetUp();
        NovoIntermediario();
    }
    // Puts an unused database in place of the one the last case wrote. m_leitura is let go before
    // the file is removed, so that nothing still refers to the file being replaced; some platforms
    // also refuse to remove a file that is open. The result of the removal is not looked at, as on
    // a first call there may be nothing to remove.
    void NovoIntermediario()
    {
        m_leitura.reset();
        QFile::remove(m_intermediario);
        ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), m_intermediario);
    }
    // The lines joined with CR LF, as loggers write them; no line break after
    // the last one unless final.
    QString Arquivo(const QString &nome, const QStringList &linhas, bool final = true)
    {
        // The file is truncated on opening, so cases can write the same name again and again
        // without a longer earlier text showing through. An empty list with final gives a file of
        // one CR LF, and without it a file of no bytes; the test of Campbell headings uses both.
        const QString caminho = Pasta(nome);
        QFile f(caminho);
        // EXPECT and not ASSERT: the fatal form returns without a value, so it does not compile in
        // a function that returns the path.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(linhas.join(S("\r\n")).toUtf8() + (final ? "\r\n" : ""));
        return caminho;
    }
    using Leitor = bool (TImportarArquivoTexto::*)(const QString &, const QString &, int &, QString &);
    // Runs one reader by member pointer on the fixture's database. The type Leitor picks the
    // overload that takes the database's path; another overload takes an open TDBanco. The message
    // is cleared here but m_contador is not, because readers add to the count they are given: a
    // test that wants one file's count sets it to zero first, and tests of several files rely on
    // the sum.
    bool Ler(Leitor leitor, const QString &arquivo)
    {
        m_leitura.reset();
        m_mensagem.clear();
        return (m_conversor.*leitor)(arquivo, m_intermediario, m_contador, m_mensagem);
    }
    // The row of the station's day (empty when none).
    QVariantMap Dia(const QString &tabela, int estacao, int dia, int mes, int ano)
    {
        // The table's name is joined to the text since SQL cannot bind a name, while the station
        // is bound. Should a day have several rows, the one with the lowest RegistroID is
        // returned, so tests that care about one row per day count the rows separately.
        const QList<QVariantMap> linhas =
            Linhas(S("SELECT * FROM ") + tabela + S(" WHERE EstacaoCodigo = ? ORDER BY RegistroID"), {estacao});
        // The global Dia needs its two colons here: inside the fixture the member of the same name
        // hides it. Both sides are the day as a number, so the comparison does not depend on how
        // the driver hands back the date.
        for (const QVariantMap &l : linhas)
            if (ValorParaData(l.value(S("Data"))) == ::Dia(dia, mes, ano))
                return l;
        return {};
    }
    // Handed to the readers by reference and added to. The Campbell reader adds one for each
    // reading stored, Agsolver and OTT one for each day, as the expected counts of the tests below
    // show. Tests of refused files start it at 3 or 7 to see that a refusal leaves the caller's
    // count as it was.
    int m_contador = 0;
    QString m_mensagem;
};

// Column name of an hour, always with two digits as the tables have it: "Cota" and 5 give
// "Cota05".
QString H(const char *prefixo, int hora)
{
    return QString::fromLatin1(prefixo) + QString::asprintf("%02d", hora);
}

// Hours (of Cota or Chuva) that hold a value or a status.
QStringList HorasEscritas(const QVariantMap &linha, const char *prefixo)
{
    // An hour stored without a value still has its status, and so counts as written; that is how
    // tests tell a reading with no rainfall from an hour with no reading. A column absent from the
    // map gives a null value as well, so a wrong prefix shows as no hour at all and not as an
    // error.
    QStringList escritas;
    for (int h = 0; h < 24; ++h)
        if (!linha.value(H(prefixo, h)).isNull() || !linha.value(H(prefixo, h) + S("Status")).isNull())
            escritas << H(prefixo, h);
    return escritas;
}

// ---- Field splitting -----------------------------------------------------------------------

TEST(SepararCampos, SplitsByTheLoggersRules)
{
    // One line, its delimiter and the fields expected of it. The same expectation serves both
    // forms of SepararCampos, the one that returns texts and the one that fills views.
    struct Caso {
        const char *nome;
        char delimitador;
        const char *linha;
        QStringList campos;
    };
    const Caso casos[] = {
        {"a blank splits an unquoted value", ';', "14/9/2010 17:00", {S("14/9/2010"), S("17:00")}},
        {"a doubled quote stands for one", ',', "\"a \"\"b\"\" c\",1", {S("a \"b\" c"), S("1")}},
        {"an empty field between delimiters", ';', "a;;b", {S("a"), S(""), S("b")}},
        {"only blanks between delimiters", ';', "a; \t ;b", {S("a"), S(""), S("b")}},
        {"a delimiter at the end", ';', "a;b;", {S("a"), S("b"), S("")}},
        {"blanks before the first field", ';', " \t  a;b", {S("a"), S("b")}},
        {"a first empty field", ',', ",a", {S(""), S("a")}},
        {"runs of blanks separate fields", ';', "Date/Time              2     10    14",
         {S("Date/Time"), S("2"), S("10"), S("14")}},
        {"quoted fields keep their blanks and delimiters", ',', "\"2010-09-22 20:00:00\",0,\"6047,2235\"",
         {S("2010-09-22 20:00:00"), S("0"), S("6047,2235")}},
        {"an empty quoted field", ',', "\"\",\"\",x", {S(""), S(""), S("x")}},
        {"a quote left open runs to the end", ',', "\"abc, d", {S("abc, d")}},
        {"an empty line has no field", ';', "", {}},
        {"a blank line has no field", ';', " \t ", {}},
        {"blanks around delimiters", ',', "1 , 2 ,3", {S("1"), S("2"), S("3")}},
        {"a doubled quote closing the line", ',', "\"a\"\"", {S("a\"")}},
        {"a doubled quote at both ends", ';', "\"\"\"a\"\"\";b", {S("\"a\""), S("b")}},
        {"more fields than delimiters", ';', "a b;c d e;\"f;g\" h", {S("a"), S("b"), S("c"), S("d"), S("e"), S("f;g"), S("h")}},
        {"a quoted field right after an unquoted one", ',', "ab\"c d\",e", {S("ab\"c"), S("d\""), S("e")}},
    };
    // Each case goes through both overloads. The views point into the line or into reserva, which
    // is why the line is kept in a variable that outlives them: a temporary would leave them
    // dangling.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(TImportarArquivoTexto::SepararCampos(QLatin1Char(c.delimitador), S(c.linha)), c.campos);
        // The split into views gives the same fields; a field is the line's
        // own characters unless a doubled quote had to be made one.
        const QString linha = S(c.linha);
        // The vector starts with a field of its own so that the comparison below also shows that
        // the call replaces what the vector held. A call that only appended would give "antes" as
        // the first field.
        std::vector<QStringView> vistas{QStringView(u"antes")};
        QStringList reserva;
        TImportarArquivoTexto::SepararCampos(QLatin1Char(c.delimitador), linha, vistas, reserva);
        QStringList comoTextos;
        for (QStringView v : vistas) {
            comoTextos << v.toString();
            // Tells by address whether the view lies in the line's own buffer. An empty view is
            // accepted without the test, as it has no characters and its pointer need not lie
            // inside the line.
            const bool daLinha = v.isEmpty() || (v.data() >= linha.data() && v.data() < linha.data() + linha.size());
            // A view must be elsewhere only when it holds a quote and the line has a doubled one.
            // In ab"c d",e the fields keep single quotes and stay in the line, as no pair had to
            // be reduced; in "a ""b"" c",1 the first field has fewer characters than its source
            // and cannot be a piece of it, while the 1 after it still is.
            EXPECT_EQ(daLinha, !v.contains(QLatin1Char('"')) || !linha.contains(S("\"\""))) << v.toString().toStdString();
        }
        EXPECT_EQ(comoTextos, c.campos);
        // The reserve is used only for fields that had a pair made into one quote. The line
        // "","",x has doubled quotes too, but they are empty quoted fields and no expected field
        // holds a quote, so nothing may be put in the reserve for it.
        EXPECT_EQ(reserva.isEmpty(), !linha.contains(S("\"\"")) || c.campos.filter(S("\"")).isEmpty());
    }
}

// An unquoted value is read several characters at a time: whatever its length
// and wherever the character that ends it falls, it ends exactly there, and
// no other character (wide ones whose low byte or low bits look like a blank
// or the delimiter among them) ends it.
TEST(SepararCampos, LongValuesEndAtTheirFirstBlankOrDelimiter)
{
    // Besides the delimiter and the blank itself, control characters end a value: the tab, NUL,
    // code 1F (the last one below the blank) and the line feed. A comparison that looked for the
    // blank and the tab alone would fail on the other three.
    const char16_t finais[] = {u';', u' ', u'\t', u'\0', u'\x1F', u'\n'};
    // Neighbours and look-alikes. The exclamation mark is code 21, right after the blank; U+013B
    // and U+803B have the semicolon's 3B as their low byte, U+0120 and U+8020 the blank's 20.
    // U+00A0 and U+3000 are spaces by their Unicode class and still belong to the value, and the
    // comma is common text here because the delimiter is the semicolon.
    const char16_t comuns[] = {u'!', u',', u'\x7F', u'\x80', u'\xA0', u'\u013B', u'\u0120', u'\u3000',
                               u'\u803B', u'\u8020', u'\uFF1B', u'\uFFFF'};
    // Lengths 1 to 11 move the ending character through each offset of a group of four or of eight
    // characters and on into the next group, so both the reading by groups and the handling of
    // what is left over are met.
    for (int antes = 1; antes <= 11; ++antes) {
        const QString valor = QString(antes, QLatin1Char('a'));
        for (char16_t fim : finais) {
            // The character is joined as a QChar and not written in a literal, because the NUL
            // among them would end a C string there and the b after it would be lost.
            const QString linha = valor + QChar(fim) + S("b");
            // The trace gives the character's code, since control characters would not be visible
            // in a failure's text.
            SCOPED_TRACE(QString::number(antes).toStdString() + " characters, then code " + std::to_string(int(fim)));
            EXPECT_EQ(TImportarArquivoTexto::SepararCampos(QLatin1Char(';'), linha), QStringList({valor, S("b")}));
        }
        // Here nothing may be split: the whole line comes back as a single field. The tail of 0 to
        // 5 letters puts the character last in the line, or followed by too few or enough
        // characters to fill a group.
        for (char16_t c : comuns)
            for (int depois = 0; depois <= 5; ++depois) {
                const QString linha = valor + QChar(c) + QString(depois, QLatin1Char('z'));
                SCOPED_TRACE(QString::number(antes).toStdString() + " characters, then code " + std::to_string(int(c)));
                EXPECT_EQ(TImportarArquivoTexto::SepararCampos(QLatin1Char(';'), linha), QStringList({linha}));
            }
    }
    // A blank delimiter (a tab) ends a value as a delimiter, not as a blank.
    EXPECT_EQ(TImportarArquivoTexto::SepararCampos(QLatin1Char('\t'), S("abcdefgh\t\tijklmnop")),
              QStringList({S("abcdefgh"), S(""), S("ijklmnop")}));
}

// ---- Rainfall differences ----------------------------------------------------------------

TEST(DiferencaChuva, RollsOverAt25_6AndAt4095)
{
    // Accumulated reading before, accumulated reading now, and the rain between them.
    struct Caso {
        double anterior, atual, esperado;
    };
    // Worked from the table: from 25.4 to 0.2 the rain is 25.6 - 25.4 + 0.2 = 0.4, and from 25.6
    // to 1.0 nothing is left below the limit, so 1.0. From 5000 to 10 it is 5000 - 4095 + 10 =
    // 915, and from 4095 to 3 the same sum gives 3. A fall from 100 reaches neither limit, and the
    // new reading of 40 counts whole.
    const Caso casos[] = {
        {0.5, 0.7, 0.2},    // a rise
        {2.0, 2.0, 0.0},    // no rain
        {25.4, 0.2, 0.4},   // the small counter rolled over at 25.6
        {25.6, 1.0, 1.0},   // at the limit itself
        {4095, 3, 3},       // the large counter at 4095
        {5000, 10, 915},    // above 4095: the part above it added
        {100, 40, 40},      // a fall between the limits: the reading itself
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.anterior << " -> " << c.atual);
        // Compared within a tolerance because tenths have no exact binary form: 0.7 - 0.5 is not
        // the same double as 0.2.
        EXPECT_NEAR(TImportarArquivoTexto::DiferencaChuva(c.anterior, c.atual), c.esperado, 1e-9);
        QString notas;
        EXPECT_NEAR(TImportarArquivoTexto::DiferencaChuvaComAviso(notas, c.anterior, c.atual), c.esperado, 1e-9);
        // Only a fall from 25.6 or less leaves a note. The falls from 4095, 5000 and 100 give
        // their rain silently, and so do a rise and an equal reading.
        if (c.atual < c.anterior && c.anterior <= 25.6)
            EXPECT_FALSE(notas.isEmpty());
        else
            EXPECT_TRUE(notas.isEmpty()) << notas.toStdString();
    }
}

// The text already in notas has to survive, since a reader gathers the notes of a whole file in
// one string. Notes follow each other with nothing between them, and whole readings are written
// without decimals: 3 and 1, not 3,0 and 1,0.
TEST(DiferencaChuva, TheNoteOfAFallNamesBothReadingsWithADecimalComma)
{
    QString notas = S("antes|");
    TImportarArquivoTexto::DiferencaChuvaComAviso(notas, 25.4, 0.2);
    TImportarArquivoTexto::DiferencaChuvaComAviso(notas, 3, 1);
    EXPECT_EQ(notas, S("antes|Erro de Dado: Precipitação Atual: 0,2 Precipitação anterior:25,4"
                       "Erro de Dado: Precipitação Atual: 1 Precipitação anterior:3"));
}

// ---- Campbell ------------------------------------------------------------------------------

const QStringList CABECALHO_TOA5 = {
    S(R"("TOA5","PCD","CR1000","1234","CR1000.Std.20","CPU:pcd.CR1","5678","Horario")"),
    S(R"("TIMESTAMP","RECORD","Estacao","Batt","PTemp","Pressao","CotaSensor","CotaDisplay","Chuva")"),
    S(R"("TS","RN","","Volts","Deg C","mbar","cm","cm","mm")"),
    S(R"("","","Smp","Smp","Smp","Smp","Smp","Smp","Tot")"),
};

// A data line of nine fields that fits the heading above: the station is the third, the stage the
// seventh and the accumulated rain the ninth. Stage and rain are put in without quotes, so a test
// that wants a quoted "NAN" passes the quotes itself. The texts are taken as Latin-1, one
// character per byte, so a stamp with characters outside it cannot be passed through here. The
// record number is free to repeat.
QString Toa5(const char *momento, const char *estacao, const char *cota, const char *chuva, int registro = 0)
{
    return S("\"%1\",%2,\"%3\",13.19,31.72,900,%4,0,%5")
        .arg(QLatin1String(momento))
        .arg(registro)
        .arg(QLatin1String(estacao), QLatin1String(cota), QLatin1String(chuva));
}

// The path of an ordinary file: readings at full hours become the hours of one row per station and
// day in each of the two tables, and the one at 20:30 leaves no trace in either.
TEST_F(LeitoresPCD, CampbellFullHoursBecomeStageAndRainfallHoursOfTheDay)
{
    // The window's example line, a reading at 20:30 and the last line at
    // 21:00 (a last line that no line break ends is never read: see
    // CutLastLineIsToldAndNotStoredByEveryReader).
    const QString arquivo = Arquivo(S("campbell.dat"),
                                    CABECALHO_TOA5
                                        + QStringList{Toa5("2010-09-22 20:00:00", "60472235", "144.6", "1.8"),
                                                      Toa5("2010-09-22 20:30:00", "60472235", "150.0", "2.0", 1),
                                                      Toa5("2010-09-22 21:00:00", "60472235", "145.1", "2.3", 2)});
    ASSERT_TRUE(Ler(&TImportarArquivoTexto::ImportarCampbell, arquivo)) << m_mensagem.toStdString();
    EXPECT_TRUE(m_mensagem.isEmpty()) << m_mensagem.toStdString();
    // Two readings counted, though they share one row in each table.
    EXPECT_EQ(m_contador, 2);
    ASSERT_EQ(Contar(S("Cotas24")), 1);
    ASSERT_EQ(Contar(S("Chuvas24")), 1);

    const QVariantMap cotas = Dia(S("Cotas24"), 60472235, 22, 9, 2010);
    ASSERT_FALSE(cotas.isEmpty());
    EXPECT_DOUBLE_EQ(cotas.value(S("Cota20")).toDouble(), 144.6);
    EXPECT_DOUBLE_EQ(cotas.value(S("Cota21")).toDouble(), 145.1);
    EXPECT_EQ(HorasEscritas(cotas, "Cota"), (QStringList{S("Cota20"), S("Cota21")}));
    EXPECT_EQ(cotas.value(S("Cota20Status")).toInt(), STATUS_REAL);
    EXPECT_EQ(cotas.value(S("TipoMedicaoCotas")).toInt(), 3);
    EXPECT_EQ(cotas.value(S("Importado")).toInt(), AREA_IMPORTADO);
    EXPECT_EQ(cotas.value(S("NivelConsistencia")).toInt(), NIVEL_BRUTO);
    EXPECT_EQ(cotas.value(S("ImportadoRepetido")).toInt(), 0);
    // The day's summary columns stay null: the reader fills in hours and does not work out a
    // maximum, minimum or mean from them.
    for (const char *resumo : {"Maxima", "Minima", "Media", "HoraMaxima", "HoraMinima"})
        EXPECT_TRUE(cotas.value(QLatin1String(resumo)).isNull()) << resumo;

    const QVariantMap chuvas = Dia(S("Chuvas24"), 60472235, 22, 9, 2010);
    ASSERT_FALSE(chuvas.isEmpty());
    // The station's first reading has no rainfall of its own, yet its hour is written.
    EXPECT_TRUE(chuvas.value(S("Chuva20")).isNull());
    EXPECT_EQ(chuvas.value(S("Chuva20Status")).toInt(), STATUS_REAL);
    // The rain of 21:00 is 2.3 - 1.8 = 0.5, taken from the last full hour. Had the reading of
    // 20:30 with its 2.0 become the base, the hour would hold 0.3 and the rain of the first half
    // hour would be lost from the day.
    EXPECT_DOUBLE_EQ(chuvas.value(S("Chuva21")).toDouble(), 0.5);
    EXPECT_EQ(HorasEscritas(chuvas, "Chuva"), (QStringList{S("Chuva20"), S("Chuva21")}));
    EXPECT_EQ(chuvas.value(S("TipoMedicaoChuvas")).toInt(), 3);
    EXPECT_TRUE(chuvas.value(S("Total")).isNull());
}

// The accumulator belongs to a run of lines of one station, not to the station throughout the
// file. Station 1 comes back after a line of station 2, and its own earlier 1.0 is no longer used
// for the 1.5 that follows.
TEST_F(LeitoresPCD, CampbellRainfallRestartsAtEveryChangeOfStationAndNeverFalls)
{
    const QString arquivo = Arquivo(
        S("campbell.dat"),
        CABECALHO_TOA5
            + QStringList{Toa5("2010-09-22 20:00:00", "11111111", "10", "1.0"),
                          Toa5("2010-09-22 20:00:00", "22222222", "20", "5.0"),
                          Toa5("2010-09-22 21:00:00", "11111111", "11", "1.5"),   // after station 2: none
                          Toa5("2010-09-22 22:00:00", "11111111", "12", "2.0"),   // 0.5
                          Toa5("2010-09-22 23:00:00", "11111111", "13", "0.4"),   // a fall: none
                          Toa5("2010-09-23 00:00:00", "11111111", "14", "0.6")}); // across midnight: 0.2
    ASSERT_TRUE(Ler(&TImportarArquivoTexto::ImportarCampbell, arquivo)) << m_mensagem.toStdString();
    // All six readings are counted, those whose hour ended without rainfall among them.
    EXPECT_EQ(m_contador, 6);
    const QVariantMap um = Dia(S("Chuvas24"), 11111111, 22, 9, 2010);
    EXPECT_TRUE(um.value(S("Chuva20")).isNull());
    EXPECT_TRUE(um.value(S("Chuva21")).isNull());
    EXPECT_DOUBLE_EQ(um.value(S("Chuva22")).toDouble(), 0.5);
    // From 2.0 down to 0.4 the hour gets a status and no value. The rollover rule of
    // DiferencaChuva does not apply to this reader: it would give 25.6 - 2.0 + 0.4 = 24.0 here.
    EXPECT_TRUE(um.value(S("Chuva23")).isNull());
    EXPECT_EQ(um.value(S("Chuva23Status")).toInt(), STATUS_REAL);
    // The reading that fell is the base of the next one: 0.6 - 0.4 = 0.2. The change of day does
    // not break the run, and the rain goes to hour 00 of the new day.
    EXPECT_DOUBLE_EQ(Dia(S("Chuvas24"), 11111111, 23, 9, 2010).value(S("Chuva00")).toDouble(), 0.2);
    EXPECT_TRUE(Dia(S("Chuvas24"), 22222222, 22, 9, 2010).value(S("Chuva20")).isNull());
    EXPECT_DOUBLE_EQ(Dia(S("Cotas24"), 22222222, 22, 9, 2010).value(S("Cota20")).toDouble(), 20);
    // One row for each station and day: station 1 on the 22nd and on the 23rd, station 2 on the
    // 22nd.
    EXPECT_EQ(Contar(S("Cotas24")), 3);
}

// Rows are gathered by station and day before they are numbered, so neither the order of the file
// nor a return to an earlier day may split a day or change the order of the identifiers.
TEST_F(LeitoresPCD, CampbellDaysOutOfOrderAreOneRowEachWrittenByStationAndDay)
{
    // Stations and days in no order; the 22nd of station 2 comes back after
    // other days and keeps one row with both hours.
    const QString arquivo = Arquivo(
        S("campbell.dat"),
        CABECALHO_TOA5
            + QStringList{Toa5("2010-09-23 05:00:00", "22222222", "21", "3.0"),
                          Toa5("2010-09-22 05:00:00", "22222222", "20", "3.0"),
                          Toa5("2010-09-22 06:00:00", "22222222", "20", "3.0"),   // no rain: a zero
                          Toa5("2010-09-24 05:00:00", "11111111", "10", "1.0"),
                          Toa5("2010-09-22 07:00:00", "22222222", "22", "3.5")}); // back to the 22nd
    ASSERT_TRUE(Ler(&TImportarArquivoTexto::ImportarCampbell, arquivo)) << m_mensagem.toStdString();
    EXPECT_EQ(m_contador, 5);
    for (const char *tabela : {"Cotas24", "Chuvas24"}) {
        SCOPED_TRACE(tabela);
        // Reading by RegistroID shows the order in which identifiers were given: station 11111111
        // first although its line is the fourth, then the days of station 22222222 in date order
        // although the 23rd came first in the file.
        const QList<QVariantMap> linhas =
            Linhas(S("SELECT * FROM ") + QLatin1String(tabela) + S(" ORDER BY RegistroID"));
        ASSERT_EQ(linhas.size(), 3);
        const QList<QPair<int, double>> esperadas = {
            {11111111, ::Dia(24, 9, 2010)}, {22222222, ::Dia(22, 9, 2010)}, {22222222, ::Dia(23, 9, 2010)}};
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            EXPECT_EQ(linhas[i].value(S("EstacaoCodigo")).toInt(), esperadas[i].first) << i;
            EXPECT_EQ(ValorParaData(linhas[i].value(S("Data"))), esperadas[i].second) << i;
        }
    }
    const QVariantMap cotas = Dia(S("Cotas24"), 22222222, 22, 9, 2010);
    EXPECT_EQ(HorasEscritas(cotas, "Cota"), (QStringList{S("Cota05"), S("Cota06"), S("Cota07")}));
    EXPECT_DOUBLE_EQ(cotas.value(S("Cota07")).toDouble(), 22);
    const QVariantMap chuvas = Dia(S("Chuvas24"), 22222222, 22, 9, 2010);
    // The hour at 05:00 follows the 23rd's reading of the same station: 0.
    for (const char *hora : {"Chuva05", "Chuva06"}) {
        // The null test has to come before the value: a null QVariant also converts to 0.0, so the
        // comparison alone could not tell a measured zero from an hour without rainfall.
        EXPECT_FALSE(chuvas.value(QLatin1String(hora)).isNull()) << hora;
        EXPECT_EQ(chuvas.value(QLatin1String(hora)).toDouble(), 0.0) << hora;
    }
    // After station 1's reading the accumulator starts again: no value.
    EXPECT_TRUE(chuvas.value(S("Chuva07")).isNull());
    // The 07:00 reading has 3.5, half a millimetre above station 2's last 3.0, but the line before
    // it is station 1's. The hour is therefore written with its status only.
    EXPECT_EQ(chuvas.value(S("Chuva07Status")).toInt(), STATUS_REAL);
}

// A stage "NAN" or blank is a null hour. A reading whose accumulated rain
// is "NAN" (or blank) has no rainfall of its own; the next reading of the
// station with its accumulator takes the rain since the last one before
// them, so none is lost from the day, and each stretch of such readings is
// named by its lines with where its rain went, in the memo's notes and in
// the file's message, never among the unread lines.
TEST_F(LeitoresPCD, CampbellReadingsWithoutTheirAccumulatedRainAreNamedAndLoseNoRain)
{
    // One hour of September 2010 of the station's Chuvas24 rows and the rain expected in it.
    // NULO_REAL stands for an hour that has its status but no value.
    struct Hora {
        int dia;
        int hora;
        double chuva;  // NULO_REAL: none
    };
    // A file's data lines, the rain hours to check and the notes expected. A note is written as
    // its lines, a bar and its text, because the memo and the message join the same two pieces in
    // different ways.
    struct Caso {
        const char *nome;
        QStringList linhas;  // after the four heading lines: the first is line 5
        QList<Hora> horas;
        QStringList notas;   // each "linha(s) ... do arquivo campbell.dat: " + this + "."
    };
    // The one station most lines use. Only the case with another station after the gap brings in a
    // second code, to cut the run of readings.
    const char *A = "60472235";
    // The sums behind the values: in the first case 22:00 gets 2.5 - 1.8 = 0.7, the rain of two
    // hours; with two gaps in a row, 3.0 - 1.8 = 1.2; across midnight, 1.6 - 1.0 = 0.6. When the
    // accumulator fell after the gap, from 5.0 to 1.0, that hour has none either, and the next one
    // starts from the fallen reading: 1.5 - 1.0 = 0.5.
    const Caso casos[] = {
        {"no meio",
         {Toa5("2010-09-22 20:00:00", A, "144.6", "1.8"), Toa5("2010-09-22 21:00:00", A, "\"NAN\"", "\"NAN\""),
          Toa5("2010-09-22 22:00:00", A, "", "2.5"), Toa5("2010-09-22 23:00:00", A, "146", "2.9")},
         {{22, 20, NULO_REAL}, {22, 21, NULO_REAL}, {22, 22, 0.7}, {22, 23, 0.4}},
         {S("linha 6|a leitura não tem a chuva acumulada (\"NAN\"); a hora fica sem chuva, e a chuva desde a leitura "
            "da linha 5 foi contada na hora da leitura da linha 7")}},
        {"na primeira leitura",
         {Toa5("2010-09-22 20:00:00", A, "1", "NAN"), Toa5("2010-09-22 21:00:00", A, "1", "1.8"),
          Toa5("2010-09-22 22:00:00", A, "1", "2.5")},
         {{22, 20, NULO_REAL}, {22, 21, NULO_REAL}, {22, 22, 0.7}},
         {S("linha 5|a leitura não tem a chuva acumulada (\"NAN\"); a hora fica sem chuva, e a da leitura da linha 6 "
            "também: nenhuma leitura da estação antes dela tem a chuva acumulada")}},
        {"na última leitura",
         {Toa5("2010-09-22 20:00:00", A, "1", "1.8"), Toa5("2010-09-22 21:00:00", A, "1", "2.0"),
          Toa5("2010-09-22 22:00:00", A, "1", "nan")},
         {{22, 21, 0.2}, {22, 22, NULO_REAL}},
         {S("linha 7|a leitura não tem a chuva acumulada (\"nan\"); a hora fica sem chuva, e a chuva desde a leitura "
            "da linha 6 não foi contada: nenhuma leitura da estação depois dela tem a chuva acumulada")}},
        {"duas seguidas, uma em branco",
         {Toa5("2010-09-22 20:00:00", A, "1", "1.8"), Toa5("2010-09-22 21:00:00", A, "1", "NAN"),
          Toa5("2010-09-22 22:00:00", A, "1", ""), Toa5("2010-09-22 23:00:00", A, "1", "3.0")},
         {{22, 21, NULO_REAL}, {22, 22, NULO_REAL}, {22, 23, 1.2}},
         {S("linhas 6 a 7|2 leituras não têm a chuva acumulada (\"NAN\"); as horas ficam sem chuva, e a chuva desde "
            "a leitura da linha 5 foi contada na hora da leitura da linha 8")}},
        {"através da meia-noite",
         {Toa5("2010-09-22 23:00:00", A, "1", "1.0"), Toa5("2010-09-23 00:00:00", A, "1", "NAN"),
          Toa5("2010-09-23 01:00:00", A, "1", "1.6")},
         {{23, 0, NULO_REAL}, {23, 1, 0.6}},
         {S("linha 6|a leitura não tem a chuva acumulada (\"NAN\"); a hora fica sem chuva, e a chuva desde a leitura "
            "da linha 5 foi contada na hora da leitura da linha 7")}},
        {"o acumulador caiu depois",
         {Toa5("2010-09-22 20:00:00", A, "1", "5.0"), Toa5("2010-09-22 21:00:00", A, "1", "NAN"),
          Toa5("2010-09-22 22:00:00", A, "1", "1.0"), Toa5("2010-09-22 23:00:00", A, "1", "1.5")},
         {{22, 21, NULO_REAL}, {22, 22, NULO_REAL}, {22, 23, 0.5}},
         {S("linha 6|a leitura não tem a chuva acumulada (\"NAN\"); a hora fica sem chuva, e a da leitura da linha 7 "
            "também: a chuva acumulada dela é menor que a da linha 5")}},
        {"outra estação depois",
         {Toa5("2010-09-22 20:00:00", A, "1", "1.0"), Toa5("2010-09-22 21:00:00", A, "1", "NAN"),
          Toa5("2010-09-22 21:00:00", "11111111", "1", "9.0"), Toa5("2010-09-22 22:00:00", A, "1", "2.0")},
         {{22, 21, NULO_REAL}, {22, 22, NULO_REAL}},
         {S("linha 6|a leitura não tem a chuva acumulada (\"NAN\"); a hora fica sem chuva, e a chuva desde a leitura "
            "da linha 5 não foi contada: a leitura seguinte, na linha 7, é de outra estação")}},
        {"todas as leituras, duas vezes",
         {Toa5("2010-09-22 20:00:00", A, "1", "NAN"), Toa5("2010-09-22 21:00:00", A, "1", "NAN"),
          Toa5("2010-09-22 22:00:00", A, "1", "2.0"), Toa5("2010-09-22 23:00:00", A, "1", "NAN")},
         {{22, 20, NULO_REAL}, {22, 21, NULO_REAL}, {22, 22, NULO_REAL}, {22, 23, NULO_REAL}},
         {S("linhas 5 a 6|2 leituras não têm a chuva acumulada (\"NAN\"); as horas ficam sem chuva, e a da leitura da "
            "linha 7 também: nenhuma leitura da estação antes dela tem a chuva acumulada"),
          S("linha 8|a leitura não tem a chuva acumulada (\"NAN\"); a hora fica sem chuva, e a chuva desde a leitura "
            "da linha 7 não foi contada: nenhuma leitura da estação depois dela tem a chuva acumulada")}},
    };
    // The database and the counter start again for each case, as the cases share the station and
    // the day and their hours would otherwise mix in one row.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        NovoIntermediario();
        m_contador = 0;
        const QString arquivo = Arquivo(S("campbell.dat"), CABECALHO_TOA5 + c.linhas);
        ASSERT_TRUE(Ler(&TImportarArquivoTexto::ImportarCampbell, arquivo)) << m_mensagem.toStdString();
        // Every reading stored, none of its lines called unread.
        EXPECT_EQ(m_contador, c.linhas.size());
        // AvisosArquivoPCD holds the lines that were left out, NotasArquivoPCD the remarks on
        // lines that were stored. A gap in the accumulated rain belongs to the second list only,
        // because its stage and its hour are in the database.
        EXPECT_TRUE(m_conversor.AvisosArquivoPCD.isEmpty()) << m_conversor.AvisosArquivoPCD.join('\n').toStdString();
        EXPECT_FALSE(m_mensagem.contains(S("Leitura da linha com falha."))) << m_mensagem.toStdString();
        for (const Hora &h : c.horas) {
            SCOPED_TRACE(h.hora);
            const QVariantMap dia = Dia(S("Chuvas24"), 60472235, h.dia, 9, 2010);
            ASSERT_FALSE(dia.isEmpty());
            const QVariant valor = dia.value(H("Chuva", h.hora));
            // Its hour is written, with or without a value.
            EXPECT_EQ(dia.value(H("Chuva", h.hora) + S("Status")).toInt(), STATUS_REAL);
            if (EhNulo(h.chuva))
                EXPECT_TRUE(valor.isNull()) << valor.toString().toStdString();
            else
                EXPECT_NEAR(valor.toDouble(), h.chuva, 1e-12);
        }
        // The expected memo notes and the expected message are built from the same pieces, so the
        // two cannot drift apart. "linha 6" becomes "linha 6 do arquivo campbell.dat: ..." in the
        // memo and "Linha 6: ..." in the message, where the file is not named.
        QStringList notas;
        QString mensagem = S("Leitura sem chuva acumulada.");
        for (const QString &n : c.notas) {
            // The first piece is what stands before the bar, and the second is the whole rest of
            // the text after it.
            const QString linhas = n.section(QLatin1Char('|'), 0, 0), texto = n.section(QLatin1Char('|'), 1);
            notas << linhas + S(" do arquivo campbell.dat: ") + texto + S(".");
            mensagem += S(" ") + linhas.left(1).toUpper() + linhas.mid(1) + S(": ") + texto + S(".");
        }
        EXPECT_EQ(m_conversor.NotasArquivoPCD, notas);
        EXPECT_EQ(m_mensagem, mensagem);
    }
    // The stage: "NAN" and blank are null hours of the row.
    NovoIntermediario();
    // The lines of the first case again, now for the stage: 21:00 has a quoted "NAN" and 22:00 an
    // empty field. Both hours keep their row and lose only the value, and 23:00 after them is read
    // as usual.
    ASSERT_TRUE(Ler(&TImportarArquivoTexto::ImportarCampbell, Arquivo(S("campbell.dat"), CABECALHO_TOA5 + casos[0].linhas)));
    const QVariantMap cotas = Dia(S("Cotas24"), 60472235, 22, 9, 2010);
    EXPECT_TRUE(cotas.value(S("Cota21")).isNull());
    EXPECT_EQ(cotas.value(S("Cota21Status")).toInt(), STATUS_REAL);
    EXPECT_TRUE(cotas.value(S("Cota22")).isNull());
    EXPECT_DOUBLE_EQ(cotas.value(S("Cota23")).toDouble(), 146);
}

TEST_F(LeitoresPCD, CampbellLineThatCannotBeReadIsSkippedAndNoted)
{
    const QString arquivo = Arquivo(S("campbell.dat"),
                                    CABECALHO_TOA5
                                        + QStringList{Toa5("2010-09-22 20:00:00", "60472235", "144.6", "1.8"),
                                                      S("\"2010-09-22 21:00:00\",1,\"60472235\",13.19,31.72,900,145,0"),
                                                      S("\"2010-02-30 22:00:00\",2,\"60472235\",1,1,1,1,1,1"),
                                                      Toa5("2010-09-22 23:00:00", "60472235", "146", "2.9")});
    ASSERT_TRUE(Ler(&TImportarArquivoTexto::ImportarCampbell, arquivo)) << m_mensagem.toStdString();
    EXPECT_EQ(m_contador, 2);
    EXPECT_TRUE(m_mensagem.startsWith(S("Leitura da linha com falha. Linha 6: a linha tem 8 campos")))
        << m_mensagem.toStdString();
    const QVariantMap cotas = Dia(S("Cotas24"), 60472235, 22, 9, 2010);
    EXPECT_EQ(HorasEscritas(cotas, "Cota"), (QStringList{S("Cota20"), S("Cota23")}));
    EXPECT_EQ(Contar(S("Cotas24")), 1);
}

// Two kinds of refusal are told apart. A stamp of the right shape whose day or time does not
// exist, such as 9:60, is said not to exist; one whose separators or digits differ is said not to
// be in the form. Only the hour may have a single digit: 9:00:00 is read, 9:0:00 is not.
TEST_F(LeitoresPCD, CampbellTimeStampsOfEveryFormAreReadOrNoted)
{
    const QString inexistente = S("não existem"), forma = S("não estão na forma aaaa-mm-dd hh:mm:ss");
    struct Caso {
        const char *momento;
        int hora;        // the hour stored; -1: the line is noted and skipped
        QString motivo;  // why, after the stamp
    };
    // Seconds may be absent or carry a fraction, and both read as the full hour. 24:00:00 is
    // refused and not carried over to midnight of the next day.
    const Caso casos[] = {
        {"2010-09-22 20:00:00", 20, {}},
        {"2010-09-22 00:00", 0, {}},
        {"2010-09-22 23:00:00.5", 23, {}},
        // An hour before 10 written with one digit, as some loggers do.
        {"2010-09-22 9:00:00", 9, {}},
        {"2010-09-22 0:00", 0, {}},
        {"2010-09-22 24:00:00", -1, inexistente},
        {"2010-09-22 9:60:00", -1, inexistente},
        {"2010-02-30 20:00:00", -1, inexistente},
        {"2010/09/22 20:00:00", -1, forma},
        {"2010-09-22T20:00:00", -1, forma},
        {"2010-09-2a 20:00:00", -1, forma},
        {"2010-09-22 9:0:00", -1, forma},
        {"2010-09-22 :00:00", -1, forma},
        // Digits of another script are no digits of a stamp.
        {"\u0662\u0660\u0661\u0660-09-22 20:00:00", -1, forma},
        {"2010-09-\u0662\u0662 20:00:00", -1, forma},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.momento);
        NovoIntermediario();
        m_contador = 0;
        // The line with the stamp is put together here and not by Toa5, whose Latin-1 reading
        // would turn each byte of the other script's digits into a character of its own. The
        // reading of the 21st before it is good in each case, so the file is not empty and the
        // number of rows shows what became of the second line: one row when it was left out.
        const QString arquivo = Arquivo(
            S("campbell.dat"), CABECALHO_TOA5 + QStringList{Toa5("2010-09-21 05:00:00", "60472235", "1", "1"),
                                                            S("\"%1\",1,\"60472235\",13.19,31.72,900,7,0,1")
                                                                .arg(S(c.momento))});
        ASSERT_TRUE(Ler(&TImportarArquivoTexto::ImportarCampbell, arquivo)) << m_mensagem.toStdString();
        if (c.hora < 0) {
            EXPECT_EQ(m_contador, 1);
            EXPECT_TRUE(m_mensagem.contains(S("Linha 6: a data e hora \"") + S(c.momento) + S("\" ") + c.motivo + S(".")))
                << m_mensagem.toStdString();
            EXPECT_EQ(Contar(S("Cotas24")), 1) << m_mensagem.toStdString();
        } else {
            EXPECT_EQ(m_contador, 2);
            EXPECT_TRUE(m_mensagem.isEmpty()) << m_mensagem.toStdString();
            const QVariantMap dia = Dia(S("Cotas24"), 60472235, 22, 9, 2010);
            EXPECT_EQ(HorasEscritas(dia, "Cota"), QStringList{H("Cota", c.hora)});
            // The 7 is the stage of the line under test; the other line has 1, so the value shows
            // which of them filled the hour.
            EXPECT_DOUBLE_EQ(dia.value(H("Cota", c.hora)).toDouble(), 7);
        }
    }
}

// A station, stage or rainfall that is not what its column should hold refuses the whole file,
// unlike a bad stamp or a short line, which are only skipped. Such a field suggests a table with
// other columns, where other lines might be filed under a wrong station.
TEST_F(LeitoresPCD, CampbellFileOfAnotherLayoutStoresNothing)
{
    struct Caso {
        const char *nome;
        QString linha;
        const char *motivo;
    };
    const Caso casos[] = {
        {"a station field that is no station code", Toa5("2010-09-22 21:00:00", "13", "145", "2.0"),
         "não é um código de estação"},
        {"a stage that is no number", Toa5("2010-09-22 21:00:00", "60472235", "abc", "2.0"), "cota"},
        {"a rainfall that is no number", Toa5("2010-09-22 21:00:00", "60472235", "145", "x1.2"), "chuva"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        NovoIntermediario();
        // A count that is neither zero nor the number of lines: after the refusal it must still be
        // 7, even though a good reading came before the bad line.
        m_contador = 7;
        // A good reading first: it goes out with the rest of the file.
        const QString arquivo = Arquivo(
            S("campbell.dat"), CABECALHO_TOA5 + QStringList{Toa5("2010-09-22 20:00:00", "60472235", "144.6", "1.8"),
                                                            c.linha});
        EXPECT_FALSE(Ler(&TImportarArquivoTexto::ImportarCampbell, arquivo));
        EXPECT_TRUE(m_mensagem.contains(S(c.motivo))) << m_mensagem.toStdString();
        EXPECT_TRUE(m_mensagem.contains(S("linha 6"))) << m_mensagem.toStdString();
        EXPECT_EQ(m_contador, 7);
        EXPECT_EQ(Contar(S("Cotas24")), 0);
        EXPECT_EQ(Contar(S("Chuvas24")), 0);
    }
}

// An empty Campbell file, or a table's heading with no line after it, is
// refused with the words the other loggers' readers use for a file with
// nothing to import, and stores nothing.
TEST_F(LeitoresPCD, CampbellWithNothingPastItsHeadingSaysSo)
{
    // The lines of a file and whether the last one gets its line break; the flag is part of the
    // case because a file of no bytes and a file of one empty line are different inputs.
    struct Caso {
        const char *nome;
        QStringList linhas;
        bool final;
    };
    // The first two cases have the same empty list and differ in final: no byte at all, then a
    // single CR LF. The last one ends in blanks without a line break, which must not be reported
    // as a cut line.
    const Caso casos[] = {
        {"an empty file", {}, false},
        {"one line break", {}, true},
        {"the first heading line", {CABECALHO_TOA5.first()}, true},
        {"the whole heading", CABECALHO_TOA5, true},
        {"the heading and blank lines", CABECALHO_TOA5 + QStringList{S(""), S("  ")}, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        NovoIntermediario();
        // Kept through the refusal, as in the other tests of files that store nothing.
        m_contador = 3;
        EXPECT_FALSE(Ler(&TImportarArquivoTexto::ImportarCampbell, Arquivo(S("campbell.dat"), c.linhas, c.final)));
        EXPECT_EQ(m_mensagem, SEM_DADOS);
        EXPECT_EQ(m_contador, 3);
        EXPECT_EQ(Contar(S("Cotas24")) + Contar(S("Chuvas24")), 0);
    }
}

// Two notes of one file are two sentences: a refusal and a cut last line.
TEST_F(LeitoresPCD, NotesOfOneFileAreSeparatedByABlank)
{
    NovoIntermediario();
    const QString arquivo =
        Arquivo(S("campbell.dat"),
                CABECALHO_TOA5 + QStringList{Toa5("2010-09-22 21:00:00", "13", "145", "2.0"), S("\"2010-09-22")},
                false);
    EXPECT_FALSE(Ler(&TImportarArquivoTexto::ImportarCampbell, arquivo));
    // The end of the first sentence and the start of the second are looked for in one piece, with
    // the blank between them; the check after it makes sure that no second sentence is glued to a
    // full stop.
    EXPECT_TRUE(m_mensagem.contains(S("no formato Campbel. Linha 6 ignorada: "))) << m_mensagem.toStdString();
    EXPECT_FALSE(m_mensagem.contains(S(".Linha"))) << m_mensagem.toStdString();
}

// Random bytes, or the file of another logger program chosen as Campbell:
// refused, with the reason, and nothing stored.
TEST_F(LeitoresPCD, CampbellFileThatIsNoTOA5TableIsRefusedWithItsReason)
{
    // Bytes from a linear congruential generator with a fixed start, so a failure comes back the
    // same in each run. The product wraps modulo 2 to the 32nd, which is defined for an unsigned
    // type, and the top eight bits are taken because the low bits of such a generator repeat in
    // short cycles.
    QByteArray aleatorios;
    quint32 x = 12345;
    for (int i = 0; i < 4096; ++i) {
        x = x * 1103515245u + 12345u;
        aleatorios += char(x >> 24);
    }
    // Bytes and not lines: the random content must reach the disk as it is, without the conversion
    // to UTF-8 and the line breaks that Arquivo adds.
    struct Caso {
        const char *nome;
        QByteArray bytes;
    };
    const Caso casos[] = {
        {"random bytes", aleatorios},
        {"an Agsolver 1 file", "2010-07-29;09:00:00;12,7;15,0;13,2;95,4;0,50;\r\n"
                               "2010-07-29;10:00:00;12,7;15,0;13,2;95,4;0,70;\r\n"},
        {"an Agsolver 2 file", "99999999;14/9/2010 17:00;12,3;27,0;24,5;44,4;1,6\r\n"},
        {"an OTT file", "Date/Time              2     10    14\r\n13/5/2011 17:00 147,4  1,6  146,5\r\n"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        NovoIntermediario();
        const QString caminho = Pasta(S("outro.dat"));
        {
            // The file lives in a block of its own so that it is flushed and closed before the
            // reader opens it.
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.bytes);
        }
        m_contador = 0;
        EXPECT_FALSE(Ler(&TImportarArquivoTexto::ImportarCampbell, caminho));
        EXPECT_TRUE(m_mensagem.contains(S("o arquivo não pode ser lido no formato Campbel."))) << m_mensagem.toStdString();
        EXPECT_EQ(m_contador, 0);
        EXPECT_EQ(Contar(S("Cotas24")) + Contar(S("Chuvas24")), 0);
    }
    // A TOA5 table with readings at other minutes only is a Campbell file
    // with nothing to store, not one of another format.
    NovoIntermediario();
    // The return is true here although nothing is stored: the lines were understood, and none of
    // them falls on a full hour.
    EXPECT_TRUE(Ler(&TImportarArquivoTexto::ImportarCampbell,
                    Arquivo(S("campbell.dat"),
                            CABECALHO_TOA5 + QStringList{Toa5("2010-09-22 20:30:00", "60472235", "150.0", "2.0")})));
    EXPECT_FALSE(m_mensagem.contains(S("Campbel"))) << m_mensagem.toStdString();
}

// Two files read one after the other into the same database. Identifiers must go on from those
// already there, and a day that already has a row takes the new hour in it instead of getting a
// second one.
TEST_F(LeitoresPCD, CampbellFilesOfOneRunGetIdentifiersOfTheirOwn)
{
    const QString primeiro = Arquivo(S("a.dat"), CABECALHO_TOA5 + QStringList{
        Toa5("2010-09-22 20:00:00", "11111111", "10", "1.0"), Toa5("2010-09-23 20:00:00", "11111111", "11", "1.0")});
    // Line for line the same numbers as the first file; one of its days is
    // one the first file wrote, which takes the hour in its row.
    const QString segundo = Arquivo(S("b.dat"), CABECALHO_TOA5 + QStringList{
        Toa5("2010-09-22 20:00:00", "22222222", "20", "1.0"), Toa5("2010-09-22 21:00:00", "11111111", "12", "1.0")});
    ASSERT_TRUE(Ler(&TImportarArquivoTexto::ImportarCampbell, primeiro)) << m_mensagem.toStdString();
    ASSERT_TRUE(Ler(&TImportarArquivoTexto::ImportarCampbell, segundo)) << m_mensagem.toStdString();
    // Two readings of each file: the count runs on over the calls, as nothing resets it between
    // them.
    EXPECT_EQ(m_contador, 4);
    for (const char *tabela : {"Cotas24", "Chuvas24"}) {
        SCOPED_TRACE(tabela);
        // Four readings make three rows, because the 21:00 of station 11111111 in the second file
        // joins the row the first file made for that day.
        EXPECT_EQ(Contar(QLatin1String(tabela)), 3);
        EXPECT_EQ(Valor(S("SELECT COUNT(DISTINCT RegistroID) FROM ") + QLatin1String(tabela)).toInt(), 3);
    }
    const QVariantMap dia = Dia(S("Cotas24"), 11111111, 22, 9, 2010);
    EXPECT_EQ(HorasEscritas(dia, "Cota"), (QStringList{S("Cota20"), S("Cota21")}));
}

// The day comes straight from the digits of the stamp. If it were made by way of a local date and
// time, a midnight that the zone skips could become another hour or no valid time, and the reading
// would be lost or filed under the wrong day or hour.
TEST_F(LeitoresPCD, CampbellDaysDoNotPassThroughLocalTime)
{
    // Midnight of 19 October 2014 did not exist in São Paulo.
    const QString arquivo = Arquivo(S("campbell.dat"),
                                    CABECALHO_TOA5 + QStringList{Toa5("2014-10-19 00:00:00", "60472235", "1", "1")});
    ASSERT_TRUE(Ler(&TImportarArquivoTexto::ImportarCampbell, arquivo)) << m_mensagem.toStdString();
    const QVariantMap dia = Dia(S("Cotas24"), 60472235, 19, 10, 2014);
    ASSERT_FALSE(dia.isEmpty());
    EXPECT_DOUBLE_EQ(dia.value(S("Cota00")).toDouble(), 1);
}

// A daily TOA5 table of another logger program (a weather and water-level
// station): its heading lines and quoting read, its third field a battery
// voltage, so nothing of it is filed.
TEST_F(LeitoresPCD, CampbellWeatherStationTableIsRefusedAtItsFirstDataLine)
{
    // The shared file is looked for before it is used, so that its absence is reported as such and
    // not as a failure of the reader.
    const QString arquivo = ArquivoFixture(S("loggers/EstacaoDiaria.dat"));
    ASSERT_TRUE(QFile::exists(arquivo)) << FaltaFixture(arquivo).toStdString();
    // Its fields as the splitting reads them.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    ASSERT_GT(linhas.size(), 5);
    const QStringList primeira = TImportarArquivoTexto::SepararCampos(QLatin1Char(','), linhas[4]);
    ASSERT_EQ(primeira.size(), 24);
    EXPECT_EQ(primeira[0], S("2023-06-01 00:00:00"));
    EXPECT_EQ(primeira[2], S("12.61"));
    EXPECT_EQ(primeira[5], S("2023-05-31 14:15:00"));
    EXPECT_EQ(TImportarArquivoTexto::SepararCampos(QLatin1Char(','), linhas[3]).value(0), S(""));

    m_contador = 0;
    EXPECT_FALSE(Ler(&TImportarArquivoTexto::ImportarCampbell, arquivo));
    // The heading lines passed, the first data line (line 5) refused.
    EXPECT_TRUE(m_mensagem.startsWith(S("linha 5: o terceiro campo, \"12.61\", não é um código de estação")))
        << m_mensagem.toStdString();
    EXPECT_EQ(m_contador, 0);
    EXPECT_EQ(Contar(S("Cotas24")), 0);
    EXPECT_EQ(Contar(S("Chuvas24")), 0);
}

// ---- Agsolver --------------------------------------------------------------------------------

QString Ags1(const char *data, const char *hora, const char *chuva)
{
    // Seven fields are needed, with the accumulated rain in the seventh. The semicolon at the end
    // opens an empty eighth one, which the reader accepts. Decimals have commas, which do no harm
    // since the delimiter is the semicolon. The texts are taken as Latin-1, so other characters
    // need a line written out by the test.
    return S("%1;%2;12,7;15,0;13,2;95,4;%3;").arg(QLatin1String(data), QLatin1String(hora), QLatin1String(chuva));
}

QString Ags2(const char *dataHora, const char *chuva)
{
    // Date and time are one column of the file but two fields, as the blank between them also
    // splits: eight fields, with the rain in the last. The 99999999 at the start is not where the
    // station is taken from; the rows go to the code in the file's name.
    return S("99999999;%1;12,3;27,0;24,5;44,4;%2").arg(QLatin1String(dataHora), QLatin1String(chuva));
}

// The station the rows of Agsolver and OTT files are filed under, which these readers find in the
// file's name.
constexpr int ESTACAO_PCD = 12345678;
// "PCD01" takes up five characters, so the eight digits of the station fall on characters 6 to 13,
// where the readers look for them. Some tests give the same name to Campbell files, which does not
// matter to them: their station is in each line.
const QString NOME_AGS = S("PCD01%1.txt").arg(ESTACAO_PCD);

// The rain is 0.70 - 0.50 = 0.2 and goes to the later hour; the reading at 09:30 does not take
// part. Hour 09 stays unwritten, without even a status, where the Campbell reader would have
// written one for its first reading.
TEST_F(LeitoresPCD, Agsolver1HourlyRainfallFromSuccessiveFullHours)
{
    const QString arquivo = Arquivo(NOME_AGS, {Ags1("2010-07-29", "09:00:00", "0,50"),
                                               Ags1("2010-07-29", "09:30:00", "0,60"),
                                               Ags1("2010-07-29", "10:00:00", "0,70")});
    ASSERT_TRUE(Ler(&TImportarArquivoTexto::ImportarAgsolver1, arquivo)) << m_mensagem.toStdString();
    EXPECT_TRUE(m_mensagem.isEmpty()) << m_mensagem.toStdString();
    // One day, from three lines: this reader counts days and not readings.
    EXPECT_EQ(m_contador, 1);
    EXPECT_EQ(Contar(S("Cotas24")), 0);
    ASSERT_EQ(Contar(S("Chuvas24")), 1);
    const QVariantMap dia = Dia(S("Chuvas24"), ESTACAO_PCD, 29, 7, 2010);
    ASSERT_FALSE(dia.isEmpty());
    EXPECT_EQ(HorasEscritas(dia, "Chuva"), QStringList{S("Chuva10")});
    EXPECT_DOUBLE_EQ(dia.value(S("Chuva10")).toDouble(), 0.2);
    EXPECT_EQ(dia.value(S("Chuva10Status")).toInt(), STATUS_REAL);
    EXPECT_EQ(dia.value(S("TipoMedicaoChuvas")).toInt(), 3);
    EXPECT_EQ(dia.value(S("NivelConsistencia")).toInt(), NIVEL_BRUTO);
    EXPECT_TRUE(dia.value(S("Total")).isNull());
}

TEST_F(LeitoresPCD, AgsolverDayAssembly)
{
    // The lines of a file and the day rows they must give, in the order of their identifiers. A
    // day with an empty list is a row that exists with no hour written.
    struct Caso {
        const char *nome;
        QStringList linhas;
        // Per expected day (day of July 2010): the hours written and their values.
        QList<std::pair<int, QList<std::pair<int, double>>>> dias;
    };
    // A difference needs two readings exactly one hour apart. Of the day in two stretches, 11:00
    // gets 2 - 1 = 1; 12:00 gets nothing, as the reading before it is the 30th's; and 13:00 gets 6
    // - 4 = 2. Hour 00 follows 23:00 only when its date is the next day. A day is the date and not
    // its text, so 2010-07-29 and 2010/07/29 share a row.
    const Caso casos[] = {
        {"23 h and the next day's 00 h give that day's hour 00",
         {Ags1("2010-07-29", "23:00:00", "1,0"), Ags1("2010-07-30", "00:00:00", "1,5")},
         {{29, {}}, {30, {{0, 0.5}}}}},
        {"a missing hour gives nothing to the hours around it",
         {Ags1("2010-07-29", "10:00:00", "1,0"), Ags1("2010-07-29", "12:00:00", "1,5")},
         {{29, {}}}},
        {"the markers are passed over",
         {S("##"), S("PPOL"), Ags1("2010-07-29", "10:00:00", "1,0"), S("##"), Ags1("2010-07-29", "11:00:00", "1,25"),
          S("Fim dos dados...")},
         {{29, {{11, 0.25}}}}},
        {"one full-hour reading gives a day without values", {Ags1("2010-07-29", "10:00:00", "1,0")}, {{29, {}}}},
        {"the counter rolled over at 25.6",
         {Ags1("2010-07-29", "10:00:00", "25,4"), Ags1("2010-07-29", "11:00:00", "0,2")},
         {{29, {{11, 0.4}}}}},
        {"a day in two stretches is one row with the hours of both",
         {Ags1("2010-07-29", "10:00:00", "1"), Ags1("2010-07-29", "11:00:00", "2"), Ags1("2010-07-30", "10:00:00", "3"),
          Ags1("2010-07-29", "12:00:00", "4"), Ags1("2010-07-29", "13:00:00", "6")},
         {{29, {{11, 1.0}, {13, 2.0}}}, {30, {}}}},
        {"a day written in two forms is one day",
         {Ags1("2010-07-29", "10:00:00", "1"), Ags1("2010/07/29", "11:00:00", "2")},
         {{29, {{11, 1.0}}}}},
        {"23 h and a 00 h days later give nothing",
         {Ags1("2010-07-29", "23:00:00", "1,0"), Ags1("2010-07-31", "00:00:00", "1,5")},
         {{29, {}}, {31, {}}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        NovoIntermediario();
        m_contador = 0;
        ASSERT_TRUE(Ler(&TImportarArquivoTexto::ImportarAgsolver1, Arquivo(NOME_AGS, c.linhas)));
        // The rollover from 25.4 to 0.2 leaves no note with this reader, while the Agsolver 2
        // reader tells it in the file's message.
        EXPECT_TRUE(m_mensagem.isEmpty()) << m_mensagem.toStdString();
        EXPECT_EQ(m_contador, c.dias.size());
        const QList<QVariantMap> linhas = Linhas(S("SELECT * FROM Chuvas24 ORDER BY RegistroID"));
        ASSERT_EQ(linhas.size(), c.dias.size());
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            // Row and expected day are matched by position, so the test also checks that
            // identifiers rise with the dates.
            const auto &[dia, horas] = c.dias[i];
            EXPECT_EQ(ValorParaData(linhas[i].value(S("Data"))), ::Dia(dia, 7, 2010));
            EXPECT_EQ(linhas[i].value(S("EstacaoCodigo")).toInt(), ESTACAO_PCD);
            QStringList esperadas;
            for (const auto &[hora, valor] : horas) {
                esperadas << H("Chuva", hora);
                EXPECT_NEAR(linhas[i].value(H("Chuva", hora)).toDouble(), valor, 1e-12);
            }
            // The whole list of hours is compared, which also catches an hour written where none
            // was expected; the values alone would not show it.
            EXPECT_EQ(HorasEscritas(linhas[i], "Chuva"), esperadas);
        }
    }
}

// Day, month and hour may have one digit or two, and blanks before the first field do not shift
// the others. The values are 2.0 - 1.6 = 0.4 on the 4th and 2.5 - 2.0 = 0.5 on the 14th; the first
// reading of the 14th has no reading of the hour before and gives none.
TEST_F(LeitoresPCD, Agsolver2ReadsTheStationDateAndTimeLayout)
{
    const QString arquivo = Arquivo(NOME_AGS, {S("  ") + Ags2("4/9/2010 17:00", "1,6"), Ags2("4/9/2010 18:00", "2,0"),
                                               Ags2("14/09/2010 9:00", "2,0"), Ags2("14/09/2010 10:00", "2,5")});
    ASSERT_TRUE(Ler(&TImportarArquivoTexto::ImportarAgsolver2, arquivo)) << m_mensagem.toStdString();
    EXPECT_TRUE(m_mensagem.isEmpty()) << m_mensagem.toStdString();
    EXPECT_EQ(m_contador, 2);
    EXPECT_NEAR(Dia(S("Chuvas24"), ESTACAO_PCD, 4, 9, 2010).value(S("Chuva18")).toDouble(), 0.4, 1e-12);
    EXPECT_NEAR(Dia(S("Chuvas24"), ESTACAO_PCD, 14, 9, 2010).value(S("Chuva10")).toDouble(), 0.5, 1e-12);
}

TEST_F(LeitoresPCD, Agsolver2FallOfTheSmallCounterIsNotedAsTheFilesMessage)
{
    // The second line is a fall of the small counter, 25.6 - 25.4 + 0.2 = 0.4, and the third is no
    // data line. The file is still accepted, and both things are told in one message.
    const QString arquivo =
        Arquivo(NOME_AGS, {Ags2("14/9/2010 17:00", "25,4"), Ags2("14/9/2010 18:00", "0,2"), S("lixo")});
    ASSERT_TRUE(Ler(&TImportarArquivoTexto::ImportarAgsolver2, arquivo));
    EXPECT_NEAR(Dia(S("Chuvas24"), ESTACAO_PCD, 14, 9, 2010).value(S("Chuva18")).toDouble(), 0.4, 1e-12);
    // The notes replace what the message held; the line that could not be
    // read is still named after them.
    EXPECT_EQ(m_mensagem, S("Erro de Dado: Precipitação Atual: 0,2 Precipitação anterior:25,4 Leitura da linha com "
                            "falha. Linha 3: a linha tem 1 campo, e são precisos 8."));
}

TEST_F(LeitoresPCD, AgsolverLinesThatCannotBeReadAreEachNamedAndTheFileGoesOn)
{
    // The readings at 09:00 and 10:00 have three bad lines between them and are still taken as one
    // hour apart: 0.70 - 0.50 = 0.2. The line with "abc" also says 10:00, but does not use up that
    // hour.
    const QString arquivo = Arquivo(NOME_AGS, {Ags1("2010-07-29", "09:00:00", "0,50"), S("2010-07-29"),
                                               Ags1("2010-07-29", "xx:00:00", "0,6"), Ags1("2010-07-29", "10:00:00", "abc"),
                                               Ags1("2010-07-29", "10:00:00", "0,70")});
    ASSERT_TRUE(Ler(&TImportarArquivoTexto::ImportarAgsolver1, arquivo));
    EXPECT_EQ(m_mensagem, S("Leitura da linha com falha. Linha 2: a linha tem 1 campo, e são precisos 7. Linha 3: a hora "
                            "\"xx:00:00\" não está na forma hh:mm ou hh:mm:ss. Linha 4: a chuva acumulada \"abc\" não é "
                            "um número."));
    EXPECT_DOUBLE_EQ(Dia(S("Chuvas24"), ESTACAO_PCD, 29, 7, 2010).value(S("Chuva10")).toDouble(), 0.2);
}

// Every line of a logger file that cannot be read is told, whichever reader
// reads it: in the file's message (the log) by its number and why, and as a
// memo line of its own; the readable lines around them are stored.
TEST_F(LeitoresPCD, EveryUnreadableLineOfEveryReaderIsNamedWithItsCause)
{
    // Number of a bad line, counted from 1 with the heading lines included, and the reason
    // expected for it.
    struct TLinhaRuim {
        int numero;
        const char *motivo;
    };
    // A reader with a file that has good lines on both sides of the bad ones. An hour written by
    // the last line shows that the reading went on to the end of the file.
    struct Caso {
        const char *nome;
        Leitor leitor;
        QStringList linhas;
        QList<TLinhaRuim> ruins;
        const char *tabela;
        const char *coluna;  // an hour a line after the bad ones wrote
        int estacao;
    };
    // Each reader has its own number of needed fields: nine for Campbell, eight for Agsolver 2 and
    // three for this OTT heading with one sensor, where date and time count as two. The Agsolver 2
    // hour has a value because its readings at 16:00 and 17:00 are an hour apart once the lines
    // between them are left out.
    const Caso casos[] = {
        {"Campbell", &TImportarArquivoTexto::ImportarCampbell,
         CABECALHO_TOA5 + QStringList{Toa5("2010-09-22 17:00:00", "60472235", "144.6", "1.8"),
                                      Toa5("2010-09-31 18:00:00", "60472235", "145.0", "2.0", 1),
                                      S("\"2010-09-22 19:00:00\",2,\"60472235\",13.19,31.72,900,145,0"),
                                      Toa5("2010-09-22 25:00:00", "60472235", "145.2", "2.1", 3),
                                      Toa5("2010-09-22 20:00:00", "60472235", "146", "2.9", 4)},
         {{6, "a data e hora \"2010-09-31 18:00:00\" não existem"}, {7, "a linha tem 8 campos, e são precisos 9"},
          {8, "a data e hora \"2010-09-22 25:00:00\" não existem"}},
         "Cotas24", "Cota20", 60472235},
        {"Agsolver 2", &TImportarArquivoTexto::ImportarAgsolver2,
         {Ags2("14/9/2010 16:00", "1,0"), S("99999999;14/9/2010"), Ags2("14/9/2010 1x:00", "1,1"),
          Ags2("14/9/2010 17:00", "1x"), Ags2("14/9/2010 17:00", "1,2")},
         {{2, "a linha tem 2 campos, e são precisos 8"}, {3, "a hora \"1x:00\" não está na forma hh:mm ou hh:mm:ss"},
          {4, "a chuva acumulada \"1x\" não é um número"}},
         "Chuvas24", "Chuva17", ESTACAO_PCD},
        {"OTT", &TImportarArquivoTexto::ImportarOTT,
         {S("Date/Time;2"), S("13/5/2011 16:00;140"), S("13/5/2011"), S("13/5/2011 16:x0;141"),
          S("13/5/2011 16:00;14y"), S("13/5/2011 17:00;142")},
         {{3, "a linha tem 1 campo, e são precisos 3"}, {4, "a hora \"16:x0\" não está na forma hh:mm ou hh:mm:ss"},
          {5, "a cota \"14y\" não é um número"}},
         "Cotas24", "Cota17", ESTACAO_PCD},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        NovoIntermediario();
        ASSERT_TRUE(Ler(c.leitor, Arquivo(NOME_AGS, c.linhas))) << m_mensagem.toStdString();
        // The same reasons are put into two forms: one running text for the file's message, and
        // for the memo one entry per line that also names the file.
        QString detalhes;
        QStringList avisos;
        for (const TLinhaRuim &r : c.ruins) {
            detalhes += S(" Linha %1: %2.").arg(r.numero).arg(S(r.motivo));
            avisos << S("linha %1 do arquivo %2 ignorada: %3.").arg(r.numero).arg(NOME_AGS, S(r.motivo));
        }
        // Only the start is compared, so a remark that follows the bad lines does not fail the
        // case, while a missing, added or reordered line among them does.
        EXPECT_TRUE(m_mensagem.startsWith(S("Leitura da linha com falha.") + detalhes)) << m_mensagem.toStdString();
        EXPECT_EQ(m_conversor.AvisosArquivoPCD, avisos);
        const QList<QVariantMap> linhas =
            Linhas(S("SELECT * FROM ") + QLatin1String(c.tabela) + S(" WHERE EstacaoCodigo = ?"), {c.estacao});
        // A second row would mean that a bad line had split the day.
        ASSERT_EQ(linhas.size(), 1);
        EXPECT_FALSE(linhas.first().value(QLatin1String(c.coluna)).isNull());
    }
}

// A day whose lines are broken by a line that is not stored as written (an
// impossible date, here) stays one row of its station and day, the hours of
// its good lines in it; the line is named with its number and why. A hour
// of one digit is read as its hour, its rainfall on it and not on the next.
TEST_F(LeitoresPCD, EveryReaderNamesTheLinesItLeavesAndKeepsEachDayOneRow)
{
    // Like the test before it, but with the exact message and the values of each hour, so that a
    // skipped line can be seen to leave no mark on the sums of its neighbours.
    struct Caso {
        const char *nome;
        Leitor leitor;
        QStringList linhas;
        QStringList nomeadas;  // "Linha n: why"
        const char *tabela;
        int estacao;
        QList<std::pair<int, double>> horas;  // of 30 April 2011 (Campbell: 10 April 2024)
    };
    // A skipped line is no base for the next: in the second Campbell case 09:00 gets 1.75 - 1.0 =
    // 0.75, not the 0.25 it would have after the 1.5 of the impossible day. For Agsolver, 12:00
    // gets 2.0 - 1.5 = 0.5 and passes over the 1.6. The OTT levels are stored as read, with no
    // difference taken.
    const Caso casos[] = {
        {"Campbell, an hour of one digit", &TImportarArquivoTexto::ImportarCampbell,
         CABECALHO_TOA5 + QStringList{Toa5("2024-04-10 08:00:00", "60472235", "10", "1.0"),
                                      Toa5("2024-04-10 9:00:00", "60472235", "11", "1.5", 1),
                                      Toa5("2024-04-10 10:00:00", "60472235", "12", "1.75", 2)},
         {}, "Chuvas24", 60472235, {{9, 0.5}, {10, 0.25}}},
        {"Campbell, an impossible day between two hours", &TImportarArquivoTexto::ImportarCampbell,
         CABECALHO_TOA5 + QStringList{Toa5("2024-04-10 08:00:00", "60472235", "10", "1.0"),
                                      Toa5("2024-04-31 09:00:00", "60472235", "11", "1.5", 1),
                                      Toa5("2024-04-10 09:00:00", "60472235", "12", "1.75", 2)},
         {S("Linha 6: a data e hora \"2024-04-31 09:00:00\" não existem")}, "Chuvas24", 60472235,
         {{9, 0.75}}},
        {"Agsolver 1", &TImportarArquivoTexto::ImportarAgsolver1,
         {Ags1("2011-04-30", "10:00:00", "1,0"), Ags1("2011-04-30", "11:00:00", "1,5"),
          Ags1("2011-04-31", "11:30:00", "1,6"), Ags1("2011-04-30", "12:00:00", "2,0"),
          Ags1("2011-04-30", "13:00:00", "2,25")},
         {S("Linha 3: a data \"2011-04-31\" não existe")}, "Chuvas24", ESTACAO_PCD,
         {{11, 0.5}, {12, 0.5}, {13, 0.25}}},
        {"Agsolver 2", &TImportarArquivoTexto::ImportarAgsolver2,
         {Ags2("30/4/2011 10:00", "1,0"), Ags2("30/4/2011 11:00", "1,5"), Ags2("31/4/2011 11:00", "1,6"),
          Ags2("30/04/2011 12:00", "2,0"), Ags2("30/4/2011 13:00", "2,25")},
         {S("Linha 3: a data \"31/4/2011\" não existe")}, "Chuvas24", ESTACAO_PCD,
         {{11, 0.5}, {12, 0.5}, {13, 0.25}}},
        {"OTT", &TImportarArquivoTexto::ImportarOTT,
         {S("Date/Time;2"), S("30/4/2011 10:00;140"), S("30/4/2011 11:00;141"), S("31/4/2011 12:00;150"),
          S("30/4/2011 12:00;142"), S("30/4/2011 13:00;143")},
         {S("Linha 4: a data \"31/4/2011\" não existe")}, "Cotas24", ESTACAO_PCD,
         {{10, 140}, {11, 141}, {12, 142}, {13, 143}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        NovoIntermediario();
        ASSERT_TRUE(Ler(c.leitor, Arquivo(NOME_AGS, c.linhas))) << m_mensagem.toStdString();
        // Compared whole: with no line named the message must be empty, without even the opening
        // sentence.
        EXPECT_EQ(m_mensagem, c.nomeadas.isEmpty() ? QString()
                                                   : S("Leitura da linha com falha. ") + c.nomeadas.join(S(". "))
                                                         + S("."));
        EXPECT_EQ(m_conversor.AvisosArquivoPCD.size(), c.nomeadas.size());
        const QList<QVariantMap> linhas =
            Linhas(S("SELECT * FROM ") + QLatin1String(c.tabela) + S(" WHERE EstacaoCodigo = ?"), {c.estacao});
        ASSERT_EQ(linhas.size(), 1);
        // The case's name decides two things here, the expected date and the hour left out of the
        // comparison, so a new Campbell case must have a name that starts with that word.
        const bool campbell = QLatin1String(c.nome).startsWith(QLatin1String("Campbell"));
        EXPECT_EQ(ValorParaData(linhas[0].value(S("Data"))), campbell ? ::Dia(10, 4, 2024) : ::Dia(30, 4, 2011));
        const char *prefixo = QLatin1String(c.tabela) == S("Cotas24") ? "Cota" : "Chuva";
        QStringList esperadas;
        for (const auto &[hora, valor] : c.horas) {
            esperadas << H(prefixo, hora);
            EXPECT_NEAR(linhas[0].value(H(prefixo, hora)).toDouble(), valor, 1e-9) << hora;
        }
        QStringList escritas = HorasEscritas(linhas[0], prefixo);
        // Campbell writes the hour of the first reading too, without rainfall.
        if (campbell)
            escritas.removeAll(H(prefixo, 8));
        EXPECT_EQ(escritas, esperadas);
    }
}

TEST_F(LeitoresPCD, AgsolverTimeFieldForms)
{
    // A reading at the hour before, then one whose time is the text: read at
    // a full hour (the difference goes to that hour), read at another minute
    // (left out), or not read (noted).
    enum Lida { Cheia, OutroMinuto, Falha };
    // A time as written in the file, how it must be taken, and its hour. For the times that fail
    // the hour serves only to place the good reading before them.
    struct Caso {
        const char *hora;
        Lida lida;
        int h;
    };
    // What the table settles: the hour may have one or two digits, minutes and seconds must have
    // exactly two; a fraction may be empty but holds digits only and comes once; blanks inside
    // quotes are dropped. 10:59:59 is in the form and is not rounded to 11:00.
    const Caso casos[] = {
        {"10:00", Cheia, 10},
        {"10:00:00", Cheia, 10},
        {"10:00:00.25", Cheia, 10},
        {"10:00:00.", Cheia, 10},
        {"9:00", Cheia, 9},
        {"\" 10:00:00 \"", Cheia, 10},
        {"23:00", Cheia, 23},
        {"10:30", OutroMinuto, 10},
        {"10:59:59", OutroMinuto, 10},
        {"100:00", Falha, 10},
        {"10:0", Falha, 10},
        {"10:000", Falha, 10},
        {"10:00:0", Falha, 10},
        {"10:00:000", Falha, 10},
        {"10:00:00.5x", Falha, 10},
        {"10:00:00.5.5", Falha, 10},
        {"10:00x", Falha, 10},
        {"10:00:", Falha, 10},
        {"+10:00", Falha, 10},
        {"10.00", Falha, 10},
        {":00", Falha, 10},
        {"24:00", Falha, 10},
        {"10:60", Falha, 10},
        {"\xD9\xA1\xD9\xA0:00", Falha, 10},          // Arabic-Indic digits
        {"\xEF\xBC\x91\xEF\xBC\x90:00", Falha, 10},  // full-width digits
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.hora);
        NovoIntermediario();
        // The hour before, with two digits: 09:00:00 for 10 and 08:00:00 for 9. It gives the
        // tested line a reading to be compared with, so an accepted full hour yields 0.70 - 0.50 =
        // 0.2.
        const QString anterior = S("%1:00:00").arg(c.h - 1, 2, 10, QLatin1Char('0'));
        // The second line is written out instead of using Ags1, whose Latin-1 reading would break
        // up the digits of other scripts before they reached the file.
        const QString arquivo = Arquivo(NOME_AGS, {Ags1("2010-07-29", anterior.toLatin1().constData(), "0,50"),
                                                   S("2010-07-29;%1;12,7;15,0;13,2;95,4;0,70;").arg(S(c.hora))});
        ASSERT_TRUE(Ler(&TImportarArquivoTexto::ImportarAgsolver1, arquivo)) << m_mensagem.toStdString();
        const QVariantMap dia = Dia(S("Chuvas24"), ESTACAO_PCD, 29, 7, 2010);
        if (c.lida == Cheia) {
            EXPECT_TRUE(m_mensagem.isEmpty()) << m_mensagem.toStdString();
            EXPECT_EQ(HorasEscritas(dia, "Chuva"), QStringList{H("Chuva", c.h)});
            EXPECT_DOUBLE_EQ(dia.value(H("Chuva", c.h)).toDouble(), 0.2);
        } else {
            // A reading at another minute is well formed and passes in silence; only a time that
            // could not be read is told.
            if (c.lida == Falha)
                EXPECT_TRUE(m_mensagem.startsWith(S("Leitura da linha com falha. Linha 2: ")))
                    << m_mensagem.toStdString();
            else
                EXPECT_EQ(m_mensagem, QString());
            EXPECT_TRUE(HorasEscritas(dia, "Chuva").isEmpty());
        }
    }
}

// A line whose date is no day, or not in its reader's form, is named with
// its number and why; the lines of the days around it are stored.
TEST_F(LeitoresPCD, AgsolverLineWhoseDateCannotBeReadIsNamed)
{
    // Each reader gets one date of the right form that is no day, and one of a form it does not
    // take, both between two good days. The expected reasons differ in that: the first does not
    // exist, the second is not in the form.
    struct Caso {
        Leitor leitor;
        QStringList linhas;
        QString motivo2, motivo3;
    };
    const Caso casos[] = {
        {&TImportarArquivoTexto::ImportarAgsolver1,
         {Ags1("2010-07-29", "10:00:00", "1"), Ags1("2010-13-30", "10:00:00", "2"), Ags1("29-07-2010", "11:00:00", "3"),
          Ags1("2010-07-31", "10:00:00", "4")},
         S("a data \"2010-13-30\" não existe"), S("a data \"29-07-2010\" não está na forma aaaa-mm-dd")},
        {&TImportarArquivoTexto::ImportarAgsolver2,
         {Ags2("29/7/2010 10:00", "1"), Ags2("30/13/2010 10:00", "2"), Ags2("30.7.2010 11:00", "3"),
          Ags2("31/7/2010 10:00", "4")},
         S("a data \"30/13/2010\" não existe"), S("a data \"30.7.2010\" não está na forma dd/mm/aaaa")},
    };
    for (const Caso &c : casos) {
        // The cases have no name, so their position in the table marks the failure.
        SCOPED_TRACE(&c - casos);
        NovoIntermediario();
        m_contador = 0;
        ASSERT_TRUE(Ler(c.leitor, Arquivo(NOME_AGS, c.linhas)));
        EXPECT_EQ(m_mensagem,
                  S("Leitura da linha com falha. Linha 2: %1. Linha 3: %2.").arg(c.motivo2, c.motivo3));
        EXPECT_EQ(m_contador, 2);
        EXPECT_EQ(Contar(S("Chuvas24")), 2);
        EXPECT_FALSE(Dia(S("Chuvas24"), ESTACAO_PCD, 29, 7, 2010).isEmpty());
        EXPECT_FALSE(Dia(S("Chuvas24"), ESTACAO_PCD, 31, 7, 2010).isEmpty());
        // The line of another form is the one at 11:00. If the Agsolver 1 reader took 29-07-2010
        // for the 29th of July, it would follow that day's 10:00 and put 3 - 1 = 2 in this column.
        EXPECT_EQ(Valor(S("SELECT COUNT(*) FROM Chuvas24 WHERE Chuva11 IS NOT NULL")).toInt(), 0);
    }
}

TEST_F(LeitoresPCD, FileNameWithoutAStationStoresNothing)
{
    // The list's type is spelled out because each name has two overloads, one with a path and one
    // with a TDBanco; a plain list in braces would give the compiler nothing to choose by.
    for (Leitor leitor : std::initializer_list<Leitor>{&TImportarArquivoTexto::ImportarAgsolver1,
                                                       &TImportarArquivoTexto::ImportarAgsolver2,
                                                       &TImportarArquivoTexto::ImportarOTT}) {
        // Characters 6 to 13 are "ABC45678": eight of them, but not all digits. The content has an
        // OTT heading and a good Agsolver 1 line, and the message names only the file's name as
        // the reason.
        const QString arquivo = Arquivo(S("PCD01ABC45678.txt"), {S("Date/Time 2 10"), Ags1("2010-07-29", "10:00:00", "1")});
        m_contador = 0;
        EXPECT_FALSE(Ler(leitor, arquivo));
        // The log names the file on the line above its message.
        EXPECT_EQ(m_mensagem, S("o nome do arquivo não traz o código da estação (oito algarismos) nos caracteres 6 a "
                                "13."));
        EXPECT_EQ(m_contador, 0);
        EXPECT_EQ(Contar(S("Chuvas24")), 0);
    }
}

// Three readers write into one database, and each must number its rows past those already there.
// The first two files have the same two dates on purpose, so that only station and identifier keep
// their rows apart.
TEST_F(LeitoresPCD, FilesOfOneRunNeverShareAnIdentifier)
{
    ASSERT_TRUE(Ler(&TImportarArquivoTexto::ImportarAgsolver1,
                    Arquivo(NOME_AGS, {Ags1("2010-07-29", "10:00:00", "1"), Ags1("2010-07-30", "10:00:00", "1")})));
    ASSERT_TRUE(Ler(&TImportarArquivoTexto::ImportarAgsolver2,
                    Arquivo(S("PCD0187654321.txt"), {Ags2("29/7/2010 10:00", "1"), Ags2("30/7/2010 10:00", "1")})));
    ASSERT_TRUE(Ler(&TImportarArquivoTexto::ImportarCampbell,
                    Arquivo(S("c.dat"), CABECALHO_TOA5 + QStringList{Toa5("2010-09-22 20:00:00", "60472235", "1", "1")})));
    // Two days from each Agsolver file and one reading from the Campbell file. Here it equals the
    // number of rains rows only because that single reading makes a row of its own.
    EXPECT_EQ(m_contador, 5);
    EXPECT_EQ(Contar(S("Chuvas24")), 5);
    EXPECT_EQ(Valor(S("SELECT COUNT(DISTINCT RegistroID) FROM Chuvas24")).toInt(), 5);
}

TEST_F(LeitoresPCD, FilesOfOneRunGoThroughTheCallersConnectionLeftOpenWithNoTransaction)
{
    using LeitorBanco = bool (TImportarArquivoTexto::*)(const QString &, TDBanco &, int &, QString &);
    // Given its kind and its file but not opened: the first reader with something to store has to
    // connect it. The readers are called straight on this object and not through Ler, which passes
    // only a path.
    TDBanco banco;
    banco.TipoBanco = tbdArquivoAccess;
    banco.FonteDados = m_intermediario;
    const QString refusado = Arquivo(S("PCD01ABC45678.txt"), {Ags1("2010-07-29", "10:00:00", "1")});
    // A reader, its file, whether it is accepted and how many rains rows it adds. The order of the
    // cases matters, since they share one database and one connection.
    struct Caso {
        const char *nome;
        LeitorBanco leitor;
        QString arquivo;
        bool lido;
        int guardados;
    };
    // The connection is made by the first file that stores rows and serves
    // the others; a refused file leaves it as it was.
    const Caso casos[] = {
        {"refused before any connection", &TImportarArquivoTexto::ImportarAgsolver1, refusado, false, 0},
        {"Agsolver 1", &TImportarArquivoTexto::ImportarAgsolver1,
         Arquivo(NOME_AGS, {Ags1("2010-07-29", "10:00:00", "1"), Ags1("2010-07-30", "10:00:00", "1")}), true, 2},
        {"refused on the open connection", &TImportarArquivoTexto::ImportarOTT, refusado, false, 0},
        {"Agsolver 2", &TImportarArquivoTexto::ImportarAgsolver2,
         Arquivo(S("PCD0187654321.txt"), {Ags2("29/7/2010 10:00", "1")}), true, 1},
        {"Campbell", &TImportarArquivoTexto::ImportarCampbell,
         Arquivo(S("c.dat"), CABECALHO_TOA5 + QStringList{Toa5("2010-09-22 20:00:00", "60472235", "1", "1")}), true, 1},
    };
    // Rows stored up to now over all the cases; the database is not replaced between them.
    int total = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QString mensagem;
        const int antes = m_contador;
        EXPECT_EQ((m_conversor.*c.leitor)(c.arquivo, banco, m_contador, mensagem), c.lido) << mensagem.toStdString();
        EXPECT_EQ(m_contador - antes, c.guardados);
        total += c.guardados;
        // Open from the first file that stored rows onwards. The first case is refused while the
        // total is zero, so it must not have connected; the third is refused later and must not
        // have closed what it found open.
        EXPECT_EQ(banco.Conectado(), total > 0);
        // Whatever a reader began it has ended before it returns, after a refusal as well; a
        // transaction left open would take in the rows of the next file.
        EXPECT_FALSE(banco.EmTransacao());
        // Dropped so that the counts below are made anew on the file, and not on what an earlier
        // case had already read. They see the rows from outside the readers' connection, which
        // shows that those were committed.
        m_leitura.reset();
        EXPECT_EQ(Contar(S("Chuvas24")), total);
        EXPECT_EQ(Valor(S("SELECT COUNT(DISTINCT RegistroID) FROM Chuvas24")).toInt(), total);
    }
    EXPECT_EQ(banco.FonteDados, m_intermediario);
}

// ---- Every reader ------------------------------------------------------------------------------

// A last line that no line break ends may have lost part of a value (a stage
// of 165.5 read as 16, an accumulator of 3.2 as 3): every reader leaves it
// out, tells it in the file's message and as a memo line, and stores the
// lines before it.
TEST_F(LeitoresPCD, CutLastLineIsToldAndNotStoredByEveryReader)
{
    // The whole lines of a file and its cut last one, with two hours to look at: one that a whole
    // line wrote, and the one the cut line would have written.
    struct Caso {
        const char *nome;
        Leitor leitor;
        QStringList linhas;   // whole lines, then the cut one
        QString cortada;
        const char *tabela;
        int estacao;
        const char *guardada; // hour column of a whole line, and its value
        double valor;
        const char *ausente;  // hour column the cut line would have written
    };
    // A last line of stage 165.5 and rain 12.5, from which the case takes off the final digit.
    // What is left, 12., still has its nine fields, so only the absent line break can tell that
    // something is gone.
    const QString toa5 = Toa5("2010-09-22 22:00:00", "60472235", "165.5", "12.5", 2);
    // The cut lines still have as many fields as their readers need, with numbers that can be
    // read: 1 for a rain of ten and more, 3 for 3,2 and 16 for a stage. The kept hours are 10.7 -
    // 10.5 = 0.2 and 3.1 - 3.0 = 0.1. The OTT heading has sensor 10 before sensor 2, so the stage
    // is the last value of its lines.
    const Caso casos[] = {
        {"Campbell", &TImportarArquivoTexto::ImportarCampbell,
         CABECALHO_TOA5 + QStringList{Toa5("2010-09-22 20:00:00", "60472235", "144.6", "11.8"),
                                      Toa5("2010-09-22 21:00:00", "60472235", "145.1", "12.3", 1)},
         toa5.left(toa5.size() - 1), "Cotas24", 60472235, "Cota21", 145.1, "Cota22"},
        {"Agsolver 1", &TImportarArquivoTexto::ImportarAgsolver1,
         {Ags1("2010-07-29", "09:00:00", "10,5"), Ags1("2010-07-29", "10:00:00", "10,7")},
         S("2010-07-29;11:00:00;12,7;15,0;13,2;95,4;1"), "Chuvas24", ESTACAO_PCD, "Chuva10", 0.2, "Chuva11"},
        {"Agsolver 2", &TImportarArquivoTexto::ImportarAgsolver2,
         {Ags2("14/9/2010 17:00", "3,0"), Ags2("14/9/2010 18:00", "3,1")},
         Ags2("14/9/2010 19:00", "3,2").chopped(2), "Chuvas24", ESTACAO_PCD, "Chuva18", 0.1, "Chuva19"},
        {"OTT", &TImportarArquivoTexto::ImportarOTT,
         {S("Date/Time 10 2"), S("13/5/2011 17:00 0,2 165,0"), S("13/5/2011 18:00 0,0 165,5")},
         S("13/5/2011 19:00 0,4 16"), "Cotas24", ESTACAO_PCD, "Cota18", 165.5, "Cota19"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        NovoIntermediario();
        m_contador = 0;
        // The cut line comes after all the others, and the four Campbell heading lines are in the
        // list and count too.
        const int numero = int(c.linhas.size()) + 1;
        const QString arquivo = Arquivo(NOME_AGS, c.linhas + QStringList{c.cortada}, false);
        ASSERT_TRUE(Ler(c.leitor, arquivo)) << m_mensagem.toStdString();
        const QString motivo = S("a linha não termina com uma quebra de linha, o arquivo parece cortado");
        EXPECT_EQ(m_mensagem, S("Linha %1 ignorada: %2.").arg(numero).arg(motivo));
        EXPECT_EQ(m_conversor.AvisosArquivoPCD,
                  QStringList{S("linha %1 do arquivo %2 ignorada: %3.").arg(numero).arg(NOME_AGS, motivo)});
        // The newest day comes first, and the list gives an empty map if no row was stored, which
        // the assertion below then reports.
        const QVariantMap linha = Linhas(S("SELECT * FROM ") + QLatin1String(c.tabela) +
                                             S(" WHERE EstacaoCodigo = ? ORDER BY Data DESC"),
                                         {c.estacao})
                                      .value(0);
        ASSERT_FALSE(linha.isEmpty());
        EXPECT_NEAR(linha.value(QLatin1String(c.guardada)).toDouble(), c.valor, 1e-9);
        EXPECT_TRUE(linha.value(QLatin1String(c.ausente)).isNull());
        // The status is looked at too, as an hour written without a value would pass the check of
        // the column alone.
        EXPECT_TRUE(linha.value(QLatin1String(c.ausente) + S("Status")).isNull());

        // The same file with its line break: every line is read.
        NovoIntermediario();
        // The same text, now ended: it is taken as it stands, shortened number and all. The
        // message is not required to be empty, because the 3 of the Agsolver 2 file is below the
        // 3.1 before it, and that reader notes such a fall.
        ASSERT_TRUE(Ler(c.leitor, Arquivo(NOME_AGS, c.linhas + QStringList{c.cortada}))) << m_mensagem.toStdString();
        EXPECT_TRUE(m_conversor.AvisosArquivoPCD.isEmpty());
        EXPECT_FALSE(m_mensagem.contains(motivo)) << m_mensagem.toStdString();
    }
    // A file whose last line is only blanks without a line break lost nothing.
    NovoIntermediario();
    // The last line lacks its line break here as well, but it has only blanks, so there is no
    // value that could have been cut.
    ASSERT_TRUE(Ler(&TImportarArquivoTexto::ImportarAgsolver1,
                    Arquivo(NOME_AGS, {Ags1("2010-07-29", "09:00:00", "0,50"), Ags1("2010-07-29", "10:00:00", "0,70"),
                                       S("  ")},
                            false)));
    EXPECT_TRUE(m_mensagem.isEmpty()) << m_mensagem.toStdString();
    EXPECT_TRUE(m_conversor.AvisosArquivoPCD.isEmpty());
}

// ---- OTT ---------------------------------------------------------------------------------------

TEST_F(LeitoresPCD, OTTExampleOfTheWindowGivesItsValues)
{
    // The numbers of the heading say which sensor each column is: 10 is the rain, and 2 and 14 are
    // levels. The empty line is passed over without a remark, the reading at 17:15 is left out,
    // and a time with seconds is read like one without.
    const QString arquivo = Arquivo(NOME_AGS, {S("Date/Time              2     10    14"),
                                               S("13/5/2011 17:00 147,4  1,6  146,5"), S(""),
                                               S("13/5/2011 17:15 148,0  0,2  147,0"),
                                               S("13/5/2011 18:00:00 147,9  0,0  147,2")});
    ASSERT_TRUE(Ler(&TImportarArquivoTexto::ImportarOTT, arquivo)) << m_mensagem.toStdString();
    EXPECT_TRUE(m_mensagem.isEmpty()) << m_mensagem.toStdString();
    EXPECT_EQ(m_contador, 1);
    const QVariantMap cotas = Dia(S("Cotas24"), ESTACAO_PCD, 13, 5, 2011);
    const QVariantMap chuvas = Dia(S("Chuvas24"), ESTACAO_PCD, 13, 5, 2011);
    // The level of sensor 14 (further right than 2), the readings themselves.
    EXPECT_EQ(HorasEscritas(cotas, "Cota"), (QStringList{S("Cota17"), S("Cota18")}));
    EXPECT_DOUBLE_EQ(cotas.value(S("Cota17")).toDouble(), 146.5);
    EXPECT_DOUBLE_EQ(cotas.value(S("Cota18")).toDouble(), 147.2);
    EXPECT_EQ(cotas.value(S("TipoMedicaoCotas")).toInt(), 3);
    // The rain is stored as read. The two values, 1.6 and then 0.0, would be a fall if they were
    // accumulated, and the second hour would then not be zero.
    EXPECT_DOUBLE_EQ(chuvas.value(S("Chuva17")).toDouble(), 1.6);
    EXPECT_DOUBLE_EQ(chuvas.value(S("Chuva18")).toDouble(), 0.0);
    // The status shows that the zero was stored: a null hour would also have passed the comparison
    // with 0.0.
    EXPECT_EQ(chuvas.value(S("Chuva18Status")).toInt(), STATUS_REAL);
    // The stage and rainfall rows of one day share their identifier, though they are in two
    // tables.
    EXPECT_EQ(cotas.value(S("RegistroID")), chuvas.value(S("RegistroID")));
}

TEST_F(LeitoresPCD, OTTColumnsAndDays)
{
    // Semicolons, a lower-case heading, only sensor 2, a date that cannot be
    // read, and a line that cannot be read.
    const QString arquivo = Arquivo(NOME_AGS, {S("date/time;2"), S("13/5/2011 23:00;100,5"), S("14/5/2011 00:00;101"),
                                               S("14/5/2011 01:00"), S("32/5/2011 02:00;99")});
    ASSERT_TRUE(Ler(&TImportarArquivoTexto::ImportarOTT, arquivo));
    EXPECT_EQ(m_mensagem, S("Leitura da linha com falha. Linha 4: a linha tem 2 campos, e são precisos 3. Linha 5: a "
                            "data \"32/5/2011\" não existe."));
    EXPECT_EQ(m_contador, 2);
    // Without a column for sensor 10 no rainfall row is made, not even one with null hours.
    EXPECT_EQ(Contar(S("Chuvas24")), 0);
    EXPECT_EQ(Contar(S("Cotas24")), 2);
    EXPECT_DOUBLE_EQ(Dia(S("Cotas24"), ESTACAO_PCD, 14, 5, 2011).value(S("Cota00")).toDouble(), 101);
    EXPECT_DOUBLE_EQ(Dia(S("Cotas24"), ESTACAO_PCD, 13, 5, 2011).value(S("Cota23")).toDouble(), 100.5);
}

TEST_F(LeitoresPCD, OTTHeadingWithoutItsColumnsWritesNothing)
{
    // Three ways of having no usable heading: sensors but not the word Date/Time, the word but
    // none of the sensors 2, 10 and 14, and an empty first line. The data line below is good in
    // each case and must not be stored, because nothing says what its columns are.
    for (const char *cabecalho : {"Data Hora 2 10 14", "Date/Time 1 3 15", ""}) {
        SCOPED_TRACE(cabecalho);
        m_contador = 0;
        EXPECT_FALSE(Ler(&TImportarArquivoTexto::ImportarOTT,
                         Arquivo(NOME_AGS, {QLatin1String(cabecalho), S("13/5/2011 17:00 147,4  1,6  146,5")})));
        EXPECT_EQ(m_mensagem, SEM_DADOS);
        EXPECT_EQ(m_contador, 0);
        EXPECT_EQ(Contar(S("Cotas24")) + Contar(S("Chuvas24")), 0);
    }
}

} // namespace
