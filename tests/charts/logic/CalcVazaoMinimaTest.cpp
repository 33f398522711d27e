// Minimum flows as the window shows them: the check of the years, the grid
// texts and their formats, the number of fitted rows, the empty period and
// a fit that cannot be made.
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "charts/logic/CalcVazaoMinima.h"
#include "common/CasosTeste.h"
#include "common/LocaleTeste.h"

#include <gtest/gtest.h>

namespace {

// Builds artificial years of daily flow with a known dip, runs the minimum-flow calculation on
// them and checks the grids, chart points and text it returns. Calcular fills three results in
// turn: yearly minima, their ranked positions and a fitted curve with the Qt,10 and Qt,5 flows. It
// returns an empty message on success, and a non-empty one when the fit cannot be made, in which
// case the first two results remain available. The period check and the chart title are static and
// use no calculated data.
class VazaoMinimaSerie : public LocaleBrasil {};

// n years from 2000 of 100 m³/s with a 7-day dip to `minimo(k)` in year k.
template <typename F>
void Anos(int n, F minimo, TVetorData &datas, TVetorFloat &valores)
{
    for (int k = 0; k < n; ++k) {
        const double d0 = CodificarData(1, 1, 2000 + k);
        // The day count follows leap years so that consecutive years join with no gap and no
        // repeated date.
        const int dias = DiasNoMes(2, 2000 + k) == 29 ? 366 : 365;
        for (int i = 0; i < dias; ++i) {
            datas << d0 + i;
            // The dip covers days 100 to 106 counted from zero, exactly seven. A 7-day window fits
            // inside it in one position only, so the year's minimum is the dip value itself; an
            // 8-day window would already take in a 100.
            valores << (i >= 100 && i < 107 ? minimo(k) : 100.0);
        }
    }
}

TEST_F(VazaoMinimaSerie, ValidarPeriodoAnos)
{
    const QString invalidas = "O dado \"Período\" deve conter datas de início e fim válidas.";
    const QString ordem = "O início do \"Período\" deve ser menor que o fim.";
    struct {
        const char *inicio, *fim;
        QString mensagem;
    } casos[] = {{"2000", "2000", ordem}, {"2001", "2000", ordem}, {"abc", "2001", invalidas},
                 {"2000", "", invalidas}, {"1990", "2005", {}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        int a = 0, b = 0;
        try {
            // Rejected rows jump to the catch, so the 1990 and 2005 below apply only to the one
            // row with no message.
            TVazaoMinimaSerie::ValidarPeriodoAnos(c.inicio, c.fim, a, b);
            EXPECT_TRUE(c.mensagem.isEmpty()) << c.inicio << " " << c.fim;
            EXPECT_EQ(a, 1990);
            EXPECT_EQ(b, 2005);
        } catch (const EUDadoInvalido &e) {
            EXPECT_EQ(e.Mensagem(), c.mensagem) << c.inicio << " " << c.fim;
        }
    }
}

TEST_F(VazaoMinimaSerie, QuatroAnosPosicoesETempos)
{
    TVazaoMinimaSerie v;
    TVetorData datas;
    TVetorFloat valores;
    // Flows fall as the years advance, so year order and rank order are opposite and a missing
    // sort would show.
    Anos(4, [](int k) { return 10.0 + 3 * (3 - k); }, datas, valores);  // 19, 16, 13, 10
    EXPECT_TRUE(v.Calcular(datas, valores, 7).isEmpty());
    const QList<QStringList> minimas = v.LinhasMinimas();
    ASSERT_EQ(minimas.size(), 4);
    // The minima grid stays in year order, hence 2000 with the highest value comes first.
    EXPECT_EQ(minimas.at(0), (QStringList{"2000", "19,0"}));
    const QList<QStringList> pos = v.LinhasPosicao();
    ASSERT_EQ(pos.size(), 4);
    // The expected figures match rank / (n + 1), with rank 1 for the lowest flow: 1 / 5 = 0.2. The
    // return period is the inverse, so rank 3 gives 5 / 3 = 1.67.
    const char *pp[] = {"0,200000", "0,400000", "0,600000", "0,800000"};
    const char *tr[] = {"5,00", "2,50", "1,67", "1,25"};
    const char *qt[] = {"10,0", "13,0", "16,0", "19,0"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pos.at(i).at(0), QString::number(i + 1));
        EXPECT_EQ(pos.at(i).at(1).toStdString(), qt[i]);
        EXPECT_EQ(pos.at(i).at(2).toStdString(), pp[i]);
        EXPECT_EQ(pos.at(i).at(3).toStdString(), tr[i]);
    }
    EXPECT_TRUE(v.AjusteValido());
    EXPECT_FALSE(v.LinhasAjuste().isEmpty());
    EXPECT_FALSE(v.TextoQt10().isEmpty());
    // A low flow met once in ten years on average is rarer, and so smaller, than one met once in
    // five.
    EXPECT_GT(v.Qt5(), v.Qt10());
    // Chart: from the last rank down, return period on x.
    const QList<QPointF> p = v.PontosPosicao();
    ASSERT_EQ(p.size(), 4);
    EXPECT_DOUBLE_EQ(p.first().x(), 1.25);
    EXPECT_DOUBLE_EQ(p.first().y(), 19);
    EXPECT_DOUBLE_EQ(p.last().x(), 5);
}

TEST_F(VazaoMinimaSerie, LinhasDoAjustePorNumeroDeAnos)
{
    struct {
        int anos, linhas;
    } casos[] = {{12, 25}, {20, 30}};
    for (const auto &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        TVazaoMinimaSerie v;
        TVetorData datas;
        TVetorFloat valores;
        // Spreads the minima between 5 and 15: k = 0, 1, 2 give 5, 12, 8. The pattern repeats
        // after 11 years, so both cases contain equal minima, and the row counts below show that
        // ties keep separate ranks.
        Anos(c.anos, [](int k) { return 5.0 + (k * 7) % 11; }, datas, valores);
        EXPECT_TRUE(v.Calcular(datas, valores, 7).isEmpty());
        EXPECT_EQ(v.LinhasMinimas().size(), c.anos);
        EXPECT_EQ(v.LinhasPosicao().size(), c.anos);
        EXPECT_EQ(v.LinhasAjuste().size(), c.linhas) << c.anos;
    }
}

TEST_F(VazaoMinimaSerie, SemJanelaCompletaTudoVazioEQtZero)
{
    TVazaoMinimaSerie v;
    TVetorData datas;
    TVetorFloat valores;
    // Five days cannot hold one 7-day window, so no year gets a minimum.
    for (int d = 1; d <= 5; ++d) {
        datas << CodificarData(d, 1, 2000);
        valores << 10;
    }
    // Having nothing to calculate is not reported as an error. The two flows then read "0,000",
    // whereas a failed fit leaves them blank.
    EXPECT_TRUE(v.Calcular(datas, valores, 7).isEmpty());
    EXPECT_TRUE(v.LinhasMinimas().isEmpty());
    EXPECT_TRUE(v.LinhasPosicao().isEmpty());
    EXPECT_TRUE(v.LinhasAjuste().isEmpty());
    EXPECT_EQ(v.TextoQt10(), "0,000");
    EXPECT_EQ(v.TextoQt5(), "0,000");
    EXPECT_TRUE(v.PontosPosicao().isEmpty());
}

TEST_F(VazaoMinimaSerie, AjusteImpossivelDeixaOAjusteVazio)
{
    struct {
        const char *nome;
        // A plain function pointer can hold these lambdas because they capture nothing; one with a
        // capture would not convert.
        double (*minimo)(int);
    } casos[] = {{"sem variação", [](int) { return 10.0; }}, {"média zero", [](int) { return 0.0; }}};
    for (const auto &c : casos) {
        TVazaoMinimaSerie v;
        TVetorData datas;
        TVetorFloat valores;
        // Five equal dips give minima with no spread, at 10 in one case and at 0 in the other.
        Anos(5, c.minimo, datas, valores);
        const QString mensagem = v.Calcular(datas, valores, 7);
        EXPECT_FALSE(mensagem.isEmpty()) << c.nome;
        EXPECT_FALSE(v.AjusteValido()) << c.nome;
        // Only the fit is lost: minima, positions and their chart points still cover the five
        // years.
        EXPECT_EQ(v.LinhasMinimas().size(), 5) << c.nome;
        EXPECT_EQ(v.LinhasPosicao().size(), 5) << c.nome;
        EXPECT_TRUE(v.LinhasAjuste().isEmpty()) << c.nome;
        EXPECT_TRUE(v.PontosAjuste().isEmpty()) << c.nome;
        EXPECT_EQ(v.PontosPosicao().size(), 5) << c.nome;
        EXPECT_EQ(v.TextoQt10(), "") << c.nome;
        EXPECT_EQ(v.TextoQt5(), "") << c.nome;
    }
}

TEST_F(VazaoMinimaSerie, TextoDosDados)
{
    TVazaoMinimaSerie v;
    TVetorData datas;
    TVetorFloat valores;
    Anos(2, [](int k) { return 10.0 + k; }, datas, valores);
    v.Calcular(datas, valores, 7);
    const QStringList l = v.TextoDados("S", "2000", "2001", 7, ";").split("\r\n");
    // Twelve fixed opening lines plus the two closing ones read below.
    ASSERT_GE(l.size(), 14);
    EXPECT_EQ(l.mid(0, 12), (QStringList{"Parâmetros", "==========", "Série:;S", "Período (ano inicial e final):;2000;2001",
                                         "Duração t (dias):;7", "", "Freqüência", "==========", "", "Vazões mínimas:",
                                         "Ano;Qt (m3/s);", "2000;10,0;"}));
    // The closing lines are compared with the object's own texts, so this fixes the layout and not
    // the fitted numbers. No line break follows the last one.
    EXPECT_EQ(l.at(l.size() - 2), "Qt,10 (m3/s):;" + v.TextoQt10());
    EXPECT_EQ(l.last(), "Qt,5 (m3/s):;" + v.TextoQt5());
}

// The chart's title: the code 0 while no series is chosen, the series'
// code in the station code's format, and nothing for a series with no code.
TEST_F(VazaoMinimaSerie, TituloGraficoPeloCodigoDaSerie)
{
    struct {
        bool temSerie;
        int codigo;
        const char *titulo;
    } casos[] = {{false, NULO_INT, "00000000"}, {false, 12345, "00000000"}, {true, 12345, "00012345"},
                 {true, 99999999, "99999999"}, {true, NULO_INT, ""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        // With no series chosen the code is ignored, even a real one such as 12345.
        EXPECT_EQ(TVazaoMinimaSerie::TituloGrafico(c.temSerie, c.codigo), QString::fromUtf8(c.titulo));
    }
}

}  // namespace
