/*
 * Computes ln Γ in long double and gets Γ from it by a power; both share one domain check, which
 * runs before any logarithm or division by x.
 */
#include "core/Gama.h"

#include "core/ErrosPontoFlutuante.h"

#include <cmath>
#include <numbers>

namespace {

void ChecarDominio(long double x)
{
    if (x == 0.0L)
        FalhaDivisaoPorZero();
    // Written as a negation so that a NaN, which fails every comparison, is refused along with the
    // negatives.
    if (!(x > 0.0L) || std::isinf(x))
        FalhaOperacaoInvalida();
}

} // namespace

long double LnGama(long double x)
{
    ChecarDominio(x);
    static constexpr long double COEFICIENTES[] = {
        76.18009172947146L,     -86.50532032941677L,    24.01409824083091L,
        -1.231739572450155L,    0.1208650973866179e-2L, -0.5395239384953e-5L,
    };
    long double tmp = x + 5.5L;
    tmp -= (x + 0.5L) * std::log(tmp);
    long double ser = 1.000000000190015L;
    long double y = x;
    for (long double c : COEFICIENTES) {
        y += 1.0L;
        ser += c / y;
    }
    return -tmp + std::log(2.5066282746310005L * ser / x);
}

double FuncaoGama(double x)
{
    const long double lg = LnGama(x);
    const double r = double(std::exp2(lg * std::numbers::log2e_v<long double>));
    // Tested after the narrowing: a value that long double still holds can be infinite as a
    // double.
    if (std::isinf(r))
        FalhaEstouro();
    return r;
}
