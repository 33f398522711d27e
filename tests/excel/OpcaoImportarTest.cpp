// "Importar Dados em Coluna" offscreen, on a database file made the
// application-wide connection: its defaults and the lines and lists each
// choice shows, the record kind of each choice, the checks before a start,
// an import from the file button to the stored records with its progress
// window and closing messages, and the explorer's command that opens it.
#include "excel/ImportarExcel.h"
#include "excel/OpcaoImportar.h"
#include "data/PlanilhaXlsx.h"

#include "common/CaixasGravadas.h"
#include "common/CapturasTeste.h"
#include "common/ContagemTeste.h"
#include "common/LocaleTeste.h"
#include "common/UsuarioTeste.h"
#include "core/Config.h"
#include "core/Conversoes.h"
#include "core/Usuario.h"
#include "excel/ArquivoEscolhidoTeste.h"
#include "excel/PlanilhasTeste.h"
#include "excel/VerificadorTeste.h"
#include "shell/FormBanco.h"
#include "shell/logic/ExploradorTeste.h"
#include "common/EventosTeste.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>

namespace {

using namespace ImportarExcel;

// Keeps the list's order, so comparing the result with a QStringList checks the order of the items
// as well as their texts.
QStringList Itens(const QComboBox &c)
{
    QStringList itens;
    for (int i = 0; i < c.count(); ++i)
        itens << c.itemText(i);
    return itens;
}

// Google Test builds a new fixture for each test, so no test sees the files, records or user level
// that another one set up through these members.
class OpcaoImportarJanela : public ::testing::Test {
protected:
    // Writes a workbook of one sheet, numbers only, into the test's folder and returns its path.
    // Rows and columns count from 0, so the row {12300000, jan, 101, 1} fills columns A to D of
    // the first row. A sheet that needs a text cell has to be built by hand, as the failing import
    // below does.
    QString Planilha(const QString &nome, const QList<QList<double>> &linhas)
    {
        const QString arquivo = m_banco.pasta.filePath(nome);
        TPlanilhaXlsx planilha(arquivo);
        TFolhaXlsx &f = planilha.NovaFolha(QStringLiteral("Dados"));
        for (int l = 0; l < linhas.size(); ++l)
            for (int c = 0; c < linhas[l].size(); ++c)
                f.Numero(l, c, linhas[l][c]);
        planilha.Salvar();
        return arquivo;
    }

    // Counts on the application-wide connection. The `::` is needed because this member hides the
    // free function of the same name. The caller's origin is a default argument handed on, so that
    // the inner call does not take this wrapper as its origin.
    static int Contar(const QString &sql, const TOrigemFonte &origem = TOrigemFonte::current())
    {
        return ::Contar(*Banco(), sql, {}, origem);
    }

