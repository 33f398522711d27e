// The selection dialogs offscreen: code boxes, query, sort, result on OK, the
// list of periods, and the status choice.
#include "BancoSeriesTeste.h"
#include "common/CaixasGravadas.h"

#include "core/Config.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "shell/FormAtualizaStatusSelecionado.h"
#include "shell/FormSelecionarSeries.h"
#include "shell/FormSelecionarSeriesPeriodo.h"
#include "shell/logic/ListaPeriodos.h"
#include "common/LocaleTeste.h"

#include <QApplication>
#include <QHeaderView>
#include <QTimer>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Short name for the null integer that the code boxes give when they are empty.
const int N = NULO_INT;

// ---- List of periods ------------------------------------------------------------------

class Periodos : public LocaleBrasil {};

TEST_F(Periodos, MesmaSerieDuasVezesComPeriodosDiferentes)
{
    TListaPeriodos p;
    // The same station, folder and level go in twice; only the dates differ, and the list must not
    // merge them.
    p.Inserir(AREA_TEMPORARIO, QStringLiteral("58300000"), NIVEL_CONSISTIDO, QStringLiteral("01/01/1990"),
              QStringLiteral("31/12/1995"));
    p.Inserir(AREA_TEMPORARIO, QStringLiteral("58300000"), NIVEL_CONSISTIDO, QStringLiteral("01/01/2000"),
              QStringLiteral("30/06/2001"));
    ASSERT_EQ(p.NumPeriodos(), 2);
    EXPECT_EQ(p.Linha(0), (QStringList{"Temporario", "58300000", "Consistido", "01/01/1990", "31/12/1995"}));
    EXPECT_TRUE(p.Linha(2).join(QString()).isEmpty());  // the row the next insertion fills

    // The kind of record is not kept in the rows: the caller names it here and it is stamped on
    // each result.
    const TVetorSerieInfo r = p.Resultado(tregResumoDescarga);
    ASSERT_EQ(r.size(), 2);
    for (const TBSerieInfo &s : r) {
        EXPECT_EQ(s.TipoRegistro, tregResumoDescarga);
        EXPECT_EQ(s.Pasta, AREA_TEMPORARIO);
        EXPECT_EQ(s.EstacaoCodigo, 58300000);
        EXPECT_EQ(s.NivelConsistencia, NIVEL_CONSISTIDO);
    }
    // The texts are read as day/month/year, and the results keep the order of insertion.
    EXPECT_EQ(r[0].Inicio, CodificarData(1, 1, 1990));
    EXPECT_EQ(r[0].Fim, CodificarData(31, 12, 1995));
    EXPECT_EQ(r[1].Inicio, CodificarData(1, 1, 2000));
    EXPECT_EQ(r[1].Fim, CodificarData(30, 6, 2001));
}

TEST_F(Periodos, DataInvalidaNaoEscreveNada)
{
    TListaPeriodos p;
    // Day 32 fails in the start date.
    EXPECT_THROW(p.Inserir(AREA_PERMANENTE, QStringLiteral("1"), NIVEL_BRUTO, QStringLiteral("32/01/1990"),
                           QStringLiteral("01/02/1990")),
                 EConvertError);
    // Here the start is good and the end is a blank date mask. Both dates must be converted before
    // the row is written, or half a row would be left behind.
    EXPECT_THROW(p.Inserir(AREA_PERMANENTE, QStringLiteral("1"), NIVEL_BRUTO, QStringLiteral("01/01/1990"),
                           QStringLiteral("  /  /    ")),
                 EConvertError);
    EXPECT_EQ(p.NumPeriodos(), 0);
    EXPECT_TRUE(p.Linha(0).join(QString()).isEmpty());
}

