#pragma once
// The repeated-records check: filter edits on the top row (basin, sub-basin,
// station), the status group always shown with its memo and "Copiar".
// Opened by the explorer's function tfuChecaRegRep; the work is
// TChecagemRegistrosRepetidos (calc/ChecagemRegistrosRepetidos.h), run by TFormFerramentaFiltro on the dialog's
// worker.

#include "analysis/FormFerramentaFiltro.h"

class TFormChecaRegRep : public TFormFerramentaFiltro {
    Q_OBJECT
public:
    explicit TFormChecaRegRep(QWidget *dono = nullptr);

    QPushButton *btnChecar = nullptr;

public slots:
    void btnChecarClick();
};

int ExecutarChecaRegRep();
