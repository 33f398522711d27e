// The program's file dialogs show their detailed list with every heading and
// date whole, the last column ("Data de modificação") included.
#include "shell/DialogosArquivo.h"
#include "shell/logic/PastaArquivos.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

TEST(DialogosArquivo, ColunasDaListaDetalhadaInteiras)
{
    QTemporaryDir pasta;
    QFile arquivo(QDir(pasta.path()).filePath(QStringLiteral("Cotas de um posto com nome comprido.xlsx")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("x");
    arquivo.close();

    for (const int largura : {560, 900}) {
        SCOPED_TRACE(largura);
        QFileDialog d(nullptr, QStringLiteral("Abrir"), pasta.path());
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setViewMode(QFileDialog::Detail);
        AjustarColunasDialogo(d);
        d.resize(largura, 420);
        d.show();
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        auto *lista = d.findChild<QTreeView *>(QStringLiteral("treeView"));
        ASSERT_TRUE(lista);
        QHeaderView *h = lista->header();
        ASSERT_GE(h->count(), 4);
        EXPECT_FALSE(h->stretchLastSection());
        for (int c = 1; c < h->count(); ++c) {
            if (h->isSectionHidden(c))
                continue;
            EXPECT_GE(h->sectionSize(c), h->sectionSizeHint(c))
                << h->model()->headerData(c, Qt::Horizontal).toString().toStdString();
        }
        d.reject();
    }
}

// The save dialog adds the extension it is given to a name typed without
// one, keeps a name typed with its own, and opens (and remembers) the folder
// of what was chosen last.
TEST(DialogosArquivo, SalvarAcrescentaOSufixoAoNomeDigitadoSemExtensao)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    LembrarPastaArquivo(QDir(pasta.path()).filePath(QStringLiteral("qualquer.txt")));
    struct TCaso {
        const char *Digitado, *Sufixo, *Escolhido;
    };
    const TCaso casos[] = {
        {"relatorio", "pdf", "relatorio.pdf"},
        {"relatorio.pdf", "pdf", "relatorio.pdf"},
        {"Cotas", "xlsx", "Cotas.xlsx"},
        {"Tarvo.db", "xlsx", "Tarvo.db"},
        {"sem", "", "sem"},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.Digitado);
        QString pastaAberta;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            pastaAberta = d->directory().absolutePath();
            auto *nome = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(nome);
            nome->setText(QString::fromUtf8(c.Digitado));
            static_cast<QDialog *>(d)->accept();
        });
        const QString escolhido = EscolherArquivoSalvar(nullptr, QStringLiteral("Salvar Como"), QStringLiteral("Novo"),
                                                        QString(), QFileDialog::DontUseNativeDialog,
                                                        QString::fromUtf8(c.Sufixo));
        EXPECT_EQ(pastaAberta, QDir(pasta.path()).absolutePath());
        EXPECT_EQ(escolhido, QDir(pasta.path()).absoluteFilePath(QString::fromUtf8(c.Escolhido)));
    }
    EXPECT_EQ(PastaArquivos(), QDir(pasta.path()).absolutePath());
    EsquecerPastaArquivo();
}
