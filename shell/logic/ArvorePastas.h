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
};
