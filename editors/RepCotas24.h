#pragma once
// Report of the hourly stage and hourly discharge editors, filled from the
// window that prints it.

#include "editors/RepMedicaoHoraria.h"

class TRepCotas24 : public TRepMedicaoHoraria {
public:
    explicit TRepCotas24(TFormMedicaoHoraria *janela) : TRepMedicaoHoraria(janela) {}

protected:
    // The stage window's chart is copied again only after it was drawn again;
    // the discharge window's at every printing.
    bool CopiarGrafico() const override;
};