    // Declared first, so it is built before the user and locale guards and destroyed after them.
    BancoComLinhas m_banco;
    // The level every test starts with. A test that needs another one nests its own guard in a
    // block around the click concerned.
    const TUsuarioGuardado m_usuario{NIVEL_USUARIO_TECNICO};
    const TLocaleGuardado m_locale;
};

TEST_F(OpcaoImportarJanela, DefaultsAndWhatEachChoiceShows)
{
    TOpcaoImportar d;
    // isVisible() is true only for a widget whose window is shown, so without this call the
    // visibility checks below would fail.
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Importar Dados em Coluna"));
    EXPECT_TRUE(d.opCota->isChecked());
    EXPECT_TRUE(d.rbBruto->isChecked());
    EXPECT_TRUE(d.RbHoraria->isChecked());
    EXPECT_TRUE(d.CbMedicao->isVisible());
    EXPECT_TRUE(d.lblMedicao->isVisible());
    EXPECT_EQ(d.lblMedicao->text(), QStringLiteral("Tipo Medição:"));
    EXPECT_EQ(Itens(*d.CbMedicao),
              (QStringList{QStringLiteral("Escala"), QStringLiteral("Linigrafo"), QStringLiteral("Data Logger")}));
    EXPECT_EQ(d.CbMedicao->currentText(), QStringLiteral("Data Logger"));
    EXPECT_EQ(d.lbTextoFormatoOBS->text(), QStringLiteral("OBS: O arquivo de importação deve está no seguinte formato: "));
    // The expected lines come from the program's own functions: this checks which line the dialog
    // picks for a choice, not its wording.
    EXPECT_EQ(d.lbTextoFormatoMod->text(), LinhaLayout(TRegistroImportacao::Horario));
    EXPECT_EQ(d.lbTextoStatus->text(), LinhaStatus(TDadoImportacao::Cota));
    EXPECT_EQ(d.lbPath->text(), QString());
    EXPECT_EQ(d.abrirDialog->text(), QStringLiteral("Escolher Arquivo (*.xls, *.xlsx)"));
    EXPECT_EQ(d.Button1->text(), QStringLiteral("Importar"));
    EXPECT_EQ(d.btFechar->text(), QStringLiteral("Fechar"));
    EXPECT_EQ(d.opcao->title(), QStringLiteral("Tipo de Dados"));
    EXPECT_EQ(d.gbNivel->title(), QStringLiteral("Nível de Consistência"));
    EXPECT_EQ(d.gbRegistro->title(), QStringLiteral("Tipo de Registro"));
    Capturar(d, QStringLiteral("OpcaoImportar.png"));

    // click() is used rather than setChecked() because it also emits clicked(), as a user's press
    // does.
    d.opChuva->click();
    EXPECT_EQ(d.lbTextoStatus->text(), LinhaStatus(TDadoImportacao::Chuva));
    EXPECT_EQ(Itens(*d.CbMedicao), ItensMedicao(TDadoImportacao::Chuva));
    // Index 2 is the third item, so the list still stands on its last default after its items are
    // compared with those for Chuva.
    EXPECT_EQ(d.CbMedicao->currentIndex(), 2);
    d.rbDiario->click();
    EXPECT_FALSE(d.CbMedicao->isVisible());
    EXPECT_FALSE(d.lblMedicao->isVisible());
    EXPECT_EQ(d.lbTextoFormatoMod->text(), LinhaLayout(TRegistroImportacao::Diario));
    d.rbMensal->click();
    EXPECT_EQ(d.lbTextoFormatoMod->text(), LinhaLayout(TRegistroImportacao::Mensal));
    d.Rb2leituras->click();
    EXPECT_TRUE(d.CbMedicao->isVisible());
    EXPECT_EQ(d.lbTextoFormatoMod->text(), LinhaLayout(TRegistroImportacao::DuasLeituras));
    Capturar(d, QStringLiteral("OpcaoImportar-2Leituras.png"));

    // Vazão hides the list and disables "2 Leituras"; a sheet of two
    // readings is then not offered as one: Diário takes its place.
    d.opVazao->click();
    EXPECT_FALSE(d.CbMedicao->isVisible());
    EXPECT_FALSE(d.Rb2leituras->isEnabled());
    EXPECT_TRUE(d.rbDiario->isChecked());
    EXPECT_EQ(d.lbTextoFormatoMod->text(), LinhaLayout(TRegistroImportacao::Diario));
    EXPECT_EQ(d.lbTextoStatus->text(), LinhaStatus(TDadoImportacao::Vazao));
    // Horária shows the list under Cota, but under Vazão the kind of data wins and the list stays
    // hidden.
    d.RbHoraria->click();
    EXPECT_FALSE(d.CbMedicao->isVisible());
    // Horária is still checked here, so going back to Cota is enough to bring the list back.
    d.opCota->click();
    EXPECT_TRUE(d.Rb2leituras->isEnabled());
    EXPECT_TRUE(d.CbMedicao->isVisible());
}

// The record kind, level and measurement type each choice of the dialog imports.
TEST_F(OpcaoImportarJanela, TheKindOfEachChoice)
{
    TOpcaoImportar d;
    d.show();
    struct TCaso {
        // Pointers to members let the table name the buttons without a dialog at hand; `d.*c.dado`
        // below finds the button in this test's dialog.
        QRadioButton *TOpcaoImportar::*dado;
        QRadioButton *TOpcaoImportar::*registro;
        TTipoRegistro tipo;
        TLayoutImportacao layout;
    };
    // Three kinds of data by four kinds of record, less Vazão with "2 Leituras", which the dialog
    // disables: 11 cases. Type and layout are both listed because one does not give the other:
    // Diário, Mensal and "2 Leituras" of Cota share tregCotas and differ only in layout, while "2
    // Leituras" of Chuva has a type of its own.
    const QList<TCaso> casos = {
        {&TOpcaoImportar::opCota, &TOpcaoImportar::RbHoraria, tregCotas24, TLayoutImportacao::Horario},
        {&TOpcaoImportar::opCota, &TOpcaoImportar::rbDiario, tregCotas, TLayoutImportacao::Diario},
        {&TOpcaoImportar::opCota, &TOpcaoImportar::rbMensal, tregCotas, TLayoutImportacao::Mensal},
        {&TOpcaoImportar::opCota, &TOpcaoImportar::Rb2leituras, tregCotas, TLayoutImportacao::DuasLeiturasCota},
        {&TOpcaoImportar::opChuva, &TOpcaoImportar::RbHoraria, tregChuvas24, TLayoutImportacao::Horario},
        {&TOpcaoImportar::opChuva, &TOpcaoImportar::rbDiario, tregChuvas, TLayoutImportacao::Diario},
        {&TOpcaoImportar::opChuva, &TOpcaoImportar::rbMensal, tregChuvas, TLayoutImportacao::Mensal},
        {&TOpcaoImportar::opChuva, &TOpcaoImportar::Rb2leituras, tregChuvas2, TLayoutImportacao::DuasLeiturasChuva},
        {&TOpcaoImportar::opVazao, &TOpcaoImportar::RbHoraria, tregVazoes24, TLayoutImportacao::Horario},
        {&TOpcaoImportar::opVazao, &TOpcaoImportar::rbDiario, tregVazoes, TLayoutImportacao::Diario},
        {&TOpcaoImportar::opVazao, &TOpcaoImportar::rbMensal, tregVazoes, TLayoutImportacao::Mensal},
    };
    // One dialog serves all the cases, so each starts from the choices the last one left. The kind
    // of data is clicked first because it can disable or replace the record choice, and click()
    // does nothing on a disabled button.
    for (const TCaso &c : casos) {
        SCOPED_TRACE(testing::Message() << (d.*c.dado)->text().toStdString() << " "
                                        << (d.*c.registro)->text().toStdString());
        (d.*c.dado)->click();
        (d.*c.registro)->click();
        const TPedidoImportacao p = Pedido(d.Opcoes());
        EXPECT_EQ(p.Tipo, c.tipo);
        EXPECT_EQ(Layout(p), c.layout);
        // The loop never touches the level, so every case must carry the dialog's default,
        // rbBruto.
        EXPECT_EQ(p.NivelConsistencia, NIVEL_BRUTO);
    }
    d.opChuva->click();
    d.Rb2leituras->click();
    d.rbCons->click();
    d.CbMedicao->setCurrentIndex(0);
    const TPedidoImportacao p = Pedido(d.Opcoes());
    EXPECT_EQ(p.Tipo, tregChuvas2);
    // The request counts measurement types from 1 and the list from 0: index 0, the first item,
    // comes out as 1.
    EXPECT_EQ(p.TipoMedicao, 1);
    EXPECT_EQ(p.NivelConsistencia, NIVEL_CONSISTIDO);
}

// Nothing starts without a file, with a workbook that cannot be read, or for
// a user who may only read; each says why.
TEST_F(OpcaoImportarJanela, TheChecksBeforeAStart)
{
    TCaixasGravadas caixas;
    const TVerificadorInstalado verificador;
    TOpcaoImportar d;
    d.show();
    d.Button1->click();
    // ASSERT rather than EXPECT, since the lines below index the list and must not run if the box
    // never came. The exact size also shows that no extra box appeared.
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem, QStringLiteral("Informe o Arquivo"));
    EXPECT_EQ(caixas.chamadas[0].titulo, QStringLiteral("Importar Dados em Coluna"));

