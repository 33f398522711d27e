#pragma once
// Report of the daily rainfall editor.

#include "editors/RepMedicaoDiaria.h"

class TRepChuvas : public TRepMedicaoDiaria {
public:
    explicit TRepChuvas(TDadosRelMedicaoDiaria dados);
};
