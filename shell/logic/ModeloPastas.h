#pragma once
// The explorer's folder tree as an item model over the nodes TArvorePastas
// builds: one column, the folder's caption, its icon numbers, and the folder
// behind each index. The current node shows its "selected" icon. The icons
// themselves are the window's: it gives the model the function that turns an
// icon number into the decoration.

#include "shell/logic/ArvorePastas.h"

#include <QAbstractItemModel>
#include <QList>
#include <QPersistentModelIndex>

#include <functional>

class TModeloPastas : public QAbstractItemModel {
    Q_OBJECT
public:
    static constexpr int PAPEL_ICONE = Qt::UserRole + 2;
    static constexpr int PAPEL_ICONE_SELECIONADO = Qt::UserRole + 3;

    explicit TModeloPastas(QObject *pai = nullptr);

    // Replaces the tree (a model reset); nodes whose parent is not an earlier
    // node stand at the top.
    void Definir(const QList<TNoPasta> &nos);
    void Limpar();

    // The folder of an index (null for none); the index of a folder (invalid
    // when it is not in the tree).
    TUPasta *Pasta(const QModelIndex &indice) const;
    QModelIndex Indice(const TUPasta *pasta) const;

    // The node that shows its selected icon.
    void DefinirAtual(const QModelIndex &indice);
    QModelIndex Atual() const { return m_atual; }

    // Icon number -> decoration (a QIcon from the window); empty: none.
    std::function<QVariant(int icone)> Icone;

    QModelIndex index(int linha, int coluna, const QModelIndex &pai = {}) const override;
    QModelIndex parent(const QModelIndex &filho) const override;
    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;

private:
    const QList<int> &Filhos(const QModelIndex &pai) const;
    int No(const QModelIndex &indice) const;  // -1 for the invisible root
    QModelIndex IndiceDoNo(int no) const;

    QList<TNoPasta> m_nos;
    QList<int> m_linha;             // row of each node under its parent
    QList<QList<int>> m_filhos;     // children of each node, in table order
    QList<int> m_topo;              // nodes at the top
    QPersistentModelIndex m_atual;
};
