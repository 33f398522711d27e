#pragma once
// Report of the daily rainfall editor.

#include "editors/logic/RepMedicaoDiaria.h"

class TRepChuvas : public TRepMedicaoDiaria {
public:
    explicit TRepChuvas(TDadosRelMedicaoDiaria dados);
};
