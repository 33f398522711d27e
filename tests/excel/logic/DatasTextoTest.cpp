// Dates a sheet holds as text: "aaaa-mm-dd" read as it is, a text with
// slashes read in the order the text tells or its column decides, never in
// an order guessed.
#include "excel/logic/DatasTexto.h"

#include "core/Datas.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

// Builds an expected day number from calendar parts, so the cases state dates rather than literal
// numbers. The time defaults to midnight, which is what a text without a time must give.
double NumeroDia(int ano, int mes, int dia, int h = 0, int m = 0, int s = 0)
{
    return QDateTimeParaData(DataHoraSemFuso(QDate(ano, mes, dia), QTime(h, m, s)));
}

// Reading takes two steps: LerDataTexto accepts or refuses the form of the text, then DataDeTexto
// applies an order and gives the day, if there is one. An impossible day such as 30/02/1850 must
// pass the first step and fail only in the second.
TEST(DatasTexto, EachFormReadInTheOrderItNeeds)
{
    const struct {
        const char *texto;
        // The order handed in counts only when both readings are possible. "13/02/1850" with
        // MesDia still gives 13 February, since 13 cannot be a month, while "01/03/1850" gives 1
        // March or 3 January according to this field.
        TOrdemData ordem;
        // Empty when no date may come out, either because the order stays open or because the day
        // does not exist.
        std::optional<double> data;
    } casos[] = {
        // Certain whatever the order.
        {"1850-03-01", TOrdemData::Incerta, NumeroDia(1850, 3, 1)},
        {" 1899-12-31 ", TOrdemData::MesDia, NumeroDia(1899, 12, 31)},
        {"1850-01-01 05:00", TOrdemData::Incerta, NumeroDia(1850, 1, 1, 5)},
        {"1899-12-29T06:00:30", TOrdemData::Incerta, NumeroDia(1899, 12, 29, 6, 0, 30)},
        {"2004-02-29", TOrdemData::Incerta, NumeroDia(2004, 2, 29)},
        {"13/02/1850", TOrdemData::Incerta, NumeroDia(1850, 2, 13)},
        {"13/02/1850", TOrdemData::MesDia, NumeroDia(1850, 2, 13)},
        {"12/31/1899", TOrdemData::DiaMes, NumeroDia(1899, 12, 31)},
        {"12/29/1899 6:00", TOrdemData::Incerta, NumeroDia(1899, 12, 29, 6)},
        {"05/05/1850", TOrdemData::Incerta, NumeroDia(1850, 5, 5)},
        // The order decides.
        {"01/03/1850", TOrdemData::DiaMes, NumeroDia(1850, 3, 1)},
        {"01/03/1850", TOrdemData::MesDia, NumeroDia(1850, 1, 3)},
        {"1/3/1850 23:00", TOrdemData::DiaMes, NumeroDia(1850, 3, 1, 23)},
        {"01/03/1850", TOrdemData::Incerta, std::nullopt},
        // Days that do not exist.
        {"1900-02-29", TOrdemData::Incerta, std::nullopt},
        {"1850-13-01", TOrdemData::Incerta, std::nullopt},
        {"30/02/1850", TOrdemData::DiaMes, std::nullopt},
        {"02/30/1850", TOrdemData::DiaMes, std::nullopt},
        {"13/13/1850", TOrdemData::DiaMes, std::nullopt},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        const std::optional<TDataTexto> lida = LerDataTexto(QString::fromLatin1(c.texto));
        ASSERT_TRUE(lida);
        const std::optional<double> data = DataDeTexto(*lida, c.ordem);
        // Has to stop the test on a mismatch: the comparison below dereferences both optionals
        // after checking only one.
        ASSERT_EQ(data.has_value(), c.data.has_value());
        if (data) {
            EXPECT_DOUBLE_EQ(*data, *c.data);
        }
    }
    // Not a date text at all.
    for (const char *texto : {"", "abc", "1850-3-1", "01-03-1850", "01/03/50", "01/03/1850 24:00", "01/03/1850 6",
                              "1850-03-01 5:00", "01/03/1850x"}) {
        // Near misses of the accepted forms: one-digit months or hours pass with slashes
        // ("1/3/1850", "6:00") but not in the ISO form, and the year needs four digits. An hour
        // needs its minutes and stays below 24, and nothing may follow the date.
        SCOPED_TRACE(texto);
        EXPECT_FALSE(LerDataTexto(QString::fromLatin1(texto)));
    }
}

