// The FUNCEME import window driven offscreen: its texts, the scan of a
// confirmed path (not of every keystroke), both grids with their red marks,
// a run into the Importados area, a refused period, the log, and the
// explorer's command.
#include "interchange/FrmImportarTXT.h"
#include "interchange/JanelasTrabalhoTeste.h"
#include "interchange/logic/ImportacaoFunceme.h"

#include "interchange/logic/FuncemeTeste.h"
#include "shell/logic/ExploradorTeste.h"

#include "common/CaixasGravadas.h"
#include "common/CapturasTeste.h"
#include "common/UsuarioTeste.h"
#include "shell/FormBanco.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include "common/TextoTeste.h"

namespace {

// The dialogs and clock a test gives a window; it outlives the windows it is
// set on.
class DialogosGuardadosTXT {
public:
    // Pasta and Log are the answers the two choosers give, and Proposto keeps the file name the
    // window last offered. The lambdas read them at each call, so a test may change an answer
    // between two clicks.
    QString Pasta, Log, Proposto;

    // The lambdas keep a pointer to this object, so a test declares it before the window: locals
    // are destroyed in reverse order, and the window goes first.
    void Ligar(TFrmImportarTXT &f)
    {
        f.EscolherPastaFunceme = [this](QWidget *) { return Pasta; };
        f.EscolherArquivoLog = [this](QWidget *, const QString &proposto) {
            Proposto = proposto;
            return Log;
        };
        // A fixed clock makes the proposed log name predictable: 19:05:07 becomes the 190507 of
        // "Funceme 190507.log".
        f.Agora = [] { return QTime(19, 5, 7); };
    }
};

TEST(FrmImportarTXT, TextsAndTheStateBeforeAScan)
{
    TFrmImportarTXT f;
    // A child of a window that is not shown is never visible, so without this call the check that
    // Label13 is hidden would pass for nothing and the one on gbStatus would fail.
    f.show();
    EXPECT_EQ(f.windowTitle(), S("Importar TXT"));
    EXPECT_EQ(f.gbStatus->title(), S("Status da importação"));
    EXPECT_TRUE(f.gbStatus->isVisible());
    EXPECT_EQ(f.cbTipoArquivo->currentText(), S("Chuvas Diárias"));
    EXPECT_EQ(f.cbTipoArquivo->count(), 1);
    EXPECT_FALSE(f.cbTipoArquivo->isEnabled());
    EXPECT_EQ(f.CheckBox1->text(), S("Checar se há registros repetidos na área de \"Registros Permanentes\""));
    EXPECT_EQ(f.ChkNaoImporta->text(), S("Não importar registro incompatíveis com o inventário."));
    EXPECT_EQ(f.Label13->text(), S("Aguarde Importando Arquivos..."));
    EXPECT_FALSE(f.Label13->isVisible());
    EXPECT_EQ(f.Button2->text(), S("Importar"));
    EXPECT_TRUE(f.Button2->isEnabled());
    EXPECT_FALSE(f.btnParar->isEnabled());
    EXPECT_EQ(f.btnParar->text(), S("Parar"));
    EXPECT_EQ(f.btnFechar->text(), S("Fechar"));
    EXPECT_EQ(f.Button5->text(), S("Gerar LOG"));
    EXPECT_FALSE(f.Button5->isEnabled());
    EXPECT_EQ(f.dtInicio->maxLength(), 7);
    for (QTableView *g : {f.StringGrid1, f.StringGrid2}) {
        SCOPED_TRACE(g->objectName().toStdString());
        EXPECT_EQ(g->model()->columnCount(), 10);
        EXPECT_EQ(g->model()->rowCount(), 0);
        EXPECT_EQ(g->model()->headerData(0, Qt::Horizontal).toString(), S("Código Estação"));
        EXPECT_EQ(g->columnWidth(2), 201);
        EXPECT_EQ(g->editTriggers(), QAbstractItemView::NoEditTriggers);
        // Every heading fits its column ("Código Estaçã" was cut).
        const QFontMetrics letras = g->horizontalHeader()->fontMetrics();
        // The width is compared with the text measured in the header's own font, so the check
        // holds for whatever font the platform gives. It is strict: a column exactly as wide as
        // its heading fails.
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            const QString titulo = g->model()->headerData(c, Qt::Horizontal).toString();
            EXPECT_GT(g->columnWidth(c), letras.horizontalAdvance(titulo)) << titulo.toStdString();
        }
    }
}

