// What the chart window computes without drawing: the drawing model of the
// settings, the gap rule, the month navigation, the status texts, the range
// checks of the dialog, the default colours and the legend titles.
#include "charts/logic/MontagemGrafico.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/LocaleTeste.h"
#include "common/CasosTeste.h"

#include <gtest/gtest.h>
#include "common/DatasTeste.h"

namespace {


class MontagemGrafico : public LocaleBrasil {};

// The runs of a series of the given type after the gap rule, as lists of dates.
QList<QList<double>> Trechos(int tipo, const QList<double> &datas)
{
    TSerieGrafico s;
    for (int i = 0; i < datas.size(); ++i)
        AdicionarPontoSerieTempo(tipo, s, datas[i], 10 + i, datas[i == 0 ? 0 : i - 1]);
    QList<QList<double>> r;
    for (const auto &t : s.Trechos()) {
        QList<double> xs;
        for (const QPointF &p : t)
            xs << p.x();
        r << xs;
    }
    return r;
}

TEST_F(MontagemGrafico, RegraDasLacunas)
{
    using L = QList<QList<double>>;
    // Daily values on 1, 2, 5 and 6 March: segments 1-2 and 5-6.
    EXPECT_EQ(Trechos(TIPO_SERIE_DIARIA, {Dia(1, 3, 2001), Dia(2, 3, 2001), Dia(5, 3, 2001), Dia(6, 3, 2001)}),
              (L{{Dia(1, 3, 2001), Dia(2, 3, 2001)}, {Dia(5, 3, 2001), Dia(6, 3, 2001)}}));
    // Monthly means of January, February and April break before April.
    EXPECT_EQ(Trechos(TIPO_SERIE_MENSAL, {Dia(1, 1, 2001), Dia(1, 2, 2001), Dia(1, 4, 2001)}),
              (L{{Dia(1, 1, 2001), Dia(1, 2, 2001)}, {Dia(1, 4, 2001)}}));
    // December to January is one month.
    EXPECT_EQ(Trechos(TIPO_SERIE_MENSAL, {Dia(1, 12, 2000), Dia(1, 1, 2001)}).size(), 1);
    // Annual totals of 2001 and 2003 break; 2001 and 2002 do not.
    EXPECT_EQ(Trechos(TIPO_SERIE_ANUAL, {Dia(1, 1, 2001), Dia(1, 1, 2003)}).size(), 2);
    EXPECT_EQ(Trechos(TIPO_SERIE_ANUAL, {Dia(1, 1, 2001), Dia(1, 1, 2002)}).size(), 1);
    // Minima and maxima with a missing month never break.
    EXPECT_EQ(Trechos(TIPO_SERIE_MINIMAS, {Dia(1, 1, 2001), Dia(1, 2, 2001), Dia(1, 4, 2001)}).size(), 1);
    EXPECT_EQ(Trechos(TIPO_SERIE_MAXIMAS, {Dia(1, 1, 2001), Dia(1, 6, 2001)}).size(), 1);
    // Hourly points of a daily type break only more than a day apart.
    EXPECT_EQ(Trechos(TIPO_SERIE_DIARIA, {Dia(1, 3, 2001) + 0.25, Dia(1, 3, 2001) + 0.75, Dia(2, 3, 2001) + 0.5}).size(), 1);
    EXPECT_EQ(Trechos(TIPO_SERIE_DIARIA, {Dia(1, 3, 2001), Dia(2, 3, 2001) + 0.5}).size(), 2);
    // The first point is its own previous point.
    EXPECT_EQ(Trechos(TIPO_SERIE_DIARIA, {Dia(1, 3, 2001)}).size(), 1);
}

// The point rule of each chart code, over monthly values of January, February
// and April: the time-series and two-axis codes follow the descriptor's series
// type (monthly: one break, before April), the climate chart breaks after more
// than a day, the other charts never break.
TEST_F(MontagemGrafico, RegraDosPontosPorCodigo)
{
    struct Caso {
        int codigo;
        int trechos;
    };
    const Caso casos[] = {
        {GRAFICO_COTAS, 2},          {GRAFICO_VAZOES, 2},         {GRAFICO_CHUVAS, 2},
        {GRAFICO_VAZOES_ESPECIFICAS, 2}, {GRAFICO_VAZOES_ESPECIFICAS_MM, 2}, {GRAFICO_CHUVA_VAZAO, 2},
        {GRAFICO_CHUVA_COTA, 2},     {GRAFICO_CHUVA_VAZAO_ESPECIFICA, 2}, {GRAFICO_COTA_VAZAO, 2},
        {GRAFICO_CLIMA, 3},          {GRAFICO_QUALAGUA, 1},       {GRAFICO_CURVA_DESCARGA, 1},
    };
    const QList<double> datas{Dia(1, 1, 2001), Dia(1, 2, 2001), Dia(1, 4, 2001)};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        std::unique_ptr<TUSerieGrafico> d = CriarSerieGrafico(c.codigo);
        ASSERT_TRUE(d);
        if (auto *x = dynamic_cast<TUSerieGraficoCotas *>(d.get()))
            x->TipoSerie = TIPO_SERIE_MENSAL;
        if (auto *x = dynamic_cast<TUSerieGraficoVazoes *>(d.get()))
            x->TipoSerie = TIPO_SERIE_MENSAL;
        if (auto *x = dynamic_cast<TUSerieGraficoChuvas *>(d.get()))
            x->TipoSerie = TIPO_SERIE_MENSAL;
        if (auto *x = dynamic_cast<TUSerieGraficoDoisEixos *>(d.get()))
            x->TipoSerie = TIPO_SERIE_MENSAL;
        const TAdicionarPonto regra = RegraPontosGrafico(c.codigo);
        TSerieGrafico s;
        for (int i = 0; i < datas.size(); ++i) {
            const int a = i == 0 ? 0 : i - 1;
            regra(*d, s, datas[i], 10 + i, datas[a], 10 + a);
        }
        EXPECT_EQ(s.Trechos().size(), c.trechos);
    }
}

