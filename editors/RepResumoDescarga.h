#pragma once
// Report of the discharge-summary editor: the identification line with the
// date, time and number, and the measured figures as the window shows them.

#include "editors/RepMedicao.h"

class TFormResumoDescarga;

class TRepResumoDescarga : public TRepMedicao {
public:
    explicit TRepResumoDescarga(TFormResumoDescarga *janela);

protected:
    QList<TCampoRelatorio> CamposIdentificacao() const override;
    void Compor(TRelCompositor &compositor) override;

private:
    TFormResumoDescarga *m_resumo;
};
