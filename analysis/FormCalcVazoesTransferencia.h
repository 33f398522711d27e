#pragma once
// Daily discharge of an ungauged station transferred from a downstream series
// by drainage area, with or without upstream series. Opened by the explorer's
// function tfuCalcVazoesTransferencia; the work is TCalcVazoesTransferencia
// (calc/CalcVazoesTransferencia.h).

#include "analysis/FormFerramentaVazoesDerivadas.h"

class QLabel;
class QPushButton;

class TFormCalcVazoesTransferencia : public TFormFerramentaVazoesDerivadas {
    Q_OBJECT
public:
    // Grid 0: the upstream series (may stay empty).
    static constexpr int GRADE_MONTANTE = 0;

    explicit TFormCalcVazoesTransferencia(QWidget *dono = nullptr);

    QLabel *lblSerieJusante = nullptr;
    QLabel *pnlSerieJusante = nullptr;
    QPushButton *btnEscolherSerieJusante = nullptr;

    // Sets the downstream series as a choice would (the first of the list) and
    // widens the period.
    void DefinirJusante(const TVetorSerieInfo &series);
    bool TemJusante() const { return m_temJusante; }

public slots:
    void btnEscolherSerieJusanteClick();

protected:
    bool EntradasCompletas() const override;
    void HabilitarEntradas(bool habilitar) override;
    void SeriesDefinidas(int grade) override;
    TCorpo CriarCorpo() override;

private:
    void Alargar(const TVetorSerieInfo &series, bool substituir);

    TBSerieInfo m_jusante;
    bool m_temJusante = false;
};

// The opening routine (technicians and up), as the other batch tools'.
int ExecutarCalcVazoesTransferencia();