TEST_F(Periodos, LinhaSemCodigoFicaForaSemBuracoEDeletarPreservaALinhaVazia)
{
    TListaPeriodos p;
    p.Inserir(AREA_PERMANENTE, QStringLiteral("11111111"), NIVEL_BRUTO, QStringLiteral("01/01/1990"),
              QStringLiteral("01/02/1990"));
    // A row without a station code is accepted and takes its place in the list; it is left out
    // only when the result is built.
    p.Inserir(AREA_NOVO, QString(), NIVEL_BRUTO, QStringLiteral("01/01/1990"), QStringLiteral("01/02/1990"));
    p.Inserir(AREA_IMPORTADO, QStringLiteral("33333333"), NIVEL_BRUTO, QStringLiteral("01/01/1990"),
              QStringLiteral("01/02/1990"));
    TVetorSerieInfo r = p.Resultado(tregUniaoCotas);
    ASSERT_EQ(r.size(), 2);
    // The codeless row between these two leaves no empty entry: the third row becomes the second
    // result.
    EXPECT_EQ(r[0].EstacaoCodigo, 11111111);
    EXPECT_EQ(r[1].EstacaoCodigo, 33333333);
    EXPECT_EQ(r[1].Pasta, AREA_IMPORTADO);
    // The joint listings give back the template's kind itself.
    EXPECT_EQ(r[0].TipoRegistro, tregUniaoCotas);

    // Three rows are filled, 0 to 2, so index 3 is the empty row; refusing it keeps a place for
    // the next insertion.
    EXPECT_FALSE(p.Deletar(3));  // the empty last row stays
    EXPECT_FALSE(p.Deletar(-1));
    ASSERT_TRUE(p.Deletar(0));
    // The count still includes the codeless row, so two rows remain while the result below has
    // one.
    EXPECT_EQ(p.NumPeriodos(), 2);
    r = p.Resultado(tregUniaoCotas);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].EstacaoCodigo, 33333333);
}

TEST(NomesDosPeriodos, PastasENiveis)
{
    // Each folder's name must lead back to its own code.
    for (int area : {AREA_PERMANENTE, AREA_IMPORTADO, AREA_NOVO, AREA_TEMPORARIO}) {
        SCOPED_TRACE(area);
        EXPECT_EQ(TListaPeriodos::CodigoPasta(TListaPeriodos::NomePasta(area)), area);
    }
    // An unknown name gives null and not one of the real folders.
    EXPECT_TRUE(EhNulo(TListaPeriodos::CodigoPasta(QStringLiteral("Lixeira"))));
    EXPECT_EQ(TListaPeriodos::NomeNivel(NIVEL_CONSISTIDO), QStringLiteral("Consistido"));
    EXPECT_EQ(TListaPeriodos::NomeNivel(NIVEL_BRUTO), QStringLiteral("Bruto"));
    // A null level reads as "Bruto", so that name alone does not tell whether a level was given.
    EXPECT_EQ(TListaPeriodos::NomeNivel(N), QStringLiteral("Bruto"));
}

// ---- The dialogs over a database ---------------------------------------------------------

class DialogoSelecao : public ::testing::Test {
protected:
    // Four monthly rows make three series: the two rows of 12000000 share folder and level and
    // join into one running from 01/01/2000 to 01/06/2000. The row limit is saved and set to 25,
    // so that it cuts nothing unless a test lowers it.
    void SetUp() override
    {
        m_max = Config().MaxRegSelecionarSeries;
        Config().MaxRegSelecionarSeries = 25;
        b = std::make_unique<TBancoSeriesTeste>();
        const QString cotas = QStringLiteral("MediaDiaria");
        b->Linha("Cotas", 10, AREA_PERMANENTE, 12000000, NIVEL_BRUTO, b->Dia(1, 1, 2000), cotas, {1});
        b->Linha("Cotas", 11, AREA_PERMANENTE, 12000000, NIVEL_BRUTO, b->Dia(1, 6, 2000), cotas, {1});
        b->Linha("Cotas", 12, AREA_PERMANENTE, 23000000, NIVEL_CONSISTIDO, b->Dia(1, 1, 1999), cotas, {1});
        // Differs from the others in folder and in MediaDiaria, so tests can see both values
        // carried into the result.
        b->Linha("Cotas", 13, AREA_TEMPORARIO, 34000000, NIVEL_BRUTO, b->Dia(1, 1, 1998), cotas, {0});
    }
    void TearDown() override
    {
        b.reset();
        // The configuration is shared by the process, so the limit found at the start is put back.
        Config().MaxRegSelecionarSeries = m_max;
    }

