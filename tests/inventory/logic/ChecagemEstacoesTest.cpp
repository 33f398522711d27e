// The station series check: what each station type requires, the memo lines,
// the filters, and the work loop over a small database.
#include "core/LocaleTeste.h"
#include "common/EventosTeste.h"
#include "common/UsuarioTeste.h"
#include "shell/BancoSeriesTeste.h"

#include "core/Acompanhamento.h"
#include "core/Config.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/RegistrosInventario.h"
#include "core/RegistrosSeries.h"
#include "core/Trabalhador.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "inventory/logic/ChecagemEstacoes.h"
#include "inventory/logic/EdicaoEstacao.h"


#include <gtest/gtest.h>

namespace {

// Checks the station series check from its rules up to its full run. The first tests are pure:
// they build stations in memory and compare what ExigenciaSerie decides for each series, then the
// fixed text lines and the parsing of the filters. The later ones store one stream station with
// two flow records and run ChecarSeries or ExecutarChecagem over it, directly or through a worker.
// Those runs are judged by the lines and the progress left in the TAcompanhamento object, which
// also carries the request to stop.
const QString M1 = "Essa estação não opera Escala, Registrador de Nivel ou Telemetria, ou deixou de operar!";
const QString M2 = "Essa estação não opera Escala ou Registrador de Nivel, ou deixou de operar!";
const QString M3 = "Essa estação não opera Qualidade de Água ou deixou de operar!";
const QString M4 = "Essa estação não opera Descarga Líquida ou deixou de operar!";
const QString M5 = "Essa estação não opera Descarga Sólida ou deixou de operar!";
const QString M6 = "Essa estação não opera Pluviômetro, Registrador de chuva ou Telemetria, ou deixou de operar!";
const QString M7 = "Essa estação não opera Climatologia ou deixou de operar!";

// Expected outcome per kind, in the order of SeriesChecagem: "" not checked, "ok" checked, else the message.
QStringList Resultados(const TBEstacao &e)
{
    QStringList r;
    for (const TSerieChecagem &s : SeriesChecagem()) {
        const TResultadoExigencia x = ExigenciaSerie(e, s.tipo);
        // Folds the three outcomes into one string per series, so a station compares as a single
        // row and a mismatch shows the message itself.
        r << (x.exigencia == TExigencia::NaoChecar ? QString() : x.exigencia == TExigencia::Checar ? "ok" : x.mensagem);
    }
    return r;
}

TEST(ChecagemEstacoes, SeriesNaOrdem)
{
    QStringList nomes;
    QList<int> tipos;
    for (const TSerieChecagem &s : SeriesChecagem()) {
        nomes << s.nome;
        tipos << s.tipo;
    }
    // The order matters beyond this test: the expected rows further down are matched to the series
    // by position alone.
    EXPECT_EQ(nomes, (QStringList{"Cotas", "Vazões", "Chuvas", "Clima", "Qualidade da Água", "Medição de Descarga",
                                  "Resumo de Descarga", "Medição de Descarga Sólida", "Granulometria",
                                  "Curva de Descarga", "Perfil Transversal"}));
    EXPECT_EQ(tipos, (QList<int>{tregCotas, tregVazoes, tregChuvas, tregClima, tregQualAgua, tregMedDescMolinete,
                                 tregResumoDescarga, tregSedimentos, tregGranulometria, tregCurvaDescarga,
                                 tregPerfilTransversal}));
}

TEST(ChecagemEstacoes, ExigenciasPorTipoFlagsEPeriodos)
{
    const double d = ConverterData("01/01/1990");
    struct Caso {
        const char *nome;
        std::function<void(TBEstacao &)> montar;
        // Eleven entries, one per series in the order tested above. With only an open telemetry
        // period, for example, the first entry (Cotas) is "ok" while the second (Vazões) still
        // gives M2, because telemetry counts for levels but not for flows.
        QStringList esperado;
    } casos[] = {
        {"fluviométrica sem nada", [](TBEstacao &e) { e.TipoEstacao = 1; },
         {M1, M2, "", "", M3, M4, M4, M5, M5, M4, "ok"}},
        {"fluviométrica só com T aberto", [d](TBEstacao &e) { e.TipoEstacao = 1; e.PeriodoTelemetricaInicio = d; },
         {"ok", M2, "", "", M3, M4, M4, M5, M5, M4, "ok"}},
        {"fluviométrica com F fechado", [d](TBEstacao &e) {
             // A period that has an end no longer counts as operating, so the row equals that of a
             // station with nothing set.
             e.TipoEstacao = 1; e.PeriodoEscalaInicio = d; e.PeriodoEscalaFim = d + 400; },
         {M1, M2, "", "", M3, M4, M4, M5, M5, M4, "ok"}},
        {"fluviométrica com flags", [](TBEstacao &e) {
             // Flags without any period are enough for every series of a stream station.
             e.TipoEstacao = 1; e.TipoEstacaoRegistradorNivel = 1; e.TipoEstacaoQualAgua = 1;
             e.TipoEstacaoDescLiquida = 1; e.TipoEstacaoSedimentos = 1; },
         {"ok", "ok", "", "", "ok", "ok", "ok", "ok", "ok", "ok", "ok"}},
        // Only the flag counts for D, Q and S: an open period is not enough.
        {"fluviométrica com D só no período", [d](TBEstacao &e) {
             e.TipoEstacao = 1; e.TipoEstacaoEscala = 1; e.PeriodoDescLiquidaInicio = d; },
         {"ok", "ok", "", "", M3, M4, M4, M5, M5, M4, "ok"}},
        {"pluviométrica sem nada", [](TBEstacao &e) { e.TipoEstacao = 2; },
         {"", "", M6, M7, "", "", "", "", "", "", "ok"}},
        {"pluviométrica com Pr aberto e C", [d](TBEstacao &e) {
             // Two ways to qualify in one row: rain passes by the open recorder period, climate by
             // its flag.
             e.TipoEstacao = 2; e.PeriodoRegistradorChuvaInicio = d; e.TipoEstacaoClimatologica = 1; },
         {"", "", "ok", "ok", "", "", "", "", "", "", "ok"}},
        {"pluviométrica com T pela flag", [](TBEstacao &e) { e.TipoEstacao = 2; e.TipoEstacaoTelemetrica = 1; },
         {"", "", "ok", M7, "", "", "", "", "", "", "ok"}},
        {"sem tipo", [](TBEstacao &e) { e.TipoEstacao = NULO_INT; e.TipoEstacaoEscala = 1; },
         {"", "", "", "", "", "", "", "", "", "", ""}},
    };
    for (const Caso &c : casos) {
        // A new station for each case, so no flag or period leaks into the next; the cases named
        // "sem nada" also rely on a new record counting as not operating.
        TBEstacao e;
        c.montar(e);
        EXPECT_EQ(Resultados(e), c.esperado) << c.nome;
    }
}

TEST(ChecagemEstacoes, LinhasDoMemo)
{
    EXPECT_EQ(LinhaChecando("Vazões", 845001), "Checando \"Vazões\" para a estação \"845001\"...");
    // The message already ends in a full stop and is kept as it is, while the error line below
    // lowers the first letter of "Falha" and adds the stop itself.
    EXPECT_EQ(LinhaIncompativel("58300000, 01/1980", "Fora do período."), "[58300000, 01/1980]: Fora do período.");
    EXPECT_EQ(LinhaErroLeitura("Cotas", "Falha"), "ERRO: não foi possível ler registros de Cotas: falha.");
    EXPECT_EQ(LINHA_ABORTADA, "Checagem abortada.");
    EXPECT_EQ(LINHA_FIM, "Fim da checagem.");
}

TEST(ChecagemEstacoes, FiltrosConferidosPelosItens)
{
    // Blanks alone count as no filter.
    TFiltroChecagem vazio{" ", "", "  "};
    EXPECT_TRUE(vazio.Vazio());
    struct Caso {
        // The first three fill the filter; trecho is the part of the message that names the box at
        // fault.
        const char *bacia, *sub, *estacao, *trecho;
    } ruins[] = {
        {"12", "", "", "Bacia - Código"},
        {"x", "", "", "Bacia - Código"},
        {"", "100", "", "Sub-bacia - Código"},
        {"", "", "5830000A", "Estação - Código"},
        {"", "", "1' OR '1'='1", "Estação - Código"},
    };
    for (const Caso &c : ruins) {
        TFiltroChecagem f{c.bacia, c.sub, c.estacao};
        try {
            // Must throw: the line after it is reached only when a bad value was accepted.
            f.Validar();
            ADD_FAILURE() << "aceitou " << c.bacia << "/" << c.sub << "/" << c.estacao;
        } catch (const EBDadoInvalido &e) {
            EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(c.trecho))) << e.Mensagem().toStdString();
        }
    }
    // Surrounding blanks are dropped and leading zeros do not matter: " 5 " gives 5 and "00845001"
    // gives 845001. The numeric fields are read only after Validar.
    TFiltroChecagem bom{" 5 ", "58", "00845001"};
    bom.Validar();
    EXPECT_EQ(bom.baciaCodigo, 5);
    EXPECT_EQ(bom.subBaciaCodigo, 58);
    EXPECT_EQ(bom.estacaoCodigo, 845001);
}

