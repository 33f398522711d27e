// The data-availability diagram window and its two selection dialogs,
// offscreen, over an SQLite fixture.
#include "common/ValorGuardado.h"
#include "common/CapturasTeste.h"
#include "shell/BancoSeriesTeste.h"
#include "common/CaixasGravadas.h"
#include "common/LocaleTeste.h"
#include "common/UsuarioTeste.h"

#include "core/Config.h"
#include "core/Pastas.h"
#include "analysis/FormDiagDados.h"
#include "analysis/FormLerEstacoes.h"
#include "analysis/FormLerTipoSeries.h"
#include "shell/logic/Despacho.h"
#include "shell/logic/RepDados.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Series types are numbered from 1, while the selection array and the dialog's check boxes are
// indexed from 0. Type 3 is therefore found at slot 2, written VAZOES_B - 1.
constexpr int VAZOES_B = 3;
constexpr int SEDIMENTOS_B = 9;
constexpr int CLIMA_B = 15;

// The array starts all false through the empty braces, then a listed type t switches on slot t -
// 1: {3, 9} sets slots 2 and 8. Types must be 1 or more, because nothing here checks the index.
TBSelecaoTiposSerie Selecao(std::initializer_list<int> tipos)
{
    TBSelecaoTiposSerie s{};
    for (int t : tipos)
        s[t - 1] = true;
    return s;
}

// ---- Station dialog ----------------------------------------------------------------------

TEST(FormLerEstacoes, CodigoInvalidoMantemODialogoAberto)
{
    TLocaleGuardado locale;
    TCaixasGravadas caixas;
    TFormLerEstacoes f;
    // The blank second line is allowed and skipped; it is "12a" that stops the confirmation.
    f.memCodigos->setPlainText(QStringLiteral("1\n\n12a"));
    f.show();
    f.btnOk->click();
    // The dialog has to be shown before the click, otherwise isVisible() would be false whatever
    // the button did. Still visible and without the Accepted result means that the OK was refused.
    EXPECT_TRUE(f.isVisible());
    EXPECT_NE(f.result(), QDialog::Accepted);
    // An assertion that ends the test here, since at(0) below needs an entry in the list.
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas.at(0).titulo, QStringLiteral("Dado Inválido"));
    EXPECT_EQ(caixas.chamadas.at(0).mensagem,
              QStringLiteral("O dado \"Estação - Código\" deve ser um valor numérico inteiro válido."));

    // Zero parses as an integer, so it passes the first check and fails the range check, which has
    // its own message. The recorder already holds the first box, hence last() and not at(0).
    f.memCodigos->setPlainText(QStringLiteral("0"));
    f.btnOk->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(caixas.chamadas.last().mensagem,
              QStringLiteral("O dado \"Estação - Código\" deve ser um valor numérico inteiro entre 1 e 99999999."));

    // The same dialog, refused twice, must still accept a good memo. Two codes come out of three
    // lines because the blank one is dropped.
    f.memCodigos->setPlainText(QStringLiteral("7\n\n58000001"));
    f.btnOk->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    TSelecaoEstacoes s;
    ASSERT_TRUE(f.Confirmar(s));
    EXPECT_EQ(s.Codigos, (TVetorInt{7, 58000001}));
    EXPECT_TRUE(s.PorCodigos);
}

TEST(FormLerEstacoes, RestricaoLimpaNaoDeixaCriterioEAmbasAsListasSaoLidas)
{
    TFormLerEstacoes f;
    // One row for each station query item. The codes run from 90010 to 90710, and steps of ten
    // give 71 rows; 90230 is then row (90230 - 90010) / 10 = 22, the row used below.
    EXPECT_EQ(f.tsgConsulta->rowCount(), 71);
    EXPECT_EQ(f.tsgConsulta->item(22, 1)->text(), QStringLiteral("Altitude (m)"));
    TSelecaoEstacoes entrada;
    // Codes and criteria are both filled although PorCodigos is false. The dialog must load the
    // two lists and enable only the one in use, so that switching between them loses nothing.
    entrada.Codigos = {5};
    TBItemConsulta altitude;
    altitude.DadoID = 90230;
    altitude.MaiorIgual = QStringLiteral("100");
    TBItemConsulta bacia;
    bacia.DadoID = 90010;
    bacia.Igual = QStringLiteral("3");
    entrada.Criterios = {altitude, bacia};
    entrada.PorCodigos = false;
    f.Carregar(entrada);
    EXPECT_FALSE(f.memCodigos->isEnabled());
    EXPECT_TRUE(f.tsgConsulta->isEnabled());
    EXPECT_EQ(f.memCodigos->toPlainText(), QStringLiteral("00000005"));
    EXPECT_FALSE(f.tsgConsulta->item(22, 2)->text().isEmpty());

    // The restriction of "Altitude (m)" cleared in the editor.
    TBItemConsulta limpo;
    // An item that carries only its DadoID has no restriction. Setting it empties the text of row
    // 22, and Confirmar must then leave the item out instead of returning an empty criterion.
    limpo.DadoID = 90230;
    f.DefinirCriterio(22, limpo);
    EXPECT_TRUE(f.tsgConsulta->item(22, 2)->text().isEmpty());
    TSelecaoEstacoes s;
    ASSERT_TRUE(f.Confirmar(s));
    ASSERT_EQ(s.Criterios.size(), 1);
    EXPECT_EQ(s.Criterios.at(0).DadoID, 90010);
    EXPECT_EQ(s.Criterios.at(0).Igual, QStringLiteral("3"));
    // The code list was disabled the whole time and is returned all the same; PorCodigos tells the
    // caller which of the two lists applies.
    EXPECT_EQ(s.Codigos, (TVetorInt{5}));
    EXPECT_FALSE(s.PorCodigos);
}

