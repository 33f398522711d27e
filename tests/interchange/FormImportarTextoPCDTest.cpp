// The data-logger import dialog driven offscreen: texts, types and their
// layouts, the choice of files, the types that cannot be imported, a run that
// converts, logs and imports, Stop, and the explorer's command.
#include "interchange/FormImportarTextoPCD.h"
#include "interchange/JanelasTrabalhoTeste.h"
#include "interchange/logic/ImportacaoPCD.h"
#include "interchange/logic/ImportarThread.h"

#include "interchange/logic/ExportacaoTeste.h"
#include "shell/logic/ExploradorTeste.h"

#include "common/CaixasGravadas.h"
#include "common/CapturasTeste.h"
#include "common/UsuarioTeste.h"
#include "shell/FormBanco.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QPointer>
#include <QThread>
#include <QTimeZone>
#include <QTimer>

#include <atomic>
#include "common/TextoTeste.h"

namespace {

// The open dialog and clock a test gives a dialog; it outlives the dialogs
// it is set on.
class DialogosGuardados {
public:
    QStringList Arquivos;

    void Ligar(TFormImportarTextoPCD &f)
    {
        f.EscolherArquivos = [this](QWidget *) { return Arquivos; };
        f.Agora = [] { return QDateTime(QDate(2026, 12, 13), QTime(19, 5, 7)); };
    }
};

TEST(FormImportarTextoPCD, TextsTypesAndTheirLayouts)
{
    TFormImportarTextoPCD f;
    EXPECT_EQ(f.Modo(), S(".txt"));
    EXPECT_EQ(f.windowTitle(), S("Importar"));
    EXPECT_EQ(f.gbArquivo->title(), S("Arquivo de Intercâmbio"));
    EXPECT_EQ(f.gbStatus->title(), S("Status da Importação"));
    EXPECT_EQ(f.lblCaminhoArq->text(), S("Nome do arquivo:"));
    EXPECT_EQ(f.lblTipoArquivo->text(), S("Selecione o tipo de arquivo:"));
    EXPECT_EQ(f.lblpadrao->text(), S("Formato dos Arquivos :"));
    EXPECT_EQ(f.btnImportar->text(), S("&Importar"));
    EXPECT_TRUE(f.btnImportar->isDefault());
    EXPECT_FALSE(f.btnImportar->isEnabled());
    EXPECT_FALSE(f.btnParar->isEnabled());
    EXPECT_TRUE(f.LstFormato->font().bold());
    EXPECT_EQ(f.CbxTipoArquivo->currentText(), S("Selecione"));
    QStringList tipos;
    for (int i = 0; i < f.CbxTipoArquivo->count(); ++i)
        tipos << f.CbxTipoArquivo->itemText(i);
    EXPECT_EQ(tipos, TiposArquivoPCD());
    EXPECT_EQ(f.LstFormato->count(), 0);
    EXPECT_EQ(FILTROS_IMPORTAR_PCD.split(S(";;")),
              (QStringList{S("Tipo de Arquivo (*.txt *.dat *.csv)"), S("Arquivos texto (*.txt)"),
                           S("Arquivos de dados (*.dat)")}));
    EXPECT_EQ(QFileInfo(f.Intermediario()).fileName(), S("pcd.db"));

    // Each type shows its layout; a Vaisala type empties the list; a text
    // that is no type leaves it.
    QStringList ott;
    ASSERT_TRUE(FormatoArquivoPCD(TIPO_PCD_OTT, ott));
    f.CbxTipoArquivo->setCurrentText(TIPO_PCD_OTT);
    EXPECT_EQ(Itens(f.LstFormato), ott);
    f.CbxTipoArquivo->setEditText(S("Outro"));
    EXPECT_EQ(Itens(f.LstFormato), ott);
    f.CbxTipoArquivo->setCurrentText(TIPO_PCD_MAWS);
    EXPECT_EQ(f.LstFormato->count(), 0);
    f.CbxTipoArquivo->setCurrentText(TIPO_PCD_CAMPBELL);
    EXPECT_EQ(f.LstFormato->item(0)->text(), S("- Data-hora (aaaa-mm-dd hh:mm:ss) - entre aspas duplas;"));

    f.CbxTipoArquivo->setCurrentText(TIPO_PCD_OTT);
    f.show();
    EXPECT_FALSE(f.gbStatus->isVisible());
    Capturar(f, S("FormImportarTextoPCD.png"));
}

TEST(FormImportarTextoPCD, ChosenFilesAreShownAndEnableTheImport)
{
    DialogosGuardados dialogos;
    TFormImportarTextoPCD f;
    dialogos.Ligar(f);
    dialogos.Arquivos = {S("/d/pcd/PCD0112345678.txt")};
    f.btnCaminhoArq->click();
    EXPECT_EQ(f.edtCaminhoArq->text(), S("/d/pcd/PCD0112345678.txt"));
    EXPECT_TRUE(f.btnImportar->isEnabled());
    dialogos.Arquivos = {S("/d/pcd/a.txt"), S("/d/pcd/b.dat")};
    f.btnCaminhoArq->click();
    EXPECT_EQ(f.edtCaminhoArq->text(), S("a.txt;b.dat;"));
    EXPECT_EQ(f.Arquivos(), dialogos.Arquivos);
    // A cancelled dialog keeps the files.
    dialogos.Arquivos.clear();
    f.btnCaminhoArq->click();
    EXPECT_EQ(f.Arquivos().size(), 2);
    // The box says what is read: a name typed after the chosen ones is read
    // in their folder, typed paths are read as typed, and a blank box
    // disables the command.
    QTest::keyClicks(f.edtCaminhoArq, S("x"));
    EXPECT_EQ(f.edtCaminhoArq->text(), S("a.txt;b.dat;x"));
    EXPECT_EQ(f.Arquivos(), (QStringList{S("/d/pcd/a.txt"), S("/d/pcd/b.dat"), S("/d/pcd/x")}));
    f.edtCaminhoArq->clear();
    QTest::keyClicks(f.edtCaminhoArq, S("/d/x.txt; /d/y.txt"));
    EXPECT_EQ(f.Arquivos(), (QStringList{S("/d/x.txt"), S("/d/y.txt")}));
    EXPECT_TRUE(f.btnImportar->isEnabled());
    f.edtCaminhoArq->setText(S(" /d/outra pasta/PCD0199999999.txt "));
    EXPECT_EQ(f.Arquivos(), QStringList{S("/d/outra pasta/PCD0199999999.txt")});
    f.edtCaminhoArq->setText(S("  "));
    EXPECT_TRUE(f.Arquivos().isEmpty());
    EXPECT_FALSE(f.btnImportar->isEnabled());
}

class FormImportarTextoPCDBanco : public BancoExportacao {
protected:
    // An Agsolver 1 file of station 12345678 with one reading on each of
    // `dias` days of July 2010.
    QString Agsolver(const QString &nome, int dias)
    {
        QStringList linhas;
        for (int d = 1; d <= dias; ++d)
            linhas << S("2010-07-%1;10:00:00;12,7;15,0;13,2;95,4;1,0;").arg(d, 2, 10, QLatin1Char('0'));
        const QString caminho = Pasta(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(linhas.join(S("\r\n")).toUtf8() + "\r\n");
        return caminho;
    }
    int Importados()
    {
        QSqlQuery q(Banco()->Conexao());
        q.prepare(S("SELECT COUNT(*) FROM Chuvas24 WHERE Importado = ?"));
        q.addBindValue(AREA_IMPORTADO);
        EXPECT_TRUE(q.exec() && q.next());
        return q.value(0).toInt();
    }
};

// A path typed into "Nome do arquivo", with no use of "...", is read as a
// chosen one: the file is converted, logged beside it and imported. A typed
// path that names no file says so in the memo.
TEST_F(FormImportarTextoPCDBanco, ATypedPathIsImported)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    const QString arquivo = Agsolver(S("PCD0133333333.txt"), 3);
    DialogosGuardados dialogos;
    TFormImportarTextoPCD f;
    dialogos.Ligar(f);
    f.show();
    f.CbxTipoArquivo->setCurrentText(TIPO_PCD_AGSOLVER1);
    QTest::keyClicks(f.edtCaminhoArq, arquivo);
    ASSERT_TRUE(f.btnImportar->isEnabled());
    f.btnImportar->click();
    ASSERT_TRUE(EsperarFim(f));
    EXPECT_EQ(Importados(), 3) << f.memMsg->toPlainText().toStdString();
    EXPECT_EQ(f.Log(), Pasta(S("13122026.190507_Log.txt")));
    QFile log(f.Log());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(S("Arquivo :") + arquivo));

