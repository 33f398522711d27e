#pragma once
// Report of the hourly rainfall editor.

#include "editors/RepMedicaoHoraria.h"

class TRepChuvas24 : public TRepMedicaoHoraria {
public:
    using TRepMedicaoHoraria::TRepMedicaoHoraria;
};
