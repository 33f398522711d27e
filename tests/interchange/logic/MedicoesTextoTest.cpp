// Measurement records of the agency text files (08 to 12), converted into the
// intermediate database.
#include "ConversorTextoTeste.h"
#include "common/CasosTeste.h"

#include "core/Conversoes.h"
#include "core/CurvaDescarga.h"
#include "data/DConsulta.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Linhas;

namespace {

// Builds the eight-digit day, month, year form used by the date fields: 7, 3, 2004 gives
// "07032004". It does not check the calendar, so the rejection tests can pass 31, 4, 2004 and get
// the impossible date "31042004".
QString Data8(int d, int m, int a)
{
    return QString::asprintf("%02d%02d%04d", d, m, a);
}

// Columns count from 1. The record code, the eight-character station code and the date take
// columns 1 to 18, columns 19 to 21 stay free, and the three fields that follow end at columns 31,
// 35 and 48. An empty string leaves its field blank.
QString R08(int codigo, const QString &data, const QString &concentracao, const QString &cota, const QString &vazao)
{
    // Each pair is a start column and the text placed there, so a width must not run past the next
    // start column: 22 plus 10 gives 32, where the stage begins.
    return Montar({{1, QStringLiteral("08") + Codigo(codigo) + data},
                   {22, Campo(concentracao, 10)},
                   {32, Campo(cota, 4)},
                   {36, Campo(vazao, 13)}});
}

// Record 09 header; the bedload fields only for material "3".
QString R09Cabecalho(int codigo, char material, const QString &data, const QString &inicio, const QString &cota,
                     const QString &fim = QString())
{
    // The fixed part fills exactly 24 columns: 2 for the record, 8 for the station, 1 for the
    // material, 8 for the date, 4 for the start time and 1 for the line type "1". A date or start
    // time of another length would shift the type out of column 24.
    QString l = Montar({{1, QStringLiteral("09") + Codigo(codigo) + QLatin1Char(material) + data + inicio
                                + QStringLiteral("1")},
                        {25, Campo(cota, 4)}});
    // The finished line is laid down again from column 1 and the bedload fields are added after
    // the stage, which ends at column 28. The end time goes in as given, so it needs four
    // characters to fill columns 54 to 57. For the other materials the end time argument has no
    // effect.
    if (material == '3')
        l = Montar({{1, l},
                    {29, Campo(QStringLiteral("12.5"), 13)},
                    {42, Campo(QStringLiteral("21.5"), 6)},
                    {48, Campo(QStringLiteral("19.0"), 6)},
                    {54, fim},
                    {58, Campo(QStringLiteral("0.75"), 11)},
                    {69, Campo(QStringLiteral("40"), 10)},
                    {79, Campo(QStringLiteral("0.076"), 10)},
                    {89, Campo(QStringLiteral("150.2"), 11)}});
    return l;
}

// The diameter goes in as given, without padding, because the converter compares its text. It has
// to be ten characters long, such as "00002.0000", to fill columns 25 to 34 and leave the
// percentage at column 35.
QString R09Fracao(int codigo, char material, const QString &data, const QString &inicio, const QString &diametro,
                  const QString &percentual)
{
    // Line type "2" sits in column 24, the same place as the "1" of the header. The station, date
    // and start time are repeated on each fraction line, and that is how it finds its sample.
    return QStringLiteral("09") + Codigo(codigo) + QLatin1Char(material) + data + inicio + QStringLiteral("2")
        + diametro + Campo(percentual, 6);
}

// The section type follows the date in column 19, while the line type stands apart in column 25.
QString R10Cabecalho(int codigo, const QString &data, char tipoSecao)
{
    return Montar({{1, QStringLiteral("10") + Codigo(codigo) + data + QLatin1Char(tipoSecao)}, {25, QStringLiteral("1")}});
}

// A vertical carries the station but no date, so it can't name its section. It belongs to the
// section header read before it, which makes the order of the lines matter.
QString R10Vertical(int codigo, const QString &distancia, const QString &cota)
{
    return Montar({{1, QStringLiteral("10") + Codigo(codigo)},
                   {25, QStringLiteral("2")},
                   {29, Campo(distancia, 4)},
                   {33, Campo(cota, 7)}});
}

// The values come in the order stage, flow, wetted area, width, depth and mean velocity. The list
// may be shorter than six.
QString R11(int codigo, const QString &data, const QString &hhmm, const QStringList &valores)
{
    // QStringList::value gives an empty string past the end of the list, so missing values become
    // blank fields instead of failing an index check.
    return Montar({{1, QStringLiteral("11") + Codigo(codigo) + data + hhmm},
                   {32, Campo(valores.value(0), 4)},
                   {36, Campo(valores.value(1), 10)},
                   {46, Campo(valores.value(2), 9)},
                   {55, Campo(valores.value(3), 9)},
                   {64, Campo(valores.value(4), 9)},
                   {73, Campo(valores.value(5), 10)}});
}

// The line is joined piece by piece, without column positions, so both dates must be eight
// characters long. A blank end date is passed as eight spaces, not as an empty string, or the
// stage limits would move to the left.
QString R12Cabecalho(int codigo, const QString &numero, const QString &inicio, const QString &fim,
                     const QString &minima, const QString &maxima)
{
    return QStringLiteral("12") + Codigo(codigo) + Campo(numero, 5) + QStringLiteral("1") + inicio + fim
        + Campo(minima, 4) + Campo(maxima, 4);
}

// Table lines have "2" in column 16, where the curve header has "1", then four columns of stage
// and eight of flow.
QString R12Tabela(int codigo, const QString &numero, const QString &cota, const QString &vazao)
{
    return QStringLiteral("12") + Codigo(codigo) + Campo(numero, 5) + QStringLiteral("2") + Campo(cota, 4)
        + Campo(vazao, 8);
}

// A column that is not in the map also counts as null, because QVariantMap::value then gives an
// invalid QVariant. The name must therefore match the table's column exactly for the check to mean
// something.
bool Nulo(const QVariantMap &m, const char *coluna)
{
    return m.value(QString::fromLatin1(coluna)).isNull();
}

// A null or absent column reads as 0, so tests that must tell null from zero use Nulo instead.
double Num(const QVariantMap &m, const char *coluna)
{
    return m.value(QString::fromLatin1(coluna)).toDouble();
}

} // namespace

// ---- Record 08 -------------------------------------------------------------------------------

