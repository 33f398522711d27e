#pragma once
// Daily rainfall totals from rainfall read twice a day and from hourly rainfall.
// Opened by the explorer's function tfuCalcChuvasDiarias; the work is
// TCalcChuvasDiarias (calc/CalcChuvasDiarias.h).

#include "analysis/FormConversaoMensal.h"

class TFormCalcChuvasDiarias : public TFormConversaoMensal {
    Q_OBJECT
public:
    explicit TFormCalcChuvasDiarias(QWidget *dono = nullptr);
};

// The opening routine (technicians and up), as the other batch tools'.
int ExecutarCalcChuvasDiarias();
