#pragma once
// Climate readings to rainfall: filter edits on the top row (basin, sub-basin,
// station), the status group always shown with its memo and "Copiar".
// Opened by the explorer's function tfuConverteClimaChuva; the work is
// TConversaoClimaChuva (calc/ConversaoClimaChuva.h), run by TFormFerramentaFiltro on the dialog's
// worker.

#include "analysis/FormFerramentaFiltro.h"

class TFormConverteClimaChuva : public TFormFerramentaFiltro {
    Q_OBJECT
public:
    explicit TFormConverteClimaChuva(QWidget *dono = nullptr);

    QPushButton *btnConverter = nullptr;

public slots:
    void btnConverterClick();
};

int ExecutarConverteClimaChuva();