    // A template with only the kind of record filled in; that is what tells a dialog which series
    // to list.
    static TBSerieInfo Modelo(int tipo)
    {
        TBSerieInfo m;
        m.TipoRegistro = tipo;
        return m;
    }
    // Reads the code column by its field name, row by row in the order shown, so sorting tests do
    // not depend on where the column stands.
    static QList<int> Codigos(const TModeloSeries &m)
    {
        QList<int> r;
        for (int i = 0; i < m.rowCount(); ++i)
            r << m.Lista().Inteiro(i, QStringLiteral("EstacaoCodigo"));
        return r;
    }

    std::unique_ptr<TBancoSeriesTeste> b;
    // Records the title and text of each message box, so a test can check what was said, or that
    // nothing was.
    TCaixasGravadas caixas;
    // Holds the limit found by SetUp until TearDown.
    int m_max = 0;
    TLocaleGuardado m_locale;
};

TEST_F(DialogoSelecao, AbreVazioEConsultaComCaixasVaziasListaTudoAteOLimite)
{
    TFormSelecionarSeries f;
    f.Preparar(Modelo(tregCotas));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Selecionar Series de Cotas"));
    // Preparar sets the title and the columns but lists nothing; rows come only with a query.
    EXPECT_EQ(f.Modelo()->rowCount(), 0);
    EXPECT_EQ(f.Modelo()->columnCount(), 6);
    // The five boxes open with a starting code that is no real filter; the query below turns them
    // into null.
    EXPECT_EQ(f.CodigosEstacao(), QList<int>(5, CODIGO_ESTACAO_INICIAL));

    f.btnConsultarEstacaoCodigoClick();
    EXPECT_EQ(f.Modelo()->rowCount(), 3);
    EXPECT_EQ(f.CodigosEstacao(), QList<int>(5, N));

    // The limit is read at each query and not when the dialog is prepared: the same dialog now
    // lists 2 of the 3 series, and does so without a message.
    Config().MaxRegSelecionarSeries = 2;
    f.btnConsultarEstacaoCodigoClick();
    EXPECT_EQ(f.Modelo()->rowCount(), 2);
    EXPECT_TRUE(caixas.chamadas.isEmpty());
}

TEST_F(DialogoSelecao, CaixaDeCodigoCompletaEFiltra)
{
    TFormSelecionarSeries f;
    f.Preparar(Modelo(tregCotas));
    // A short code is filled with zeros on the right up to eight digits: "12" becomes 12000000.
    f.edtEstacaoCodigo[2]->setText(QStringLiteral("12"));
    // setText does not emit this signal, so leaving the box is imitated by hand.
    emit f.edtEstacaoCodigo[2]->editingFinished();
    EXPECT_EQ(f.edtEstacaoCodigo[2]->text(), QStringLiteral("12000000"));
    f.edtEstacaoCodigo[3]->setText(QStringLiteral("34000000"));
    f.btnConsultarEstacaoCodigoClick();
    // Texto shows the codes written out, for reading. The three boxes left untouched add no
    // condition.
    EXPECT_EQ(f.Texto().toStdString(),
              "SELECT * FROM SERIES_COTAS WHERE ((EstacaoCodigo = 12000000) OR (EstacaoCodigo = 34000000)) ");
    // What ran is the bound form: the codes are parameters.
    EXPECT_EQ(f.Comando().Texto.toStdString(),
              "SELECT * FROM SERIES_COTAS WHERE ((EstacaoCodigo = ?) OR (EstacaoCodigo = ?)) ");
    EXPECT_EQ(f.Comando().Parametros, (QVariantList{12000000, 34000000}));
    QList<int> codigos = Codigos(*f.Modelo());
    // Without an ORDER BY the database promises no order, so the codes are sorted before they are
    // compared.
    std::sort(codigos.begin(), codigos.end());
    EXPECT_EQ(codigos, (QList<int>{12000000, 34000000}));
    // A sort keeps the parameters.
    f.tsdbgDadosHeadingClick(1);
    EXPECT_EQ(f.Comando().Parametros, (QVariantList{12000000, 34000000}));
    EXPECT_TRUE(f.Comando().Texto.contains(QStringLiteral(" ORDER BY "))) << f.Comando().Texto.toStdString();
    EXPECT_EQ(f.Modelo()->rowCount(), 2);
}

