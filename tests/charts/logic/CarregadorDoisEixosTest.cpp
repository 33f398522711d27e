// The two-axis chart logic: the mean of the rainfall series, the mean slot,
// the legend titles of the discharge-and-stage chart and the loading pass
// over a stubbed period reader.
#include "calc/CalcSeries.h"
#include "calc/LeitorSeries.h"
#include "charts/logic/CarregadorDoisEixos.h"
#include "charts/logic/MontagemGrafico.h"
#include "core/Conversoes.h"
#include "core/RegistrosSeries.h"

#include <gtest/gtest.h>
#include "common/DatasTeste.h"

namespace {


// Sets up two-axis charts in memory and checks how their series are loaded, averaged, titled and
// handed to the drawing model. The first tests fill series by hand and call the helpers directly.
// The later ones only describe the series and let CarregarSeriesDoisEixos fetch records through a
// stub reader installed by the fixture, then compute the rainfall mean when its switch is on. In
// these tests the left-axis series sit in slots from 1 and the rainfall series in slots from 51.
// Loaded flags carry state between calls and decide what is read again.
std::unique_ptr<TUPropGrafico> GraficoDoisEixos(int codigo)
{
    auto p = CriarPropriedadesGrafico(codigo);
    for (int i = 0; i < NUM_SERIES_GRAFICO; ++i)
        p->AdicionarSerie(CriarSerieGrafico(codigo));
    return p;
}

// Fills a slot as if it had already been loaded, bypassing the reader. The cast is unchecked and
// relies on the chart having been created with a two-axis code.
TUSerieGraficoDoisEixos *Chuva(TUPropGrafico &p, int i, const QList<QPointF> &pontos, bool carregada = true)
{
    auto *d = static_cast<TUSerieGraficoDoisEixos *>(p.Serie(i));
    d->Ativa = true;
    d->Carregada = carregada;
    d->SerieInfo.TipoRegistro = tregChuvas;
    for (const QPointF &q : pontos)
        d->AdicionarValor(q.x(), q.y());
    return d;
}

TEST(DoisEixos, MediaDasChuvas)
{
    auto p = GraficoDoisEixos(GRAFICO_CHUVA_VAZAO);
    // Nothing to average: no point (never points at day 0).
    TVetorData d;
    TVetorFloat v;
    MediaChuvas(*p, d, v);
    EXPECT_TRUE(d.isEmpty() && v.isEmpty());
    Chuva(*p, 51, {{100, 10}, {102.5, 4}});
    // Day 102.5 counts as day 102. Day 100 averages (10 + 6) / 2 = 8, while day 101 has a value in
    // one series only and stays 2, since a series without a value is left out of the divisor.
    Chuva(*p, 52, {{100, 6}, {101, 2}});
    // Not contributing: inactive, not loaded, a page-1 series, the mean itself.
    auto *inativa = Chuva(*p, 53, {{90, 50}});
    inativa->Ativa = false;
    Chuva(*p, 54, {{95, 50}}, false);
    auto *esquerda = static_cast<TUSerieGraficoDoisEixos *>(p->Serie(1));
    esquerda->Ativa = esquerda->Carregada = true;
    esquerda->SerieInfo.TipoRegistro = tregVazoes;
    esquerda->AdicionarValor(99, 1000);
    auto *media = Chuva(*p, 55, {{80, 70}});
    media->SerieMedia = true;
    MediaChuvas(*p, d, v);
    EXPECT_EQ(d, (TVetorData{100, 101, 102}));
    EXPECT_EQ(v, (TVetorFloat{8, 2, 4}));
    // A monthly series mixed in adds its total on day 1 of its month; days
    // without any value give 0, not a gap.
    Chuva(*p, 56, {{104, 30}});
    // The vectors still hold the previous result, and the call replaces it: five values come back,
    // not eight. Day 103 is the one filled with 0.
    MediaChuvas(*p, d, v);
    EXPECT_EQ(v, (TVetorFloat{8, 2, 4, 0, 30}));
}

TEST(DoisEixos, PosicaoDaMediaETitulos)
{
    // The mean takes the slot after the given number, with 50 as the ceiling: 49 gives 50, and so
    // do 50 and 70.
    const int casos[][2] = {{0, 1}, {3, 4}, {49, 50}, {50, 50}, {70, 50}};
    for (const auto &c : casos)
        EXPECT_EQ(PosicaoMedia(c[0]), c[1]) << c[0];
    TBSerieInfo s;
    s.Pasta = AREA_PERMANENTE;
    s.EstacaoCodigo = 123456;
    s.NivelConsistencia = NIVEL_CONSISTIDO;
    // The slot decides the prefix in this chart, 1 for discharge and 2 for stage, and the spacing
    // round the hyphen differs between them. The chart with rainfall has no prefix.
    EXPECT_EQ(TituloLegendaDoisEixos(GRAFICO_COTA_VAZAO, 1, s), "Vazão -00123456 (P;C)");
    EXPECT_EQ(TituloLegendaDoisEixos(GRAFICO_COTA_VAZAO, 2, s), "Cota - 00123456 (P;C)");
    EXPECT_EQ(TituloLegendaDoisEixos(GRAFICO_CHUVA_COTA, 2, s), "00123456 (P;C)");
    EXPECT_EQ(TipoRegistroEsquerdo(GRAFICO_CHUVA_COTA), tregCotas);
    EXPECT_EQ(TipoRegistroDireito(GRAFICO_CHUVA_VAZAO_ESPECIFICA), tregChuvas);
    EXPECT_EQ(TipoRegistroDireito(GRAFICO_COTA_VAZAO), tregCotas);
}

class CarregadorDoisEixos : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Rainfall of January 2001: station s gives s mm on days 1 to 3.
        DefinirLeitorPeriodo([this](int tipo, const TBSerieInfo &s) {
            TListaRegistros lista;
            // Counts calls for any record type, including those answered with an empty list.
            ++leituras;
            if (tipo == tregChuvas) {
                auto c = std::make_unique<TBChuvas>();
                c->EstacaoCodigo = s.EstacaoCodigo;
                c->Data = Dia(1, 1, 2001);
                for (int d = 1; d <= 3; ++d)
                    c->SetChuva(d, s.EstacaoCodigo);
                TBCalcChuvas::AtualizarEstatisticas(*c);
                lista.push_back(std::move(c));
            } else if (tipo == tregVazoes) {
                auto v = std::make_unique<TBVazoes>();
                v->EstacaoCodigo = s.EstacaoCodigo;
                v->Data = Dia(1, 1, 2001);
                // Station 7 gets no drainage area, which specific discharge has to divide by; the
                // others get 100.
                v->AreaDrenagem = s.EstacaoCodigo == 7 ? 0 : 100;
                for (int d = 1; d <= 31; ++d)
                    v->SetVazao(d, 2);
                TBCalcVazoes::AtualizarEstatisticas(*v);
                lista.push_back(std::move(v));
            }
            return lista;
        });
    }
    // The stub captures this fixture, so it must be removed before the fixture is destroyed, or a
    // later load would call into a dead object.
    void TearDown() override { DefinirLeitorPeriodo({}); }

    // Describes a series without giving it points; fetching them is left to the loader. The stub
    // ignores the period and always answers with January 2001.
    static TUSerieGraficoDoisEixos *Serie(TUPropGrafico &p, int i, int tipo, int estacao)
    {
        auto *d = static_cast<TUSerieGraficoDoisEixos *>(p.Serie(i));
        d->Limpar();
        d->Ativa = true;
        d->SerieInfo.TipoRegistro = tipo;
        d->SerieInfo.EstacaoCodigo = estacao;
        d->SerieInfo.Pasta = AREA_PERMANENTE;
        d->SerieInfo.NivelConsistencia = NIVEL_BRUTO;
        d->SerieInfo.Inicio = Dia(1, 1, 2001);
        d->SerieInfo.Fim = Dia(31, 12, 2001);
        return d;
    }
    int leituras = 0;
};

