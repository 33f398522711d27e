/*
 * Checks the gamma function and its logarithm against known values and the standard library, then
 * the errors raised outside their domain. Tolerances are mostly relative, because the results span
 * hundreds of orders of magnitude.
 */
#include "core/Gama.h"
#include "core/ErrosPontoFlutuante.h"

#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

TEST(Gama, ValoresConhecidos)
{
    const double raizPi = std::sqrt(std::numbers::pi);
    const struct {
        double x, gama;
    } casos[] = {
        {1, 1}, {2, 1}, {3, 2}, {5, 24}, {10, 362880}, {0.5, raizPi}, {1.5, raizPi / 2},
        {2.5, 3 * raizPi / 4}, {0.25, 3.6256099082219083}, {1.0 / 3, 2.6789385347077476},
    };
    for (const auto &c : casos)
        EXPECT_NEAR(FuncaoGama(c.x), c.gama, 2e-10 * c.gama) << c.x;
}

TEST(Gama, ConcordaComABibliotecaPadrao)
{
    // The last point, 170.5, lies just below the overflow expected at 172. The logarithm crosses
    // zero at 1 and 2, so its tolerance never shrinks below 2e-10.
    for (double x : {1e-6, 0.01, 0.1, 0.7, 1.3, 3.7, 7.25, 20.5, 50.0, 100.0, 170.5}) {
        EXPECT_NEAR(FuncaoGama(x) / std::tgamma(x), 1.0, 2e-10) << x;
        EXPECT_NEAR(double(LnGama(x)), std::lgamma(x), 2e-10 * std::max(1.0, std::fabs(std::lgamma(x)))) << x;
    }
    // The logarithm stays finite far beyond where Γ overflows.
    EXPECT_NEAR(double(LnGama(1000.0L)), std::lgamma(1000.0), 1e-9);
}

TEST(Gama, ForaDoDominio)
{
    // Negative arguments are refused even between the poles, as at -0.5, where the mathematical
    // function has a value. Zero has its own message, and large finite arguments report overflow
    // instead of returning infinity.
    const struct {
        double x;
        const char *mensagem;
    } casos[] = {
        {0, "Floating point division by zero"},
        {-0.5, "Invalid floating point operation"},
        {-3, "Invalid floating point operation"},
        {-10, "Invalid floating point operation"},
        {std::numeric_limits<double>::quiet_NaN(), "Invalid floating point operation"},
        {std::numeric_limits<double>::infinity(), "Invalid floating point operation"},
        {172, "Floating point overflow"},
        {1e10, "Floating point overflow"},
    };
    for (const auto &c : casos) {
        try {
            FuncaoGama(c.x);
            ADD_FAILURE() << "sem erro para " << c.x;
        } catch (const EBPontoFlutuante &e) {
            EXPECT_EQ(e.Mensagem().toStdString(), c.mensagem) << c.x;
        }
    }
    EXPECT_THROW(LnGama(0), EBPontoFlutuante);
    EXPECT_THROW(LnGama(-1), EBPontoFlutuante);
}
