// The chart model: lines broken at missing points and the value range.
#include "charts/logic/ModeloGrafico.h"
#include "core/Constantes.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ModeloGrafico, LinhaPartidaNosPontosAusentes)
{
    const double N = NULO_REAL;
    struct Caso {
        QList<double> ys;
        QList<int> tamanhos;
    } casos[] = {
        {{}, {}},
        {{N, N}, {}},
        {{1, 2, 3}, {3}},
        {{1, N, 3}, {1, 1}},
        {{N, 1, 2, N, N, 3, N}, {2, 1}},
        {{1, std::numeric_limits<double>::quiet_NaN(), 2}, {1, 1}},
    };
    for (const Caso &c : casos) {
        TSerieGrafico s;
        for (int i = 0; i < c.ys.size(); ++i)
            s.Adicionar(i + 1, c.ys[i]);
        QList<int> tamanhos;
        for (const auto &t : s.Trechos())
            tamanhos << int(t.size());
        EXPECT_EQ(tamanhos, c.tamanhos) << c.ys.size();
    }
    TSerieGrafico s;
    s.Adicionar(1, 5);
    s.Adicionar(2, N);
    s.Adicionar(3, 7);
    EXPECT_EQ(s.Trechos().at(1).at(0), QPointF(3, 7));
}

TEST(ModeloGrafico, FaixaDosValoresPresentes)
{
    TModeloGrafico m;
    double a = 0, b = 0;
    EXPECT_FALSE(m.FaixaY(a, b));
    TSerieGrafico s1, s2;
    s1.Adicionar(1, NULO_REAL);
    s1.Adicionar(2, 4);
    s2.Adicionar(1, -3);
    s2.Adicionar(2, 10);
    m.series = {s1, s2};
    ASSERT_TRUE(m.FaixaY(a, b));
    EXPECT_EQ(a, -3);
    EXPECT_EQ(b, 10);
}

// The fitted range of an axis: a vertical one leaves 5% of room around the
// values but never goes below zero when no value is below it; a value below
// zero keeps the room under it; bars stand on zero; a fixed axis keeps its
// limits.
TEST(ModeloGrafico, FaixaAjustadaNaoDesceAbaixoDeZeroSemValorNegativo)
{
    struct Caso {
        const char *nome;
        bool fixo, vertical, barras;
        double dmin, dmax;
        double minimo, maximo;
    } casos[] = {
        {"cotas perto de zero", false, true, false, 2, 102, 0, 107},
        {"cotas altas", false, true, false, 100, 300, 90, 310},
        {"todas zero", false, true, false, 0, 0, 0, 1},
        {"valor negativo", false, true, false, -10, 90, -15, 95},
        {"barras de chuva", false, true, true, 5, 45, 0, 47.25},
        {"horizontal com pontos", false, false, false, 0, 100, -5, 105},
        {"fixo abaixo de zero", true, true, false, 2, 102, -50, 200},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TEixoGrafico e;
        e.fixo = c.fixo;
        e.minimo = -50;
        e.maximo = 200;
        double minimo = 0, maximo = 0;
        FaixaAjustada(e, true, c.dmin, c.dmax, c.vertical, c.barras, minimo, maximo, !c.vertical);
        EXPECT_DOUBLE_EQ(minimo, c.minimo);
        EXPECT_DOUBLE_EQ(maximo, c.maximo);
    }
}

}  // namespace
