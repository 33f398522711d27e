// Rainfall and stage series records of the agency text files (02 to 07).
#include "ConversorTextoTeste.h"

#include "data/DConsulta.h"

#include <QDate>
#include <QFile>
#include <gtest/gtest.h>

using namespace Linhas;

namespace {

// Checks what the conversion of text records 02 to 07 leaves in the tables Chuvas, Cotas, Chuvas2,
// Chuvas24 and Cotas24. A typical test builds lines with the R02 to R07 helpers, passes them in
// one list to Converter, then queries the target table and compares columns. Values that carry a
// status are compared as a TPar, which Par builds from a row so that SQL nulls become sentinels.
// Line order inside a list matters: row numbers, the month or day row a reading joins, and the
// status chains of record 03 depend on what came before. Messages gathered by m_relator are part
// of the expected result.
double DataDe(const QVariant &v)
{
    return ValorParaData(v);
}

// (value, status) of a reading as read back; a null value is NULO_REAL and a
// null status NULO_INT.
struct TPar {
    double Valor;
    int Status;
    // Exact comparison, sentinels included: two nulls are equal because NULO_REAL and NULO_INT
    // compare equal to themselves. A NaN as NULO_REAL would break this.
    bool operator==(const TPar &o) const { return Valor == o.Valor && Status == o.Status; }
};

// Lets gtest print a failed comparison as, for example, "(2.4, 4)" or "(null, 4)". It has to stay
// in the namespace of TPar, where gtest finds it by argument-dependent lookup.
std::ostream &operator<<(std::ostream &os, const TPar &p)
{
    return os << "(" << (EhNulo(p.Valor) ? std::string("null") : std::to_string(p.Valor)) << ", "
              << (EhNulo(p.Status) ? std::string("null") : std::to_string(p.Status)) << ")";
}

// Takes the value and status columns by name from one row. QVariantMap::value gives an invalid
// QVariant for a name the row lacks, and isNull reports that as null too, so names must match the
// table's columns exactly.
TPar Par(const QVariantMap &linha, const QString &valor, const QString &status)
{
    const QVariant v = linha.value(valor);
    const QVariant s = linha.value(status);
    return {v.isNull() ? NULO_REAL : v.toDouble(), s.isNull() ? NULO_INT : s.toInt()};
}

constexpr TPar NULO{NULO_REAL, NULO_INT};

} // namespace

TEST_F(ConversorTexto, Registro05ResumoDosDiasPresentes)
{
    // Only days 1 to 3 of April have a reading, and the summary is still made from them; record 02
    // below asks for a complete month instead.
    ASSERT_TRUE(Converter({R05(12345, 4, 2001, {QStringLiteral("100"), QStringLiteral("105"), QStringLiteral("101")})}));
    const auto linhas = Linhas(QStringLiteral("SELECT * FROM Cotas"));
    ASSERT_EQ(linhas.size(), 1);
    const QVariantMap &l = linhas.first();
    EXPECT_DOUBLE_EQ(l.value(QStringLiteral("Maxima")).toDouble(), 105);
    EXPECT_EQ(l.value(QStringLiteral("DiaMaxima")).toInt(), 2);
    EXPECT_DOUBLE_EQ(l.value(QStringLiteral("Minima")).toDouble(), 100);
    EXPECT_EQ(l.value(QStringLiteral("DiaMinima")).toInt(), 1);
    // (100 + 105 + 101) / 3 = 102: the divisor is the number of days present, not the 30 days of
    // the month.
    EXPECT_DOUBLE_EQ(l.value(QStringLiteral("Media")).toDouble(), 102);
    // Common columns: imported, raw, the code as an integer, first of the month.
    EXPECT_EQ(l.value(QStringLiteral("EstacaoCodigo")).toInt(), 12345);
    EXPECT_EQ(l.value(QStringLiteral("Importado")).toInt(), AREA_IMPORTADO);
    EXPECT_EQ(l.value(QStringLiteral("Temporario")).toInt(), 0);
    EXPECT_EQ(l.value(QStringLiteral("Removido")).toInt(), 0);
    EXPECT_EQ(l.value(QStringLiteral("ImportadoRepetido")).toInt(), 0);
    EXPECT_EQ(l.value(QStringLiteral("NivelConsistencia")).toInt(), NIVEL_BRUTO);
    EXPECT_EQ(DataDe(l.value(QStringLiteral("Data"))), Dia(1, 4, 2001));
    EXPECT_TRUE(l.value(QStringLiteral("Hora")).isNull());
    // 1 marks the daily means of record 05. Record 06 writes to the same table with 0, and that
    // column tells the two apart.
    EXPECT_EQ(l.value(QStringLiteral("MediaDiaria")).toInt(), 1);
    EXPECT_EQ(l.value(QStringLiteral("TipoMedicaoCotas")).toInt(), 1);
    EXPECT_EQ(l.value(QStringLiteral("RegistroID")).toDouble(), 1.0);
    // The daily columns stay null both for a status (Cota01Status, although day 1 has a value) and
    // for a day the line does not give (Cota04).
    for (const char *c : {"MaximaStatus", "MinimaStatus", "MediaStatus", "MediaAnual", "Cota01Status", "Cota04"})
        EXPECT_TRUE(l.value(QString::fromLatin1(c)).isNull()) << c;
    EXPECT_EQ(Par(l, QStringLiteral("Cota02"), QStringLiteral("Cota02Status")), (TPar{105, NULO_INT}));
}

