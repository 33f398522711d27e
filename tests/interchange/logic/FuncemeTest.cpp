// The FUNCEME import without its window: the file reader, the text
// normalisers, the packed coordinates and the distance, the matching of a
// folder with the inventory (grids, marks, counts, the report), the period,
// and the run: conversion into the intermediate database and import into the
// Importados area.
#include "FuncemeTeste.h"

#include "interchange/logic/ImportacaoFunceme.h"
#include "interchange/logic/ImportacaoTexto.h"
#include "interchange/logic/ImportarThread.h"

#include "common/UsuarioTeste.h"
#include "core/Conversoes.h"
#include "data/DArmazenador.h"
#include "shell/logic/ComandosBanco.h"

#include <QColor>

#include <cmath>
#include "common/TextoTeste.h"

namespace {

// ---- Reader ------------------------------------------------------------------------------------

TEST(ArquivoFunceme, DataLinesAreReadOrLeftOutWithTheirReason)
{
    const TPostoFunceme p{S("Quixadá"), S("AC. CEDRO"), S("-4.9711"), S("-39.0155")};
    // Fields of a data line, in order: municipality, name, latitude, longitude, year, month,
    // total, then 31 days, so 4 + 2 + 1 + 31 = 38. The total stands before the days, so the last
    // field of a line is day 31 and not the total. Cut to 20 fields, a line still holds days 1 to
    // 13.
    QStringList dias = DiasFunceme(2005, 2);
    QStringList ultimoDia = DiasFunceme(2005, 1);
    // Index 30 is day 31, the last field of the line. A bad number there shows that the check of
    // the days runs to the end of the line. January is used because it really has 31 days.
    ultimoDia[30] = S("1.2.3");
    // The no-value marks are matched as text: "888" and "888.00" come out as the number 888 below,
    // while "888.0" on 29 February comes out null. The blanks around 12.2 check that a field is
    // trimmed before it is read as a number.
    dias[0] = S("888");
    dias[1] = S("888.00");
    dias[2] = S(" 12.2 ");
    struct Caso {
        const char *nome;
        QString linha;
        TLinhaFunceme tipo;
        const char *motivo;
    };
    // A header and a blank line share one kind and give no reason, so a caller can pass over them
    // without a warning. A line that ends in ";" has a 39th, empty field and is refused, although
    // its 38 values are good. A line with the right field count is still refused for one
    // unreadable year, month, total or day, and the reason quotes the text as found.
    const Caso casos[] = {
        {"header", QString::fromLatin1(CABECALHO_FUNCEME), TLinhaFunceme::Cabecalho, ""},
        {"blank", S("   "), TLinhaFunceme::Cabecalho, ""},
        {"month", LinhaFunceme(p, 2005, 2, dias), TLinhaFunceme::Dados, ""},
        {"ends in ;", LinhaFunceme(p, 2005, 2, dias) + S(";"), TLinhaFunceme::Ignorada, "mais de 38 campos"},
        {"no month", S("Quixadá;AC. CEDRO;-4.9;-39.0;2005"), TLinhaFunceme::Ignorada,
         "a linha tem 5 campos, e são precisos 38"},
        {"cut to 20 fields", LinhaFunceme(p, 2005, 2, dias).section(QLatin1Char(';'), 0, 19), TLinhaFunceme::Ignorada,
         "a linha tem 20 campos, e são precisos 38"},
        {"the last day missing", LinhaFunceme(p, 2005, 2, dias).section(QLatin1Char(';'), 0, 36),
         TLinhaFunceme::Ignorada, "a linha tem 37 campos, e são precisos 38"},
        {"one field", S("Quixadá"), TLinhaFunceme::Ignorada, "a linha tem 1 campo, e são precisos 38"},
        {"empty year", LinhaFunceme(p, 2005, 2, dias).replace(S(";2005;"), S(";;")), TLinhaFunceme::Ignorada,
         "sem ano ou mês"},
        {"month 13", LinhaFunceme(p, 2005, 13, dias), TLinhaFunceme::Ignorada, "mês \"13\" inválido"},
        {"year text", LinhaFunceme(p, 2005, 2, dias).replace(S(";2005;"), S(";2OO5;")), TLinhaFunceme::Ignorada,
         "ano \"2OO5\" inválido"},
        {"day text", LinhaFunceme(p, 2005, 2, DiasFunceme(2005, 2)).replace(S(";4.2;"), S(";4,2;")),
         TLinhaFunceme::Ignorada, "dia 4 \"4,2\" inválido"},
        {"total text", LinhaFunceme(p, 2005, 2, dias, S("x")), TLinhaFunceme::Ignorada, "total \"x\" inválido"},
        {"last day text", LinhaFunceme(p, 2005, 1, ultimoDia), TLinhaFunceme::Ignorada, "dia 31 \"1.2.3\" inválido"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TMesFunceme mes;
        QString motivo;
        // The fields and the reason are fresh for each case, so a reason left over from an earlier
        // line cannot make a later one pass. Good lines must leave the reason empty.
        EXPECT_EQ(LerLinhaFunceme(c.linha, mes, motivo), c.tipo);
        EXPECT_EQ(motivo, S(c.motivo));
    }

    TMesFunceme mes;
    QString motivo;
    // The same line as the "month" case, now checked for its values. Dias counts from zero, so day
    // d is Dias[d - 1] and Dias[28] is the 29th. February still fills all 31 places, with nulls
    // after its last real day.
    ASSERT_EQ(LerLinhaFunceme(LinhaFunceme(p, 2005, 2, dias), mes, motivo), TLinhaFunceme::Dados);
    EXPECT_EQ(mes.Ano, 2005);
    EXPECT_EQ(mes.Mes, 2);
    EXPECT_DOUBLE_EQ(mes.Total, 123.4);
    EXPECT_DOUBLE_EQ(mes.Dias[0], 888);
    EXPECT_DOUBLE_EQ(mes.Dias[1], 888);
    EXPECT_DOUBLE_EQ(mes.Dias[2], 12.2);
    EXPECT_DOUBLE_EQ(mes.Dias[3], 4.2);
    EXPECT_TRUE(EhNulo(mes.Dias[4]));   // 999.0
    EXPECT_DOUBLE_EQ(mes.Dias[5], 0);
    EXPECT_TRUE(EhNulo(mes.Dias[28]));  // 888.0: 29 February 2005
    EXPECT_TRUE(EhNulo(mes.Dias[30]));
}

TEST(ArquivoFunceme, TheStationLineIsTheSecondLineInEitherEncoding)
{
    // The bytes e1 and c7 are á and Ç in Latin-1 and do not form valid UTF-8 here. A hexadecimal
    // escape takes in every hex digit that follows it, so the text works only because ";" and "U"
    // are not hex digits. A letter from A to F after the escape would change the byte and would
    // need a split literal.
    const QByteArray latin1 =
        QByteArray(CABECALHO_FUNCEME) + "\nQuixad\xe1;A\xc7UDE CEDRO;-4.97;-39.01;2005;1;0.0\n";
    TEstacaoArquivoFunceme e = EstacaoArquivoFunceme(TLinhasTexto(latin1));
    EXPECT_EQ(e.Municipio, S("Quixadá"));
    EXPECT_EQ(e.Nome, S("AÇUDE CEDRO"));
    EXPECT_EQ(e.Latitude, S("-4.97"));
    EXPECT_EQ(e.Longitude, S("-39.01"));
    // The same reading from UTF-8, with a short second line. A field counts here only when a ";"
    // closes it, so the last one, 345, is not taken as the latitude.
    e = EstacaoArquivoFunceme(TLinhasTexto(S("cabeçalho\nQuixadá; Posto ;345").toUtf8()));
    EXPECT_EQ(e.Municipio, S("Quixadá"));
    EXPECT_EQ(e.Nome, S(" Posto "));  // not trimmed
    EXPECT_EQ(e.Latitude, QString());  // no ";" after it
    // With the header alone there is no second line, and the four fields come back empty instead
    // of raising an error.
    e = EstacaoArquivoFunceme(TLinhasTexto(QByteArray(CABECALHO_FUNCEME)));
    EXPECT_TRUE(e.Municipio.isEmpty() && e.Nome.isEmpty() && e.Latitude.isEmpty() && e.Longitude.isEmpty());
}

// ---- Normalisers, coordinates, distance ------------------------------------------------------

TEST(NormalizacaoFunceme, EachNormaliserAsATable)
{
    using Rotina = void (*)(QString &);
    struct Caso {
        const char *rotina;
        Rotina f;
        const char *de;
        const char *para;
    };
    // RemoverAcentos changes the letters of its own table and leaves the rest as they are: è, ì,
    // ò, ù, ä, ë, ï, ö and ñ pass through, and so do outer blanks. The other two trim the ends.
    // ExpandirAbreviaturas ignores case but needs the full stop, so "STA" stays. "FAZ." becomes
    // "FAZENDA" plus a blank, which parts "faz.boa" properly but leaves two blanks in "FAZENDA
    // BOA VISTA". The matching tests rely on that double blank, so trimming it here changes which
    // stations are compatible.
    const Caso casos[] = {
        {"RemoverAcentos", RemoverAcentos, "Açude São João", "Acude Sao Joao"},
        {"RemoverAcentos", RemoverAcentos, "àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ", "aaeouaoaeioucuAAEOUAOAEIOUCU"},
        {"RemoverAcentos", RemoverAcentos, "èìòùäëïöñ", "èìòùäëïöñ"},
        {"RemoverAcentos", RemoverAcentos, " Quixadá ", " Quixada "},
        {"ExpandirAbreviaturas", ExpandirAbreviaturas, " AC. CEDRO ", "AÇUDE CEDRO"},
        {"ExpandirAbreviaturas", ExpandirAbreviaturas, "FAZ. BOA VISTA", "FAZENDA  BOA VISTA"},
        {"ExpandirAbreviaturas", ExpandirAbreviaturas, "faz.boa vista", "FAZENDA boa vista"},
        {"ExpandirAbreviaturas", ExpandirAbreviaturas, "N. SRA. DAS DORES", "N. SENHORA DAS DORES"},
        {"ExpandirAbreviaturas", ExpandirAbreviaturas, "Sta. Quitéria", "SANTA Quitéria"},
        {"ExpandirAbreviaturas", ExpandirAbreviaturas, "STA QUITERIA", "STA QUITERIA"},
        {"CorrigirNomes", CorrigirNomes, "FINAR+ë", "FINARÉ"},
        {"CorrigirNomes", CorrigirNomes, "GAMELEIRO DE S. SEBASTIAO", "GAMELEIRO DE S. SEBASTIÃO"},
        {"CorrigirNomes", CorrigirNomes, "s+âo jo+âo", "SÃO JOÃO"},
        {"CorrigirNomes", CorrigirNomes, "S+â-ìTIO S+â-âO PEDRO", "SÍTIO SÃO PEDRO"},
        {"CorrigirNomes", CorrigirNomes, "CAI+çARA", "CAIÇARA"},
        {"CorrigirNomes", CorrigirNomes, "S+âO MANOEL", "SÃO MANOEL"},
        {"CorrigirNomes", CorrigirNomes, "S+â-âO MONTE ALEGRE", "SÃO MONTE ALEGRE"},
        {"CorrigirNomes", CorrigirNomes, "S+ìTIO ESTRELA DALVA ", "SÍTIO ESTRELA DALVA"},
        {"CorrigirNomes", CorrigirNomes, "  QUIXADA", "QUIXADA"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.rotina) + ": " + c.de);
        // The routines change the text in place, so each case works on its own copy and compares
        // that copy afterwards.
        QString t = S(c.de);
        c.f(t);
        EXPECT_EQ(t, S(c.para));
    }
}

TEST(CoordenadaFunceme, PackedCoordinatesArePaddedByTheirLength)
{
    // The expected texts have a decimal comma, which comes from the locale in force. Without this
    // object the results would depend on the machine that runs the test.
    const TLocaleGuardado brasil;
    struct Caso {
        int tipo;
        const char *texto;
        const char *resultado;
    };
    // A packed latitude is read as DDMMSS and a packed longitude as DDDMMSS. Short texts are first
    // padded: "345" becomes 034500, which is 3 + 45/60 = 3.75, and "3845" becomes 0384500, which
    // is 38.75. The sign is added by the routine, as south and west. Latitudes of 3, 5 or 6 digits
    // and longitudes of 4 to 7 digits are converted; the other lengths in the table give "0"
    // without an error. The zero threshold lies between 17 seconds (0.0047) and 18 seconds (0.005,
    // shown as 0.01).
    const Caso casos[] = {
        {TIPO_COORDENADA_LATITUDE, "345", "-3,75"},       // 034500
        {TIPO_COORDENADA_LATITUDE, "34512", "-3,75"},     // 034512
        {TIPO_COORDENADA_LATITUDE, "123456", "-12,58"},   // 12° 34' 56"
        {TIPO_COORDENADA_LATITUDE, "1230", "0"},
        {TIPO_COORDENADA_LATITUDE, "1234567", "0"},
        {TIPO_COORDENADA_LATITUDE, "", "0"},
        {TIPO_COORDENADA_LATITUDE, "0", "0"},
        {TIPO_COORDENADA_LONGITUDE, "3845", "-38,75"},    // 0384500
        {TIPO_COORDENADA_LONGITUDE, "12345", "-12,57"},   // 012345: seconds "5" alone
        {TIPO_COORDENADA_LONGITUDE, "123456", "-12,58"},  // 0123456
        {TIPO_COORDENADA_LONGITUDE, "1234512", "-123,75"},
        {TIPO_COORDENADA_LONGITUDE, "384", "0"},
        {TIPO_COORDENADA_LONGITUDE, "12345678", "0"},
        // A few seconds of arc round to zero and show as zero, never as nothing.
        {TIPO_COORDENADA_LATITUDE, "000001", "0"},
        {TIPO_COORDENADA_LATITUDE, "000017", "0"},
        {TIPO_COORDENADA_LATITUDE, "000018", "-,01"},  // the pattern shows no whole zero
        {TIPO_COORDENADA_LONGITUDE, "0000001", "0"},
        {TIPO_COORDENADA_LONGITUDE, "00001", "0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.tipo) + ": " + c.texto);
        QString t = S(c.texto);
        ConverterCoordenadaGMS(t, c.tipo);
        EXPECT_EQ(t, S(c.resultado));
    }
    // A wrong length gives zero, but a character that is no digit throws. The three texts have 5
    // or 6 characters, lengths that a latitude accepts, so it is the character and not the length
    // that is refused. The minus sign counts as such a character.
    for (const char *ruim : {"34a12", "-34512", "345 12"}) {
        SCOPED_TRACE(ruim);
        QString t = S(ruim);
        EXPECT_THROW(ConverterCoordenadaGMS(t, TIPO_COORDENADA_LATITUDE), ECampoInvalido);
    }
}

TEST(CoordenadaFunceme, FileCoordinatesAreReadWithThePointAndRoundedAsShown)
{
    const TLocaleGuardado brasil;
    // A text with a point is a decimal number and is read with the point even under a locale that
    // uses the comma. It keeps its full precision; rounding is a separate step.
    EXPECT_DOUBLE_EQ(LerCoordenadaFunceme(S("-7.3619722222222"), TIPO_COORDENADA_LATITUDE), -7.3619722222222);
    // Without a point the text is packed: 3 degrees, 45 minutes and 12 seconds. The result is
    // negative and not rounded, unlike the two-decimal text that ConverterCoordenadaGMS leaves for
    // the same digits.
    EXPECT_DOUBLE_EQ(LerCoordenadaFunceme(S("34512"), TIPO_COORDENADA_LATITUDE), -(3 + 45 / 60.0 + 12 / 3600.0));
    EXPECT_THROW(LerCoordenadaFunceme(S("-7.36.1"), TIPO_COORDENADA_LATITUDE), ECampoInvalido);
    // The comma is not accepted as a decimal separator in a file, even though it is the separator
    // of the locale in force here.
    EXPECT_THROW(LerCoordenadaFunceme(S("-7,36"), TIPO_COORDENADA_LATITUDE), ECampoInvalido);
    EXPECT_DOUBLE_EQ(ArredondarCoordenada(-3.7458), -3.75);
    EXPECT_DOUBLE_EQ(ArredondarCoordenada(-3.7412), -3.74);
    EXPECT_DOUBLE_EQ(ArredondarCoordenada(-3.745), -3.75);  // half away from zero, as shown
    EXPECT_EQ(TextoCoordenada(-3.7458), S("-3,75"));
    EXPECT_EQ(TextoCoordenada(-3.7), S("-3,7"));
    // A missing coordinate shows as empty text, so that it cannot be confused with a real zero,
    // which shows as "0" just below.
    EXPECT_EQ(TextoCoordenada(NULO_COORDENADA), QString());
    // These values round to zero at two decimals, with either sign. The display must give a plain
    // "0", not an empty text and not a minus sign before nothing.
    for (const double perto : {-0.0003, 0.0003, -0.0049, 0.0})
        EXPECT_EQ(TextoCoordenada(perto), S("0")) << perto;
    EXPECT_EQ(TextoCoordenada(-0.005), S("-,01"));
    // From here the second locale is in force. The shown text changes its separator, while the
    // rounded number must stay the same: a comparison of coordinates may not depend on the
    // language of the machine.
    const TLocaleGuardado eua(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(TextoCoordenada(-3.7458), S("-3.75"));
    EXPECT_DOUBLE_EQ(ArredondarCoordenada(-3.7458), -3.75);
}

TEST(DistanciaFunceme, KilometresOnTheSphereAndEqualPositionsGiveZero)
{
    // One degree along a meridian is the circumference divided by 360, here 40030 / 360 = about
    // 111.19 km. This fixes the size of the sphere that the distance uses.
    EXPECT_NEAR(CalcularDistancia(0, 0, 1, 0), 40030.0 / 360, 1e-9);
    // 0.0935 degrees of latitude times 111.19 km gives about 10.397 km, just beyond the 10 km
    // within which a station may still match its file.
    EXPECT_NEAR(CalcularDistancia(-3.70, -38.50, -3.7935, -38.50), 10.4, 0.01);
    // Equal and nearly equal positions: the cosine may round past 1.
    for (const double lat : {-3.7458, -4.97, -7.3619722222222, 0.0, -89.99})
        for (const double lon : {-38.5, -39.0155556, 0.0}) {
            SCOPED_TRACE(std::to_string(lat) + " " + std::to_string(lon));
            // The arc cosine of a value slightly above 1 is NaN, and NaN compares false with any
            // limit, so a station exactly at the file's position would look too far away. The
            // loops try several positions because the rounding differs from one to another.
            const double d = CalcularDistancia(lat, lon, lat, lon);
            EXPECT_FALSE(std::isnan(d));
            EXPECT_LT(d, 1e-3);
            // A shift of 1e-9 degrees is about a tenth of a millimetre. The two positions are no
            // longer equal, so a special case for equal coordinates alone would not be enough to
            // pass here.
            const double perto = CalcularDistancia(lat, lon, lat + 1e-9, lon);
            EXPECT_FALSE(std::isnan(perto));
            EXPECT_LT(perto, 1e-3);
        }
}

// ---- Matching --------------------------------------------------------------------------------

// The folder of the main cases and its inventory.
class AssociacaoFunceme : public BancoFunceme {
protected:
    void SetUp() override
    {
        // GoogleTest does not call the SetUp of a base class when it is overridden, so it is
        // called here, and before the example is added on top of what it prepares.
        BancoFunceme::SetUp();
        PrepararExemplo();
    }

    // One column of a grid from top to bottom, so that a test can check both which rows are there
    // and in what order.
    static QStringList Coluna(const TModeloGradeFunceme &m, int coluna)
    {
        QStringList c;
        for (const TLinhaGradeFunceme &l : m.Linhas())
            c << l.Textos[size_t(coluna)];
        return c;
    }
    // The marks are read through data() with the model's own role, as a view would read them, and
    // not from the Marcas field of the row. A mistake in the mapping from index to cell therefore
    // shows up too.
    static QList<bool> Marcas(const TModeloGradeFunceme &m, int linha)
    {
        QList<bool> marcas;
        for (int c = 0; c < COLUNAS_GRADE_FUNCEME; ++c)
            marcas << m.data(m.index(linha, c), TModeloGradeFunceme::PAPEL_MARCA).toBool();
        return marcas;
    }
};

TEST_F(AssociacaoFunceme, FilesArePairedWithEveryStationThatCarriesTheirNumber)
{
    TAssociacaoFunceme a;
    a.LerArquivos(Dados());
    // The list of files is in name order and contains files with and without a station. The
    // per-file lists below follow the same order.
    EXPECT_EQ(a.Arquivos(),
              (QStringList{S("0123.txt"), S("1001.txt"), S("2002.txt"), S("3003.txt"), S("4004.txt"), S("5005.txt")}));
    EXPECT_EQ(a.SemEstacao(), QStringList{S("2002.txt")});
    // The first count is of files, the next two are of grid rows. 0123.txt gives two rows, one in
    // each grid, and 2002.txt gives none, so six files happen to give 3 + 3 rows.
    EXPECT_EQ(a.QuantidadeArquivos(), 6);
    EXPECT_EQ(a.QuantidadeCompativeis(), 3);
    EXPECT_EQ(a.QuantidadeIncompativeis(), 3);
    EXPECT_EQ(a.QuantidadeSemEstacao(), 1);
    // One entry for each file, in the order of Arquivos(): the file's number if it has an
    // incompatible station, otherwise 0. 0123.txt appears as 123 although it also has a compatible
    // station; 1001, 2002 and 5005 give 0.
    EXPECT_EQ(a.CodigosIncompativeis(), (QList<int>{123, 0, 0, 3003, 4004, 0}));

    // The rows follow the order of the files, not of the station codes: 30002 belongs to 0123.txt
    // and therefore comes before 30001 of 1001.txt. Column 1 keeps the leading zero of "0123",
    // while the pairing works with the number 123.
    EXPECT_EQ(Coluna(a.Compativeis(), 0), (QStringList{S("30002"), S("30001"), S("30005")}));
    EXPECT_EQ(Coluna(a.Incompativeis(), 0), (QStringList{S("30003"), S("30004"), S("30006")}));
    EXPECT_EQ(Coluna(a.Incompativeis(), 1), (QStringList{S("0123"), S("3003"), S("4004")}));

    // A compatible row shows the inventory's name and municipality twice, unmarked.
    const TLinhaGradeFunceme &joao = a.Compativeis().Linhas()[1];
    // Columns go in pairs after the two codes: name, longitude, latitude and municipality, each
    // with the FUNCEME value first and the Tarvo value second.
    EXPECT_EQ(QStringList(joao.Textos.begin(), joao.Textos.end()),
              (QStringList{S("30001"), S("1001"), S("São João"), S("São João"), S("-39,02"), S("-39,02"), S("-4,97"),
                           S("-4,97"), S("Quixadá"), S("Quixadá")}));
    for (int l = 0; l < a.Compativeis().rowCount(); ++l)
        EXPECT_EQ(Marcas(a.Compativeis(), l), QList<bool>(COLUNAS_GRADE_FUNCEME, false)) << l;

    // The conversion: each file with its compatible stations.
    ASSERT_EQ(a.Conversao().size(), 3);
    // Files with at least one compatible station are converted, here 0123, 1001 and 5005; 3003 and
    // 4004 have only incompatible ones and are absent. Incompativel tells that the file also has a
    // row in the other grid, which the run can use to leave the whole file out.
    EXPECT_EQ(a.Conversao()[0].Numero, 123);
    EXPECT_EQ(a.Conversao()[0].Caminho, Dados(S("0123.txt")));
    EXPECT_EQ(a.Conversao()[0].Estacoes, QList<int>{30002});
    EXPECT_TRUE(a.Conversao()[0].Incompativel);
    EXPECT_EQ(a.Conversao()[2].Estacoes, QList<int>{30005});
    EXPECT_FALSE(a.Conversao()[2].Incompativel);
}

// A file whose station sits in Registros Novos stays in the list of files
// without a station (the scan reads the permanent area), and the scan says
// where the station is and how to bring it over; a removed one says nothing.
TEST_F(AssociacaoFunceme, AFileWhoseStationIsInTheNewAreaSaysSo)
{
    TAssociacaoFunceme a;
    a.LerArquivos(Dados());
    // The first scan is the control: with no station for 2002 in another area there is nothing to
    // say, although the file is already in the list of files without a station.
    EXPECT_TRUE(a.SemEstacaoOutraArea().isEmpty());

    // Both stations carry the number 2002 and sit in the new area, and they differ in the agency,
    // 9 and 7. Only 30099 may be named in the message. The file stays counted as having no
    // station, since the message is advice and not a pairing.
    Estacao(30099, U("Nova"), U("2002"), -5.0, -39.0, 2311, 9, AREA_NOVO);
    Estacao(30098, U("Outra"), U("2002"), -5.0, -39.0, 2311, 7, AREA_NOVO);  // another agency's
    a.LerArquivos(Dados());
    EXPECT_EQ(a.SemEstacao(), QStringList{S("2002.txt")});
    EXPECT_EQ(a.QuantidadeSemEstacao(), 1);
    EXPECT_EQ(a.SemEstacaoOutraArea(),
              QStringList{S("2002.txt: a estação 30099 não está em Registros Permanentes. Ele está em Registros "
                            "Novos: use \"Enviar para Permanentes\".")});

    Executar(S("UPDATE Estacao SET Removido = 1 WHERE Codigo = 30099"));
    a.LerArquivos(Dados());
    EXPECT_TRUE(a.SemEstacaoOutraArea().isEmpty());
}

// A permanent station whose municipality the user has just typed (still in
// Registros Novos) is paired with its file and its municipality named and
// compared wherever it is: the file's row is compatible, and the scan says
// the municipality is not permanent yet and what to do. Where the code is in
// several areas, the permanent municipality is the one named.
TEST_F(AssociacaoFunceme, AStationsMunicipalityIsNamedInWhateverAreaItIs)
{
    // The result points into the rows of the model, so it has to be looked up again after each
    // LerArquivos, which fills the grids anew. The return type is written out because a pointer to
    // a row and nullptr would not give the lambda one common type.
    const auto linhaDe = [](const TModeloGradeFunceme &m, const QString &estacao) -> const TLinhaGradeFunceme * {
        for (const TLinhaGradeFunceme &l : m.Linhas())
            if (l.Textos[0] == estacao)
                return &l;
        return nullptr;
    };
    EstacaoComMunicipioNovo();
    TAssociacaoFunceme a;
    a.LerArquivos(Dados());
    // File 2002.txt now has station 30030, so it leaves the list of files without a station and
    // the compatible rows go from 3 to 4. The message about the other area is given all the same,
    // this time for the municipality.
    EXPECT_TRUE(a.SemEstacao().isEmpty()) << a.SemEstacao().join(S(", ")).toStdString();
    EXPECT_EQ(a.QuantidadeIncompativeis(), 3);
    EXPECT_EQ(a.QuantidadeCompativeis(), 4);
    const TLinhaGradeFunceme *l = linhaDe(a.Compativeis(), S("30030"));
    ASSERT_TRUE(l);
    EXPECT_EQ(l->Textos[8], S("Fortaleza"));
    EXPECT_EQ(l->Textos[9], S("Fortaleza"));
    EXPECT_EQ(a.SemEstacaoOutraArea(),
              QStringList{S("2002.txt: o município 2399 da estação 30030 não está em Registros Permanentes. Ele está "
                            "em Registros Novos: use \"Enviar para Permanentes\".")});
    EXPECT_EQ(a.Conversao().size(), 4);

    // Not the file's municipality: incompatible, the Tarvo name shown and marked.
    Executar(S("UPDATE Municipio SET Nome = ? WHERE Codigo = ?"), {U("Caucaia"), 2399});
    a.LerArquivos(Dados());
    EXPECT_EQ(a.QuantidadeIncompativeis(), 4);
    l = linhaDe(a.Incompativeis(), S("30030"));
    ASSERT_TRUE(l);
    EXPECT_EQ(l->Textos[8], S("Fortaleza"));
    EXPECT_EQ(l->Textos[9], S("Caucaia"));
    EXPECT_TRUE(l->Marcas[9]);
    EXPECT_EQ(a.SemEstacaoOutraArea().size(), 1);

    // The same code in the imported area and in the permanent one too: the
    // permanent name, and nothing to say.
    Municipio(2399, U("Maranguape"), AREA_IMPORTADO);
    // The code 2399 is now in three areas with three names: Caucaia, Maranguape and Fortaleza. The
    // permanent one must win whatever the order of insertion, which is why it is added last.
    Municipio(2399, U("Fortaleza"), AREA_PERMANENTE);
    a.LerArquivos(Dados());
    l = linhaDe(a.Compativeis(), S("30030"));
    ASSERT_TRUE(l);
    EXPECT_EQ(l->Textos[9], S("Fortaleza"));
    EXPECT_TRUE(a.SemEstacaoOutraArea().isEmpty());

    // Only the imported one left out of the bin: named, and said so.
    Executar(S("UPDATE Municipio SET Removido = ? WHERE Codigo = ? AND Importado <> ?"),
             {REMOVIDO_SIM, 2399, AREA_IMPORTADO});
    a.LerArquivos(Dados());
    l = linhaDe(a.Incompativeis(), S("30030"));
    ASSERT_TRUE(l);
    EXPECT_EQ(l->Textos[9], S("Maranguape"));
    EXPECT_EQ(a.SemEstacaoOutraArea(),
              QStringList{S("2002.txt: o município 2399 da estação 30030 não está em Registros Permanentes. Ele está "
                            "em Registros Importados: use \"Enviar para Permanentes\".")});
}

TEST_F(AssociacaoFunceme, AnIncompatibleRowMarksTheCellsThatDiffer)
{
    TAssociacaoFunceme a;
    a.LerArquivos(Dados());
    const TModeloGradeFunceme &m = a.Incompativeis();
    ASSERT_EQ(m.rowCount(), 3);
    struct Caso {
        int linha;
        QStringList textos;
        QList<bool> marcas;
    };
    // Marks come in pairs, since a difference concerns both the FUNCEME cell and the Tarvo cell;
    // the two code columns stay unmarked. They follow the difference of the texts, case included,
    // and not the tolerance of the matching. In the third case the shown positions are about 10.0
    // km apart in latitude and 3.3 km in longitude, so about 10.5 km in all, beyond the 10 km
    // limit.
    const Caso casos[] = {
        // Latitudes -3,75 and -3,74, within 10 km: red all the same.
        {0,
         {S("30003"), S("0123"), S("AC. CEDRO"), S("Açude Cedro Velho"), S("-38,5"), S("-38,5"), S("-3,75"),
          S("-3,74"), S("Quixadá"), S("Quixadá")},
         {false, false, true, true, false, false, true, true, false, false}},
        // Only the name differs (two blanks after FAZENDA).
        {1,
         {S("30004"), S("3003"), S("FAZ. BOA VISTA"), S("FAZENDA BOA VISTA"), S("-39,1"), S("-39,1"), S("-5,1"),
          S("-5,1"), S("QUIXERAMOBIM"), S("Quixeramobim")},
         {false, false, true, true, false, false, false, false, true, true}},
        // Too far; names and municipalities differ in case only, marked all the same.
        {2,
         {S("30006"), S("4004"), S("SITIO NOVO"), S("Sitio Novo"), S("-39,23"), S("-39,2"), S("-5,39"), S("-5,3"),
          S("QUIXERAMOBIM"), S("Quixeramobim")},
         {false, false, true, true, true, true, true, true, true, true}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linha);
        const TLinhaGradeFunceme &l = m.Linhas()[c.linha];
        EXPECT_EQ(QStringList(l.Textos.begin(), l.Textos.end()), c.textos);
        EXPECT_EQ(Marcas(m, c.linha), c.marcas);
        // The red text must agree with the mark in all ten columns, unmarked cells included, so
        // that the colour and the role cannot drift apart.
        for (int col = 0; col < COLUNAS_GRADE_FUNCEME; ++col)
            EXPECT_EQ(m.data(m.index(c.linha, col), Qt::ForegroundRole).value<QColor>() == QColor(Qt::red),
                      c.marcas[col])
                << col;
    }
    EXPECT_EQ(m.headerData(2, Qt::Horizontal).toString(), S("Nome da Estação (Funceme)"));
    // The headers are a list of their own, so a column added to the grid without its title would
    // be caught here.
    EXPECT_EQ(TModeloGradeFunceme::Cabecalhos().size(), COLUNAS_GRADE_FUNCEME);
    EXPECT_EQ(TModeloGradeFunceme::Cabecalhos().last(), S("Município (Tarvo)"));
}

TEST_F(AssociacaoFunceme, ASecondScanShowsOnlyTheSecondFolderAndAnEmptyFolderCountsNothing)
{
    TAssociacaoFunceme a;
    a.LerArquivos(Dados());
    ASSERT_EQ(a.QuantidadeArquivos(), 6);

    // The same object scans a second folder. Whatever LerArquivos does not reset, such as grids,
    // counts or lists, would show up below as remains of the first folder's six files.
    const QString outra = Pasta(S("outra"));
    ASSERT_TRUE(QDir().mkpath(outra));
    Arquivo(S("5005.txt"), LinhasFunceme({S("Quixeramobim"), S("Sitio Velho"), S("-5.5"), S("-39.3")}, 2005, 2005),
            true, outra);
    // This file has another extension and a name that is no number. It must be passed over,
    // whereas a .txt file with such a name stops the scan.
    Arquivo(S("notas.csv"), {S("não é um arquivo da FUNCEME")}, true, outra);
    a.LerArquivos(outra);
    EXPECT_EQ(a.Arquivos(), QStringList{S("5005.txt")});
    EXPECT_EQ(a.QuantidadeArquivos(), 1);
    EXPECT_EQ(a.QuantidadeCompativeis(), 1);
    EXPECT_EQ(a.QuantidadeIncompativeis(), 0);
    EXPECT_EQ(a.Incompativeis().rowCount(), 0);
    EXPECT_TRUE(a.SemEstacao().isEmpty());
    EXPECT_EQ(a.CodigosIncompativeis(), QList<int>{0});

    const QString vazia = Pasta(S("vazia"));
    ASSERT_TRUE(QDir().mkpath(vazia));
    a.LerArquivos(vazia);
    EXPECT_TRUE(a.Arquivos().isEmpty());
    // The four counts cannot be negative, so a sum of zero means that each of them is zero.
    EXPECT_EQ(a.QuantidadeArquivos() + a.QuantidadeCompativeis() + a.QuantidadeIncompativeis()
                  + a.QuantidadeSemEstacao(),
              0);
    EXPECT_EQ(a.Compativeis().rowCount() + a.Incompativeis().rowCount(), 0);
    EXPECT_TRUE(a.CodigosIncompativeis().isEmpty());
    EXPECT_TRUE(a.Conversao().isEmpty());
}

TEST_F(AssociacaoFunceme, WhatStopsTheScanAndWhatDoesNot)
{
    struct Caso {
        const char *nome;
        std::function<void(const QString &pasta)> preparar;
        bool falha;
    };
    // The preparation fills a folder made for the case. In the case of the additional code the
    // file itself is good: the fault is in the inventory, because the codes of the stations are
    // compared as numbers and "12-A" cannot become one. The file with only its header does not
    // stop the scan and ends among the files without a station.
    const Caso casos[] = {
        {"a file name that is no number",
         [&](const QString &p) { Arquivo(S("leia-me.txt"), {S("x")}, true, p); }, true},
        {"a decimal coordinate that is no number",
         [&](const QString &p) {
             Arquivo(S("7007.txt"), LinhasFunceme({S("Quixadá"), S("X"), S("-4.9.7"), S("-39.0")}, 2005, 2005), true, p);
         },
         true},
        {"a packed coordinate with a letter",
         [&](const QString &p) {
             Arquivo(S("7007.txt"), LinhasFunceme({S("Quixadá"), S("X"), S("45O12"), S("-39.0")}, 2005, 2005), true, p);
         },
         true},
        {"an additional code that is no number",
         [&](const QString &p) {
             Estacao(30030, S("Posto"), S("12-A"), -4.0, -39.0, 2311);
             Arquivo(S("7007.txt"), LinhasFunceme({S("Quixadá"), S("X"), S("-4.0"), S("-39.0")}, 2005, 2005), true, p);
         },
         true},
        {"a file of one line",
         [&](const QString &p) { Arquivo(S("7007.txt"), {QString::fromLatin1(CABECALHO_FUNCEME)}, true, p); }, false},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString pasta = Pasta(S("caso%1").arg(++n));
        ASSERT_TRUE(QDir().mkpath(pasta));
        c.preparar(pasta);
        TAssociacaoFunceme a;
        if (c.falha) {
            EXPECT_THROW(a.LerArquivos(pasta), TExcecao);
            // A scan that fails leaves no counts behind, so the window cannot show the part of the
            // folder read before the error.
            EXPECT_EQ(a.QuantidadeCompativeis() + a.QuantidadeIncompativeis() + a.QuantidadeSemEstacao(), 0);
        } else {
            EXPECT_NO_THROW(a.LerArquivos(pasta));
            EXPECT_EQ(a.SemEstacao(), QStringList{S("7007.txt")});
        }
        // Not left for the next case.
        Executar(S("DELETE FROM Estacao WHERE Codigo = ?"), {30030});
    }
}

// A file that holds nothing, bytes that are no text, or text of another kind
// is a read error naming the file, never a row of garbage in a grid; the
// window's box says which file and why.
TEST_F(AssociacaoFunceme, AFileThatIsNoFuncemeFileIsAReadErrorNamingIt)
{
    // The inventory carries the number, so that a scan that took the file
    // would have made a row of it.
    Estacao(30030, S("Posto"), S("7007"), -4.0, -39.0, 2311);
    // A xorshift generator with a fixed seed gives the same 4096 bytes on each run, so a failure
    // can be repeated. The seed must not be zero, since zero would stay zero for ever, and the
    // type must stay at 32 unsigned bits for the shifts to drop the high bits as intended.
    QByteArray aleatorio;
    quint32 x = 2463534242u;
    for (int i = 0; i < 4096; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        aleatorio += char(x & 0xFF);
    }
    struct Caso {
        const char *nome;
        QByteArray bytes;
        const char *motivo;
    };
    // The reasons are beginnings of messages. For the random bytes the text stops after "a linha 2
    // " because either ending, no month or a month that cannot be read, may follow. Lines that
    // hold only blanks count as an empty file.
    const Caso casos[] = {
        {"empty", QByteArray(), "o arquivo 7007.txt está vazio"},
        {"blank lines", QByteArray("\n  \r\n\n"), "o arquivo 7007.txt está vazio"},
        {"random bytes", aleatorio, "o arquivo 7007.txt não é um arquivo de chuvas diárias da FUNCEME (a linha 2 "},
        {"an agency text file",
         QByteArray("01 58000000 2020 01 1 1\n02 58000000 2020 01 1 1 0100 0200 0300\n"),
         "o arquivo 7007.txt não é um arquivo de chuvas diárias da FUNCEME (a linha 2 não é o mês de um posto: "},
        {"one line of text", QByteArray("estação;municipio\n"),
         "o arquivo 7007.txt não é um arquivo de chuvas diárias da FUNCEME (a linha 2 não tem o mês de um posto)"},
        {"a month of text", QByteArray(CABECALHO_FUNCEME) + "\nQuixadá;Posto;-4.0;-39.0;dois mil;1;0\n",
         "o arquivo 7007.txt não é um arquivo de chuvas diárias da FUNCEME (a linha 2 não é o mês de um posto: "},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString pasta = Pasta(S("nao-funceme%1").arg(++n));
        ASSERT_TRUE(QDir().mkpath(pasta));
        {
            // The bytes are written directly so that nothing adds a header or a line end or
            // changes the encoding. The inner block closes the file before the scan, as otherwise
            // the data could still be in the buffer.
            QFile f(QDir(pasta).filePath(S("7007.txt")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        TAssociacaoFunceme a;
        // A try block is used instead of EXPECT_THROW because the message has to be examined.
        // ADD_FAILURE covers the case in which nothing is thrown and the checks in the handler
        // would be skipped in silence.
        try {
            a.LerArquivos(pasta);
            ADD_FAILURE() << "the scan took the file";
        } catch (const TExcecao &e) {
            EXPECT_TRUE(e.Mensagem().startsWith(S(c.motivo))) << e.Mensagem().toStdString();
            EXPECT_EQ(MensagemErroLeituraFunceme(e.Mensagem()).section(QLatin1Char('\n'), 0, 0),
                      S("Erro na leitura dos arquivos."));
            // The exception's text begins with a small "o", as it can stand inside a sentence. In
            // the box it becomes a line of its own, so its first letter is made a capital.
            EXPECT_TRUE(MensagemErroLeituraFunceme(e.Mensagem()).section(QLatin1Char('\n'), 1).startsWith(S("O arquivo 7007.txt ")));
        }
        EXPECT_EQ(a.Compativeis().rowCount() + a.Incompativeis().rowCount(), 0);
        EXPECT_TRUE(a.Conversao().isEmpty());
    }
}

TEST_F(AssociacaoFunceme, AStationWithoutPositionIsIncompatible)
{
    Estacao(30040, S("POSTO SEM LUGAR"), S("8008"), NULO_COORDENADA, NULO_COORDENADA, 2311);
    const QString pasta = Pasta(S("sem-posicao"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    Arquivo(S("8008.txt"), LinhasFunceme({S("Quixadá"), S("POSTO SEM LUGAR"), S("-4.0"), S("-39.0")}, 2005, 2005), true,
            pasta);
    TAssociacaoFunceme a;
    a.LerArquivos(pasta);
    ASSERT_EQ(a.Incompativeis().rowCount(), 1);
    const TLinhaGradeFunceme &l = a.Incompativeis().Linhas()[0];
    // Columns 5 and 7 are the Tarvo longitude and latitude. They are empty and marked, because a
    // null coordinate must not enter the distance as if it were a number. Name and municipality
    // agree with the file and stay unmarked, so the missing position alone makes the row
    // incompatible.
    EXPECT_EQ(l.Textos[5], QString());
    EXPECT_EQ(l.Textos[7], QString());
    EXPECT_TRUE(l.Marcas[5] && l.Marcas[7]);
    EXPECT_FALSE(l.Marcas[2] || l.Marcas[8]);
}

TEST_F(AssociacaoFunceme, TheReportListsTheFilesAndStationsLeftOutLineByLine)
{
    TAssociacaoFunceme a;
    a.LerArquivos(Dados());
    // The spacer lines are part of the format: two blanks in the head and three after each
    // station. They are compared exactly, so a changed number of blanks fails the test.
    QStringList esperadas{S("Arquivos não importados:"), S("  "), S("2002.txt"), S("  "), S("  "),
                          S("Estações não compatíveis com o inventário:"), S("  ")};
    // Adds the twelve lines of one station: a title, the ten columns in grid order and a spacer.
    // With the seven lines of the head, three stations make 7 + 3 * 12 = 43 lines.
    const auto estacao = [&](const QStringList &c) {
        esperadas << S("------ ESTAÇÃO ------") << S("Código Estação: ") + c[0] << S("Código Adicional: ") + c[1]
                  << S("Nome da Estação(Funceme): ") + c[2] << S("Nome da Estação(Tarvo): ") + c[3]
                  << S("Long.(Funceme): ") + c[4] << S("Long.(Tarvo): ") + c[5] << S("Lat.(Funceme): ") + c[6]
                  << S("Lat.(Tarvo): ") + c[7] << S("Município(Funceme): ") + c[8] << S("Município(Tarvo): ") + c[9]
                  << S("   ");
    };
    estacao({S("30003"), S("0123"), S("AC. CEDRO"), S("Açude Cedro Velho"), S("-38,5"), S("-38,5"), S("-3,75"),
             S("-3,74"), S("Quixadá"), S("Quixadá")});
    estacao({S("30004"), S("3003"), S("FAZ. BOA VISTA"), S("FAZENDA BOA VISTA"), S("-39,1"), S("-39,1"), S("-5,1"),
             S("-5,1"), S("QUIXERAMOBIM"), S("Quixeramobim")});
    estacao({S("30006"), S("4004"), S("SITIO NOVO"), S("Sitio Novo"), S("-39,23"), S("-39,2"), S("-5,39"), S("-5,3"),
             S("QUIXERAMOBIM"), S("Quixeramobim")});
    const QStringList linhas = a.LinhasLog();
    // The sizes are compared with ASSERT because the loop below uses one index for both lists and
    // would run past the end of a shorter expected list.
    ASSERT_EQ(linhas.size(), esperadas.size()) << linhas.join('\n').toStdString();
    for (qsizetype i = 0; i < linhas.size(); ++i)
        EXPECT_EQ(linhas[i], esperadas[i]) << "line " << i + 1;
    // Hour, minute and second are padded to two digits each, so 9:05:07 gives 090507 and the names
    // have one length.
    EXPECT_EQ(NomeLogFunceme(QTime(9, 5, 7)), S("Funceme 090507.log"));
}

// ---- Period ----------------------------------------------------------------------------------

TEST(PeriodoFunceme, BothMonthsOrNoneAndAStartAloneIsRefused)
{
    struct Caso {
        const char *inicio;
        const char *fim;
        TLeituraPeriodo leitura;
        double de, ate;
    };
    const double mar = CodificarData(1, 3, 2005), mai = CodificarData(1, 5, 2005);
    // A "/" is an empty month, as is an empty text. An end without a start is accepted and means
    // no period, while a start without an end is refused. A month that cannot be read is invalid,
    // and this is decided first: "13/2005" with no end is invalid and not refused. Equal months
    // are a valid period of one month.
    const Caso casos[] = {
        {"", "", TLeituraPeriodo::Ok, NULO_DATA, NULO_DATA},
        {"/", "/", TLeituraPeriodo::Ok, NULO_DATA, NULO_DATA},
        {"03/2005", "05/2005", TLeituraPeriodo::Ok, mar, mai},
        {"3/2005", "3/2005", TLeituraPeriodo::Ok, mar, mar},
        {"/", "05/2005", TLeituraPeriodo::Ok, NULO_DATA, NULO_DATA},
        {"03/2005", "/", TLeituraPeriodo::Recusado, NULO_DATA, NULO_DATA},
        {"06/2005", "05/2005", TLeituraPeriodo::Recusado, NULO_DATA, NULO_DATA},
        {"13/2005", "/", TLeituraPeriodo::Invalido, NULO_DATA, NULO_DATA},
        {"03/2005", "05/20", TLeituraPeriodo::Invalido, NULO_DATA, NULO_DATA},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.inicio) + " - " + c.fim);
        // The limits start at 0, which is not an expected result, so the checks prove that they
        // are set in each case, also when the period is refused or invalid.
        double de = 0, ate = 0;
        EXPECT_EQ(LerPeriodoFunceme(S(c.inicio), S(c.fim), de, ate), c.leitura);
        EXPECT_EQ(de, c.de);
        EXPECT_EQ(ate, c.ate);
    }
}

// ---- The run ----------------------------------------------------------------------------------

class ImportacaoFunceme : public BancoFunceme {
protected:
    void SetUp() override
    {
        BancoFunceme::SetUp();
        Municipio(2311, S("Quixadá"));
        // Three stations share one number and one position, so a test can pair a single file with
        // one or several of them. The municipality is stored first because the stations refer to
        // its code.
        Estacao(30001, S("Cedro"), S("1001"), -4.97, -39.02, 2311);
        Estacao(30002, S("Cedro"), S("1001"), -4.97, -39.02, 2311);
        Estacao(30003, S("Outro Nome"), S("1001"), -4.97, -39.02, 2311);
    }
    // Sets the files and the place of the intermediate database and leaves the other options at
    // their defaults. A test changes the period or the options on the returned object before it
    // runs it.
    TImportacaoFunceme Run(const QList<TConversaoArquivoFunceme> &arquivos)
    {
        TImportacaoFunceme run;
        run.Arquivos = arquivos;
        run.Intermediario = Pasta(S("Funceme.db"));
        return run;
    }
    // Builds by hand what the scan would deliver, so these tests do not depend on the matching.
    // The number is 1001 whatever the file is called.
    TConversaoArquivoFunceme Conversao(const QString &arquivo, QList<int> estacoes, bool incompativel = false)
    {
        return {Dados(arquivo), 1001, estacoes, incompativel};
    }
    // (RegistroID, EstacaoCodigo, year, month) of the intermediate rows.
    QStringList Linhas()
    {
        TDBanco &b = BancoExportacao::Arquivo(Pasta(S("Funceme.db")));
        QSqlQuery q(b.Conexao());
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns a list. The rows are ordered by RegistroID, as the expected lists
        // need a fixed order.
        EXPECT_TRUE(q.exec(S("SELECT RegistroID, EstacaoCodigo, Data FROM Chuvas ORDER BY RegistroID")));
        QStringList l;
        while (q.next())
            l << S("%1 %2 %3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(
                     QDate::fromString(q.value(2).toString().left(10), Qt::ISODate).toString(S("MM/yyyy")));
        return l;
    }
};

TEST_F(ImportacaoFunceme, TheConversionAsATable)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    const TPostoFunceme p{S("Quixadá"), S("CEDRO"), S("-4.97"), S("-39.02")};
    // Three years give a header and 36 months. January 2004 is therefore the second line of the
    // file and December 2006 the 37th, which explains the record numbers expected below.
    const QString tres = Arquivo(S("1001.txt"), LinhasFunceme(p, 2004, 2006));
    QStringList curtas = LinhasFunceme(p, 2005, 2005).mid(0, 4);
    // What is left is 7 fields before the days and 9 days, 16 in all, as the warning says. The
    // later lines of the file must still be read after this one.
    curtas[2] = curtas[2].left(curtas[2].indexOf(S(";10.2;")));                 // February: cut after day 9
    curtas[3] += S(";");                                                         // March: ends in ";"
    curtas << S("Quixadá;CEDRO;-4.97;-39.02;2005") << LinhaFunceme(p, 2005, 4, DiasFunceme(2005, 4));
    Arquivo(S("1002.txt"), curtas);
    const QString linha = S("linha %1 do arquivo 1002.txt ignorada: %2.");

    struct Caso {
        const char *nome;
        QList<TConversaoArquivoFunceme> arquivos;
        bool naoImportar;
        double inicio, fim;
        QStringList linhas;
        QStringList avisos;
    };
    const double mar = CodificarData(1, 3, 2005), mai = CodificarData(1, 5, 2005);
    // RegistroID starts from the header as 1 and goes up for each further line, including lines
    // outside the period and lines that are ignored. March 2005 is month 15 and gets 16; April in
    // 1002.txt gets 6 after three ignored lines. A second station goes on counting: December 2006
    // is 37 for the first and 37 + 36 = 73 for the second. A change that counted only stored rows
    // would break these numbers.
    const Caso casos[] = {
        {"period 03/2005-05/2005",
         {Conversao(S("1001.txt"), {30001})},
         false,
         mar,
         mai,
         {S("16 30001 03/2005"), S("17 30001 04/2005"), S("18 30001 05/2005")},
         {}},
        {"two compatible rows: twice",
         {Conversao(S("1001.txt"), {30001, 30002})},
         false,
         CodificarData(1, 12, 2006),
         CodificarData(1, 12, 2006),
         {S("37 30001 12/2006"), S("73 30002 12/2006")},
         {}},
        {"incompatible too, option off: once",
         {Conversao(S("1001.txt"), {30001}, true)},
         false,
         CodificarData(1, 1, 2004),
         CodificarData(1, 1, 2004),
         {S("2 30001 01/2004")},
         {}},
        {"incompatible too, option on: never",
         {Conversao(S("1001.txt"), {30001}, true)},
         true,
         NULO_DATA,
         NULO_DATA,
         {},
         {}},
        {"short lines and a line ending in ;",
         {Conversao(S("1002.txt"), {30001})},
         false,
         NULO_DATA,
         NULO_DATA,
         {S("2 30001 01/2005"), S("6 30001 04/2005")},
         {S("AVISO: ") + linha.arg(3).arg(S("a linha tem 16 campos, e são precisos 38")),
          S("AVISO: ") + linha.arg(4).arg(S("mais de 38 campos")),
          S("AVISO: ") + linha.arg(5).arg(S("a linha tem 5 campos, e são precisos 38"))}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new intermediate file for each case, so that the rows and the numbering of the case
        // before do not mix with it.
        ASSERT_NO_THROW(NovoArquivoIntermediario(Pasta(S("Funceme.db")), 4096));
        TImportacaoFunceme run = Run(c.arquivos);
        run.NaoImportarIncompativeis = c.naoImportar;
        run.Inicio = c.inicio;
        run.Fim = c.fim;
        TAcompanhamentoGravado relator;
        // Ignored lines, and even a run that converts nothing because of the option, still count
        // as success. False is kept for failures of the conversion.
        EXPECT_TRUE(run.GerarBancoFunceme(relator));
        EXPECT_EQ(Linhas(), c.linhas);
        EXPECT_EQ(relator.Linhas(), c.avisos);
        // Convertidos counts stored rows and not lines of the file: one month for two stations
        // counts as 2.
        EXPECT_EQ(run.Convertidos, c.linhas.size());
        m_arquivos.clear();
    }
    // The conversion reads the user's file and must leave it in place.
    EXPECT_TRUE(QFileInfo::exists(tres));
}

// A file whose last line has no line end (cut while copied: March's day 31
// of 63.0 reads "6"): that line is told and not stored, the others are.
TEST_F(ImportacaoFunceme, ACutLastLineIsToldAndNotStored)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    const TPostoFunceme p{S("Quixadá"), S("CEDRO"), S("-4.97"), S("-39.02")};
    QStringList linhas = LinhasFunceme(p, 2005, 2005).mid(0, 4);
    QStringList marco = DiasFunceme(2005, 3);
    marco[30] = S("63.0");
    linhas[3] = LinhaFunceme(p, 2005, 3, marco);
    // "63.0" loses its last three characters and becomes "6". The line still has 38 fields and a
    // valid number at its end, so neither the field count nor the number check can notice the cut.
    // The missing line end is the one sign of it.
    linhas[3].chop(3);
    ASSERT_TRUE(linhas[3].endsWith(S(";6")));
    {
        QFile f(Dados(S("1003.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Joining puts a line end between the lines but none after the last, which is the
        // condition under test.
        f.write(linhas.join(QLatin1Char('\n')).toLatin1());
    }
    ASSERT_NO_THROW(NovoArquivoIntermediario(Pasta(S("Funceme.db")), 4096));
    TImportacaoFunceme run = Run({Conversao(S("1003.txt"), {30001})});
    TAcompanhamentoGravado relator;
    EXPECT_TRUE(run.GerarBancoFunceme(relator));
    EXPECT_EQ(Linhas(), (QStringList{S("2 30001 01/2005"), S("3 30001 02/2005")}));
    EXPECT_EQ(relator.Linhas(), QStringList{S("AVISO: linha 4 do arquivo 1003.txt ignorada: a linha não termina com "
                                              "uma quebra de linha, o arquivo parece cortado.")});
    EXPECT_EQ(run.Convertidos, 2);
}

// A month line cut to 20 of its 38 fields in the middle of a file of a
// station paired twice: named once with its number and why, counted in the
// closing line, never stored with its last days empty; the other months are
// stored for both stations.
TEST_F(ImportacaoFunceme, AShortLineInTheMiddleIsNamedCountedAndNotStored)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    const TPostoFunceme p{S("Quixadá"), S("CEDRO"), S("-4.97"), S("-39.02")};
    QStringList linhas = LinhasFunceme(p, 2005, 2005);
    // Index 0 is the header, so index 6 is June and the seventh line of the file.
    linhas[6] = linhas[6].section(QLatin1Char(';'), 0, 19);  // June
    Arquivo(S("1001.txt"), linhas);
    TImportacaoFunceme run = Run({Conversao(S("1001.txt"), {30001, 30002})});
    TAcompanhamentoGravado relator;
    run.Executar(relator);
    const QStringList memo = relator.Linhas();
    // The file is gone through for two stations, but its bad line is reported once and counted
    // once in LinhasNaoLidas, not once for each station.
    EXPECT_EQ(memo.filter(S("AVISO")), QStringList{S("AVISO: linha 7 do arquivo 1001.txt ignorada: a linha tem 20 "
                                                     "campos, e são precisos 38.")})
        << memo.join('\n').toStdString();
    EXPECT_TRUE(memo.contains(QDir::toNativeSeparators(Dados(S("1001.txt")))
                              + S(" importado, exceto 1 linha que não pôde ser lida.")))
        << memo.join('\n').toStdString();
    EXPECT_EQ(run.LinhasNaoLidas, 1);
    for (const int estacao : {30001, 30002}) {
        SCOPED_TRACE(estacao);
        EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Chuvas WHERE Importado = ? AND EstacaoCodigo = ?"),
                                  {AREA_IMPORTADO, estacao}),
                  11);
        // June must be absent and not stored with empty days, while July shows that reading went
        // on after the bad line.
        EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Chuvas WHERE EstacaoCodigo = ? AND Data LIKE '2005-06%'"),
                                  {estacao}),
                  0);
        EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Chuvas WHERE EstacaoCodigo = ? AND Data LIKE '2005-07%'"),
                                  {estacao}),
                  1);
    }
}

TEST_F(ImportacaoFunceme, ValuesNoValuesAndTheMonthsColumns)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    const TPostoFunceme p{S("Quixadá"), S("CEDRO"), S("-4.97"), S("-39.02")};
    QStringList dias = DiasFunceme(2005, 2);
    QStringList ultimoDia = DiasFunceme(2005, 1);
    ultimoDia[30] = S("1.2.3");
    dias[0] = S("888");
    dias[1] = S("888.00");
    dias[2] = S("999.0");
    dias[3] = S("12.2");
    // The total carries the mark "888.0" and must become null, like a day with no value. Days 1
    // and 2 write 888 in other ways and must stay numbers.
    Arquivo(S("1001.txt"), {QString::fromLatin1(CABECALHO_FUNCEME), LinhaFunceme(p, 2005, 2, dias, S("888.0"))});
    ASSERT_NO_THROW(NovoArquivoIntermediario(Pasta(S("Funceme.db")), 4096));
    TImportacaoFunceme run = Run({Conversao(S("1001.txt"), {30001})});
    TAcompanhamentoGravado relator;
    ASSERT_TRUE(run.GerarBancoFunceme(relator));
    QSqlQuery q(BancoExportacao::Arquivo(Pasta(S("Funceme.db"))).Conexao());
    // Reads the stored columns directly, because the import takes the rows over from here. Besides
    // the values it fixes what the conversion puts in the columns that the file does not have: the
    // area, the flags at 0, the level and the type at 1, and null for the status and the maximum.
    ASSERT_TRUE(q.exec(S("SELECT Chuva01, Chuva02, Chuva03, Chuva04, Chuva29, Total, Importado, Temporario, Removido, "
                         "ImportadoRepetido, NivelConsistencia, TipoMedicaoChuvas, Chuva04Status, Maxima FROM Chuvas")));
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 888);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 888);
    EXPECT_TRUE(q.value(2).isNull());
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 12.2);
    EXPECT_TRUE(q.value(4).isNull());
    EXPECT_TRUE(q.value(5).isNull());
    EXPECT_EQ(q.value(6).toInt(), AREA_IMPORTADO);
    EXPECT_EQ(q.value(7).toInt(), 0);
    EXPECT_EQ(q.value(8).toInt(), 0);
    EXPECT_EQ(q.value(9).toInt(), 0);
    EXPECT_EQ(q.value(10).toInt(), 1);
    EXPECT_EQ(q.value(11).toInt(), 1);
    EXPECT_TRUE(q.value(12).isNull());
    EXPECT_TRUE(q.value(13).isNull());
    EXPECT_FALSE(q.next());
}

