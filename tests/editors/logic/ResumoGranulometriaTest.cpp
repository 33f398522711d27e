// The grain-size summary's rows and text without windows.
#include "core/LocaleTeste.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/RegistrosMedicao.h"
#include "editors/logic/ResumoGranulometria.h"

namespace {

// Checks the grain-size summary as plain data: first the rows built from one record, cell by cell,
// then the text made from such rows. The second test feeds the row builder's result straight into
// the text builder, so both agree on 24 columns. The fixture adds nothing to LocaleBrasil, whose
// number format the expected decimal commas need.
class ResumoGranulometria : public LocaleBrasil {};

TEST_F(ResumoGranulometria, TresLinhasPorAnaliseComTracoOndeNaoSeAplica)
{
    ASSERT_EQ(ColunasResumoGranulometria().size(), 24);
    EXPECT_EQ(ColunasResumoGranulometria()[23].titulo, "Arraste (t/dia)");
    TBGranulometria g;
    g.Data = CodificarData(10, 5, 2011);
    g.HoraInicial = CodificarHora(8, 0, 0);
    g.Cota = 120;
    g.SetMaterial(32, 15.5);   // bedload discharge of water
    g.SetMaterial(41, 100);    // bedload 15,9 mm
    g.SetMaterial(72 + 8, 3);  // suspended 0,0625 mm
    g.SetMaterial(1, 99);      // bed 15,9 mm
    // The second argument is the sampling's position counted from zero. With three rows per
    // sampling, position 1 gives the row numbers 4 to 6.
    const QList<QStringList> l = LinhasResumoGranulometria(g, 1);
    ASSERT_EQ(l.size(), 3);
    for (const QStringList &linha : l)
        ASSERT_EQ(linha.size(), 24);
    EXPECT_EQ(l[0][0], "4");
    EXPECT_EQ(l[2][0], "6");
    EXPECT_EQ(l[0][1], "10/05/2011");
    EXPECT_EQ(l[2][1], "10/05/2011");  // the sampling repeats in each row
    EXPECT_EQ(l[1][2], "08:00");
    // Column 3 is the end time, which the record leaves unset. An unset value gives an empty cell,
    // while "-" marks a column that does not apply to the row.
    EXPECT_EQ(l[1][3], "");
    EXPECT_EQ(l[0][4], "120");
    EXPECT_EQ((QStringList{l[0][6], l[1][6], l[2][6]}), (QStringList{"A", "S", "F"}));
    EXPECT_EQ(l[0][7], "15,5");
    // Items 41 and 1 both land in column 13, in different rows; item 72 + 8 lands eight columns
    // further on, 13 + 8 = 21.
    EXPECT_EQ(l[0][13], "100,00");
    EXPECT_EQ(l[1][21], "3,00");
    EXPECT_EQ(l[2][13], "99,00");
    // No bedload discharge: empty in the "A" row, "-" in the others.
    EXPECT_EQ(l[0][23], "");
    EXPECT_EQ(l[1][23], "-");
    EXPECT_EQ(l[2][23], "-");
    for (int c = 7; c <= 12; ++c) {
        EXPECT_EQ(l[1][c], "-") << c;
        EXPECT_EQ(l[2][c], "-") << c;
    }
    EXPECT_EQ(l[1][22], "-");
}

TEST_F(ResumoGranulometria, TextoComBlocoDaEstacaoECabecalho)
{
    TBGranulometria g;
    const QString t = TextoResumoGranulometria(";", {{"Nome:", "Rio"}, {"Código:", "12340000"}},
                                               LinhasResumoGranulometria(g, 0));
    const QStringList linhas = t.split("\r\n");
    // Eleven lines of text, and the last CR LF makes the split yield a twelfth, empty part.
    ASSERT_EQ(linhas.size(), 12);  // ends with CR LF
    EXPECT_EQ(linhas[0], "Estação");
    EXPECT_EQ(linhas[2], "Nome:;Rio");
    EXPECT_EQ(linhas[5], "Resumo");
    EXPECT_EQ(linhas[6], "======");
    EXPECT_TRUE(linhas[7].startsWith("#;Data;Início;Fim;Cota (cm);"));
    // 23 separators make 24 cells, so blank values still hold their columns.
    EXPECT_EQ(linhas[8].count(';'), 23);
    EXPECT_TRUE(linhas[11].isEmpty());
}

}  // namespace
