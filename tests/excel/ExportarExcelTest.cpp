// The Excel export's progress window offscreen, on a database file made the
// application-wide connection: its texts and bar, the closing messages of a
// run that ends, fails or is cancelled, a close by the program during a run,
// two exports side by side, and both explorer commands from the menu entry
// to the written workbook.
#include "excel/ExportarExcel.h"
#include "excel/TipoDados.h"
#include "excel/logic/ComandoExportacaoExcel.h"

#include "common/CapturasTeste.h"
#include "excel/CotasTeste.h"
#include "excel/LeitorXlsxTeste.h"
#include "shell/logic/ExploradorTeste.h"

#include "common/CaixasGravadas.h"
#include "common/UsuarioTeste.h"
#include "common/ValorGuardado.h"
#include "core/Config.h"
#include "core/Conversoes.h"
#include "core/RegistrosIntercambio.h"
#include "core/RegistrosSeries.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DIntercambioSerie.h"
#include "shell/FormBanco.h"
#include "shell/logic/ModeloConsulta.h"
#include "common/EventosTeste.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>

namespace {

using namespace ExportarExcel;

// Drives real exports of stage months, from the stored records to the workbook read back from
// disk. A test saves months, starts ExportarParaExcel with a mode, a file and identifiers, and
// checks the window while the run goes on in the background. The end arrives through the event
// loop as the signal Terminou, after which the window is deleted by a deferred event, so window
// checks come before that deletion and file checks after the end. TCaixasGravadas records the
// message boxes, which lets a test count them and compare their texts.
class ExportarExcelJanela : public ::testing::Test {
protected:
    // Stores one month from MesCotas and gives back what Salvar returns, which the tests use as
    // the record's identifier in the export request.
    static double GravarCotas(int mes, int ano)
    {
        TBCotas c = MesCotas(mes, ano);
        return Banco()->CriarArmazenador(tregCotas)->Salvar(c);
    }

    QString Arquivo(const QString &nome) const { return m_banco.pasta.filePath(nome); }

    // Waits for the window's end; true when it ended and the window went.
    static bool Esperar(TFormExportarExcel *janela)
    {
        // The window deletes itself after its end, so the raw pointer cannot be tested afterwards;
        // the QPointer turns null when the object goes.
        QPointer<TFormExportarExcel> p(janela);
        // The spy sees only signals emitted from here on. Call this before events are handled
        // again after the start: for a run that has already ended it would wait the full time and
        // return false.
        QSignalSpy fim(janela, &TFormExportarExcel::Terminou);
        if (!fim.wait(ESPERA_MAXIMA_EVENTO_MS))
            return false;
        // Deferred deletions are not carried out by the wait alone when the test runs outside a
        // main event loop; they are forced here so that the result can tell whether the window
        // went.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return p.isNull();
    }

    BancoComLinhas m_banco;
    const TUsuarioGuardado m_usuario{NIVEL_USUARIO_ADMINISTRADOR};
};

TEST_F(ExportarExcelJanela, TextsBarAndTheClosingInformation)
{
    TCaixasGravadas caixas;
    const TVetorPersistenteID ids{GravarCotas(2, 2004), GravarCotas(2, 2005)};
    const QString arquivo = Arquivo(QStringLiteral("Cotas.xlsx"));
    TFormExportarExcel *janela = ExportarParaExcel({TModoExportacao::Diario, arquivo, ids, tregCotas}, nullptr);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Exportar Para Excel"));
    EXPECT_EQ(janela->lbExportar->text(), QStringLiteral("Exportando..."));
    EXPECT_TRUE(janela->lbExportar->font().bold());
    EXPECT_EQ(janela->BarraProg->minimum(), 0);
    // The daily bar reckons 31 steps per month record, 2 * 31 = 62, whatever the month's length.
    // The sheet gets one row per real day: 29 for February 2004 and 28 for February 2005, the 57
    // expected below.
    EXPECT_EQ(janela->BarraProg->maximum(), 62);
    EXPECT_EQ(janela->btnCancelar->text(), QStringLiteral("Cancelar"));
    Capturar(*janela, QStringLiteral("ExportarParaExcel.png"));
    // Once this returns the window is deleted and janela dangles, so everything read from the
    // window has to come before it.
    ASSERT_TRUE(Esperar(janela));

    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].icone, TIconeCaixa::Informacao);
    EXPECT_EQ(caixas.chamadas[0].titulo, QStringLiteral("Exportar Para Excel"));
    EXPECT_EQ(caixas.chamadas[0].mensagem, MensagemConclusaoExportacao(arquivo, 57));
    const TPlanilhaLida lida = LerPlanilhaTeste(arquivo);
    ASSERT_TRUE(lida.Erro.isEmpty()) << lida.Erro.toStdString();
    EXPECT_EQ(lida.Folhas.value(0).UltimaLinha, 57);
}

