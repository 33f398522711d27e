#pragma once
// Report of the daily discharge editor.

#include "editors/logic/RepMedicaoDiaria.h"
#include "editors/logic/CotaVazao.h"

class TRepVazoes : public TRepMedicaoDiaria {
public:
    TRepVazoes(TDadosRelMedicaoDiaria dados, TTipoCotaVazao tipo);
};