// The dialog turns EnterComoTab off while it exists and puts the earlier value back when
// destroyed. Both starting values are needed: with only one of them, a destructor that wrote a
// fixed value could pass.
TEST(FormLerEstacoes, EnterComoTabVoltaAoValorAoFechar)
{
    for (bool valor : {true, false}) {
        SCOPED_TRACE(valor);
        TValorGuardado enterComoTab(Config().EnterComoTab, valor);
        {
            // The inner block ends the dialog's life before the second check, which is about the
            // state after destruction.
            TFormLerEstacoes f;
            EXPECT_FALSE(Config().EnterComoTab);
        }
        EXPECT_EQ(Config().EnterComoTab, valor);
    }
}

// ---- Series dialog -----------------------------------------------------------------------

TEST(FormLerTipoSeries, MarcasAnterioresEParametroDoClima)
{
    TFormLerTipoSeries f;
    // Type 24 is the box at index 23. CLIMA_B is included so that the climate parameter list
    // starts enabled.
    f.Carregar(Selecao({VAZOES_B, CLIMA_B, 24}));
    EXPECT_EQ(f.Selecao(), Selecao({VAZOES_B, CLIMA_B, 24}));
    EXPECT_EQ(f.Caixas[VAZOES_B - 1]->objectName(), QStringLiteral("chkVazoesB"));
    EXPECT_EQ(f.Caixas[23]->objectName(), QStringLiteral("chkChuvasCHoraria"));
    // The dialog is never shown in this test, so isVisible() would be false for its boxes in any
    // case. isHidden() answers the question that matters, whether the box itself was hidden.
    // Indexes 4 and 10 are types 5 and 11.
    EXPECT_TRUE(f.Caixas[4]->isHidden());   // water quality
    EXPECT_FALSE(f.Caixas[4]->isEnabled());
    EXPECT_TRUE(f.Caixas[10]->isHidden());  // grain size
    // Untouched, the list gives parameter 10.
    EXPECT_EQ(f.cbParametroClima->currentIndex(), 0);
    EXPECT_EQ(f.ParametroClima(), 10);
    EXPECT_TRUE(f.cbParametroClima->isEnabled());
    // The parameter list is enabled while at least one of the two climate types is checked.
    // Unchecking B leaves neither, and checking C is enough to bring it back.
    f.chkClimaB->setChecked(false);
    EXPECT_FALSE(f.cbParametroClima->isEnabled());
    f.chkClimaC->setChecked(true);
    EXPECT_TRUE(f.cbParametroClima->isEnabled());
    // The code can't be computed from the position: index 0 gives 10, yet index 19 gives 70.
    f.cbParametroClima->setCurrentIndex(19);
    EXPECT_EQ(f.ParametroClima(), 70);
}

// ---- Window ------------------------------------------------------------------------------

