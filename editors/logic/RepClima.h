#pragma once
// Report of the climate editor.

#include "editors/logic/RepMedicaoDiaria.h"

class TRepClima : public TRepMedicaoDiaria {
public:
    explicit TRepClima(TDadosRelMedicaoDiaria dados);
};