// The feedback of a run on the test's thread, asking for a stop once it has
// pararApos lines.
class Gravador : public TAcompanhamento {
public:
    // The default of -1 never asks for a stop, so the same class serves full runs.
    explicit Gravador(qsizetype pararApos = -1)
    {
        // The direct connection runs the lambda inside the emission, so the stop is already
        // requested when the check goes on after that line. It relies on Linhas() holding the new
        // line by then.
        connect(this, &TAcompanhamento::Linha, this, [this, pararApos] {
            if (pararApos >= 0 && Linhas().size() >= pararApos)
                PedirParada();
        }, Qt::DirectConnection);
    }
};

class ChecagemNoBanco : public LocaleBrasil {
protected:
    // Declared before banco, so it is built first and destroyed last: the technician level covers
    // the whole life of the test database.
    TUsuarioGuardado usuario{NIVEL_USUARIO_TECNICO};
    void SetUp() override
    {
        LocaleBrasil::SetUp();
        // Config() is shared with the other tests, so the old value is kept here and put back in
        // TearDown.
        naoSalva = Config().NaoSalvaIncompativeis;
        Config().NaoSalvaIncompativeis = false;
        TBEstacao e;
        e.Importado = AREA_PERMANENTE;
        e.Codigo = 58300000;
        e.Nome = "Ponte";
        e.TipoEstacao = 1;
        e.BaciaCodigo = 5;
        e.SubBaciaCodigo = 58;
        // The stage flag makes both Cotas and Vazões checkable. The open period from 1990 then
        // separates the two flow records below: March 1980 falls before it, March 1995 inside it.
        e.TipoEstacaoEscala = 1;
        e.PeriodoEscalaInicio = ConverterData("01/01/1990");
        // The identifier given by the store is what ChecarSeries takes, not the station code.
        estacaoID = Banco()->CriarArmazenador(tregEstacao)->Salvar(e);
        for (const char *data : {"01/03/1980", "01/03/1995"}) {
            TBVazoes v;
            v.Importado = AREA_PERMANENTE;
            v.EstacaoCodigo = 58300000;
            v.Data = ConverterData(data);
            Banco()->CriarArmazenador(tregVazoes)->Salvar(v);
        }
    }
    void TearDown() override
    {
        Config().NaoSalvaIncompativeis = naoSalva;
    }
    TBancoSeriesTeste banco;
    double estacaoID = 0;
    bool naoSalva = false;
};

