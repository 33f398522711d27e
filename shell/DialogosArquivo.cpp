#include "shell/DialogosArquivo.h"

#include "data/CompanheirosSQLite.h"

#include "shell/logic/PastaArquivos.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QIcon>
#include <QMimeDatabase>
#include <QTreeView>

namespace {

// The first MIME type the shared database gives the name's extension (its
// globs only: the file is not looked at); an invalid type when none does.
QMimeType TipoMimePeloNome(const QString &nome)
{
    const QList<QMimeType> tipos = QMimeDatabase().mimeTypesForFileName(nome);
    return tipos.isEmpty() ? QMimeType() : tipos.constFirst();
}

// The icons and types of the dialog's list, from each name and whether it is
// a folder: nothing here opens a file. The icons of folders, drives and
// files in general are the style's (QFileIconProvider); a file's own is the
// icon theme's for the MIME type its extension names, where the theme has one.
class TIconesPeloNome : public QFileIconProvider {
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo &info) const override
    {
        if (info.isRoot())
            return icon(Drive);
        if (info.isDir())
            return icon(Folder);
        const QMimeType tipo = TipoMimePeloNome(info.fileName());
        if (tipo.isValid()) {
            QIcon proprio = QIcon::fromTheme(tipo.iconName());
            if (proprio.isNull())
                proprio = QIcon::fromTheme(tipo.genericIconName());
            if (!proprio.isNull())
                return proprio;
        }
        return icon(File);
    }

    QString type(const QFileInfo &info) const override
    {
        if (info.isRoot())
            return QStringLiteral("Unidade");
        return TipoPeloNome(info.fileName(), info.isDir());
    }
};

// The detailed list of a dialog: size, type and date columns as wide as their
// texts and headings (the last one too, which would otherwise only take the
// room left), the name column taking the rest.
void AjustarColunas(QFileDialog &d)
{
    if (auto *lista = d.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *h = lista->header();
        h->setStretchLastSection(false);
        h->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int c = 1; c < h->count(); ++c)
            h->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
}

QFileDialog::FileMode ModoArquivo(TTipoDialogoArquivo tipo)
{
    switch (tipo) {
    case TTipoDialogoArquivo::Abrir:
        return QFileDialog::ExistingFile;
    case TTipoDialogoArquivo::AbrirVarios:
        return QFileDialog::ExistingFiles;
    case TTipoDialogoArquivo::Salvar:
        return QFileDialog::AnyFile;
    case TTipoDialogoArquivo::Pasta:
        break;
    }
    return QFileDialog::Directory;
}

QFileDialog::Options Opcoes(const TPedidoDialogoArquivo &p)
{
    // The program's own dialog, whatever the desktop; no folder's own icon
    // (a file in it would be read for it).
    QFileDialog::Options opcoes = QFileDialog::DontUseNativeDialog | QFileDialog::DontUseCustomDirectoryIcons;
    if (p.Tipo == TTipoDialogoArquivo::Pasta)
        opcoes |= QFileDialog::ShowDirsOnly;
    if (p.Tipo == TTipoDialogoArquivo::Salvar && p.Substituicao == TSubstituicao::SemConfirmar)
        opcoes |= QFileDialog::DontConfirmOverwrite;
    return opcoes;
}

QString Primeiro(const QStringList &arquivos)
{
    return arquivos.isEmpty() ? QString() : arquivos.constFirst();
}

}  // namespace

