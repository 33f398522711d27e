#pragma once
// The explorer's folder tree without the window: which folders the logged-in
// user's level sees, under which parent, with which caption and icons, and
// what a selection or a mouse click on each folder kind does.

#include <QList>
#include <QString>

class TUPasta;
class TUPastas;

struct TNoPasta {
    TUPasta *pasta = nullptr;
    int pai = -1;            // index of the parent node in the list; -1 at the top
    QString texto;
    int icone = -1;
    int iconeSelecionado = -1;
};

// A folder remembered while the folders are made anew (a reconnection builds
// the tree again, and the old folder objects go with it): its position in the
// folder table, its name, title and kind.
struct TMarcaPasta {
    int posicao = 0;  // 1-based; 0 for no folder
    QString nome;
    QString titulo;
    int tipoPasta = 0;
};

// What the explorer does when a folder's node becomes the selected one.
enum class TAcaoSelecao { Nada, MostrarSubPastas, AbrirLista };
// What a mouse click (or a double click in the folder list) starts.
enum class TAcaoClique { Nada, Funcao, Grafico, Procedimento };

class TArvorePastas {
public:
    // The nodes for the level, in table order: a folder is left out when the
    // level is lower than the folder's; its parent is the node of the nearest
    // earlier folder of lower level (none when that folder was left out).
    // When there is more than one node the first reads
    // "Banco de Dados (" + banco + ":" + conta + ")".
    static QList<TNoPasta> Montar(const TUPastas &pastas, int nivelUsuario, const QString &banco,
                                  const QString &conta);
    static QString TextoRaiz(const QString &banco, const QString &conta);
    static TAcaoSelecao AcaoSelecao(const TUPasta *pasta);
    static TAcaoClique AcaoClique(const TUPasta *pasta);

    // The mark of a folder of pastas (an empty mark for null or a folder not in it).
    static TMarcaPasta Marcar(const TUPastas &pastas, const TUPasta *pasta);
    // The folder of the mark in pastas: the one at its position when name,
    // title and kind agree, else the first with its name, title and kind;
    // null when none.
    static TUPasta *Reencontrar(const TUPastas &pastas, const TMarcaPasta &marca);
};
