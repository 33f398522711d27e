#pragma once
// Hourly discharge from hourly stage through the chosen rating curves.
// Opened by the explorer's function tfuCalcVazoesCurvaDescarga24; the work is
// TCalcVazoesCurvaDescarga24 (calc/FerramentaCurvaDescarga.h).

#include "shell/FormFerramenta.h"

class QCheckBox;

class TFormCalcVazoesCurvaDescarga24 : public TFormFerramenta {
    Q_OBJECT
public:
    explicit TFormCalcVazoesCurvaDescarga24(QWidget *dono = nullptr);

    // Grid 0: the rating curves; grid 1: the series to convert.
    static constexpr int GRADE_CURVAS = 0;
    static constexpr int GRADE_SERIES = 1;

protected:
    TCorpo CriarCorpo() override;
};

// The opening routine: for a technician, shows the dialog modally and returns
// its result (QDialog::Rejected when closed); a user below that level gets the
// refusal in a warning box and QDialog::Rejected.
int ExecutarCalcVazoesCurvaDescarga24();
