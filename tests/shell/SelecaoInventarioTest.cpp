// The inventory chooser, the name dialog and the consistency-level dialog.

#include "common/CaixasGravadas.h"
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Excecoes.h"
#include "data/DBanco.h"
#include "data/Recurso.h"
#include "shell/FormConsulta.h"
#include "core/Pastas.h"
#include "core/MetaDados.h"
#include <QCheckBox>
#include "shell/FormSelecionarInventario.h"
#include "shell/logic/ModeloConsulta.h"
#include "shell/logic/SelecaoInventario.h"
#include "logic/SelecaoInventarioTeste.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

TEST(FormSelecionarInventario, ListsPermanentRecordsSortsAndReturnsTheChoice)
{
    TCaixasGravadas caixas;
    BancoBacias b;
    TFormSelecionarInventario f;
    f.Inicializar(tregBacia);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Selecionar Bacia"));
    EXPECT_EQ(f.Modelo->rowCount(), 0);  // first list empty

    f.ConsultarCodigo();  // empty code: every permanent, not temporary, not removed basin
    ASSERT_EQ(f.Modelo->rowCount(), 2);
    EXPECT_EQ(f.Modelo->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));

    // A bad code changes nothing.
    f.edtCodigo->setText(QStringLiteral("abc"));
    f.ConsultarCodigo();
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas.first().titulo, QStringLiteral("Dado Inválido"));
    EXPECT_EQ(f.Modelo->rowCount(), 2);

    // Three clicks on the name heading: ascending, descending, unsorted.
    const QString base = f.SqlAtual();
    f.ClicarTitulo(1);
    EXPECT_EQ(f.Modelo->Texto(0, 1), QStringLiteral("Amazonas"));
    f.ClicarTitulo(1);
    EXPECT_EQ(f.Modelo->Texto(0, 1), QStringLiteral("Atlântico Leste"));
    EXPECT_TRUE(f.SqlAtual().endsWith(QStringLiteral(" DESC")));
    f.ClicarTitulo(1);
    EXPECT_EQ(f.SqlAtual(), base);
    // What ran is the bound form of the text shown.
    EXPECT_EQ(f.Modelo->Comando().Texto, f.ComandoAtual().Texto);
    EXPECT_FALSE(f.Modelo->Comando().Parametros.isEmpty());
    EXPECT_FALSE(f.Modelo->Sql().contains(QStringLiteral("= 0)")));
    EXPECT_EQ(f.Modelo->Sql().count(QLatin1Char('?')), f.Modelo->Comando().Parametros.size());

    // OK without a current row: the null code and no name; with one, its code and name.
    f.LerEscolha();
    EXPECT_TRUE(EhNulo(f.CodigoEscolhido));
    EXPECT_TRUE(f.NomeEscolhido.isEmpty());
    f.tsdbgDados->setCurrentIndex(f.Modelo->index(0, 0));
    f.LerEscolha();
    EXPECT_EQ(f.CodigoEscolhido, f.Modelo->Valor(0, 0).toInt());
    EXPECT_EQ(f.NomeEscolhido, f.Modelo->Texto(0, 1));

    // Filter by code.
    f.edtCodigo->setText(QStringLiteral("3"));
    f.ConsultarCodigo();
    ASSERT_EQ(f.Modelo->rowCount(), 1);
    EXPECT_EQ(f.Modelo->Texto(0, 1), QStringLiteral("Atlântico Leste"));
}