class FrmImportarTXTBanco : public BancoFunceme {
protected:
    // Counts one row per station and month. Runs within a test add to the same table, so later
    // expectations are written as the earlier total plus what the new run brings.
    int Importados()
    {
        return ContarPrincipal(S("SELECT COUNT(*) FROM Chuvas WHERE Importado = ?"), {AREA_IMPORTADO});
    }
};

TEST_F(FrmImportarTXTBanco, AConfirmedPathScansBothGridsWithRedMarksAndImportsTheCompatibleStations)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    PrepararExemplo();
    TCaixasGravadas caixas;
    TFrmImportarTXT f;
    f.show();
    // Qt gives keyboard focus only inside the active window, and offscreen nothing activates one
    // by itself. Without this, focusWidget() and the loss of focus checked below would not work.
    QApplication::setActiveWindow(&f);
    f.Edit1->setFocus();
    // Typing scans nothing and says nothing of the prefixes.
    QTest::keyClicks(f.Edit1, Dados());
    EXPECT_TRUE(caixas.chamadas.isEmpty());
    EXPECT_EQ(f.ListBox1->count(), 0);
    // The scan runs inside the key event, so its results can be read on the next lines without
    // waiting.
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    EXPECT_TRUE(caixas.chamadas.isEmpty());
    EXPECT_FALSE(f.Rodando());  // Enter never starts an import
    EXPECT_EQ(Itens(f.ListBox1),
              (QStringList{S("0123.txt"), S("1001.txt"), S("2002.txt"), S("3003.txt"), S("4004.txt"), S("5005.txt")}));
    EXPECT_EQ(Itens(f.ListBox2), QStringList{S("2002.txt")});
    EXPECT_EQ(f.lblQtdArquivos->text(), S("6"));
    EXPECT_EQ(f.lblQtdSemEstacao->text(), S("1"));
    // These two labels match the rows of the grids, not the files. Five of the six files have a
    // station, yet they give 3 + 3 = 6 rows, because 0123.txt meets both a compatible and an
    // incompatible station.
    EXPECT_EQ(f.lblQtdCompativeis->text(), S("3"));
    EXPECT_EQ(f.lblQtdIncompativeis->text(), S("3"));
    EXPECT_TRUE(f.Button5->isEnabled());

    // The grids show the models: red where the incompatible row differs.
    QAbstractItemModel *m = f.StringGrid2->model();
    EXPECT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->data(m->index(0, 6)).toString(), S("-3,75"));
    EXPECT_EQ(m->data(m->index(0, 7)).toString(), S("-3,74"));
    // A difference of 0,01 (-3,75 against -3,74) is enough for the red mark. Where nothing differs
    // the model returns an invalid variant, which leaves the view its normal text colour.
    EXPECT_EQ(m->data(m->index(0, 6), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(m->data(m->index(0, 4), Qt::ForegroundRole).isValid());
    EXPECT_EQ(f.StringGrid1->model()->rowCount(), 3);
    Capturar(f, S("FrmImportarTXT.png"));

    // Leaving the field with the same path does not scan again.
    f.ListBox1->clear();
    // The list was emptied by hand so that a second scan would show itself by filling it with six
    // names again. The focus check after this proves that the field was really left; otherwise the
    // zero would mean nothing.
    f.dtInicio->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), f.dtInicio);
    EXPECT_EQ(f.ListBox1->count(), 0);

    // The list box is still empty here and the import nevertheless brings all its files, so it
    // works from the result of the scan and not from the items shown.
    f.Button2->click();
    EXPECT_TRUE(f.Label13->isVisible());
    EXPECT_FALSE(f.Button2->isEnabled());
    // The run ends through an event, so the label and buttons above are read before the loop
    // turns. An assertion is used because the memo and the counts below are only complete once the
    // run is over.
    ASSERT_TRUE(EsperarFim(f));
    const QStringList memo = f.memMsg->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(memo.last(), S("Fim da importação.")) << memo.join('\n').toStdString();
    // The folder the user chose, not the program's intermediate file.
    EXPECT_TRUE(memo.contains(QDir::toNativeSeparators(QDir::cleanPath(Dados())) + S(" importado.")))
        << memo.join('\n').toStdString();
    EXPECT_FALSE(memo.join('\n').contains(f.Intermediario())) << memo.join('\n').toStdString();
    // 0123.txt for 30002 (12 months), 1001.txt for 30001 (24), 5005.txt for 30005 (12).
    EXPECT_EQ(Importados(), 48);
    // Station 30003 is one of the incompatible ones. With the box unticked only the station is
    // skipped, so 0123.txt still brings its months for the compatible 30002.
    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Chuvas WHERE EstacaoCodigo = ?"), {30003}), 0);
    EXPECT_FALSE(f.Label13->isVisible());
    EXPECT_TRUE(f.Button2->isEnabled());
    EXPECT_FALSE(f.btnParar->isEnabled());
    EXPECT_TRUE(caixas.chamadas.isEmpty());

    // With "Não importar…" 0123.txt is left out: it met an incompatible station.
    f.ChkNaoImporta->setChecked(true);
    f.Button2->click();
    ASSERT_TRUE(EsperarFim(f));
    // The second run adds rows for months already imported instead of replacing them: 24 from
    // 1001.txt and 12 from 5005.txt make the 36. Station 30002 keeps just the 12 of the first run.
    EXPECT_EQ(Importados(), 48 + 36);
    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Chuvas WHERE EstacaoCodigo = ?"), {30002}), 12);
}

