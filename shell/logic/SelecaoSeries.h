#pragma once
// What the series selection dialogs know without a window: the list columns of
// each record kind, the statement that lists a kind's series narrowed by
// station codes and the caller's filters, the sort clause, the checks of the
// station-code boxes, the names shown in the cells and the series handed back
// for a chosen row.
//
// Station codes reach the statement only as validated integers; column names
// come from the tables below or from the result of the query itself, never
// from what the user typed.

#include "core/SerieInfo.h"
#include "data/DComandoSQL.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include "core/OrigemFonte.h"

class TDBanco;

// The series handed back by the selection dialogs; the caller owns the copies.
using TVetorSerieInfo = QList<TBSerieInfo>;

// Number of station-code boxes of the dialogs.
inline constexpr int NUM_CODIGOS_ESTACAO = 5;
// The code filters of a dialog that has not been queried yet: no station has it,
// so the first query only gives the list its columns.
inline constexpr int CODIGO_ESTACAO_INICIAL = -1;

// One column of the list of series.
struct TColunaSerie {
    QString Campo;       // column of the series view
    QString Titulo;      // heading
    int Largura = 70;    // pixels
    int DadoID = 0;      // data item naming the values (Boolean and enumeration items); 0 none
    QString Formato;     // display format; empty shows the value as it is
    bool Data = false;   // the value is a date
    bool Esquerda = false;
    bool Oculta = false;
    bool TipoDaLinha = false;  // joint listings: shows the row's record kind
};

// The rows read by one query: column names as the database gave them and the values.
class TListaSeries {
public:
    QStringList Colunas;
    QList<QVariantList> Linhas;

    int NumLinhas() const { return int(Linhas.size()); }
    // Index of a column, letter case ignored; -1 when the result has none.
    int IndiceColuna(const QString &campo) const;
    // The value of a column of a row; an invalid value when the column is missing.
    QVariant Valor(int linha, const QString &campo) const;
    // The value as an integer (NULO_INT for Null or a missing column), a real
    // (NULO_REAL) or a day number (NULO_DATA).
    int Inteiro(int linha, const QString &campo) const;
    double Real(int linha, const QString &campo) const;
    double Data(int linha, const QString &campo) const;
};

class TSelecaoSeries {
public:
    TSelecaoSeries() = delete;

    // True for the kinds the dialogs list: 9 and 11 to 25, and 101 to 103.
    static bool TipoAtendido(int tipo);

    // "Selecionar Series de " or "Selecionar Registros de " and the kind's name.
    static QString Titulo(int tipo, bool porSerie);

    // The view that lists the kind (the point view of grain-size analyses
    // when not listed by series).
    static QString VisaoSeries(int tipo, bool porSerie);
    // "SELECT * FROM " + the view.
    static QString TextoBase(int tipo, bool porSerie);

    // The list columns of a kind, in display order.
    static QList<TColunaSerie> Colunas(int tipo, bool porSerie);
    // The columns to show for a query result: those of the kind that the result
    // has, then any other column of the result under its own name.
    static QList<TColunaSerie> ColunasDoResultado(int tipo, bool porSerie, const QStringList &colunasResultado);

    // Conditions of the codes (null codes left out) joined with " OR " in one
    // group, then the caller's daily-mean and daily-total filters.
    static QString MontarCondicoes(const QList<int> &codigos, int mediaDiaria, int totalDiario);
    // Inserts the conditions into the statement before GROUP BY, ORDER BY or
    // ";" (the statement upper-cased); empty conditions leave it unchanged.
    static QString InserirCondicoes(const QString &texto, const QString &condicoes);
    // The whole statement of a kind for the codes and the template's filters.
    static QString MontarTexto(const TBSerieInfo &modelo, bool porSerie, const QList<int> &codigos);
    // The bound forms of the same (the ones that run): every code and filter a
    // "?" and its value a parameter, in the order of the marks.
    static TSqlParametros MontarCondicoesParametros(const QList<int> &codigos, int mediaDiaria, int totalDiario);
    static TSqlParametros MontarComando(const TBSerieInfo &modelo, bool porSerie, const QList<int> &codigos);

    // Sort orders of the heading clicks.
    enum TOrdem { SemOrdem = 0, Crescente = 1, Decrescente = 2 };
    // none -> ascending -> descending -> none.
    static TOrdem ProximaOrdem(TOrdem atual);
    // The statement cut at ORDER BY and, when any column is sorted, followed by
    // " ORDER BY " and the sorted columns in the given (left-to-right) order.
    static QString Ordenar(const QString &texto, const QList<QPair<QString, TOrdem>> &colunas);
    static TSqlParametros Ordenar(const TSqlParametros &comando, const QList<QPair<QString, TOrdem>> &colunas);

    // A code box left with 1 to 7 characters is completed to 8 with "0" on the right.
    static QString CompletarCodigo(const QString &texto);
    // Empty text passes; otherwise an integer within the range of the station
    // code item. False with the message otherwise.
    static bool ValidarCodigoEstacao(const QString &texto, QString &mensagem);
    // Checks every box in order and converts them (empty gives the null code).
    // False with the first message; the codes are then left unchanged.
    static bool LerCodigos(const QStringList &textos, QList<int> &codigos, QString &mensagem);

    // The kind of a row of the joint listings (101: 11 for hourly rows, else 9;
    // 102: 12; 103: the row's kind); any other listing gives its own kind.
    static int TipoRegistroDaLinha(int tipo, int tipoReg);
    // The name shown for a row of the joint listings ("Cotas 2 Leituras" for a
    // stage series that is not a daily mean).
    static QString NomeTipoRegistroDaLinha(int tipo, int tipoReg);

    // Display text of a value of a column; empty for Null.
    static QString TextoCelula(int tipo, const TColunaSerie &coluna, const QVariant &valor);

    // Runs the statement and reads at most maxLinhas rows (0: all). Raises the
    // failure of the database. The statement is checked as handed over at
    // origem (VerificarSQL).
    static TListaSeries Consultar(TDBanco &banco, const TSqlParametros &comando, int maxLinhas,
                                  const TOrigemFonte &origem = TOrigemFonte::current());
    // A statement without values.
    static TListaSeries Consultar(TDBanco &banco, const QString &texto, int maxLinhas,
                                  const TOrigemFonte &origem = TOrigemFonte::current())
    {
        return Consultar(banco, TSqlParametros{texto, {}}, maxLinhas, origem);
    }

    // The series of a row of the list.
    static TBSerieInfo SerieDaLinha(int tipo, bool porSerie, const TListaSeries &lista, int linha);
};

// The list of series as a table model for the dialogs.
class TModeloSeries : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TModeloSeries(QObject *pai = nullptr);

    // Replaces the rows and the columns shown.
    void Definir(int tipo, bool porSerie, const TListaSeries &lista);
    const TListaSeries &Lista() const { return m_lista; }
    const QList<TColunaSerie> &ColunasMostradas() const { return m_colunas; }

    int rowCount(const QModelIndex &pai = QModelIndex()) const override;
    int columnCount(const QModelIndex &pai = QModelIndex()) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    int m_tipo = 0;
    bool m_porSerie = false;
    TListaSeries m_lista;
    QList<TColunaSerie> m_colunas;
};
