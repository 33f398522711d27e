#pragma once
// Report base of the hourly editors: the date and origin on the
// identification line, the box of the 24 hour values with their marks, the
// legend, the window's chart drawn on white, and the summary box.

#include "editors/logic/MedicaoHoraria.h"
#include "editors/logic/RepMedicao.h"

// What an hourly report prints below the identification line; each figure is
// the value followed by a blank and its mark, as the window shows them.
struct TDadosRelMedicaoHoraria : TDadosRelMedicao {
    TTipoHorario tipo = TTipoHorario::Cotas;
    QStringList horas;   // hour 0 to 23
    QString maxima, horaMaxima, media, minima, horaMinima, total;
};

class TRepMedicaoHoraria : public TRepMedicao {
public:
    explicit TRepMedicaoHoraria(TDadosRelMedicaoHoraria dados);

protected:
    void Compor(TRelCompositor &compositor) override;

    TDadosRelMedicaoHoraria m_horaria;
};