QString TipoPeloNome(const QString &nome, bool pasta)
{
    if (pasta)
        return QStringLiteral("Pasta");
    for (const char *sufixo : SUFIXOS_COMPANHEIROS_SQLITE)
        if (nome.endsWith(QLatin1String(sufixo), Qt::CaseInsensitive))
            return QStringLiteral("Arquivo do banco de dados");
    if (nome.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
        return QStringLiteral("Banco de dados");
    const QMimeType tipo = TipoMimePeloNome(nome);
    if (tipo.isValid() && !tipo.isDefault() && !tipo.comment().isEmpty())
        return tipo.comment();
    const qsizetype ponto = nome.lastIndexOf(QLatin1Char('.'));
    const QString extensao = ponto > 0 ? nome.mid(ponto + 1) : QString();
    return extensao.isEmpty() ? QStringLiteral("Arquivo") : QStringLiteral("Arquivo ") + extensao.toUpper();
}

QStringList DialogoArquivo(QWidget *dono, const TPedidoDialogoArquivo &p)
{
    // No helper of the desktop is even made for the dialog: the one of a
    // desktop's own file chooser may read files inside this process.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    const bool lembrar = p.Inicio.isEmpty();
    QString pasta = lembrar ? PastaArquivos() : p.Inicio;
    QString escolhido;
    const QFileInfo inicio(pasta);
    if (!inicio.isDir() && inicio.absoluteDir().exists()) {
        // Made on the file's folder, the file chosen there: a dialog made on
        // a file asks the type of that file before anything else can be set.
        escolhido = inicio.absoluteFilePath();
        pasta = inicio.absolutePath();
    } else if (!inicio.isDir()) {
        pasta = PastaArquivos();
    }
    if (p.Tipo == TTipoDialogoArquivo::Salvar && !p.NomeProposto.isEmpty())
        escolhido = lembrar || QFileInfo(p.NomeProposto).isAbsolute() ? CaminhoInicialArquivo(p.NomeProposto)
                                                                      : QDir(pasta).filePath(p.NomeProposto);
    // Outlives the dialog, whose list asks it to the end.
    TIconesPeloNome icones;
    QFileDialog d(dono, p.Titulo, pasta);
    // Before the first event reaches the list (its entries arrive through
    // the event loop): no entry is ever typed by Qt's own icon provider.
    d.setIconProvider(&icones);
    d.setOptions(Opcoes(p));
    d.setFileMode(ModoArquivo(p.Tipo));
    d.setAcceptMode(p.Tipo == TTipoDialogoArquivo::Salvar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (!p.Filtro.isEmpty())
        d.setNameFilter(p.Filtro);
    d.setDefaultSuffix(p.SufixoPadrao);
    if (!escolhido.isEmpty())
        d.selectFile(escolhido);
    AjustarColunas(d);
    if (AoCriarDialogoArquivo)
        AoCriarDialogoArquivo(d);
    if (d.exec() != QDialog::Accepted)
        return {};
    const QStringList arquivos = d.selectedFiles();
    if (lembrar && !arquivos.isEmpty())
        LembrarPastaArquivo(arquivos.constFirst());
    return arquivos;
}

QString EscolherArquivoAbrir(QWidget *dono, const QString &titulo, const QString &filtro, const QString &inicio)
{
    TPedidoDialogoArquivo p;
    p.Tipo = TTipoDialogoArquivo::Abrir;
    p.Titulo = titulo;
    p.Filtro = filtro;
    p.Inicio = inicio;
    return Primeiro(DialogoArquivo(dono, p));
}

QStringList EscolherArquivosAbrir(QWidget *dono, const QString &titulo, const QString &filtro)
{
    TPedidoDialogoArquivo p;
    p.Tipo = TTipoDialogoArquivo::AbrirVarios;
    p.Titulo = titulo;
    p.Filtro = filtro;
    return DialogoArquivo(dono, p);
}

QString EscolherArquivoSalvar(QWidget *dono, const QString &titulo, const QString &nomeProposto,
                              const QString &filtro, TSubstituicao substituicao, const QString &sufixoPadrao)
{
    TPedidoDialogoArquivo p;
    p.Tipo = TTipoDialogoArquivo::Salvar;
    p.Titulo = titulo;
    p.Filtro = filtro;
    p.NomeProposto = nomeProposto;
    p.SufixoPadrao = sufixoPadrao;
    p.Substituicao = substituicao;
    return Primeiro(DialogoArquivo(dono, p));
}

QString EscolherPasta(QWidget *dono, const QString &titulo)
{
    TPedidoDialogoArquivo p;
    p.Tipo = TTipoDialogoArquivo::Pasta;
    p.Titulo = titulo;
    return Primeiro(DialogoArquivo(dono, p));
}
