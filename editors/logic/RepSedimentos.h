#pragma once
// Report of the sediment editor: the measurement, the liquid-discharge
// measurement, the measured data, the Colby figures and the observations, as
// the window shows them (the "!" marks are not printed).

#include "editors/logic/RepMedicao.h"

// What the sediment report prints below the identification line; the
// captions of the measured and Colby figures are the window's.
struct TDadosRelSedimentos : TDadosRelMedicao {
    QString dataLiq, horaLiq, numMedicaoLiq;
    QList<TCampoRelatorio> medidos;   // ten, printed in two columns of five
    QList<TCampoRelatorio> colby;     // seven
    QString observacoes;
};

class TRepSedimentos : public TRepMedicao {
public:
    explicit TRepSedimentos(TDadosRelSedimentos dados);

protected:
    void Compor(TRelCompositor &compositor) override;

private:
    TDadosRelSedimentos m_sedimentos;
};
