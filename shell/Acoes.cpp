/*
 * Builds actions from a caption and one hint string, and works out which menus the merged bar
 * shows. CriarAcao hands its hint to DefinirDica, which splits it with DividirDica, so a hint
 * changed later follows the same rule. MesclarMenus only selects and orders the pointers it
 * receives.
 */
#include "shell/Acoes.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

TDica DividirDica(const QString &dica)
{
    // Only the first bar splits: "a|b|c" gives "a" and "b|c".
    const int barra = dica.indexOf(QLatin1Char('|'));
    if (barra < 0)
        return {dica, dica};
    return {dica.left(barra), dica.mid(barra + 1)};
}

void DefinirDica(QAction *acao, const QString &dica)
{
    const TDica d = DividirDica(dica);
    // An empty short part falls back to the caption without its mnemonic mark: "&Abrir" shows as
    // "Abrir".
    acao->setToolTip(d.curta.isEmpty() ? QString(acao->text()).remove(QLatin1Char('&')) : d.curta);
    acao->setStatusTip(d.longa);
}

QAction *CriarAcao(QObject *dono, const QString &nome, const QString &titulo, const QString &dica,
                   const QKeySequence &atalho)
{
    auto *a = new QAction(titulo, dono);
    a->setObjectName(nome);
    DefinirDica(a, dica);
    if (!atalho.isEmpty())
        a->setShortcut(atalho);
    return a;
}

QList<QMenu *> MesclarMenus(const QList<TGrupoMenu> &principal, const QList<TGrupoMenu> &filho)
{
    QList<TGrupoMenu> todos;
    QList<int> gruposDoFilho;
    // Hidden child menus are skipped before their group is noted, so they displace nothing.
    for (const TGrupoMenu &g : filho) {
        if (!g.menu || !g.menu->menuAction()->isVisible())
            continue;
        todos.append(g);
        gruposDoFilho.append(g.grupo);
    }
    for (const TGrupoMenu &g : principal)
        if (g.menu && !gruposDoFilho.contains(g.grupo))
            todos.append(g);
    std::stable_sort(todos.begin(), todos.end(),
                     [](const TGrupoMenu &a, const TGrupoMenu &b) { return a.grupo < b.grupo; });
    QList<QMenu *> r;
    for (const TGrupoMenu &g : todos)
        r.append(g.menu);
    return r;
}
