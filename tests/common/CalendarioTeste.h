#pragma once
// A plain arithmetic calendar for the tests: every day of a span of years with
// its day number (days since 30/12/1899), counted by hand with the Gregorian
// leap rule, without any library date routine.

#include <QString>
#include <vector>

struct TDiaCalendario {
    int dia, mes, ano;
    double numero;
};

inline bool AnoBissexto(int ano)
{
    return (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
}

inline int DiasDoMes(int mes, int ano)
{
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return mes == 2 && AnoBissexto(ano) ? 29 : dias[mes - 1];
}

// Every day from 01/01/primeiro to 31/12/ultimo (primeiro >= 1900).
inline std::vector<TDiaCalendario> Calendario(int primeiro, int ultimo)
{
    // 01/01/1900 is day 2 (30/12/1899 is day 0).
    double numero = 2;
    for (int a = 1900; a < primeiro; ++a)
        numero += AnoBissexto(a) ? 366 : 365;
    std::vector<TDiaCalendario> r;
    for (int a = primeiro; a <= ultimo; ++a)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= DiasDoMes(m, a); ++d)
                r.push_back({d, m, a, numero++});
    return r;
}

// Two digits, or four for the year.
inline QString Dd(int v, int largura = 2)
{
    return QStringLiteral("%1").arg(v, largura, 10, QLatin1Char('0'));
}