    f.CbxTipoArquivo->setCurrentText(TIPO_PCD_CAMPBELL);
    f.edtCaminhoArq->setText(Pasta(S("nao-existe.dat")));
    f.btnImportar->click();
    ASSERT_TRUE(EsperarFim(f));
    EXPECT_TRUE(f.memMsg->toPlainText().contains(S("arquivo nao-existe.dat não importado")))
        << f.memMsg->toPlainText().toStdString();
    EXPECT_EQ(Importados(), 3);
}

TEST_F(FormImportarTextoPCDBanco, TypesThatCannotBeImportedShowTheirMessageAndWriteNothing)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    DialogosGuardados dialogos;
    dialogos.Arquivos = {Agsolver(S("PCD0112345678.txt"), 2)};
    const std::pair<QString, QString> casos[] = {
        {TIPO_PCD_SELECIONE, S("Selecione um formato de arquivo.")},
        {S("Agsolver"), S("Selecione um formato de arquivo.")},
        {TIPO_PCD_HANDAR, S("Tipo de formato não implementado.")},
        {TIPO_PCD_MAWS, S("Tipo de formato não implementado.")},
    };
    for (const auto &[tipo, mensagem] : casos) {
        SCOPED_TRACE(tipo.toStdString());
        TCaixasGravadas caixas;
        TFormImportarTextoPCD f;
        dialogos.Ligar(f);
        f.show();
        f.btnCaminhoArq->click();
        f.CbxTipoArquivo->setEditText(tipo);
        f.btnImportar->click();
        ASSERT_EQ(caixas.chamadas.size(), 1);
        EXPECT_EQ(caixas.chamadas[0].mensagem, mensagem);
        EXPECT_FALSE(f.Rodando());
        EXPECT_FALSE(f.gbStatus->isVisible());
        EXPECT_FALSE(QFileInfo::exists(f.Intermediario()));
        EXPECT_TRUE(f.Log().isEmpty());
    }
    EXPECT_EQ(QDir(Pasta(QString())).entryList({S("*_Log.txt")}), QStringList{});
    EXPECT_EQ(Importados(), 0);
}