TEST_F(ConversorTexto, Registro08DuasVezesDuasLinhas)
{
    // The same line is given twice to show that record 08 has no merging by station and date: each
    // line makes its own row, unlike the headers of record 09.
    const QString l = R08(456, Data8(7, 3, 2004), QStringLiteral("123.45"), QStringLiteral("87"),
                          QStringLiteral("1520.5"));
    ASSERT_TRUE(Converter({l, l, R08(456, Data8(8, 3, 2004), QStringLiteral("1"), QString(), QString())}));
    // An empty list of notices shows that no line was rejected. The joined notices are printed
    // when the check fails.
    EXPECT_TRUE(m_relator.Linhas().isEmpty()) << m_relator.Linhas().join(QLatin1Char('\n')).toStdString();
    const auto linhas = Linhas(QStringLiteral("SELECT * FROM Sedimentos ORDER BY RegistroID"));
    ASSERT_EQ(linhas.size(), 3);
    const QVariantMap &a = linhas.at(0);
    // The expected identifiers follow the position of the line in the file, here 1 and 2. Later
    // tests rely on the same rule when they expect numbers with gaps.
    EXPECT_EQ(Num(a, "RegistroID"), 1.0);
    EXPECT_EQ(Num(linhas.at(1), "RegistroID"), 2.0);
    EXPECT_EQ(a.value(QStringLiteral("EstacaoCodigo")).toInt(), 456);
    EXPECT_EQ(a.value(QStringLiteral("Importado")).toInt(), AREA_IMPORTADO);
    EXPECT_EQ(a.value(QStringLiteral("NivelConsistencia")).toInt(), NIVEL_BRUTO);
    EXPECT_EQ(ValorParaData(a.value(QStringLiteral("Data"))), Dia(7, 3, 2004));
    // The record has a single date, which fills both the date of the sample and the date of the
    // flow measurement.
    EXPECT_EQ(ValorParaData(a.value(QStringLiteral("DataLiq"))), Dia(7, 3, 2004));
    EXPECT_DOUBLE_EQ(Num(a, "ConcentracaoMatSuspensao"), 123.45);
    EXPECT_DOUBLE_EQ(Num(a, "Cota"), 87);
    EXPECT_DOUBLE_EQ(Num(a, "Vazao"), 1520.5);
    // The record has no field for these columns, so they must be null and not zero or empty text.
    for (const char *c : {"Hora", "NumMedicao", "HoraLiq", "AreaMolhada", "Observacoes"})
        EXPECT_TRUE(Nulo(a, c)) << c;
    // Blank fields are null.
    EXPECT_TRUE(Nulo(linhas.at(2), "Cota"));
    // The third line gives only a concentration. Num would read this null as 0, so the check has
    // to ask for null itself.
    EXPECT_TRUE(Nulo(linhas.at(2), "Vazao"));
}

// ---- Record 11 -------------------------------------------------------------------------------

TEST_F(ConversorTexto, Registro11PreencheSuasColunas)
{
    // The second line has a time of four spaces and a list of one value, which covers the blank
    // time and the blank numeric fields in one row.
    ASSERT_TRUE(Converter({R11(789, Data8(15, 6, 2010), QStringLiteral("1430"),
                               {QStringLiteral("125"), QStringLiteral("340.25"), QStringLiteral("210.5"),
                                QStringLiteral("85.2"), QStringLiteral("2.47"), QStringLiteral("1.62")}),
                           R11(789, Data8(16, 6, 2010), QStringLiteral("    "), {QStringLiteral("1")})}));
    EXPECT_TRUE(m_relator.Linhas().isEmpty()) << m_relator.Linhas().join(QLatin1Char('\n')).toStdString();
    const auto linhas = Linhas(QStringLiteral("SELECT * FROM ResumoDescarga ORDER BY RegistroID"));
    ASSERT_EQ(linhas.size(), 2);
    const QVariantMap &r = linhas.first();
    EXPECT_EQ(r.value(QStringLiteral("EstacaoCodigo")).toInt(), 789);
    EXPECT_EQ(ValorParaData(r.value(QStringLiteral("Data"))), Dia(15, 6, 2010));
    // Only the part after the decimal point is compared, so the check holds whatever day number is
    // stored along with the time. The small tolerance absorbs the rounding left by the
    // subtraction.
    EXPECT_NEAR(ValorParaData(r.value(QStringLiteral("Hora"))) - std::floor(ValorParaData(r.value(QStringLiteral("Hora")))),
                CodificarHora(14, 30, 0), 1e-9);
    // The six values are all different, so two columns swapped by the converter would show up
    // here.
    EXPECT_DOUBLE_EQ(Num(r, "Cota"), 125);
    EXPECT_DOUBLE_EQ(Num(r, "Vazao"), 340.25);
    EXPECT_DOUBLE_EQ(Num(r, "AreaMolhada"), 210.5);
    EXPECT_DOUBLE_EQ(Num(r, "Largura"), 85.2);
    EXPECT_DOUBLE_EQ(Num(r, "Profundidade"), 2.47);
    EXPECT_DOUBLE_EQ(Num(r, "VelMedia"), 1.62);
    EXPECT_TRUE(Nulo(r, "NumMedicao"));
    // Four spaces mean that no time was given. They must not turn into midnight, nor cause the
    // line to be rejected.
    EXPECT_TRUE(Nulo(linhas.at(1), "Hora"));
    EXPECT_TRUE(Nulo(linhas.at(1), "Vazao"));
}

// Station and measurement lines that do not read are rejected whole, with the reason.
TEST_F(ConversorTexto, LinhasDeMedicaoIlegiveisSaoRejeitadas)
{
    // One unreadable line and the reason expected for it, without the common start of the notice
    // and its final full stop, which the loop adds.
    struct TCaso {
        QString Linha;
        QString Motivo;
    };
    // Each reason names the field and quotes the text that failed. Numbers take a decimal point,
    // so "1,5" fails. The time is read as two halves: "2530" fails on hour "25", while "07x0" has
    // a good hour and fails on minute "x0". A space between two digits also fails, so "1 2" is not
    // read as 12.
    const TCaso casos[] = {
        {R08(1, Data8(31, 4, 2004), QStringLiteral("1"), QString(), QString()), QStringLiteral("data \"31042004\" inválida")},
        {R08(1, Data8(1, 4, 2004), QStringLiteral("1,5"), QString(), QString()),
         QStringLiteral("concentração de sedimentos \"1,5\" inválido")},
        {QStringLiteral("08ABC45678") + Data8(1, 4, 2004), QStringLiteral("código da estação \"ABC45678\" inválido")},
        {R11(1, Data8(1, 4, 2004), QStringLiteral("2530"), {}), QStringLiteral("hora \"25\" inválida")},
        {R09Cabecalho(1, '1', Data8(1, 4, 2004), QStringLiteral("07x0"), QStringLiteral("1")),
         QStringLiteral("minuto \"x0\" inválido")},
        {R12Tabela(1, QStringLiteral("1"), QStringLiteral("1 2"), QStringLiteral("5")),
         QStringLiteral("cota da tabela \"1 2\" inválido")},
    };
    for (const TCaso &c : casos) {
        // Notices add up from one conversion to the next, so they are cleared to let each case be
        // compared with exactly one notice.
        m_relator.Reiniciar();
        SCOPED_TRACE(NumeroCaso(casos, c));
        // The conversion still succeeds: a line that does not read costs a notice, not the run.
        ASSERT_TRUE(Converter({c.Linha}));
        // Comparing the whole list also proves that the line gave one notice and not one for each
        // field.
        EXPECT_EQ(m_relator.Linhas(), QStringList{QStringLiteral("AVISO: linha 1 ignorada: ") + c.Motivo + QLatin1Char('.')})
            << c.Linha.toStdString();
        // The tables of every record type used in the cases are checked, so a row written before
        // the bad field was found would be noticed.
        for (const char *t : {"Sedimentos", "ResumoDescarga", "Granulometria", "CurvaDescarga", "CurvaDescargaTabelaVazao"})
            EXPECT_EQ(Contar(QString::fromLatin1(t)), 0) << t;
    }
}

