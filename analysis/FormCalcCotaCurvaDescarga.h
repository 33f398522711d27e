#pragma once
// Daily-mean stage from daily-mean discharge through the chosen rating curves.
// Opened by the explorer's function tfuCalcCotaCurvaDescarga; the work is
// TCalcCotaCurvaDescarga (calc/FerramentaCurvaDescarga.h).

#include "analysis/FormFerramentaCurvaDescarga.h"

class TFormCalcCotaCurvaDescarga : public TFormFerramentaCurvaDescarga {
    Q_OBJECT
public:
    explicit TFormCalcCotaCurvaDescarga(QWidget *dono = nullptr);

protected:
    TCriarFerramenta CriarFerramenta() override;
};

// The opening routine: for a technician, shows the dialog modally and returns
// its result (QDialog::Rejected when closed); a user below that level gets the
// refusal in a warning box and QDialog::Rejected.
int ExecutarCalcCotaCurvaDescarga();
