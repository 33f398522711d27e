// The export dialog driven offscreen: its texts and enabling, a run from the
// explorer's commands on a folder with selected rows and on the whole query,
// Close during a run, and the report command's warning.
#include "interchange/FormExportar.h"
#include "interchange/JanelasTrabalhoTeste.h"
#include "interchange/logic/ExportarThread.h"
#include "interchange/logic/GeradorRelatorios.h"

#include "interchange/logic/ExportacaoTeste.h"
#include "shell/logic/ExploradorTeste.h"

#include "common/ValorGuardado.h"
#include "common/CapturasTeste.h"
#include "common/CaixasGravadas.h"
#include "common/ConexaoArquivoTeste.h"
#include "common/UsuarioTeste.h"
#include "core/Pastas.h"
#include "core/Usuario.h"
#include "shell/FormBanco.h"
#include "shell/logic/PastaArquivos.h"
#include "shell/logic/ModeloConsulta.h"
#include "common/EventosTeste.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTreeView>
#include <QHeaderView>

namespace {

TEST(FormExportar, TextsAndEnablingOfANewDialog)
{
    // No run is started in this test, so the ids 1 and 2 need not belong to stored records.
    TFormExportar f({1, 2}, tregCotas);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Exportar"));
    EXPECT_EQ(f.gbArquivo->title(), QStringLiteral("Arquivo de intercâmbio"));
    EXPECT_EQ(f.gbStatus->title(), QStringLiteral("Status da exportação"));
    EXPECT_EQ(f.btnExportar->text(), QStringLiteral("&Exportar"));
    EXPECT_EQ(f.btnParar->text(), QStringLiteral("&Parar"));
    EXPECT_EQ(f.btnFechar->text(), QStringLiteral("&Fechar"));
    EXPECT_TRUE(f.btnExportar->isDefault());
    EXPECT_TRUE(f.edtCaminhoArq->text().isEmpty());
    EXPECT_FALSE(f.btnExportar->isEnabled());
    EXPECT_FALSE(f.btnParar->isEnabled());
    // A child widget counts as visible only once its window is shown. Without this call the next
    // check would pass even if the dialog forgot to hide its status group.
    f.show();
    EXPECT_FALSE(f.gbStatus->isVisible());
    // Three spaces leave the button disabled, while a name with spaces around it enables it: blank
    // text counts as no path.
    f.edtCaminhoArq->setText(QStringLiteral("   "));
    EXPECT_FALSE(f.btnExportar->isEnabled());
    f.edtCaminhoArq->setText(QStringLiteral(" dados "));
    EXPECT_TRUE(f.btnExportar->isEnabled());

    f.EscolherArquivo = [](QWidget *) { return QStringLiteral("/tmp/escolhido.db"); };
    f.btnCaminhoArq->click();
    f.EscolherArquivo = [](QWidget *) { return QString(); };  // cancelled: unchanged
    f.btnCaminhoArq->click();
    EXPECT_EQ(f.edtCaminhoArq->text(), QStringLiteral("/tmp/escolhido.db"));
}

// Adds nothing to BancoExportacao. TEST_F uses the class name as the suite name, so these tests
// are reported under their own.
class FormExportarBanco : public BancoExportacao {};

TEST_F(FormExportarBanco, RunShowsTheStatusGroupTheMemoAndTheCounter)
{
    // With inventory data switched on, the one station stored next must reach the file as well,
    // which the Estacao count checks after the run.
    Config().ExportaDadosInventario = true;
    GravarEstacaoComInventario();
    TFormExportar f({GravarCotas(1), GravarCotas(2)}, tregCotas);
    f.show();
    // Taken before the run, because showing the status group must make the dialog taller.
    const int alturaAntes = f.height();
    // The name is typed without an extension; after the run the field must show it completed to
    // "dados.db".
    f.edtCaminhoArq->setText(Pasta(QStringLiteral("dados")));
    f.btnExportar->click();
    EXPECT_TRUE(f.gbStatus->isVisible());
    EXPECT_GT(f.height(), alturaAntes);
    // The run goes on after the click returns, so the memo, the counter and the file can be
    // checked only after this wait.
    ASSERT_TRUE(EsperarFim(f));
    EXPECT_EQ(f.edtCaminhoArq->text(), Pasta(QStringLiteral("dados.db")));
    EXPECT_EQ(Memo(f), (QStringList{QStringLiteral("Criando arquivo de intercâmbio..."),
                                    QStringLiteral("Exportando registros..."),
                                    QStringLiteral("2 registros de Cotas exportados."),
                                    QStringLiteral("Fim da exportação."), QString()}));
    EXPECT_EQ(f.lblTipoRegistro->text(), QStringLiteral("Cotas"));
    EXPECT_EQ(f.lblNumRegistro->text(), QStringLiteral("2 de 2"));
    EXPECT_TRUE(f.btnExportar->isEnabled());
    EXPECT_TRUE(f.edtCaminhoArq->isEnabled());
    EXPECT_FALSE(f.btnParar->isEnabled());
    {
        // Read on a connection closed at once: a file a connection keeps
        // open is neither replaced nor added to under it.
        const std::unique_ptr<TDBanco> arq = ConexaoArquivo(Pasta(QStringLiteral("dados.db")));
        EXPECT_EQ(Contar(*arq, QStringLiteral("Cotas")), 2);
        EXPECT_EQ(Contar(*arq, QStringLiteral("Estacao")), 1);
    }

    // A second run into the same file asks first: "Não" adds the records,
    // below the first run's lines; Cancel runs nothing.
    TCaixasGravadas caixas;
    // The recorded boxes answer in place of the user, so each click on a file that already exists
    // needs its answer set beforehand.
    caixas.respostas = {RESPOSTA_CANCELAR};
    f.btnExportar->click();
    EXPECT_FALSE(f.Rodando());
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem, PerguntaArquivoExistente(Pasta(QStringLiteral("dados.db"))));
    EXPECT_EQ(caixas.chamadas[0].titulo, QStringLiteral("Exportar"));
    // Still the four lines and the closing empty entry of the first run: a cancelled question
    // writes nothing to the memo.
    EXPECT_EQ(Memo(f).size(), 5);
    caixas.respostas = {RESPOSTA_NAO};
    f.btnExportar->click();
    ASSERT_TRUE(EsperarFim(f));
    const QStringList memo = Memo(f);
    // The 5 entries of the first run plus 4 new ones. The line about creating the file is absent
    // because the records are added to the existing one.
    ASSERT_EQ(memo.size(), 9);
    EXPECT_EQ(memo.mid(5), (QStringList{QStringLiteral("Exportando registros..."),
                                        QStringLiteral("2 registros de Cotas exportados."),
                                        QStringLiteral("Fim da exportação."), QString()}));
    // The file is put in its place whole.
    EXPECT_EQ(Contar(*ConexaoArquivo(Pasta(QStringLiteral("dados.db"))), QStringLiteral("Cotas")), 4);
    Capturar(f, QStringLiteral("FormExportar.png"));

