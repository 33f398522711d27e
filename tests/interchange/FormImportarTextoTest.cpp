// The agency text import dialog driven offscreen: texts and enabling, a run
// that converts and imports with its intermediate database in the dialog's own
// folder, a missing file's warning box, Stop during the conversion, the
// grain-size question, and the explorer's command.
#include "interchange/FormImportarTexto.h"
#include "interchange/JanelasTrabalhoTeste.h"
#include "interchange/FormProcPelvorin.h"
#include "interchange/logic/ImportacaoTexto.h"

#include "interchange/logic/ExportacaoTeste.h"
#include "shell/logic/ExploradorTeste.h"

#include "common/CapturasTeste.h"
#include "common/CaixasGravadas.h"
#include "common/UsuarioTeste.h"
#include "shell/FormBanco.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include "common/TextoTeste.h"

namespace {

// Record 05 of the agency files: a month of daily stage, day 1 given.
QString R05(int codigo, int mes, int ano, int cota)
{
    // Fixed columns: type (2), code (8, zero padded), a space, month (2), year (4), then 4 for
    // each day. R05(100, 1, 2000, 100) starts "0500000100 012000 100".
    QString s = QStringLiteral("05") + QString::asprintf("%08d", codigo) + QLatin1Char(' ')
                + QString::asprintf("%02d", mes) + QString::number(ano);
    // The width 4 only pads on the left and never cuts. A stage above 9999 would take five
    // characters and push the later days out of their columns; the largest one here is 3099.
    s += QStringLiteral("%1").arg(cota, 4);
    // All 31 day columns are written, even for a short month, so a record is 17 + 31 * 4 = 141
    // characters long.
    for (int d = 2; d <= 31; ++d)
        s += QStringLiteral("    ");
    return s;
}

TEST(FormImportarTexto, TextsEnablingAndHiddenOptions)
{
    TFormImportarTexto f;
    EXPECT_EQ(f.Modo(), S(".txt"));
    EXPECT_EQ(f.windowTitle(), S("Importar"));
    EXPECT_EQ(f.gbArquivo->title(), S("Arquivo de Intercâmbio"));
    EXPECT_EQ(f.gbStatus->title(), S("Status da Importação"));
    EXPECT_EQ(f.btnImportar->text(), S("&Importar"));
    EXPECT_TRUE(f.btnImportar->isDefault());
    EXPECT_FALSE(f.btnImportar->isEnabled());
    EXPECT_FALSE(f.btnParar->isEnabled());
    // A child of a hidden window reports isVisible() false, so the window is shown first.
    // Otherwise the three checks below would pass whatever the dialog hides.
    f.show();
    EXPECT_FALSE(f.gbStatus->isVisible());
    EXPECT_FALSE(f.chkBruto->isVisible());
    EXPECT_FALSE(f.chkRepetido->isVisible());
    EXPECT_FALSE(f.chkBruto->isChecked());
    EXPECT_FALSE(f.chkRepetido->isChecked());
    // Spaces alone do not count as a path, so the button stays disabled until there is some other
    // character.
    f.edtCaminhoArq->setText(S("   "));
    EXPECT_FALSE(f.btnImportar->isEnabled());
    f.edtCaminhoArq->setText(S("a.txt"));
    EXPECT_TRUE(f.btnImportar->isEnabled());
    // Qt separates file dialog filters with ";;" and starts on the first one, so the order is
    // checked too: the filter that takes both extensions comes first.
    EXPECT_EQ(FILTROS_IMPORTAR_TEXTO.split(S(";;")),
              (QStringList{S("Tipo de Arquivo (*.txt *.dat)"), S("Arquivos texto (*.txt)"),
                           S("Arquivos de dados (*.dat)")}));
    EXPECT_EQ(f.frmProc->windowTitle(), S("Aguarde..."));
    EXPECT_EQ(f.frmProc->lblMensagem->text(), S("Gerando Banco de Dados intermediário. Aguarde...."));
    // The intermediate database lies in a folder of the dialog's own.
    EXPECT_EQ(QFileInfo(f.Intermediario()).fileName(), S("pelvorin.db"));
    // The file name is fixed, so directly in the temporary folder two dialogs would share one
    // pelvorin.db.
    EXPECT_NE(QFileInfo(f.Intermediario()).absolutePath(), QDir(QDir::tempPath()).absolutePath());
}

// Gives the tests an agency file of any length and a count of what reached the Importados area of
// the fixture's database.
class FormImportarTextoBanco : public BancoExportacao {
protected:
    QString Texto(int meses)
    {
        QStringList linhas;
        // Each line is a month of its own, so a file never repeats a record: m = 0 gives 01/2000
        // with stage 100, m = 13 gives 02/2001 with stage 113.
        for (int m = 0; m < meses; ++m)
            linhas << R05(100, m % 12 + 1, 2000 + m / 12, 100 + m);
        const QString caminho = Pasta(S("agencia.txt"));
        QFile f(caminho);
        // EXPECT and not ASSERT, because an ASSERT can only be used in a function that returns
        // void. The file is flushed and closed when f goes out of scope, before the caller uses
        // the path.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(linhas.join(QLatin1Char('\n')).toUtf8() + '\n');
        return caminho;
    }
    // Counts over the whole table, so the number adds up over the runs of one test. A query that
    // fails is reported and then gives 0.
    int Importados()
    {
        QSqlQuery q(Banco()->Conexao());
        EXPECT_TRUE(q.exec(S("SELECT COUNT(*) FROM Cotas WHERE Importado = 1")) && q.next());
        return q.value(0).toInt();
    }
};

TEST_F(FormImportarTextoBanco, RunConvertsAndImportsAndTheIntermediateGoesWithTheDialog)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    // Kept outside the block so that the path is still known after the dialog is destroyed.
    QString intermediario;
    {
        TFormImportarTexto f;
        f.show();
        const QString texto = Texto(2);
        f.edtCaminhoArq->setText(texto);
        f.btnImportar->click();
        // Checked before any wait: the status group, hidden at the start, appears as soon as the
        // run begins.
        EXPECT_TRUE(f.gbStatus->isVisible());
        // The memo, the counters and the database are only worth reading once the run has ended,
        // so a timeout stops the test here.
        ASSERT_TRUE(EsperarFim(f));
        const QStringList memo = Memo(f);
        intermediario = f.Intermediario();
        // Two lines in the file make two records: the blank days of each month add none.
        EXPECT_TRUE(memo.contains(S("2 registros de Cotas importados."))) << memo.join('\n').toStdString();
        // The user's file, not the program's intermediate one.
        EXPECT_TRUE(memo.contains(texto + S(" importado."))) << memo.join('\n').toStdString();
        EXPECT_FALSE(memo.join('\n').contains(intermediario)) << memo.join('\n').toStdString();
        EXPECT_EQ(memo.last(), S("Fim da importação."));
        EXPECT_FALSE(f.frmProc->isVisible());
        EXPECT_EQ(f.frmProc->lblLinhas->text(), S("2"));
        EXPECT_EQ(f.frmProc->lblProcessadas->text(), S("2"));
        EXPECT_EQ(Importados(), 2);
        // The end of the run does not remove the intermediate file; it lasts as long as the
        // dialog.
        EXPECT_TRUE(QFileInfo::exists(intermediario));
        Capturar(f, S("FormImportarTexto.png"));

        // A second run appends below the first and imports the file again.
        f.btnImportar->click();
        ASSERT_TRUE(EsperarFim(f));
        EXPECT_EQ(Memo(f).filter(S("2 registros de Cotas importados.")).size(), 2);
        // The second run adds its rows beside the first ones and replaces nothing: 2 + 2 = 4.
        EXPECT_EQ(Importados(), 4);
    }
    EXPECT_FALSE(QFileInfo::exists(intermediario));
}

