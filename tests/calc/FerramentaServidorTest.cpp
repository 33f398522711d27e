// One run of the discharge tool on the worker's own connection, on SQLite and
// on the PostgreSQL test server through ODBC.
#include "data/BancoCompletoTeste.h"

#include "calc/CalcSeries.h"
#include "calc/FerramentaCurvaDescarga.h"
#include "core/Conversoes.h"
#include "core/CurvaDescarga.h"
#include "core/RegistrosSeries.h"
#include "core/Trabalhador.h"
#include "data/DArmazenador.h"

#include <gtest/gtest.h>

namespace {

class FerramentaServidor : public ::testing::TestWithParam<TServidorTeste> {};

TEST_P(FerramentaServidor, VazoesNaConexaoDoTrabalhador)
{
    QString motivo;
    std::unique_ptr<TBancoTeste> t = CriarBancoCompleto(GetParam(), motivo);
    EXIGIR_BANCO(t, motivo);
    TDBanco &banco = t->Banco();
    constexpr int EST = 58300001;
    TBCurvaDescarga c;
    c.EstacaoCodigo = EST;
    c.NivelConsistencia = NIVEL_CONSISTIDO;
    c.Importado = AREA_PERMANENTE;
    c.PeriodoValidadeInicio = CodificarData(1, 1, 2001);
    c.PeriodoValidadeFim = CodificarData(15, 2, 2001);
    c.CotaMinima = 50;
    c.CotaMaxima = 400;
    c.TipoCurva = CURVA_EQUACAO;
    c.TipoEquacao = EQUACAO_POTENCIA;
    c.NumeroCurva = QStringLiteral("1");
    c.CoefA = 12.5;
    c.CoefH0 = 0.1;
    c.CoefN = 1.62;
    banco.CriarArmazenador(tregCurvaDescarga)->Salvar(c);
    for (int m = 1; m <= 2; ++m) {
        TBCotas cotas;
        cotas.EstacaoCodigo = EST;
        cotas.NivelConsistencia = NIVEL_BRUTO;
        cotas.Importado = AREA_PERMANENTE;
        cotas.Data = CodificarData(1, m, 2001);
        for (int d = 1; d <= DiasNoMes(m, 2001); ++d)
            cotas.SetCota(d, 100 + d), cotas.SetCotaStatus(d, STATUS_REAL);
        TBCalcCotas::AtualizarEstatisticas(cotas);
        banco.CriarArmazenador(tregCotas)->Salvar(cotas);
    }
    TBSerieInfo curva;
    curva.TipoRegistro = tregCurvaDescarga;
    curva.Pasta = AREA_PERMANENTE;
    curva.EstacaoCodigo = EST;
    curva.NivelConsistencia = NIVEL_CONSISTIDO;
    curva.Inicio = c.PeriodoValidadeInicio;
    curva.Fim = c.PeriodoValidadeFim;
    curva.CotaMinima = c.CotaMinima;
    curva.CotaMaxima = c.CotaMaxima;
    TBSerieInfo serie;
    serie.TipoRegistro = tregCotas;
    serie.Pasta = AREA_PERMANENTE;
    serie.EstacaoCodigo = EST;
    serie.NivelConsistencia = NIVEL_BRUTO;
    serie.MediaDiaria = 1;

    const TConfiguracaoBanco configuracao = banco.Configuracao();
    TTrabalhador trabalhador;
    trabalhador.Iniciar([=](TAcompanhamento &a) {
        TDConexaoDaThread conexao(configuracao);
        TCalcVazoesCurvaDescarga f(conexao.Banco(), a);
        f.Curvas = {curva};
        f.Series = {serie};
        f.Inicio = CodificarData(1, 1, 2001);
        f.Fim = CodificarData(1, 2, 2001);
        f.Executar();
    });
    trabalhador.Esperar();
    EXPECT_TRUE(trabalhador.Erro().isEmpty()) << trabalhador.Erro().toStdString();
    EXPECT_EQ(trabalhador.Acompanhamento().Linhas(), (QStringList{
        QStringLiteral("Lendo curvas de descarga..."),
        QStringLiteral("Lendo cotas da série 58300001..."),
        QStringLiteral("Calculando vazões da série 58300001..."),
        QStringLiteral("AVISO: curva de descarga não disponível para todo o mês 02/2001 da série 58300001."),
        QStringLiteral("Fim do cálculo."),
    }));
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT COUNT(*) FROM Vazoes WHERE Importado = 2")).toInt(), 2);
    const double q = t->Valor(QStringLiteral("SELECT Vazao15 FROM Vazoes WHERE Data = '2001-02-01 00:00:00'")).toDouble();
    EXPECT_NEAR(q, c.CalcularVazao(115), 1e-4);
    EXPECT_TRUE(t->Valor(QStringLiteral("SELECT Vazao16 FROM Vazoes WHERE Data = '2001-02-01 00:00:00'")).isNull());
}

INSTANTIATE_TEST_SUITE_P(Servidores, FerramentaServidor,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const ::testing::TestParamInfo<TServidorTeste> &i) { return NomeServidor(i.param); });

}  // namespace