TEST_F(ConversorTexto, Registro05SemValorOuComDecimalOuNegativo)
{
    // Three outcomes in one run: a line without readings, a line refused for its decimal, and a
    // line with a negative reading and a gap. The refused line does not make Converter fail or
    // stop the line after it.
    ASSERT_TRUE(Converter({R05(1, 5, 2001, {}), R05(2, 5, 2001, {QStringLiteral("10.5")}),
                           R05(3, 5, 2001, {QStringLiteral(" -20"), QString(), QStringLiteral("  40")})}));
    EXPECT_EQ(m_relator.Linhas(),
              QStringList{QStringLiteral("AVISO: linha 2 ignorada: valor do dia 01 \"10.5\" inválido.")});
    const auto vazio = Linhas(QStringLiteral("SELECT * FROM Cotas WHERE EstacaoCodigo = 1")).value(0);
    for (const char *c : {"Maxima", "Minima", "Media", "DiaMaxima", "DiaMinima"})
        EXPECT_TRUE(vazio.value(QString::fromLatin1(c)).isNull()) << c;
    const auto negativo = Linhas(QStringLiteral("SELECT * FROM Cotas WHERE EstacaoCodigo = 3")).value(0);
    EXPECT_DOUBLE_EQ(negativo.value(QStringLiteral("Minima")).toDouble(), -20);
    // (-20 + 40) / 2 = 10: the blank day 2 is neither a zero nor part of the divisor. It still
    // keeps its place, so the maximum falls on day 3.
    EXPECT_DOUBLE_EQ(negativo.value(QStringLiteral("Media")).toDouble(), 10);
    EXPECT_EQ(negativo.value(QStringLiteral("DiaMaxima")).toInt(), 3);
}

