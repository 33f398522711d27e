// One run of the discharge tool on the worker's own connection, on SQLite and
// on the PostgreSQL test server through ODBC.
#include "SerieFerramentaTeste.h"
#include "data/BancoCompletoTeste.h"

#include "common/LocaleTeste.h"

#include "calc/CalcSeries.h"
#include "calc/AtualizacaoStatusCotas.h"
#include "calc/CalcVazoesSoma.h"
#include "calc/ChecagemRegistrosRepetidos.h"
#include "calc/ConversaoClimaChuva.h"
#include "calc/CorrecaoEscalaCotas.h"
#include "calc/CalcVazoesTransferencia.h"
#include "calc/FerramentaCurvaDescarga.h"
#include "core/RegistrosInventario.h"
#include "core/Conversoes.h"
#include "core/CurvaDescarga.h"
#include "core/RegistrosSeries.h"
#include "core/Trabalhador.h"
#include "data/DArmazenador.h"

#include <gtest/gtest.h>

namespace {

// Each test stores its input records through its own connection, then starts a worker whose task
// opens a second connection from a copy of the settings and runs one or more calculation tools on
// it. The tools leave two traces, rows in the database and lines in the worker's memo, and the
// test compares both with worked values. Rows are read back through the test's connection, so the
// input must be stored before Iniciar and nothing may be checked before Esperar returns. The test
// parameter picks the database server, and the expected results are the same for both.
class FerramentaServidor : public ::testing::TestWithParam<TServidorTeste> {};

// Two months of stages go through one rating curve whose validity ends inside the second month, so
// the run shows both a fully covered month and a partly covered one.
TEST_P(FerramentaServidor, VazoesNaConexaoDoTrabalhador)
{
    QString motivo;
    std::unique_ptr<TBancoTeste> t = CriarBancoCompleto(GetParam(), motivo);
    // Has to come before the first use of t, which is dereferenced on the next line; motivo is
    // filled by the creation call and passed on here.
    EXIGIR_BANCO(t, motivo);
    TDBanco &banco = t->Banco();
    constexpr int EST = 58300001;
    TBCurvaDescarga c;
    c.EstacaoCodigo = EST;
    c.NivelConsistencia = NIVEL_CONSISTIDO;
    c.Importado = AREA_PERMANENTE;
    c.PeriodoValidadeInicio = CodificarData(1, 1, 2001);
    // The end falls in mid-February on purpose: day 15 is the last with a curve and day 16 the
    // first without, which the last two checks rely on.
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
        // Day d gets stage 100 + d, so a value stored on the wrong day would show. January runs
        // from 101 to 131 and February from 101 to 128, all inside the curve's 50 to 400, which
        // leaves the validity date as the one reason for a missing discharge.
        for (int d = 1; d <= DiasNoMes(m, 2001); ++d)
            cotas.SetCota(d, 100 + d), cotas.SetCotaStatus(d, STATUS_REAL);
        TBCalcCotas::AtualizarEstatisticas(cotas);
        banco.CriarArmazenador(tregCotas)->Salvar(cotas);
    }
    // Describes the curve stored above. Period and stage limits are copied from c so that the
    // description and the record can't drift apart when the curve is changed.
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

