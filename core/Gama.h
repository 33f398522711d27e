#pragma once
// Gamma function for the Weibull fit of minimum flows: Lanczos approximation
// (gamma 5, six coefficients), relative error below 2e-10 for x > 0.
//
// Outside the domain (x <= 0, not a number, infinite) both raise
// EBPontoFlutuante: division by zero for x = 0, invalid operation otherwise;
// FuncaoGama raises overflow when the result does not fit a double (x > 171.6).

// ln Γ(x), x > 0.
long double LnGama(long double x);

// Γ(x) = e^LnGama(x), x > 0.
double FuncaoGama(double x);