TEST_F(ConversorTexto, Registro02ResumoSoDoMesCompleto)
{
    // March has 31 days and index 9 is day 10, so this single blank makes the month incomplete.
    QStringList umEmBranco = Repetir(QStringLiteral("1.0"), 31);
    umEmBranco[9] = QString();
    // February 2001 has 28 days, so indexes 28 to 30 lie beyond the month.
    QStringList fevereiro = Repetir(QStringLiteral("0"), 31);
    fevereiro[2] = QStringLiteral("12.5");   // the largest of days 1-28, also on day 17
    fevereiro[16] = QStringLiteral("12.5");
    fevereiro[4] = QStringLiteral("0.1");
    fevereiro[5] = QStringLiteral("0.2");
    fevereiro[29] = QStringLiteral("99.0");  // day 30: not looked at
    QStringList abril = Repetir(QStringLiteral("2"), 31);
    abril[30] = QString();                   // day 31 blank: April is still complete
    ASSERT_TRUE(Converter({R02(1, 3, 2001, umEmBranco), R02(2, 2, 2001, fevereiro), R02(3, 4, 2001, abril)}));
    EXPECT_TRUE(m_relator.Linhas().isEmpty()) << m_relator.Linhas().join(QLatin1Char('\n')).toStdString();

    const auto branco = Linhas(QStringLiteral("SELECT * FROM Chuvas WHERE EstacaoCodigo = 1")).value(0);
    // One blank day is enough to leave the whole summary null, while the daily values that were
    // given are still stored.
    for (const char *c : {"Maxima", "Total", "DiaMaxima", "NumDiasDeChuva"})
        EXPECT_TRUE(branco.value(QString::fromLatin1(c)).isNull()) << c;
    EXPECT_DOUBLE_EQ(branco.value(QStringLiteral("Chuva01")).toDouble(), 1.0);
    EXPECT_TRUE(branco.value(QStringLiteral("Chuva10")).isNull());

    const auto fev = Linhas(QStringLiteral("SELECT * FROM Chuvas WHERE EstacaoCodigo = 2")).value(0);
    EXPECT_DOUBLE_EQ(fev.value(QStringLiteral("Maxima")).toDouble(), 12.5);
    // Days 3 and 17 tie at 12.5 and the earlier one is kept.
    EXPECT_EQ(fev.value(QStringLiteral("DiaMaxima")).toInt(), 3);
    // 12.5 + 12.5 + 0.1 + 0.2 = 25.3; taking in day 30 would give 124.3.
    EXPECT_DOUBLE_EQ(fev.value(QStringLiteral("Total")).toDouble(), 25.3);
    // Days 3, 5, 6 and 17 are above zero, so even 0.1 counts as a day of rain.
    EXPECT_EQ(fev.value(QStringLiteral("NumDiasDeChuva")).toInt(), 4);
    EXPECT_EQ(fev.value(QStringLiteral("TipoMedicaoChuvas")).toInt(), 1);
    EXPECT_TRUE(fev.value(QStringLiteral("Chuva30")).isNull());  // cleared after the file
    EXPECT_TRUE(fev.value(QStringLiteral("Chuva01Status")).isNull());
    EXPECT_TRUE(fev.value(QStringLiteral("TotalStatus")).isNull());

    const auto abr = Linhas(QStringLiteral("SELECT * FROM Chuvas WHERE EstacaoCodigo = 3")).value(0);
    // 30 days of 2 make 60: the blank at index 30 is outside April and does not count as a gap.
    EXPECT_DOUBLE_EQ(abr.value(QStringLiteral("Total")).toDouble(), 60);
    EXPECT_EQ(abr.value(QStringLiteral("NumDiasDeChuva")).toInt(), 30);
}

TEST_F(ConversorTexto, Registro02DuasVezesODoisMesesDaoDuasLinhas)
{
    const QStringList dias = Repetir(QStringLiteral("1"), 31);
    // The same station and month twice in one file are not merged or refused: each line becomes a
    // row.
    ASSERT_TRUE(Converter({R02(1, 1, 2001, dias), R02(1, 1, 2001, dias)}));
    EXPECT_EQ(Contar(QStringLiteral("Chuvas")), 2);
}

