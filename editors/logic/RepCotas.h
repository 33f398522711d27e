#pragma once
// Report of the daily stage editor.

#include "editors/logic/CotaVazao.h"
#include "editors/logic/RepMedicaoDiaria.h"

class TRepCotas : public TRepMedicaoDiaria {
public:
    TRepCotas(TDadosRelMedicaoDiaria dados, TTipoCotaVazao tipo);
};
