// The rows of the Excel export computed from the interchange rows of one
// record in each mode, the modes each kind can give, the progress range and
// the smallest row count of an export.
#include "excel/logic/DatasTexto.h"
#include "excel/logic/ExportacaoExcel.h"

#include "core/Conversoes.h"
#include "core/Datas.h"
#include "core/RegistrosIntercambio.h"

#include <gtest/gtest.h>

namespace {

using namespace ExportarExcel;

// Builds a daily record whose value for day d is 100 + d, so a test can tell from a value alone
// which day it came from: 101 is day 1 and 129 is day 29.
ExCota Mes(int mes, int ano)
{
    ExCota ex;
    ex.EstacaoCodigo = 12300000;
    ex.NivelConsistencia = NIVEL_BRUTO;
    ex.Data = CodificarData(1, mes, ano);
    // All 31 entries are filled whatever the month, so a February record carries surplus values
    // and the row count has to come from the date, not from the vector length.
    for (int d = 1; d <= 31; ++d) {
        ex.Valores << 100.0 + d;
        ex.Status << STATUS_REAL;
    }
    return ex;
}

// One month to export, with the row count expected and the texts of its first and last dates in
// month/day/year order.
struct CasoDiario {
    int mes, ano, linhas;
    const char *primeira, *ultima;
};

class Diario : public ::testing::TestWithParam<CasoDiario> {};

TEST_P(Diario, OneRowPerDayOfTheMonth)
{
    const CasoDiario c = GetParam();
    const QList<TLinhaExportacao> linhas = LinhasDiario(Mes(c.mes, c.ano));
    // ASSERT rather than EXPECT, because first(), last() and the indexing below need the rows to
    // exist.
    ASSERT_EQ(linhas.size(), c.linhas);
    EXPECT_EQ(TextoDataPlanilha(linhas.first().Data), QLatin1String(c.primeira));
    EXPECT_EQ(TextoDataPlanilha(linhas.last().Data), QLatin1String(c.ultima));
    // Day d sits at index d - 1. For February 2004 the last pass reads index 28 and expects 129,
    // which shows that no day is skipped or shifted.
    for (int d = 1; d <= c.linhas; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(linhas[d - 1].Codigo, QStringLiteral("12300000"));
        EXPECT_EQ(linhas[d - 1].Valor, 100.0 + d);
        EXPECT_EQ(linhas[d - 1].Status, STATUS_REAL);
    }
}

// The three Februaries cover the leap rule: 2004 has 29 days, 2005 has 28, and 1900 also has 28
// because it divides by 100 but not by 400. Excel's own calendar counts a 29 February 1900, which
// must not leak into the rows.
INSTANTIATE_TEST_SUITE_P(Meses, Diario,
                         ::testing::Values(CasoDiario{2, 2004, 29, "02/01/2004", "02/29/2004"},
                                           CasoDiario{2, 2005, 28, "02/01/2005", "02/28/2005"},
                                           CasoDiario{2, 1900, 28, "02/01/1900", "02/28/1900"},
                                           CasoDiario{4, 2010, 30, "04/01/2010", "04/30/2010"},
                                           CasoDiario{12, 1999, 31, "12/01/1999", "12/31/1999"}),
                         [](const auto &info) {
                             // GoogleTest needs unique suffixes made of letters, digits and
                             // underscores, hence names such as m2_2004.
                             return "m" + std::to_string(info.param.mes) + "_" + std::to_string(info.param.ano);
                         });

TEST(LinhasExportacao, DayFiveOfFebruary2004)
{
    const QList<TLinhaExportacao> linhas = LinhasDiario(Mes(2, 2004));
    ASSERT_GE(linhas.size(), 5);
    EXPECT_EQ(linhas[4].Data, CodificarData(5, 2, 2004));
    EXPECT_EQ(TextoDataPlanilha(linhas[4].Data), QStringLiteral("02/05/2004"));
}

// A null value leaves C empty; a null status or 24 leaves D empty, while 0 and
// the other statuses are written.
TEST(LinhasExportacao, NullValuesAndStatus24LeaveTheirCellsEmpty)
{
    ExCota ex = Mes(3, 2020);
    ex.Valores[0] = NULO_REAL;
    ex.Status[0] = NULO_INT;
    ex.Status[1] = STATUS_OMITIDO;
    ex.Status[2] = STATUS_BRANCO;
    // A measured zero must stay a value and not be taken for null, so row 3 expects 0.0 rather
    // than an empty cell.
    ex.Valores[3] = 0.0;
    // 23 and 25 are the neighbours of 24; both must be written, so a range test in place of an
    // exact match would fail here.
    ex.Status[3] = 23;
    ex.Status[4] = 25;
    const QList<TLinhaExportacao> linhas = LinhasDiario(ex);
    EXPECT_EQ(linhas[0].Valor, std::nullopt);
    EXPECT_EQ(linhas[0].Status, std::nullopt);
    // Blanking the status leaves the value alone: day 2 still shows 100 + 2.
    EXPECT_EQ(linhas[1].Valor, 102.0);
    EXPECT_EQ(linhas[1].Status, std::nullopt);
    EXPECT_EQ(linhas[2].Status, 0);
    EXPECT_EQ(linhas[3].Valor, 0.0);
    EXPECT_EQ(linhas[3].Status, 23);
    EXPECT_EQ(linhas[4].Status, 25);
}

TEST(LinhasExportacao, AShortVectorGivesEmptyCellsForTheMissingDays)
{
    ExCota ex = Mes(1, 2021);
    // Only days 1 to 10 keep data, yet January still gives 31 rows. Index 9 is the last filled day
    // (110) and index 10 the first one past the end of the vectors.
    ex.Valores.resize(10);
    ex.Status.resize(10);
    const QList<TLinhaExportacao> linhas = LinhasDiario(ex);
    ASSERT_EQ(linhas.size(), 31);
    EXPECT_EQ(linhas[9].Valor, 110.0);
    EXPECT_EQ(linhas[10].Valor, std::nullopt);
    EXPECT_EQ(linhas[10].Status, std::nullopt);
}

TEST(LinhasExportacao, MensalIsOneRowOnTheFirstOfTheMonth)
{
    ExResumo ex;
    ex.EstacaoCodigo = 4500;
    ex.Data = CodificarData(1, 11, 2003);
    ex.Valor = 87.25;
    ex.Status = STATUS_ESTIMADO;
    EXPECT_EQ(LinhaMensal(ex), (TLinhaExportacao{QStringLiteral("4500"), CodificarData(1, 11, 2003), 87.25,
                                                 STATUS_ESTIMADO}));
    // The same record with nothing to show still gives its row, with code and date filled and both
    // cells empty.
    ex.Valor = NULO_REAL;
    ex.Status = STATUS_OMITIDO;
    EXPECT_EQ(LinhaMensal(ex), (TLinhaExportacao{QStringLiteral("4500"), CodificarData(1, 11, 2003), std::nullopt,
                                                 std::nullopt}));
}

TEST(LinhasExportacao, HorarioIs24RowsFromZeroToTwentyThreeHours)
{
    ExCotaHoraria ex;
    ex.EstacaoCodigo = 58300001;
    ex.Data = CodificarData(25, 3, 2005);
    for (int h = 0; h < 24; ++h) {
        ex.Valores << h * 1.5;
        ex.Status << (h == 7 ? STATUS_OMITIDO : STATUS_REAL);
    }
    const QList<TLinhaExportacao> linhas = LinhasHorario(ex);
    ASSERT_EQ(linhas.size(), 24);
    // The fifth member is set on hourly rows and left at its default in the monthly ones. At
    // midnight the date number equals that of the bare day, so the number alone could not tell the
    // two apart.
    EXPECT_EQ(linhas.first(), (TLinhaExportacao{QStringLiteral("58300001"), CodificarData(25, 3, 2005), 0.0,
                                                STATUS_REAL, true}));
    // The hour is not padded in this text: 9:00 has one digit and 10:00 has two.
    EXPECT_EQ(TextoDataPlanilha(linhas[9].Data, true), QStringLiteral("03/25/2005 9:00"));
    EXPECT_EQ(TextoDataPlanilha(linhas[10].Data, true), QStringLiteral("03/25/2005 10:00"));
    EXPECT_EQ(linhas[7].Status, std::nullopt);
    // The hour is added as a fraction of a day, which works as a plain sum because 2005 is after
    // the epoch. The value is 23 * 1.5 = 34.5.
    EXPECT_EQ(linhas.last(), (TLinhaExportacao{QStringLiteral("58300001"), CodificarData(25, 3, 2005) + CodificarHora(23, 0, 0),
                                               34.5, STATUS_REAL, true}));
    EXPECT_EQ(TextoDataPlanilha(linhas.last().Data, true), QStringLiteral("03/25/2005 23:00"));
}

TEST(LinhasExportacao, DateTextIsMonthDayYearWithoutTheLocale)
{
    // Day 9 of month 7 would be a valid date either way round, so a swapped order shows up in the
    // text. The next line checks that the year is padded to four digits.
    EXPECT_EQ(TextoDataPlanilha(CodificarData(9, 7, 1932)), QStringLiteral("07/09/1932"));
    EXPECT_EQ(TextoDataPlanilha(CodificarData(1, 1, 850)), QStringLiteral("01/01/0850"));
    EXPECT_EQ(TextoDataPlanilha(NULO_DATA), QString());
}

// The hours of a day before the epoch count away from zero (-1.25 is
// 29/12/1899 06:00): each hour's row is that hour of that day, and the text
// "aaaa-mm-dd hh:mm" the sheet holds for a day before 1900 reads back as the
// same day number.
TEST(LinhasExportacao, HoursOfDaysBeforeTheEpochAreThoseDaysHours)
{
    // The days lie on both sides of day zero, 30/12/1899. A plain sum fails before it: 06:00 on
    // day -1 would become -1 + 0.25 = -0.75, which reads as 18:00 on day zero, instead of -1.25.
    for (const QDate dia : {QDate(1850, 1, 1), QDate(1899, 12, 29), QDate(1899, 12, 30), QDate(1899, 12, 31),
                            QDate(1900, 1, 1), QDate(1900, 2, 28), QDate(1900, 3, 1)}) {
        SCOPED_TRACE(dia.toString(Qt::ISODate).toStdString());
        ExCotaHoraria ex;
        ex.EstacaoCodigo = 58300001;
        ex.Data = QDateParaData(dia);
        for (int h = 0; h < 24; ++h) {
            ex.Valores << h + 0.5;
            ex.Status << STATUS_REAL;
        }
        const QList<TLinhaExportacao> linhas = LinhasHorario(ex);
        ASSERT_EQ(linhas.size(), 24);
        for (int h = 0; h < 24; ++h) {
            SCOPED_TRACE(h);
            // The expected moment is built from Qt's own date and time, so it does not rest on the
            // day number arithmetic being tested.
            EXPECT_EQ(DataParaQDateTime(linhas[h].Data), DataHoraSemFuso(dia, QTime(h, 0)));
            EXPECT_EQ(TextoDataPlanilha(linhas[h].Data, true),
                      dia.toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" %1:00").arg(h));
            const QString texto = TextoDataIso(linhas[h].Data, true);
            // Unlike the month-first text, this one pads the hour to two digits, as in 06:00.
            EXPECT_EQ(texto, dia.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" %1:00").arg(h, 2, 10, QLatin1Char('0')));
            const std::optional<TDataTexto> lida = LerDataTexto(texto);
            ASSERT_TRUE(lida);
            // The text puts the year first, so it must read back to the exact same number even
            // when the day and month order is given as uncertain.
            EXPECT_EQ(DataDeTexto(*lida, TOrdemData::Incerta), linhas[h].Data);
        }
    }
}

