#pragma once
// Daily discharge from daily-mean stage through the chosen rating curves.
// Opened by the explorer's function tfuCalcVazoesCurvaDescarga; the work is
// TCalcVazoesCurvaDescarga (calc/FerramentaCurvaDescarga.h).

#include "analysis/FormFerramentaCurvaDescarga.h"

class QCheckBox;

class TFormCalcVazoesCurvaDescarga : public TFormFerramentaCurvaDescarga {
    Q_OBJECT
public:
    explicit TFormCalcVazoesCurvaDescarga(QWidget *dono = nullptr);

    QCheckBox *ChkGerarVazaoRegua = nullptr;
    QCheckBox *ChkGerarVazaoRioSeco = nullptr;
    QCheckBox *ChkGerarVazaoRioCortado = nullptr;

protected:
    TCriarFerramenta CriarFerramenta() override;
};

// The opening routine: for a technician, shows the dialog modally and returns
// its result (QDialog::Rejected when closed); a user below that level gets the
// refusal in a warning box and QDialog::Rejected.
int ExecutarCalcVazoesCurvaDescarga();