TEST_F(DialogoSelecao, CodigoInvalidoAvisaENaoMudaNada)
{
    TFormSelecionarSeries f;
    f.Preparar(Modelo(tregCotas));
    // A valid query first, so there is a text and a list that the refused one could have spoilt.
    f.btnConsultarEstacaoCodigoClick();
    const QString texto = f.Texto();
    // Text that is not a whole number is refused before any query is built from it.
    f.edtEstacaoCodigo[0]->setText(QStringLiteral("1' OR 1"));
    f.btnConsultarEstacaoCodigoClick();
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].titulo, QStringLiteral("Dado Inválido"));
    EXPECT_EQ(caixas.chamadas[0].mensagem,
              QStringLiteral("O dado \"Estação - Código\" deve ser um valor numérico inteiro válido."));
    // The earlier query and its three rows stand as they were.
    EXPECT_EQ(f.Texto(), texto);
    EXPECT_EQ(f.Modelo()->rowCount(), 3);
    // The refused box also reads back as null, like the empty ones.
    EXPECT_EQ(f.CodigosEstacao(), QList<int>(5, N));
}

// Clicks on one heading go round in three steps: ascending, descending, and back to no order.
TEST_F(DialogoSelecao, CliquesNoCabecalhoOrdenamEVoltam)
{
    TFormSelecionarSeries f;
    f.Preparar(Modelo(tregCotas));
    f.btnConsultarEstacaoCodigoClick();
    // Kept to show that the third click restores exactly this text, with no trace of an ORDER BY.
    const QString semOrdem = f.Texto();
    f.tsdbgDadosHeadingClick(1);
    EXPECT_TRUE(f.Texto().endsWith(QStringLiteral(" ORDER BY EstacaoCodigo ASC")));
    EXPECT_EQ(Codigos(*f.Modelo()), (QList<int>{12000000, 23000000, 34000000}));
    f.tsdbgDadosHeadingClick(1);
    EXPECT_EQ(Codigos(*f.Modelo()), (QList<int>{34000000, 23000000, 12000000}));
    f.tsdbgDadosHeadingClick(1);
    EXPECT_EQ(f.Texto(), semOrdem);
}

// A click on another heading sorts by that column alone (never behind the
// column sorted before), with one sort arrow; a double click on a row
// chooses it as OK does.
TEST_F(DialogoSelecao, UmCliqueOrdenaSoPelaColunaEDuploCliqueEscolhe)
{
    TFormSelecionarSeries f;
    f.Preparar(Modelo(tregCotas));
    f.btnConsultarEstacaoCodigoClick();
    f.tsdbgDadosHeadingClick(1);
    f.tsdbgDadosHeadingClick(1);  // descending codes
    ASSERT_EQ(Codigos(*f.Modelo()), (QList<int>{34000000, 23000000, 12000000}));
    const int outra = 0;
    f.tsdbgDadosHeadingClick(outra);
    EXPECT_FALSE(f.Texto().contains(QStringLiteral("EstacaoCodigo DESC"))) << f.Texto().toStdString();
    // Both directions are counted together: exactly one sort term may be in the text, whichever
    // column it names.
    EXPECT_EQ(f.Texto().count(QStringLiteral(" ASC")) + f.Texto().count(QStringLiteral(" DESC")), 1)
        << f.Texto().toStdString();
    EXPECT_TRUE(f.tsdbgDados->horizontalHeader()->isSortIndicatorShown());
    // The arrow must move with the sort and not stay on the code column.
    EXPECT_EQ(f.tsdbgDados->horizontalHeader()->sortIndicatorSection(), outra);
    EXPECT_EQ(f.tsdbgDados->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);

    f.tsdbgDadosHeadingClick(1);  // back to the codes: ascending at once
    EXPECT_EQ(Codigos(*f.Modelo()), (QList<int>{12000000, 23000000, 34000000}));
    f.show();
    // In ascending order row 1 is 23000000. The rectangle is asked for after show(), when the rows
    // have their place on the screen.
    const QRect linha = f.tsdbgDados->visualRect(f.Modelo()->index(1, 1));
    QTest::mouseClick(f.tsdbgDados->viewport(), Qt::LeftButton, {}, linha.center());
    QTest::mouseDClick(f.tsdbgDados->viewport(), Qt::LeftButton, {}, linha.center());
    // The double click alone closes the dialog with a result, without OK.
    EXPECT_EQ(f.result(), QDialog::Accepted);
    ASSERT_EQ(f.Resultado().size(), 1);
    EXPECT_EQ(f.Resultado()[0].EstacaoCodigo, 23000000);
}