    // The worker gets the settings and not the open connection, so that its task can make a
    // connection of its own on its own thread.
    const TConfiguracaoBanco configuracao = banco.Configuracao();
    TTrabalhador trabalhador;
    // Captures by value, so the task works on its own copies of the descriptions. Inside, conexao
    // is declared before the tool that uses its database and is therefore destroyed after it; keep
    // that order.
    trabalhador.Iniciar([=](TAcompanhamento &a) {
        TDConexaoDaThread conexao(configuracao);
        TCalcVazoesCurvaDescarga f(conexao.Banco(), a);
        f.Curvas = {curva};
        f.Series = {serie};
        f.Inicio = CodificarData(1, 1, 2001);
        // The first day of a month stands for the whole month: February's day 15 is calculated
        // although Fim is the 1st.
        f.Fim = CodificarData(1, 2, 2001);
        f.Executar();
    });
    trabalhador.Esperar();
    EXPECT_TRUE(trabalhador.Erro().isEmpty()) << trabalhador.Erro().toStdString();
    // Compares the whole memo, order included, so an extra or missing line fails. January is
    // covered in full and gives no warning.
    EXPECT_EQ(trabalhador.Acompanhamento().Linhas(), (QStringList{
        QStringLiteral("Lendo curvas de descarga..."),
        QStringLiteral("Lendo cotas da série 58300001..."),
        QStringLiteral("Calculando vazões da série 58300001..."),
        QStringLiteral("AVISO: curva de descarga não disponível para todo o mês 02/2001 da série 58300001."),
        QStringLiteral("Fim do cálculo."),
    }));
    // The partly covered month is stored as well, so two rows are expected and not one.
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT COUNT(*) FROM Vazoes WHERE Importado = 2")).toInt(), 2);
    const double q = t->Valor(QStringLiteral("SELECT Vazao15 FROM Vazoes WHERE Data = '2001-02-01 00:00:00'")).toDouble();
    // Day 15 of February has stage 100 + 15 = 115. The expected discharge comes from the same
    // curve object that was stored, with a small tolerance for the calculation and the trip
    // through the database.
    EXPECT_NEAR(q, c.CalcularVazao(115), 1e-4);
    // A day without a curve must be stored as null; a zero would read as a measured absence of
    // flow.
    EXPECT_TRUE(t->Valor(QStringLiteral("SELECT Vazao16 FROM Vazoes WHERE Data = '2001-02-01 00:00:00'")).isNull());
}

// The transfer reads the drainage areas and the series and stores its months
// through the worker's connection; the sum then adds the stored result.
TEST_P(FerramentaServidor, TransferenciaESomaNaConexaoDoTrabalhador)
{
    QString motivo;
    std::unique_ptr<TBancoTeste> t = CriarBancoCompleto(GetParam(), motivo);
    EXIGIR_BANCO(t, motivo);
    TDBanco &banco = t->Banco();
    constexpr int CALC = 58300000, JUS = 58100000, MON = 58110000;
    // The area 80 lies halfway between 60 and 100, so the transferred discharge must lie halfway
    // between those of the two source stations.
    for (const auto &[codigo, area] : {std::pair{CALC, 80.0}, std::pair{JUS, 100.0}, std::pair{MON, 60.0}}) {
        TBEstacao e;
        e.Importado = AREA_PERMANENTE;
        e.Codigo = codigo;
        e.Nome = QStringLiteral("E%1").arg(codigo);
        e.AreaDrenagem = area;
        banco.CriarArmazenador(tregEstacao)->Salvar(e);
    }
    // CALC gets no discharges here; the rows it has later can only come from the transfer.
    for (const auto &[codigo, valor] : {std::pair{JUS, 30.0}, std::pair{MON, 10.0}}) {
        TBVazoes v;
        v.EstacaoCodigo = codigo;
        v.NivelConsistencia = NIVEL_BRUTO;
        v.Importado = AREA_PERMANENTE;
        v.Data = CodificarData(1, 3, 2001);
        for (int d = 1; d <= 31; ++d)
            v.SetVazao(d, valor), v.SetVazaoStatus(d, STATUS_REAL);
        banco.CriarArmazenador(tregVazoes)->Salvar(v);
    }
    // Fixes the level and the daily mean flag, leaving station and area to the caller. It captures
    // nothing, so the worker's task can safely hold a copy.
    auto serie = [](int codigo, int area) { return SerieFerramenta(tregVazoes, codigo, NIVEL_BRUTO, 1, area); };
    const TConfiguracaoBanco configuracao = banco.Configuracao();
    TTrabalhador trabalhador;
    trabalhador.Iniciar([=](TAcompanhamento &a) {
        TDConexaoDaThread conexao(configuracao);
        TCalcVazoesTransferencia f(conexao.Banco(), a);
        f.EstacaoCodigo = CALC;
        f.Jusante = serie(JUS, AREA_PERMANENTE);
        f.Montante = {serie(MON, AREA_PERMANENTE)};
        f.Inicio = CodificarData(1, 3, 2001);
        f.Fim = CodificarData(1, 4, 2001);
        // The sum below reads CALC from AREA_PERMANENTE, so the transfer has to store its result
        // there. The sum itself leaves this option unset.
        f.DiretoPermanente = true;
        f.Executar();
        TCalcVazoesSoma s(conexao.Banco(), a);
        s.EstacaoCodigo = 58400000;
        s.Series = {serie(CALC, AREA_PERMANENTE), serie(MON, AREA_PERMANENTE)};
        // Matched to Series by position: 1.5 multiplies CALC and -1 subtracts MON. Reordering one
        // list without the other changes the result.
        s.Coeficientes = {1.5, -1};
        s.Inicio = CodificarData(1, 3, 2001);
        s.Fim = CodificarData(1, 4, 2001);
        s.Executar();
    });
    trabalhador.Esperar();
    EXPECT_TRUE(trabalhador.Erro().isEmpty()) << trabalhador.Erro().toStdString();
    // Both tools write to the same memo, so their lines follow one another in one list. Station
    // 58110000 is read twice, once by each tool.
    EXPECT_EQ(trabalhador.Acompanhamento().Linhas(), (QStringList{
        QStringLiteral("Lendo área de drenagem da estação 58300000..."),
        QStringLiteral("Lendo área de drenagem da estação 58100000..."),
        QStringLiteral("Lendo área de drenagem da estação 58110000..."),
        QStringLiteral("Lendo vazões da série 58100000..."),
        QStringLiteral("Lendo vazões da série 58110000..."),
        QStringLiteral("Calculando as vazões..."),
        QStringLiteral("Fim do cálculo."),
        QStringLiteral("Lendo vazões da série 58300000..."),
        QStringLiteral("Lendo vazões da série 58110000..."),
        QStringLiteral("Calculando as vazões..."),
        QStringLiteral("Fim do cálculo."),
    }));
    // 10 + (30 - 10) x (80 - 60) / (100 - 60) = 20, then 1.5 x 20 - 10 = 20.
    EXPECT_DOUBLE_EQ(t->Valor(QStringLiteral("SELECT Vazao31 FROM Vazoes WHERE EstacaoCodigo = 58300000 "
                                             "AND Data = '2001-03-01 00:00:00'")).toDouble(), 20.0);
    // The transferred rows must also record how they were obtained, not just the right discharge.
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT MetodoObtencaoVazoes FROM Vazoes WHERE EstacaoCodigo = 58300000 "
                                      "AND Data = '2001-03-01 00:00:00'")).toInt(), METODO_VAZOES_TRANSFERENCIA);
    EXPECT_DOUBLE_EQ(t->Valor(QStringLiteral("SELECT Vazao15 FROM Vazoes WHERE EstacaoCodigo = 58400000 "
                                             "AND Data = '2001-03-01 00:00:00'")).toDouble(), 20.0);
    // April is stored too, empty: no source month.
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT COUNT(*) FROM Vazoes WHERE EstacaoCodigo IN (58300000, 58400000) "
                                      "AND Vazao01 IS NULL")).toInt(), 2);
    // Two rows again, March and April, for the sum's output.
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT COUNT(*) FROM Vazoes WHERE EstacaoCodigo = 58400000 "
                                      "AND Importado = 2")).toInt(), 2);
}

