#pragma once
// Report of the daily stage editor.

#include "editors/RepMedicaoDiaria.h"

class TFormCotaVazao;

class TRepCotas : public TRepMedicaoDiaria {
public:
    explicit TRepCotas(TFormCotaVazao *janela);

protected:
    QList<TCampoRelatorio> CamposIdentificacao() const override;

private:
    TFormCotaVazao *m_cv;
};
