#pragma once
// Report of the hourly stage and hourly discharge editors.

#include "editors/RepMedicaoHoraria.h"

class TRepCotas24 : public TRepMedicaoHoraria {
public:
    using TRepMedicaoHoraria::TRepMedicaoHoraria;
};
