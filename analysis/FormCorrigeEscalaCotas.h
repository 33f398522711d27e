#pragma once
// Gauge scale correction: a correction in centimetres added to the stage values
// of the chosen daily stage series inside a day range. Opened by the explorer's
// function tfuCorrigeEscalaCotas; the work is TCorrecaoEscalaCotas
// (calc/CorrecaoEscalaCotas.h). The frame's dialog with "&Corrigir", the day
// range and the correction; no storage options and no line of the month in work.

#include "analysis/FormFerramenta.h"

class QLabel;
class QLineEdit;

class TFormCorrigeEscalaCotas : public TFormFerramenta {
    Q_OBJECT
public:
    explicit TFormCorrigeEscalaCotas(QWidget *dono = nullptr);

    QLabel *lblCorrecao = nullptr;
    QLineEdit *edtCorrecao = nullptr;
    QPushButton *btnCorrigir = nullptr;  // the frame's btnCalcular

protected:
    bool EntradasCompletas() const override;
    void ValidarDepoisDoPeriodo() override;
    void HabilitarEntradas(bool habilitar) override;
    TCorpo CriarCorpo() override;

private:
    double m_correcao = 0;
};

// The opening routine (technicians and up), as the other batch tools'.
int ExecutarCorrigeEscalaCotas();
