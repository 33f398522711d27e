#pragma once
// Daily-mean stage from stage readings and from hourly stage.
// Opened by the explorer's function tfuCalcCotasMedias; the work is
// TCalcCotasMedias (calc/CalcCotasMedias.h).

#include "analysis/FormConversaoMensal.h"

class TFormCalcCotasMedias : public TFormConversaoMensal {
    Q_OBJECT
public:
    explicit TFormCalcCotasMedias(QWidget *dono = nullptr);
};

// The opening routine (technicians and up), as the other batch tools'.
int ExecutarCalcCotasMedias();