// A line whose field does not read, after lines of the file that were read:
// it leaves nothing (what it would have added to a section or a curve
// undone with its savepoint, the curve still waiting as before it), the
// lines before it keep their rows, and its reason is the first field of the
// line that does not read, in the order the line is read.
TEST_F(ConversorTexto, LinhaIlegivelDepoisDeLinhasLidasSoDeixaAsAnteriores)
{
    // The lines of a small file, its single expected notice after the "AVISO: " prefix, and the
    // number of rows each listed table must keep.
    struct TCaso {
        QStringList Linhas;
        QString Aviso;
        std::vector<std::pair<const char *, int>> Contagens;
    };
    // A valid curve header shared by the table-line case, whose second table line has the flow
    // "2,5".
    const QString curva = R12Cabecalho(1, QStringLiteral("1"), Data8(1, 1, 2001), Data8(31, 12, 2001),
                                       QStringLiteral("10"), QStringLiteral("500"));
    // Bed-load header whose river width and air temperature both fail: the width is read first.
    const QString arraste = Montar({{1, R09Cabecalho(1, '3', Data8(5, 3, 1998), QStringLiteral("0700"),
                                                     QStringLiteral("1"), QStringLiteral("0815"))},
                                    {42, Campo(QStringLiteral("2y"), 6)},
                                    {69, Campo(QStringLiteral("4x"), 10)}});
    // In the fourth case both "2y" at column 42 and "4x" at column 69 are unreadable, and the
    // notice names "4x". The order in which the converter reads the fields decides the reason, not
    // their order in the line. The count of 0 for the grain-size table shows that the failed
    // header created no sample.
    const TCaso casos[] = {
        {{R10Cabecalho(1, Data8(1, 4, 2004), '1'), R10Vertical(1, QStringLiteral("2"), QStringLiteral("0.5")),
          R10Vertical(1, QStringLiteral("2x"), QStringLiteral("0.5"))},
         QStringLiteral("linha 3 ignorada: distância \"2x\" inválido."),
         {{"PerfilTransversal", 1}, {"PerfilTransversalVert", 1}}},
        {{R10Cabecalho(1, Data8(1, 4, 2004), '1'), R10Cabecalho(1, Data8(31, 4, 2004), '1')},
         QStringLiteral("linha 2 ignorada: data \"31042004\" inválida."),
         {{"PerfilTransversal", 1}}},
        {{curva, R12Tabela(1, QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("1.5")),
          R12Tabela(1, QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("2,5"))},
         QStringLiteral("linha 3 ignorada: vazão \"2,5\" inválido."),
         {{"CurvaDescarga", 1}, {"CurvaDescargaTabelaVazao", 1}}},
        {{R08(1, Data8(1, 4, 2004), QStringLiteral("1"), QString(), QString()), arraste},
         QStringLiteral("linha 2 ignorada: largura do rio \"4x\" inválido."),
         {{"Sedimentos", 1}, {"Granulometria", 0}}},
        {{R09Cabecalho(1, '1', Data8(5, 3, 1998), QStringLiteral("0700"), QStringLiteral("1")),
          R09Fracao(1, '1', Data8(5, 3, 1998), QStringLiteral("0700"), QStringLiteral("00002.0000"),
                    QStringLiteral("1.5x"))},
         QStringLiteral("linha 2 ignorada: percentual \"1.5x\" inválido."),
         {{"Granulometria", 1}}},
    };
    for (const TCaso &c : casos) {
        // Without this the notice of the case before would still be in the list and the comparison
        // below would fail.
        m_relator.Reiniciar();
        SCOPED_TRACE(NumeroCaso(casos, c));
        ASSERT_TRUE(Converter(c.Linhas));
        EXPECT_EQ(m_relator.Linhas(), QStringList{QStringLiteral("AVISO: ") + c.Aviso});
        // The counts tell the two halves of the rule apart: a lower number means that an earlier
        // row was lost, a higher one that the failed line left something behind.
        for (const auto &[tabela, n] : c.Contagens)
            EXPECT_EQ(Contar(QString::fromLatin1(tabela)), n) << tabela;
    }
}

// ---- Record 09 -------------------------------------------------------------------------------

