// The grain-size summary window offscreen: series shown from the combo with
// their station, three rows per analysis, "-" cells in silver, the command
// that opens the station, the text copy and the grid report.
#include "common/CapturasTeste.h"
#include "editors/JanelasEditoresTeste.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Pastas.h"
#include "core/RegistrosMedicao.h"
#include "data/DArmazenador.h"
#include "editors/FormCalcResumoGranulometria.h"
#include "shell/logic/Despacho.h"
#include "shell/logic/RepDados.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// Checks the grain-size summary window against analyses stored in the test database. The fixture
// stores records and builds series descriptors whose station, level, area and period match them,
// then opens the window through the dispatcher. The test passes the descriptors to the window and
// reads back its grid, station block, text copy and report pages. Records must be stored before
// their series is shown for their rows to appear.
class JanelaResumoGranulometria : public TJanelasEditoresTeste {
protected:
    void SetUp() override
    {
        TJanelasEditoresTeste::SetUp();
        Config().SetSepCampos(QStringLiteral("\t"));
    }
    // The day also sets material 41 to 90 + dia, so day 9 stores 99 and a grid row can be traced
    // back to its analysis. NULO_REAL as arraste stores an analysis without that value.
    void Analise(int estacao, int dia, double arraste)
    {
        TBGranulometria g;
        g.EstacaoCodigo = estacao;
        g.NivelConsistencia = NIVEL_BRUTO;
        g.Data = CodificarData(dia, 5, 2011);
        g.SetMaterial(40, arraste);
        g.SetMaterial(41, 90 + dia);
        g.Importado = AREA_PERMANENTE;
        Banco()->CriarArmazenador(tregGranulometria)->Salvar(g);
    }
    static TBSerieInfo Serie(int estacao)
    {
        TBSerieInfo s;
        s.TipoRegistro = tregGranulometria;
        s.Pasta = AREA_PERMANENTE;
        s.EstacaoCodigo = estacao;
        s.NivelConsistencia = NIVEL_BRUTO;
        s.Inicio = CodificarData(1, 1, 2000);
        s.Fim = CodificarData(31, 12, 2020);
        return s;
    }
    TFormCalcResumoGranulometria *Abrir()
    {
        // EXPECT and not ASSERT, because gtest's fatal assertions need a function returning void;
        // the caller asserts the pointer instead.
        EXPECT_TRUE(Despacho::ExecutarFuncao(tfuCalcResumoGranulometria));
        return JanelaAberta<TFormCalcResumoGranulometria>();
    }
    void TearDown() override
    {
        // The summary windows are closed before the base fixture is torn down.
        FecharJanelas<TFormCalcResumoGranulometria>();
        TJanelasEditoresTeste::TearDown();
    }
};

TEST_F(JanelaResumoGranulometria, SeriesLinhasEstacaoTextoERelatorio)
{
    Analise(12340000, 3, NULO_REAL);
    Analise(12340000, 9, 7.2);
    Estacao(12350000, "Outra", 1);
    Analise(12350000, 4, 1.5);
    TFormCalcResumoGranulometria *f = Abrir();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "Resumo de Granulometria");
    EXPECT_FALSE(f->acAbrirEstacao->isEnabled());  // no series yet
    EXPECT_EQ(f->tsgResumo->rowCount(), 0);

    // The first series is shown at once: its two analyses give 2 x 3 = 6 rows. Station 99990000
    // has neither an inventory record nor analyses.
    f->DefinirSeries({Serie(12340000), Serie(99990000), Serie(12350000)});
    EXPECT_EQ(f->cbSerie->count(), 3);
    EXPECT_EQ(f->edtEstacaoNome->text(), "Rio Claro em Jataí");
    ASSERT_EQ(f->tsgResumo->rowCount(), 6);
    QStringList numeros, tipos;
    for (int i = 0; i < 6; ++i) {
        numeros << f->tsgResumo->item(i, 0)->text();
        tipos << f->tsgResumo->item(i, 6)->text();
    }
    EXPECT_EQ(numeros, (QStringList{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(tipos, (QStringList{"A", "S", "F", "A", "S", "F"}));
    EXPECT_EQ(f->tsgResumo->item(0, 1)->text(), "03/05/2011");  // ordered by date
    EXPECT_EQ(f->tsgResumo->item(0, 23)->text(), "");             // no bedload discharge
    EXPECT_EQ(f->tsgResumo->item(1, 23)->text(), "-");
    EXPECT_EQ(f->tsgResumo->item(1, 23)->background().color(), QColor(192, 192, 192));
    // Row 3 is the first row of the second analysis, day 9: 7.2 in column 23, and 90 + 9 = 99,00
    // in column 13.
    EXPECT_EQ(f->tsgResumo->item(3, 23)->text(), "7,2");
    EXPECT_EQ(f->tsgResumo->item(3, 13)->text(), "99,00");

    // A series whose station is not in the inventory empties the station block.
    f->MostrarSerie(1);
    EXPECT_EQ(f->edtEstacaoNome->text(), "");
    EXPECT_EQ(f->tsgResumo->rowCount(), 0);
    f->cbSerie->setCurrentIndex(2);
    f->MostrarSerie(2);
    EXPECT_EQ(f->edtEstacaoNome->text(), "Outra");
    ASSERT_EQ(f->tsgResumo->rowCount(), 3);
    EXPECT_EQ(f->tsgResumo->item(0, 23)->text(), "1,5");

    const QStringList linhas = f->TextoDados().split("\r\n");
    // The sum is 18, so indexes run from 0 to 17: "Resumo" at 2 + 8 + 1 = 11, the column titles at
    // 13, the analysis rows at 14 to 16, and the empty piece after the final CR LF at 17.
    ASSERT_EQ(linhas.size(), 2 + 8 + 1 + 3 + 3 + 1);  // the last line ends with CR LF too
    EXPECT_EQ(linhas[0], "Estação");
    EXPECT_EQ(linhas[2], "Nome:\tOutra");
    EXPECT_EQ(linhas[11], "Resumo");
    EXPECT_TRUE(linhas[13].startsWith("#\tData\tInício\tFim"));
    EXPECT_TRUE(linhas[14].startsWith("1\t04/05/2011"));
    EXPECT_TRUE(linhas[17].isEmpty());

    QTemporaryDir pasta;
    std::unique_ptr<TRepDados> r = f->CriarRelatorio();
    ASSERT_TRUE(r->SalvarPdf(pasta.filePath("resumo.pdf")));
    ASSERT_FALSE(r->Paginas().isEmpty());
    EXPECT_EQ(r->Paginas().first().Textos("qrlEstacaoNome"), QStringList{"Outra"});
    EXPECT_TRUE(r->Paginas().first().Textos().join("|").contains("04/05/2011"));
    CapturarJanela(*f, *r, "resumo-granulometria", QSize(1200, 500));
}

}  // namespace
