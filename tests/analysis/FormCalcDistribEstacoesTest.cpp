// The station distribution window offscreen: grouping list, the calculate
// command, the grid, the text copy and the report, over an SQLite fixture.
#include "common/CapturasTeste.h"
#include "shell/BancoSeriesTeste.h"
#include "common/CaixasGravadas.h"
#include "common/UsuarioTeste.h"

#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Pastas.h"
#include "analysis/FormCalcDistribEstacoes.h"
#include "shell/logic/Despacho.h"
#include "shell/logic/RepDados.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Counts stations by group in a window and checks the same result in the grid, the copied text and
// the printed report. The fixture inserts stations and one basin first, then creates, prepares and
// shows the window. A test picks a grouping in cbAgrupar, may narrow it with chkOperando or
// DefinirOpcao, triggers acCalcular, and only then reads Modelo through Linha. The window is
// released in TearDown while the database and the user level are still in place.
class FormDistribuicao : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Basin 10 "Paraná" with a stage station and a rainfall station, both
        // operating; basin 20 with a station whose period ended.
        const QString estacao = QStringLiteral(
            "INSERT INTO Estacao (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, Codigo, TipoEstacao,"
            " BaciaCodigo, TipoEstacaoEscala, TipoEstacaoPluviometro, PeriodoEscalaInicio, PeriodoEscalaFim)"
            " VALUES (?, 0, 0, 0, 0, ?, ?, ?, ?, ?, ?, ?)");
        const QString inicio = TBancoSeriesTeste::Dia(1, 1, 2000);
        // Values follow the order of the question marks: RegistroID, Codigo, TipoEstacao,
        // BaciaCodigo, the two type flags, start and end. The null end leaves the period open.
        b.Executar(estacao, {101, 1, 1, 10, 1, 0, inicio, QVariant()});
        // This station is of type 2 but also has TipoEstacaoEscala 1, so it adds to the scale
        // column as well as to the rain gauge column.
        b.Executar(estacao, {102, 2, 2, 10, 1, 1, inicio, QVariant()});
        // The period ended in 2010, so this station counts only while chkOperando is off.
        b.Executar(estacao, {103, 3, 1, 20, 1, 0, inicio, TBancoSeriesTeste::Dia(1, 1, 2010)});
        // Basin 20 gets no row on purpose: its label then has no name, and looking it up brings
        // the message box checked below.
        b.Executar(QStringLiteral("INSERT INTO Bacia (RegistroID, Importado, Temporario, Removido, ImportadoRepetido,"
                                  " Codigo, Nome) VALUES (900, 0, 0, 0, 0, 10, 'Paraná')"));
        f = std::make_unique<TFormCalcDistribEstacoes>();
        f->Preparar();
        f->show();
    }
    void TearDown() override { f.reset(); }

    // Reads the text of each cell in row l. The row must exist and have an item in every column,
    // since item returns null for an empty cell.
    QStringList Linha(int l)
    {
        QStringList r;
        for (int c = 0; c < f->Modelo->columnCount(); ++c)
            r << f->Modelo->item(l, c)->text();
        return r;
    }

    TBancoSeriesTeste b;
    // Reader level is enough to calculate; the first test contrasts it with NIVEL_USUARIO_NENHUM,
    // which disables the command.
    TUsuarioGuardado usuario{NIVEL_USUARIO_LEITOR};
    std::unique_ptr<TFormCalcDistribEstacoes> f;
};

