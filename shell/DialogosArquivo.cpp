#include "shell/DialogosArquivo.h"

#include "shell/logic/PastaArquivos.h"

#include <QHeaderView>
#include <QTreeView>

void AjustarColunasDialogo(QFileDialog &d)
{
    if (auto *lista = d.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *h = lista->header();
        h->setStretchLastSection(false);
        h->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int c = 1; c < h->count(); ++c)
            h->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
}

namespace {

// Runs the dialog with the columns of its detailed list wide enough for
// their texts (the dates whole); the files chosen, none when given up.
QStringList Executar(QFileDialog &d)
{
    AjustarColunasDialogo(d);
    if (d.exec() != QDialog::Accepted)
        return {};
    const QStringList arquivos = d.selectedFiles();
    if (!arquivos.isEmpty())
        LembrarPastaArquivo(arquivos.constFirst());
    return arquivos;
}

QString Primeiro(const QStringList &arquivos)
{
    return arquivos.isEmpty() ? QString() : arquivos.constFirst();
}

}  // namespace

QString EscolherArquivoAbrir(QWidget *dono, const QString &titulo, const QString &filtro)
{
    QFileDialog d(dono, titulo, PastaArquivos(), filtro);
    d.setFileMode(QFileDialog::ExistingFile);
    return Primeiro(Executar(d));
}

QStringList EscolherArquivosAbrir(QWidget *dono, const QString &titulo, const QString &filtro)
{
    QFileDialog d(dono, titulo, PastaArquivos(), filtro);
    d.setFileMode(QFileDialog::ExistingFiles);
    return Executar(d);
}

QString EscolherArquivoSalvar(QWidget *dono, const QString &titulo, const QString &nomeProposto,
                              const QString &filtro, QFileDialog::Options opcoes, const QString &sufixoPadrao)
{
    QFileDialog d(dono, titulo, PastaArquivos(), filtro);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    d.setOptions(opcoes);
    d.setDefaultSuffix(sufixoPadrao);
    if (!nomeProposto.isEmpty())
        d.selectFile(CaminhoInicialArquivo(nomeProposto));
    return Primeiro(Executar(d));
}

QString EscolherPasta(QWidget *dono, const QString &titulo)
{
    QFileDialog d(dono, titulo, PastaArquivos());
    d.setFileMode(QFileDialog::Directory);
    d.setOptions(QFileDialog::ShowDirsOnly);
    return Primeiro(Executar(d));
}