TEST_F(FrmImportarTXTBanco, APathThatNamesNothingIsSaidOnceAndTheChooserScansItsFolder)
{
    PrepararExemplo();
    DialogosGuardadosTXT dialogos;
    TCaixasGravadas caixas;
    TFrmImportarTXT f;
    dialogos.Ligar(f);
    f.show();
    QApplication::setActiveWindow(&f);
    f.Edit1->setFocus();
    QTest::keyClicks(f.Edit1, Dados(S("nada")));
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    // Leaving the field after Enter gives the same wrong path a second chance to be reported; the
    // single recorded box shows that it is not.
    f.dtInicio->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), f.dtInicio);
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem, S("Caminho inválido."));
    EXPECT_FALSE(f.Button5->isEnabled());

    // A file's path scans its folder.
    f.Edit1->setText(Dados(S("1001.txt")));
    // Confirming by a direct call needs neither the focus nor an active window, unlike the key
    // presses above.
    f.ConfirmarCaminho(true);
    EXPECT_EQ(f.ListBox1->count(), 6);

    dialogos.Pasta = Pasta(S("vazia"));
    // The folder has to exist, or the path would be refused as invalid instead of being scanned
    // and found empty.
    ASSERT_TRUE(QDir().mkpath(dialogos.Pasta));
    f.Button1->click();
    EXPECT_EQ(f.Edit1->text(), dialogos.Pasta);
    // An empty folder is a valid scan: it replaces the six files of the previous one, empties both
    // grids and sets the counters to zero, without a new message. The one box still recorded is
    // from the path typed first.
    EXPECT_EQ(f.ListBox1->count(), 0);
    EXPECT_EQ(f.StringGrid1->model()->rowCount() + f.StringGrid2->model()->rowCount(), 0);
    EXPECT_EQ(f.lblQtdArquivos->text(), S("0"));
    EXPECT_EQ(f.lblQtdCompativeis->text(), S("0"));
    EXPECT_EQ(caixas.chamadas.size(), 1);

    // A folder the scan cannot read says so.
    Arquivo(S("leia-me.txt"), {S("x")});
    // One file whose name is not a station number is enough for the scan to report an error,
    // although the six others in the folder are well named.
    f.Edit1->setText(Dados());
    f.ConfirmarCaminho(true);
    ASSERT_EQ(caixas.chamadas.size(), 2);
    EXPECT_EQ(caixas.chamadas[1].mensagem,
              S("Erro na leitura dos arquivos.\nO nome do arquivo \"leia-me.txt\" não é o número de um posto."));
}