TEST_F(DialogoSelecao, OkDevolveAsLinhasSelecionadasNaOrdemDaLista)
{
    TFormSelecionarSeries f;
    f.Preparar(Modelo(tregCotas));
    f.btnConsultarEstacaoCodigoClick();
    f.tsdbgDadosHeadingClick(1);  // ascending codes
    QItemSelectionModel *sel = f.tsdbgDados->selectionModel();
    // Row 2 is selected before row 0, so a result in order of selection would come out reversed.
    sel->select(f.Modelo()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    sel->select(f.Modelo()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    f.accept();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    const TVetorSerieInfo r = f.Resultado();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].EstacaoCodigo, 12000000);
    // Start and end come from the joined rows of this station, January and June 2000.
    EXPECT_EQ(r[0].Inicio, CodificarData(1, 1, 2000));
    EXPECT_EQ(r[0].Fim, CodificarData(1, 6, 2000));
    EXPECT_EQ(r[0].MediaDiaria, 1);
    EXPECT_EQ(r[1].EstacaoCodigo, 34000000);
    EXPECT_EQ(r[1].Pasta, AREA_TEMPORARIO);
    EXPECT_EQ(r[1].MediaDiaria, 0);
}

// Enter in a code box lists that station's series and chooses the first one
// listed; a code with no series keeps the dialog open with nothing chosen.
TEST_F(DialogoSelecao, EnterNaCaixaDeCodigoEscolheASerieDoCodigo)
{
    struct Caso {
        const char *codigo;
        bool escolhe;
    };
    // "23" is completed to 23000000, which has a series; "99" is completed too, but no station in
    // the test data has that code.
    for (const Caso &c : {Caso{"23", true}, Caso{"99", false}}) {
        SCOPED_TRACE(c.codigo);
        TFormSelecionarSeries f;
        f.Preparar(Modelo(tregCotas));
        f.show();
        f.edtEstacaoCodigo[0]->setFocus();
        f.edtEstacaoCodigo[0]->setText(QString::fromUtf8(c.codigo));
        // A real key press and not a signal, so the completion, the query and the choice run in
        // the order the user would see.
        QTest::keyClick(f.edtEstacaoCodigo[0], Qt::Key_Return);
        EXPECT_EQ(f.result() == QDialog::Accepted, c.escolhe);
        // Acceptance and visibility are checked apart: with nothing found the dialog must stay
        // open for another code.
        EXPECT_EQ(f.isVisible(), !c.escolhe);
        if (c.escolhe) {
            ASSERT_EQ(f.Resultado().size(), 1);
            EXPECT_EQ(f.Resultado()[0].EstacaoCodigo, 23000000);
        }
    }
}

TEST_F(DialogoSelecao, OkSemSelecaoDevolveVazio)
{
    TFormSelecionarSeries f;
    f.Preparar(Modelo(tregCotas));
    f.btnConsultarEstacaoCodigoClick();
    // OK chooses nothing by itself, unlike Enter in a code box, which takes the first row.
    f.accept();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(f.Resultado().isEmpty());
}

TEST_F(DialogoSelecao, VisaoAusenteMostraErroEListaVazia)
{
    // Removed before the dialog is prepared: preparing already reads the view, so the error comes
    // with no query asked for.
    b->Executar(QStringLiteral("DROP VIEW Series_Uniao_Cotas"));
    TFormSelecionarSeries f;
    f.Preparar(Modelo(tregUniaoCotas));
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].titulo, QStringLiteral("Erro"));
    // The failure is reported in a box and not thrown out of Preparar, and the dialog is left
    // usable with no rows.
    EXPECT_EQ(f.Modelo()->rowCount(), 0);
}

