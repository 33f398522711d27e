#pragma once
// Grid reports: the visible columns of a table printed across the page in
// column bands; all rows are printed with the columns of band 1, then again
// with the key columns and the columns of band 2 on new pages, and so on.

#include "shell/logic/RepDados.h"

#include <QList>
#include <QString>

class QAbstractItemModel;
class QTableView;

// What a grid report needs to know of one grid column.
struct TRelColuna {
    bool visivel = true;
    QString titulo;
    int largura = 64;                 // screen pixels
    int alinhamentoTitulo = 0x0001;   // Qt::AlignLeft
    int alinhamentoCelula = 0x0001;
};

class TRepGridBase : public TRepDados {
public:
    static constexpr int MaxRotulos = 250;

    int LinhasPorPagina = 0;   // 0 = no limit
    int NumRotulos = 0;
    int TotalLinhas = 0;
    int NumFaixas = 1;
    int NumChaves = 0;         // leading columns repeated on every band
    int FaixaAtual = 1;
    int LinhaAtual = 0;

    struct TEntrada {
        int coluna = 0;     // grid column number
        int faixa = 1;      // band it belongs to
        double x = 0;       // mm from the band's left edge
        double largura = 0; // mm
        bool primeiraDaFaixa = false;
        bool chave = false;  // a key column (repeated at the left of every band)
        int alinhamentoTitulo = 0x0001;
        int alinhamentoCelula = 0x0001;
        QString titulo;
    };
    // One entry per visible column and band, in display order: the key
    // columns have one entry in every band.
    QList<TEntrada> Titulos;

    void PreencherRelatorio() override;
    // Lays the visible columns out in bands. When they do not fit on one band,
    // the key columns (the leading columns before the first that does not
    // fit, as many as take at most a third of the band width) begin every
    // further band, so each page shows what its rows belong to. More than
    // 250 visible columns raise ERangeError and nothing is printed.
    void MontarColunas();
    // Each line of a cell text padded with one blank on each side.
    static QString FormatarTexto(const QString &texto);

    double AlturaCabecalho() const override;
    void CabecalhoPagina(QList<TRelElemento> &elementos, int numeroPagina) override;

    virtual int AcrescimoLargura() const = 0;
    virtual int NumLinhas() const = 0;
    virtual int NumColunas() const = 0;
    virtual int ColunaNaPosicao(int posicao) const = 0;   // display position 1..n
    virtual TRelColuna ObterColuna(int numero) const = 0;
    virtual QString TextoCelula(int coluna, int linha) const = 0;  // row from 0

protected:
    void Compor(TRelCompositor &compositor) override;
    virtual double TopoTitulos() const;   // mm from the header band's top
};

// A grid report over an item model; columns come from the given descriptions
// (or from the model's headers) and may be reordered through `Ordem`.
class TRepGridModelo : public TRepGridBase {
public:
    explicit TRepGridModelo(const QAbstractItemModel *modelo = nullptr);
    const QAbstractItemModel *Modelo;
    QList<TRelColuna> Colunas;       // by column number 1..n (index 0 = column 1)
    QList<int> Ordem;                // column number at each display position; empty = natural

    // Takes model, visible columns, widths, alignments and order from a table view.
    void LerGrade(const QTableView &grade);

    int NumLinhas() const override;
    int NumColunas() const override;
    int ColunaNaPosicao(int posicao) const override;
    TRelColuna ObterColuna(int numero) const override;
    QString TextoCelula(int coluna, int linha) const override;
};

// Report of an in-memory grid.
class TRepGrid : public TRepGridModelo {
public:
    using TRepGridModelo::TRepGridModelo;
    int AcrescimoLargura() const override { return 2; }
};

// Report of a data-bound grid.
class TRepGridBd : public TRepGridModelo {
public:
    using TRepGridModelo::TRepGridModelo;
    int AcrescimoLargura() const override { return 4; }
};

// Report of the explorer's current list.
class TRepConsulta : public TRepGridBd {
public:
    using TRepGridBd::TRepGridBd;
    QString NomePasta;
    QString Restricoes;
    void PreencherRelatorio() override;
    double AlturaCabecalho() const override;
    void CabecalhoPagina(QList<TRelElemento> &elementos, int numeroPagina) override;

protected:
    double TopoTitulos() const override;
};