    // "Sim" replaces the file: a new one with this run's records only.
    caixas.respostas = {RESPOSTA_SIM};
    f.btnExportar->click();
    ASSERT_TRUE(EsperarFim(f));
    EXPECT_TRUE(Memo(f).contains(QStringLiteral("Criando arquivo de intercâmbio...")));
    // Adding once more would have given 4 + 2 = 6 records; 2 shows that the earlier contents are
    // gone.
    EXPECT_EQ(Contar(*ConexaoArquivo(Pasta(QStringLiteral("dados.db"))), QStringLiteral("Cotas")), 2);
}

// The save dialog opens in the folder last used, else the documents folder
// (or the home folder), never the process's working folder.
TEST(FormExportar, TheFileDialogOpensInTheLastFolderUsedElseTheDocuments)
{
    // The folder last used is state shared between tests, so it is cleared here to reach the
    // fallback, and again at the end so that no later test inherits the temporary folder.
    EsquecerPastaArquivo();
    const auto pastaDoDialogo = [] {
        QString pasta;
        // Queued before the dialog opens, since EscolherArquivo does not return while it is open.
        // The timer fires inside the dialog's own event loop, reads the folder and rejects the
        // dialog, which lets the call return.
        QTimer::singleShot(0, [&pasta] {
            if (auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                pasta = d->directory().absolutePath();
                // The detailed list's columns (size, type, date) take their texts whole.
                if (auto *lista = d->findChild<QTreeView *>(QStringLiteral("treeView"))) {
                    for (int c = 1; c < lista->header()->count(); ++c)
                        EXPECT_EQ(lista->header()->sectionResizeMode(c), QHeaderView::ResizeToContents) << c;
                }
                d->reject();
            }
        });
        TFormExportar f({1}, tregCotas);
        EXPECT_TRUE(f.EscolherArquivo(&f).isEmpty());
        return pasta;
    };
    EXPECT_EQ(pastaDoDialogo(), QDir(PastaArquivos()).absolutePath());
    EXPECT_NE(PastaArquivos(), QDir::currentPath());
    QTemporaryDir usada;
    // Only the folder part matters: Inter.db is never created, and the dialog must open in the
    // directory that would hold it.
    LembrarPastaArquivo(usada.filePath(QStringLiteral("Inter.db")));
    EXPECT_EQ(pastaDoDialogo(), QDir(usada.path()).absolutePath());
    EsquecerPastaArquivo();
}

