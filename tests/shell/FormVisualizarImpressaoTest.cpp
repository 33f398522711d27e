/*
 * Drives the print preview window and its page counter without a person at the dialogs. A report
 * over an in-memory grid is moved into the window, the window's actions are triggered, and the
 * outcome is read from the status text, the recorded message boxes and the files written to a
 * temporary folder. Two replaceable functions of the window, EscolherArquivoPdf and HaImpressora,
 * stand in for the file picker and the printer lookup. The user level has to be set before the
 * actions are triggered, and each grid is declared before the window so that it outlives the
 * report pointing at it.
 */
#include "shell/FormVisualizarImpressao.h"
#include "shell/RepGrid.h"

#include "core/Usuario.h"

#include "common/ArquivosTeste.h"
#include "common/CaixasGravadas.h"
#include "common/ConexaoArquivoTeste.h"
#include "common/LimiteTamanhoTeste.h"
#include "data/ArquivoTemporario.h"
#include "data/DConsulta.h"
#include "common/CasosTeste.h"
#include "common/UsuarioTeste.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QPrintPreviewWidget>
#include <QStandardItemModel>
#include <gtest/gtest.h>

#include <memory>

TEST(NavegacaoPaginas, NaoPassaDosLimites)
{
    // A new counter is at page 1 of 1, so both moves are refused and the status stays the same.
    TNavegacaoPaginas n;
    n.Anterior();
    n.Proxima();
    EXPECT_EQ(n.Status(), "Página 1 de 1");
    // With three pages: Ultima goes to 3, Proxima stays at 3, Anterior gives 2, Primeira gives 1
    // and the last Anterior stays at 1.
    n.total = 3;
    n.Ultima();
    n.Proxima();
    EXPECT_EQ(n.pagina, 3);
    n.Anterior();
    EXPECT_EQ(n.Status(), "Página 2 de 3");
    n.Primeira();
    n.Anterior();
    EXPECT_EQ(n.pagina, 1);
}

TEST(FormVisualizarImpressao, MostraRelatorioEscondeEReexibePrincipal)
{
    // The page commands are disabled without a user of this level, and trigger() on a disabled
    // QAction does nothing, so the status checks below depend on it.
    const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
    QMainWindow principal;
    principal.show();
    QStandardItemModel m(30, 1);
    for (int i = 0; i < 30; ++i)
        m.setItem(i, 0, new QStandardItem(QString::number(i)));
    auto rel = std::make_unique<TRepGrid>(&m);
    // 30 rows at 10 a page give the 3 pages expected below.
    rel->LinhasPorPagina = 10;
    auto *v = CriarVisualizacao(&principal);
    EXPECT_EQ(VisualizacaoAtual(), v);
    v->MostrarRelatorio(std::move(rel));
    EXPECT_FALSE(principal.isVisible());
    EXPECT_EQ(v->Visualizador()->pageCount(), 3);
    v->acUltPag->trigger();
    EXPECT_EQ(v->TextoStatus(), "Página 3 de 3");
    v->acProxPag->trigger();
    EXPECT_EQ(v->TextoStatus(), "Página 3 de 3");
    v->acPrimPag->trigger();
    EXPECT_EQ(v->TextoStatus(), "Página 1 de 3");
    // The window is deleted by hand because the next two checks are about what its destruction
    // does: the current preview becomes null and the main window is shown again.
    delete v;
    EXPECT_EQ(VisualizacaoAtual(), nullptr);
    EXPECT_TRUE(principal.isVisible());
}

TEST(FormVisualizarImpressao, ComandosPedemLeitor)
{
    const TUsuarioGuardado semUsuario(NIVEL_USUARIO_NENHUM);
    TFormVisualizarImpressao v;
    v.AtualizarCmd();
    EXPECT_FALSE(v.acImprimir->isEnabled());
    EXPECT_FALSE(v.acProxPag->isEnabled());
    EXPECT_TRUE(v.acFechar->isEnabled());
    // Changing the user does not by itself refresh the actions here; AtualizarCmd is called again
    // to recompute them. No report is loaded, so the level alone enables printing.
    const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
    v.AtualizarCmd();
    EXPECT_TRUE(v.acImprimir->isEnabled());
}