TEST_F(ExportarExcelJanela, MensalBarRunsToTheRecords)
{
    TCaixasGravadas caixas;
    const TVetorPersistenteID ids{GravarCotas(1, 2020), GravarCotas(2, 2020), GravarCotas(3, 2020)};
    TFormExportarExcel *janela = ExportarParaExcel(
        {TModoExportacao::Mensal, Arquivo(QStringLiteral("Mensal.xlsx")), ids, tregCotas}, nullptr);
    // In monthly mode a record is one step, hence 3 and not 93.
    EXPECT_EQ(janela->BarraProg->maximum(), 3);
    // Esperar is not used here because it would delete the window before its bar could be read.
    // The signal is awaited directly, the final value is checked, and only then is the deferred
    // deletion let through.
    QSignalSpy fim(janela, &TFormExportarExcel::Terminou);
    ASSERT_TRUE(fim.wait(ESPERA_MAXIMA_EVENTO_MS));
    EXPECT_EQ(janela->BarraProg->value(), 3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ExportarExcelJanela, AFailureIsWarnedWithItsCauseAndNothingIsWritten)
{
    TCaixasGravadas caixas;
    // The folder in this path is not created, so the file cannot be opened for writing and the run
    // fails on its own, with no fault injected.
    const QString arquivo = Arquivo(QStringLiteral("não há/Cotas.xlsx"));
    ASSERT_TRUE(Esperar(ExportarParaExcel({TModoExportacao::Diario, arquivo, {GravarCotas(1, 2020)}, tregCotas},
                                          nullptr)));
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].icone, TIconeCaixa::Aviso);
    EXPECT_EQ(caixas.chamadas[0].titulo, QStringLiteral("Exportar Para Excel"));
    // The file and the system's cause, in Portuguese.
    EXPECT_TRUE(caixas.chamadas[0].mensagem.startsWith(QStringLiteral("Não foi possível criar o arquivo \"") + arquivo
                                                       + QStringLiteral("\" (o arquivo ou a pasta não existe).")))
        << caixas.chamadas[0].mensagem.toStdString();
    EXPECT_TRUE(caixas.chamadas[0].mensagem.endsWith(QStringLiteral("\n\nNenhum arquivo foi gravado.")));
}

// Enough records for a run to be under way when it is cancelled or closed.
TVetorPersistenteID Muitos(double id)
{
    // One stored record repeated 20000 times gives a long run without filling the database. The
    // parentheses matter: braces would make a list of two identifiers, 20000 and id.
    return TVetorPersistenteID(20000, id);
}

TEST_F(ExportarExcelJanela, CancelStopsTheRunWithoutAFileOrAMessage)
{
    TCaixasGravadas caixas;
    const QString arquivo = Arquivo(QStringLiteral("Cancelada.xlsx"));
    TFormExportarExcel *janela =
        ExportarParaExcel({TModoExportacao::Mensal, arquivo, Muitos(GravarCotas(1, 2020)), tregCotas}, nullptr);
    // No events are handled between the start and this click, so the end of the run cannot have
    // been delivered yet and the cancellation reaches a window that still counts as running.
    janela->btnCancelar->click();
    // The button goes off at once, though the run ends later, so a second request cannot be made
    // in the meantime.
    EXPECT_FALSE(janela->btnCancelar->isEnabled());
    ASSERT_TRUE(Esperar(janela));
    EXPECT_TRUE(caixas.chamadas.isEmpty());
    EXPECT_FALSE(QFile::exists(arquivo));
}

