#pragma once
// What the benchmarks make their data with: deterministic numbers (the same
// sequence on every run and machine) and the length of a month.
#include <cstdint>

namespace bench {

// Xorshift numbers from a fixed seed.
struct TGerador {
    std::uint64_t s = 88172645463325252ull;
    std::uint32_t Proximo()
    {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return std::uint32_t(s);
    }
    // A number from 0 to n - 1.
    int Ate(int n) { return int(Proximo() % std::uint32_t(n)); }
};

// The days of month mes (1 to 12) of year ano.
inline int DiasMes(int mes, int ano)
{
    static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mes == 2 && ((ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0))
        return 29;
    return d[mes - 1];
}

} // namespace bench
