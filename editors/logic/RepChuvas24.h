#pragma once
// Report of the hourly rainfall editor.

#include "editors/logic/RepMedicaoHoraria.h"

class TRepChuvas24 : public TRepMedicaoHoraria {
public:
    using TRepMedicaoHoraria::TRepMedicaoHoraria;
};
