#pragma once
// Every file and folder dialog the program shows is made here, by one
// routine (DialogoArquivo), and none looks into a file. Qt's own dialog names
// each listed file's type by its content where its name does not tell it (a
// database, its -wal and -shm among them): it opens, reads and closes every
// such file of the folder, and that close drops every lock the process holds
// on the file, the locks SQLite holds on the open database included. Here the
// types and icons of the list come from the names alone, the dialog is always
// the program's own (never one of the desktop's, which may read files in the
// program's process as well), and it is never made on a file: it is made on
// the file's folder, and the file chosen once the list asks nothing but names.
// A check in the suite (tools/check-file-dialogs) finds a file dialog made
// anywhere else.
//
// The dialogs open in PastaArquivos (the folder last used, else the documents
// folder) and remember the folder of what is chosen, unless they are given a
// place of their own.

#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

enum class TTipoDialogoArquivo {
    Abrir,        // one existing file
    AbrirVarios,  // one or more existing files
    Salvar,       // a file to write, existing or not
    Pasta,        // an existing folder
};

// What a save dialog does when the name chosen is an existing file.
enum class TSubstituicao { Confirmar, SemConfirmar };

struct TPedidoDialogoArquivo {
    TTipoDialogoArquivo Tipo = TTipoDialogoArquivo::Abrir;
    QString Titulo;
    // Name filters, "Descrição (*.x *.y);;Todos (*)"; empty: every file.
    QString Filtro;
    // A folder, or a file whose folder the dialog opens on with that file
    // chosen; empty: PastaArquivos, and the folder of what is chosen is
    // remembered.
    QString Inicio;
    // Save: a name placed in the folder, or a whole path (CaminhoInicialArquivo).
    QString NomeProposto;
    // Save: the extension added to a name typed without one.
    QString SufixoPadrao;
    TSubstituicao Substituicao = TSubstituicao::Confirmar;
};

// Shows the dialog the request asks for, modal over `dono`: the files (or
// the folder) chosen, none when given up.
QStringList DialogoArquivo(QWidget *dono, const TPedidoDialogoArquivo &pedido);

// The dialogs of the program, through DialogoArquivo.
QString EscolherArquivoAbrir(QWidget *dono, const QString &titulo, const QString &filtro,
                             const QString &inicio = QString());
QStringList EscolherArquivosAbrir(QWidget *dono, const QString &titulo, const QString &filtro);
// nomeProposto: a file name (placed in the folder) or a whole path;
// sufixoPadrao: the extension added to a name typed without one.
QString EscolherArquivoSalvar(QWidget *dono, const QString &titulo, const QString &nomeProposto,
                              const QString &filtro, TSubstituicao substituicao = TSubstituicao::Confirmar,
                              const QString &sufixoPadrao = QString());
QString EscolherPasta(QWidget *dono, const QString &titulo);

// The type the dialogs show for a file or folder of that name (a folder when
// `pasta`), from the name alone: "Pasta", "Banco de dados" (.db), "Arquivo do
// banco de dados" (-wal, -shm, -journal), the shared MIME database's
// description of its extension, else "Arquivo" and the extension.
QString TipoPeloNome(const QString &nome, bool pasta);

// Called with each dialog once it is made and set up, before it is shown
// (none by default): where a test watches its list.
inline void (*AoCriarDialogoArquivo)(QFileDialog &dialogo) = nullptr;
