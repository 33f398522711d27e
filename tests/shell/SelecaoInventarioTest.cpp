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

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class BancoBacias {
public:
    BancoBacias()
    {
        const QString arquivo = pasta.filePath(QStringLiteral("b.db"));
        CriarBancoNovo(arquivo, QStringLiteral("admin"), QStringLiteral("segredo"));
        auto b = std::make_unique<TDBanco>();
        b->FonteDados = arquivo;
        b->TipoBanco = tbdArquivoAccess;
        b->Conectar();
        DefinirBanco(std::move(b));
        // code, name, area, temporary, removed
        const struct {
            int codigo;
            const char *nome;
            int area, temporario, removido;
        } linhas[] = {{3, "Atlântico Leste", AREA_PERMANENTE, 0, 0}, {1, "Amazonas", AREA_PERMANENTE, 0, 0},
                      {5, "Temporária", AREA_PERMANENTE, 1, 0},     {6, "Na lixeira", AREA_PERMANENTE, 0, 1},
                      {7, "Nova", AREA_NOVO, 0, 0}};
        double id = 500;
        for (const auto &l : linhas) {
            QSqlQuery q(Banco()->Conexao());
            q.prepare(QStringLiteral("INSERT INTO Bacia (RegistroID, Importado, Temporario, Removido, "
                                     "ImportadoRepetido, Codigo, Nome) VALUES (?, ?, ?, ?, 0, ?, ?)"));
            for (const QVariant &v : {QVariant(id++), QVariant(l.area), QVariant(l.temporario), QVariant(l.removido),
                                      QVariant(l.codigo), QVariant(QString::fromUtf8(l.nome))})
                q.addBindValue(v);
            EXPECT_TRUE(q.exec());
        }
    }
    ~BancoBacias() { DefinirBanco(std::make_unique<TDBanco>()); }
    QTemporaryDir pasta;
};

}  // namespace

TEST(SelecaoInventario, ColumnsAndHeadingsOfTheKinds)
{
    const struct {
        int tipo, codigo, nome;
        const char *tituloCodigo, *tituloNome;
    } casos[] = {{tregBacia, 30010, 30020, "Código", "Nome"},     {tregEntidade, 80010, 80020, "Código", "Sigla"},
                 {tregObservador, 20300, 20310, "CPF", "Nome"},   {tregEstacao, 90180, 90190, "Código", "Nome"},
                 {tregTipoEquipamento, 20900, 20910, "Código", "Nome"}, {tregCotas, 0, 0, "Código", "Nome"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        const TColunasInventario col = TSelecaoInventario::Colunas(c.tipo);
        EXPECT_EQ(col.dadoCodigo, c.codigo);
        EXPECT_EQ(col.dadoNome, c.nome);
        EXPECT_EQ(col.tituloCodigo, QString::fromUtf8(c.tituloCodigo));
        EXPECT_EQ(col.tituloNome, QString::fromUtf8(c.tituloNome));
    }
}

TEST(SelecaoInventario, CodeFilterChecks)
{
    EXPECT_TRUE(EhNulo(TSelecaoInventario::LerFiltro(QStringLiteral("  "), tregBacia)));
    EXPECT_EQ(TSelecaoInventario::LerFiltro(QStringLiteral(" 3 "), tregBacia), 3);
    try {
        TSelecaoInventario::LerFiltro(QStringLiteral("abc"), tregBacia);
        ADD_FAILURE();
    } catch (const EBDadoInvalido &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("O dado \"Código\" deve ser um valor numérico inteiro válido."));
    }
    try {
        TSelecaoInventario::LerFiltro(QStringLiteral("10"), tregBacia);
        ADD_FAILURE();
    } catch (const EBDadoInvalido &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("O dado \"Código\" deve ser um valor numérico inteiro entre 1 e 9."));
    }
}

TEST(SelecaoInventario, ChoiceWithAndWithoutARow)
{
    int codigo = 5;
    double cpf = 7;
    QString nome = QStringLiteral("x");
    TSelecaoInventario::LerEscolha(tregBacia, false, QVariant(), QString(), codigo, cpf, nome);
    EXPECT_TRUE(EhNulo(codigo));
    EXPECT_EQ(cpf, 0);
    EXPECT_TRUE(nome.isEmpty());
    TSelecaoInventario::LerEscolha(tregObservador, true, QVariant(12345678901.0), QStringLiteral("Ana"), codigo, cpf,
                                   nome);
    EXPECT_DOUBLE_EQ(cpf, 12345678901.0);
    EXPECT_EQ(nome, QStringLiteral("Ana"));
    TSelecaoInventario::LerEscolha(tregBacia, true, QVariant(3), QStringLiteral("Leste"), codigo, cpf, nome);
    EXPECT_EQ(codigo, 3);
}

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
        if (cotas->Colunas.GetColuna(i)->ItemConsulta.DadoID == DADO_COTA_DIA1)
            EXPECT_TRUE(cotas->Colunas.GetColuna(i)->ItemConsulta.Mostrar);
}
