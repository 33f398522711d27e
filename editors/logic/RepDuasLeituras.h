#pragma once
// Report of the two-reading editors (TRepChuvas2 and TRepCotasDuplas share
// it): the identification line with the month and both hours, the box of the
// two readings and the derived value of each day, the statistics and the
// chart of the window on white.

#include "editors/logic/RepMedicao.h"

// What a two-reading report prints below the identification line; each
// reading and statistic is the value followed by a blank and its mark.
struct TDadosRelDuasLeituras : TDadosRelMedicao {
    bool chuvas = true;              // rainfall (total, rain days) or stages (mean, minimum)
    QString prefixo, derivado;       // label names: qrl<prefixo><1|2><dd>, qrl<prefixo><derivado><dd>
    QString tituloDerivado;          // heading of the derived column
    QStringList leituras[2];         // day 1 to 31 of the first and the second reading
    QStringList derivados;           // day 1 to 31, without mark
    QString maxima, diaMaxima, media, minima, diaMinima, total, numDiasDeChuva;
};

class TRepDuasLeituras : public TRepMedicao {
public:
    explicit TRepDuasLeituras(TDadosRelDuasLeituras dados);

protected:
    void Compor(TRelCompositor &compositor) override;

private:
    TDadosRelDuasLeituras m_duas;
};

using TRepChuvas2 = TRepDuasLeituras;
using TRepCotasDuplas = TRepDuasLeituras;