TEST_F(FormImportarTextoBanco, AMissingFileShowsTheCauseInAWarningBox)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    // Created before the click, so that the box is recorded in chamadas and does not wait for a
    // user.
    TCaixasGravadas caixas;
    TFormImportarTexto f;
    f.show();
    f.edtCaminhoArq->setText(Pasta(S("faltando.txt")));
    f.btnImportar->click();
    // A run that fails still reports its end, so the wait is the same as for a good one.
    ASSERT_TRUE(EsperarFim(f));
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].icone, TIconeCaixa::Aviso);
    EXPECT_TRUE(caixas.chamadas[0].mensagem.contains(S("faltando.txt"))) << caixas.chamadas[0].mensagem.toStdString();
    EXPECT_TRUE(Memo(f).filter(S("Importanto")).isEmpty());
    EXPECT_EQ(Importados(), 0);
}

TEST_F(FormImportarTextoBanco, StopDuringTheConversionImportsNothing)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    TFormImportarTexto f;
    f.show();
    // 3000 months run from 01/2000 to 12/2249. A file of a few lines could be converted before the
    // Stop click arrives.
    f.edtCaminhoArq->setText(Texto(3000));
    f.btnImportar->click();
    // click() does nothing on a disabled button, so this also needs the click on Importar to have
    // enabled Parar already. No events are handled between the two clicks.
    f.btnParar->click();
    ASSERT_TRUE(EsperarFim(f));
    const QStringList memo = Memo(f);
    EXPECT_EQ(memo.last(), S("Importação abortada."));
    EXPECT_TRUE(memo.filter(S("Importanto")).isEmpty()) << memo.join('\n').toStdString();
    EXPECT_EQ(Importados(), 0);
}