TEST_F(ChecagemNoBanco, RegistroForaDoPeriodoTemSuaLinhaMesmoSemNaoSalvaIncompativeis)
{
    Gravador g;
    // True means the run reached its end without a stop.
    EXPECT_TRUE(ChecarSeries(*Banco(), {estacaoID}, g));
    // Progress counts stations, not series or records: one station gives a maximum of 1.
    EXPECT_EQ(g.Maximo(), 1);
    EXPECT_EQ(g.Posicao(), 1);
    const QStringList l = g.Linhas();
    ASSERT_GE(l.size(), 4) << l.join("\n").toStdString();
    // No level records are stored, so the heading is followed directly by the blank line that
    // closes the series.
    EXPECT_EQ(l[0], "Checando \"Cotas\" para a estação \"58300000\"...");
    EXPECT_EQ(l[1], "");
    EXPECT_EQ(l[2], "Checando \"Vazões\" para a estação \"58300000\"...");
    EXPECT_TRUE(l[3].startsWith("[") && l[3].contains("]: ")) << l[3].toStdString();
    EXPECT_TRUE(l[3].contains("1980")) << l[3].toStdString();
    EXPECT_EQ(l[4], "");
    // The 1995 record fits: one line of records only.
    EXPECT_EQ(l.filter("]: ").size(), 1) << l.join("\n").toStdString();
    // A series the station does not operate leaves its message among the lines.
    EXPECT_TRUE(l.contains(M3));
    EXPECT_EQ(l.last(), "");
    EXPECT_EQ(l[l.size() - 2], "Checando \"Perfil Transversal\" para a estação \"58300000\"...");
    // Rain is not checked for a stream station, so it leaves neither a heading nor a message.
    EXPECT_FALSE(l.join("\n").contains("Chuvas"));
}

