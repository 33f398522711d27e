#pragma once
// Report of the daily rainfall editor.

#include "editors/RepMedicaoDiaria.h"

class TFormChuvas;

class TRepChuvas : public TRepMedicaoDiaria {
public:
    explicit TRepChuvas(TFormChuvas *janela);

protected:
    QList<TCampoRelatorio> CamposIdentificacao() const override;

private:
    TFormChuvas *m_chuvas;
};
