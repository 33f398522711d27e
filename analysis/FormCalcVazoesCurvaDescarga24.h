#pragma once
// Hourly discharge from hourly stage through the chosen rating curves.
// Opened by the explorer's function tfuCalcVazoesCurvaDescarga24; the work is
// TCalcVazoesCurvaDescarga24 (calc/FerramentaCurvaDescarga.h).

#include "analysis/FormFerramentaCurvaDescarga.h"

class TFormCalcVazoesCurvaDescarga24 : public TFormFerramentaCurvaDescarga {
    Q_OBJECT
public:
    explicit TFormCalcVazoesCurvaDescarga24(QWidget *dono = nullptr);

protected:
    TCriarFerramenta CriarFerramenta() override;
};

// The opening routine: for a technician, shows the dialog modally and returns
// its result (QDialog::Rejected when closed); a user below that level gets the
// refusal in a warning box and QDialog::Rejected.
int ExecutarCalcVazoesCurvaDescarga24();