    const QString danificada = m_banco.pasta.filePath(QStringLiteral("Danificada.xlsx"));
    // The bytes begin with a zip entry's signature but no zip directory follows, so the file can
    // be chosen and is refused only when "Importar" tries to read it.
    ASSERT_TRUE(GravarBytes(danificada, QByteArray("PK\x03\x04 nada mais", 15)));
    {
        // Answers for the open dialog within this block, so the click on the file button gets this
        // path without a user.
        const TArquivoEscolhido escolhida(d.EscolherPlanilha, danificada);
        d.abrirDialog->click();
    }
    EXPECT_EQ(d.lbPath->text(), QDir::toNativeSeparators(danificada));
    d.Button1->click();
    ASSERT_EQ(caixas.chamadas.size(), 2);
    // Only the fixed opening is compared; the detail after the blank line is left free.
    EXPECT_TRUE(caixas.chamadas[1].mensagem.startsWith(QStringLiteral("Formato do Arquivo Invalido\n\n")))
        << caixas.chamadas[1].mensagem.toStdString();

    // A readable workbook, so that the refusal below can come only from the user's level.
    const QString boa = Planilha(QStringLiteral("Boa.xlsx"), {{12300000, CodificarData(1, 1, 2004), 1, 1}});
    {
        const TArquivoEscolhido escolhida(d.EscolherPlanilha, boa);
        d.abrirDialog->click();
    }
    {
        const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
        d.Button1->click();
    }
    ASSERT_EQ(caixas.chamadas.size(), 3);
    EXPECT_EQ(caixas.chamadas[2].mensagem, MENSAGEM_SEM_PERMISSAO);
    // No progress window was created and the button was not left disabled: the refusal came before
    // the import began.
    EXPECT_FALSE(d.Importacao());
    EXPECT_TRUE(d.Button1->isEnabled());
    // A cancelled open dialog keeps the workbook chosen before.
    {
        // An empty path is how a cancelled choice is reported.
        const TArquivoEscolhido cancelada(d.EscolherPlanilha, QString());
        d.abrirDialog->click();
    }
    // Opcoes() keeps the path as it was chosen, whereas the label checked above shows it with the
    // platform's separators.
    EXPECT_EQ(d.Opcoes().Arquivo, boa);
}