TEST(LinhasExportacao, ModesEachKindCanGive)
{
    // The three flags are the answers expected from ModoAtende. Daily kinds also give the monthly
    // mode, the 24-hour kinds give only the hourly one, and the last four kinds give none.
    struct Caso {
        TTipoRegistro tipo;
        bool horario, diario, mensal;
    };
    for (const Caso c : {Caso{tregCotas, false, true, true}, Caso{tregVazoes, false, true, true},
                         Caso{tregChuvas, false, true, true}, Caso{tregCotas24, true, false, false},
                         Caso{tregChuvas24, true, false, false}, Caso{tregVazoes24, true, false, false},
                         Caso{tregCotasDuplas, false, false, false}, Caso{tregChuvas2, false, false, false},
                         Caso{tregClima, false, false, false}, Caso{tregEstacao, false, false, false}}) {
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(ModoAtende(c.tipo, TModoExportacao::Horario), c.horario);
        EXPECT_EQ(ModoAtende(c.tipo, TModoExportacao::Diario), c.diario);
        EXPECT_EQ(ModoAtende(c.tipo, TModoExportacao::Mensal), c.mensal);
    }
}

TEST(LinhasExportacao, ProgressRunsTo31TimesTheRecordsOrToTheRecordsInMensal)
{
    EXPECT_EQ(MaximoProgresso(TModoExportacao::Diario, 3), 93);
    // Hourly records also count 31 steps each, not 24, so two give 62.
    EXPECT_EQ(MaximoProgresso(TModoExportacao::Horario, 2), 62);
    EXPECT_EQ(MaximoProgresso(TModoExportacao::Mensal, 3), 3);
    EXPECT_EQ(MaximoProgresso(TModoExportacao::Diario, 0), 0);
    // 31 * 100000000 is 3100000000, beyond the int limit of 2147483647, so the result must stop at
    // that limit instead of wrapping.
    EXPECT_EQ(MaximoProgresso(TModoExportacao::Diario, qsizetype(100000000)), std::numeric_limits<int>::max());
}

// The smallest count takes 28 rows per daily record, the shortest month, 24 per hourly record and
// one per monthly record. Each pair straddles the 1048576 rows of an Excel sheet: 37449 * 28 =
// 1048572 fits, while 37450 * 28 = 1048600 does not.
TEST(LinhasExportacao, SmallestRowCountAroundTheSheetsLimit)
{
    struct Caso {
        TModoExportacao modo;
        qsizetype registros;
        qint64 linhas;
    };
    for (const Caso c : {Caso{TModoExportacao::Diario, 37449, 1048572}, Caso{TModoExportacao::Diario, 37450, 1048600},
                         Caso{TModoExportacao::Horario, 43690, 1048560}, Caso{TModoExportacao::Horario, 43691, 1048584},
                         Caso{TModoExportacao::Mensal, 1048576, 1048576}, Caso{TModoExportacao::Mensal, 1048577, 1048577}}) {
        SCOPED_TRACE(c.registros);
        EXPECT_EQ(LinhasMinimas(c.modo, c.registros), c.linhas);
    }
}

} // namespace
