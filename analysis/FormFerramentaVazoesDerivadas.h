#pragma once
// The batch tool dialogs that compute a station's series from other series:
// the frame with the station of the result on top ("Estação:", a panel
// showing code + " (" + name + ")", "..." opening the station inventory
// selection) and no station label in the status group (only the month in
// work is shown).

#include "analysis/FormFerramenta.h"

class QLabel;
class QPushButton;

class TFormFerramentaVazoesDerivadas : public TFormFerramenta {
    Q_OBJECT
public:
    QLabel *lblSerieCalc = nullptr;
    QLabel *pnlSerieCalc = nullptr;
    QPushButton *btnEscolherSerieCalc = nullptr;

    // The station of the result (NULO_INT while none is chosen).
    int EstacaoCodigo() const { return m_estacao; }
    // Sets the station as a choice would (a null code clears it).
    void DefinirEstacao(int codigo, const QString &nome);

public slots:
    void btnEscolherSerieCalcClick();

protected:
    TFormFerramentaVazoesDerivadas(const QString &titulo, const QString &textoArmazenar, TRegraPeriodo regra, QWidget *dono);
    void HabilitarEntradas(bool habilitar) override;

private:
    int m_estacao = NULO_INT;
};