// Enter after typing a code chooses that code's row (or, with no code, the
// first one listed) and closes; a code that lists nothing, or an invalid one,
// keeps the dialog open with nothing chosen. Enter in the list chooses its row.
TEST(FormSelecionarInventario, EnterChoosesTheTypedCodeOrTheFirstMatch)
{
    TCaixasGravadas caixas;
    BancoBacias b;
    struct Caso {
        const char *digitado;
        bool escolhe;
        int codigo;
    };
    const Caso casos[] = {{"3", true, 3}, {"", true, -1}, {"9", false, 0}, {"abc", false, 0}, {"7", false, 0}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado);
        TFormSelecionarInventario f;
        f.Inicializar(tregBacia);
        f.show();
        f.edtCodigo->setFocus();
        f.edtCodigo->setText(QString::fromUtf8(c.digitado));
        QTest::keyClick(f.edtCodigo, Qt::Key_Return);
        EXPECT_EQ(f.result() == QDialog::Accepted, c.escolhe);
        EXPECT_EQ(f.isVisible(), !c.escolhe);
        if (c.escolhe) {
            EXPECT_EQ(f.CodigoEscolhido, c.codigo < 0 ? f.Modelo->Valor(0, 0).toInt() : c.codigo);
        }  // -1: the first
    }
    // Basin 7 is kept in "Registros Novos": the chooser says where it is.
    ASSERT_FALSE(caixas.chamadas.isEmpty());
    EXPECT_EQ(caixas.chamadas.last().mensagem,
              QStringLiteral("Registro de \"Bacia\" não encontrado no banco de dados. Ele está em Registros Novos: use "
                             "\"Enviar para Permanentes\"."));
    TFormSelecionarInventario f;
    f.Inicializar(tregBacia);
    f.ConsultarCodigo();
    f.show();
    f.tsdbgDados->setFocus();
    f.tsdbgDados->setCurrentIndex(f.Modelo->index(1, 0));
    QTest::keyClick(f.tsdbgDados, Qt::Key_Enter);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.CodigoEscolhido, f.Modelo->Valor(1, 0).toInt());
}

TEST(SelecaoInventario, EnterTakesTheRowOfTheCodeOrTheFirst)
{
    const QList<QVariant> codigos = {QVariant(4), QVariant(7), QVariant(9)};
    EXPECT_EQ(TSelecaoInventario::LinhaDoCodigo(codigos, 7), 1);
    EXPECT_EQ(TSelecaoInventario::LinhaDoCodigo(codigos, 5), 0);
    EXPECT_EQ(TSelecaoInventario::LinhaDoCodigo(codigos, NULO_INT), 0);
    EXPECT_EQ(TSelecaoInventario::LinhaDoCodigo({}, 7), -1);
}

TEST(FormLerNome, RefusesBlanksOnlyAndKeepsTheBlanksOfAName)
{
    TCaixasGravadas caixas;
    EXPECT_FALSE(NomeValido(QStringLiteral("   ")));
    EXPECT_TRUE(NomeValido(QStringLiteral(" a ")));
    TFormLerNome f;
    f.edtNome->setText(QStringLiteral("   "));
    f.Confirmar();
    EXPECT_NE(f.result(), QDialog::Accepted);
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas.first().mensagem, QStringLiteral("O nome não pode estar vazio."));
    EXPECT_EQ(caixas.chamadas.first().titulo, QStringLiteral("Nome"));
    f.edtNome->setText(QStringLiteral(" Foto 1 "));
    f.Confirmar();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.edtNome->text(), QStringLiteral(" Foto 1 "));
}

TEST(FormSelNivelConsist, StartsRawAndReadsTheChoice)
{
    TFormSelNivelConsist f;
    EXPECT_EQ(f.Nivel(), NIVEL_BRUTO);
    f.rdbtnConsistido->setChecked(true);
    EXPECT_EQ(f.Nivel(), NIVEL_CONSISTIDO);
}