TEST_F(ConversorTexto, Registro03CadeiaDeAcumuladosPorHorarioEPorEstacao)
{
    // Each reading of the day has its own chain. A 999.9 is stored as null with status 4, and the
    // next value in the same position also gets status 4, which ends the chain: 999.9, 2.4, 1.0
    // give statuses 4, 4, 1. A 777.7 leaves both value and status null.
    ASSERT_TRUE(Converter({
        R03(10, 1, 4, 2001, QStringLiteral("999.9"), QStringLiteral("0.5")),
        R03(10, 2, 4, 2001, QStringLiteral("  2.4"), QStringLiteral("999.9")),
        R03(10, 3, 4, 2001, QStringLiteral("  1.0"), QStringLiteral("3.0")),
        R03(10, 4, 4, 2001, QStringLiteral("999.9"), QStringLiteral("777.7")),
        // A new station: its first reading starts a chain of its own.
        R03(20, 5, 4, 2001, QStringLiteral("  5.0"), QString()),
        // Back to the first station: its chain started again too.
        R03(10, 6, 4, 2001, QStringLiteral("  6.0"), QStringLiteral("7.0")),
    }));
    EXPECT_TRUE(m_relator.Linhas().isEmpty()) << m_relator.Linhas().join(QLatin1Char('\n')).toStdString();
    const auto a = Linhas(QStringLiteral("SELECT * FROM Chuvas2 WHERE EstacaoCodigo = 10"));
    // The line of station 20 in between does not split the month: day 6 joins the row that days 1
    // to 4 opened.
    ASSERT_EQ(a.size(), 1);
    const QVariantMap &l = a.first();
    // Builds the column pair of a reading: day 2, reading 1 gives Chuva02_1 and Chuva02Status_1.
    // The day needs its leading zero, and the reading number comes after "Status".
    const auto leitura = [&](int dia, int n) {
        const QString dd = QString::asprintf("%02d", dia);
        const QString s = QStringLiteral("_%1").arg(n);
        return Par(l, QStringLiteral("Chuva") + dd + s, QStringLiteral("Chuva") + dd + QStringLiteral("Status") + s);
    };
    EXPECT_EQ(leitura(1, 1), (TPar{NULO_REAL, 4}));
    EXPECT_EQ(leitura(2, 1), (TPar{2.4, 4}));
    EXPECT_EQ(leitura(3, 1), (TPar{1.0, 1}));
    EXPECT_EQ(leitura(4, 1), (TPar{NULO_REAL, 4}));
    // Day 4 left this chain open, so status 4 would be expected here had the change to station 20
    // not reset it.
    EXPECT_EQ(leitura(6, 1), (TPar{6.0, 1}));
    EXPECT_EQ(leitura(1, 2), (TPar{0.5, 1}));
    EXPECT_EQ(leitura(2, 2), (TPar{NULO_REAL, 4}));
    EXPECT_EQ(leitura(3, 2), (TPar{3.0, 4}));
    EXPECT_EQ(leitura(4, 2), NULO);
    EXPECT_EQ(leitura(6, 2), (TPar{7.0, 1}));
    const auto b = Linhas(QStringLiteral("SELECT * FROM Chuvas2 WHERE EstacaoCodigo = 20")).value(0);
    EXPECT_EQ(Par(b, QStringLiteral("Chuva05_1"), QStringLiteral("Chuva05Status_1")), (TPar{5.0, 1}));
    EXPECT_EQ(Par(b, QStringLiteral("Chuva05_2"), QStringLiteral("Chuva05Status_2")), NULO);
}

TEST_F(ConversorTexto, Registro03CadeiaRecomecaACadaExecucao)
{
    // Ends the first run with both chains open. The second run starts at day 2 of the same station
    // and month, and its status 1 shows that no chain state is carried from one run to the next.
    ASSERT_TRUE(Converter({R03(10, 1, 4, 2001, QStringLiteral("999.9"), QStringLiteral("999.9"))}));
    ASSERT_TRUE(Converter({R03(10, 2, 4, 2001, QStringLiteral("2.0"), QStringLiteral("3.0"))}));
    const auto l = Linhas(QStringLiteral("SELECT * FROM Chuvas2")).value(0);
    EXPECT_EQ(Par(l, QStringLiteral("Chuva02_1"), QStringLiteral("Chuva02Status_1")), (TPar{2.0, 1}));
    EXPECT_EQ(Par(l, QStringLiteral("Chuva02_2"), QStringLiteral("Chuva02Status_2")), (TPar{3.0, 1}));
}

