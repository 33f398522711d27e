#pragma once
// Report of the sediment editor: the measurement, the liquid-discharge
// measurement, the measured data, the Colby figures and the observations, as
// the window shows them (the "!" marks are not printed).

#include "editors/RepMedicao.h"

class TFormSedimentos;

class TRepSedimentos : public TRepMedicao {
public:
    explicit TRepSedimentos(TFormSedimentos *janela);

protected:
    QList<TCampoRelatorio> CamposIdentificacao() const override;
    void Compor(TRelCompositor &compositor) override;

private:
    TFormSedimentos *m_sedimentos;
};
