// "Importação de Ondra-Ava" driven offscreen: its controls, "Informe o
// Arquivo" with no file, the workbook chosen in it imported under the
// progress window with the count and closing messages, a workbook that
// cannot be read, a technician refused, and the explorer's command that
// opens it for administrators.
#include "excel/FrmImportacaoOndrava.h"
#include "excel/ImportarExcel.h"
#include "excel/OpcaoImportar.h"
#include "excel/logic/OpcoesImportacao.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace ImportarExcel;

// Drives the import window from the choice of a workbook to the stored water-quality records and
// the log. Planilha writes a small workbook, TArquivoEscolhido stands in for the file dialog while
// the browse button is clicked, and the import button starts a run that ends with
// ImportacaoTerminou. The results are then read in three places: the recorded message boxes, the
// database through Contar, and the log file in the workbook's folder. The last test reaches the
// same window through the explorer's command.
class FrmImportacaoOndravaJanela : public ::testing::Test {
protected:
    // Headings P001 in I and J, then one row per station code.
    QString Planilha(const QString &nome, const QList<QVariant> &estacoes)
    {
        const QString arquivo = m_banco.pasta.filePath(nome);
        TPlanilhaXlsx planilha(arquivo);
        TFolhaXlsx &f = planilha.NovaFolha(QStringLiteral("Amostras"));
        f.Texto(0, 0, QStringLiteral("Estação"));
        f.Texto(0, 8, QStringLiteral("P001 Alcalinidade total"));
        f.Texto(0, 9, QStringLiteral("P001 Alcalinidade total"));
        for (int l = 0; l < estacoes.size(); ++l) {
            // A text in the list becomes a text cell, which lets a test plant a station code that
            // cannot be read as a number; other values become numeric cells.
            if (estacoes[l].typeId() == QMetaType::QString)
                f.Texto(l + 1, 0, estacoes[l].toString());
            else
                f.Numero(l + 1, 0, estacoes[l].toDouble());
            // The date is written as its encoded number, the same day in every row, so rows of one
            // station differ in nothing.
            f.Numero(l + 1, 1, CodificarData(5, 3, 2020));
            f.Texto(l + 1, 8, QStringLiteral("VA"));
            f.Numero(l + 1, 9, 12.5);
        }
        planilha.Salvar();
        return arquivo;
    }

    static int Contar(const QString &sql, const TOrigemFonte &origem = TOrigemFonte::current())
    {
        // The leading :: is needed, as the plain name would find this member and not the shared
        // function. Passing origem on keeps the place of the test's own call.
        return ::Contar(*Banco(), sql, {}, origem);
    }

    BancoComLinhas m_banco;
    const TUsuarioGuardado m_usuario{NIVEL_USUARIO_ADMINISTRADOR};
    const TLocaleGuardado m_locale;
};

