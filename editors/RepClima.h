/*
 * Extends the daily report with fields read from the climate window.
 */
#pragma once
// Report of the climate editor.

#include "editors/RepMedicaoDiaria.h"

class TFormClima;

class TRepClima : public TRepMedicaoDiaria {
public:
    explicit TRepClima(TFormClima *janela);

protected:
    QList<TCampoRelatorio> CamposIdentificacao() const override;

private:
    // Dereferenced by CamposIdentificacao, so the window must still exist then.
    TFormClima *m_clima;
};
