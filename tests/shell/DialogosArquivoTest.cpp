// The program's file dialogs show their detailed list with every heading and
// date whole, the last column ("Data de modificação") included.
#include "shell/DialogosArquivo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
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