class FormDiagrama : public ::testing::Test {
protected:
    // Fills the database before the window is created: one station with code 1, a full month of
    // daily discharge and three sediment records. The expected counts and colours in the test
    // below come from these rows.
    void SetUp() override
    {
        b.Executar(QStringLiteral("INSERT INTO Estacao (RegistroID, Importado, Temporario, Removido, ImportadoRepetido,"
                                  " Codigo, TipoEstacao, Nome) VALUES (100, 0, 0, 0, 0, 1, 1, 'Ponte Nova')"));
        // January 2001 of discharge, complete; three sediment samples in May 2001.
        QString colunas;
        // Column names and values are built side by side and must stay in the same order. The loop
        // gives Vazao01 to Vazao31 with 11.0 to 41.0, and the call below appends MediaDiaria and
        // its value 1 to both.
        QVariantList valores;
        for (int d = 1; d <= 31; ++d) {
            colunas += (d > 1 ? QStringLiteral(", ") : QString()) + QStringLiteral("Vazao%1").arg(d, 2, 10, QLatin1Char('0'));
            valores << 10.0 + d;
        }
        b.Linha(QStringLiteral("Vazoes"), 200, 0, 1, 1, TBancoSeriesTeste::Dia(1, 1, 2001),
                colunas + QStringLiteral(", MediaDiaria"), valores << 1);
        // Three separate records, on 3, 4 and 5 May 2001, since this series is counted by records
        // and not by days.
        for (int i = 0; i < 3; ++i)
            b.Linha(QStringLiteral("Sedimentos"), 300 + i, 0, 1, 1, TBancoSeriesTeste::Dia(3 + i, 5, 2001),
                    QStringLiteral("ConcentracaoMatSuspensao"), {10.0});
        f = std::make_unique<TFormDiagDados>();
        f->Preparar();
        f->show();
    }
    // The window is destroyed before the fixture's database, user and locale members go, so
    // nothing it does while closing finds them already gone.
    void TearDown() override { f.reset(); }

    TLocaleGuardado locale;
    TBancoSeriesTeste b;
    TUsuarioGuardado usuario{NIVEL_USUARIO_LEITOR};
    std::unique_ptr<TFormDiagDados> f;
};