TEST_F(CarregadorDoisEixos, MediaSegueAsChuvasEOInterruptor)
{
    auto p = GraficoDoisEixos(GRAFICO_CHUVA_VAZAO_ESPECIFICA);
    auto &dois = static_cast<TUPropGraficoDoisEixos &>(*p);
    TUSerieGraficoDoisEixos *q = Serie(*p, 1, tregVazoes, 5);
    TUSerieGraficoDoisEixos *semArea = Serie(*p, 2, tregVazoes, 7);
    Serie(*p, 51, tregChuvas, 2);
    TUSerieGraficoDoisEixos *c2 = Serie(*p, 52, tregChuvas, 6);
    // The mean has no station of its own, hence the null code.
    TUSerieGraficoDoisEixos *media = Serie(*p, 53, tregChuvas, NULO_INT);
    media->SerieMedia = true;
    media->TipoSerie = NULO_INT;
    media->EixoVertical = EIXO_DIREITO;

    // Off: the mean has no points and is not drawn.
    EXPECT_EQ(CarregarSeriesDoisEixos(GRAFICO_CHUVA_VAZAO_ESPECIFICA, *p),
              QStringList{"A Estação 7 não possui area de drenagem"});
    // 2 m³/s over an area of 100 gives 1.728. The comparison is exact, so reordering the factors
    // in the calculation could break it through rounding alone.
    EXPECT_EQ(q->ValoresY.first(), 2 * 1000 * 0.0864 / 100);
    EXPECT_EQ(semArea->NumValores(), 0);
    // A series without an area still counts as loaded. That is why the second call below returns
    // no warning: the station is not tried again.
    EXPECT_TRUE(semArea->Carregada);
    EXPECT_EQ(media->NumValores(), 0);
    TModeloGrafico m = ModeloDoGrafico(*p, AdicionarPontoSimples);
    // Two discharge and two rainfall series; the one without points is counted too.
    EXPECT_EQ(m.series.size(), 4);
    // Ticked: drawn at the next build.
    dois.MostraMedia = true;
    EXPECT_EQ(CarregarSeriesDoisEixos(GRAFICO_CHUVA_VAZAO_ESPECIFICA, *p), QStringList());
    // Stations 2 and 6 give 2 mm and 6 mm, so the mean is 4 on the three days with rain.
    EXPECT_EQ(media->ValoresY, (TVetorFloat{4, 4, 4}));
    m = ModeloDoGrafico(*p, AdicionarPontoSimples);
    ASSERT_EQ(m.series.size(), 5);
    EXPECT_TRUE(m.series[4].eixoDireito);
    // A rainfall series reloaded as another station: the mean follows.
    c2->SerieInfo.EstacaoCodigo = 10;
    // Changing the station is not enough: a series marked as loaded is skipped, so the flag must
    // be cleared. The mean becomes (2 + 10) / 2 = 6.
    c2->Carregada = false;
    CarregarSeriesDoisEixos(GRAFICO_CHUVA_VAZAO_ESPECIFICA, *p);
    EXPECT_EQ(media->ValoresY, (TVetorFloat{6, 6, 6}));
    // Unticked: removed at the next build.
    dois.MostraMedia = false;
    CarregarSeriesDoisEixos(GRAFICO_CHUVA_VAZAO_ESPECIFICA, *p);
    EXPECT_EQ(media->NumValores(), 0);
    EXPECT_EQ(ModeloDoGrafico(*p, AdicionarPontoSimples).series.size(), 4);
}