TEST_F(MontagemGrafico, ModeloDasSeriesAtivas)
{
    TUPropGraficoVazoes p;
    for (int i = 0; i < NUM_SERIES_GRAFICO; ++i)
        p.AdicionarSerie(CriarSerieGrafico(GRAFICO_VAZOES));
    for (int i = 1; i <= 10; ++i) {
        TUSerieGrafico *s = p.Serie(i);
        s->Ativa = true;
        s->TituloLegenda = i == 3 ? QString() : QStringLiteral("S%1").arg(i);
        s->AdicionarValor(Dia(1, 3, 2001), i);
        if (i == 2 || i == 7)
            s->AdicionarRotulo(QString(), Dia(2, 3, 2001), 5);
    }
    p.Serie(50)->AdicionarValor(1, 1);   // inactive: no series
    p.Serie(4)->EixoVertical = EIXO_DIREITO;
    p.Serie(5)->TipoRepresentacao = REPRESENTACAO_BARRA;
    p.Serie(7)->LegendaPontos = true;
    const TModeloGrafico m = ModeloDoGrafico(p, AdicionarPontoSimples);
    ASSERT_EQ(m.series.size(), 12);
    EXPECT_EQ(m.series[1].nome, "S2");
    EXPECT_EQ(m.series[2].nome, "Pontos: S2");
    EXPECT_EQ(m.series[2].tipo, TTipoSerieGrafico::Ponto);
    EXPECT_FALSE(m.series[2].valores);
    EXPECT_EQ(m.series[3].nome, "  ");   // an empty title is two blanks
    EXPECT_TRUE(m.series[4].eixoDireito);
    EXPECT_FALSE(m.series[3].eixoDireito);
    EXPECT_EQ(m.series[5].tipo, TTipoSerieGrafico::Barra);
    EXPECT_EQ(m.series[8].nome, "Pontos: S7");
    EXPECT_TRUE(m.series[8].valores);    // shows its marks
    EXPECT_EQ(m.eixoX.data, true);
    EXPECT_EQ(m.eixoY.titulo, "Vazão (m3/s)");
    EXPECT_EQ(m.titulo, "Vazões");
    // A stage-against descriptor drawn as points gives only its label points.
    TUPropGraficoCotaxVazao c;
    c.AdicionarSerie(CriarSerieGrafico(GRAFICO_COTA_X_VAZAO));
    c.Serie(1)->Ativa = true;
    c.Serie(1)->TipoRepresentacao = REPRESENTACAO_PONTO;
    c.Serie(1)->AdicionarValor(1, 1);
    c.Serie(1)->AdicionarRotulo("M1", 2, 2);
    const TModeloGrafico mc = ModeloDoGrafico(c, AdicionarPontoSimples);
    ASSERT_EQ(mc.series.size(), 1);
    EXPECT_EQ(mc.series[0].rotulos, QStringList{"M1"});
    // A grain-size descriptor gives its three curves.
    TUPropGraficoGranulometria g;
    g.AdicionarSerie(CriarSerieGrafico(GRAFICO_GRANULOMETRIA));
    g.Serie(1)->Ativa = true;
    g.Serie(1)->TituloLegenda = "A";
    const TModeloGrafico mg = ModeloDoGrafico(g, AdicionarPontoSimples);
    ASSERT_EQ(mg.series.size(), 3);
    EXPECT_EQ(mg.series[2].nome, "A - Suspensão");
    EXPECT_EQ(mg.series[1].estilo, Qt::DashLine);
}