namespace {
// A wide grid: station, month and 31 days.
std::unique_ptr<QStandardItemModel> GradeLarga()
{
    auto m = std::make_unique<QStandardItemModel>(3, 33);
    m->setHeaderData(0, Qt::Horizontal, QStringLiteral("Estação"));
    m->setHeaderData(1, Qt::Horizontal, QStringLiteral("Mês"));
    // Columns 0 and 1 are taken, so day d goes to column d + 1: day 1 to column 2 and day 31 to
    // column 32, the last of the 33.
    for (int d = 1; d <= 31; ++d)
        m->setHeaderData(d + 1, Qt::Horizontal, QStringLiteral("Dia %1").arg(d));
    for (int l = 0; l < 3; ++l) {
        // The model takes ownership of each item. Row 0 reads 10100000, 01/2024, then 101 for day
        // 1 up to 131 for day 31.
        m->setItem(l, 0, new QStandardItem(QStringLiteral("1010000%1").arg(l)));
        m->setItem(l, 1, new QStandardItem(QStringLiteral("0%1/2024").arg(l + 1)));
        for (int d = 1; d <= 31; ++d)
            m->setItem(l, d + 1, new QStandardItem(QString::number(100 + d)));
    }
    return m;
}

}  // namespace

TEST(FormVisualizarImpressao, SaveAsPdfProposesTheTitleAndWritesTheReport)
{
    TCaixasGravadas caixas;
    const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
    QTemporaryDir pasta;
    auto m = GradeLarga();
    auto rel = std::make_unique<TRepConsulta>(m.get());
    rel->NomePasta = QStringLiteral("Cotas Médias");
    TFormVisualizarImpressao v;
    QString proposto;
    const QString arquivo = pasta.filePath(QStringLiteral("saida.pdf"));
    // Replaces the file dialog: keeps the proposed name for the check below and answers with a
    // path in the temporary folder.
    v.EscolherArquivoPdf = [&](const QString &nome) {
        proposto = nome;
        return arquivo;
    };
    // The plain pointer is taken before the move, which leaves rel null; it is used later to read
    // TotalPaginas from the report the window now holds.
    TRepConsulta *const exibido = rel.get();
    v.MostrarRelatorio(std::move(rel));
    // In the page menu and on the toolbar.
    EXPECT_EQ(v.acSalvarPdf->text(), QStringLiteral("Salvar como &PDF..."));
    EXPECT_TRUE(v.acSalvarPdf->isEnabled());
    EXPECT_FALSE(v.acSalvarPdf->associatedObjects().isEmpty());
    v.acSalvarPdf->trigger();
    EXPECT_EQ(proposto, QStringLiteral("Consulta a Cotas Médias.pdf"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_GE(exibido->TotalPaginas, 3);  // three column bands
    // Counts the page objects of the PDF. The character after "/Page" is part of each pattern so
    // that the page tree node, "/Type /Pages", is not counted as a page.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page>") +
                  pdf.count("/Type /Page "),
              exibido->TotalPaginas);
    EXPECT_TRUE(caixas.chamadas.isEmpty());
    if (const QByteArray destino = qgetenv("TARVO_PDF_LARGO"); !destino.isEmpty()) {
        // QFile::copy does not overwrite, so a copy from an earlier run has to go first.
        QFile::remove(QString::fromLocal8Bit(destino));
        QFile::copy(arquivo, QString::fromLocal8Bit(destino));  // kept for a look at its pages
    }

    // Cancelled: nothing written.
    QFile::remove(arquivo);
    // An empty name is how the picker reports a cancel. The earlier PDF was removed just above, so
    // a file found afterwards could only come from this call.
    v.EscolherArquivoPdf = [](const QString &) { return QString(); };
    EXPECT_FALSE(v.SalvarComoPdf());
    EXPECT_FALSE(QFileInfo::exists(arquivo));
}

TEST(FormVisualizarImpressao, PdfFileNameFromTheTitle)
{
    // Each character unfit for a file name becomes one hyphen and spaces inside stay: in the
    // second case the slash, the colon and both quotes give four hyphens. A blank title falls back
    // to Relatorio.pdf.
    const struct {
        const char *titulo, *arquivo;
    } casos[] = {
        {"Consulta a Estações", "Consulta a Estações.pdf"},
        {"Cotas 01/2024: \"bruto\"", "Cotas 01-2024- -bruto-.pdf"},
        {"  ", "Relatorio.pdf"},
        {"a\\b*c?d<e>f|g", "a-b-c-d-e-f-g.pdf"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        EXPECT_EQ(TFormVisualizarImpressao::NomeArquivoPdf(QString::fromUtf8(c.titulo)), QString::fromUtf8(c.arquivo));
    }
}

TEST(FormVisualizarImpressao, PrintingWithoutAPrinterSaysSoAndOffersThePdf)
{
    const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
    QTemporaryDir pasta;
    auto m = GradeLarga();
    TFormVisualizarImpressao v;
    v.MostrarRelatorio(std::make_unique<TRepGrid>(m.get()));
    // Makes the result independent of the printers installed on the machine running the test.
    v.HaImpressora = [] { return false; };
    int escolhas = 0;
    const QString arquivo = pasta.filePath(QStringLiteral("impresso.pdf"));
    v.EscolherArquivoPdf = [&](const QString &) {
        ++escolhas;
        return arquivo;
    };
    {
        TCaixasGravadas caixas;
        // Answering no ends the command: the picker is not called, so escolhas stays 0.
        caixas.respostas = {RESPOSTA_NAO};
        v.acImprimir->trigger();
        ASSERT_EQ(caixas.chamadas.size(), 1);
        EXPECT_EQ(caixas.chamadas[0].icone, TIconeCaixa::Pergunta);
        EXPECT_TRUE(caixas.chamadas[0].mensagem.contains(QStringLiteral("Nenhuma impressora")));
        EXPECT_TRUE(caixas.chamadas[0].mensagem.contains(QStringLiteral("PDF")));
        EXPECT_EQ(escolhas, 0);
    }
    {
        // A new recorder starts with no calls, so the size of 1 below counts only the boxes of
        // this second attempt.
        TCaixasGravadas caixas;
        caixas.respostas = {RESPOSTA_SIM};
        v.acImprimir->trigger();
        EXPECT_EQ(escolhas, 1);
        EXPECT_TRUE(QFileInfo(arquivo).size() > 0);
        EXPECT_EQ(caixas.chamadas.size(), 1);  // the question only: no failure
    }
}

TEST(FormVisualizarImpressao, PrintSetUpOffersPrintingToAPdfFile)
{
    const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
    QTemporaryDir pasta;
    auto m = GradeLarga();
    TFormVisualizarImpressao v;
    v.MostrarRelatorio(std::make_unique<TRepGrid>(m.get()));
    bool vistoArquivo = false;
    QString titulo;
    const QString arquivo = pasta.filePath(QStringLiteral("configurado.pdf"));
    // Queued before the trigger because the modal dialog holds up that call; the timer fires
    // inside the dialog's own event loop. If no print dialog is active, nothing is recorded and
    // the checks below fail.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!d)
            return;
        titulo = d->windowTitle();
        vistoArquivo = d->testOption(QAbstractPrintDialog::PrintToFile);
        // Closes the dialog so that trigger() returns; the file output is then set directly on the
        // printer.
        d->reject();
    });
    v.acConfigurarImpressao->trigger();
    EXPECT_EQ(titulo, QStringLiteral("Configurar Impressão"));
    EXPECT_TRUE(vistoArquivo);
    // "Print to file" chosen there: printing goes to that file, printer or not.
    v.Impressora()->setOutputFormat(QPrinter::PdfFormat);
    v.Impressora()->setOutputFileName(arquivo);
    // With no printer, the missing-printer question would normally appear; the empty list of boxes
    // below shows that file output goes ahead without it.
    v.HaImpressora = [] { return false; };
    TCaixasGravadas caixas;
    v.acImprimir->trigger();
    EXPECT_TRUE(caixas.chamadas.isEmpty());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
}