TEST_F(DialogoSelecao, PeriodoEscolhidoNaListaVoltaComOTipoDoModelo)
{
    TFormSelecionarSeriesPeriodo f;
    f.Preparar(Modelo(tregUniaoCotas));
    f.btnConsultarEstacaoCodigoClick();
    // Sorted by code, so that row 2 is known to be 34000000.
    f.tsdbgDadosHeadingClick(1);
    ASSERT_EQ(f.Modelo()->rowCount(), 3);

    // Inserir before choosing a series adds nothing.
    f.Button1Click();
    EXPECT_EQ(f.Periodos().NumPeriodos(), 0);

    // A click on a row copies its folder, code, level and dates into the edit fields, from which
    // Button1 inserts.
    f.tsdbgDadosClickCell(2);
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("Temporario"));
    EXPECT_EQ(f.Edit2->text(), QStringLiteral("34000000"));
    EXPECT_EQ(f.Edit3->text(), QStringLiteral("Bruto"));
    EXPECT_EQ(f.MaskEdit1->text(), QStringLiteral("01/01/1998"));
    f.Button1Click();
    // Only the start is changed, so the same series enters the list a second time with another
    // period.
    f.MaskEdit1->setText(QStringLiteral("01/02/1998"));
    f.Button1Click();
    // Two periods and the empty row that waits for the next one.
    EXPECT_EQ(f.StringGrid1->rowCount(), 3);
    EXPECT_EQ(f.StringGrid1->item(1, 3)->text(), QStringLiteral("01/02/1998"));

    f.accept();
    const TVetorSerieInfo r = f.Resultado();
    ASSERT_EQ(r.size(), 2);
    // The kind comes from the template, not from the row that was clicked.
    EXPECT_EQ(r[0].TipoRegistro, tregUniaoCotas);
    EXPECT_EQ(r[0].Pasta, AREA_TEMPORARIO);
    EXPECT_EQ(r[0].Inicio, CodificarData(1, 1, 1998));
    EXPECT_EQ(r[1].Inicio, CodificarData(1, 2, 1998));
    EXPECT_EQ(r[1].EstacaoCodigo, 34000000);
}

TEST_F(DialogoSelecao, CurvaPreencheAsDatasComAValidade)
{
    // The validity dates are bound as parameters, in the form the test database uses for its
    // dates.
    b->Executar(QStringLiteral("INSERT INTO CurvaDescarga (RegistroID, Importado, Temporario, Removido, "
                               "ImportadoRepetido, EstacaoCodigo, NivelConsistencia, PeriodoValidadeInicio, "
                               "PeriodoValidadeFim, CotaMinima, CotaMaxima) VALUES (40, 0, 0, 0, 0, 12345678, 2, "
                               "?, ?, 15, 480)"),
                {b->Dia(1, 1, 1990), b->Dia(31, 12, 1999)});
    TFormSelecionarSeriesPeriodo f;
    f.Preparar(Modelo(tregCurvaDescarga));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Selecionar Registros de Curva de Descarga"));
    f.btnConsultarEstacaoCodigoClick();
    // The series of the fixture are of another kind, so the curve just inserted is the only row.
    ASSERT_EQ(f.Modelo()->rowCount(), 1);
    f.tsdbgDadosClickCell(0);
    // For a curve the two date fields take the start and end of its validity period.
    EXPECT_EQ(f.MaskEdit1->text(), QStringLiteral("01/01/1990"));
    EXPECT_EQ(f.MaskEdit2->text(), QStringLiteral("31/12/1999"));
    EXPECT_EQ(f.Edit3->text(), QStringLiteral("Consistido"));
}