TEST(DatasTexto, TheColumnDecidesTheOrderOrNone)
{
    using enum TOrdemData;
    const struct {
        const char *nome;
        QList<const char *> textos;
        // Says that the sheet has one row per month, which lets a constant 1 settle the order: in
        // 01/01, 01/02, 01/03 the first part is always 1, so it is the day. The same texts in a
        // daily sheet stay uncertain.
        bool mensal;
        TOrdemData ordem;
    } casos[] = {
        {"a Brazilian February", {"01/02/1850", "12/02/1850", "13/02/1850", "28/02/1850"}, false, DiaMes},
        {"an earlier export's January", {"01/01/1850", "01/02/1850", "01/13/1850"}, false, MesDia},
        // Nothing but the texts decides: whatever sheet they are in, a
        // column of texts that could be both is read in neither order.
        {"every text could be both", {"01/02/1850", "03/04/1850"}, false, Incerta},
        {"texts of both orders", {"13/01/1850", "01/13/1850", "01/02/1850"}, false, Incerta},
        {"ISO texts decide nothing", {"1850-01-13", "01/02/1850"}, false, Incerta},
        {"a text in neither order decides nothing", {"30/02/1850", "01/13/1850"}, false, MesDia},
        {"no texts", {}, false, Incerta},
        {"a monthly sheet's first days, day first",
         {"01/01/1850", "01/02/1850", "01/03/1850", "01/12/1850"}, true, DiaMes},
        {"a monthly sheet's first days, month first",
         {"01/01/1850", "02/01/1850", "03/01/1850", "12/01/1850"}, true, MesDia},
        {"the same days in a daily sheet", {"01/01/1850", "01/02/1850", "01/03/1850"}, false, Incerta},
        {"a monthly sheet of other days", {"05/01/1850", "01/03/1850"}, true, Incerta},
        {"a monthly sheet whose texts decide", {"15/01/1850", "01/03/1850"}, true, DiaMes},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new one for each case, because the order comes from the texts added to it and those of
        // one column must not count in the next.
        TOrdemColuna coluna;
        for (const char *texto : c.textos) {
            const std::optional<TDataTexto> lida = LerDataTexto(QString::fromLatin1(texto));
            ASSERT_TRUE(lida) << texto;
            // Only a text that is a date in exactly one order counts as evidence. 30/02/1850 is a
            // date in neither, so 01/13/1850 alone makes that column MesDia.
            coluna.Adicionar(*lida);
        }
        // Asked once the whole column is in, since a later text can contradict an earlier one:
        // 13/01 followed by 01/13 ends as Incerta.
        EXPECT_EQ(coluna.Ordem(c.mensal), c.ordem);
    }
}

// The date cell is named as such, with the text it holds; a workbook that
// may be an earlier export's gets the advice to export again.
TEST(DatasTexto, TheReasonOfATextNotRead)
{
    const std::optional<TDataTexto> incerta = LerDataTexto(u"01/03/1850");
    ASSERT_TRUE(incerta);
    // Both readings are spelled out, day first and then month first, and the ISO example at the
    // end uses the day-first one.
    const QString motivo = QStringLiteral("a célula tem a data \"01/03/1850\", que pode ser 1 de março de 1850 ou 3 de "
                                          "janeiro de 1850, e as outras datas da coluna não dizem se o dia vem antes do "
                                          "mês; escreva as datas como texto aaaa-mm-dd (1850-03-01)");
    EXPECT_EQ(MotivoDataTexto(QStringLiteral("01/03/1850"), *incerta, TOrdemData::Incerta), motivo);
    EXPECT_EQ(MotivoDataTexto(QStringLiteral("01/03/1850"), *incerta, TOrdemData::Incerta, true),
              motivo + QStringLiteral(", ou, se a planilha veio de uma versão anterior do programa, que escrevia o mês "
                                      "antes do dia, exporte os dados de novo"));
    const std::optional<TDataTexto> inexistente = LerDataTexto(u"30/02/1850");
    ASSERT_TRUE(inexistente);
    // The text is quoted without its leading space, and the advice to export again is left out
    // even with the last argument true, as 30 February is missing in either order.
    EXPECT_EQ(MotivoDataTexto(QStringLiteral(" 30/02/1850"), *inexistente, TOrdemData::DiaMes, true),
              QStringLiteral("a célula tem a data \"30/02/1850\", que não existe"));
}

// The second argument adds the time, in hours and minutes after a space. Years below 1000 are
// padded to four digits, the width the ISO form needs.
TEST(DatasTexto, TheIsoTextOfADayNumber)
{
    EXPECT_EQ(TextoDataIso(NumeroDia(1850, 1, 1), false), QStringLiteral("1850-01-01"));
    EXPECT_EQ(TextoDataIso(NumeroDia(1899, 12, 29, 6), true), QStringLiteral("1899-12-29 06:00"));
    EXPECT_EQ(TextoDataIso(NumeroDia(1899, 12, 30, 18), true), QStringLiteral("1899-12-30 18:00"));
    EXPECT_EQ(TextoDataIso(NumeroDia(850, 1, 1), false), QStringLiteral("0850-01-01"));
}

} // namespace
