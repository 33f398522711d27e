// The specific-discharge loaders over a stubbed period reader: the
// conversions, the measured points converted with their own drainage area
// or left out, and a station without drainage area touching only its own
// series.
#include "calc/CalcSeries.h"
#include "common/BancoNovoTeste.h"
#include "calc/LeitorSeries.h"
#include "charts/logic/CarregadorVazoesPorArea.h"
#include "core/Conversoes.h"
#include "core/RegistrosMedicao.h"
#include "core/RegistrosInventario.h"
#include "core/RegistrosSeries.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/Recurso.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include "common/DatasTeste.h"

namespace {


TEST(VazoesPorArea, Conversoes)
{
    EXPECT_DOUBLE_EQ(ConverterVazaoPorArea(2, 100, false), 20);
    EXPECT_DOUBLE_EQ(ConverterVazaoPorArea(2, 100, true), 1.728);
    EXPECT_EQ(ConverterVazaoPorArea(2, 0, false), NULO_REAL);
    EXPECT_EQ(ConverterVazaoPorArea(2, NULO_REAL, true), NULO_REAL);
    EXPECT_EQ(ConverterVazaoPorArea(2, -5, true), NULO_REAL);
    EXPECT_EQ(ConverterVazaoPorArea(NULO_REAL, 100, false), NULO_REAL);
}

class CarregadorVazoesPorArea : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Station 1 has 100 km², station 2 none; two months of 2001 each, day d
        // holding d m3/s; summaries: one per station, plus one without area.
        DefinirLeitorPeriodo([](int tipo, const TBSerieInfo &s) {
            TListaRegistros lista;
            const double area = s.EstacaoCodigo == 1 ? 100 : 0;
            if (tipo == tregVazoes) {
                for (int mes : {1, 3}) {
                    auto v = std::make_unique<TBVazoes>();
                    v->EstacaoCodigo = s.EstacaoCodigo;
                    v->NivelConsistencia = NIVEL_BRUTO;
                    v->Data = Dia(1, mes, 2001);
                    v->AreaDrenagem = area;
                    for (int d = 1; d <= DiasNoMes(mes, 2001); ++d)
                        v->SetVazao(d, d);
                    TBCalcVazoes::AtualizarEstatisticas(*v);
                    lista.push_back(std::move(v));
                }
            } else if (tipo == tregResumoDescarga) {
                EXPECT_EQ(s.Pasta, AREA_PERMANENTE);
                for (double a : {area, NULO_REAL}) {
                    auto r = std::make_unique<TBResumoDescarga>();
                    r->Data = Dia(a == area ? 10 : 11, 1, 2001) + 0.4;
                    r->Vazao = 2;
                    r->AreaDrenagem = a;
                    lista.push_back(std::move(r));
                }
            }
            return lista;
        });
        for (int i = 0; i < NUM_SERIES_GRAFICO; ++i)
            p.AdicionarSerie(CriarSerieGrafico(GRAFICO_VAZOES_ESPECIFICAS_MM));
    }
    void TearDown() override { DefinirLeitorPeriodo({}); }

    TUSerieGraficoVazoes *Serie(int i, int estacao, int tipo)
    {
        auto *d = static_cast<TUSerieGraficoVazoes *>(p.Serie(i));
        d->Ativa = true;
        d->TituloLegenda = QStringLiteral("S%1").arg(i);
        d->SerieInfo.TipoRegistro = tregVazoes;
        d->SerieInfo.Pasta = AREA_NOVO;
        d->SerieInfo.EstacaoCodigo = estacao;
        d->SerieInfo.NivelConsistencia = NIVEL_BRUTO;
        d->SerieInfo.Inicio = Dia(1, 1, 2001);
        d->SerieInfo.Fim = Dia(31, 12, 2001);
        d->TipoSerie = tipo;
        return d;
    }

    TUPropGraficoVazoesEspecificasmm p;
};

TEST_F(CarregadorVazoesPorArea, SemAreaAfetaSoASuaSerie)
{
    TUSerieGraficoVazoes *semArea = Serie(1, 2, TIPO_SERIE_DIARIA);
    TUSerieGraficoVazoes *diaria = Serie(2, 1, TIPO_SERIE_DIARIA);
    diaria->MostraPontos = true;
    TUSerieGraficoVazoes *minimas = Serie(3, 1, TIPO_SERIE_MINIMAS);
    const QStringList avisos = CarregarSeriesVazoesPorArea(p, true);
    EXPECT_EQ(avisos, QStringList{"A Estação 2 não possui area de drenagem"});
    EXPECT_TRUE(semArea->Carregada);
    EXPECT_EQ(semArea->NumValores(), 0);
    // The others load and keep their titles.
    EXPECT_EQ(diaria->TituloLegenda, "S2");
    ASSERT_EQ(diaria->NumValores(), 62);
    EXPECT_DOUBLE_EQ(diaria->ValoresY[1], 2 * 1000 * 0.0864 / 100);
    EXPECT_EQ(minimas->TituloLegenda, "S3");
    ASSERT_EQ(minimas->NumValores(), 2);
    EXPECT_DOUBLE_EQ(minimas->ValoresY[0], 0.864);
    // The summary without drainage area is left out; the other is converted and dated on its day.
    EXPECT_EQ(diaria->PontosX, TVetorFloat{Dia(10, 1, 2001)});
    ASSERT_EQ(diaria->NumRotulos(), 1);
    EXPECT_DOUBLE_EQ(diaria->PontosY[0], 1.728);
    EXPECT_EQ(diaria->PontosTexto, QStringList{QString()});
    EXPECT_EQ(minimas->NumRotulos(), 0);
    // A later pass reloads nothing already loaded and warns no more.
    EXPECT_TRUE(CarregarSeriesVazoesPorArea(p, true).isEmpty());
}