TEST_F(ConversorTexto, Registro09CabecalhosDoMesmoMomentoFormamUmaAmostra)
{
    const QString data = Data8(5, 3, 1998);
    // Seven lines for two samples. Station, date and start time choose the sample and the material
    // does not: the material "2" fraction has no header of its own, yet joins the 07:50 sample.
    // The second 07:50 header carries stage 999 so that an overwritten stage would be visible.
    ASSERT_TRUE(Converter({
        R09Cabecalho(321, '1', data, QStringLiteral("0750"), QStringLiteral("102")),
        R09Fracao(321, '1', data, QStringLiteral("0750"), QStringLiteral("00002.0000"), QStringLiteral("95")),
        R09Fracao(321, '1', data, QStringLiteral("0750"), QStringLiteral("00000.0625"), QStringLiteral("40.5")),
        R09Cabecalho(321, '3', data, QStringLiteral("0750"), QStringLiteral("999"), QStringLiteral("0805")),
        R09Fracao(321, '3', data, QStringLiteral("0750"), QStringLiteral("00015.9000"), QStringLiteral("100")),
        R09Fracao(321, '2', data, QStringLiteral("0750"), QStringLiteral("00000.2500"), QStringLiteral("12")),
        // Another start time is another sample, and its end before its start gives a negative time.
        R09Cabecalho(321, '3', data, QStringLiteral("0930"), QStringLiteral("101"), QStringLiteral("0915")),
    }));
    EXPECT_TRUE(m_relator.Linhas().isEmpty()) << m_relator.Linhas().join(QLatin1Char('\n')).toStdString();
    // Every fraction found both a sample and a column, so none was put aside.
    EXPECT_TRUE(m_errosGranulometria.isEmpty());
    const auto linhas = Linhas(QStringLiteral("SELECT * FROM Granulometria ORDER BY RegistroID"));
    ASSERT_EQ(linhas.size(), 2);
    const QVariantMap &a = linhas.at(0);
    EXPECT_EQ(Num(a, "RegistroID"), 1.0);
    EXPECT_EQ(a.value(QStringLiteral("EstacaoCodigo")).toInt(), 321);
    EXPECT_EQ(ValorParaData(a.value(QStringLiteral("Data"))), Dia(5, 3, 1998));
    EXPECT_DOUBLE_EQ(Num(a, "Cota"), 102);  // the first header's stage stays
    // The material picks the group of columns and the diameter picks the column within it:
    // material "1" with "00002.0000" goes to MatSusp2_0, material "3" with "00015.9000" to
    // MatArraste15_9.
    EXPECT_DOUBLE_EQ(Num(a, "MatSusp2_0"), 95);
    EXPECT_DOUBLE_EQ(Num(a, "MatSusp0_0625"), 40.5);
    EXPECT_DOUBLE_EQ(Num(a, "MatArraste15_9"), 100);
    EXPECT_DOUBLE_EQ(Num(a, "MatFundo0_25"), 12);
    EXPECT_TRUE(Nulo(a, "MatSusp4_0"));
    // The material "3" header filled the bedload columns of the sample.
    EXPECT_DOUBLE_EQ(Num(a, "MatArrasteVazao"), 12.5);
    EXPECT_DOUBLE_EQ(Num(a, "MatArrasteTempAr"), 21.5);
    EXPECT_DOUBLE_EQ(Num(a, "MatArrasteTempAgua"), 19.0);
    EXPECT_DOUBLE_EQ(Num(a, "MatArrasteVelMedia"), 0.75);
    EXPECT_DOUBLE_EQ(Num(a, "MatArrasteLargRio"), 40);
    // The values 0.076 and 150.2 have no exact binary form, so these two are compared at single
    // precision. The bedload values above, such as 12.5 and 0.75, are exact at either precision.
    EXPECT_FLOAT_EQ(Num(a, "MatArrasteLargEquip"), 0.076f);
    EXPECT_FLOAT_EQ(Num(a, "MatArrastePesoMat"), 150.2f);
    // The collection time is the end minus the start in minutes: 08:05 less 07:50 gives 15.
    EXPECT_DOUBLE_EQ(Num(a, "MatArrasteTempoColeta"), 15);
    // Here 09:15 less 09:30 gives -15. The result is stored with its sign and is not carried over
    // to the next day.
    EXPECT_DOUBLE_EQ(Num(linhas.at(1), "MatArrasteTempoColeta"), -15);
    // The second sample was created by the seventh line of the file, and the lines between used up
    // the numbers 2 to 6.
    EXPECT_EQ(Num(linhas.at(1), "RegistroID"), 7.0);

    // One list entry per sample created.
    ASSERT_EQ(m_conversor.DatasGranulometria.size(), 2);
    // The three lists run in parallel: the same index in each gives the date, start time and
    // station of one sample. The second 07:50 header adds no entry because it only completes a
    // sample that exists.
    EXPECT_EQ(m_conversor.DatasGranulometria.at(0), Dia(5, 3, 1998));
    EXPECT_DOUBLE_EQ(m_conversor.HorasGranulometria.at(0), CodificarHora(7, 50, 0));
    EXPECT_DOUBLE_EQ(m_conversor.HorasGranulometria.at(1), CodificarHora(9, 30, 0));
    EXPECT_EQ(m_conversor.EstacoesGranulometria, (TVetorInt{321, 321}));
}

// Fraction lines of two samples in turn, a line of another record and a
// fraction that fails between them: each sample keeps every fraction of its
// own that read, whatever the line before it wrote.
TEST_F(ConversorTexto, Registro09FracoesDeAmostrasAlternadas)
{
    const QString data = Data8(5, 3, 1998);
    // The station, material and date are fixed, so the calls below show just what varies: start
    // time, diameter and percentage.
    const auto fracao = [&](const char *hora, const char *diametro, const char *percentual) {
        return R09Fracao(321, '1', data, QLatin1String(hora), QLatin1String(diametro), QLatin1String(percentual));
    };
    // The percentage "4x.5" does not read. The diameter is one that has a column, so the line
    // fails on its number and not for want of a place.
    const QString falha = fracao("0750", "00000.0625", "4x.5");
    ASSERT_TRUE(Converter({
        R09Cabecalho(321, '1', data, QStringLiteral("0750"), QStringLiteral("102")),
        fracao("0750", "00002.0000", "95"),
        R09Cabecalho(321, '1', data, QStringLiteral("0930"), QStringLiteral("103")),
        fracao("0930", "00002.0000", "80"),
        fracao("0750", "00001.0000", "70"),
        falha,
        fracao("0750", "00000.5000", "60"),
        R08(321, Data8(6, 3, 1998), QStringLiteral("12.5"), QStringLiteral("100"), QStringLiteral("3.5")),
        fracao("0750", "00000.2500", "50"),
        fracao("0930", "00000.2500", "30"),
    }));
    // This is an ASSERT because the next check takes the first notice, which must exist.
    ASSERT_EQ(m_relator.Linhas().size(), 1) << m_relator.Linhas().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m_relator.Linhas().first().startsWith(QStringLiteral("AVISO: linha 6 ignorada: ")));
    const auto linhas = Linhas(QStringLiteral("SELECT * FROM Granulometria ORDER BY RegistroID"));
    ASSERT_EQ(linhas.size(), 2);
    const QVariantMap &a = linhas.at(0);
    const QVariantMap &b = linhas.at(1);
    EXPECT_DOUBLE_EQ(Num(a, "Cota"), 102);
    EXPECT_DOUBLE_EQ(Num(a, "MatSusp2_0"), 95);
    EXPECT_DOUBLE_EQ(Num(a, "MatSusp1_0"), 70);
    // The rejected line left its column null, while the fractions read before and after it are
    // both kept.
    EXPECT_TRUE(Nulo(a, "MatSusp0_0625"));
    EXPECT_DOUBLE_EQ(Num(a, "MatSusp0_5"), 60);
    EXPECT_DOUBLE_EQ(Num(a, "MatSusp0_25"), 50);
    EXPECT_DOUBLE_EQ(Num(b, "Cota"), 103);
    EXPECT_DOUBLE_EQ(Num(b, "MatSusp2_0"), 80);
    EXPECT_DOUBLE_EQ(Num(b, "MatSusp0_25"), 30);
    // These diameters were given for the 07:50 sample only. A value here would mean that a
    // fraction went to the wrong row.
    for (const char *c : {"MatSusp1_0", "MatSusp0_5"})
        EXPECT_TRUE(Nulo(b, c)) << c;
}

