#pragma once
// Report of the hourly stage and hourly discharge editors.

#include "editors/logic/RepMedicaoHoraria.h"

class TRepCotas24 : public TRepMedicaoHoraria {
public:
    using TRepMedicaoHoraria::TRepMedicaoHoraria;
};
