/*
 * Turns a flat list of nodes, each naming its parent by position, into a one-column tree for Qt
 * views. Definir builds the row and child tables in one go, and index, parent and rowCount then
 * answer from them without searching. An index carries its node's position in m_nos as internal
 * id; No and IndiceDoNo convert between the two, and the other methods go through them. m_atual
 * affects only the icon drawn and is cleared at a reset.
 */
#include "shell/logic/ModeloPastas.h"

TModeloPastas::TModeloPastas(QObject *pai) : QAbstractItemModel(pai) {}

void TModeloPastas::Definir(const QList<TNoPasta> &nos)
{
    beginResetModel();
    m_nos = nos;
    m_linha.fill(0, m_nos.size());
    m_filhos = QList<QList<int>>(m_nos.size());
    m_topo.clear();
    // One pass is enough because parents come before their children: parents -1, 0, 0 give m_topo
    // {0}, m_filhos[0] {1, 2} and m_linha {0, 0, 1}.
    for (int i = 0; i < m_nos.size(); ++i) {
        int &pai = m_nos[i].pai;
        if (pai >= i)
            pai = -1;  // only an earlier node can be a parent
        QList<int> &irmaos = pai >= 0 ? m_filhos[pai] : m_topo;
        m_linha[i] = int(irmaos.size());
        irmaos << i;
    }
    m_atual = QPersistentModelIndex();
    endResetModel();
}

void TModeloPastas::Limpar() { Definir({}); }

int TModeloPastas::No(const QModelIndex &indice) const
{
    // The id of another model's index means nothing here, so such an index counts as no node.
    if (!indice.isValid() || indice.model() != this)
        return -1;
    return int(indice.internalId());
}

QModelIndex TModeloPastas::IndiceDoNo(int no) const
{
    return no >= 0 && no < m_nos.size() ? createIndex(m_linha.at(no), 0, quintptr(no)) : QModelIndex();
}

const QList<int> &TModeloPastas::Filhos(const QModelIndex &pai) const
{
    // No answers -1 for a foreign index as well as for the root, so index and rowCount turn
    // foreign ones away before calling this.
    const int no = No(pai);
    return no < 0 ? m_topo : m_filhos.at(no);
}

TUPasta *TModeloPastas::Pasta(const QModelIndex &indice) const
{
    const int no = No(indice);
    return no < 0 ? nullptr : m_nos.at(no).pasta;
}

QModelIndex TModeloPastas::Indice(const TUPasta *pasta) const
{
    if (!pasta)
        return {};
    for (int i = 0; i < m_nos.size(); ++i)
        if (m_nos.at(i).pasta == pasta)
            return IndiceDoNo(i);
    return {};
}

void TModeloPastas::DefinirAtual(const QModelIndex &indice)
{
    const QModelIndex novo = No(indice) >= 0 ? indice.siblingAtColumn(0) : QModelIndex();
    if (m_atual == novo)
        return;
    const QModelIndex anterior = m_atual;
    // Changed before either signal, because a view answering dataChanged calls data, which
    // compares with m_atual.
    m_atual = novo;
    if (anterior.isValid())
        emit dataChanged(anterior, anterior, {Qt::DecorationRole});
    if (novo.isValid())
        emit dataChanged(novo, novo, {Qt::DecorationRole});
}

QModelIndex TModeloPastas::index(int linha, int coluna, const QModelIndex &pai) const
{
    if (coluna != 0 || linha < 0 || (pai.isValid() && No(pai) < 0))
        return {};
    const QList<int> &filhos = Filhos(pai);
    return linha < filhos.size() ? IndiceDoNo(filhos.at(linha)) : QModelIndex();
}

QModelIndex TModeloPastas::parent(const QModelIndex &filho) const
{
    const int no = No(filho);
    return no < 0 ? QModelIndex() : IndiceDoNo(m_nos.at(no).pai);
}

int TModeloPastas::rowCount(const QModelIndex &pai) const
{
    if (pai.isValid() && (pai.column() != 0 || No(pai) < 0))
        return 0;
    return int(Filhos(pai).size());
}

int TModeloPastas::columnCount(const QModelIndex &) const { return 1; }

QVariant TModeloPastas::data(const QModelIndex &indice, int papel) const
{
    const int no = No(indice);
    if (no < 0)
        return {};
    const TNoPasta &n = m_nos.at(no);
    switch (papel) {
    case Qt::DisplayRole:
        return n.texto;
    case Qt::DecorationRole:
        return Icone ? Icone(m_atual == indice ? n.iconeSelecionado : n.icone) : QVariant();
    case PAPEL_ICONE:
        return n.icone;
    case PAPEL_ICONE_SELECIONADO:
        return n.iconeSelecionado;
    default:
        return {};
    }
}

Qt::ItemFlags TModeloPastas::flags(const QModelIndex &indice) const
{
    return No(indice) < 0 ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