// From the file button to the stored records: the buttons stay disabled and
// the dialog open until the import ends, then the closing message.
TEST_F(OpcaoImportarJanela, AnImportFromTheFileButtonToTheStoredRecords)
{
    TCaixasGravadas caixas;
    const double jan = CodificarData(1, 1, 2004);
    // Dates are day numbers: jan + 1 is 2 January and jan + 31 is 1 February. The three readings
    // thus fall in two months, which is why two records are expected in Cotas below.
    const QString arquivo = Planilha(QStringLiteral("Cotas.xlsx"), {{12300000, jan, 101, 1},
                                                                   {12300000, jan + 1, 102, 1},
                                                                   {12300000, jan + 31, 201, 2}});
    TOpcaoImportar d;
    d.show();
    d.rbDiario->click();
    d.rbCons->click();
    {
        const TArquivoEscolhido escolhida(d.EscolherPlanilha, arquivo);
        d.abrirDialog->click();
    }
    // Created before the click so that no signal can be missed; it also serves the second import.
    QSignalSpy fim(&d, &TOpcaoImportar::ImportacaoTerminou);
    d.Button1->click();
    // Taken while the import runs. The window is gone once the import ends, so this pointer must
    // not be used after the wait below.
    TFormImportarExcel *janela = d.Importacao();
    ASSERT_TRUE(janela);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Importando Para Excel"));
    EXPECT_EQ(janela->lbExportar->text(), QStringLiteral("Importando..."));
    EXPECT_EQ(janela->btnCancelar->text(), QStringLiteral("Cancelar"));
    for (QWidget *w : std::initializer_list<QWidget *>{d.Button1, d.abrirDialog, d.btFechar, d.opcao})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    Capturar(*janela, QStringLiteral("ImportarDoExcel.png"));
    // Escape and a second "Importar" do nothing while it runs.
    d.reject();
    EXPECT_TRUE(d.isVisible());
    // wait() runs the event loop until the next signal, and that is where the import advances. An
    // import that ended inside the click itself would make this time out.
    ASSERT_TRUE(fim.wait(ESPERA_MAXIMA_EVENTO_MS));
    // deleteLater() only takes effect when the right event loop gets control, which a test body
    // does not give it. Delivering those events here makes sure the progress window is gone before
    // the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    for (QWidget *w : std::initializer_list<QWidget *>{d.Button1, d.abrirDialog, d.btFechar, d.opcao})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(d.Importacao());
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].icone, TIconeCaixa::Informacao);
    EXPECT_EQ(caixas.chamadas[0].mensagem, QStringLiteral("Importação concluída com sucesso !!!"));
    // The filter also proves that the rbCons click reached the stored records, as level 2.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE Importado = 1 AND NivelConsistencia = 2")), 2);

    // The next import from the same dialog stops at a text in C and says so.
    const QString erro = m_banco.pasta.filePath(QStringLiteral("Erro.xlsx"));
    {
        TPlanilhaXlsx planilha(erro);
        TFolhaXlsx &f = planilha.NovaFolha(QStringLiteral("Dados"));
        f.Numero(0, 0, 12300000);
        f.Numero(0, 1, jan);
        // Column index 2 is C, where the good workbook has its reading.
        f.Texto(0, 2, QStringLiteral("abc"));
        planilha.Salvar();
    }
    {
        const TArquivoEscolhido escolhida(d.EscolherPlanilha, erro);
        d.abrirDialog->click();
    }
    d.Button1->click();
    // Waits for a new signal; the one from the first import does not count.
    ASSERT_TRUE(fim.wait(ESPERA_MAXIMA_EVENTO_MS));
    ASSERT_EQ(caixas.chamadas.size(), 2);
    EXPECT_EQ(caixas.chamadas[1].icone, TIconeCaixa::Aviso);
    EXPECT_EQ(caixas.chamadas[1].mensagem, QStringLiteral("Erro na importação dos dados, ver arquivo de Log."));
    // Counted without a filter, so that any record left by the failed import would show. The two
    // from the first import must be all there is.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas")), 2);
    d.btFechar->click();
    EXPECT_FALSE(d.isVisible());
}

