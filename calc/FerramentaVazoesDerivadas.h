#pragma once
// What the tools that derive one station's daily discharge from other series
// (sum of series, transfer by drainage area) share: the reading of a series'
// months, the month looked up among them, and the month-by-month store.

#include "calc/FerramentaSeries.h"
#include "core/SerieInfo.h"

#include <functional>
#include <memory>
#include <vector>

class TBVazoes;

class TFerramentaVazoesDerivadas : public TFerramentaSeries {
public:
    using TFerramentaSeries::TFerramentaSeries;
    int EstacaoCodigo = NULO_INT;  // the station of the result

protected:
    // The months of one series over the run's period: "Lendo vazões da série
    // ...", a warning when it holds none, an "ERRO: " line (and no months) when
    // it cannot be read.
    std::vector<std::unique_ptr<TBRegistro>> LerVazoes(const TBSerieInfo &serie);
    // The month of data among a series' months, or null.
    static const TBVazoes *MesDaSerie(const std::vector<std::unique_ptr<TBRegistro>> &meses, double data);
    // "Calculando as vazões...", then each month of the period (the stop tested
    // before each) made as a daily-mean record of EstacaoCodigo, level 1, the
    // method given, filled by preencher, its statistics recomputed and stored
    // as a new record; a month that cannot be stored gives an "ERRO: " line.
    void GravarMeses(int metodo, const std::function<void(TBVazoes &saida, int mes, int ano)> &preencher);
};
