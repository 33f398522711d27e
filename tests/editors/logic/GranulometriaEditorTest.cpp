// The grain-size editor without windows: the fixed grids, reading the
// window's texts into the record in the window's order, what the controls
// show of a record, and the text copy of a new record.
#include "core/LocaleTeste.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/MetaDados.h"
#include "core/RegistrosMedicao.h"
#include "editors/logic/Granulometria.h"

namespace {

// Exercises the grain-size rules on plain structs of texts. Most cases start from Vazios(), spoil
// or fill a few texts and pass them to ValidarCamposGranulometria, which returns quietly or throws
// the message of the first bad item. Accepted texts go through GravarCamposGranulometria into a
// record, and CamposDoRegistro turns that record back into texts, so a value is followed both
// ways. Grids and blocks are tied to the data dictionary by item number, and the same grids supply
// the row labels of the text copy.
class RegrasGranulometria : public LocaleBrasil {
protected:
    // Only the date and the two hours are filled. Cases below blank the date or the final hour and
    // are refused, while blank texts elsewhere pass.
    static TCamposGranulometria Vazios()
    {
        TCamposGranulometria c;
        c.data = "10/05/2011";
        c.horaInicial = "08:00";
        c.horaFinal = "09:30";
        // The lists must have their full length here, because the tests assign cells by index.
        for (int i = 0; i < 9; ++i)
            c.arraste << QString();
        for (int b = 0; b < 3; ++b) {
            QStringList v;
            for (int k = 0; k < 31; ++k)
                v << QString();
            c.blocos << v;
        }
        return c;
    }
};

TEST_F(RegrasGranulometria, GradesEBlocosSeguemOsItens)
{
    int linhas = 0;
    // The rows of the grids must add up to one block's value count, or cell numbers and rows would
    // drift apart.
    for (const TGradeGranulometria &g : GradesGranulometria())
        linhas += int(g.textos.size());
    EXPECT_EQ(linhas, VALORES_BLOCO_GRANULOMETRIA);
    // Each grid's first item carries the name of its first row.
    for (const TBlocoGranulometria &b : BlocosGranulometria()) {
        SCOPED_TRACE(b.nome.toStdString());
        // A wrong offset would land on another item and show up as a wrong name.
        EXPECT_TRUE(MetaDados().Dado(b.dadoPrimeiro + GradesGranulometria()[1].deslocamento).Nome.endsWith("Argila"))
            << b.nome.toStdString();
        EXPECT_TRUE(MetaDados().Dado(b.dadoPrimeiro + GradesGranulometria()[3].deslocamento).Nome.endsWith("D10"));
        // Items are ten apart for neighbouring values, so +100 is ten rows below the grid's first
        // row.
        EXPECT_TRUE(
            MetaDados().Dado(b.dadoPrimeiro + GradesGranulometria()[2].deslocamento + 100).Nome.endsWith("16,000"));
    }
    EXPECT_EQ(CamposArraste().size(), 9);
    EXPECT_EQ(CamposArraste().last().rotulo, "Arraste (t/dia):");
}

TEST_F(RegrasGranulometria, GravaComoMostradoEMostraDeVolta)
{
    TCamposGranulometria c = Vazios();
    c.cota = "120";
    c.tipoAmostra = "2";
    c.tipoColeta = "Manual";
    c.ordemColeta = "3";
    c.chuvaUlt48 = "1";
    c.arraste[1] = "50,00";
    c.arraste[8] = "7,2";
    c.blocos[0][0] = "100,00";
    c.blocos[0][30] = "1,6667";   // D90 of the bed block, stored as shown
    c.blocos[2][12] = "5,00";     // gravel of the suspended block
    ValidarCamposGranulometria(c);
    TBGranulometria r;
    GravarCamposGranulometria(r, c);
    EXPECT_EQ(r.Data, CodificarData(10, 5, 2011));
    EXPECT_EQ(r.Cota, 120);
    EXPECT_EQ(r.TipoAmostra, 2);
    EXPECT_EQ(r.TipoColeta, "Manual");
    EXPECT_EQ(r.OrdemColeta, 3);
    // Record positions count from 1: block 0 fills 1 to 31, bedload 32 to 40, block 1 41 to 71,
    // and block 2 starts at 72. So arraste[1] is 32 + 1 = 33 and blocos[2][12] is 72 + 12 = 84.
    EXPECT_EQ(r.GetMaterial(1), 100);
    EXPECT_EQ(r.GetMaterial(31), 1.6667);
    EXPECT_EQ(r.GetMaterial(33), 50);    // 230450
    EXPECT_EQ(r.GetMaterial(40), 7.2);   // 230520
    EXPECT_EQ(r.GetMaterial(72 + 12), 5);
    // A blank text is stored as null, not as zero, and comes back as a blank text below.
    EXPECT_TRUE(EhNulo(r.GetMaterial(41)));

    const TCamposGranulometria m = CamposDoRegistro(r);
    EXPECT_EQ(m.data, "10/05/2011");
    EXPECT_EQ(m.horaFinal, "09:30");
    // The number 100 returns with two decimals, so the format belongs to the cell and not to the
    // number.
    EXPECT_EQ(m.blocos[0][0], "100,00");
    EXPECT_EQ(m.blocos[0][30], "1,6667");
    EXPECT_EQ(m.blocos[2][12], "5,00");
    EXPECT_EQ(m.arraste[8], "7,2");
    EXPECT_EQ(m.tipoAmostra, "2");
    EXPECT_EQ(m.blocos[1][0], "");
}

TEST_F(RegrasGranulometria, ValidacaoNaOrdemDaJanela)
{
    struct Caso {
        std::function<void(TCamposGranulometria &)> estragar;
        int dado;
        const char *texto;
    };
    // Where a case spoils two fields, the message must be about the earlier one. Together they fix
    // the order: date, stage, block 0, bedload, block 1, block 2.
    const Caso casos[] = {
        {[](TCamposGranulometria &c) { c.data = ""; c.cota = "x"; }, 230010, ""},
        {[](TCamposGranulometria &c) { c.horaFinal = ""; }, 230030, ""},
        {[](TCamposGranulometria &c) { c.cota = "x"; c.blocos[0][0] = "101"; }, 230040, "x"},
        {[](TCamposGranulometria &c) { c.blocos[0][8] = "101"; c.arraste[0] = "x"; }, 230210, "101"},
        {[](TCamposGranulometria &c) { c.arraste[7] = "x"; c.blocos[1][0] = "x"; }, 230510, "x"},
        {[](TCamposGranulometria &c) { c.blocos[1][0] = "101"; c.blocos[2][0] = "x"; }, 230530, "101"},
        {[](TCamposGranulometria &c) { c.blocos[2][8] = "-1"; }, 230920, "-1"},
    };
    for (const Caso &caso : casos) {
        TCamposGranulometria c = Vazios();
        caso.estragar(c);
        QString esperado;
        // The expected message is asked of the dictionary, so this test does not hold the wording
        // itself.
        EXPECT_FALSE(MetaDados().ValidarDado(caso.dado, QString::fromUtf8(caso.texto), esperado)) << caso.dado;
        try {
            ValidarCamposGranulometria(c);
            ADD_FAILURE() << caso.dado;
        } catch (const TExcecao &e) {
            EXPECT_EQ(e.Mensagem(), esperado) << caso.dado;
        }
    }
    // Derived cells and the bedload discharge are not validated.
    TCamposGranulometria c = Vazios();
    c.blocos[0][9] = "x";
    c.arraste[8] = "x";
    // No catch here: a throw would fail the test. Cell 8 is refused in the cases above, cell 9 is
    // not.
    ValidarCamposGranulometria(c);
}

TEST_F(RegrasGranulometria, TextoDeUmRegistroNovo)
{
    TTextoGranulometria d;
    d.data = {"Data:", ""};
    d.rotuloHoras = "Hora inicial/final:";
    d.levantamento = {{"Cota (cm):", ""}};
    for (const TCampoArraste &a : CamposArraste())
        d.arraste << TCampoTexto{a.rotulo, ""};
    // The blocks hold no values at all, yet the copy must print every grid row with an empty cell.
    for (int b = 0; b < 3; ++b)
        d.blocos << QStringList();
    TTextoCopia t("\t");
    // A line already in the copy must stay, with the new text following it.
    t.Linha("BASE");
    TextoGranulometria(t, d);
    const QString texto = t.Texto();
    QString grades;
    for (int g = 0; g < 4; ++g) {
        const TGradeGranulometria &gr = GradesGranulometria()[g];
        if (g)
            grades += "\r\n";
        grades += gr.titulo1 + "\t" + gr.titulo2 + "\r\n";
        for (const QString &f : gr.textos)
            grades += f + "\t\r\n";
    }
    // The grid text appears three times, the second time below the bedload fields.
    QString esperado = "BASE\r\nData:\t\r\nHora inicial/final:\t\t\r\n\r\nLevantamento\r\n============\r\n"
                       "Cota (cm):\t\r\n\r\nMaterial de Fundo\r\n=================\r\n\r\n" +
                       grades + "\r\nMaterial de Arraste\r\n===================\r\n\r\n";
    for (const TCampoArraste &a : CamposArraste())
        esperado += a.rotulo + "\t\r\n";
    esperado += "\r\n" + grades + "\r\nMaterial em Suspensão\r\n=====================\r\n\r\n" + grades;
    EXPECT_EQ(texto, esperado);
    // These literal rows are needed because esperado is built from the grids and would follow a
    // wrong label in them.
    EXPECT_TRUE(texto.contains("Diâmetro (mm)\t% acum. sed. mais finos\r\n15,9\t\r\n"));
    EXPECT_TRUE(texto.contains("Diâmetros carac.\tDiâmetro (mm)\r\nD10\t\r\n"));
}

}  // namespace