TEST_F(FormExportarBanco, CloseDuringARunWaitsForTheFinalLine)
{
    TVetorPersistenteID ids;
    for (int mes = 1; mes <= 12; ++mes)
        ids << GravarCotas(mes);
    // The same records many times over: a run long enough to close during it.
    TVetorPersistenteID muitos;
    // 200 rounds of the 12 ids give 2400 records to export.
    for (int i = 0; i < 200; ++i)
        muitos << ids;
    TFormExportar f(muitos, tregCotas);
    f.show();
    f.edtCaminhoArq->setText(Pasta(QStringLiteral("Inter.db")));
    f.btnExportar->click();
    // If the run had already ended, the click below would merely close the dialog and prove
    // nothing about closing during a run.
    ASSERT_TRUE(f.Rodando());
    f.btnFechar->click();
    // Checked with no wait in between: the click must return only after the run has ended.
    EXPECT_FALSE(f.Rodando());
    EXPECT_EQ(f.result(), int(QDialog::Rejected));
    const QStringList memo = Memo(f);
    ASSERT_GE(memo.size(), 2);
    EXPECT_EQ(memo.last(), QString());
    // The run may finish just before the request to stop reaches it, so either closing line is
    // accepted, but one of them must stand before the empty last entry.
    EXPECT_TRUE(memo[memo.size() - 2] == QStringLiteral("Exportação abortada.")
                || memo[memo.size() - 2] == QStringLiteral("Fim da exportação."))
        << memo.join('|').toStdString();
}

// The explorer's commands open the dialog with the folder's kind and the
// selected rows (or every record of the query); the test fills the dialog,
// runs it and closes it.
class ExportarDoExplorador : public ::testing::Test {
protected:
    // Triggers the command and returns the dialog's memo through the last parameter. The trigger
    // blocks while the modal dialog is open, so the work on the dialog is queued first and runs
    // inside its event loop.
    void Exportar(QAction *acao, const QString &arquivo, QStringList &memo)
    {
        bool visto = false;
        QTimer::singleShot(0, [&] {
            auto *f = qobject_cast<TFormExportar *>(QApplication::activeModalWidget());
            if (!f) {
                ADD_FAILURE() << "no export dialog";
                return;
            }
            visto = true;
            f->edtCaminhoArq->setText(arquivo);
            f->btnExportar->click();
            EXPECT_TRUE(EsperarFim(*f));
            memo = Memo(*f);
            Capturar(*f, QStringLiteral("FormExportarExplorador.png"));
            // Closing ends the modal loop; without it the trigger below would never return.
            f->btnFechar->click();
        });
        ASSERT_TRUE(acao->isEnabled());
        acao->trigger();
        // Stays false if the command opened no export dialog, so the test cannot pass without one.
        EXPECT_TRUE(visto);
    }
};