TEST_F(CarregadorVazoesPorArea, LitrosPorSegundoPorQuilometroQuadrado)
{
    TUSerieGraficoVazoes *mensal = Serie(1, 1, TIPO_SERIE_MENSAL);
    TUSerieGraficoVazoes *anual = Serie(2, 1, TIPO_SERIE_ANUAL);   // never offered: nothing drawn
    TUSerieGraficoVazoes *semArea = Serie(3, 2, TIPO_SERIE_DIARIA);
    semArea->MostraPontos = true;
    // Without the depth no warning is given; the station without area draws nothing.
    EXPECT_TRUE(CarregarSeriesVazoesPorArea(p, false).isEmpty());
    EXPECT_EQ(mensal->ValoresX, (TVetorFloat{Dia(1, 1, 2001), Dia(1, 3, 2001)}));
    EXPECT_DOUBLE_EQ(mensal->ValoresY[0], 16 * 1000.0 / 100);
    EXPECT_EQ(anual->NumValores(), 0);
    EXPECT_EQ(semArea->NumValores(), 0);
    EXPECT_EQ(semArea->NumRotulos(), 0);
}

// On SQLite: the drainage area of the station (100 km²) converts the series
// and the summaries; a station without area gives its warning, its summaries
// are left out, and the other series loads.
TEST(CarregadorVazoesPorAreaBanco, AreaDaEstacao)
{
    const TBancoNovoTeste banco(QStringLiteral("especificas.db"));
    auto salvar = [](TBRegistro &r) { Banco()->CriarArmazenador(r.TipoRegistro())->Salvar(r); };
    for (int codigo : {1, 2}) {
        TBEstacao e;
        e.Importado = AREA_PERMANENTE;
        e.Codigo = codigo;
        e.Nome = QStringLiteral("E%1").arg(codigo);
        e.AreaDrenagem = codigo == 1 ? 100 : NULO_REAL;
        salvar(e);
        TBVazoes v;
        v.Importado = AREA_PERMANENTE;
        v.EstacaoCodigo = codigo;
        v.NivelConsistencia = NIVEL_BRUTO;
        v.Data = Dia(1, 4, 2001);
        for (int d = 1; d <= 30; ++d)
            v.SetVazao(d, 2);
        TBCalcVazoes::AtualizarEstatisticas(v);
        salvar(v);
        TBResumoDescarga r;
        r.Importado = AREA_PERMANENTE;
        r.EstacaoCodigo = codigo;
        r.NivelConsistencia = NIVEL_BRUTO;
        r.Data = Dia(12, 4, 2001);
        r.Cota = 100;
        r.Vazao = 2;
        salvar(r);
    }
    TUPropGraficoVazoesEspecificas p;
    for (int i = 0; i < NUM_SERIES_GRAFICO; ++i)
        p.AdicionarSerie(CriarSerieGrafico(GRAFICO_VAZOES_ESPECIFICAS_MM));
    for (int i : {1, 2}) {
        auto *d = static_cast<TUSerieGraficoVazoes *>(p.Serie(i));
        d->Ativa = true;
        d->MostraPontos = true;
        d->SerieInfo.TipoRegistro = tregVazoes;
        d->SerieInfo.Pasta = AREA_PERMANENTE;
        d->SerieInfo.EstacaoCodigo = 3 - i;   // the station without area first
        d->SerieInfo.NivelConsistencia = NIVEL_BRUTO;
        d->SerieInfo.MediaDiaria = 1;
        d->SerieInfo.Inicio = Dia(1, 1, 2001);
        d->SerieInfo.Fim = Dia(31, 12, 2001);
    }
    EXPECT_EQ(CarregarSeriesVazoesPorArea(p, true), QStringList{"A Estação 2 não possui area de drenagem"});
    EXPECT_EQ(p.Serie(1)->NumValores(), 0);
    EXPECT_EQ(p.Serie(1)->NumRotulos(), 0);
    ASSERT_EQ(p.Serie(2)->NumValores(), 30);
    EXPECT_DOUBLE_EQ(p.Serie(2)->ValoresY[0], 1.728);
    ASSERT_EQ(p.Serie(2)->NumRotulos(), 1);
    EXPECT_DOUBLE_EQ(p.Serie(2)->PontosY[0], 1.728);
    // In L/s/km² nothing warns.
    for (int i : {1, 2})
        p.Serie(i)->Carregada = false;
    EXPECT_TRUE(CarregarSeriesVazoesPorArea(p, false).isEmpty());
    EXPECT_DOUBLE_EQ(p.Serie(2)->ValoresY[0], 20);
    EXPECT_DOUBLE_EQ(p.Serie(2)->PontosY[0], 20);
    EXPECT_EQ(p.Serie(1)->NumValores(), 0);
}

}  // namespace