// A station whose municipality the user has just typed (still in Registros
// Novos): the grid names the municipality, the line above it says what to do.
TEST_F(FrmImportarTXTBanco, TheGridNamesAMunicipalityKeptInRegistrosNovos)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    PrepararExemplo();
    // The station must be stored before the path is confirmed, because the rows checked below come
    // from that scan.
    EstacaoComMunicipioNovo();
    TCaixasGravadas caixas;
    TFrmImportarTXT f;
    f.resize(1100, 700);
    f.show();
    f.Edit1->setText(Dados());
    f.ConfirmarCaminho(true);
    EXPECT_TRUE(caixas.chamadas.isEmpty());
    QAbstractItemModel *m = f.StringGrid1->model();
    // The row is looked up by station code so that the test does not depend on the order of the
    // grid. It stays -1 when the station is missing, and the assertion then stops the test before
    // an invalid index is read.
    int linha = -1;
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->data(m->index(r, 0)).toString() == S("30030"))
            linha = r;
    ASSERT_GE(linha, 0);
    EXPECT_EQ(m->headerData(9, Qt::Horizontal).toString(), S("Município (Tarvo)"));
    EXPECT_EQ(m->data(m->index(linha, 9)).toString(), S("Fortaleza"));
    EXPECT_FALSE(m->data(m->index(linha, 9), Qt::ForegroundRole).isValid());
    EXPECT_TRUE(f.lblSemEstacaoOutraArea->isVisible());
    EXPECT_TRUE(f.lblSemEstacaoOutraArea->text().contains(S("o município 2399 da estação 30030")))
        << f.lblSemEstacaoOutraArea->text().toStdString();
    // The municipality is in the last of the ten columns, which may lie outside the visible part,
    // so it is brought into view for the picture. The checks above read the model and do not
    // depend on scrolling.
    f.StringGrid1->scrollTo(m->index(linha, 9));
    Capturar(f, S("funceme-municipio-em-novos.png"));
}

TEST_F(FrmImportarTXTBanco, AStartMonthAloneIsRefusedAndTheWindowIsReadyAgain)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    PrepararExemplo();
    TCaixasGravadas caixas;
    TFrmImportarTXT f;
    f.show();
    f.Edit1->setText(Dados());
    f.ConfirmarCaminho(true);
    struct Caso {
        const char *inicio;
        const char *fim;
        const char *mensagem;
    };
    // A start without an end gets the same message as a start after the end. 13/2005 has no end
    // either, but it is not a month and gets the general import error instead.
    const Caso casos[] = {
        {"03/2005", "", "Informar a data de inicio maior que a data final."},
        {"06/2005", "05/2005", "Informar a data de inicio maior que a data final."},
        {"13/2005", "", "Erro na importação dos registros, verifique os dados importados."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.inicio) + " - " + c.fim);
        // Emptied on each pass, so that the size of 1 counts the box of this case alone.
        caixas.chamadas.clear();
        f.dtInicio->setText(S(c.inicio));
        f.dtFim->setText(S(c.fim));
        f.Button2->click();
        ASSERT_EQ(caixas.chamadas.size(), 1);
        EXPECT_EQ(caixas.chamadas[0].mensagem, S(c.mensagem));
        // A refusal is complete when click() returns, so no wait is needed here, unlike after an
        // accepted import.
        EXPECT_FALSE(f.Rodando());
        EXPECT_FALSE(f.Label13->isVisible());
        EXPECT_TRUE(f.Button2->isEnabled());
    }
    EXPECT_EQ(Importados(), 0);

    // An end month alone imports every month.
    caixas.chamadas.clear();
    f.dtInicio->clear();
    // The end month alone does not limit anything: the total is the same 48 as in an import
    // without a period, not just the months up to May 2005.
    f.dtFim->setText(S("05/2005"));
    f.Button2->click();
    ASSERT_TRUE(EsperarFim(f));
    EXPECT_TRUE(caixas.chamadas.isEmpty());
    EXPECT_EQ(Importados(), 48);
    // Both months: March to May 2005 of the three stations.
    f.dtInicio->setText(S("03/2005"));
    // The end field still holds 05/2005 from the previous run. Both limits are included, so March,
    // April and May for three stations give the 9 new rows.
    f.Button2->click();
    ASSERT_TRUE(EsperarFim(f));
    EXPECT_EQ(Importados(), 48 + 9);
}

// A path typed but never confirmed is not scanned while the window goes:
// the field loses its focus as the window closes, which confirms nothing.
TEST_F(FrmImportarTXTBanco, ClosingWithATypedPathScansNothing)
{
    PrepararExemplo();
    TCaixasGravadas caixas;
    {
        // The window has its own block so that it is destroyed before the recorded boxes are
        // checked, which covers whatever its closing and destruction might trigger.
        TFrmImportarTXT f;
        f.show();
        QApplication::setActiveWindow(&f);
        f.Edit1->setFocus();
        // The path names nothing on purpose: had it been confirmed, it would have raised the
        // invalid path message, so an empty record proves that it was not.
        QTest::keyClicks(f.Edit1, Dados(S("nada")));
        ASSERT_EQ(QApplication::focusWidget(), f.Edit1);
    }
    EXPECT_TRUE(caixas.chamadas.isEmpty());
}

