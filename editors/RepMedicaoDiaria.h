#pragma once
// Report base of the daily-series editors: the month on the identification
// line, the box of the 31 values with their marks, the legend, the chart of
// the window drawn on white, and the statistics box.

#include "editors/RepMedicao.h"

class TFormMedicaoDiaria;

class TRepMedicaoDiaria : public TRepMedicao {
public:
    explicit TRepMedicaoDiaria(TFormMedicaoDiaria *janela);
    void PreencherRelatorio() override;

    // Set by each kind's report.
    QString TituloMedicoes;   // qrlMedicoes
    QString Legenda;          // qrlStatus
    bool ComMaxima = true, ComMedia = true, ComMinima = true, ComTotal = false, ComNumDiasDeChuva = false;
    // Rainfall and climate print the number of rain days without its mark.
    bool NumDiasSemMarca = false;

protected:
    void Compor(TRelCompositor &compositor) override;
    QList<TCampoRelatorio> CamposIdentificacao() const override;

    TFormMedicaoDiaria *m_diaria;
    QImage m_grafico;
};
