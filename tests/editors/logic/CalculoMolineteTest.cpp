// The current-meter discharge computation over a grid of texts: the worked
// example by both methods, the meter equation at its limits, the mean velocity
// by number of points, the null rule and the grid columns it writes.
#include "core/LocaleTeste.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/RegistrosMedicao.h"
#include "editors/logic/CalculoMolinete.h"

#include <cmath>

namespace {

// Runs the discharge computation on a grid of texts and checks both results: the summary it
// returns and the columns it writes back into the same grid. Entrada gives the header texts and
// Grade the rows; a test changes a cell or a field, calls CalcularMedicao and compares the summary
// as text or as unrounded numbers. As the call changes its grid, a case that must not see earlier
// results starts from a new Grade. Other tests call the velocity steps alone, read a computed grid
// into a record, or turn a computed summary into a discharge record.
class CalculoMolinete : public LocaleBrasil {
protected:
    // The worked example: first distance 0, spacing 2, three verticals with
    // readings 0, 1 and 0 m, one point each with n = 1 rps, a2 = 0,25, b2 = 0,01.
    static TEntradaMolinete Entrada(int metodo = METODO_SECAO_MEDIA)
    {
        TEntradaMolinete e;
        e.cotaInicial = "100";
        e.cotaFinal = "110";
        e.delta = "0";
        e.numVerticais = "3";
        e.primDist = "0";
        e.variacao = "2";
        // Has no effect while ajustarTempo is off: the rows' own time of 10 is used, which gives n
        // = 1.
        e.tempoConst = "40";
        e.metodo = metodo;
        // With limits 0,5 and 5, n = 1 falls in the middle range, so a2 and b2 are enough. The
        // other coefficients are not filled here, and an n outside these limits gives no velocity.
        e.limiteInf = "0,5";
        e.limiteSup = "5";
        e.a2 = "0,25";
        e.b2 = "0,01";
        e.rotToque = "1";
        return e;
    }
    static QList<QStringList> Grade(int verticais = 3)
    {
        // Builds the full number of rows, but only the first "verticais" hold data; the rest have
        // just their row number. Cell indexes start at 0, while the comments count columns from 1.
        QList<QStringList> g;
        for (int r = 1; r <= LINHAS_MOLINETE; ++r) {
            QStringList l(COLUNAS_MOLINETE);
            l[0] = QString::number(r);
            if (r <= verticais) {
                // Row 2 alone reads 1 m; any other filled row reads 0 and is therefore a bank.
                l[2] = r == 2 ? "1" : "0";
                // One point used, then its count and its time. With rotToque 1 this gives n = 10 x
                // 1 / 10 = 1 rps. The count of point k is at index 4 + 2k and its time at 5 + 2k.
                l[5] = "1";
                l[6] = "10";
                l[7] = "10";
            }
            g << l;
        }
        return g;
    }
    static QStringList Textos(const TResumoMolinete &s)
    {
        // The order is fixed, as the tests compare whole lists: level, discharge, wetted area,
        // width, mean velocity, depth.
        const TTextosResumoMolinete t = TextosResumoMolinete(s);
        return {t.cota, t.vazao, t.areaMolhada, t.largura, t.velMedia, t.profundidade};
    }
};

TEST_F(CalculoMolinete, ExemploPorSecaoMediaEMeiaSecao)
{
    QList<QStringList> g = Grade();
    // Two strips, each 2 wide with depths 0 and 1: area 2 x 0,5 = 1 and discharge 1 x 0,26.
    // Together 2,00 and 0,520; then mean velocity 0,520 / 2 = 0,260, depth 2 / 4 = 0,50 and level
    // (100 + 110) / 2 = 105.
    TResumoMolinete s = TCalculoMolinete::CalcularMedicao(Entrada(), g, TModoDistancia::Gerar);
    EXPECT_EQ(Textos(s), QStringList({"105", "0,520", "2,00", "4,00", "0,260", "0,50"}));
    // The values held are the unrounded ones, step by step.
    const double v = 0.25 * 1 + 0.01;
    // EXPECT_EQ compares doubles exactly, so the expected sums follow the computation strip by
    // strip; regrouping the terms could change the last bit.
    EXPECT_EQ(s.vazao, v * 1 + v * 1);
    EXPECT_EQ(s.areaMolhada, 2);
    EXPECT_EQ(s.largura, 4);
    EXPECT_EQ(s.velMedia, (v + v) / 2);
    EXPECT_EQ(s.profundidade, 0.5);
    EXPECT_EQ(s.cota, 105);
    // Distances generated, angles "0", depths.
    EXPECT_EQ(QStringList({g[0][1], g[1][1], g[2][1]}), QStringList({"0,00", "2,00", "4,00"}));
    EXPECT_EQ(QStringList({g[0][3], g[1][3], g[2][3]}), QStringList({"0", "0", "0"}));
    EXPECT_EQ(QStringList({g[0][4], g[1][4], g[2][4]}), QStringList({"0,00", "1,00", "0,00"}));
    // Row 4 lies beyond the three verticals and gets neither a distance nor the default angle.
    EXPECT_EQ(g[3][1], "");
    EXPECT_EQ(g[3][3], "");

    g = Grade();
    // By half sections the middle vertical takes half of the spacing on each side: (2 + 2) / 2 = 2
    // wide and 1 deep, so area 2,00 and discharge 2 x 0,26 = 0,520. The banks have depth 0 and add
    // nothing, which is why both methods agree here.
    s = TCalculoMolinete::CalcularMedicao(Entrada(METODO_MEIA_SECAO), g, TModoDistancia::Gerar);
    EXPECT_EQ(TextosResumoMolinete(s).vazao, "0,520");
    EXPECT_EQ(TextosResumoMolinete(s).areaMolhada, "2,00");
    EXPECT_EQ(TextosResumoMolinete(s).largura, "4,00");

    // No method: discharge and area empty, the width shown.
    g = Grade();
    s = TCalculoMolinete::CalcularMedicao(Entrada(NULO_INT), g, TModoDistancia::Gerar);
    EXPECT_EQ(Textos(s), QStringList({"105", "", "", "4,00", "", ""}));
}

TEST_F(CalculoMolinete, DistanciasDaGradeEAngulo)
{
    QList<QStringList> g = Grade();
    g[0][1] = "1";
    g[1][1] = "3,5";
    g[2][1] = "6";
    g[1][3] = "60";
    g[1][2] = "2";
    // In this mode the typed distances are kept and only rewritten with two decimals, so 3,5
    // becomes 3,50; the spacing of the header is not used.
    TResumoMolinete s = TCalculoMolinete::CalcularMedicao(Entrada(), g, TModoDistancia::Grade);
    EXPECT_EQ(g[1][1], "3,50");
    EXPECT_EQ(g[1][3], "60");
    // Depth = (2 + 0) cos 60° = 1.
    EXPECT_EQ(g[1][4], "1,00");
    // Width is last minus first distance, 6 - 1 = 5, not the last distance itself.
    EXPECT_EQ(TextosResumoMolinete(s).largura, "5,00");
    // Two strips of 2,5 x (0 + 1) / 2 = 1,25 each. The cosine of 60° is not exactly 0,5 as a
    // double, so the formula is repeated here and the comparison allows for rounding.
    EXPECT_DOUBLE_EQ(s.areaMolhada, 2.5 * (2 * std::cos(60 * M_PI / 180)) / 2 + 2.5 * (2 * std::cos(60 * M_PI / 180)) / 2);
    // A refused angle (negative) counts as 0 and shows "0"; Delta is added to the reading.
    g = Grade();
    g[1][3] = "-5";
    TEntradaMolinete e = Entrada();
    e.delta = "0,5";
    TCalculoMolinete::CalcularMedicao(e, g, TModoDistancia::Gerar);
    EXPECT_EQ(g[1][3], "0");
    // (1 + 0,5) x cos 0 = 1,50; had -5 been used as the angle, the text would be 1,49.
    EXPECT_EQ(g[1][4], "1,50");
    // A reading of 0 is a bank: depth 0 whatever Delta.
    EXPECT_EQ(g[0][4], "0,00");
    // An empty reading gives an empty depth and no wetted area.
    g = Grade();
    g[1][2] = "";
    s = TCalculoMolinete::CalcularMedicao(Entrada(), g, TModoDistancia::Gerar);
    EXPECT_EQ(g[1][4], "");
    EXPECT_EQ(TextosResumoMolinete(s).areaMolhada, "");
    // The width needs only the distances, so a missing depth does not empty it.
    EXPECT_EQ(TextosResumoMolinete(s).largura, "4,00");
}

TEST_F(CalculoMolinete, UmaOuNenhumaVertical)
{
    QList<QStringList> g = Grade();
    TEntradaMolinete e = Entrada();
    e.numVerticais = "1";
    TResumoMolinete s = TCalculoMolinete::CalcularMedicao(e, g, TModoDistancia::Gerar);
    // One vertical makes no strip, so the figures other than the level are null rather than 0,
    // though the vertical still gets its distance.
    EXPECT_EQ(Textos(s), QStringList({"105", "", "", "", "", ""}));
    EXPECT_EQ(g[0][1], "0,00");
    EXPECT_EQ(g[1][1], "");

    // N missing: columns 2, 4 and 5 of every row emptied.
    g = Grade();
    g[0][1] = "9";
    g[0][3] = "10";
    g[0][4] = "3";
    e.numVerticais = "";
    // Even in the mode that reads typed distances the 9 is emptied, because without N no row
    // counts as a vertical.
    s = TCalculoMolinete::CalcularMedicao(e, g, TModoDistancia::Grade);
    EXPECT_EQ(Textos(s), QStringList({"105", "", "", "", "", ""}));
    EXPECT_EQ(QStringList({g[0][1], g[0][3], g[0][4]}), QStringList({"", "", ""}));
    EXPECT_EQ(g[0][2], "0");  // the reading is the user's and stays
    // The level is the mean of two readings, so one missing end leaves it empty although the
    // initial 100 is still there.
    e.cotaFinal = "";
    EXPECT_EQ(TextosResumoMolinete(TCalculoMolinete::CalcularMedicao(e, g, TModoDistancia::Grade)).cota, "");
}

TEST_F(CalculoMolinete, MeiaSecaoComDuasVerticais)
{
    QList<QStringList> g = Grade(2);
    TEntradaMolinete e = Entrada(METODO_MEIA_SECAO);
    e.numVerticais = "2";
    // Both verticals are ends and there is no inner one to carry a section, so discharge and area
    // are null, not 0. The width, 2 - 0, does not depend on that.
    const TResumoMolinete s = TCalculoMolinete::CalcularMedicao(e, g, TModoDistancia::Gerar);
    EXPECT_EQ(TextosResumoMolinete(s).vazao, "");
    EXPECT_EQ(TextosResumoMolinete(s).areaMolhada, "");
    EXPECT_EQ(TextosResumoMolinete(s).largura, "2,00");
    EXPECT_TRUE(EhNulo(s.vazao));
}

TEST_F(CalculoMolinete, ContagemOuTempoFaltandoOuZero)
{
    // A missing count of a used point: no discharge nor mean velocity, the area and depth stay.
    for (const QString &tempo : {QString("0"), QString("")}) {
        QList<QStringList> g = Grade();
        // A time of 0 is treated as a missing one, so there is no division by zero. The null then
        // reaches the whole discharge: the strips are not summed without the one that failed.
        g[1][7] = tempo;
        const TResumoMolinete s = TCalculoMolinete::CalcularMedicao(Entrada(), g, TModoDistancia::Gerar);
        EXPECT_EQ(Textos(s), QStringList({"105", "", "2,00", "4,00", "", "0,50"})) << tempo.toStdString();
    }
    // A point the vertical does not use does not matter.
    QList<QStringList> g = Grade();
    // Index 9 is the time of point 2, while this row uses a single point.
    g[1][9] = "abc";
    EXPECT_EQ(TextosResumoMolinete(TCalculoMolinete::CalcularMedicao(Entrada(), g, TModoDistancia::Gerar)).vazao, "0,520");
}

TEST_F(CalculoMolinete, AjustarTempoEscreveOsTemposContados)
{
    QList<QStringList> g = Grade();
    g[5][7] = "33";
    TEntradaMolinete e = Entrada();
    e.ajustarTempo = true;
    // The constant time goes into the time cells of all six points of the N verticals, used or
    // not. Row 6 is beyond N and keeps its own 33.
    const TResumoMolinete s = TCalculoMolinete::CalcularMedicao(e, g, TModoDistancia::Gerar);
    for (int r = 0; r < 3; ++r)
        for (int k = 1; k <= 6; ++k)
            EXPECT_EQ(g[r][5 + 2 * k], "40,0") << r << " " << k;
    EXPECT_EQ(g[5][7], "33");
    // n = 10 / 40 = 0,25 rps is below l: a1 and b1 are missing, so no velocity.
    EXPECT_EQ(TextosResumoMolinete(s).vazao, "");
}

TEST_F(CalculoMolinete, MaisDeCemVerticais)
{
    QList<QStringList> g = Grade(100);
    TEntradaMolinete e = Entrada();
    e.numVerticais = "150";
    // N = 150 is held to the rows of the grid: row 100 is the last vertical, at 99 x 2 = 198, and
    // the width ends there too.
    const TResumoMolinete s = TCalculoMolinete::CalcularMedicao(e, g, TModoDistancia::Gerar);
    ASSERT_EQ(g.size(), LINHAS_MOLINETE);
    EXPECT_EQ(g[99][1], "198,00");
    EXPECT_EQ(TextosResumoMolinete(s).largura, "198,00");
    EXPECT_FALSE(TextosResumoMolinete(s).vazao.isEmpty());
}

TEST_F(CalculoMolinete, EquacaoDoMolinete)
{
    // Both limits belong to the middle range: n = 0,5 and n = 5 use a2, and 5,01 is the first case
    // to use a3. An n of 0 is a value and not a missing one, so it gives b1 = 0,1.
    struct Caso {
        double n, esperado;
    };
    // a1 = 1, a2 = 2, a3 = 3, b = 0,1 each; l = 0,5, L = 5.
    for (const Caso &c : QList<Caso>{{0.4, 1 * 0.4 + 0.1},
                                      {0.5, 2 * 0.5 + 0.1},
                                      {5, 2 * 5 + 0.1},
                                      {5.01, 3 * 5.01 + 0.1},
                                      {0, 0.1}})
        EXPECT_EQ(TCalculoMolinete::VelocidadePonto(0.5, 5, 1, 0.1, 2, 0.1, 3, 0.1, c.n), c.esperado) << c.n;
    // With either limit null the range of n cannot be told, so the result is null even though the
    // coefficients are all there.
    EXPECT_TRUE(EhNulo(TCalculoMolinete::VelocidadePonto(NULO_REAL, 5, 1, 0.1, 2, 0.1, 3, 0.1, 1)));
    EXPECT_TRUE(EhNulo(TCalculoMolinete::VelocidadePonto(0.5, NULO_REAL, 1, 0.1, 2, 0.1, 3, 0.1, 1)));
    EXPECT_TRUE(EhNulo(TCalculoMolinete::VelocidadePonto(0.5, 5, 1, 0.1, 2, 0.1, 3, 0.1, NULO_REAL)));
    // A missing coefficient of the range used.
    EXPECT_TRUE(EhNulo(TCalculoMolinete::VelocidadePonto(0.5, 5, 1, 0.1, NULO_REAL, 0.1, 3, 0.1, 1)));
    // n = 1 uses a2 and b2, so the null a3 is not looked at: 2 x 1 + 0,1 = 2,1.
    EXPECT_EQ(TCalculoMolinete::VelocidadePonto(0.5, 5, 1, 0.1, 2, 0.1, NULO_REAL, 0.1, 1), 2.1);
}

TEST_F(CalculoMolinete, VelocidadeMediaPorNumeroDePontos)
{
    const std::array<double, 6> v = {0.1, 0.2, 0.4, 0.8, 1.6, 3.2};
    struct Caso {
        double pontos, esperado;
    };
    // The inner points weigh double: three points give (0,1 + 0,4 + 0,4) / 4 = 0,225 and six give
    // (0,1 + 6 + 3,2) / 10 = 0,93. Five points give the same as four, as the fifth velocity is
    // left out.
    for (const Caso &c : QList<Caso>{{0, 0},
                                      {1, 0.1},
                                      {2, (0.1 + 0.2) / 2},
                                      {3, (0.1 + 2 * 0.2 + 0.4) / 4},
                                      {4, (0.1 + 2 * 0.2 + 2 * 0.4 + 0.8) / 6},
                                      {5, (0.1 + 2 * 0.2 + 2 * 0.4 + 0.8) / 6},
                                      {6, (0.1 + 2 * (0.2 + 0.4 + 0.8 + 1.6) + 3.2) / 10}})
        EXPECT_EQ(TCalculoMolinete::VelocidadeMediaVertical(c.pontos, v), c.esperado) << c.pontos;
    // Zero points is a valid number and gives velocity 0; a number outside 0 to 6, or none, gives
    // null.
    for (double p : {7.0, -1.0, NULO_REAL})
        EXPECT_TRUE(EhNulo(TCalculoMolinete::VelocidadeMediaVertical(p, v))) << p;
    // Only the points used count: a missing fifth point does not matter to 4 or 5 points.
    std::array<double, 6> w = v;
    w[4] = NULO_REAL;
    EXPECT_EQ(TCalculoMolinete::VelocidadeMediaVertical(5, w), (0.1 + 2 * 0.2 + 2 * 0.4 + 0.8) / 6);
    EXPECT_TRUE(EhNulo(TCalculoMolinete::VelocidadeMediaVertical(6, w)));
}

TEST_F(CalculoMolinete, LerValorValidado)
{
    // The first argument picks the data item whose limits apply. Blanks around the number are
    // dropped, and a refused text gives null instead of an exception.
    EXPECT_EQ(TCalculoMolinete::LerValorValidado(240330, " 12,5 "), 12.5);
    EXPECT_TRUE(EhNulo(TCalculoMolinete::LerValorValidado(240330, "")));
    EXPECT_TRUE(EhNulo(TCalculoMolinete::LerValorValidado(240330, "-1")));  // below the item's minimum
    EXPECT_TRUE(EhNulo(TCalculoMolinete::LerValorValidado(240360, "x")));
}

}  // namespace