// Printing to a PDF file goes through the rule of the files a user names:
// the open database (and each file beside it) is refused with the reason and
// stays as it was; another file is written whole.
TEST(FormVisualizarImpressao, PrintingToAFileRefusesTheOpenDatabase)
{
    const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
    QTemporaryDir pasta;
    const QString banco = NovoArquivoEsquema(pasta, QStringLiteral("Tarvo.db"));
    // Declared after the folder, so it is destroyed before the folder is removed.
    const TBancoAplicacaoTeste aberto(banco);
    auto m = GradeLarga();
    TFormVisualizarImpressao v;
    v.MostrarRelatorio(std::make_unique<TRepGrid>(m.get()));
    v.HaImpressora = [] { return false; };
    // Set explicitly because the database names used below do not end in .pdf, the suffix from
    // which QPrinter would pick the format itself.
    v.Impressora()->setOutputFormat(QPrinter::PdfFormat);
    // The empty suffix is the database itself; the others are the names SQLite gives its
    // write-ahead log, shared memory and rollback journal.
    for (const QString &sufixo : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
        SCOPED_TRACE(sufixo.toStdString());
        const QByteArray antes = BytesDoArquivo(banco + sufixo);
        v.Impressora()->setOutputFileName(banco + sufixo);
        TCaixasGravadas caixas;
        v.acImprimir->trigger();
        ASSERT_EQ(caixas.chamadas.size(), 1);
        EXPECT_TRUE(caixas.chamadas[0].mensagem.contains(QStringLiteral("é o banco de dados aberto")))
            << caixas.chamadas[0].mensagem.toStdString();
        EXPECT_EQ(BytesDoArquivo(banco + sufixo), antes);
    }
    // The refused attempts must also leave the open connection usable, which a query shows better
    // than comparing bytes.
    EXPECT_NO_THROW(TDConsulta(*Banco()).Abrir(QStringLiteral("SELECT COUNT(*) FROM Usuario")));
    EXPECT_EQ(ConteudoPasta(pasta.path()).filter(QString::fromLatin1(MARCA_TEMPORARIO)), QStringList());

    // A file the disk cannot take whole: the old one stays, the cause is said.
    const QString arquivo = pasta.filePath(QStringLiteral("Relatorio.pdf"));
    EscreverArquivo(arquivo, "o relatório de ontem");
    v.Impressora()->setOutputFileName(arquivo);
    const QString recado = pasta.filePath(QStringLiteral("recado.txt"));
    // The messages leave the limited run through recado.txt and are read back after it; the call
    // itself returns just the code.
    const int codigo = ExecutarComLimiteDeTamanho(2048, [&] {
        TCaixasGravadas caixas;
        v.acImprimir->trigger();
        QStringList mensagens;
        for (const auto &c : caixas.chamadas)
            mensagens << c.mensagem;
        GravarLinhasTeste(recado, mensagens);
    });
    EXPECT_EQ(codigo, 0);
    EXPECT_EQ(BytesDoArquivo(arquivo), QByteArray("o relatório de ontem"));
    const QStringList mensagens = LerLinhasTeste(recado);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("tamanho máximo permitido")))
        << mensagens[0].toStdString();
    EXPECT_EQ(ConteudoPasta(pasta.path()).filter(QString::fromLatin1(MARCA_TEMPORARIO)), QStringList());
}
