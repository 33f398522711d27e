// The grain-size editor offscreen on an SQLite database: a stored analysis
// opened through the dispatch shows its stored derived values, editing a
// percent recomputes that block only, the bedload discharge follows its
// inputs, saving keeps the analysis's level, and the report of a new record.
#include "common/CapturasTeste.h"
#include "editors/JanelasEditoresTeste.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/RegistrosMedicao.h"
#include "data/DArmazenador.h"
#include "editors/FormGranulometria.h"
#include "shell/EditMascara.h"
#include "shell/FormPrincipal.h"
#include "shell/logic/Despacho.h"
#include "shell/logic/RepDados.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// Tests the grain-size window through its grids, addressed as Grade(block, grid), against the
// numbered material slots of the stored record. The first test saves an analysis whose derived
// values contradict its percents, opens it, edits it and reads it back, which separates values
// shown from storage from values recomputed. The second opens an empty record and checks its text
// and its printed report. A record has to be saved before Abrir, which loads it from the database
// by id.
class EditorGranulometria : public TJanelasEditoresTeste {
protected:
    void SetUp() override
    {
        TJanelasEditoresTeste::SetUp();
        // The text copy is compared with strings that contain tabs, so the field separator is
        // fixed here.
        Config().SetSepCampos(QStringLiteral("\t"));
    }
    TFormGranulometria *Abrir(double id)
    {
        EXPECT_TRUE(Despacho::AbrirJanelaRegistro(Despacho::CarregarRegistro(*Banco(), tregGranulometria, id)));
        return JanelaAberta<TFormGranulometria>();
    }
    static QString Celula(TFormGranulometria *f, int bloco, int grade, int linha)
    {
        // Column 1 holds the value, and it is also the column the tests type into.
        return f->Grade(bloco, grade)->item(linha, 1)->text();
    }
};

TEST_F(EditorGranulometria, ValoresGuardadosRecalculoPorBlocoENivelMantido)
{
    TBGranulometria g;
    g.EstacaoCodigo = 12340000;
    g.NivelConsistencia = NIVEL_CONSISTIDO;
    g.Data = CodificarData(10, 5, 2011);
    g.HoraInicial = CodificarHora(8, 0, 0);
    g.HoraFinal = CodificarHora(9, 30, 0);
    const double p[] = {100, 100, 100, 95, 80, 50, 20, 5, 1};
    for (int i = 0; i < 9; ++i) {
        // The two blocks lie 40 slots apart: bed percents take slots 1 to 9 and bedload percents
        // 41 to 49, with the derived values after them, such as 11 and 51.
        g.SetMaterial(1 + i, p[i]);        // bed
        g.SetMaterial(41 + i, p[i]);       // bedload
    }
    // Recomputing would give 1 here, as the edit below shows, so seeing 42 proves that opening
    // leaves stored values alone.
    g.SetMaterial(10 + 1, 42);   // a stored silt that disagrees with the percents
    g.SetMaterial(41 + 10, 43);
    g.SetMaterial(40, 9.9);      // stored bedload discharge
    g.SetMaterial(33, 50);       // river width
    g.Importado = AREA_PERMANENTE;
    Banco()->CriarArmazenador(tregGranulometria)->Salvar(g);
    EXPECT_TRUE(Despacho::ExisteEditor(tregGranulometria));
    TFormGranulometria *f = Abrir(g.RegistroID);
    ASSERT_TRUE(f);
    // isVisibleTo asks whether the combo would show if the window did, so the check does not
    // depend on the window being on screen.
    EXPECT_FALSE(f->cbNivelConsistencia->isVisibleTo(f));
    EXPECT_EQ(f->meData->TextoMascara(), "10/05/2011");
    EXPECT_EQ(Celula(f, 0, 0, 3), "95,00");
    EXPECT_EQ(Celula(f, 0, 1, 1), "42,00");  // shown as stored, not recomputed
    EXPECT_EQ(Celula(f, 1, 1, 1), "43,00");
    EXPECT_EQ(f->edtArraste->text(), "9,9");
    EXPECT_TRUE(f->Salvo());

    // Editing a bed percent recomputes the bed block only.
    f->Grade(0, 0)->item(0, 1)->setText("100");
    // The text typed equals the percent already stored, yet the edit still marks the record
    // altered and recomputes the block.
    EXPECT_FALSE(f->Salvo());
    // The results agree with the percents: 1,00 is the ninth, and 94,00 is the fourth less the
    // ninth, 95 - 1.
    EXPECT_EQ(Celula(f, 0, 1, 1), "1,00");
    EXPECT_EQ(Celula(f, 0, 1, 2), "94,00");
    EXPECT_EQ(Celula(f, 0, 3, 0), "0,1667");
    EXPECT_EQ(Celula(f, 0, 3, 6), "1,6667");
    EXPECT_EQ(Celula(f, 1, 1, 1), "43,00");
    // The bedload block has the same percents as the bed, so a recompute of it would have filled
    // this cell; it stays empty because none was stored.
    EXPECT_EQ(Celula(f, 1, 3, 0), "");

    // The bedload discharge follows its four inputs; a refused input empties it.
    f->edtArrasteCampos[2]->setText("0,5");
    f->edtArrasteCampos[3]->setText("500");
    f->edtArrasteCampos[7]->setText("10");
    // The fourth input is the stored river width, 50. The result agrees with 500 x 50 / (0,5 x 10)
    // = 5000, times 1440 and divided by 1000000.
    EXPECT_EQ(f->edtArraste->text(), "7,2");
    f->edtArrasteCampos[7]->setText("0");
    EXPECT_EQ(f->edtArraste->text(), "");
    f->edtArrasteCampos[7]->setText("abc");
    EXPECT_EQ(f->edtArraste->text(), "");
    // Puts a valid input back so that the save below succeeds and stores 7.2.
    f->edtArrasteCampos[7]->setText("10");

    ASSERT_TRUE(f->SalvarRegistro());
    auto lido = Banco()->CriarArmazenador(tregGranulometria)->Carregar(g.RegistroID);
    const auto &x = static_cast<const TBGranulometria &>(*lido);
    EXPECT_EQ(x.NivelConsistencia, NIVEL_CONSISTIDO);  // the level is kept
    EXPECT_EQ(x.GetMaterial(11), 1);
    // Stored with the four decimals the cell shows, not as the full quotient.
    EXPECT_EQ(x.GetMaterial(31), 1.6667);
    EXPECT_EQ(x.GetMaterial(51), 43);
    EXPECT_EQ(x.GetMaterial(40), 7.2);
    EXPECT_EQ(x.GetMaterial(34), 0.5);

    // A percent above 100 is refused at save with its item's message.
    f->Grade(2, 0)->item(0, 1)->setText("101");
    // Cleared so that the last box checked belongs to this save.
    caixas.chamadas.clear();
    EXPECT_FALSE(f->SalvarRegistro());
    ASSERT_FALSE(caixas.chamadas.isEmpty());
    EXPECT_EQ(caixas.chamadas.last().titulo, "Dado Inválido");
    EXPECT_TRUE(caixas.chamadas.last().mensagem.contains("100"));
}