TEST_F(FormImportarTextoPCDBanco, RunConvertsLogsBesideTheFirstFileAndImports)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    DialogosGuardados dialogos;
    dialogos.Arquivos = {Agsolver(S("PCD0111111111.txt"), 3), Agsolver(S("PCD0122222222.txt"), 2)};
    TFormImportarTextoPCD f;
    dialogos.Ligar(f);
    f.show();
    f.btnCaminhoArq->click();
    f.CbxTipoArquivo->setCurrentText(TIPO_PCD_AGSOLVER1);
    f.btnImportar->click();
    EXPECT_TRUE(f.gbStatus->isVisible());
    ASSERT_TRUE(EsperarFim(f));
    const QStringList memo = f.memMsg->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(memo.last(), S("Fim da importação.")) << memo.join('\n').toStdString();
    // The user's files (here their folder: two of them), not the program's
    // intermediate file, are named as imported.
    EXPECT_TRUE(memo.contains(QFileInfo(dialogos.Arquivos.first()).absolutePath() + S(" importado.")))
        << memo.join('\n').toStdString();
    EXPECT_TRUE(memo.filter(f.Intermediario()).isEmpty()) << memo.join('\n').toStdString();
    EXPECT_EQ(Importados(), 5);
    EXPECT_EQ(f.Log(), Pasta(S("13122026.190507_Log.txt")));
    QFile log(f.Log());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(texto.startsWith(S("*********** LOG de importação de Dados ***********\r\nArquivo :")
                                 + dialogos.Arquivos[0] + S("\r\nQuantidades de linhas Importadas do Arquivo:3\r\n")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(S("Quantidades de linhas Importadas do Arquivo:2\r\n")));
    EXPECT_TRUE(f.btnImportar->isEnabled());
    EXPECT_FALSE(f.btnParar->isEnabled());
    Capturar(f, S("FormImportarTextoPCD-importado.png"));

    // A second run starts from an empty intermediate database.
    f.btnImportar->click();
    ASSERT_TRUE(EsperarFim(f));
    EXPECT_EQ(Importados(), 10);
    EXPECT_EQ(f.memMsg->toPlainText().split(QLatin1Char('\n')).filter(S("Fim da importação.")).size(), 2);
}

