// Duration curves as the windows show them: the period check, the curve table,
// the summary columns, empty months, the chart title and the text copy.
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "charts/logic/CalcPerm.h"
#include "common/CasosTeste.h"
#include "common/LocaleTeste.h"

#include <gtest/gtest.h>

namespace {

// Feeds hand-made dates and values to a duration-curve object and compares the strings and points
// it gives back. Calcular has to run first; the curve table, summary, chart points and text copy
// are then read from that same object. A curve index of 0 means the whole series and 1 to 12 the
// months, and the summary rows follow the same numbering. The period check, summary headings,
// chart title and parameter line are static and need no calculation. Expected texts use decimal
// commas, so the tests run on the LocaleBrasil fixture.
class PermanenciaSerie : public LocaleBrasil {};

TEST_F(PermanenciaSerie, ValidarPeriodo)
{
    const QString invalidas = "O dado \"Período de Cálculo\" deve conter datas de início e fim válidas.";
    const QString ordem = "O início do \"Período de Cálculo\" deve ser menor que o fim.";
    struct {
        const char *inicio, *fim;
        QString mensagem;  // empty: accepted
    } casos[] = {
        {"01/2000", "01/2000", ordem}, {"02/2000", "01/2000", ordem}, {"13/2000", "01/2001", invalidas},
        {"01/2000", "00/2001", invalidas}, {"  /    ", "01/2001", invalidas}, {"01/2000", "02/2000", {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        double i = 0, f = 0;
        try {
            // A rejected row leaves through the catch and skips the checks below, so the fixed
            // dates there belong to the single accepted row. If a bad row were accepted, the
            // isEmpty check would fail; if the good row threw, its message would differ from the
            // empty one.
            TPermanenciaSerie::ValidarPeriodoPerm(c.inicio, c.fim, i, f);
            EXPECT_TRUE(c.mensagem.isEmpty()) << c.inicio << " " << c.fim;
            EXPECT_EQ(i, CodificarData(1, 1, 2000));
            // The end comes back as the first day of its month: "02/2000" gives 1 February, not
            // the 29th.
            EXPECT_EQ(f, CodificarData(1, 2, 2000));
        } catch (const EUDadoInvalido &e) {
            EXPECT_EQ(e.Mensagem(), c.mensagem) << c.inicio << " " << c.fim;
        }
    }
}

// Two years of daily discharge 1, 2, 3 ... in date order, January 2001 missing.
void DoisAnos(TVetorData &datas, TVetorFloat &valores)
{
    const double d0 = CodificarData(1, 1, 2000);
    // 731 days are the 366 of 2000 plus the 365 of 2001.
    for (int i = 0; i < 731; ++i) {
        int d, m, a;
        DecodificarData(d0 + i, d, m, a);
        // Values go on counting across the gap: 31 December 2000 holds 366 and 1 February 2001
        // holds 398. The largest therefore stays 731 although only 700 values are stored.
        if (a == 2001 && m == 1)
            continue;
        datas << d0 + i;
        valores << double(i + 1);
    }
}

TEST_F(PermanenciaSerie, CurvaDe100LinhasEResumoPeloIndice)
{
    TPermanenciaSerie p(tregVazoes);
    EXPECT_FALSE(p.Calculado());
    TVetorData datas;
    TVetorFloat valores;
    DoisAnos(datas, valores);
    p.Calcular(datas, valores);
    ASSERT_TRUE(p.Calculado());
    EXPECT_EQ(p.CabecalhosCurva(), (QStringList{"Perm. (%)", "Vazão (m3/s)"}));
    const QList<QStringList> curva = p.LinhasCurva(0);
    ASSERT_EQ(curva.size(), 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(curva.at(i).at(0), QString::number(100 - i)) << i;
    // Decimals shrink as the flow grows: 1 is written "1,00" and 731 has none.
    EXPECT_EQ(curva.first().at(1), "1,00");  // the smallest on the 100 row
    EXPECT_EQ(curva.last().at(1), "731");    // the largest on the 1 row

    const QStringList cab = TPermanenciaSerie::CabecalhosResumo();
    // One name column plus twenty percentages, from 100 down to 5 in steps of 5.
    ASSERT_EQ(cab.size(), 21);
    EXPECT_EQ(cab.at(0), "Série");
    EXPECT_EQ(cab.at(1), "100%");
    EXPECT_EQ(cab.at(20), "5%");
    const QList<QStringList> resumo = p.LinhasResumo();
    ASSERT_EQ(resumo.size(), 13);
    EXPECT_EQ(resumo.at(0).at(0), "Completa");
    EXPECT_EQ(resumo.at(12).at(0), "Dez");
    // Column j stands for 100 - 5(j - 1) percent, which is curve row 5(j - 1): j = 1 reads row 0
    // and j = 20 reads row 95.
    for (int j = 1; j <= 20; ++j)
        EXPECT_EQ(resumo.at(0).at(j), curva.at(5 * (j - 1)).at(1)) << j;  // "5%" is index 95
    EXPECT_EQ(resumo.at(0).at(20), p.FormatarValor(p.Valores().at(0).at(95)));

    // The chart runs from the 1 % point up to 100 %.
    const QList<QPointF> pontos = p.PontosCurva(0);
    ASSERT_EQ(pontos.size(), 100);
    // Points run in the opposite order to the table, whose first row is 100 %.
    EXPECT_NEAR(pontos.first().x(), 1, 1e-9);
    EXPECT_NEAR(pontos.last().x(), 100, 1e-9);
}

TEST_F(PermanenciaSerie, MesSemValoresMostraMenosUm)
{
    TPermanenciaSerie p(tregVazoes);
    TVetorData datas;
    TVetorFloat valores;
    for (int d = 1; d <= 31; ++d) {  // January only
        datas << CodificarData(d, 1, 2000);
        valores << 10.0 + d;
    }
    p.Calcular(datas, valores);
    const QList<QStringList> fev = p.LinhasCurva(2);
    ASSERT_EQ(fev.size(), 100);
    // A month with no data keeps its 100 rows and carries -1 as a marker, so tables have the same
    // shape whatever the data.
    for (const QStringList &l : fev)
        EXPECT_EQ(l.at(1), "-1,000");
    const QList<QStringList> resumo = p.LinhasResumo();
    for (int j = 1; j <= 20; ++j) {
        EXPECT_EQ(resumo.at(2).at(j), "-1,000") << j;
        EXPECT_NE(resumo.at(1).at(j), "-1,000") << j;
    }
    for (const QPointF &pt : p.PontosCurva(2))
        EXPECT_EQ(pt.y(), -1.0);
}

TEST_F(PermanenciaSerie, FormatosPorTipo)
{
    struct {
        TTipoRegistro tipo;
        double valor;
        const char *texto, *titulo;
    } casos[] = {
        {tregCotas, 123.4, "123", "Cota (cm)"},
        {tregVazoes, 12.345, "12,3", "Vazão (m3/s)"},
        {tregChuvas, 12.34, "12,3", "Chuva (mm)"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        TPermanenciaSerie p(c.tipo);
        EXPECT_EQ(p.FormatarValor(c.valor).toStdString(), c.texto);
        EXPECT_EQ(p.TituloValor().toStdString(), c.titulo);
    }
    // The variable name is needed: without it, the statement would declare a variable called
    // tregEstacao instead of passing the type to the constructor.
    EXPECT_THROW(TPermanenciaSerie x(tregEstacao), EBDadoInvalido);
}

TEST_F(PermanenciaSerie, TituloDoGrafico)
{
    // The last argument picks the curve named in the title. Codes are padded to eight digits, and
    // the two spaces after the hyphen are part of the text.
    EXPECT_EQ(TPermanenciaSerie::TituloGrafico(58300001, "01/2000", "12/2001", 1),
              "58300001 (01/2000 -  12/2001, Jan)");
    EXPECT_EQ(TPermanenciaSerie::TituloGrafico(1234, "01/2000", "12/2001", 0),
              "00001234 (01/2000 -  12/2001, Série Completa)");
}

TEST_F(PermanenciaSerie, TextoDasDuasAbas)
{
    TPermanenciaSerie p(tregChuvas);
    p.Calcular({CodificarData(1, 1, 2000), CodificarData(2, 1, 2000)}, {5, 7});
    // The flag chooses the tab: true writes the summary, false the curve whose index follows it.
    const QString resumo = p.TextoDados("S1", TIPO_PERM_DIARIO, "01/2000", "02/2000", true, 0, "\t");
    QStringList l = resumo.split("\r\n");
    ASSERT_GE(l.size(), 23);
    // Table lines end with a separator after the last cell; parameter lines do not.
    EXPECT_EQ(l.mid(0, 9), (QStringList{"Parâmetros", "==========", "Série:\tS1", "Tipo de cálculo:\tDiário",
                                        "Período de cálculo:\t01/2000\t02/2000", "", "Resumo", "======",
                                        TPermanenciaSerie::CabecalhosResumo().join('\t') + '\t'}));
    EXPECT_TRUE(l.at(9).startsWith("Completa\t5,0\t"));
    // Row 11 is 9 heading lines plus summary index 2. Rainfall shows the empty-month marker with
    // one decimal, unlike the flow's "-1,000".
    EXPECT_TRUE(l.at(11).startsWith("Fev\t-1,0\t"));
    const QString curva = p.TextoDados("S1", TIPO_PERM_MENSAL, "01/2000", "02/2000", false, 1, ";");
    l = curva.split("\r\n");
    EXPECT_EQ(l.at(3), "Tipo de cálculo:;Mensal");
    EXPECT_EQ(l.mid(5, 5), (QStringList{"", "Curva", "=====", "Jan", "Perm. (%);Chuva (mm);"}));
    EXPECT_EQ(l.at(10), "100;5,0;");
    // Five parameter lines, five heading lines, 100 rows and the piece left after the last line
    // break.
    EXPECT_EQ(l.size(), 5 + 5 + 100 + 1);
    EXPECT_EQ(TPermanenciaSerie::TextoParametros("S1", 2, "01/2000", "02/2000"),
              "Série: S1; Tipo de cálculo: Mensal; Período de cálculo: 01/2000 - 02/2000");
}

}  // namespace