TEST_F(FormDistribuicao, AbreSemAgrupamentoECalcularDesabilitado)
{
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Distribuição de Estações"));
    EXPECT_EQ(f->cbAgrupar->count(), 5);
    EXPECT_EQ(f->cbAgrupar->currentIndex(), -1);
    f->AtualizarComandos();
    EXPECT_FALSE(f->acCalcular->isEnabled());
    EXPECT_EQ(f->acCalcular->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    EXPECT_EQ(f->acCopiarTexto->text(), QStringLiteral("Copiar &Dados"));
    EXPECT_FALSE(f->edtOpcao->isEnabled());
    // No call to AtualizarComandos follows: choosing a grouping has to refresh the command by
    // itself.
    f->cbAgrupar->setCurrentIndex(0);
    EXPECT_TRUE(f->acCalcular->isEnabled());
    {
        TUsuarioGuardado semNivel(NIVEL_USUARIO_NENHUM);
        // A change of user level reaches the window through no signal here, so the refresh is
        // asked for by hand.
        f->AtualizarComandos();
        EXPECT_FALSE(f->acCalcular->isEnabled());
    }
    // The tool is registered for the explorer.
    EXPECT_TRUE(Despacho::ExisteFuncao(tfuCalcDistribEstacoes));
}

TEST_F(FormDistribuicao, CalculaMostraCopiaEImprime)
{
    TCaixasGravadas caixas;
    f->cbAgrupar->setCurrentIndex(0);  // Bacia
    f->chkOperando->setChecked(true);
    f->acCalcular->trigger();
    ASSERT_EQ(f->Modelo->rowCount(), 2);
    // Basin 20 is not in the catalogue: the finder says so once, as its setting asks.
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas.at(0).titulo, QStringLiteral("Consultar"));
    EXPECT_EQ(f->Modelo->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Bacia/Coleta"));
    // Both stations of basin 10 carry the scale flag, hence 2 in column 1, and one carries the
    // rain gauge flag, hence 1 in column 8. Columns 7 and 14 show one station each, and the last
    // column shows 2.
    EXPECT_EQ(Linha(0), (QStringList{"10 - Paraná", "2", "0", "0", "0", "0", "0", "1", "1", "0", "0", "0", "0", "0",
                                     "1", "2"}));
    // The only station of basin 20 is no longer operating, yet the basin keeps its row, filled
    // with zeros.
    EXPECT_EQ(Linha(1), (QStringList{"20 - ", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
                                     "0"}));

    // SeparadorCampos is shared by the whole program, so it is put back right after the text is
    // built; otherwise later tests would get the semicolon.
    const QString antes = SeparadorCampos;
    SeparadorCampos = QStringLiteral(";");
    const QString texto = f->TextoDados();
    SeparadorCampos = antes;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Parâmetros\r\n==========\r\nAgrupar por:;Bacia\r\n"
                                                "Somente estações em operação:;Sim\r\n\r\nDistribuição\r\n")))
        << texto.toStdString();
    // Each row ends with a separator after its last value, and a blank line follows the table.
    EXPECT_TRUE(texto.contains(QStringLiteral("\r\n20 - ;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;\r\n\r\n"))) << texto.toStdString();

    // The chosen code restricts the count; changing the grouping clears it.
    f->DefinirOpcao(20);
    EXPECT_EQ(f->edtOpcao->text(), QStringLiteral("20"));
    // Without this the ended station would stay filtered out and column 7 could not show 1.
    f->chkOperando->setChecked(false);
    f->acCalcular->trigger();
    ASSERT_EQ(f->Modelo->rowCount(), 1);
    EXPECT_EQ(Linha(0).at(7), QStringLiteral("1"));
    f->cbAgrupar->setCurrentIndex(4);
    EXPECT_TRUE(f->edtOpcao->text().isEmpty());
    EXPECT_TRUE(EhNulo(f->Opcao()));

    auto rel = f->CriarRelatorio();
    ASSERT_TRUE(rel);
    const QList<TRelPagina> paginas = rel->Executar();
    // Stops the test here, because first() on an empty list is not valid.
    ASSERT_FALSE(paginas.isEmpty());
    const QStringList textos = paginas.first().Textos();
    EXPECT_TRUE(textos.contains(QStringLiteral("Distribuição de Estações")));
    EXPECT_EQ(paginas.first().Textos(QStringLiteral("qrlLegenda")).first(),
              QStringLiteral("F - Escala, Fr - Registrador de nível, D - Descarga líquida, S - Sedimentos, Q - Qualidade"
                             " da água,\nP - Pluviômetro, Pr - Registrador de chuva, E - Tanque evaporimétrico, C -"
                             " Climatológica, Z - Piezometria, T - Telemétrica"));
    // The folder is deleted with its contents when pasta goes out of scope, so the PDF is copied
    // elsewhere before the test ends.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("distribuicao.pdf"));
    ASSERT_TRUE(rel->SalvarPdf(pdf));
    EXPECT_GT(QFile(pdf).size(), 0);
    {
        // Changing the grouping cleared the option, so this new calculation covers both basins
        // again and the picture shows them.
        f->cbAgrupar->setCurrentIndex(0);
        f->acCalcular->trigger();
        f->resize(1000, 420);
        Capturar(*f, QStringLiteral("distribuicao-estacoes.png"));
        // QFile::copy does not overwrite, so a PDF left by an earlier run would make the copy
        // fail.
        QFile::remove(ArquivoCaptura(QStringLiteral("distribuicao-estacoes.pdf")));
        EXPECT_TRUE(QFile::copy(pdf, ArquivoCaptura(QStringLiteral("distribuicao-estacoes.pdf"))));
    }
}

} // namespace