TEST_F(CarregadorDoisEixos, VazaoECotaPorTipoDeSerie)
{
    auto p = GraficoDoisEixos(GRAFICO_COTA_VAZAO);
    TUSerieGraficoDoisEixos *v = Serie(*p, 1, tregVazoes, 5);
    TUSerieGraficoDoisEixos *mensal = Serie(*p, 2, tregVazoes, 5);
    mensal->TipoSerie = TIPO_SERIE_MENSAL;
    TUSerieGraficoDoisEixos *chuva = Serie(*p, 51, tregChuvas, 5);   // no rainfall in this chart
    EXPECT_TRUE(CarregarSeriesDoisEixos(GRAFICO_COTA_VAZAO, *p).isEmpty());
    EXPECT_EQ(v->NumValores(), 31);
    // The monthly type reduces the same record to one point on the first day of the month, against
    // 31 for the daily series.
    EXPECT_EQ(mensal->ValoresX, TVetorFloat{Dia(1, 1, 2001)});
    EXPECT_EQ(chuva->NumValores(), 0);
    // Marked as loaded although it stays empty, so later passes leave it alone.
    EXPECT_TRUE(chuva->Carregada);
    // Loaded descriptors are not read again.
    const int antes = leituras;
    CarregarSeriesDoisEixos(GRAFICO_COTA_VAZAO, *p);
    EXPECT_EQ(leituras, antes);
}

}  // namespace
