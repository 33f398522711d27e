#pragma once
// What the statistics windows of daily stage, discharge and rainfall show,
// without a widget: the daily table in year blocks, the six monthly tables
// with their "Média" rows, the situation table, the points of the daily
// chart (broken across every gap of missing days), the cell colours, the
// captions and legends by kind and the text copy. The numbers come from the
// statistics engine (calc/BCalcEstat); the month records belong to the caller.

#include "calc/BCalcEstat.h"
#include "core/Constantes.h"

#include <QAbstractTableModel>
#include <QColor>

#include <memory>

// The tables of the window, in tab order (the chart tab has none).
enum class TTabelaEstat { Diaria, Medias, Totais, Maximas, Minimas, NumDiasDeChuva, Medicoes, Situacao };
inline constexpr int NUM_TABELAS_ESTAT = 8;

// The rows of one table as texts, with its headings and column widths.
struct TGradeEstat {
    QStringList Cabecalhos;
    QList<int> Larguras;
    QList<QStringList> Linhas;
};

// One point of the daily chart; Quebra marks the point drawn with no colour,
// which leaves the segment before it undrawn.
struct TPontoEstat {
    double Data = 0;
    double Valor = 0;
    bool Quebra = false;
};

class TEstatisticasSerie {
public:
    // Kind tregCotas, tregVazoes or tregChuvas; EBDadoInvalido otherwise.
    explicit TEstatisticasSerie(TTipoRegistro tipo);
    ~TEstatisticasSerie();
    TEstatisticasSerie(const TEstatisticasSerie &) = delete;
    TEstatisticasSerie &operator=(const TEstatisticasSerie &) = delete;

    TTipoRegistro Tipo() const { return m_tipo; }
    TBCalcEstat &CalcEstat() { return *m_calc; }

    // ---- By kind ------------------------------------------------------------------
    void EstatisticasAplicaveis(bool &maxima, bool &minima, bool &media, bool &total, bool &numDiasDeChuva) const;
    bool TabelaAplicavel(TTabelaEstat tabela) const;
    // The value in the kind's format followed by the status mark; a null
    // value gives the mark alone.
    QString FormatarValor(int status, double valor) const;
    // Rainfall: "00" and the mark; empty for stage and discharge.
    QString FormatarInteiro(int valor, int status) const;
    static QString FormatarContagem(int numValores);  // "00", empty when 0 or null
    // "X" complete, "+" above 9 values, "@" 1 to 9, empty for none.
    static QString SituacaoMensal(int numValores, int mes, int ano);
    // Rows of a year block: 37 for stage and discharge, 36 for rainfall.
    int LinhasPorBloco() const;

    QString TituloJanela() const;
    QString TituloAba(TTabelaEstat tabela) const;
    QString TituloAbaGrafico() const;
    QString Legenda(TTabelaEstat tabela) const;
    QString TituloEixoValores() const;
    QString FormatoEixoValores() const;
    QString NomeTipo() const;  // "Cotas", "Vazões", "Chuvas"

    // ---- Filling --------------------------------------------------------------------
    // Gives the records to the engine and computes every figure of the
    // tables and the chart points for the years anoInicial to anoFinal. With
    // no records every table is emptied (the inapplicable ones too) and the
    // chart has no point. No cell is formatted here: a cell's text is made
    // when it is asked for (Celula), so a window formats the cells it shows.
    void Mostrar(const TVetorObj &registros, int anoInicial, int anoFinal);
    // Rows of the table (none when inapplicable or empty) and the text of one
    // of its cells (empty outside the table).
    int NumLinhas(TTabelaEstat tabela) const;
    QString Celula(TTabelaEstat tabela, int linha, int coluna) const;
    const QStringList &Cabecalhos(TTabelaEstat tabela) const { return m_grades[int(tabela)].Cabecalhos; }
    const QList<int> &Larguras(TTabelaEstat tabela) const { return m_grades[int(tabela)].Larguras; }
    // The whole table as texts, every cell formatted on the first call after
    // Mostrar (the text copy).
    const TGradeEstat &Grade(TTabelaEstat tabela) const;
    // The whole table's texts were made since the last Mostrar.
    bool GradeFormatada(TTabelaEstat tabela) const { return m_formatada[int(tabela)]; }
    const QList<TPontoEstat> &Pontos() const { return m_pontos; }
    int AnoInicial() const { return m_anoInicial; }
    int AnoFinal() const { return m_anoFinal; }
    int NumAnos() const { return m_anoInicial > 0 ? m_anoFinal - m_anoInicial + 1 : 0; }

