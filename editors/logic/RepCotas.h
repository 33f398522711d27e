#pragma once
// Report of the daily stage editor.

#include "editors/logic/RepMedicaoDiaria.h"
#include "editors/logic/CotaVazao.h"

class TRepCotas : public TRepMedicaoDiaria {
public:
    TRepCotas(TDadosRelMedicaoDiaria dados, TTipoCotaVazao tipo);
};
