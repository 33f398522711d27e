#pragma once
// The frame the analysis windows of one series share (duration curve,
// minimum flows): the buttons and commands to choose the series, calculate
// and open its station, the chart with its copy commands, and the "Sistema"
// menu they stand in.

#include "shell/FormNaoPermanente.h"

class QChartView;
class QPushButton;

class TFormAnaliseSerie : public TFormNaoPermanente {
    Q_OBJECT
public:
    using TFormNaoPermanente::TFormNaoPermanente;

    QPushButton *btnEscolherSerie = nullptr, *btnCalcular = nullptr;
    QChartView *chtGrafico = nullptr;
    QAction *acEscolherSerie = nullptr, *acCalcular = nullptr, *acAbrirEstacao = nullptr;

    virtual void EscolherSerie() = 0;
    virtual void Calcular() = 0;
    virtual void AbrirEstacao() = 0;

protected:
    // Makes the commands (the calculation's hint is the window's own), the
    // copy texts, the chart's commands and its pop-up menu and the menu, and
    // ties the buttons to them; the buttons and the chart must exist.
    void MontarComandosAnalise(const QString &dicaCalcular);
};
