// Qt's own dialogs in Portuguese: the catalogue of qt6-translations-l10n is
// loaded for the locale, with Brazilian Portuguese where the locale has none.
#include "DialogoVigiadoTeste.h"
#include "common/CapturasTeste.h"
#include "shell/Traducoes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QAbstractFileIconProvider>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>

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

// A picture of the program's save dialog in Portuguese on a folder that holds
// a database with its companions, a few files of other kinds and a folder,
// for a person to look at (among the test pictures): every entry with its
// icon and a type told by its name.
TEST(Traducoes, PictureOfTheFileDialog)
{
    TraducaoGuardada guarda;
    ASSERT_FALSE(InstalarTraducoesQt(QLocale(QLocale::Portuguese, QLocale::Brazil)).isEmpty());
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    for (const char *nome : {"Tarvo.db", "Tarvo.db-wal", "Tarvo.db-shm", "Cotas.xlsx", "Consulta.pdf", "notas.txt",
                             "Copia.svg", "Estacao.jpg"}) {
        QFile f(pasta.filePath(QString::fromUtf8(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("Relatórios")));
    bool capturada = false;
    const TDialogoVigiado vigia(
        pasta.path(),
        [&](QFileDialog &d, QFileSystemModel &modelo) {
            EXPECT_EQ(TiposListados(modelo, pasta.path()).size(), 9);
            for (int i = 0; i < 20; ++i)
                QApplication::processEvents();
            Capturar(d, QStringLiteral("dlg-arquivo-pt.png"));
            capturada = true;
        },
        [](QFileDialog &d) {
            d.setViewMode(QFileDialog::Detail);
            d.resize(720, 460);
        });
    TPedidoDialogoArquivo p;
    p.Tipo = TTipoDialogoArquivo::Salvar;
    p.Titulo = QStringLiteral("Salvar como PDF");
    p.Filtro = QStringLiteral("Todos os arquivos (*);;Arquivos PDF (*.pdf)");
    p.Inicio = pasta.path();
    p.NomeProposto = QStringLiteral("Consulta a Cotas Médias.pdf");
    DialogoArquivo(nullptr, p);
    EXPECT_TRUE(capturada);
}