// The program closes the window during a run: the run stops and is waited
// for while the events go on; no file, no message.
TEST_F(ExportarExcelJanela, ClosedDuringARunStopsAndWaits)
{
    TCaixasGravadas caixas;
    const QString arquivo = Arquivo(QStringLiteral("Fechada.xlsx"));
    QPointer<TFormExportarExcel> janela =
        ExportarParaExcel({TModoExportacao::Mensal, arquivo, Muitos(GravarCotas(1, 2020)), tregCotas}, nullptr);
    // The spy has to exist before close(), because the end is signalled while close() is still
    // executing.
    QSignalSpy fim(janela.data(), &TFormExportarExcel::Terminou);
    ASSERT_TRUE(janela->Rodando());
    EXPECT_TRUE(janela->close());
    // No wait is needed: close() returns only after the run has stopped, with its end already
    // signalled once.
    EXPECT_EQ(fim.count(), 1);
    // The window is closed but not yet deleted, since its deletion waits for the deferred event
    // sent below. That gap is what allows its state and its worker to be read here.
    ASSERT_FALSE(janela.isNull());
    EXPECT_FALSE(janela->Rodando());
    EXPECT_TRUE(janela->Trabalhador().Interrompido());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(janela.isNull());
    EXPECT_TRUE(caixas.chamadas.isEmpty());
    EXPECT_FALSE(QFile::exists(arquivo));
}

// Each export carries its own mode, file and identifiers.
TEST_F(ExportarExcelJanela, TwoExportsSideBySide)
{
    TCaixasGravadas caixas;
    const TVetorPersistenteID ids{GravarCotas(1, 2021), GravarCotas(2, 2021)};
    const QString diario = Arquivo(QStringLiteral("Diario.xlsx"));
    const QString mensal = Arquivo(QStringLiteral("Mensal.xlsx"));
    TFormExportarExcel *a = ExportarParaExcel({TModoExportacao::Diario, diario, ids, tregCotas}, nullptr);
    // This export gets the second month alone, so a mix-up of the two requests would show in the
    // row counts and in the date of B1.
    TFormExportarExcel *b = ExportarParaExcel({TModoExportacao::Mensal, mensal, {ids[1]}, tregCotas}, nullptr);
    // Set before waiting for b, because a may end while the events of b are being handled.
    QSignalSpy fimA(a, &TFormExportarExcel::Terminou);
    ASSERT_TRUE(Esperar(b));
    // Either order of ending is accepted: a signal already counted, or one still to come. From
    // here on only the spy is used, not a, since the flush inside Esperar(b) may have deleted that
    // window too.
    ASSERT_TRUE(fimA.count() == 1 || fimA.wait(ESPERA_MAXIMA_EVENTO_MS));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const TPlanilhaLida lidaA = LerPlanilhaTeste(diario);
    const TPlanilhaLida lidaB = LerPlanilhaTeste(mensal);
    ASSERT_TRUE(lidaA.Erro.isEmpty() && lidaB.Erro.isEmpty());
    // Daily mode writes January and February 2021 in full, 31 + 28 = 59 rows.
    EXPECT_EQ(lidaA.Folhas.value(0).UltimaLinha, 31 + 28);
    EXPECT_EQ(lidaB.Folhas.value(0).UltimaLinha, 1);
    // The record is dated 1 February 2021 and the cell shows the month first.
    EXPECT_EQ(lidaB.Folhas.value(0).Mostrado(QStringLiteral("B1")), QStringLiteral("02/01/2021"));
    EXPECT_EQ(caixas.chamadas.size(), 2);
}

// From the explorer's menu entries to the written workbook: the selected row
// in Diário, then the whole query in Mensal.
class ExportarExcelExplorador : public ExportarExcelJanela {
protected:
    // Runs the action answering the data-kind dialog with the option and its
    // save dialog with `arquivo` (empty: cancelled); the export's window, or
    // null when none was started. `oferecidos` gets the options the dialog
    // offered (Horário, Diário, Mensal).
    TFormExportarExcel *Executar(TFormBanco &f, QAction *acao, QRadioButton *TTipoDados::*opcao,
                                 const QString &arquivo, QList<bool> &oferecidos)
    {
        // Stays false if the dialog never opens, which tells that case apart from a dialog that
        // was answered without starting an export.
        bool visto = false;
        // Queued before the trigger, because trigger() does not return while the modal dialog is
        // open. The dialog's own event loop runs this function, and the locals it captures by
        // reference are still alive then.
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<TTipoDados *>(QApplication::activeModalWidget());
            if (!d) {
                ADD_FAILURE() << "no data-kind dialog";
                return;
            }
            visto = true;
            // The answer is put in before the confirmation, which is what asks for the file.
            d->EscolherArquivo = [arquivo](QWidget *) { return arquivo; };
            // Read before the option is clicked, so that the list shows what the dialog offered by
            // itself.
            oferecidos = {d->RbHoraria->isEnabled(), d->rbDiario->isEnabled(), d->rbMensal->isEnabled()};
            (d->*opcao)->click();
            d->btConfirmar->click();
        });
        EXPECT_TRUE(acao->isEnabled());
        acao->trigger();
        EXPECT_TRUE(visto);
        // The export's window is looked up as a child of the explorer. The window of an earlier
        // export must be gone by then, or it would be found instead of a new one; the callers see
        // to that with Esperar.
        return f.findChild<TFormExportarExcel *>();
    }
};