// Two samples that differ by the station alone, the date alone or the start
// time alone, their fractions in turn right after each other: each fraction
// goes to its own sample, never to the one the line before wrote.
TEST_F(ConversorTexto, Registro09FracoesEmSeguidaDeAmostrasDeChavesVizinhas)
{
    // Each entry differs from the fixed sample (station 321, day 5, 07:50) in one part of the key,
    // so a comparison that forgot that part would mix the two samples in its own case.
    const struct {
        int Codigo;
        int Dia;
        const char *Hora;
    } outras[] = {{322, 5, "0750"}, {321, 6, "0750"}, {321, 5, "0751"}};
    for (const auto &o : outras) {
        // Packs the key into one number for the failure message: station 322, day 5 and "0750"
        // give 32250750.
        SCOPED_TRACE(o.Codigo * 100000 + o.Dia * 10000 + QString::fromLatin1(o.Hora).toInt());
        // The lines put aside pile up across conversions, just as the notices do, so the list is
        // emptied for each case.
        m_errosGranulometria.clear();
        // The notices are not cleared in this loop. The count taken here is compared after the
        // conversion, which must add none.
        const qsizetype memoAntes = m_relator.Linhas().size();
        const QString dataA = Data8(5, 3, 1998);
        const QString dataB = Data8(o.Dia, 3, 1998);
        const QString horaB = QLatin1String(o.Hora);
        const auto fracaoA = [&](const char *diametro, const char *percentual) {
            return R09Fracao(321, '1', dataA, QStringLiteral("0750"), QLatin1String(diametro),
                             QLatin1String(percentual));
        };
        const auto fracaoB = [&](const char *diametro, const char *percentual) {
            return R09Fracao(o.Codigo, '1', dataB, horaB, QLatin1String(diametro), QLatin1String(percentual));
        };
        // Both headers come first, so both samples exist when the fractions start. The order A, A,
        // B, B, A covers a fraction that stays on the same sample, one that moves to the neighbour
        // and one that comes back.
        ASSERT_TRUE(Converter({
            R09Cabecalho(321, '1', dataA, QStringLiteral("0750"), QStringLiteral("102")),
            R09Cabecalho(o.Codigo, '1', dataB, horaB, QStringLiteral("103")),
            fracaoA("00002.0000", "95"),
            fracaoA("00001.0000", "70"),
            fracaoB("00002.0000", "80"),
            fracaoB("00000.5000", "60"),
            fracaoA("00000.2500", "50"),
        }));
        EXPECT_EQ(m_relator.Linhas().size(), memoAntes) << m_relator.Linhas().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(m_errosGranulometria.isEmpty());
        // The header of the fixed sample is the first line, so its row also comes first in this
        // order.
        const auto linhas = Linhas(QStringLiteral("SELECT * FROM Granulometria ORDER BY RegistroID"));
        ASSERT_EQ(linhas.size(), 2);
        const QVariantMap &a = linhas.at(0);
        const QVariantMap &b = linhas.at(1);
        EXPECT_EQ(a.value(QStringLiteral("EstacaoCodigo")).toInt(), 321);
        EXPECT_EQ(b.value(QStringLiteral("EstacaoCodigo")).toInt(), o.Codigo);
        EXPECT_DOUBLE_EQ(Num(a, "MatSusp2_0"), 95);
        EXPECT_DOUBLE_EQ(Num(a, "MatSusp1_0"), 70);
        EXPECT_DOUBLE_EQ(Num(a, "MatSusp0_25"), 50);
        // This diameter was given to the neighbour alone, as the two in the loop below were given
        // to the fixed sample alone. The nulls show that nothing crossed over in either direction.
        EXPECT_TRUE(Nulo(a, "MatSusp0_5"));
        EXPECT_DOUBLE_EQ(Num(b, "MatSusp2_0"), 80);
        EXPECT_DOUBLE_EQ(Num(b, "MatSusp0_5"), 60);
        for (const char *c : {"MatSusp1_0", "MatSusp0_25"})
            EXPECT_TRUE(Nulo(b, c)) << c;
    }
}

// Fractions of a sample before its header (no sample yet: put aside), a
// header of it that fails, then the header that reads: only the fractions
// after it go to the sample; a failed line between its fractions changes
// nothing for those after it.
TEST_F(ConversorTexto, Registro09FracoesAntesEDepoisDoCabecalho)
{
    const QString data = Data8(5, 3, 1998);
    const auto fracao = [&](const char *diametro, const char *percentual) {
        return R09Fracao(321, '1', data, QStringLiteral("0750"), QLatin1String(diametro), QLatin1String(percentual));
    };
    // The three early lines are kept in variables because the list of lines put aside must hold
    // their exact text.
    const QString antes1 = fracao("00002.0000", "95");
    const QString antes2 = fracao("00001.0000", "90");
    const QString antes3 = fracao("00000.5000", "85");
    ASSERT_TRUE(Converter({
        antes1,
        antes2,
        R09Cabecalho(321, '1', data, QStringLiteral("0750"), QStringLiteral("1x2")),
        antes3,
        R09Cabecalho(321, '1', data, QStringLiteral("0750"), QStringLiteral("102")),
        fracao("00000.2500", "50"),
        fracao("00000.1250", "4x"),
        fracao("00000.0625", "30"),
    }));
    // A fraction without a sample gives no notice. Just the two lines with unreadable fields are
    // reported.
    ASSERT_EQ(m_relator.Linhas().size(), 2) << m_relator.Linhas().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m_relator.Linhas().at(0).startsWith(QStringLiteral("AVISO: linha 3 ignorada: ")));
    EXPECT_TRUE(m_relator.Linhas().at(1).startsWith(QStringLiteral("AVISO: linha 7 ignorada: ")));
    EXPECT_EQ(m_errosGranulometria, (QStringList{antes1, antes2, antes3}));
    const auto linhas = Linhas(QStringLiteral("SELECT * FROM Granulometria ORDER BY RegistroID"));
    ASSERT_EQ(linhas.size(), 1);
    const QVariantMap &a = linhas.at(0);
    EXPECT_EQ(Num(a, "RegistroID"), 5.0);
    EXPECT_DOUBLE_EQ(Num(a, "Cota"), 102);
    EXPECT_DOUBLE_EQ(Num(a, "MatSusp0_25"), 50);
    EXPECT_DOUBLE_EQ(Num(a, "MatSusp0_0625"), 30);
    // The first three diameters came before the header and are not added to the sample afterwards.
    // The fourth is the one whose percentage failed.
    for (const char *c : {"MatSusp2_0", "MatSusp1_0", "MatSusp0_5", "MatSusp0_125"})
        EXPECT_TRUE(Nulo(a, c)) << c;
    // A single entry shows that the failed header left nothing in the list of samples.
    EXPECT_EQ(m_conversor.EstacoesGranulometria, (TVetorInt{321}));
}