// The tools that change stored records in place, the conversion and the
// check, on the worker's connection: correction, zero-discharge statuses,
// climate to rainfall, repeated records.
TEST_P(FerramentaServidor, FerramentasDeManutencaoNaConexaoDoTrabalhador)
{
    QString motivo;
    std::unique_ptr<TBancoTeste> t = CriarBancoCompleto(GetParam(), motivo);
    EXIGIR_BANCO(t, motivo);
    // Set before the worker starts and alive until the test ends, so the tools' messages, one of
    // which is compared below with its date, are written under this locale.
    TLocaleGuardado locale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TDBanco &banco = t->Banco();
    constexpr int EST = 58300001;
    TBEstacao e;
    e.Importado = AREA_PERMANENTE;
    e.Codigo = EST;
    e.Nome = QStringLiteral("E");
    e.BaciaCodigo = 5;
    // The climate conversion is given no series; it is started with this sub-basin number, so the
    // two must agree.
    e.SubBaciaCodigo = 50;
    banco.CriarArmazenador(tregEstacao)->Salvar(e);
    // Both copies share station, level, area and date. They give the last tool its repetition and
    // also show that the first two tools change every matching month, not just one.
    for (int k = 0; k < 2; ++k) {  // two identical stage months
        TBCotas c;
        c.EstacaoCodigo = EST;
        c.NivelConsistencia = NIVEL_BRUTO;
        c.Importado = AREA_PERMANENTE;
        c.Data = CodificarData(1, 3, 2001);
        for (int d = 1; d <= 31; ++d)
            c.SetCota(d, 100), c.SetCotaStatus(d, STATUS_REAL);
        banco.CriarArmazenador(tregCotas)->Salvar(c);
    }
    TBVazoes q;
    q.EstacaoCodigo = EST;
    q.NivelConsistencia = NIVEL_BRUTO;
    q.Importado = AREA_PERMANENTE;
    q.Data = CodificarData(1, 3, 2001);
    // Day 20 alone has zero discharge, so it is the day on which the status tool must change the
    // stage status.
    for (int d = 1; d <= 31; ++d)
        q.SetVazao(d, d == 20 ? 0.0 : 1.0), q.SetVazaoStatus(d, STATUS_REAL);
    banco.CriarArmazenador(tregVazoes)->Salvar(q);
    TBClima clima;
    clima.EstacaoCodigo = EST;
    clima.NivelConsistencia = NIVEL_BRUTO;
    clima.Importado = AREA_PERMANENTE;
    clima.Data = CodificarData(1, 3, 2001);
    clima.ParametroClima = CLIMA_PLUVIOGRAFO;
    for (int d = 1; d <= 31; ++d)
        clima.SetClima(d, 0.5), clima.SetClimaStatus(d, STATUS_REAL);
    banco.CriarArmazenador(tregClima)->Salvar(clima);

    auto serie = [](int tipo) { return SerieFerramenta(tipo, EST); };
    const TConfiguracaoBanco configuracao = banco.Configuracao();
    TTrabalhador trabalhador;
    // The four tools run in turn on one connection. The first two change both stage months alike,
    // so these are still identical when the check for repeated records runs; it must stay last, as
    // the end of the memo is tested too.
    trabalhador.Iniciar([=](TAcompanhamento &a) {
        TDConexaoDaThread conexao(configuracao);
        TCorrecaoEscalaCotas c(conexao.Banco(), a);
        c.Series = {serie(tregCotas)};
        // Starts on day 10, not on the 1st, so that day 9 can prove that earlier days are left
        // alone.
        c.PrimeiroDia = CodificarData(10, 3, 2001);
        c.UltimoDia = CodificarData(31, 3, 2001);
        c.Correcao = -12.5;
        c.Executar();
        TAtualizacaoStatusCotas s(conexao.Banco(), a);
        s.Cotas = {serie(tregCotas)};
        s.Vazoes = {serie(tregVazoes)};
        // Equal dates select one whole month, which includes day 20.
        s.Inicio = s.Fim = CodificarData(1, 3, 2001);
        s.Executar();
        TConversaoClimaChuva v(conexao.Banco(), a);
        v.SubBacia = 50;
        v.Executar();
        TChecagemRegistrosRepetidos r(conexao.Banco(), a);
        r.Estacao = EST;
        r.Executar();
    });
    trabalhador.Esperar();
    EXPECT_TRUE(trabalhador.Erro().isEmpty()) << trabalhador.Erro().toStdString();
    const QStringList linhas = trabalhador.Acompanhamento().Linhas();
    EXPECT_TRUE(linhas.filter(QStringLiteral("ERRO")).isEmpty()) << linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(linhas.contains(QStringLiteral("Fim da correção.")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("Estação(58300001) - 01/03/2001: \"Leitura Pluviógrafo\" convertido.")))
        << linhas.join(QLatin1Char('\n')).toStdString();
    // One line for each of the two identical stage months; the other tables were given one record
    // each.
    EXPECT_EQ(linhas.filter(QStringLiteral("] repetido!")).size(), 2);
    // The memo ends with a blank line. In Qt a null string equals an empty one, so either passes.
    EXPECT_EQ(linhas.last(), QString());
    // One query checks three effects on the same row: day 9 keeps 100, day 10 becomes 100 - 12.5 =
    // 87.5, and day 20 has its new status. The count of 2 requires all three on both copies.
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE Cota09 = 100 AND Cota10 = 87.5 "
                                      "AND Cota20Status = 7")).toInt(), 2);
    // One climate month must give exactly one rainfall month.
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT COUNT(*) FROM Chuvas WHERE Importado = 2 AND TipoMedicaoChuvas = 2"))
                  .toInt(), 1);
}

// The name function puts the server's name in place of a number in the test name; GoogleTest
// requires such names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Servidores, FerramentaServidor,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const ::testing::TestParamInfo<TServidorTeste> &i) { return NomeServidor(i.param); });

}  // namespace
