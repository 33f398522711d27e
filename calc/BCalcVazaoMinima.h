#pragma once
// Frequency of minimum flows: the annual minima of the mean discharge over t
// consecutive days, their empirical plotting positions and return periods,
// and a two-parameter Weibull distribution of minima fitted by the method of
// moments, F(x) = 1 - exp(-(x/α)^β), with its t-day minima of return
// periods 5 and 10 years. Nothing is read from or written to the database.

#include "core/Vetores.h"

class TBCalcVazaoMinima {
public:
    TBCalcVazaoMinima() = delete;

    // Sorts the two vectors in place by date (values move with their dates)
    // and gives, in year order, each year that has at least one complete
    // window with its smallest t-day mean. A window holds t present values
    // on t consecutive days of one calendar year; days are compared by their
    // whole day numbers, so the reading time of a value does not matter.
    // EBDadoInvalido for t below 1 or vectors of different lengths.
    static void CalcularMinimasAnuais(TVetorData &datas, TVetorFloat &valores, int duracao, TVetorInt &anos,
                                      TVetorFloat &minimas);

    // The minima in ascending order with pp = m / (n + 1) and Tr = 1 / pp.
    static void CalcularPosicaoPlotagem(const TVetorFloat &minimas, TVetorFloat &ordenadas,
                                        TVetorFloat &posicoes, TVetorFloat &temposRetorno);

    // Fits the distribution to the ascending minima and tabulates it: the
    // abscissas, F at each and the return period 1/F (NULO_REAL where F is
    // 0: no finite return period), plus the minima of return periods 5 and
    // 10 years. With no minima: empty outputs and quantiles 0. Minima whose
    // mean is not above 0, or that do not vary (a single year, equal values),
    // cannot be fitted: the outputs are left empty, the quantiles 0, and
    // EBDadoInvalido is raised with the reason.
    static void AjustarWeibull(const TVetorFloat &ordenadas, TVetorFloat &abscissas, TVetorFloat &probabilidades,
                               TVetorFloat &temposRetorno, double &qt5, double &qt10);

    // F(x); 0 for x <= 0. EBDadoInvalido unless α and β are above 0.
    static double ProbabilidadeWeibull(double x, double beta, double alfa);
    // Return period 1/F of a probability; null when it is not a finite number.
    static double TempoRetorno(double probabilidade);
    // Q(T) = α (-ln(1 - 1/T))^(1/β). EBDadoInvalido unless T > 1 and α, β > 0.
    static double QuantilWeibull(double tempoRetorno, double beta, double alfa);

    // Coefficient of variation of the distribution for k = 1/β.
    static double CoeficienteVariacao(double k);
};