TEST_F(ExportarExcelExplorador, SelectedRowsAndWholeQuery)
{
    TCaixasGravadas caixas;
    GravarCotas(1, 2020);
    GravarCotas(2, 2020);
    GravarCotas(3, 2019);
    Usuario().Conta = QStringLiteral("admin");
    // The settings the test changes come back on every exit of it.
    const TValorGuardado<TUConfig> config(Config(), Config());
    // The explorer is pointed at the database file the fixture filled, so that it lists the three
    // months stored above.
    Config().BancoNome = m_banco.arquivo;
    {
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
        f.AtualizarComandos();
        const TVetorPersistenteID selecionado = f.IdentificadoresSelecionados();
        ASSERT_EQ(selecionado.size(), 1);

        const QString selecao = Arquivo(QStringLiteral("Selecao.xlsx"));
        QList<bool> oferecidos;
        {
            TFormExportarExcel *janela = Executar(f, f.ExportarExcel, &TTipoDados::rbDiario, selecao, oferecidos);
            ASSERT_TRUE(janela);
            ASSERT_TRUE(Esperar(janela));
        }
        // Stage records offer the daily and monthly options, not the hourly one.
        EXPECT_EQ(oferecidos, (QList<bool>{false, true, true}));
        TPlanilhaLida lida = LerPlanilhaTeste(selecao);
        ASSERT_TRUE(lida.Erro.isEmpty()) << lida.Erro.toStdString();
        // Which month stands in row 1 of the grid depends on the query's order. The selected
        // record is therefore loaded again, and the expected row count and first date come from it
        // instead of from a fixed month.
        ExCota ex;
        const std::unique_ptr<TDRegistro> armazenador = Banco()->CriarArmazenador(tregCotas);
        Intercambio(*armazenador)->LerExCota(*armazenador->Carregar(selecionado[0]), ex);
        int dia = 0, mes = 0, ano = 0;
        DecodificarData(ex.Data, dia, mes, ano);
        const TFolhaLida &folha = lida.Folhas.value(0);
        EXPECT_EQ(folha.UltimaLinha, DiasNoMes(mes, ano));
        // Day 1 holds 100 + 1 = 101 with status 1, as MesCotas fills it.
        EXPECT_EQ(folha.LinhaMostrada(1), (QStringList{QStringLiteral("12300000"), TextoDataPlanilha(ex.Data),
                                               QStringLiteral("101"), QStringLiteral("1")}));

        const QString consulta = Arquivo(QStringLiteral("Consulta.xlsx"));
        {
            TFormExportarExcel *janela =
                Executar(f, f.ExportarConsultaExcel, &TTipoDados::rbMensal, consulta, oferecidos);
            ASSERT_TRUE(janela);
            ASSERT_TRUE(Esperar(janela));
        }
        EXPECT_EQ(oferecidos, (QList<bool>{false, true, true}));
        lida = LerPlanilhaTeste(consulta);
        ASSERT_TRUE(lida.Erro.isEmpty()) << lida.Erro.toStdString();
        // Monthly mode writes one row per record, and the query holds three, so the command did
        // not stop at the selection.
        EXPECT_EQ(lida.Folhas.value(0).UltimaLinha, 3);
        QStringList datas;
        for (int linha = 1; linha <= 3; ++linha)
            datas << lida.Folhas.value(0).Mostrado(QStringLiteral("B%1").arg(linha));
        // Sorting frees the check from the query's order. It compares text, and the month comes
        // first in it, so March 2019 falls after both months of 2020.
        datas.sort();
        EXPECT_EQ(datas, (QStringList{QStringLiteral("01/01/2020"), QStringLiteral("02/01/2020"),
                                      QStringLiteral("03/01/2019")}));

        // Cancelling the save dialog exports nothing.
        EXPECT_FALSE(Executar(f, f.ExportarConsultaExcel, &TTipoDados::rbDiario, QString(), oferecidos));
        EXPECT_EQ(caixas.chamadas.size(), 2);  // the two closing informations
    }
}

} // namespace