namespace {

TEST_F(CalculoMolinete, VerticaisLidasComNumerosDasLinhas)
{
    QList<QStringList> g = Grade(3);
    g[4][2] = "0,5";  // row 5: a reading only
    // Blanks do not fill a row, nor does the row number in the first column.
    g[3][17] = "  ";
    EXPECT_TRUE(LinhaVaziaMolinete(g[3]));
    EXPECT_EQ(UltimaLinhaPreenchidaMolinete(g), 5);
    // N is 3, so row 5 gets no distance and is read below with a null one.
    TCalculoMolinete::CalcularMedicao(Entrada(), g, TModoDistancia::Gerar);
    TBMedDescMolinete m;
    LerVerticaisMolinete(g, m);
    // Rows 1, 2, 3 and 5 are read and the blank row 4 is skipped. A vertical keeps its row number,
    // so the fourth one has number 5.
    ASSERT_EQ(m.GetQtdVerticais(), 4);
    EXPECT_EQ(m.GetVerticalNum(1), 1);
    EXPECT_EQ(m.GetVerticalNum(3), 3);
    EXPECT_EQ(m.GetVerticalNum(4), 5);
    EXPECT_EQ(m.GetVerticalLeitHodFundo(4), 0.5);
    EXPECT_TRUE(EhNulo(m.GetVerticalDistAc(4)));
    EXPECT_EQ(m.GetVerticalDistAc(2), 2);
    EXPECT_EQ(m.GetVerticalProfReal(2), 1);
    EXPECT_EQ(m.GetVerticalNumPontos(1), 1);
    EXPECT_EQ(m.GetVerticalToque(1, 1), 10);
    // The point comes before the vertical: this is point 2 of vertical 1, which is empty. Point 1
    // of vertical 2 would give 10.
    EXPECT_TRUE(EhNulo(m.GetVerticalTempo(2, 1)));
    EXPECT_EQ(UltimaLinhaPreenchidaMolinete(Grade(0)), 0);
}

TEST_F(CalculoMolinete, TemposDiferentesDesmarcamAjuste)
{
    QList<QStringList> g = Grade(3);
    // Only point 1 has times here; the empty cells of the other points do not count as different.
    EXPECT_FALSE(TemposDiferentesMolinete(g, 3));
    g[2][9] = "40";
    EXPECT_TRUE(TemposDiferentesMolinete(g, 3));
    // Row 3 holds the 40, so the first two rows alone still agree.
    EXPECT_FALSE(TemposDiferentesMolinete(g, 2));
}

TEST_F(CalculoMolinete, ResumoComValoresSemArredondar)
{
    QList<QStringList> g = Grade();
    // Chosen so that the area, 2,274, is lost by rounding to two decimals; with a reading of 1 the
    // record could hold the shown text's value unnoticed.
    g[1][2] = "1,137";
    const TResumoMolinete s = TCalculoMolinete::CalcularMedicao(Entrada(), g, TModoDistancia::Gerar);
    TChaveResumoMolinete k;
    k.codigoEstacao = "12340000";
    k.nivel = NIVEL_BRUTO;
    k.data = "10/05/2004";
    k.horaInicial = "08:00";
    k.horaFinal = "09:00";
    k.sm = "12";
    const std::unique_ptr<TBResumoDescarga> r = ResumoMolinete(k, s);
    EXPECT_EQ(r->Vazao, s.vazao);
    EXPECT_DOUBLE_EQ(r->AreaMolhada, 2 * 1.137);  // (2 - 0) x (1,137 / 2), twice
    EXPECT_NE(r->AreaMolhada, TentarConverterReal(TextosResumoMolinete(s).areaMolhada));
    // The record's time is the middle of the measurement: (08:00 + 09:00) / 2.
    EXPECT_EQ(FormatarHora("hh:nn", r->Hora), "08:30");
    EXPECT_EQ(r->NumMedicao, 12);
    EXPECT_EQ(r->Importado, AREA_NOVO);
    EXPECT_TRUE(EhNulo(r->MedidorVazao));

    struct Caso {
        TChaveResumoMolinete chave;
        bool semVazao;
        QString mensagem;
    };
    TChaveResumoMolinete semSM = k;
    semSM.sm.clear();
    for (const Caso &c : QList<Caso>{{k, true, "O dado \"Vazão\" não pode estar vazio."},
                                      {semSM, false, "O dado \"Número da medição\" não pode estar vazio."}}) {
        TResumoMolinete v = s;
        if (c.semVazao)
            v.vazao = NULO_REAL;
        // Caught by hand rather than with EXPECT_THROW because the message has to name the right
        // field.
        try {
            ResumoMolinete(c.chave, v);
            ADD_FAILURE() << "accepted";
        } catch (const EBDadoInvalido &e) {
            EXPECT_EQ(e.Mensagem(), c.mensagem);
        }
    }
}

}  // namespace