TEST_F(ImportacaoFunceme, TheRunImportsRawIntoTheImportedAreaAndClassifiesWhenAsked)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    const TPostoFunceme p{S("Quixadá"), S("CEDRO"), S("-4.97"), S("-39.02")};
    Arquivo(S("1001.txt"), LinhasFunceme(p, 2005, 2005));
    // A permanent month of the station equal to the file's January.
    TBChuvas permanente;
    permanente.EstacaoCodigo = 30001;
    permanente.Importado = AREA_PERMANENTE;
    permanente.NivelConsistencia = NIVEL_BRUTO;
    permanente.Data = CodificarData(1, 1, 2005);
    TMesFunceme janeiro;
    QString motivo;
    // The permanent month is filled through the reader itself, so its days are the same numbers
    // and the same nulls that the import will produce. SetChuva counts days from 1 and Dias from
    // 0, hence d - 1.
    ASSERT_EQ(LerLinhaFunceme(LinhaFunceme(p, 2005, 1, DiasFunceme(2005, 1)), janeiro, motivo), TLinhaFunceme::Dados);
    for (int d = 1; d <= 31; ++d)
        permanente.SetChuva(d, janeiro.Dias[size_t(d - 1)]);
    // The total that the helper writes when none is given. It has to agree as well for the month
    // to equal the file's January.
    permanente.Total = 123.4;
    Gravar(permanente);

    // The months of the first run stay for the second. Without the option 12 rows are stored with
    // ImportadoRepetido at 0. With it 12 more are added, and January is classified, so 12 + 11 =
    // 23 have 0. February to December also equal the first run's imported months but are not
    // classified, as the comparison is with the permanent area.
    for (const bool repetido : {false, true}) {
        SCOPED_TRACE(repetido);
        TImportacaoFunceme run = Run({Conversao(S("1001.txt"), {30001})});
        run.Repetido = repetido;
        TAcompanhamentoGravado relator;
        run.Executar(relator);
        const QString memo = relator.Linhas().join('\n');
        EXPECT_FALSE(run.FalhaConversao);
        // The line names the user's file, never the program's intermediate one.
        EXPECT_TRUE(relator.Linhas().contains(QDir::toNativeSeparators(Dados(S("1001.txt"))) + S(" importado.")))
            << memo.toStdString();
        EXPECT_FALSE(memo.contains(S("Funceme.db"))) << memo.toStdString();
        EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Chuvas WHERE Importado = ? AND NivelConsistencia = ? "
                                    "AND EstacaoCodigo = ? AND ImportadoRepetido = ?"),
                                  {AREA_IMPORTADO, NIVEL_BRUTO, 30001, 0}),
                  repetido ? 12 + 11 : 12)
            << memo.toStdString();
    }
    // The second run classified its January as a repeat of the permanent month.
    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Chuvas WHERE Importado = ? AND ImportadoRepetido <> ?"),
                              {AREA_IMPORTADO, 0}),
              1);
}