TEST_F(FrmImportacaoOndravaJanela, ChoosesTheWorkbookAndImportsIt)
{
    TCaixasGravadas caixas;
    TFrmImportacaoOndrava d;
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Importação de Ondra-Ava"));
    EXPECT_EQ(d.LblCaminho->text(), QStringLiteral("Caminho:"));
    EXPECT_EQ(d.BtnImportaOndrava->text(), QStringLiteral("..."));
    EXPECT_EQ(d.BtnImportar->text(), QStringLiteral("Importar"));
    // The field cannot be typed in, so the path comes from the browse button.
    EXPECT_FALSE(d.edtCaminho->isEnabled());
    EXPECT_EQ(d.edtCaminho->text(), QString());

    // No file: "Informe o Arquivo", nothing starts.
    d.BtnImportar->click();
    // The recorded boxes add up over the whole test, so the later sizes 3, 4 and 5 are running
    // totals and each index is the position in that sequence.
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem, QStringLiteral("Informe o Arquivo"));
    EXPECT_FALSE(d.Importacao());

    // A cancelled choice keeps the field as it was.
    {
        // The substitute lasts for this block; its destructor puts the previous routine back
        // before the next choice is made.
        const TArquivoEscolhido cancelada(d.EscolherPlanilha, QString());
        d.BtnImportaOndrava->click();
    }
    EXPECT_EQ(d.edtCaminho->text(), QString());

    // The middle row has a text for a station and must fail, while the first and third are
    // identical. Both of these are expected in the database, so a repeated station and date is not
    // merged.
    const QString arquivo = Planilha(QStringLiteral("Ondrava.xlsx"), {12300000, QStringLiteral("x"), 12300000});
    {
        const TArquivoEscolhido escolhida(d.EscolherPlanilha, arquivo);
        d.BtnImportaOndrava->click();
    }
    EXPECT_EQ(d.edtCaminho->text(), QDir::toNativeSeparators(arquivo));
    Capturar(d, QStringLiteral("FrmImportacaoOndrava.png"));

    // Created before the click, so that no end signal can be missed.
    QSignalSpy fim(&d, &TFrmImportacaoOndrava::ImportacaoTerminou);
    d.BtnImportar->click();
    // Importacao() is non-null while a run is under way, and is used below as the sign of whether
    // one was started.
    ASSERT_TRUE(d.Importacao());
    EXPECT_FALSE(d.BtnImportar->isEnabled());
    EXPECT_FALSE(d.BtnImportaOndrava->isEnabled());
    // Escape does not close it while it runs.
    d.reject();
    EXPECT_TRUE(d.isVisible());
    ASSERT_TRUE(fim.wait(ESPERA_MAXIMA_EVENTO_MS));
    // Lets the deferred deletions left by the run happen before the window is checked for being
    // idle again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.BtnImportar->isEnabled());
    EXPECT_TRUE(d.BtnImportaOndrava->isEnabled());
    EXPECT_FALSE(d.Importacao());

    // The count first, then the closing message: one row of three failed.
    ASSERT_EQ(caixas.chamadas.size(), 3);
    EXPECT_EQ(caixas.chamadas[1].icone, TIconeCaixa::Informacao);
    EXPECT_EQ(caixas.chamadas[1].mensagem, QStringLiteral("Importação concluida. Foram importados 2 registros."));
    EXPECT_EQ(caixas.chamadas[2].icone, TIconeCaixa::Aviso);
    EXPECT_EQ(caixas.chamadas[2].mensagem, QStringLiteral("Erro na importação dos dados, ver arquivo de Log."));
    // 12.5 has an exact binary form, so comparing it with = in the query is reliable.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM QualAgua WHERE Importado = 1 AND NivelConsistencia = 1 "
                                    "AND AlcalinidadeTotal = 12.5")),
              2);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM QualAguaStatus WHERE QualAgua111Status = 3")), 2);
    // The log beside the workbook.
    const QStringList logs = QDir(m_banco.pasta.path()).entryList({QStringLiteral("Ondrava_*.txt")});
    ASSERT_EQ(logs.size(), 1);
    // The failing row is the second one under the headings, and the log counts it as 2, leaving
    // the heading row out.
    EXPECT_TRUE(QString::fromUtf8(LerBytes(m_banco.pasta.filePath(logs[0])))
                    .contains(QStringLiteral("Erro na linha 2 da coluna estação.")));

    // A file that is not a workbook is refused before anything starts.
    const QString texto = m_banco.pasta.filePath(QStringLiteral("nota.xlsx"));
    // The name ends in .xlsx but the content is plain text, so the refusal has to come from
    // reading the file.
    ASSERT_TRUE(GravarBytes(texto, "nada"));
    {
        const TArquivoEscolhido escolhida(d.EscolherPlanilha, texto);
        d.BtnImportaOndrava->click();
    }
    d.BtnImportar->click();
    ASSERT_EQ(caixas.chamadas.size(), 4);
    EXPECT_TRUE(caixas.chamadas[3].mensagem.startsWith(QStringLiteral("Formato do Arquivo Invalido")));
    EXPECT_FALSE(d.Importacao());

    // A technician is refused, with nothing stored.
    {
        // The workbook that was imported before is chosen again, so that the refusal can only come
        // from the user's level.
        const TArquivoEscolhido escolhida(d.EscolherPlanilha, arquivo);
        d.BtnImportaOndrava->click();
    }
    {
        const TVerificadorInstalado verificador;
        // This inner guard applies to the click alone; the fixture's administrator level is in
        // force outside the block.
        const TUsuarioGuardado tecnico(NIVEL_USUARIO_TECNICO);
        d.BtnImportar->click();
    }
    ASSERT_EQ(caixas.chamadas.size(), 5);
    EXPECT_EQ(caixas.chamadas[4].mensagem, MENSAGEM_SEM_PERMISSAO);
    EXPECT_FALSE(d.Importacao());
    // Still the two rows of the first import: neither the unreadable file nor the refused user
    // added any.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM QualAgua")), 2);
}