TEST_F(ExportarDoExplorador, SelectedRowsAndWholeQuery)
{
    BancoComLinhas b;
    b.InserirCota(101, 12300000, 2020, 1, 120);
    b.InserirCota(102, 12300000, 2020, 2, 130);
    b.InserirCota(103, 45600000, 2019, 5, 90);
    const TUsuarioGuardado usuario(NIVEL_USUARIO_ADMINISTRADOR);
    Usuario().Conta = QStringLiteral("admin");
    // The settings the test changes come back on every exit of it.
    const TValorGuardado<TUConfig> config(Config(), Config());
    Config().BancoNome = b.arquivo;
    Config().ExportaDadosInventario = false;
    {
        // The inner block destroys the window while the database, the user and the settings it
        // works with are still in place.
        TFormBanco f;
        f.Preparar();
        f.resize(1000, 700);
        f.show();
        f.MontarEstrutura();
        TUPasta *cotas = Pasta(*f.Pastas, tpaRegSeries, tregCotas, QStringLiteral("Cotas Médias"));
        ASSERT_TRUE(cotas);
        f.SelecionarPasta(cotas);
        ASSERT_EQ(f.Modelo->rowCount(), 3);
        f.tsdbgDados->selectRow(1);
        // Exportar asserts that the command is enabled, so the enabling is refreshed after the
        // selection changes.
        f.AtualizarComandos();
        // The id is asked of the window instead of assumed, so the comparison below does not
        // depend on the order in which the rows are listed.
        const TVetorPersistenteID selecionados = f.IdentificadoresSelecionados();
        ASSERT_EQ(selecionados.size(), 1);

        QStringList memo;
        const QString selecao = b.pasta.filePath(QStringLiteral("selecao.db"));
        Exportar(f.acExportar, selecao, memo);
        EXPECT_TRUE(memo.contains(QStringLiteral("1 registro de Cotas exportado."))) << memo.join('|').toStdString();
        {
            TDBanco arq;
            ConectarArquivo(arq, selecao);
            QSqlQuery q(arq.Conexao());
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT EstacaoCodigo, Cota01 FROM Cotas")) && q.next());
            QSqlQuery o(Banco()->Conexao());
            // The source row is looked up by the selected id and compared with the exported one,
            // which shows that the right record was written and not just one record.
            o.prepare(QStringLiteral("SELECT EstacaoCodigo, Cota01 FROM Cotas WHERE RegistroID = ?"));
            o.addBindValue(selecionados.first());
            ASSERT_TRUE(o.exec() && o.next());
            EXPECT_EQ(q.value(0).toInt(), o.value(0).toInt());
            EXPECT_EQ(q.value(1).toDouble(), o.value(1).toDouble());
            // No second row: the two records left unselected stayed out of the file.
            EXPECT_FALSE(q.next());
        }

        const QString consulta = b.pasta.filePath(QStringLiteral("consulta.db"));
        // One row is still selected, yet all 3 records are expected: this command goes by the
        // query, not by the selection.
        Exportar(f.acExportarConsulta, consulta, memo);
        EXPECT_TRUE(memo.contains(QStringLiteral("3 registros de Cotas exportados."))) << memo.join('|').toStdString();
    }
}

TEST(ComandoRelatorios, WarnsWhenTheGeneratorCannotStart)
{
    TCaixasGravadas caixas;
    // The replaced starter reports failure without launching any process, which leads the command
    // to its warning.
    DefinirIniciarProcesso([](const TComandoRelatorio &) { return false; });
    BancoComLinhas b;
    const TUsuarioGuardado usuario(NIVEL_USUARIO_ADMINISTRADOR);
    {
        TFormBanco f;
        f.Preparar();
        f.AtualizarComandos();
        ASSERT_TRUE(f.acRelatorio->isEnabled());
        f.acRelatorio->trigger();
    }
    // The replacement is global, so it is removed before the assertions: a failing ASSERT leaves
    // the test at once and would carry it into later tests.
    DefinirIniciarProcesso({});
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].icone, TIconeCaixa::Aviso);
    EXPECT_EQ(caixas.chamadas[0].mensagem, QStringLiteral("Não foi possível iniciar o gerador de relatórios."));
}

} // namespace