TEST_F(ChecagemNoBanco, PararTerminaAntesDaProximaSerie)
{
    Gravador g(2);
    // The second line is the blank one that closes Cotas. The stop asked there is seen before the
    // heading of Vazões is written, and the result is false.
    EXPECT_FALSE(ChecarSeries(*Banco(), {estacaoID}, g));
    EXPECT_EQ(g.Linhas().size(), 2);
}

TEST_F(ChecagemNoBanco, TrabalhadorUsaSuaConexaoETerminaComALinhaFinal)
{
    QStringList linhas;
    // The filter is read by the caller: validate it as the dialog does.
    TFiltroChecagem f{"", "", "58300000"};
    f.Validar();
    // The run gets the settings of the connection and not the connection itself. This copy and the
    // filter are declared before the worker because its task captures them by reference.
    const TConfiguracaoBanco configuracao = Banco()->Configuracao();
    TTrabalhador trabalhador;
    // Naming trabalhador as the context makes the lambda run in that object's thread, so linhas is
    // touched by one thread only.
    QObject::connect(&trabalhador.Acompanhamento(), &TAcompanhamento::Linha, &trabalhador,
                     [&](const QString &s) { linhas << s; });
    bool terminou = false;
    QObject::connect(&trabalhador, &TTrabalhador::Terminou, [&] { terminou = true; });
    trabalhador.Iniciar([&](TAcompanhamento &a) { ExecutarChecagem(configuracao, f, a); });
    ASSERT_TRUE(Esperar([&] { return terminou; }));
    EXPECT_TRUE(trabalhador.Erro().isEmpty());
    // Every line reached the owner's thread, in order, and the feedback kept them.
    EXPECT_EQ(linhas, trabalhador.Acompanhamento().Linhas());
    ASSERT_GE(linhas.size(), 3);
    // The final line comes second to last because a blank line follows it.
    EXPECT_EQ(linhas[linhas.size() - 2], "Fim da checagem.");
    EXPECT_EQ(linhas.last(), "");
    EXPECT_EQ(linhas.filter("]: ").size(), 1);
    EXPECT_EQ(trabalhador.Acompanhamento().Maximo(), 1);
    EXPECT_EQ(trabalhador.Acompanhamento().Posicao(), 1);
}

TEST_F(ChecagemNoBanco, ParadaPedidaAntesDeComecarTerminaAbortada)
{
    TFiltroChecagem f{"5", "", ""};
    f.Validar();
    Gravador g;
    // Asked before the run starts: the request must survive until ExecutarChecagem looks at it,
    // and no heading may be written.
    g.PedirParada();
    ExecutarChecagem(Banco()->Configuracao(), f, g);
    EXPECT_EQ(g.Linhas(), (QStringList{"Checagem abortada.", ""}));
}

TEST_F(ChecagemNoBanco, FalhaDaConexaoViraLinhaDeErro)
{
    TFiltroChecagem f{"5", "", ""};
    f.Validar();
    TConfiguracaoBanco ruim = Banco()->Configuracao();
    ruim.Conectado = false;  // taken from a connection that was closed
    Gravador g;
    // The failure must not escape as an exception. It becomes one error line, and the run still
    // closes with the normal final line rather than the aborted one.
    ExecutarChecagem(ruim, f, g);
    const QStringList l = g.Linhas();
    ASSERT_EQ(l.size(), 3) << l.join("\n").toStdString();
    EXPECT_TRUE(l[0].startsWith("ERRO: ")) << l[0].toStdString();
    EXPECT_EQ(l[1], "Fim da checagem.");
    EXPECT_EQ(l[2], "");
}

}  // namespace
