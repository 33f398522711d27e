#pragma once
// The data-availability diagram as a table: 9 fixed columns (station texts and
// the series type), one column per year of the counts and, when months are
// shown, twelve per year after the years; one block of rows per station, one
// row per selected series type. Cells are read from the counts on demand
// (no item per cell), with their texts, colours and alignments. Also the
// period of the calculation and the text copy of the window.

#include "calc/BCalcDiagDados.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>

inline constexpr int NUM_COLUNAS_FIXAS_DIAGRAMA = 9;

// Colours of the diagram.
namespace CoresDiagrama {
const QColor CabecalhoAno(255, 192, 0);
const QColor CabecalhoMes(128, 192, 255);
const QColor Completo(0, 255, 0);     // lime
const QColor Incompleto(255, 0, 0);   // red
const QColor Registros(0, 255, 255);  // aqua: kinds counted by records
const QColor Prata(192, 192, 192);    // silver
const QColor Cinza(128, 128, 128);    // grey of the fixed columns (but "Roteiro") and of the grid lines
const QColor LinhasGrade = Cinza;
} // namespace CoresDiagrama

class TModeloDiagDados : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TModeloDiagDados(QObject *parent = nullptr);

    // The name of a series type (1 to 24), as the diagram shows it.
    static QString NomeTipoSerie(int tipoSerie);
    // The names of the selected types joined by ", ", in type order.
    static QString NomesSelecionados(const TBSelecaoTiposSerie &selecao);

    // Replaces the contents (the whole table is rebuilt).
    void Definir(const TBVetorDiagDadosEstacao &estacoes, const TBSelecaoTiposSerie &selecao, bool mostrarMeses);
    void Limpar();

    int AnoInicial() const { return m_anoInicial; }
    int NumAnos() const { return m_numAnos; }
    bool MostrarMeses() const { return m_mostrarMeses; }
    // Grid column (from 0) of a year and of a month of a year; -1 outside.
    int ColunaAno(int ano) const;
    int ColunaMes(int mes, int ano) const;

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

    // The text copy: parameters, then every heading and every cell each
    // followed by the separator, lines ended by CR LF.
    QString TextoDados(const QString &rotuloEstacoes, const QString &estacoes, const QString &rotuloSeries,
                       const QString &series, const QString &separador) const;

private:
    struct TLinha {
        int Estacao = 0;
        int TipoSerie = 0;
        bool PrimeiraDoBloco = false;
        bool ContaDias = true;
        QHash<int, int> Anos;   // year -> count
        QHash<int, int> Meses;  // year * 12 + month - 1 -> count
    };
    QString TextoFixo(const TLinha &l, int coluna) const;

    TBVetorDiagDadosEstacao m_estacoes;
    QList<TLinha> m_linhas;
    int m_anoInicial = 0;
    int m_numAnos = 0;
    bool m_mostrarMeses = false;
};

// The period of the counts: both dates, or 01/01/1800 to 31/12/2099 unless both
// texts hold a date. A filled text that is not a date raises EBDadoInvalido
// "O dado "Período Inicial" deve ser uma data válida." (or "Período Final").
TBPeriodoDiagrama PeriodoDiagrama(const QString &dataInicial, const QString &dataFinal, int parametroClima = 0);
