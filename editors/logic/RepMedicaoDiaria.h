#pragma once
// Report base of the daily-series editors: the month on the identification
// line, the box of the 31 values with their marks, the legend, the chart of
// the window drawn on white, and the statistics box.

#include "editors/logic/RepMedicao.h"

// What a daily report prints below the identification line; each figure is
// the value followed by a blank and its mark, as the window shows them.
struct TDadosRelMedicaoDiaria : TDadosRelMedicao {
    QStringList dias;   // day 1 to 31
    QString maxima, diaMaxima, media, minima, diaMinima, total, numDiasDeChuva;
    QString numDiasDeChuvaSemMarca;   // the number alone
};

class TRepMedicaoDiaria : public TRepMedicao {
public:
    explicit TRepMedicaoDiaria(TDadosRelMedicaoDiaria dados);

    // Set by each kind's report.
    QString TituloMedicoes;   // qrlMedicoes
    QString Legenda;          // qrlStatus
    bool ComMaxima = true, ComMedia = true, ComMinima = true, ComTotal = false, ComNumDiasDeChuva = false;
    // Rainfall and climate print the number of rain days without its mark.
    bool NumDiasSemMarca = false;

protected:
    void Compor(TRelCompositor &compositor) override;

    TDadosRelMedicaoDiaria m_diaria;
};
