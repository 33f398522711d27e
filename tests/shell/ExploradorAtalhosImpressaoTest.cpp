// The explorer's window-level commands from wherever the focus is in it: its
// shortcuts from a filter box (which keeps Ctrl+U and other editing keys for
// itself), the box's own editing keys (Ctrl+A) left to the box, and "Configurar Impressão..." offering printing to a PDF file on a
// machine with or without printers, the file then written when printed.

#include "common/CapturasTeste.h"
#include "logic/ExploradorTeste.h"
#include "shell/AtalhosTeste.h"

#include "common/ArquivosTeste.h"
#include "common/CaixasGravadas.h"
#include "common/EventosTeste.h"
#include "common/LimiteTamanhoTeste.h"
#include "common/LocaleTeste.h"
#include "common/UsuarioTeste.h"
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Usuario.h"
#include "data/ArquivoDestino.h"
#include "shell/FormBanco.h"
#include "shell/FormVisualizarImpressao.h"
#include "shell/Traducoes.h"
#include "shell/logic/Despacho.h"
#include "shell/logic/ModeloConsulta.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The explorer on the daily stage folder of a database with two stations,
// shown and active, its filter box visible.
class ExploradorComFiltro : public ::testing::Test {
protected:
    void SetUp() override
    {
        banco.InserirCota(101, 12300000, 2020, 1, 120);
        banco.InserirCota(102, 45600000, 2019, 5, 90);
        Usuario().Conta = QStringLiteral("admin");
        Config().BancoNome = banco.arquivo;
        explorador.Preparar();
        explorador.resize(1000, 700);
        explorador.show();
        explorador.MontarEstrutura();
        TUPasta *cotas = Pasta(*explorador.Pastas, tpaRegSeries, tregCotas, QStringLiteral("Cotas Médias"));
        ASSERT_TRUE(cotas);
        explorador.SelecionarPasta(cotas);
        ASSERT_EQ(explorador.Modelo->rowCount(), 2);
        QApplication::setActiveWindow(&explorador);
        explorador.AtualizarComandos();
    }
    void TearDown() override { Config().BancoNome = bancoGuardado; }

    const TLocaleGuardado locale;
    TCaixasGravadas caixas;
    BancoComLinhas banco;
    const TUsuarioGuardado usuario{NIVEL_USUARIO_ADMINISTRADOR};
    const QString bancoGuardado = Config().BancoNome;
    TFormBanco explorador;
};

TEST_F(ExploradorComFiltro, CtrlUInAFilterBoxOpensConectarUsuarioAndTheAccountGoesThere)
{
    QLineEdit *filtro = explorador.edtEstacaoCodigo;
    ASSERT_TRUE(filtro->isVisible());
    TCaixaGuardaCtrlU guarda;
    filtro->installEventFilter(&guarda);
    filtro->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), filtro);
    QTest::keyClicks(filtro, QStringLiteral("12300000"));

    // The login dialog, when it opens: its title, and where the account typed next goes.
    QString titulo, conta;
    QTimer::singleShot(0, [&] {
        QWidget *d = QApplication::activeModalWidget();
        if (!d)
            return;
        titulo = d->windowTitle();
        // Once it is the active window (the limit only guards against a hang).
        Esperar([d] { return QApplication::activeWindow() == d; }, ESPERA_MAXIMA_EVENTO_MS);
        if (QWidget *caixa = QApplication::focusWidget(); caixa && d->isAncestorOf(caixa)) {
            QTest::keyClicks(caixa, QStringLiteral("chefe"));
            if (auto *l = qobject_cast<QLineEdit *>(caixa))
                conta = l->text();
        }
        Capturar(*d, QStringLiteral("explorador-ctrl-u-no-filtro.png"));
        static_cast<QDialog *>(d)->reject();
    });
    QTest::keyClick(filtro, Qt::Key_U, Qt::ControlModifier);
    Processar();
    EXPECT_EQ(titulo, QStringLiteral("Conectar Usuário"));
    EXPECT_EQ(conta, QStringLiteral("chefe"));
    EXPECT_EQ(filtro->text(), QStringLiteral("12300000"));

    // Every shortcut of the explorer's own: Ctrl+L copies the selected rows.
    explorador.SelecionarTudo();
    explorador.AtualizarComandos();
    ASSERT_TRUE(explorador.acCopiarTexto->isEnabled());
    QApplication::clipboard()->clear();
    QApplication::setActiveWindow(&explorador);
    filtro->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), filtro);
    QTest::keyClick(filtro, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), explorador.TextoDados());
    EXPECT_EQ(filtro->text(), QStringLiteral("12300000"));
    // A key the explorer does not take stays the box's own.
    filtro->selectAll();
    QTest::keyClick(filtro, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("12300000"));
    EXPECT_TRUE(caixas.chamadas.isEmpty()) << caixas.chamadas.value(0).mensagem.toStdString();
}

// Ctrl+A in a filter box is the box's "select all" whether or not a row is
// selected (it does not open the selected row), and the keys typed next go
// into the box; on the list, Ctrl+A is "Abrir". Ctrl+U still opens
// "Conectar Usuário" from the box with the row selected.
int g_registrosAbertos = 0;
void EditorContado(std::unique_ptr<TBRegistro>)
{
    ++g_registrosAbertos;
}

