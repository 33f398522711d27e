#pragma once
// Commands and menus shared by the main window and its children: actions built
// from a caption and a two-part hint, and the merge of the children's menus
// with the main window's by group index.

#include <QKeySequence>
#include <QList>
#include <QString>

class QAction;
class QMenu;
class QObject;

// Group indexes of the menu bar, left to right.
inline constexpr int GRUPO_SISTEMA = 0;
inline constexpr int GRUPO_EDITAR = 1;
inline constexpr int GRUPO_EXIBIR = 2;
inline constexpr int GRUPO_REGISTROS = 3;
inline constexpr int GRUPO_IMAGENS = 4;
inline constexpr int GRUPO_JANELA = 99;
inline constexpr int GRUPO_AJUDA = 100;

// A hint "short|long": the short part is the tooltip, the long part the text of
// the status bar. A hint without a bar uses the same text for both.
struct TDica {
    QString curta;
    QString longa;
};
TDica DividirDica(const QString &dica);

// Creates an action named `nome` with its caption, hint and shortcut.
QAction *CriarAcao(QObject *dono, const QString &nome, const QString &titulo, const QString &dica = {},
                   const QKeySequence &atalho = {});
void DefinirDica(QAction *acao, const QString &dica);

struct TGrupoMenu {
    int grupo;
    QMenu *menu;
};

// Menus of the merged bar in order: the child's visible menus replace the main
// window's menus of the same group; the result is sorted by group, keeping the
// order within a group.
QList<QMenu *> MesclarMenus(const QList<TGrupoMenu> &principal, const QList<TGrupoMenu> &filho);