// Stop while the months are stored undoes the whole import, which the
// memo's last line says; once the file is called imported, a stop stops
// nothing and the run is whole.
TEST_F(ImportacaoFunceme, StopDuringTheImportUndoesItAndAfterItStopsNothing)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    const TPostoFunceme p{S("Quixadá"), S("CEDRO"), S("-4.97"), S("-39.02")};
    Arquivo(S("1001.txt"), LinhasFunceme(p, 2005, 2005));
    const QString nome = QDir::toNativeSeparators(Dados(S("1001.txt")));
    // The stop is asked for when the given line reaches the memo, so the texts must match the
    // program's letter for letter, spelling included. The first falls while the months are being
    // stored, the second after the import has been announced.
    const struct {
        QString linha;
        QString ultima;
        int meses;
    } casos[] = {
        {S("Importanto registros de Chuvas..."),
         TAcompanhamento::LinhaErro(LinhaImportacaoDesfeita(nome, S("Operação interrompida pelo usuário."))), 0},
        {nome + S(" importado."), nome + S(" importado."), 12},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.linha.toStdString());
        QSqlQuery q(Banco()->Conexao());
        // Both cases count the imported months, so the table is emptied first and the second case
        // starts from zero like the first.
        ASSERT_TRUE(q.exec(S("DELETE FROM Chuvas")));
        TImportacaoFunceme run = Run({Conversao(S("1001.txt"), {30001})});
        TAcompanhamentoGravado relator;
        relator.PararNaLinha(c.linha);
        run.Executar(relator);
        EXPECT_EQ(relator.Linhas().last(), c.ultima) << relator.Linhas().join('\n').toStdString();
        // The run counts as concluded exactly when its months were kept, so a late request to stop
        // does not turn a finished import into an interrupted one.
        EXPECT_EQ(relator.Concluido(), c.meses > 0);
        EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Chuvas WHERE Importado = ?"), {AREA_IMPORTADO}), c.meses);
    }
}