TEST_F(FormImportarTextoBanco, GrainSizeLinesAreSavedOnlyOnYes)
{
    QStringList perguntas;
    bool resposta = false;
    TFormImportarTexto f;
    // The replacement reads resposta by reference at each call, so changing the variable below
    // changes the next answer. The variables it captures are declared before the dialog and
    // outlive it.
    f.Perguntar = [&](QWidget *, const QString &p) {
        perguntas << p;
        return resposta;
    };
    const QString destino = Pasta(S("ErrosGranulometria.txt"));
    f.EscolherArquivoErros = [&](QWidget *) { return destino; };
    f.SalvarErrosGranulometria({S("linha 1"), S("linha 2")});
    // The answer was no, so nothing was written, although the chooser would have given a path.
    EXPECT_FALSE(QFileInfo::exists(destino));
    resposta = true;
    f.SalvarErrosGranulometria({S("linha 1"), S("linha 2")});
    // The question is asked at each call and an earlier answer is not remembered: one entry for
    // the no, one for the yes.
    EXPECT_EQ(perguntas, (QStringList{S("Existem erros nos dados da Granulometria.\n\rDeseja salvar em arquivo?"),
                                      S("Existem erros nos dados da Granulometria.\n\rDeseja salvar em arquivo?")}));
    QFile arquivo(destino);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // The newline after the last line would give an empty last part, which SkipEmptyParts drops.
    EXPECT_EQ(QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{S("linha 1"), S("linha 2")}));
}

// The grain-size errors file is written as every file the user names: the
// open database (or its -wal) is refused and stays as it was, and an existing
// file is replaced whole, with no temporary left beside it.
TEST_F(FormImportarTextoBanco, GrainSizeLinesNeverGoOverTheOpenDatabase)
{
    QString destino;
    // Opens the file anew at each call, so it reads what is on disk now. A file that cannot be
    // opened gives an empty array.
    const auto bytes = [](const QString &caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    TFormImportarTexto f;
    f.Perguntar = [](QWidget *, const QString &) { return true; };
    f.EscolherArquivoErros = [&](QWidget *) { return destino; };
    const QString banco = Banco()->FonteDados;
    const QByteArray antes = bytes(banco);
    // Without this, two failed reads would compare equal and the check after each attempt would
    // prove nothing.
    ASSERT_FALSE(antes.isEmpty());
    // SQLite keeps committed changes in the -wal file until they are copied to the main one, so
    // writing over it can lose data as well.
    for (const QString &alvo : {banco, banco + S("-wal")}) {
        SCOPED_TRACE(alvo.toStdString());
        // A new recorder for each target, so that the count of one box belongs to this attempt
        // alone.
        TCaixasGravadas caixas;
        destino = alvo;
        f.SalvarErrosGranulometria({S("linha 1")});
        ASSERT_EQ(caixas.chamadas.size(), 1);
        EXPECT_TRUE(caixas.chamadas[0].mensagem.contains(S("é o banco de dados aberto")))
            << caixas.chamadas[0].mensagem.toStdString();
        EXPECT_EQ(bytes(banco), antes);
    }

    destino = Pasta(S("Erros.txt"));
    {
        QFile velho(destino);
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        // The old text has 40 bytes and the new one 16, so writing in place without truncating
        // would leave a visible tail.
        velho.write("um texto antigo e mais longo que o novo\n");
    }
    f.SalvarErrosGranulometria({S("linha 1"), S("linha 2")});
    EXPECT_EQ(bytes(destino), QByteArray("linha 1\nlinha 2\n"));
    // The name looked for starts with a dot. Without QDir::Hidden such files are not listed on
    // Unix and the check could not fail.
    EXPECT_TRUE(QDir(Pasta(QString())).entryList({S(".Erros.txt*")}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST(ComandoImportarPelvorin, SubmenuCommandOpensTheDialogForTechnicians)
{
    BancoComLinhas b;
    const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
    TFormBanco explorador;
    explorador.Preparar();
    explorador.AtualizarComandos();
    EXPECT_FALSE(explorador.acImportarPELVORIN->isEnabled());
    const TUsuarioGuardado tecnico(NIVEL_USUARIO_TECNICO);
    // The enabled state follows the user level only when the commands are updated, so this is
    // called again after the level changes.
    explorador.AtualizarComandos();
    ASSERT_TRUE(explorador.acImportarPELVORIN->isEnabled());
    EXPECT_EQ(explorador.acImportarPELVORIN->text(), S("Arquivos Texto da PELVORIN..."));
    EXPECT_EQ(explorador.acImportarPELVORIN->toolTip(), S("Importar"));
    EXPECT_EQ(explorador.acImportarPELVORIN->statusTip(), S("Importa arquivos de texto da PELVORIN"));
    bool noSubmenu = false;
    for (QMenu *m : explorador.findChildren<QMenu *>())
        if (m->title() == S("Importar Arquivos das Entidades"))
            noSubmenu = m->actions().contains(explorador.acImportarPELVORIN);
    EXPECT_TRUE(noSubmenu);
    QString modo;
    // trigger() does not return while the modal dialog is open. The timer is set before it and
    // fires inside the dialog's own event loop, the only place where the test can reach the
    // dialog.
    QTimer::singleShot(0, [&] {
        auto *f = qobject_cast<TFormImportarTexto *>(QApplication::activeModalWidget());
        if (!f) {
            ADD_FAILURE() << "no agency text import dialog";
            return;
        }
        modo = f->Modo();
        // Closing the dialog ends its loop and lets trigger() return; otherwise the test would
        // hang.
        f->btnFechar->click();
    });
    explorador.acImportarPELVORIN->trigger();
    EXPECT_EQ(modo, S(".txt"));
}

} // namespace