TEST_F(FormImportarTextoPCDBanco, StopDuringTheConversionImportsNothing)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    DialogosGuardados dialogos;
    for (int i = 0; i < 40; ++i)
        dialogos.Arquivos << Agsolver(S("PCD01%1.txt").arg(10000000 + i), 20);
    TFormImportarTextoPCD f;
    dialogos.Ligar(f);
    f.show();
    f.btnCaminhoArq->click();
    f.CbxTipoArquivo->setCurrentText(TIPO_PCD_AGSOLVER1);
    f.btnImportar->click();
    EXPECT_TRUE(f.btnParar->isEnabled());
    f.btnParar->click();
    ASSERT_TRUE(EsperarFim(f));
    const QStringList memo = f.memMsg->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(memo.last(), S("Importação abortada."));
    EXPECT_TRUE(memo.filter(S("importados")).isEmpty()) << memo.join('\n').toStdString();
    EXPECT_EQ(Importados(), 0);
    EXPECT_FALSE(QFileInfo::exists(f.Log()));
}

// "Parar" in the dialog, asked as the memo tells a step of the run: during
// the closing recomputations the import is undone, the memo says so and the
// run ends aborted; once the files are called imported they stay, and the
// run ends as a whole one, saying the stop came after everything was stored.
// Importing again then stores the days once more only where the memo had
// called them imported.
TEST_F(FormImportarTextoPCDBanco, StopEndsAbortedOnlyWhenItStoppedSomething)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    DialogosGuardados dialogos;
    dialogos.Arquivos = {Agsolver(S("PCD0111111111.txt"), 3)};
    const QString nome = QDir::toNativeSeparators(dialogos.Arquivos.first());
    struct Caso {
        const char *nome;
        QString linha;  // the memo line the stop comes with
        QStringList fim;
        int importados;
    };
    const Caso casos[] = {
        {"recalculando", S("Atualizando dados de Chuvas Horárias..."),
         {TAcompanhamento::LinhaErro(LinhaImportacaoDesfeita(nome, S("Operação interrompida pelo usuário."))),
          S("Importação abortada.")},
         0},
        {"depois de gravar", nome + S(" importado."),
         {nome + S(" importado."), S("Parar foi pedido depois que tudo estava gravado: a importação foi concluída."),
          S("Fim da importação.")},
         3},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QSqlQuery q(Banco()->Conexao());
        ASSERT_TRUE(q.exec(S("DELETE FROM Chuvas24")));
        TFormImportarTextoPCD f;
        dialogos.Ligar(f);
        f.show();
        f.btnCaminhoArq->click();
        f.CbxTipoArquivo->setCurrentText(TIPO_PCD_AGSOLVER1);
        // On the worker, as it writes the line: the dialog's Parar.
        QObject::connect(
            &f.Quadro().Acompanhamento(), &TAcompanhamento::Linha, &f,
            [&f, &c](const QString &linha) {
                if (linha == c.linha)
                    f.Quadro().Acompanhamento().PedirParada();
            },
            Qt::DirectConnection);
        f.btnImportar->click();
        ASSERT_TRUE(EsperarFim(f));
        const QStringList memo = Memo(f);
        ASSERT_GE(memo.size(), c.fim.size());
        EXPECT_EQ(memo.mid(memo.size() - c.fim.size()), c.fim) << memo.join('\n').toStdString();
        EXPECT_EQ(Importados(), c.importados);

        f.Quadro().Acompanhamento().disconnect(&f);
        f.btnImportar->click();
        ASSERT_TRUE(EsperarFim(f));
        EXPECT_EQ(Memo(f).last(), S("Fim da importação."));
        EXPECT_EQ(Importados(), c.importados + 3);
    }
}

