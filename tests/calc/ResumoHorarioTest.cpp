// The one rule of an hourly day's summary, with the hour base of each caller:
// hours 0 to 23 (the records' own figures), 1 to 24 (the recomputations after
// an import) or named one by one (the rainfall day of the hourly editor).
#include "calc/ResumoHorario.h"

#include "core/Excecoes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TResumoHorario ResumoDoDia(int primeiraHora, const std::vector<double> &valores)
{
    TResumoHorario dia(primeiraHora);
    for (double v : valores)
        dia.Acrescentar(v);
    return dia;
}

std::vector<double> DiaComum()
{
    // The largest (12) at the first and last hours, the smallest (3) twice.
    std::vector<double> v(24, 10);
    v[0] = 12;
    v[23] = 12;
    v[7] = 3;
    v[15] = 3;
    return v;
}

} // namespace

TEST(ResumoHorario, FiguresOfACompleteDayInEitherHourBase)
{
    struct Caso {
        int base;
        int horaMaxima, horaMinima;
    };
    for (const Caso c : {Caso{0, 0, 7}, Caso{1, 1, 8}}) {
        SCOPED_TRACE(c.base);
        const TFigurasHorarias f = ResumoDoDia(c.base, DiaComum()).Figuras();
        EXPECT_EQ(f.Maxima, 12);
        EXPECT_EQ(f.Minima, 3);
        EXPECT_DOUBLE_EQ(f.Total, 20 * 10 + 12 + 12 + 3 + 3);
        EXPECT_DOUBLE_EQ(f.Media, f.Total / 24);
        // The first hour holding each wins.
        EXPECT_EQ(f.HoraMaxima, c.horaMaxima);
        EXPECT_EQ(f.HoraMinima, c.horaMinima);
    }
}

TEST(ResumoHorario, AMissingHourLeavesEveryFigureNull)
{
    std::vector<double> v = DiaComum();
    v[12] = NULO_REAL;
    const TFigurasHorarias f = ResumoDoDia(1, v).Figuras();
    EXPECT_TRUE(EhNulo(f.Maxima) && EhNulo(f.Minima) && EhNulo(f.Media) && EhNulo(f.Total));
    EXPECT_TRUE(EhNulo(f.HoraMaxima) && EhNulo(f.HoraMinima));
    // Nothing given: nothing to tell either.
    const TFigurasHorarias vazio = TResumoHorario(0).Figuras();
    EXPECT_TRUE(EhNulo(vazio.Total) && EhNulo(vazio.Media) && EhNulo(vazio.HoraMaxima));
}

TEST(ResumoHorario, TheLargestPresentValueWithItsOwnHour)
{
    // Hours 01 to 23, then the next day's 00: a tie keeps the earlier hour,
    // a larger next-day value wins, a day of nothing but missing values has
    // none until one comes.
    struct Caso {
        const char *nome;
        double h5, h9, seguinte;
        double maiorDoDia;  // before the next day's value
        double maior;
        int hora;
    };
    const Caso casos[] = {
        {"maior no dia", 7, 4, 6, 7, 7, 5},
        {"empate fica com a primeira", 7, 7, 7, 7, 7, 5},
        {"dia seguinte maior", 7, 4, 8, 7, 8, 0},
        {"so o dia seguinte", NULO_REAL, NULO_REAL, 0, NULO_REAL, 0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TResumoHorario dia(1);
        for (int h = 1; h < 24; ++h)
            dia.Acrescentar(h == 5 ? c.h5 : h == 9 ? c.h9 : NULO_REAL);
        int hora = -1;
        EXPECT_EQ(dia.MaiorPresente(hora), c.maiorDoDia);
        dia.Acrescentar(c.seguinte, 0);
        EXPECT_EQ(dia.MaiorPresente(hora), c.maior);
        EXPECT_EQ(hora, c.hora);
    }
    int hora = 0;
    EXPECT_TRUE(EhNulo(TResumoHorario(0).MaiorPresente(hora)));
    EXPECT_TRUE(EhNulo(hora));
}

TEST(ResumoHorario, MoreThanADayAndTheNextHourIsRefused)
{
    TResumoHorario dia(0);
    for (int h = 0; h <= TResumoHorario::HORAS; ++h)
        dia.Acrescentar(1);
    EXPECT_THROW(dia.Acrescentar(1), ERangeError);
}