// The fractions right after a new sample's header fill the same row as those
// after a line of another record (the sample then read back): every column
// of the two samples alike, the bedload header's values of six and more
// digits among them.
TEST_F(ConversorTexto, Registro09FracoesLogoAposOCabecalhoGravamComoDepoisDeOutraLinha)
{
    const QString data = Data8(5, 3, 1998);
    // Material "1" gives a plain header and material "3" one with the bedload fields, so both
    // kinds of row are compared.
    for (const char material : {'1', '3'}) {
        SCOPED_TRACE(material);
        // Returns the same two fractions for either start time, so the two samples get equal
        // values.
        const auto fracoes = [&](const QString &hora) {
            return QStringList{
                R09Fracao(321, material, data, hora, QStringLiteral("00002.0000"), QStringLiteral("95.123")),
                R09Fracao(321, material, data, hora, QStringLiteral("00000.0625"), QStringLiteral("0.0761")),
            };
        };
        // The end times lie 15 minutes after each start, 07:50 to 08:05 and 09:30 to 09:45. The
        // collection times are then equal and the bedload rows can be compared whole.
        QStringList arquivo{R09Cabecalho(321, material, data, QStringLiteral("0750"), QStringLiteral("102"),
                                         QStringLiteral("0805"))};
        arquivo << fracoes(QStringLiteral("0750"));
        // The record 08 line between this header and its fractions is the one difference in how
        // the two samples are written.
        arquivo << R09Cabecalho(321, material, data, QStringLiteral("0930"), QStringLiteral("102"),
                                QStringLiteral("0945"))
                << R08(321, Data8(6, 3, 1998), QStringLiteral("12.5"), QStringLiteral("100"), QStringLiteral("3.5"))
                << fracoes(QStringLiteral("0930"));
        ASSERT_TRUE(Converter(arquivo));
        EXPECT_TRUE(m_relator.Linhas().isEmpty()) << m_relator.Linhas().join(QLatin1Char('\n')).toStdString();
        const auto linhas = Linhas(QStringLiteral("SELECT * FROM Granulometria ORDER BY RegistroID"));
        ASSERT_EQ(linhas.size(), 2);
        // Copies and not references, because columns are removed from them below.
        QVariantMap a = linhas.at(0);
        QVariantMap b = linhas.at(1);
        const QString prefixo = QLatin1String(material == '1' ? "MatSusp" : "MatArraste");
        // Checks the values themselves first. The comparison at the end would also pass if both
        // rows were wrong in the same way.
        EXPECT_DOUBLE_EQ(a.value(prefixo + QStringLiteral("2_0")).toDouble(), 95.123);
        EXPECT_DOUBLE_EQ(a.value(prefixo + QStringLiteral("0_0625")).toDouble(), 0.0761);
        // These two columns must differ, and the check proves that the rows are distinct samples.
        // They are then removed so that the rest can be compared in one step.
        for (const char *c : {"RegistroID", "HoraInicial"}) {
            EXPECT_NE(a.value(QString::fromLatin1(c)), b.value(QString::fromLatin1(c))) << c;
            a.remove(QString::fromLatin1(c));
            b.remove(QString::fromLatin1(c));
        }
        // Compares every remaining column of the table, including any added to it later, without a
        // list of names to maintain.
        EXPECT_EQ(a, b);
    }
}

TEST_F(ConversorTexto, Registro09FracoesSemLugarVaoParaALista)
{
    const QString data = Data8(5, 3, 1998);
    // The sample exists and the line reads well, but no column of the table is for a diameter of
    // 3.
    const QString semColuna1 =
        R09Fracao(321, '1', data, QStringLiteral("0750"), QStringLiteral("00003.0000"), QStringLiteral("10"));
    // The diameter has columns, but there is no group of columns for material "4".
    const QString semColuna2 =
        R09Fracao(321, '4', data, QStringLiteral("0750"), QStringLiteral("00002.0000"), QStringLiteral("10"));
    // Verbatim: the same diameter without its leading zeros is not one of the nine.
    const QString semColuna3 =
        R09Fracao(321, '1', data, QStringLiteral("0750"), QStringLiteral("     2.000"), QStringLiteral("10"));
    // A fraction of a sample whose header never came (another start time).
    const QString semAmostra =
        R09Fracao(321, '1', data, QStringLiteral("0800"), QStringLiteral("00002.0000"), QStringLiteral("10"));
    // A fraction before its header.
    const QString antes =
        R09Fracao(321, '2', data, QStringLiteral("0750"), QStringLiteral("00001.0000"), QStringLiteral("7"));
    // The early fraction stands before the header, and the other four after it, each with a
    // different reason for having no place.
    ASSERT_TRUE(Converter({antes, R09Cabecalho(321, '1', data, QStringLiteral("0750"), QStringLiteral("102")), semColuna1,
                           semColuna2, semColuna3, semAmostra}));
    // These lines are not errors of reading, so they give no notice. The caller learns of them
    // through the list checked next.
    EXPECT_TRUE(m_relator.Linhas().isEmpty()) << m_relator.Linhas().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m_errosGranulometria, (QStringList{antes, semColuna1, semColuna2, semColuna3, semAmostra}));
    const auto linhas = Linhas(QStringLiteral("SELECT * FROM Granulometria"));
    // The fraction with start time 08:00 did not create a sample of its own; that takes a header.
    ASSERT_EQ(linhas.size(), 1);
    // The columns where these fractions could have landed by mistake, had the material, the
    // diameter or the order been ignored.
    for (const char *c : {"MatSusp2_0", "MatFundo1_0", "MatArraste2_0"})
        EXPECT_TRUE(Nulo(linhas.first(), c)) << c;
}

// ---- Record 10 -------------------------------------------------------------------------------

TEST_F(ConversorTexto, Registro10VerticaisDoUltimoPerfil)
{
    // The curve header between the two verticals shows that another record type does not close the
    // section. The second section has no verticals, which is allowed.
    ASSERT_TRUE(Converter({
        R10Vertical(55, QStringLiteral("1"), QStringLiteral("1")),  // no section yet: rejected
        R10Cabecalho(55, Data8(2, 9, 2015), '1'),
        R10Vertical(55, QStringLiteral("0"), QStringLiteral("350.5")),
        R12Cabecalho(55, QStringLiteral("3"), Data8(1, 1, 2000), Data8(31, 12, 2001), QStringLiteral("10"),
                     QStringLiteral("500")),
        R10Vertical(55, QStringLiteral("12.5"), QStringLiteral("-2.25")),  // still the section's
        R10Cabecalho(55, Data8(3, 9, 2015), '2'),
    }));
    EXPECT_EQ(m_relator.Linhas(), QStringList{QStringLiteral(
                                    "AVISO: linha 1 ignorada: vertical sem cabeçalho de perfil transversal.")});
    const auto perfis = Linhas(QStringLiteral("SELECT * FROM PerfilTransversal ORDER BY RegistroID"));
    ASSERT_EQ(perfis.size(), 2);
    EXPECT_EQ(Num(perfis.at(0), "RegistroID"), 2.0);
    EXPECT_EQ(perfis.at(0).value(QStringLiteral("TipoSecao")).toInt(), 2);  // "1": measurement section
    EXPECT_EQ(perfis.at(1).value(QStringLiteral("TipoSecao")).toInt(), 1);  // "2": staff-gauge section
    EXPECT_EQ(ValorParaData(perfis.at(0).value(QStringLiteral("Data"))), Dia(2, 9, 2015));
    EXPECT_TRUE(Nulo(perfis.at(0), "Hora"));
    const auto verticais = Linhas(QStringLiteral("SELECT * FROM PerfilTransversalVert ORDER BY Distancia"));
    ASSERT_EQ(verticais.size(), 2);
    // Both verticals point to the first section, including the one read after the curve header.
    for (const auto &v : verticais)
        EXPECT_EQ(Num(v, "RegistroID"), 2.0);
    EXPECT_DOUBLE_EQ(Num(verticais.at(1), "Distancia"), 12.5);
    // The sign and the decimals survive: a stage may lie below the zero of the gauge.
    EXPECT_DOUBLE_EQ(Num(verticais.at(1), "Cota"), -2.25);
    // The curve header still waiting when the next section came is kept, without a step.
    const auto curvas = Linhas(QStringLiteral("SELECT * FROM CurvaDescarga"));
    ASSERT_EQ(curvas.size(), 1);
    EXPECT_EQ(Num(curvas.first(), "RegistroID"), 4.0);
    EXPECT_TRUE(Nulo(curvas.first(), "TabelaPassoCota"));
}

