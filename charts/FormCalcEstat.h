#pragma once
// The statistics windows of daily stage, discharge and rainfall (tools 1 to
// 3 of the explorer): the chosen series one at a time in nine tabs, the daily
// table, the chart of the daily values and the monthly tables. What the
// tables hold, their colours and the text copy come from TEstatisticasSerie.

#include "shell/FormNaoPermanente.h"
#include "charts/logic/CalcEstat.h"
#include "core/SerieInfo.h"
#include "data/DArmazenador.h"
#include "shell/logic/SelecaoSeries.h"

#include <QList>

class QChartView;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

class TFormCalcEstat : public TFormNaoPermanente {
    Q_OBJECT
public:
    TFormCalcEstat(TTipoRegistro tipo, QWidget *parent = nullptr);
    ~TFormCalcEstat() override;

    const TTipoRegistro TipoRegistroEstat;
    TEstatisticasSerie Estat;

    QGroupBox *gbSeries;
    QLabel *lblSerie;
    QComboBox *cbSerie;
    QPushButton *btnEscolherSeries;
    QTabWidget *pgcDados;
    QChartView *chtGrafico;
    QWidget *tshGrafico;
    // One page, grid, model and legend per table, in TTabelaEstat order.
    QWidget *Paginas[NUM_TABELAS_ESTAT];
    QTableView *Grades[NUM_TABELAS_ESTAT];
    TModeloGradeEstat *Modelos[NUM_TABELAS_ESTAT];
    QLabel *Legendas[NUM_TABELAS_ESTAT];
    QAction *acEscolherSeries, *acAbrirEstacao;

    TVetorSerieInfo SeriesEscolhidas;
    int SerieAtual = -1;  // index in SeriesEscolhidas, -1 when none

    void Configurar() override;
    void AtualizarComandos() override;
    std::unique_ptr<TRepDados> CriarRelatorio() override;
    QString TextoDados() override;

    // The commands.
    void EscolherSeries();
    void PreencherComboSeries();
    void MostrarSerie(int indice);
    void AbrirEstacao();

    // The table of the active tab; false on the chart tab.
    bool TabelaAtiva(TTabelaEstat &tabela) const;
    QString TextoSerie() const;

protected:
    virtual void PrepararSelecao(TBSerieInfo &modelo) const;

private:
    void MostrarGrafico();
    TListaRegistros m_registros;  // the month records of the shown series
};

class TFormCalcEstatCotas : public TFormCalcEstat {
public:
    explicit TFormCalcEstatCotas(QWidget *parent = nullptr) : TFormCalcEstat(tregCotas, parent) {}
};
class TFormCalcEstatVazoes : public TFormCalcEstat {
public:
    explicit TFormCalcEstatVazoes(QWidget *parent = nullptr) : TFormCalcEstat(tregVazoes, parent) {}
};
class TFormCalcEstatChuvas : public TFormCalcEstat {
public:
    explicit TFormCalcEstatChuvas(QWidget *parent = nullptr) : TFormCalcEstat(tregChuvas, parent) {}
};

void AbrirCalcEstatCotas();
void AbrirCalcEstatVazoes();
void AbrirCalcEstatChuvas();