TEST_F(FormDiagrama, CalculaMostraCopiaEImprime)
{
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Diagrama de Dados"));
    // Calculating needs both a station selection and a series selection. The button stays disabled
    // after the first and is enabled only by the second.
    EXPECT_FALSE(f->btnCalcular->isEnabled());
    EXPECT_TRUE(f->chkMostraMeses->isChecked());
    // Before a calculation the model has just its nine fixed columns.
    EXPECT_EQ(f->Modelo->columnCount(), 9);
    EXPECT_TRUE(Despacho::ExisteFuncao(tfuDiagDados));

    TSelecaoEstacoes estacoes;
    estacoes.Codigos = {1};
    f->DefinirEstacoes(estacoes);
    EXPECT_FALSE(f->btnCalcular->isEnabled());
    f->DefinirSeries(Selecao({VAZOES_B, SEDIMENTOS_B}), 10);
    EXPECT_TRUE(f->btnCalcular->isEnabled());
    EXPECT_TRUE(f->acCalcular->isEnabled());
    EXPECT_EQ(f->edtEstacoes->text(), QStringLiteral("00000001"));
    EXPECT_EQ(f->edtSeries->text(), QStringLiteral("Vazões Médias (B), Sedimentos (B)"));

    // The calculation must leave this global option as it found it, so the value is read before
    // and compared after.
    const bool alerta = Config().AlertaFaltaDadosInventario;
    ASSERT_TRUE(f->Calcular());
    EXPECT_EQ(Config().AlertaFaltaDadosInventario, alerta);
    ASSERT_EQ(f->Modelo->rowCount(), 2);
    // Data exists only for 2001, which adds one year column and twelve month columns: 9 + 13 = 22.
    EXPECT_EQ(f->Modelo->columnCount(), 9 + 13);
    // These two read the model directly by row and column, so the checks on texts and colours
    // don't depend on how the view paints them.
    auto texto = [&](int l, int c) { return f->Modelo->data(f->Modelo->index(l, c)).toString(); };
    auto cor = [&](int l, int c) {
        return f->Modelo->data(f->Modelo->index(l, c), Qt::BackgroundRole).value<QColor>();
    };
    EXPECT_EQ(texto(0, 2), QStringLiteral("Ponte Nova"));
    // January has 31 days and 31 values, so the month is complete and lime.
    EXPECT_EQ(texto(0, f->Modelo->ColunaMes(1, 2001)), QStringLiteral("31"));
    EXPECT_EQ(cor(0, f->Modelo->ColunaMes(1, 2001)), QColor(0, 255, 0));
    // A year cell of a day-counted series holds the number of complete months. One of twelve is
    // incomplete, hence red.
    EXPECT_EQ(texto(0, f->Modelo->ColunaAno(2001)), QStringLiteral("1"));
    EXPECT_EQ(cor(0, f->Modelo->ColunaAno(2001)), QColor(255, 0, 0));
    // A record-counted series has no notion of completeness: its cell shows the number of records
    // in aqua.
    EXPECT_EQ(texto(1, f->Modelo->ColunaMes(5, 2001)), QStringLiteral("3"));
    EXPECT_EQ(cor(1, f->Modelo->ColunaMes(5, 2001)), QColor(0, 255, 255));
    // Row 1 is the second series of the same station and doesn't open the block, so its code cell
    // is grey.
    EXPECT_EQ(cor(1, 0), QColor(128, 128, 128));

    // The grid lines are drawn grey: the line under the first row, in the
    // "Roteiro" column (a column without a colour of its own).
    {
        // The selection and the current cell are cleared first, because their highlight would be
        // painted over the colours being sampled.
        f->tsgDiag->clearSelection();
        f->tsgDiag->setCurrentIndex(QModelIndex());
        const QImage imagem = f->tsgDiag->viewport()->grab().toImage();
        // The sample point is the middle of column 1, one pixel above the top of row 1. That pixel
        // is the line drawn at the bottom edge of row 0.
        const int x = f->tsgDiag->columnViewportPosition(1) + f->tsgDiag->columnWidth(1) / 2;
        const int y = f->tsgDiag->rowViewportPosition(1) - 1;
        ASSERT_TRUE(imagem.rect().contains(x, y));
        EXPECT_EQ(imagem.pixelColor(x, y), QColor(128, 128, 128));
        // Inside the second row's "Roteiro" cell there is no grey.
        EXPECT_NE(imagem.pixelColor(x, y + 8), QColor(128, 128, 128));
    }

    // A bad date: the box, and the grid keeps what it shows.
    {
        TCaixasGravadas caixas;
        // The text has the shape of a date, but February has no day 31. The final date is valid,
        // so the message must name the initial one.
        f->meDataInicial->setText(QStringLiteral("31/02/2001"));
        f->meDataFinal->setText(QStringLiteral("01/01/2002"));
        EXPECT_FALSE(f->Calcular());
        ASSERT_EQ(caixas.chamadas.size(), 1);
        EXPECT_EQ(caixas.chamadas.at(0).titulo, QStringLiteral("Dado Inválido"));
        EXPECT_EQ(caixas.chamadas.at(0).mensagem,
                  QStringLiteral("O dado \"Período Inicial\" deve ser uma data válida."));
        // The refused calculation must not touch the model: the two rows and 22 columns of the
        // previous result are still there.
        EXPECT_EQ(f->Modelo->rowCount(), 2);
        EXPECT_EQ(f->Modelo->columnCount(), 22);
    }
    // A period without the data: the rows stay, without year columns.
    f->meDataInicial->setText(QStringLiteral("01/01/2005"));
    f->meDataFinal->setText(QStringLiteral("31/12/2006"));
    ASSERT_TRUE(f->Calcular());
    EXPECT_EQ(f->Modelo->rowCount(), 2);
    EXPECT_EQ(f->Modelo->columnCount(), 9);
    // With both fields empty the period is unlimited again, and the columns of 2001 return.
    f->meDataInicial->clear();
    f->meDataFinal->clear();
    ASSERT_TRUE(f->Calcular());
    EXPECT_EQ(f->Modelo->columnCount(), 22);

    // The separator is a global, so it is set to a tab for the copy and put back straight after,
    // before anything else can read it.
    const QString antes = SeparadorCampos;
    SeparadorCampos = QStringLiteral("\t");
    // Only the start of the text is compared here, down to the first headings; the model's own
    // test compares a copy in full.
    const QString copia = f->TextoDados();
    SeparadorCampos = antes;
    EXPECT_TRUE(copia.startsWith(QStringLiteral("Parâmetros\r\n==========\r\nEstações:\t00000001\r\n"
                                                "Series:\tVazões Médias (B), Sedimentos (B)\r\n\r\nDiagrama\r\n"
                                                "========\r\nCódigo\tRoteiro\t")))
        << copia.toStdString();

    auto rel = f->CriarRelatorio();
    ASSERT_TRUE(rel);
    // The pages are produced first and must not be empty, because first() needs one.
    const QList<TRelPagina> paginas = rel->Executar();
    ASSERT_FALSE(paginas.isEmpty());
    EXPECT_TRUE(paginas.first().Textos().contains(QStringLiteral("Diagrama de Dados")));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("diagrama.pdf"));
    ASSERT_TRUE(rel->SalvarPdf(pdf));
    EXPECT_GT(QFile(pdf).size(), 0);
    {
        f->resize(1100, 360);
        Capturar(*f, QStringLiteral("diagrama-dados.png"));
        // QFile::copy doesn't overwrite an existing file, so a copy left by an earlier run would
        // make the next line fail. The source sits in the temporary folder, which lives until the
        // test ends.
        QFile::remove(ArquivoCaptura(QStringLiteral("diagrama-dados.pdf")));
        EXPECT_TRUE(QFile::copy(pdf, ArquivoCaptura(QStringLiteral("diagrama-dados.pdf"))));
    }
}

} // namespace