TEST_F(DialogoSelecao, DeletarTiraOPeriodoEscolhidoEPreservaALinhaVazia)
{
    TFormSelecionarSeriesPeriodo f;
    f.Preparar(Modelo(tregCotas));
    f.btnConsultarEstacaoCodigoClick();
    f.tsdbgDadosHeadingClick(1);
    f.tsdbgDadosClickCell(0);
    f.Button1Click();
    f.tsdbgDadosClickCell(1);
    f.Button1Click();
    ASSERT_EQ(f.Periodos().NumPeriodos(), 2);
    // With two periods in rows 0 and 1 the empty one is row 2; Button2 must leave it alone.
    f.StringGrid1->setCurrentCell(2, 0);  // the empty row
    f.Button2Click();
    EXPECT_EQ(f.Periodos().NumPeriodos(), 2);
    f.StringGrid1->setCurrentCell(0, 0);
    f.Button2Click();
    ASSERT_EQ(f.Periodos().NumPeriodos(), 1);
    // One period and the empty row are left.
    EXPECT_EQ(f.StringGrid1->rowCount(), 2);
    // The second period moved up: row 0 held 12000000 and now holds 23000000.
    EXPECT_EQ(f.StringGrid1->item(0, 1)->text(), QStringLiteral("23000000"));
}

TEST_F(DialogoSelecao, RotinaDevolveOkComAsSeriesOuCancelarSemMexerNoVetor)
{
    TBSerieInfo anterior;
    // A marker to show whether the caller's vector was touched.
    anterior.EstacaoCodigo = 777;
    TVetorSerieInfo vetor{anterior};

    // The call below blocks until its dialog closes, so the click is queued first and runs inside
    // the dialog's own event loop.
    QTimer::singleShot(0, []() {
        auto *f = qobject_cast<TFormSelecionarSeries *>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        f->btnCancelar->click();
    });
    EXPECT_EQ(SelecionarSeries(Modelo(tregCotas), vetor), RESULTADO_CANCELAR);
    // After a cancel the vector still holds what the caller put in.
    ASSERT_EQ(vetor.size(), 1);
    EXPECT_EQ(vetor[0].EstacaoCodigo, 777);

    QTimer::singleShot(0, []() {
        auto *f = qobject_cast<TFormSelecionarSeries *>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        // The last of the five boxes filters like the first, so the selection of all rows below
        // takes just one series.
        f->edtEstacaoCodigo[4]->setText(QStringLiteral("23000000"));
        f->btnConsultarEstacaoCodigo->click();
        f->tsdbgDados->selectAll();
        f->btnOk->click();
    });
    EXPECT_EQ(SelecionarSeries(Modelo(tregCotas), vetor), RESULTADO_OK);
    // The result replaces the old content and is not added to it: 777 is gone.
    ASSERT_EQ(vetor.size(), 1);
    EXPECT_EQ(vetor[0].EstacaoCodigo, 23000000);
    EXPECT_EQ(vetor[0].NivelConsistencia, NIVEL_CONSISTIDO);

    QTimer::singleShot(0, []() {
        auto *f = qobject_cast<TFormSelecionarSeriesPeriodo *>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        f->btnOk->click();
    });
    EXPECT_EQ(SelecionarSeriesPeriodo(Modelo(tregResumoDescarga), vetor), RESULTADO_OK);
    // OK with no period inserted also counts as an answer, so the series from the previous call is
    // cleared.
    EXPECT_TRUE(vetor.isEmpty());
}

// ---- Status choice ---------------------------------------------------------------------

TEST(EscolhaDeStatusDialogo, RecusasMantemAbertoEAtualizarFecha)
{
    TCaixasGravadas caixas;
    TFrmAtualizaStatusSelecionado f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Atualização de Status dos Selecionados"));
    f.show();
    // Only the target status is set; with no source chosen the first message applies.
    f.DefinirPara(3);
    f.BtnAtualizar->click();
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem, QStringLiteral("Selecione o status para atualizar."));
    EXPECT_TRUE(f.isVisible());

    // Source and target are now both 3, an update that would change nothing, and it gets a message
    // of its own.
    f.DefinirDe(3);
    f.BtnAtualizar->click();
    ASSERT_EQ(caixas.chamadas.size(), 2);
    EXPECT_EQ(caixas.chamadas[1].mensagem, QStringLiteral("Selecione status diferentes."));
    EXPECT_TRUE(f.isVisible());

    f.DefinirDe(1);
    f.BtnAtualizar->click();
    // Still two: from 1 to 3 is accepted without a further message.
    EXPECT_EQ(caixas.chamadas.size(), 2);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Both choices can still be read after the dialog has closed, which is when a caller needs
    // them.
    EXPECT_EQ(f.De(), 1);
    EXPECT_EQ(f.Para(), 3);
}

}  // namespace