TEST_F(ConversorTexto, Registro03DoDia15GravaAsDuasLeiturasNaLinhaDoMes)
{
    ASSERT_TRUE(Converter({R03(7654321, 15, 3, 2002, QStringLiteral(" 12.3"), QStringLiteral("  0.0")),
                           R03(7654321, 16, 3, 2002, QStringLiteral("  1.0"), QString())}));
    const auto linhas = Linhas(QStringLiteral("SELECT * FROM Chuvas2"));
    ASSERT_EQ(linhas.size(), 1);
    const QVariantMap &l = linhas.first();
    EXPECT_EQ(DataDe(l.value(QStringLiteral("Data"))), Dia(1, 3, 2002));
    EXPECT_EQ(l.value(QStringLiteral("EstacaoCodigo")).toInt(), 7654321);
    EXPECT_EQ(l.value(QStringLiteral("TipoMedicaoChuvas")).toInt(), 1);
    EXPECT_EQ(l.value(QStringLiteral("RegistroID")).toDouble(), 1.0);
    EXPECT_EQ(Par(l, QStringLiteral("Chuva15_1"), QStringLiteral("Chuva15Status_1")), (TPar{12.3, 1}));
    // A measured zero is a value with status 1, unlike day 14, which the file does not give and
    // which stays null in both columns.
    EXPECT_EQ(Par(l, QStringLiteral("Chuva15_2"), QStringLiteral("Chuva15Status_2")), (TPar{0.0, 1}));
    EXPECT_EQ(Par(l, QStringLiteral("Chuva16_1"), QStringLiteral("Chuva16Status_1")), (TPar{1.0, 1}));
    EXPECT_EQ(Par(l, QStringLiteral("Chuva14_1"), QStringLiteral("Chuva14Status_1")), NULO);
    // The time reads back as day number 2 plus a fraction of a day, so 7 h is 2.2917 and taking
    // off 2 leaves 7/24. The tolerance of 1e-9 day is under a tenth of a millisecond.
    EXPECT_NEAR(ValorParaData(l.value(QStringLiteral("Hora1"))) - 2, 7.0 / 24, 1e-9);
    EXPECT_NEAR(ValorParaData(l.value(QStringLiteral("Hora2"))) - 2, 17.0 / 24, 1e-9);
    // One entry for two lines: day 16 went into the row of day 15 and added nothing to the lists.
    EXPECT_EQ(m_conversor.DatasChuvas2, TVetorData{Dia(1, 3, 2002)});
    EXPECT_EQ(m_conversor.EstacoesChuvas2, TVetorInt{7654321});
}

TEST_F(ConversorTexto, Registro06DuasLinhasDoMesDatadasNoPrimeiroDia)
{
    // The records 05 on either side test the numbering: the first line takes 1, the two rows of
    // station 56000000 take 2 and 3, and the last line gets 5. The second record 06 adds no row,
    // yet the count moves past 4.
    ASSERT_TRUE(Converter({Linhas::R05(1, 4, 2001, {QStringLiteral("1")}),
                           R06(56000000, 5, 4, 2001, QStringLiteral(" 120"), QStringLiteral("8888")),
                           R06(56000000, 6, 4, 2001, QStringLiteral(" 130"), QStringLiteral(" 131")),
                           Linhas::R05(2, 4, 2001, {QStringLiteral("1")})}));
    EXPECT_TRUE(m_relator.Linhas().isEmpty()) << m_relator.Linhas().join(QLatin1Char('\n')).toStdString();
    const auto linhas = Linhas(QStringLiteral("SELECT * FROM Cotas WHERE EstacaoCodigo = 56000000 ORDER BY RegistroID"));
    ASSERT_EQ(linhas.size(), 2);
    // Ordering by RegistroID puts the 7 h row, which is numbered first, before the 17 h row.
    const QVariantMap &m7 = linhas.at(0);
    const QVariantMap &m17 = linhas.at(1);
    EXPECT_EQ(m7.value(QStringLiteral("RegistroID")).toDouble(), 2.0);
    EXPECT_EQ(m17.value(QStringLiteral("RegistroID")).toDouble(), 3.0);
    for (const QVariantMap *m : {&m7, &m17}) {
        SCOPED_TRACE(m == &m7 ? "m7" : "m17");
        EXPECT_EQ(DataDe(m->value(QStringLiteral("Data"))), Dia(1, 4, 2001));
        EXPECT_EQ(m->value(QStringLiteral("MediaDiaria")).toInt(), 0);
        EXPECT_EQ(m->value(QStringLiteral("TipoMedicaoCotas")).toInt(), 1);
        EXPECT_EQ(Par(*m, QStringLiteral("Cota04"), QStringLiteral("Cota04Status")), NULO);
    }
    EXPECT_NEAR(ValorParaData(m7.value(QStringLiteral("Hora"))) - 2, 7.0 / 24, 1e-9);
    EXPECT_NEAR(ValorParaData(m17.value(QStringLiteral("Hora"))) - 2, 17.0 / 24, 1e-9);
    EXPECT_EQ(Par(m7, QStringLiteral("Cota05"), QStringLiteral("Cota05Status")), (TPar{120, 1}));
    // 8888 gives a null with status 4 without a warning, and touches only the 17 h row; the 7 h
    // reading of the same line keeps its 120.
    EXPECT_EQ(Par(m17, QStringLiteral("Cota05"), QStringLiteral("Cota05Status")), (TPar{NULO_REAL, 4}));
    EXPECT_EQ(Par(m7, QStringLiteral("Cota06"), QStringLiteral("Cota06Status")), (TPar{130, 1}));
    EXPECT_EQ(Par(m17, QStringLiteral("Cota06"), QStringLiteral("Cota06Status")), (TPar{131, 1}));
    // The line after the first record 06 takes the number after its two rows.
    EXPECT_EQ(Valor(QStringLiteral("SELECT RegistroID FROM Cotas WHERE EstacaoCodigo = 2")).toDouble(), 5.0);
    EXPECT_EQ(m_conversor.DatasCotasDuplas, (TVetorData{Dia(1, 4, 2001), Dia(1, 4, 2001)}));
    EXPECT_EQ(m_conversor.EstacoesCotasDuplas, (TVetorInt{56000000, 56000000}));
}