TEST_F(ExploradorComFiltro, CtrlAInAFilterBoxSelectsItsTextWithARowSelected)
{
    // Stage records open in an editor that counts them.
    Despacho::RegistrarEditor(tregCotas, EditorContado);
    const auto semEditor = qScopeGuard([] { Despacho::RegistrarEditor(tregCotas, nullptr); });
    g_registrosAbertos = 0;
    QLineEdit *filtro = explorador.edtEstacaoCodigo;
    explorador.tsdbgDados->selectionModel()->setCurrentIndex(
        explorador.Modelo->index(0, 1), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    explorador.AtualizarComandos();
    ASSERT_TRUE(explorador.acAbrir->isEnabled());
    QSignalSpy aberturas(explorador.acAbrir, &QAction::triggered);
    filtro->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), filtro);
    QTest::keyClicks(filtro, QStringLiteral("12300000"));
    filtro->setCursorPosition(2);
    ASSERT_TRUE(explorador.tsdbgDados->selectionModel()->isSelected(explorador.Modelo->index(0, 1)));

    QTest::keyClick(filtro, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(aberturas.size(), 0);
    EXPECT_EQ(g_registrosAbertos, 0);
    EXPECT_EQ(filtro->selectedText(), QStringLiteral("12300000"));
    EXPECT_EQ(QApplication::focusWidget(), filtro);
    QTest::keyClicks(filtro, QStringLiteral("456"));
    EXPECT_EQ(filtro->text(), QStringLiteral("456"));
    Capturar(explorador, QStringLiteral("explorador-ctrl-a-no-filtro.png"));

    // Ctrl+U, kept by the box under X11's keys, is still the explorer's.
    TCaixaGuardaCtrlU guarda;
    filtro->installEventFilter(&guarda);
    QString titulo;
    QTimer::singleShot(0, [&] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            titulo = d->windowTitle();
            d->reject();
        }
    });
    QTest::keyClick(filtro, Qt::Key_U, Qt::ControlModifier);
    Processar();
    EXPECT_EQ(titulo, QStringLiteral("Conectar Usuário"));

    // On the list, Ctrl+A opens the current row.
    QApplication::setActiveWindow(&explorador);
    explorador.AtualizarComandos();
    explorador.tsdbgDados->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), explorador.tsdbgDados);
    QTest::keyClick(explorador.tsdbgDados, Qt::Key_A, Qt::ControlModifier);
    Processar();
    EXPECT_EQ(aberturas.size(), 1);
    EXPECT_EQ(g_registrosAbertos, 1);
}

// Qt's print dialog in Portuguese while a test looks at it; the shared
// printer back to its state when the test ends.
struct ImpressoraGuardada {
    ~ImpressoraGuardada()
    {
        RemoverTraducoesQt();
        TFormDados::Impressora().setOutputFileName(QString());
        TFormDados::Impressora().setOutputFormat(QPrinter::NativeFormat);
    }
};

TEST_F(ExploradorComFiltro, PrintSetUpOffersAPdfFileThatPrintingThenWrites)
{
    const ImpressoraGuardada guarda;
    ASSERT_FALSE(InstalarTraducoesQt(QLocale(QLocale::Portuguese, QLocale::Brazil)).isEmpty());
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Cotas.pdf"));
    QString titulo;
    QStringList impressoras;
    bool arquivoOferecido = false;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!d)
            return;
        titulo = d->windowTitle();
        auto *lista = d->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *saida = d->findChild<QLineEdit *>(QStringLiteral("filename"));
        const int pdf = lista ? lista->findText(QStringLiteral("Imprimir para arquivo (PDF)")) : -1;
        for (int i = 0; lista && i < lista->count(); ++i)
            impressoras << lista->itemText(i);
        if (pdf < 0 || !saida) {
            d->reject();
            return;
        }
        lista->setCurrentIndex(pdf);
        arquivoOferecido = saida->isEnabled() && saida->isVisible();
        saida->setText(arquivo);
        Capturar(*d, QStringLiteral("explorador-configurar-impressao.png"));
        d->accept();
    });
    explorador.acConfigurarImpressao->trigger();
    EXPECT_EQ(titulo, QStringLiteral("Configurar Impressão"));
    EXPECT_TRUE(impressoras.contains(QStringLiteral("Imprimir para arquivo (PDF)"))) << impressoras.join(", ").toStdString();
    EXPECT_TRUE(arquivoOferecido);
    EXPECT_EQ(TFormDados::Impressora().outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(TFormDados::Impressora().outputFileName(), arquivo);

    // Printed: the list goes to that file, whole, by the rule of the files a user names.
    explorador.acImprimir->trigger();
    EXPECT_TRUE(caixas.chamadas.isEmpty()) << caixas.chamadas.value(0).mensagem.toStdString();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(ConteudoPasta(pasta.path()), QStringList{QStringLiteral("Cotas.pdf")});

    // The open database is refused as that file, and stays as it was.
    const QByteArray antes = BytesDoArquivo(banco.arquivo);
    TFormDados::Impressora().setOutputFileName(banco.arquivo);
    explorador.acImprimir->trigger();
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_TRUE(caixas.chamadas[0].mensagem.contains(QStringLiteral("é o banco de dados aberto")))
        << caixas.chamadas[0].mensagem.toStdString();
    EXPECT_EQ(BytesDoArquivo(banco.arquivo), antes);
}

}  // namespace