// The explorer's "Importar Formato Em Colunas (Excel)..." opens the dialog
// modally, for technicians.
TEST_F(OpcaoImportarJanela, TheExplorersCommandOpensTheDialog)
{
    Usuario().Conta = QStringLiteral("admin");
    // The settings are put back on every exit, a failed ASSERT_* included.
    struct TConfigGuardada {
        // A copy, not a reference, so the change to Config() below does not reach it.
        const TUConfig anterior = Config();
        ~TConfigGuardada() { Config() = anterior; }
    } configGuardada;
    Config().BancoNome = m_banco.arquivo;
    {
        TFormBanco f;
        f.Preparar();
        f.show();
        f.MontarEstrutura();
        f.AtualizarComandos();
        // trigger() does nothing on a disabled action, so the test stops here rather than fail
        // later with an empty title.
        ASSERT_TRUE(f.ImportarColunas->isEnabled());
        EXPECT_EQ(f.ImportarColunas->text(), QStringLiteral("Importar Formato Em Colunas (Excel)..."));
        QString titulo;
        // Queued before trigger(), which does not return while the modal dialog is open. The timer
        // fires inside the dialog's own event loop, where it reads the title and closes the dialog
        // so that trigger() can return. Captures by reference hold because this scope is still
        // alive then.
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<TOpcaoImportar *>(QApplication::activeModalWidget());
            if (!d) {
                ADD_FAILURE() << "no modal dialog";
                return;
            }
            titulo = d->windowTitle();
            d->btFechar->click();
        });
        f.ImportarColunas->trigger();
        EXPECT_EQ(titulo, QStringLiteral("Importar Dados em Coluna"));
        // The closed dialog must not linger as a child of the form, or each use of the command
        // would add one more.
        EXPECT_FALSE(f.findChild<TOpcaoImportar *>());
    }
}

} // namespace