TEST_F(EditorGranulometria, RegistroNovoTextoERelatorio)
{
    auto *f = new TFormGranulometria(std::make_unique<TBGranulometria>());
    AbrirFilho(f);
    EXPECT_EQ(static_cast<const TBMedicao *>(f->Registro())->NivelConsistencia, NIVEL_BRUTO);
    const QString t = f->TextoDados();
    EXPECT_TRUE(t.contains("\r\nMaterial de Fundo\r\n=================\r\n\r\n"
                           "Diâmetro (mm)\t% acum. sed. mais finos\r\n15,9\t\r\n8,0\t\r\n"));
    EXPECT_TRUE(t.contains("\r\nMaterial em Suspensão\r\n=====================\r\n\r\n"));
    EXPECT_TRUE(t.contains("Arraste (t/dia):\t\r\n"));
    // One table for each of the three blocks: bed, suspension and bedload.
    EXPECT_EQ(t.count("Diâmetros carac.\tDiâmetro (mm)\r\nD10\t\r\nD16\t"), 3);

    QTemporaryDir pasta;
    std::unique_ptr<TRepDados> r = f->CriarRelatorio();
    ASSERT_TRUE(r->SalvarPdf(pasta.filePath("granulometria.pdf")));
    ASSERT_FALSE(r->Paginas().isEmpty());
    QStringList todos;
    for (const TRelPagina &p : r->Paginas())
        todos << p.Textos();
    int valores = 0;
    for (const TRelPagina &p : r->Paginas())
        for (const TRelElemento &e : p.elementos)
            if (e.nome.startsWith("qrl") && e.nome.contains("2_")) {
                ++valores;
                EXPECT_TRUE(e.texto.isEmpty()) << e.nome.toStdString();
            }
    // The exact count keeps the loop above honest: if the names stopped matching the filter, no
    // element would be checked for being empty.
    EXPECT_EQ(valores, 93);
    EXPECT_TRUE(todos.contains("15,9:"));
    EXPECT_TRUE(todos.contains("Pedregulho:"));
    EXPECT_TRUE(todos.contains("8,0001 a 16,000:"));
    EXPECT_TRUE(todos.contains("D90:"));
    EXPECT_TRUE(todos.contains("Arraste (t/dia):"));
    // 297 is the height of an A4 page in millimetres, with a small tolerance for rounding.
    for (const TRelPagina &p : r->Paginas())
        for (const TRelElemento &e : p.elementos)
            EXPECT_LE(e.rect.bottom(), 297.01) << e.nome.toStdString();
    CapturarJanela(*f, *r, "granulometria", QSize(1100, 900));
}

}  // namespace
