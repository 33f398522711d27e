#pragma once
// Report of the daily discharge editor.

#include "editors/logic/CotaVazao.h"
#include "editors/logic/RepMedicaoDiaria.h"

class TRepVazoes : public TRepMedicaoDiaria {
public:
    TRepVazoes(TDadosRelMedicaoDiaria dados, TTipoCotaVazao tipo);
};