TEST_F(ConversorTexto, Registros06E07ValoresEspeciais)
{
    struct Caso {
        const char *texto;
        TPar esperado;
    } casos[] = {{"8888", {NULO_REAL, 4}}, {"7777", NULO}, {"9999", NULO}, {"", NULO},
                 {"  12", {12, 1}},        {"-5", {-5, 1}}, {"12.5", {12.5, 1}}};
    QStringList linhas;
    // Position in casos picks the column in both tables: it is the hour in record 07 and, plus
    // one, the day in record 06. "  12", at index 4, lands in Cota04 of Cotas24 and Cota05 of
    // Cotas.
    int hora = 0;
    for (const Caso &c : casos) {
        linhas << R07(60000000, 9, 7, 2003, hora, QString::fromLatin1(c.texto))
               << R06(61000000, hora + 1, 7, 2003, QString::fromLatin1(c.texto), QStringLiteral("1"));
        ++hora;
    }
    ASSERT_TRUE(Converter(linhas));
    EXPECT_TRUE(m_relator.Linhas().isEmpty()) << m_relator.Linhas().join(QLatin1Char('\n')).toStdString();
    const auto dia = Linhas(QStringLiteral("SELECT * FROM Cotas24"));
    ASSERT_EQ(dia.size(), 1);
    // Record 07 rows belong to a day, so the date stays the 9th instead of moving to the first of
    // the month.
    EXPECT_EQ(DataDe(dia.first().value(QStringLiteral("Data"))), Dia(9, 7, 2003));
    EXPECT_EQ(dia.first().value(QStringLiteral("TipoMedicaoCotas")).toInt(), 3);
    // Each record 06 line also fills the 17 h row with "1". Ordering by Hora makes the first row
    // the 7 h one, which holds the texts under test.
    const auto mes = Linhas(QStringLiteral("SELECT * FROM Cotas WHERE MediaDiaria = 0 ORDER BY Hora")).value(0);
    // Must restart at 0 so that the columns read match the order in which casos was written.
    hora = 0;
    for (const Caso &c : casos) {
        const QString hh = QString::asprintf("%02d", hora);
        const QString dd = QString::asprintf("%02d", hora + 1);
        EXPECT_EQ(Par(dia.first(), QStringLiteral("Cota") + hh, QStringLiteral("Cota") + hh + QStringLiteral("Status")),
                  c.esperado)
            << "07 " << c.texto;
        EXPECT_EQ(Par(mes, QStringLiteral("Cota") + dd, QStringLiteral("Cota") + dd + QStringLiteral("Status")), c.esperado)
            << "06 " << c.texto;
        ++hora;
    }
}