TEST(FormRestricoes, CodeNamesMasksListsAndInvalidValues)
{
    TCaixasGravadas caixas;
    BancoBacias b;
    EXPECT_EQ(TSelecaoInventario::NomeCodigo(*Banco(), 30010, QStringLiteral("3")), QStringLiteral("Atlântico Leste"));
    EXPECT_EQ(TSelecaoInventario::NomeCodigo(*Banco(), 30010, QStringLiteral("5")), QString());  // temporary
    EXPECT_EQ(TSelecaoInventario::NomeCodigo(*Banco(), 30010, QStringLiteral("")), QString());
    EXPECT_EQ(TSelecaoInventario::TipoBuscaCodigo(90020), tregSubBacia);
    EXPECT_EQ(TSelecaoInventario::TipoBuscaCodigo(100010), 0);

    // A basin code shows its name beside it.
    TFormRestricoes f;
    TBItemConsulta bacia;
    bacia.DadoID = 30010;
    bacia.Igual = QStringLiteral("3");
    f.Carregar(bacia);
    EXPECT_EQ(f.edtIgualNome->text(), QStringLiteral("Atlântico Leste"));
    EXPECT_FALSE(f.btnIgual->isHidden());

    // ">=" of "abc" on a numeric item: the item's message, the criterion unchanged.
    f.edtMaiorIgual->setText(QStringLiteral("abc"));
    TBItemConsulta destino = bacia;
    EXPECT_FALSE(f.Confirmar(destino));
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas.first().titulo, QStringLiteral("Dado Inválido"));
    EXPECT_TRUE(destino.MaiorIgual.isEmpty());

    // A date left as an empty mask is no restriction.
    TFormRestricoes d;
    TBItemConsulta data;
    data.DadoID = 100010;
    d.Carregar(data);
    EXPECT_FALSE(d.edtIgual->inputMask().isEmpty());
    EXPECT_TRUE(d.Confirmar(data));
    EXPECT_TRUE(data.Igual.isEmpty());
    EXPECT_FALSE(d.edtContem->isEnabled());

    // Enumerations choose from their names; the blank entry is no value.
    TFormRestricoes e;
    TBItemConsulta nivel;
    nivel.DadoID = 20020;
    e.Carregar(nivel);
    ASSERT_EQ(e.cbIgual->count(), 3);
    e.cbIgual->setCurrentIndex(2);
    EXPECT_TRUE(e.Confirmar(nivel));
    EXPECT_EQ(nivel.Igual, QStringLiteral("2"));
    EXPECT_TRUE(nivel.MaiorIgual.isEmpty());
}

TEST(FormConsulta, BoxesTickRowsAndConfirmationRefusesNoShownRow)
{
    TCaixasGravadas caixas;
    TUPastas pastas;
    TUPasta *cotas = nullptr;
    for (int i = 1; i <= pastas.GetCount(); ++i)
        if (pastas.GetPasta(i)->TipoPasta == tpaRegSeries && pastas.GetPasta(i)->TipoObjeto == tregCotas)
            cotas = pastas.GetPasta(i);
    ASSERT_TRUE(cotas);
    TFormConsulta f;
    f.Carregar(cotas->Colunas);
    f.show();
    EXPECT_FALSE(f.chkSelecionaCotas->isChecked());  // the day values start hidden
    f.chkSelecionaTudo->setChecked(true);
    f.chkSelecionaCotas->setChecked(true);
    f.chkSelecionaCotas->setChecked(false);
    int mostradas = 0;
    for (const TLinhaConsulta &l : f.Desenho.Linhas)
        mostradas += l.mostrar;
    EXPECT_EQ(mostradas, f.Desenho.Linhas.size() - 31);
    f.chkSelecionaTudo->setChecked(false);
    EXPECT_FALSE(f.Confirmar(cotas->Colunas));
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas.first().titulo, QStringLiteral("Consulta"));
    f.chkSelecionaTudo->setChecked(true);
    EXPECT_TRUE(f.Confirmar(cotas->Colunas));
    for (int i = 1; i <= cotas->Colunas.GetCount(); ++i)
        if (cotas->Colunas.GetColuna(i)->ItemConsulta.DadoID == DADO_COTA_DIA1) {
            EXPECT_TRUE(cotas->Colunas.GetColuna(i)->ItemConsulta.Mostrar);
        }
}
