// The loaders of the stage, discharge and rainfall charts over an SQLite
// database of the schema, records written through the storage classes.
#include "calc/CalcSeries.h"
#include "common/BancoNovoTeste.h"
#include "charts/logic/CarregadorSeries.h"
#include "core/Conversoes.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosMedicao.h"
#include "core/RegistrosSeries.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/Recurso.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include "common/DatasTeste.h"

namespace {


class CarregadorSeries : public ::testing::Test {
protected:
    void Salvar(TBRegistro &r) { Banco()->CriarArmazenador(r.TipoRegistro())->Salvar(r); }

    static TBSerieInfo Serie(int tipo, int estacao, double inicio, double fim, int media = 1)
    {
        TBSerieInfo s;
        s.TipoRegistro = tipo;
        s.Pasta = AREA_PERMANENTE;
        s.EstacaoCodigo = estacao;
        s.NivelConsistencia = NIVEL_BRUTO;
        s.MediaDiaria = media;
        s.Inicio = inicio;
        s.Fim = fim;
        return s;
    }

    TBancoNovoTeste bancoTeste{QStringLiteral("graficos.db")};
};

TEST_F(CarregadorSeries, CotasDiariasMensaisAnuaisEHorarias)
{
    // January and February of 2001 with values on days 1, 2, 5 and 6 of
    // January and every day of February; April 2001.
    for (int mes : {1, 2, 4}) {
        TBCotas c;
        c.EstacaoCodigo = 58300001;
        c.NivelConsistencia = NIVEL_BRUTO;
        c.Importado = AREA_PERMANENTE;
        c.Data = Dia(1, mes, 2001);
        c.MediaDiaria = 0;
        c.Hora = CodificarHora(7, 0, 0);
        for (int d = 1; d <= DiasNoMes(mes, 2001); ++d)
            if (mes != 1 || d == 1 || d == 2 || d == 5 || d == 6)
                c.SetCota(d, 100 + d);
        TBCalcCotas::AtualizarEstatisticas(c);
        Salvar(c);
    }
    TBCotas24 h;
    h.EstacaoCodigo = 58300001;
    h.NivelConsistencia = NIVEL_BRUTO;
    h.Importado = AREA_PERMANENTE;
    h.Data = Dia(3, 3, 2001);
    h.SetCota(5, 250);
    h.SetCota(6, 260);
    Salvar(h);

    TUPropGraficoCotas p;
    for (int i = 0; i < NUM_SERIES_GRAFICO; ++i)
        p.AdicionarSerie(CriarSerieGrafico(GRAFICO_COTAS));
    auto serie = [&](int i) { return static_cast<TUSerieGraficoCotas *>(p.Serie(i)); };
    const TBSerieInfo diaria = Serie(tregCotas, 58300001, Dia(1, 1, 2001), Dia(1, 12, 2001), 0);
    for (int i = 1; i <= 3; ++i) {
        serie(i)->Ativa = true;
        serie(i)->SerieInfo.Copiar(diaria);
        serie(i)->TipoSerie = i;
    }
    serie(4)->Ativa = true;
    serie(4)->SerieInfo.Copiar(Serie(tregCotas24, 58300001, Dia(1, 1, 2001), Dia(31, 12, 2001)));
    // An active, loaded descriptor and an inactive one are left alone.
    serie(5)->Ativa = serie(5)->Carregada = true;
    serie(5)->SerieInfo.Copiar(diaria);
    serie(5)->AdicionarValor(1, 1);
    serie(6)->SerieInfo.Copiar(diaria);
    CarregarSeriesCotas(p);

    EXPECT_TRUE(serie(1)->Carregada);
    ASSERT_EQ(serie(1)->NumValores(), 4 + 28 + 30);
    double x, y;
    serie(1)->ObterValor(3, x, y);
    EXPECT_DOUBLE_EQ(x, Dia(5, 1, 2001) + 7.0 / 24);   // the reading time is added
    EXPECT_EQ(y, 105);
    // January is incomplete and carries no mean.
    EXPECT_EQ(serie(2)->ValoresX, (TVetorFloat{Dia(1, 2, 2001), Dia(1, 4, 2001)}));
    ASSERT_EQ(serie(3)->NumValores(), 0);   // no annual mean stored
    EXPECT_EQ(serie(4)->ValoresY, (TVetorFloat{250, 260}));
    EXPECT_NEAR(serie(4)->ValoresX[0] - Dia(3, 3, 2001), 5.0 / 24, 1e-9);
    EXPECT_EQ(serie(5)->NumValores(), 1);
    EXPECT_FALSE(serie(6)->Carregada);
    EXPECT_EQ(serie(6)->NumValores(), 0);
}

TEST_F(CarregadorSeries, VazoesMinimasMaximasEPontosMedidos)
{
    for (int mes : {1, 3}) {
        TBVazoes v;
        v.EstacaoCodigo = 58300001;
        v.NivelConsistencia = NIVEL_BRUTO;
        v.Importado = AREA_PERMANENTE;
        v.Data = Dia(1, mes, 2001);
        for (int d = 1; d <= DiasNoMes(mes, 2001); ++d)
            v.SetVazao(d, mes * 10 + d);
        TBCalcVazoes::AtualizarEstatisticas(v);
        Salvar(v);
    }
    // Summaries: one complete, one without discharge, one without date is
    // impossible to store by period, one of another station, one in the new area.
    auto resumo = [&](double data, double vazao, int estacao, int area) {
        TBResumoDescarga r;
        r.EstacaoCodigo = estacao;
        r.NivelConsistencia = NIVEL_BRUTO;
        r.Importado = area;
        r.Data = data;
        r.Hora = CodificarHora(10, 30, 0);
        r.Cota = 120;
        r.Vazao = vazao;
        Salvar(r);
    };
    resumo(Dia(10, 1, 2001), 33.5, 58300001, AREA_PERMANENTE);
    resumo(Dia(11, 1, 2001), NULO_REAL, 58300001, AREA_PERMANENTE);
    resumo(Dia(12, 1, 2001), 40, 58300002, AREA_PERMANENTE);
    resumo(Dia(13, 1, 2001), 41, 58300001, AREA_NOVO);
    resumo(Dia(20, 3, 2001), 50, 58300001, AREA_PERMANENTE);

    TUPropGraficoVazoes p;
    for (int i = 0; i < NUM_SERIES_GRAFICO; ++i)
        p.AdicionarSerie(CriarSerieGrafico(GRAFICO_VAZOES));
    auto serie = [&](int i) { return static_cast<TUSerieGraficoVazoes *>(p.Serie(i)); };
    const TBSerieInfo s = Serie(tregVazoes, 58300001, Dia(1, 1, 2001), Dia(31, 12, 2001));
    for (int i = 1; i <= 5; ++i) {
        serie(i)->Ativa = true;
        serie(i)->SerieInfo.Copiar(s);
        serie(i)->TipoSerie = i;
    }
    serie(1)->MostraPontos = true;
    serie(1)->AdicionarRotulo("velho", 1, 1);
    CarregarSeriesVazoes(p);

    EXPECT_EQ(serie(1)->NumValores(), 31 + 31);
    EXPECT_EQ(serie(2)->ValoresX, (TVetorFloat{Dia(1, 1, 2001), Dia(1, 3, 2001)}));
    EXPECT_EQ(serie(4)->ValoresY, (TVetorFloat{11, 31}));
    EXPECT_EQ(serie(5)->ValoresY, (TVetorFloat{41, 61}));
    // Measured points: summaries of the station in the permanent area with
    // both a date and a discharge, on their day without the time.
    EXPECT_EQ(serie(1)->PontosX, (TVetorFloat{Dia(10, 1, 2001), Dia(20, 3, 2001)}));
    EXPECT_EQ(serie(1)->PontosY, (TVetorFloat{33.5, 50}));
    EXPECT_EQ(serie(1)->PontosTexto, (QStringList{QString(), QString()}));
    EXPECT_EQ(serie(2)->NumRotulos(), 0);
    // Reloading after the option is turned off drops the label points.
    serie(1)->MostraPontos = false;
    serie(1)->Carregada = false;
    CarregarSeriesVazoes(p);
    EXPECT_EQ(serie(1)->NumRotulos(), 0);
}

TEST_F(CarregadorSeries, ChuvasDiariasETotais)
{
    TBChuvas c;
    c.EstacaoCodigo = 1234567;
    c.NivelConsistencia = NIVEL_BRUTO;
    c.Importado = AREA_PERMANENTE;
    c.Data = Dia(1, 2, 2001);
    for (int dia = 1; dia <= 28; ++dia)
        c.SetChuva(dia, dia == 3 ? 12.5 : 0);
    TBCalcChuvas::AtualizarEstatisticas(c);
    Salvar(c);
    TVetorData d;
    TVetorFloat v;
    const TBSerieInfo s = Serie(tregChuvas, 1234567, Dia(1, 1, 2001), Dia(31, 12, 2001));
    ObterVetoresChuvas(s, TIPO_SERIE_DIARIA, d, v);
    ASSERT_EQ(d.size(), 28);
    EXPECT_EQ(d[2], Dia(3, 2, 2001));
    EXPECT_EQ(v[2], 12.5);
    ObterVetoresChuvas(s, TIPO_SERIE_MENSAL, d, v);
    EXPECT_EQ(d, TVetorData{Dia(1, 2, 2001)});
    EXPECT_EQ(v, TVetorFloat{12.5});
    // A kind the chart does not draw gives nothing.
    TBSerieInfo outra = s;
    outra.TipoRegistro = tregClima;
    ObterVetoresChuvas(outra, TIPO_SERIE_DIARIA, d, v);
    EXPECT_TRUE(d.isEmpty() && v.isEmpty());
}

}  // namespace
