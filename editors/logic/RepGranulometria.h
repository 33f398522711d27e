#pragma once
// Report of the grain-size editor: the measurement header, the survey box
// and, for each material, its four small tables (fixed row texts and the
// values the window shows); the bedload box adds its nine fields. It prints
// what the window shows, as the window hands it over.

#include "editors/logic/RepMedicao.h"

// What the grain-size report prints below the identification line (which
// holds the date and the hours, not the level).
struct TDadosRelGranulometria : TDadosRelMedicao {
    QStringList levantamento;      // the nine survey values, in the box's order
    QStringList arraste;           // the bedload fields, in CamposArraste's order
    QStringList grades[3][4];      // per material and table: the value column, row by row
};

class TRepGranulometria : public TRepMedicao {
public:
    explicit TRepGranulometria(TDadosRelGranulometria dados);

protected:
    void Compor(TRelCompositor &compositor) override;

private:
    TDadosRelGranulometria m_gran;
};
