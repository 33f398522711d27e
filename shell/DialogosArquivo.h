#pragma once
// The program's file dialogs: they open in PastaArquivos (the folder last
// used, else the documents folder) and remember the folder of what is chosen.

#include <QFileDialog>
#include <QString>
#include <QStringList>

class QWidget;

QString EscolherArquivoAbrir(QWidget *dono, const QString &titulo, const QString &filtro);
QStringList EscolherArquivosAbrir(QWidget *dono, const QString &titulo, const QString &filtro);
// nomeProposto: a file name (placed in the folder) or a whole path;
// sufixoPadrao: the extension added to a name typed without one.
QString EscolherArquivoSalvar(QWidget *dono, const QString &titulo, const QString &nomeProposto,
                              const QString &filtro, QFileDialog::Options opcoes = {},
                              const QString &sufixoPadrao = QString());
QString EscolherPasta(QWidget *dono, const QString &titulo);

// The detailed list of a dialog: size, type and date columns as wide as their
// texts and headings (the last one too, which would otherwise only take the
// room left), the name column taking the rest.
void AjustarColunasDialogo(QFileDialog &dialogo);
