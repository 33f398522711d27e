#pragma once
// Duration (permanence) curves: for the whole series and for each calendar
// month, the values in ascending order with their exceedance probabilities
// (Weibull plotting positions), and the curves resampled at fixed steps.
// Curves are matrices of 13 rows: row 0 the whole series, rows 1 to 12
// January to December.

#include "core/Vetores.h"

class TBCalcPerm {
public:
    TBCalcPerm() = delete;

    // Sorts the two vectors in place by value (each date moves with its value,
    // equal values keep their order) and builds the curves. Raises
    // EBDadoInvalido when the vectors differ in length.
    static void CalcularCurvas(TVetorData &datas, TVetorFloat &valores, TMatrizFloat &curvaValores,
                               TMatrizFloat &curvaProbabilidades);

    // Resamples each curve from `inicio` down to just above `fim` in steps of
    // `passo` (by repeated subtraction), then at `fim` itself with the curve's
    // largest value. An empty curve gives -1.0 at every point. A step not
    // above 0 gives only the last point.
    static void CalcularResumo(const TMatrizFloat &curvaValores, const TMatrizFloat &curvaProbabilidades,
                               double fim, double inicio, double passo, TMatrizFloat &resumoProbabilidades,
                               TMatrizFloat &resumoValores);

    static constexpr int NUM_CURVAS = 13;
    static constexpr double VALOR_CURVA_VAZIA = -1.0;
};