TEST_F(ImportacaoFunceme, NothingIsConvertedForAUserWithoutTheLevelAndAFailedConversionImportsNothing)
{
    const TPostoFunceme p{S("Quixadá"), S("CEDRO"), S("-4.97"), S("-39.02")};
    Arquivo(S("1001.txt"), LinhasFunceme(p, 2005, 2005));
    {
        // The program's check of the user's level.
        struct Verificador {
            Verificador() { InstalarVerificadorAcesso(); }
            ~Verificador() { DefinirVerificadorAcesso(nullptr); }
        } verificador;
        const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
        TImportacaoFunceme run = Run({Conversao(S("1001.txt"), {30001})});
        TAcompanhamentoGravado relator;
        run.Executar(relator);
        ASSERT_EQ(relator.Linhas().size(), 1);
        EXPECT_TRUE(relator.Linhas()[0].startsWith(S("ERRO: "))) << relator.Linhas()[0].toStdString();
        // The level is checked before anything is written, so a refused run does not even create
        // the intermediate file.
        EXPECT_FALSE(QFileInfo::exists(Pasta(S("Funceme.db"))));
    }
    {
        // The file went away after the scan.
        const TUsuarioGuardado tecnico(NIVEL_USUARIO_TECNICO);
        // The first file is good and is converted before the missing one is reached. This shows
        // that a failure undoes rows already written and that no part of the selection goes on to
        // the import.
        TImportacaoFunceme run = Run({Conversao(S("1001.txt"), {30001}), Conversao(S("sumiu.txt"), {30002})});
        TAcompanhamentoGravado relator;
        run.Executar(relator);
        EXPECT_TRUE(run.FalhaConversao);
        ASSERT_FALSE(relator.Linhas().isEmpty());
        EXPECT_TRUE(relator.Linhas().last().startsWith(S("ERRO: não foi possível converter")))
            << relator.Linhas().join('\n').toStdString();
        // Two files: the line names their folder, never the intermediate file.
        EXPECT_TRUE(relator.Linhas().last().startsWith(S("ERRO: não foi possível converter os arquivos da FUNCEME em ")
                                                       + QDir::toNativeSeparators(QFileInfo(Dados(S("1001.txt"))).absolutePath())
                                                       + S(": ")))
            << relator.Linhas().last().toStdString();
        EXPECT_FALSE(relator.Linhas().join('\n').contains(S("Funceme.db"))) << relator.Linhas().join('\n').toStdString();
        m_arquivos.clear();
        EXPECT_EQ(Linhas(), QStringList{});  // the file's rows undone with the rest
        m_arquivos.clear();
    }
    {
        // Stopped during the conversion: nothing converted, nothing imported,
        // no failure, and the memo says nothing was stored.
        const TUsuarioGuardado tecnico(NIVEL_USUARIO_TECNICO);
        TImportacaoFunceme run = Run({Conversao(S("1001.txt"), {30001})});
        TAcompanhamentoGravado relator;
        // The stop is requested before the run begins, so it is found at the first check. A stop
        // is not a failure: FalhaConversao stays false and the memo gets the message for an
        // interruption.
        relator.PedirParada();
        run.Executar(relator);
        EXPECT_FALSE(run.FalhaConversao);
        EXPECT_EQ(run.Convertidos, 0);
        EXPECT_EQ(relator.Linhas(), QStringList{TAcompanhamento::LinhaErro(LinhaImportacaoInterrompida(
                                        QDir::toNativeSeparators(Dados(S("1001.txt")))))})
            << relator.Linhas().join('\n').toStdString();
        EXPECT_FALSE(relator.Concluido());
        EXPECT_EQ(Linhas(), QStringList{});
        m_arquivos.clear();
    }
    // Covers the three runs above together: whether refused, failed or stopped, none of them may
    // leave a month in the main database.
    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Chuvas")), 0);
}