// ---- Record 12 -------------------------------------------------------------------------------

TEST_F(ConversorTexto, Registro12PassoDaTabela)
{
    // The stages of the first two table lines, and the step the curve must get from them.
    struct TCaso {
        QString Primeira, Segunda;
        double Passo;
    };
    // The distance between the first two lines, as a positive step: a table
    // listed from the top down is read back from its lowest stage up.
    const TCaso casos[] = {
        {QStringLiteral("120"), QStringLiteral("130"), 10},
        {QStringLiteral("100"), QStringLiteral("90"), 10},
        {QStringLiteral("-5"), QStringLiteral("5"), 10},
        {QStringLiteral("5"), QStringLiteral("- 5"), 10},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        // The third table line is the same in each case and must not affect the step. With 100 and
        // 90 before it the distance to 140 is 50, yet the step stays 10.
        ASSERT_TRUE(Converter({
            R12Cabecalho(77, QStringLiteral("12"), Data8(1, 1, 2000), Data8(31, 12, 2001), QStringLiteral("10"),
                         QStringLiteral("500")),
            R12Tabela(77, QStringLiteral("12"), c.Primeira, QStringLiteral("1.5")),
            R12Tabela(77, QStringLiteral("12"), c.Segunda, QStringLiteral("2.5")),
            R12Tabela(77, QStringLiteral("12"), QStringLiteral("140"), QStringLiteral("3.5")),
        }));
        EXPECT_TRUE(m_relator.Linhas().isEmpty()) << m_relator.Linhas().join(QLatin1Char('\n')).toStdString();
        const auto curvas = Linhas(QStringLiteral("SELECT * FROM CurvaDescarga"));
        // One curve in each round shows that a conversion starts with empty tables and keeps no
        // curve from the case before.
        ASSERT_EQ(curvas.size(), 1);
        EXPECT_DOUBLE_EQ(Num(curvas.first(), "TabelaPassoCota"), c.Passo) << c.Primeira.toStdString();
    }
    // The last case's curve in full.
    const QVariantMap c = Linhas(QStringLiteral("SELECT * FROM CurvaDescarga")).first();
    EXPECT_EQ(Num(c, "RegistroID"), 1.0);
    EXPECT_EQ(c.value(QStringLiteral("EstacaoCodigo")).toInt(), 77);
    // The number is kept as the five characters of its field, leading spaces included, so a search
    // for a plain "12" would not match it.
    EXPECT_EQ(c.value(QStringLiteral("NumeroCurva")).toString(), QStringLiteral("   12"));
    EXPECT_EQ(c.value(QStringLiteral("TipoCurva")).toInt(), CURVA_TABELA);
    EXPECT_EQ(ValorParaData(c.value(QStringLiteral("PeriodoValidadeInicio"))), Dia(1, 1, 2000));
    EXPECT_EQ(ValorParaData(c.value(QStringLiteral("PeriodoValidadeFim"))), Dia(31, 12, 2001));
    EXPECT_DOUBLE_EQ(Num(c, "CotaMinima"), 10);
    EXPECT_DOUBLE_EQ(Num(c, "CotaMaxima"), 500);
    // A curve given as a table has no equation, so the equation's columns stay null.
    for (const char *col : {"TipoEquacao", "CoefA", "CoefH0", "CoefN", "CoefA3"})
        EXPECT_TRUE(Nulo(c, col)) << col;
    // The flows rise in the order of the file, 1.5, 2.5 and 3.5, so sorting by them gives back
    // that order. The stages 5, -5 and 140 would not. The text "- 5" was read as -5: a space after
    // the sign is accepted.
    const auto tabela = Linhas(QStringLiteral("SELECT * FROM CurvaDescargaTabelaVazao ORDER BY Vazao"));
    ASSERT_EQ(tabela.size(), 3);
    EXPECT_DOUBLE_EQ(Num(tabela.at(0), "Cota"), 5);
    EXPECT_DOUBLE_EQ(Num(tabela.at(1), "Cota"), -5);
    EXPECT_DOUBLE_EQ(Num(tabela.at(2), "Cota"), 140);
    for (const auto &t : tabela) {
        // The distance from the first element gives the index of the row. This needs the loop
        // variable to be a reference into the list and not a copy.
        SCOPED_TRACE(testing::Message() << "caso " << (&t - &*std::begin(tabela)));
        EXPECT_EQ(Num(t, "RegistroID"), 1.0);
        EXPECT_EQ(t.value(QStringLiteral("Removido")).toInt(), 0);
    }
}

TEST_F(ConversorTexto, Registro12CurvaPendenteEGravadaSemPasso)
{
    ASSERT_TRUE(Converter({
        R12Tabela(77, QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("1")),  // no curve yet: rejected
        R12Cabecalho(77, QStringLiteral("1"), Data8(1, 1, 2000), QString(8, QLatin1Char(' ')), QStringLiteral("10"),
                     QStringLiteral("500")),
        R12Tabela(77, QStringLiteral("1"), QStringLiteral("120"), QStringLiteral("1")),
        R12Tabela(77, QStringLiteral("1"), QStringLiteral("13x"), QStringLiteral("2")),  // rejected: no step from it
        R12Tabela(77, QStringLiteral("1"), QStringLiteral("125"), QStringLiteral("2")),
        // Only one table row, then the end of the file.
        R12Cabecalho(78, QStringLiteral("2"), Data8(1, 1, 2002), Data8(1, 1, 2003), QString(), QString()),
        R12Tabela(78, QStringLiteral("2"), QStringLiteral("50"), QStringLiteral("9")),
    }));
    EXPECT_EQ(m_relator.Linhas(),
              (QStringList{QStringLiteral("AVISO: linha 1 ignorada: linha da tabela sem cabeçalho de curva de descarga."),
                           QStringLiteral("AVISO: linha 4 ignorada: cota da tabela \"13x\" inválido.")}));
    const auto curvas = Linhas(QStringLiteral("SELECT * FROM CurvaDescarga ORDER BY RegistroID"));
    ASSERT_EQ(curvas.size(), 2);
    // The step is 125 less 120. The rejected "13x" line neither counts as the second line nor ends
    // the wait for one.
    EXPECT_DOUBLE_EQ(Num(curvas.at(0), "TabelaPassoCota"), 5);
    // The end date of eight spaces becomes null, which leaves the curve without an end to its
    // validity.
    EXPECT_TRUE(Nulo(curvas.at(0), "PeriodoValidadeFim"));
    EXPECT_EQ(Num(curvas.at(1), "RegistroID"), 6.0);
    EXPECT_EQ(curvas.at(1).value(QStringLiteral("EstacaoCodigo")).toInt(), 78);
    // One table line gives no distance to measure, so the curve is stored with a null step and not
    // with zero.
    EXPECT_TRUE(Nulo(curvas.at(1), "TabelaPassoCota"));
    EXPECT_TRUE(Nulo(curvas.at(1), "CotaMinima"));
    // Table rows carry the number of their curve's header. Curve 6 has its one line, and curve 2
    // has the two that read.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CurvaDescargaTabelaVazao WHERE RegistroID = 6")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CurvaDescargaTabelaVazao WHERE RegistroID = 2")).toInt(), 2);
    // The last curve was still waiting for its step when the file ended. It was written then, and
    // nothing is carried into the next import.
    EXPECT_TRUE(m_conversor.CurvaPendente.isEmpty());
}