// The chooser of this window is its own: choosing a workbook in the column
// import's dialog changes nothing here.
TEST_F(FrmImportacaoOndravaJanela, TheWorkbookIsTheOneChosenInThisWindow)
{
    TCaixasGravadas caixas;
    const QString arquivo = Planilha(QStringLiteral("Ondrava.xlsx"), {12300000});
    TOpcaoImportar colunas;
    {
        const TArquivoEscolhido escolhida(colunas.EscolherPlanilha, arquivo);
        colunas.abrirDialog->click();
    }
    TFrmImportacaoOndrava d;
    // The message that no file was given proves that the choice made in the other dialog was not
    // carried over, since this window was never given one.
    d.BtnImportar->click();
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem, QStringLiteral("Informe o Arquivo"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM QualAgua")), 0);
}

// The explorer's "Importar Planilha Excel Programa Ondra-Ava" opens the
// window modally, for administrators only.
TEST_F(FrmImportacaoOndravaJanela, TheExplorersCommandOpensTheWindow)
{
    Usuario().Conta = QStringLiteral("admin");
    // Puts the settings back in its destructor, which also runs when a failed ASSERT leaves the
    // test early. It is declared before the loop, so the explorer windows are destroyed first.
    struct TConfigGuardada {
        const TUConfig anterior = Config();
        ~TConfigGuardada() { Config() = anterior; }
    } configGuardada;
    Config().BancoNome = m_banco.arquivo;
    for (const int nivel : {NIVEL_USUARIO_TECNICO, NIVEL_USUARIO_ADMINISTRADOR}) {
        SCOPED_TRACE(nivel);
        // The level has to be set before the explorer is prepared and AtualizarComandos decides
        // which commands are enabled.
        const TUsuarioGuardado usuario(nivel);
        TFormBanco f;
        f.Preparar();
        f.show();
        f.MontarEstrutura();
        f.AtualizarComandos();
        EXPECT_EQ(f.AcImportarOndrava->text(), QStringLiteral("Importar Planilha Excel Programa Ondra-Ava"));
        EXPECT_EQ(f.AcImportarOndrava->isEnabled(), nivel == NIVEL_USUARIO_ADMINISTRADOR);
        // For a technician the disabled command is the whole check; triggering a disabled action
        // would open nothing.
        if (nivel != NIVEL_USUARIO_ADMINISTRADOR)
            continue;
        QString titulo;
        bool modal = false;
        // Queued before trigger(), which blocks in the modal window's event loop; this function
        // runs inside that loop.
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<TFrmImportacaoOndrava *>(QApplication::activeModalWidget());
            if (!d) {
                ADD_FAILURE() << "no modal window";
                return;
            }
            titulo = d->windowTitle();
            modal = d->isModal();
            // Without this close, trigger() would not return and the test would hang. The title
            // and the modal flag are copied out first because the window does not outlive the
            // command.
            d->close();
        });
        f.AcImportarOndrava->trigger();
        EXPECT_EQ(titulo, QStringLiteral("Importação de Ondra-Ava"));
        EXPECT_TRUE(modal);
        // The command leaves no window behind as a child of the explorer once it returns.
        EXPECT_FALSE(f.findChild<TFrmImportacaoOndrava *>());
    }
}

} // namespace
