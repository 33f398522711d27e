#pragma once
// Daily discharge of a station as a weighted sum of other stations' daily-mean
// discharge series. Opened by the explorer's function tfuCalcVazoesSoma; the
// work is TCalcVazoesSoma (calc/CalcVazoesSoma.h).

#include "analysis/FormFerramentaVazoesDerivadas.h"

#include <QVector>

class QLabel;
class QPushButton;
class QTableWidget;

class TFormCalcVazoesSoma : public TFormFerramentaVazoesDerivadas {
    Q_OBJECT
public:
    explicit TFormCalcVazoesSoma(QWidget *dono = nullptr);

    QLabel *lblSeriesSoma = nullptr;
    QTableWidget *tsgSeriesSoma = nullptr;  // "Coeficiente" (editable), "Série"
    QPushButton *btnEscolherSeriesSoma = nullptr;

    // Puts the series into the grid as a choice would, each with coefficient 1,
    // and fills the period.
    void DefinirSeriesSoma(const TVetorSerieInfo &series);
    const TVetorSerieInfo &SeriesSoma() const { return m_series; }

public slots:
    void btnEscolherSeriesSomaClick();

protected:
    bool EntradasCompletas() const override;
    void ValidarEntradas() override;
    void HabilitarEntradas(bool habilitar) override;
    TCorpo CriarCorpo() override;

private:
    TVetorSerieInfo m_series;
    QVector<double> m_coeficientes;  // read by ValidarEntradas when a run starts
};

// The opening routine (technicians and up), as the other batch tools'.
int ExecutarCalcVazoesSoma();
