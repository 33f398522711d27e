// The data-kind dialog offscreen: its texts, its preparation by kind, OK
// without a choice, and the modal question of the commands.
#include "excel/TipoDados.h"

#include "common/CapturasTeste.h"
#include "common/CaixasGravadas.h"

#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

using namespace ExportarExcel;

// Nothing has prepared this dialog yet: its captions are compared literally, accents included, and
// no mode counts as chosen until a button is ticked.
TEST(TipoDados, TextsAndNoChoiceAtFirst)
{
    TTipoDados d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Tipo de Dados"));
    EXPECT_EQ(d.gbTipo->title(), QStringLiteral("Tipo de Dados"));
    EXPECT_EQ(d.RbHoraria->text(), QStringLiteral("Horário"));
    EXPECT_EQ(d.rbDiario->text(), QStringLiteral("Diário"));
    EXPECT_EQ(d.rbMensal->text(), QStringLiteral("Mensal"));
    EXPECT_EQ(d.btConfirmar->text(), QStringLiteral("OK"));
    // The title bar asks for no close button; Escape still ends the dialog, as the modal test
    // below relies on.
    EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(d.Modo());
}

// The preparation of both commands on the dialog: an hourly kind offers
// "Horário" alone, ticked; the others "Diário" and "Mensal", nothing ticked.
TEST(TipoDados, PreparedByKind)
{
    struct Caso {
        TTipoRegistro tipo;
        bool horario, diario, mensal;
        std::optional<TModoExportacao> modo;
    };
    for (const Caso c : {Caso{tregCotas24, true, false, false, TModoExportacao::Horario},
                         Caso{tregChuvas24, true, false, false, TModoExportacao::Horario},
                         Caso{tregVazoes24, true, false, false, TModoExportacao::Horario},
                         Caso{tregCotas, false, true, true, std::nullopt},
                         Caso{tregVazoes, false, true, true, std::nullopt},
                         Caso{tregChuvas, false, true, true, std::nullopt}}) {
        SCOPED_TRACE(c.tipo);
        TTipoDados d;
        d.Preparar(PrepararTipoDados(c.tipo));
        EXPECT_EQ(d.RbHoraria->isEnabled(), c.horario);
        EXPECT_EQ(d.rbDiario->isEnabled(), c.diario);
        EXPECT_EQ(d.rbMensal->isEnabled(), c.mensal);
        // Two optionals are compared here: std::nullopt matches only a dialog with nothing ticked,
        // so a mode ticked without the user's choice fails the case.
        EXPECT_EQ(d.Modo(), c.modo);
        if (c.tipo == tregCotas24)
            Capturar(d, QStringLiteral("TipoDadosHorario.png"));
        if (c.tipo == tregCotas)
            Capturar(d, QStringLiteral("TipoDados.png"));
    }
}

TEST(TipoDados, OkWithoutAChoiceAsksForOneAndStaysOpen)
{
    // Must exist before the click below, so that the warning lands in chamadas, where the test can
    // read it.
    TCaixasGravadas caixas;
    TTipoDados d;
    d.Preparar(PrepararTipoDados(tregCotas));
    d.show();
    // Focus starts on the button, in an active window and with the events processed, so the later
    // check on gbTipo proves that the refused OK moved it.
    QApplication::setActiveWindow(&d);
    d.btConfirmar->setFocus();
    QApplication::processEvents();
    d.btConfirmar->click();
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem, QStringLiteral("Marque uma das opções."));
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(QApplication::focusWidget(), d.gbTipo);

    // Second attempt on the same dialog: with a button ticked OK accepts, and the count staying at
    // 1 shows that no other warning appeared.
    d.rbMensal->click();
    d.btConfirmar->click();
    EXPECT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(d.Modo(), TModoExportacao::Mensal);
}

TEST(TipoDados, TheModalQuestionGivesTheChoiceOrNoneOnEscape)
{
    // Pedir blocks in its own event loop, so the answer is queued first; the zero timer fires once
    // that loop runs and finds the dialog as the active modal widget.
    QTimer::singleShot(0, [] {
        auto *d = qobject_cast<TTipoDados *>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        d->rbDiario->click();
        d->btConfirmar->click();
    });
    EXPECT_EQ(TTipoDados(nullptr).Pedir(PrepararTipoDados(tregChuvas)), TModoExportacao::Diario);

    QTimer::singleShot(0, [] {
        auto *d = qobject_cast<TTipoDados *>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    // An hourly kind arrives with its button already ticked, so std::nullopt here shows that
    // Escape discards even a ready choice.
    EXPECT_EQ(TTipoDados(nullptr).Pedir(PrepararTipoDados(tregCotas24)), std::nullopt);
}

// A new dialog holds the real save dialog: "Salvar Como" over the owner,
// proposing NovoArquivo.xlsx with the Excel filter; cancelled, no file.
TEST(TipoDados, ANewDialogHoldsTheExportsSaveDialog)
{
    TTipoDados d;
    ASSERT_TRUE(d.EscolherArquivo);
    // Set inside the timer's lambda; without it the test would also pass if EscolherArquivo
    // returned an empty name and opened nothing.
    bool visto = false;
    QTimer::singleShot(0, [&] {
        auto *dialogo = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialogo);
        visto = true;
        EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Salvar Como"));
        EXPECT_EQ(dialogo->parentWidget(), &d);
        EXPECT_EQ(dialogo->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialogo->nameFilters(), QStringList{QStringLiteral("Arquivos Excel (*.xlsx)")});
        EXPECT_EQ(dialogo->defaultSuffix(), QStringLiteral("xlsx"));
        const QStringList escolhidos = dialogo->selectedFiles();
        EXPECT_EQ(escolhidos.size(), 1);
        // Only the end of the path is compared, which leaves the folder open; value(0) gives an
        // empty string when the list is empty, where indexing would be out of range.
        EXPECT_TRUE(escolhidos.value(0).endsWith(QStringLiteral("/NovoArquivo.xlsx")))
            << escolhidos.value(0).toStdString();
        dialogo->reject();
    });
    EXPECT_TRUE(d.EscolherArquivo(&d).isEmpty());
    EXPECT_TRUE(visto);
}

} // namespace
