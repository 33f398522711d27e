#pragma once
// The model of the explorer's record list: a read-only query on the
// application-wide connection, fetched in pages as the view scrolls (so a
// folder of many thousand records shows its first rows at once), cut at the
// record-count limit, with cell texts and headings from the data dictionary.
// Column 0 is the record identifier, read as a real.

#include <QList>
#include <QAbstractTableModel>
#include <QSqlQuery>
#include <QVariant>
#include <memory>
#include <QString>

class TBMetaDado;
class TDBanco;

class TModeloConsulta : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TModeloConsulta(QObject *parent = nullptr);

    // The dictionary item and heading of each result column, in column order
    // (null item: the value as it comes).
    void DefinirColunas(const QList<const TBMetaDado *> &dados, const QStringList &titulos);
    const TBMetaDado *Dado(int coluna) const;
    int ColunasDefinidas() const { return int(m_dados.size()); }

    // Runs the SELECT on the connection, at most `limite` rows (0 = all), and
    // reads the first page. The rows are counted with sqlContagem only when
    // that page leaves rows unread (without it every row is read at once); with
    // ContarEmSegundoPlano that count runs on a worker thread with its own
    // connection, NumRegistros giving the rows read until ContagemConcluida. ESqlFalha when it fails;
    // the model is then empty.
    void Abrir(TDBanco &banco, const QString &sql, int limite, const QString &sqlContagem = {});
    // The same rows in another order: runs the SELECT again with the same
    // limit; the count already known is kept (sqlContagem runs only when the
    // count of the last Abrir was not over yet).
    void Reordenar(TDBanco &banco, const QString &sql, const QString &sqlContagem);
    void Fechar();
    bool ContarEmSegundoPlano = false;
    // Stops reading: the rows read stay, the query on the connection is
    // released (before the connection is replaced).
    void PararLeitura();
    const QString &Sql() const { return m_sql; }
    int Limite() const { return m_limite; }
    // Rows of the result within the limit (fetched or not).
    int NumRegistros() const { return m_total; }
    // NumRegistros is the final count (no count is running for these rows).
    bool Contado() const { return m_contado; }

    // Sort picture of a column: 0 none, 1 ascending (down arrow), 2 descending (up arrow).
    void DefinirOrdem(int coluna, int ordem);
    int Ordem(int coluna) const;
    void LimparOrdens();

    double RegistroID(int linha) const;
    // The stored value of a cell (invalid outside the rows read).
    QVariant Valor(int linha, int coluna) const;
    // The cell's display text.
    QString Texto(int linha, int coluna) const;

    // Rows read so far.
    int LinhasLidas() const { return int(m_linhas.size()); }
    // Field names of the result.
    const QStringList &Campos() const { return m_campos; }
    // Reads every remaining row (text copy of a whole selection, reports).
    void LerTudo();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    void fetchMore(const QModelIndex &parent) override;
    bool canFetchMore(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &item, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The count of a background count is in NumRegistros.
    void ContagemConcluida();

private:
    void Contar(TDBanco &banco, const QString &sqlContagem);
    void AbrirComContagem(TDBanco &banco, const QString &sql, int limite, const QString &sqlContagem,
                          int totalConhecido);
    bool m_contado = false;  // m_total is the final count of the current rows
    static constexpr int TAMANHO_PAGINA = 256;
    int m_geracao = 0;  // each Abrir; a late count of an older one is dropped
    QSqlQuery m_query;
    bool m_fim = true;
    QStringList m_campos;
    QList<QVariantList> m_linhas;
    QList<const TBMetaDado *> m_dados;
    QStringList m_titulos;
    QList<int> m_ordens;
    QString m_sql;
    int m_limite = 0;
    int m_total = 0;
};
