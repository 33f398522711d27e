#pragma once
// The minimum-flow window (tool 20 of the explorer): one daily discharge
// series, a range of years and a duration t of 1 to 30 days; the annual
// t-day minima, their plotting positions, the Weibull fit with Qt,10 and
// Qt,5, and their chart. The numbers and texts come from TVazaoMinimaSerie.

#include "core/SerieInfo.h"
#include "charts/FormAnaliseSerie.h"
#include "charts/logic/CalcVazaoMinima.h"

class QChartView;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTabWidget;
class QTableView;

class TFormCalcVazaoMinima : public TFormAnaliseSerie {
    Q_OBJECT
public:
    explicit TFormCalcVazaoMinima(QWidget *parent = nullptr);

    TVazaoMinimaSerie Minimas;

    QLineEdit *edtInicio, *edtFim, *edtQt10, *edtQt5;
    QSpinBox *udDuracao;
    QTabWidget *pgcVazoes;
    QWidget *tshFreq, *tshGrafico;
    QTableView *tsgVazoesAno, *tsgPosPlot, *tsgAjuste;
    QStandardItemModel *ModeloVazoesAno, *ModeloPosPlot, *ModeloAjuste;

    void Configurar() override;
    std::unique_ptr<TRepDados> CriarRelatorio() override;
    QString TextoDados() override;

    void Calcular() override;
    void MostrarResultados();
    void MostrarGraficoMinimas();
    QString TituloGrafico() const;

protected:
    void SerieEscolhida() override;
};

void AbrirCalcVazaoMinima();