    // ---- Colours (an invalid colour keeps the default) -------------------------------
    static QColor CorCelulaDiaria(int linha, int coluna, const QString &texto, int linhasPorBloco);
    static QColor CorCelulaMensal(int linha, int coluna, int numLinhas, const QString &texto);
    static QColor CorCelulaSituacao(int coluna, const QString &texto);
    static QColor CorTextoDiaria(int linha, int linhasPorBloco);  // white on the year row
    static QColor CorFundoBotao();

    // ---- Text copy ------------------------------------------------------------------
    // The series lines, then (tabela given) the table with its caption,
    // headings, rows and legend. Lines end in CR LF.
    QString TextoDados(const QString &textoSerie, const TTabelaEstat *tabela, const QString &separador) const;

private:
    // The figure rows of a year block of the daily table, after its 31 days.
    enum class TFiguraBloco { Media, Total, Maxima, DiaMaxima, Minima, DiaMinima, NumDiasDeChuva };

    void LerDias();
    void PreencherGrafico();
    QString Marca(int status) const;
    QString CelulaDiaria(int linha, int coluna) const;
    QString CelulaMensal(TTabelaEstat tabela, int linha, int coluna) const;
    template <class TFiguras>
    QString FiguraMensal(TTabelaEstat tabela, const TFiguras &f) const;

    TTipoRegistro m_tipo;
    std::unique_ptr<TBCalcEstat> m_calc;
    std::unique_ptr<TBMedicaoDiaria> m_modelo;  // answers the kind's questions
    QString m_formato;
    int m_anoInicial = 0, m_anoFinal = 0;
    int m_linhasPorBloco = 0;
    QList<TFiguraBloco> m_figurasBloco;
    bool m_aplicavel[NUM_TABELAS_ESTAT] = {};
    bool m_temRegistros = false;
    mutable TGradeEstat m_grades[NUM_TABELAS_ESTAT];
    mutable bool m_formatada[NUM_TABELAS_ESTAT] = {};
    // Month, year and period figures of the shown years, computed once for every table.
    QList<TBFigurasMes> m_figurasMes;  // 12 per year
    QList<TBFigurasAno> m_figurasAno;
    TBFigurasPeriodo m_figurasPeriodo[13];  // each month over the years, then the whole period
    // 372 per year (12 × 31), read once for the table and the chart.
    QList<double> m_valoresDia;
    QList<int> m_statusDia;
    QList<TPontoEstat> m_pontos;
};

// A read-only table model over one grid of the window, with its colours.
class TModeloGradeEstat : public QAbstractTableModel {
public:
    TModeloGradeEstat(const TEstatisticasSerie &estat, TTabelaEstat tabela, QObject *parent = nullptr);
    // Reloads the rows after TEstatisticasSerie::Mostrar.
    void Recarregar();
    TTabelaEstat Tabela() const { return m_tabela; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    // Every role a view asks of a cell, its text formatted once.
    void multiData(const QModelIndex &indice, QModelRoleDataSpan papeis) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    QVariant Papel(const QModelIndex &indice, int papel, const QString &texto) const;
    const TEstatisticasSerie &m_estat;
    TTabelaEstat m_tabela;
};