TEST_F(MontagemGrafico, DeslocamentoPorMes)
{
    struct Caso {
        double de;
        int meses;
        double para;
    } casos[] = {
        {Dia(31, 1, 2001), 1, Dia(28, 2, 2001)},
        {Dia(31, 1, 2004), 1, Dia(29, 2, 2004)},
        {Dia(15, 1, 2001), -1, Dia(15, 12, 2000)},
        {Dia(31, 1, 2001), -1, Dia(31, 12, 2000)},
        {Dia(31, 3, 2001), -1, Dia(28, 2, 2001)},
        {Dia(30, 11, 1999), 1, Dia(30, 12, 1999)},
        {Dia(31, 12, 1999), 1, Dia(31, 1, 2000)},
        {Dia(29, 2, 2000), 12, Dia(28, 2, 2001)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        EXPECT_EQ(c.de + DeslocamentoMes(c.de, c.meses), c.para) << FormatarData("dd/mm/yyyy", c.de).toStdString();
        // The fraction of the minimum is kept.
        const double d = DeslocamentoMes(c.de + 0.25, c.meses);
        EXPECT_EQ(c.de + 0.25 + d, c.para + 0.25);
    }
    double a = Dia(1, 3, 2001), b = Dia(31, 3, 2001);
    DeslocarFaixa(a, b, -1);
    EXPECT_EQ(a, Dia(28, 2, 2001));
    EXPECT_EQ(b - a, 30);
}

TEST_F(MontagemGrafico, TextosDoIntervaloEDaLeitura)
{
    EXPECT_EQ(TextoIntervaloX(EIXO_NUMERICO, 1.5, 1.5), "1,5000 a 1,5000");
    EXPECT_EQ(TextoIntervaloX(EIXO_DATA, Dia(1, 3, 1998), Dia(31, 3, 1998)), "03/1998");
    EXPECT_EQ(TextoIntervaloX(EIXO_DATA, Dia(1, 3, 1998), Dia(1, 4, 1998)), "03/1998 a 04/1998");
    EXPECT_EQ(TextoIntervaloX(7, 1, 2), "");
    EXPECT_EQ(TextoLeitura(Dia(2, 3, 1998) + 0.5, true, 12.25, false), "X:02/03/1998 12:00; Y:12,2500");
    EXPECT_EQ(DiasDoMes(2, 2000), 29);
    EXPECT_EQ(DiasDoMes(2, 1900), 28);
    EXPECT_EQ(DiasDoMes(4, 2001), 30);
}

TEST_F(MontagemGrafico, ValidacaoDasFaixas)
{
    const QString mn = QStringLiteral("Eixo X/Escala/Mínimo"), mx = QStringLiteral("Eixo X/Escala/Máximo");
    auto mensagem = [&](const QString &a, const QString &b, bool automatico, bool data) {
        try {
            if (data)
                ValidarFaixaData(mn, a, mx, b, automatico);
            else
                ValidarFaixaNumerica(mn, a, mx, b, automatico);
        } catch (const EUDadoInvalido &e) {
            return e.Mensagem();
        }
        return QString();
    };
    const QString ordem = QStringLiteral("O dado \"Eixo X/Escala/Mínimo\" deve ser menor que \"Eixo X/Escala/Máximo\".");
    EXPECT_EQ(mensagem("10", "10", false, false), ordem);
    EXPECT_EQ(mensagem("10", "9,5", false, false), ordem);
    EXPECT_EQ(mensagem(" 9,5 ", "10", false, false), "");
    EXPECT_EQ(mensagem("abc", "", true, false),
              QStringLiteral("O dado \"Eixo X/Escala/Mínimo\" deve ser um valor numérico válido."));
    EXPECT_EQ(mensagem("1", "x", true, false),
              QStringLiteral("O dado \"Eixo X/Escala/Máximo\" deve ser um valor numérico válido."));
    EXPECT_EQ(mensagem("", "", true, false), "");
    EXPECT_EQ(mensagem("", "3", false, false), QStringLiteral("O dado \"Eixo X/Escala/Mínimo\" não pode estar vazio."));
    EXPECT_EQ(mensagem("1", " ", false, false), QStringLiteral("O dado \"Eixo X/Escala/Máximo\" não pode estar vazio."));
    // Dates: an empty mask is empty; equal dates fail; a later maximum passes.
    EXPECT_EQ(mensagem("  /  /    ", "  /  /    ", true, true), "");
    EXPECT_EQ(mensagem("01/03/1998", "01/03/1998", false, true), ordem);
    EXPECT_EQ(mensagem("01/03/1998", "02/03/1998", false, true), "");
    EXPECT_EQ(mensagem("32/13/1998", "", true, true),
              QStringLiteral("O dado \"Eixo X/Escala/Mínimo\" deve ser uma data válida."));
    EXPECT_EQ(mensagem("  /  /    ", "02/03/1998", false, true),
              QStringLiteral("O dado \"Eixo X/Escala/Mínimo\" não pode estar vazio."));
}

TEST_F(MontagemGrafico, CoresPadraoDasPaginas)
{
    const QColor esperadas2[] = {QColor(0, 128, 0), QColor(0, 0, 128), QColor(128, 0, 128), QColor(0, 0, 0),
                                 QColor(255, 0, 0)};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(CorPadrao(2, k), esperadas2[k]) << k;
    EXPECT_EQ(CorPadrao(1, 0), QColor(255, 0, 0));
    EXPECT_EQ(CorPadrao(1, 10), QColor(255, 0, 0));
    EXPECT_EQ(CorPadrao(1, 1), QColor(0, 0, 255));
    EXPECT_EQ(CorPadrao(1, 9), QColor(0, 0, 0));
}

TEST_F(MontagemGrafico, TitulosDeLegenda)
{
    TBSerieInfo s;
    s.EstacaoCodigo = 123456;
    s.Pasta = AREA_PERMANENTE;
    s.NivelConsistencia = NIVEL_BRUTO;
    EXPECT_EQ(TituloLegendaSerie(s), "00123456 (P;B)");
    s.EstacaoCodigo = 58300000;
    s.Pasta = AREA_NOVO;
    s.NivelConsistencia = NIVEL_CONSISTIDO;
    EXPECT_EQ(TituloLegendaSerie(s), "58300000 (N;C)");
    s.Pasta = AREA_IMPORTADO;
    EXPECT_EQ(TituloLegendaSerie(s), "58300000 (I;C)");
}

}  // namespace