TEST_F(FrmImportarTXTBanco, ImportarBeforeAScanImportsNothingAndAFailedConversionSaysSo)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    PrepararExemplo();
    TCaixasGravadas caixas;
    TFrmImportarTXT f;
    f.show();
    // With nothing scanned the run still goes through its normal course and ends with the usual
    // last line, without a message box.
    f.Button2->click();
    ASSERT_TRUE(EsperarFim(f));
    EXPECT_EQ(f.memMsg->toPlainText().split(QLatin1Char('\n')).last(), S("Fim da importação."));
    EXPECT_TRUE(caixas.chamadas.isEmpty());
    EXPECT_EQ(Importados(), 0);

    // A file that went away after the scan: the conversion fails, nothing is
    // imported, and the window is ready again.
    f.Edit1->setText(Dados());
    f.ConfirmarCaminho(true);
    // The scan has already listed 5005.txt, so the import still expects it. Its absence stops the
    // whole conversion: the stations of the files that remain get no rows either.
    ASSERT_TRUE(QFile::remove(Dados(S("5005.txt"))));
    f.Button2->click();
    ASSERT_TRUE(EsperarFim(f));
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem, S("Erro na importação dos registros, verifique os dados importados."));
    EXPECT_TRUE(f.memMsg->toPlainText().contains(S("ERRO: não foi possível converter")));
    EXPECT_EQ(Importados(), 0);
    EXPECT_FALSE(f.Label13->isVisible());
    EXPECT_TRUE(f.Button2->isEnabled());
}

TEST_F(FrmImportarTXTBanco, GerarLogWritesTheReportWithCrLf)
{
    PrepararExemplo();
    DialogosGuardadosTXT dialogos;
    TCaixasGravadas caixas;
    TFrmImportarTXT f;
    dialogos.Ligar(f);
    f.Edit1->setText(Dados());
    f.ConfirmarCaminho(true);
    // Cancelled: nothing written.
    f.Button5->click();
    // The name is offered even when the dialog is then cancelled, so it can be checked before any
    // file exists.
    EXPECT_EQ(dialogos.Proposto, S("Funceme 190507.log"));
    dialogos.Log = Pasta(S("relatorio.log"));
    EXPECT_FALSE(QFileInfo::exists(dialogos.Log));
    f.Button5->click();
    QFile log(dialogos.Log);
    // Opened without QIODevice::Text, so that the line ends are compared as they were written and
    // not translated on reading.
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray bytes = log.readAll();
    // The report is its lines joined by CR LF, with one more at the end, in UTF-8. This compares
    // the file only with the window's own lines, so the two checks that follow pin down literal
    // content as well.
    EXPECT_EQ(bytes, (f.Associacao().LinhasLog().join(S("\r\n")) + S("\r\n")).toUtf8());
    EXPECT_TRUE(bytes.startsWith(S("Arquivos não importados:\r\n  \r\n2002.txt\r\n  \r\n  \r\n").toUtf8()));
    EXPECT_EQ(bytes.count("------ ESTAÇÃO ------"), 3);
    EXPECT_TRUE(caixas.chamadas.isEmpty());
}

TEST(ComandoImportarFunceme, SubmenuEntryOpensTheWindowForTechnicians)
{
    BancoComLinhas b;
    const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
    TFormBanco explorador;
    explorador.Preparar();
    explorador.AtualizarComandos();
    EXPECT_FALSE(explorador.AcImportarFunceme->isEnabled());
    const TUsuarioGuardado tecnico(NIVEL_USUARIO_TECNICO);
    // The command's state is worked out again after the change of user, before it is read.
    explorador.AtualizarComandos();
    ASSERT_TRUE(explorador.AcImportarFunceme->isEnabled());
    EXPECT_EQ(explorador.AcImportarFunceme->text(),
              S("Fundação Cearense de Meteorologia e Recursos Hídricos (FUNCEME)"));
    EXPECT_TRUE(explorador.mmiImportarEntidades->actions().contains(explorador.AcImportarFunceme));
    bool aberta = false;
    // Set before the trigger because trigger() does not return while the modal window is open; the
    // timer fires in that window's event loop, inspects it and closes it. If the timer finds
    // another window or none, aberta stays false and the last check fails too.
    QTimer::singleShot(0, [&] {
        auto *f = qobject_cast<TFrmImportarTXT *>(QApplication::activeModalWidget());
        if (!f) {
            ADD_FAILURE() << "no FUNCEME import window";
            return;
        }
        aberta = f->isModal();
        f->btnFechar->click();
    });
    explorador.AcImportarFunceme->trigger();
    EXPECT_TRUE(aberta);
}

} // namespace