// A logger file with 100,000 lines that cannot be read among 20,000 good
// full hours, imported in the dialog: the memo names the first 100 and
// counts the rest exactly, the log names every one, and the dialog's thread
// answers during the run: an event posted once the file's lines were told
// is handled while the worker is still at work (before, every line was a
// queued call of its own, handled long after the worker had ended).
TEST_F(FormImportarTextoPCDBanco, AFileOfManyUnreadableLinesKeepsTheDialogAnswering)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    constexpr int BOAS = 20000, RUINS_POR_BOA = 5, RUINS = BOAS * RUINS_POR_BOA;
    const QString arquivo = Pasta(S("toa5.dat"));
    {
        QByteArray texto = "\"TOA5\",\"PCD\",\"CR1000\",\"1234\",\"CR1000.Std.20\",\"CPU:pcd.CR1\",\"5678\",\"Horario\"\r\n"
                           "\"TIMESTAMP\",\"RECORD\",\"Estacao\",\"Batt\",\"PTemp\",\"Pressao\",\"CotaSensor\","
                           "\"CotaDisplay\",\"Chuva\"\r\n";
        const QDateTime inicio(QDate(2010, 1, 1), QTime(0, 0), QTimeZone::utc());
        for (int i = 0; i < BOAS; ++i) {
            texto += "\"" + inicio.addSecs(3600LL * i).toString(S("yyyy-MM-dd HH:mm:ss")).toLatin1()
                     + "\"," + QByteArray::number(i) + ",\"60472235\",13.19,31.72,900,145.5,0,"
                     + QByteArray::number(i % 100) + ".0\r\n";
            for (int k = 0; k < RUINS_POR_BOA; ++k)
                texto += "\"2010-09-31 10:00:00\",0,\"60472235\",13.19,31.72,900,145.5,0,1.0\r\n";
        }
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(texto), texto.size());
    }
    DialogosGuardados dialogos;
    dialogos.Arquivos = {arquivo};
    TFormImportarTextoPCD f;
    dialogos.Ligar(f);
    f.show();
    f.btnCaminhoArq->click();
    f.CbxTipoArquivo->setCurrentText(TIPO_PCD_CAMPBELL);

    // On the worker's thread: once the import of the converted file started
    // (the caption leaves the file's name for a kind of record), after the
    // file's lines were told, an event is posted to the dialog's thread; it
    // notes whether the worker's thread still runs when it is handled.
    const QString nome = QFileInfo(arquivo).fileName();
    std::atomic<bool> postado{false};
    QPointer<QThread> trabalhador;
    bool atendido = false, rodando = false;
    QObject::connect(
        &f.Quadro().Acompanhamento(), &TAcompanhamento::LegendaMudou, &f,
        [&](const QString &legenda) {
            if (legenda.isEmpty() || legenda == nome || postado.exchange(true))
                return;
            trabalhador = QThread::currentThread();
            QMetaObject::invokeMethod(
                &f,
                [&] {
                    atendido = true;
                    rodando = trabalhador && trabalhador->isRunning();
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    f.btnImportar->click();
    ASSERT_TRUE(EsperarFim(f));
    ASSERT_TRUE(atendido) << Memo(f).join('\n').toStdString();
    EXPECT_TRUE(rodando);

    const QStringList memo = Memo(f);
    const QStringList avisos = memo.filter(S("AVISO: "));
    ASSERT_EQ(avisos.size(), AVISOS_PCD_NOMEADOS + 1) << memo.mid(0, 5).join('\n').toStdString();
    // The first lines by number (the third line is the first of them), then the count of the rest.
    EXPECT_EQ(avisos.first(), S("AVISO: linha 4 do arquivo %1 ignorada: a data e hora \"2010-09-31 10:00:00\" não "
                                "existem.")
                                  .arg(nome));
    EXPECT_EQ(avisos.last(), S("AVISO: ") + LinhaMaisNaoLidasPCD(RUINS - AVISOS_PCD_NOMEADOS, nome));
    EXPECT_TRUE(memo.contains(QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath())
                              + S(" importado, exceto %1 linhas que não puderam ser lidas.").arg(RUINS)))
        << memo.mid(memo.size() - 8).join('\n').toStdString();
    EXPECT_EQ(memo.last(), S("Fim da importação."));
    // The log names every line.
    QFile log(f.Log());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_EQ(texto.count(S(": a data e hora \"2010-09-31 10:00:00\" não existem.")), RUINS);
    EXPECT_TRUE(texto.contains(S(" Linha %1: ").arg(2 + BOAS * (RUINS_POR_BOA + 1))));
    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Cotas24 WHERE Importado = ?"), {AREA_IMPORTADO}),
              (BOAS + 23) / 24);
}

TEST(ComandoImportarAutomatico, SubmenuEntryAfterTheAgencyImportOpensTheDialogForTechnicians)
{
    BancoComLinhas b;
    const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
    TFormBanco explorador;
    explorador.Preparar();
    explorador.AtualizarComandos();
    EXPECT_FALSE(explorador.mmiImportarAutomatico->isEnabled());
    const TUsuarioGuardado tecnico(NIVEL_USUARIO_TECNICO);
    explorador.AtualizarComandos();
    ASSERT_TRUE(explorador.mmiImportarAutomatico->isEnabled());
    EXPECT_EQ(explorador.mmiImportarAutomatico->text(), S("Arquivos de Data Logger (PCD)..."));
    EXPECT_EQ(explorador.mmiImportarAutomatico->toolTip(), S("Importar"));
    EXPECT_EQ(explorador.mmiImportarAutomatico->statusTip(),
              S("Importa arquivos de data loggers de estações automáticas"));
    const QList<QAction *> entradas = explorador.mmiImportarEntidades->actions();
    const qsizetype agencia = entradas.indexOf(explorador.acImportarPELVORIN);
    ASSERT_GE(agencia, 0);
    EXPECT_EQ(entradas.value(agencia + 1), explorador.mmiImportarAutomatico);
    QString modo;
    QTimer::singleShot(0, [&] {
        auto *f = qobject_cast<TFormImportarTextoPCD *>(QApplication::activeModalWidget());
        if (!f) {
            ADD_FAILURE() << "no data-logger import dialog";
            return;
        }
        modo = f->Modo();
        f->btnFechar->click();
    });
    explorador.mmiImportarAutomatico->trigger();
    EXPECT_EQ(modo, S(".txt"));
}

} // namespace