TEST_F(ConversorTexto, Registro04ValoresVaoParaALinhaDoDiaHoraAHora)
{
    // The last line returns to hour 13 of a day already left for another day and another station.
    // It must find that day's row again and replace 12.5 with 1.5, without a message.
    ASSERT_TRUE(Converter({R04(300, 1, 1, 2004, 0, QStringLiteral("0.2")), R04(300, 1, 1, 2004, 13, QStringLiteral("12.5")),
                           R04(300, 1, 1, 2004, 23, QString()), R04(300, 2, 1, 2004, 7, QStringLiteral("3")),
                           R04(301, 1, 1, 2004, 7, QStringLiteral("4")),
                           R04(300, 1, 1, 2004, 13, QStringLiteral("1.5"))}));
    EXPECT_TRUE(m_relator.Linhas().isEmpty()) << m_relator.Linhas().join(QLatin1Char('\n')).toStdString();
    const auto linhas = Linhas(QStringLiteral("SELECT * FROM Chuvas24 ORDER BY EstacaoCodigo, Data"));
    ASSERT_EQ(linhas.size(), 3);
    const QVariantMap &d1 = linhas.at(0);
    EXPECT_EQ(DataDe(d1.value(QStringLiteral("Data"))), Dia(1, 1, 2004));
    EXPECT_EQ(d1.value(QStringLiteral("TipoMedicaoChuvas")).toInt(), 3);
    EXPECT_EQ(d1.value(QStringLiteral("RegistroID")).toDouble(), 1.0);
    EXPECT_EQ(Par(d1, QStringLiteral("Chuva00"), QStringLiteral("Chuva00Status")), (TPar{0.2, 1}));
    EXPECT_EQ(Par(d1, QStringLiteral("Chuva13"), QStringLiteral("Chuva13Status")), (TPar{1.5, 1}));
    EXPECT_EQ(Par(d1, QStringLiteral("Chuva23"), QStringLiteral("Chuva23Status")), NULO);
    // Hour 7 was given only for day 2 and for station 301, so a null here shows that neither value
    // reached this row.
    EXPECT_EQ(Par(d1, QStringLiteral("Chuva07"), QStringLiteral("Chuva07Status")), NULO);
    const QVariantMap &d2 = linhas.at(1);
    EXPECT_EQ(DataDe(d2.value(QStringLiteral("Data"))), Dia(2, 1, 2004));
    EXPECT_EQ(Par(d2, QStringLiteral("Chuva07"), QStringLiteral("Chuva07Status")), (TPar{3, 1}));
    EXPECT_EQ(linhas.at(2).value(QStringLiteral("EstacaoCodigo")).toInt(), 301);
}

namespace {

// The series rows are written through their kinds' storages, kept in memory
// or not: every column of each table gets a value (null where the file gives
// none). A column the write left out would keep the sentinel default of the
// test's tables.
TEST_F(ConversorTexto, SeriesRowsFillEveryColumnOfTheirKind)
{
    // Cases are deliberately sparse, with blanks, special values and few days or hours, so that
    // many columns have nothing to take from the file and must be written as null explicitly.
    const struct {
        const char *Tabela;
        QStringList Linhas;
    } casos[] = {
        {"Chuvas", {R02(10, 2, 2001, {QStringLiteral("1.5"), QStringLiteral("0.0")})}},
        {"Cotas", {R05(10, 2, 2001, {QStringLiteral("120"), QString(), QStringLiteral("131")})}},
        {"Chuvas2", {R03(10, 1, 2, 2002, QStringLiteral("4.5"), QStringLiteral("999.9")),
                     R03(10, 2, 2, 2002, QStringLiteral("1.0"), QStringLiteral("777.7"))}},
        {"Cotas", {R06(10, 1, 2, 2002, QStringLiteral("210"), QStringLiteral("8888"))}},
        {"Cotas24", {R07(10, 1, 3, 2002, 6, QStringLiteral("300")), R07(10, 1, 3, 2002, 7, QStringLiteral("301"))}},
        {"Chuvas24", {R04(10, 1, 3, 2002, 6, QStringLiteral("2.5"))}},
    };
    for (const auto &caso : casos) {
        const QString tabela = QString::fromLatin1(caso.Tabela);
        // Traces the input lines because Cotas appears twice, for records 05 and 06, and the table
        // name alone would not tell which case failed.
        SCOPED_TRACE(caso.Linhas.join('\n').toStdString());
        ASSERT_TRUE(ConverterComSentinelas(caso.Linhas, {tabela})) << m_relator.Linhas().join('\n').toStdString();
        // Without a row there would be no sentinel to find, and the next check would prove
        // nothing.
        ASSERT_GT(Contar(tabela), 0);
        EXPECT_EQ(ColunasComSentinela(tabela), QStringList()) << caso.Tabela;
    }
}

} // namespace