// A stopped run keeps nothing of this file: no rows, no list entries, and of
// the grain-size lines put aside only those the caller already held.
TEST_F(ConversorTexto, ParadaNaoDeixaLinhasDeGranulometria)
{
    const QString data = Data8(5, 3, 1998);
    ASSERT_TRUE(Converter(QStringList{}));  // the intermediate database, empty
    // The file is written by hand because the import is called directly here, with its own list
    // and its own progress recorder.
    QFile f(m_arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The header would create a sample, and the material "4" fraction would be put aside. Both
    // kinds of trace are therefore there for the stop to undo.
    f.write((QStringList{R09Cabecalho(1, '1', data, QStringLiteral("0750"), QStringLiteral("1")),
                         R09Fracao(1, '4', data, QStringLiteral("0750"), QStringLiteral("00002.0000"),
                                   QStringLiteral("5")),
                         R08(1, data, QStringLiteral("1"), QString(), QString())}
                 .join(QLatin1Char('\n')))
                .toUtf8());
    // Closing flushes the text to disk before the import opens the same file.
    f.close();
    // The entry already in the list stands for an earlier import and tells a list that was
    // restored from one that was simply cleared.
    QStringList erros{QStringLiteral("anterior")};
    TAcompanhamentoGravado relator;
    relator.PararNaPosicao(2);
    // A stopped import returns false, which sets it apart from a run that rejected some lines and
    // still succeeded.
    EXPECT_FALSE(m_conversor.ImportarArquivoTexto(m_arquivo, m_intermediario, TOrigensImportacao{}, erros, relator));
    EXPECT_EQ(erros, QStringList{QStringLiteral("anterior")});
    EXPECT_TRUE(m_conversor.DatasGranulometria.isEmpty());
    EXPECT_EQ(Contar(QStringLiteral("Granulometria")), 0);
}

namespace {

// Each measurement kind is written through its own storage: every column of
// its table gets a value (null where the line gives none), so a column the
// kind's table gains is written as well. A column the write left out would
// keep the sentinel default of the test's tables. Child rows (a section's
// verticals, a curve's table) are written as the kind's saves write them,
// without the audit stamps.
TEST_F(ConversorTexto, MeasurementRowsFillEveryColumnOfTheirKind)
{
    // The sections and the samples below share this date. They go to different tables, so they
    // don't meet.
    const QString data = Data8(7, 3, 2004);
    // One curve with three table lines, used twice: once to check the curve's own row and once for
    // the three rows of its table.
    const QStringList curva{R12Cabecalho(77, QStringLiteral("12"), Data8(1, 1, 2000), Data8(31, 12, 2001),
                                         QStringLiteral("10"), QStringLiteral("500")),
                            R12Tabela(77, QStringLiteral("12"), QStringLiteral("10"), QStringLiteral("1.5")),
                            R12Tabela(77, QStringLiteral("12"), QStringLiteral("15"), QStringLiteral("2.25")),
                            R12Tabela(77, QStringLiteral("12"), QStringLiteral("20"), QStringLiteral("3"))};
    // One section with two verticals, the second with a negative stage.
    const QStringList perfil{R10Cabecalho(7, data, '1'), R10Vertical(7, QStringLiteral("0"), QStringLiteral("350")),
                             R10Vertical(7, QStringLiteral("12.5"), QStringLiteral("-20"))};
    // The column that child rows leave unwritten. It is excused in the two child tables and
    // nowhere else.
    const QStringList auditoria{QStringLiteral("DataIns")};
    // A table, the lines that fill it, the number of rows expected and the columns excused. A case
    // that gives neither of the last two expects one row with every column written.
    const struct {
        const char *Tabela;
        QStringList Linhas;
        int Quantas = 1;
        QStringList NaoGravadas = {};
    } casos[] = {
        {"Sedimentos", {R08(456, data, QStringLiteral("123.45"), QStringLiteral("87"), QString())}},
        {"ResumoDescarga", {R11(789, Data8(15, 6, 2010), QStringLiteral("1430"),
                                {QStringLiteral("120"), QStringLiteral("35.5"), QString(), QStringLiteral("12")})}},
        {"ResumoDescarga", {R11(789, Data8(16, 6, 2010), QStringLiteral("    "), {})}},
        // A sample, then a fraction that the sample takes.
        {"Granulometria", {R09Cabecalho(5, '1', data, QStringLiteral("0830"), QStringLiteral("120")),
                           R09Fracao(5, '1', data, QStringLiteral("0830"), QStringLiteral("00002.0000"),
                                     QStringLiteral("45.5"))}},
        // A cross-section header (its verticals are rows of another table).
        {"PerfilTransversal", {R10Cabecalho(7, data, '1')}},
        // A bedload sample, its header given twice (the second updates it).
        {"Granulometria", {R09Cabecalho(5, '3', data, QStringLiteral("0830"), QStringLiteral("120"),
                                        QStringLiteral("0915")),
                           R09Cabecalho(5, '3', data, QStringLiteral("0830"), QStringLiteral("120"),
                                        QStringLiteral("0945"))}},

        // A rating curve's header, its table, and a cross section's verticals.
        {"CurvaDescarga", curva, 1},
        {"CurvaDescargaTabelaVazao", curva, 3, auditoria},
        {"PerfilTransversalVert", perfil, 2, auditoria},
    };
    for (const auto &caso : casos) {
        // Each case puts the sentinel defaults on the one table it examines.
        const QString tabela = QString::fromLatin1(caso.Tabela);
        SCOPED_TRACE(caso.Linhas.join('\n').toStdString());
        ASSERT_TRUE(ConverterComSentinelas(caso.Linhas, {tabela})) << m_relator.Linhas().join('\n').toStdString();
        // The count comes first and stops the test if it is wrong: a table without rows has no
        // sentinel to find and would pass the next check for nothing.
        ASSERT_EQ(Contar(tabela), caso.Quantas);
        // Comparing with an empty list makes the failure message name the columns that were left
        // out.
        EXPECT_EQ(ColunasComSentinela(tabela, caso.NaoGravadas), QStringList()) << caso.Tabela;
        // A fraction put aside would leave its sample's row unchanged, and the case would then no
        // longer cover the write of a fraction.
        EXPECT_TRUE(m_errosGranulometria.isEmpty()) << m_errosGranulometria.join('\n').toStdString();
    }
}

} // namespace
