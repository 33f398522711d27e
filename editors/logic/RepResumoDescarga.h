#pragma once
// Report of the discharge-summary editor: the identification line with the
// date, time and number, and the measured figures as the window shows them.

#include "editors/logic/RepMedicao.h"

// The measured figures the report prints, as the window shows them.
struct TDadosRelResumoDescarga : TDadosRelMedicao {
    QString cota, vazao, areaMolhada, largura, velMedia, profundidade;
};

class TRepResumoDescarga : public TRepMedicao {
public:
    explicit TRepResumoDescarga(TDadosRelResumoDescarga dados);

protected:
    void Compor(TRelCompositor &compositor) override;

private:
    TDadosRelResumoDescarga m_resumo;
};
