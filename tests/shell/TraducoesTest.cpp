// Qt's own dialogs in Portuguese: the catalogue of qt6-translations-l10n is
// loaded for the locale, with Brazilian Portuguese where the locale has none.
#include "common/CapturasTeste.h"
#include "shell/Traducoes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QAbstractFileIconProvider>
#include <QPixmap>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {
struct TraducaoGuardada {
    ~TraducaoGuardada() { RemoverTraducoesQt(); }
};

QString TextoBotao(QDialogButtonBox::StandardButton b)
{
    QDialogButtonBox caixa(b);
    return caixa.button(b)->text();
}
}  // namespace

TEST(Traducoes, QtButtonsAndDialogsSpeakPortuguese)
{
    TraducaoGuardada guarda;
    const QString antes = TextoBotao(QDialogButtonBox::Cancel);
    for (const QLocale &local : {QLocale(QLocale::Portuguese, QLocale::Brazil), QLocale(QLocale::C), QLocale::system(),
                                 QLocale(QLocale::English, QLocale::UnitedStates)}) {
        SCOPED_TRACE(local.name().toStdString());
        const QString idioma = InstalarTraducoesQt(local);
        ASSERT_FALSE(idioma.isEmpty()) << "qt6-translations-l10n missing";
        EXPECT_TRUE(idioma.startsWith(QStringLiteral("pt"))) << idioma.toStdString();
        EXPECT_EQ(TextoBotao(QDialogButtonBox::Cancel), QStringLiteral("Cancelar"));
        EXPECT_EQ(TextoBotao(QDialogButtonBox::Save), QStringLiteral("Salvar"));
        EXPECT_NE(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("File &name:"));
        // What Qt's catalogue lacks comes from the program's own: a folder's type in the file dialogs.
        QFileSystemModel modelo;
        EXPECT_EQ(modelo.iconProvider()->type(QFileInfo(QDir::tempPath())), QStringLiteral("Pasta"));
    }
    RemoverTraducoesQt();
    EXPECT_EQ(TextoBotao(QDialogButtonBox::Cancel), antes);
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms"),
              QStringLiteral("Folder"));
}

// A picture of Qt's own save dialog in Portuguese, for a person to look at
// (among the test pictures).
TEST(Traducoes, PictureOfTheFileDialog)
{
    TraducaoGuardada guarda;
    ASSERT_FALSE(InstalarTraducoesQt(QLocale(QLocale::Portuguese, QLocale::Brazil)).isEmpty());
    QFileDialog d(nullptr, QStringLiteral("Salvar como PDF"), QDir::tempPath(), QStringLiteral("Arquivos PDF (*.pdf)"));
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.selectFile(QStringLiteral("Consulta a Cotas Médias.pdf"));
    d.resize(720, 460);
    d.show();
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    Capturar(d, QStringLiteral("dlg-arquivo-pt.png"));
    d.hide();
}
