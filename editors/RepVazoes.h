#pragma once
// Report of the daily discharge editor.

#include "editors/RepMedicaoDiaria.h"

class TFormCotaVazao;

class TRepVazoes : public TRepMedicaoDiaria {
public:
    explicit TRepVazoes(TFormCotaVazao *janela);

protected:
    QList<TCampoRelatorio> CamposIdentificacao() const override;

private:
    TFormCotaVazao *m_cv;
};