// The intermediate file cannot be used (here: it is not a database): the
// line names the user's file, also where the failure's own text named the
// intermediate one.
TEST_F(ImportacaoFunceme, AConversionFailureNamesTheUsersFileNotTheIntermediateOne)
{
    const TUsuarioGuardado tecnico(NIVEL_USUARIO_TECNICO);
    const TPostoFunceme p{S("Quixadá"), S("CEDRO"), S("-4.97"), S("-39.02")};
    Arquivo(S("1001.txt"), LinhasFunceme(p, 2005, 2005));
    // Two ways to make the intermediate file unusable: a file whose contents are no database, and
    // a folder that has its name. The error can arise at different steps, and in both cases the
    // memo has to be free of the intermediate name.
    for (const bool pasta : {false, true}) {
        SCOPED_TRACE(pasta);
        {
            QFile lixo(Pasta(S("Funceme.db")));
            ASSERT_TRUE(lixo.open(QIODevice::WriteOnly | QIODevice::Truncate));
            lixo.write(QByteArray(8192, 'x'));
        }
        if (pasta) {
            ASSERT_TRUE(QFile::remove(Pasta(S("Funceme.db"))) && QDir().mkpath(Pasta(S("Funceme.db"))));
        }
        TImportacaoFunceme run = Run({Conversao(S("1001.txt"), {30001})});
        TAcompanhamentoGravado relator;
        EXPECT_FALSE(run.GerarBancoFunceme(relator));
        EXPECT_TRUE(run.FalhaConversao);
        EXPECT_EQ(run.Convertidos, 0);
        const QString memo = relator.Linhas().join('\n');
        ASSERT_EQ(relator.Linhas().size(), 1) << memo.toStdString();
        // With one file in the run the line gives the path of that file; with several it gives
        // their folder, as the test before this one checks.
        EXPECT_TRUE(memo.startsWith(S("ERRO: não foi possível converter os arquivos da FUNCEME em ")
                                    + QDir::toNativeSeparators(Dados(S("1001.txt"))) + S(": ")))
            << memo.toStdString();
        EXPECT_FALSE(memo.contains(S("Funceme.db"))) << memo.toStdString();
        // QFile::remove does not delete a folder, so the two cases are cleared in different ways.
        // The first must be gone before the second round writes its own file under the same name.
        if (pasta)
            QDir(Pasta(S("Funceme.db"))).removeRecursively();
        else
            QFile::remove(Pasta(S("Funceme.db")));
    }
}

} // namespace
