// The statements the work plan editor runs itself, on SQLite and on the
// PostgreSQL test server: the route writes of Save and "Atualizar", the
// newest year of a station's plans and the clearing of removed stations.
#include "data/BancoCompletoTeste.h"
#include "common/UsuarioTeste.h"

#include "core/Excecoes.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/ExcecoesDados.h"
#include "inventory/logic/EdicaoPlanTrab.h"

#include <gtest/gtest.h>

namespace {

// Checks what saving a work plan writes to the database, with the functions under test working on
// a full schema built for the server given as parameter. SetUp creates that database; the helpers
// store stations, build plans in memory and read a station's route back by SQL. A save takes the
// plan, a callable that stores it, the typed route and station codes, and the list of removed
// stations. The tests follow that list too: it is emptied by a save that succeeds and kept by one
// that fails.
class PlanTrabBanco : public ::testing::TestWithParam<TServidorTeste> {
protected:
    // Built with the fixture object, so the technician level is in force before SetUp runs and
    // stays until the fixture is destroyed.
    TUsuarioGuardado usuario{NIVEL_USUARIO_TECNICO};
    void SetUp() override
    {
        DefinirUsuarioResponsavel(10, QString());
        // When no database can be had, t stays null and motivo carries the reason, so a test must
        // pass EXIGIR_BANCO before it uses t.
        t = CriarBancoCompleto(GetParam(), motivo);
    }

    // Stores a station through the normal storage. The area is part of what identifies it, so the
    // same code can exist once as permanent and once in another area.
    void Estacao(int codigo, int roteiro, int area = AREA_PERMANENTE)
    {
        TBEstacao e;
        e.Codigo = codigo;
        e.Nome = QStringLiteral("E%1").arg(codigo);
        // Codes of more than seven digits get type 1, shorter ones type 2: 12345678 gives 1,
        // 1234567 gives 2.
        e.TipoEstacao = codigo > 9999999 ? 1 : 2;
        e.OperadoraSubUnidade = roteiro;
        e.Importado = area;
        t->Banco().CriarArmazenador(tregEstacao)->Salvar(e);
    }
    // Reads the column by plain SQL, past the storage classes, and returns a QVariant so that a
    // cleared route (NULL) can be told from route 0.
    QVariant Roteiro(int codigo, int area = AREA_PERMANENTE)
    {
        return t->Valor(
            QStringLiteral("SELECT OperadoraSubUnidade FROM Estacao WHERE Codigo = %1 AND Importado = %2").arg(codigo).arg(area));
    }
    // Builds the plan in memory; nothing reaches the database until a test stores it.
    TBPlanTrab Plano(int ano, const QList<TBPlanTrabPonto> &pontos)
    {
        TBPlanTrab p;
        p.Ano = ano;
        p.ResponsavelCodigo = 10;
        p.ResponsavelUnidade = 31;
        p.OperadoraCodigo = 20;
        p.OperadoraUnidade = 31;
        p.DefinirPontos(pontos);
        return p;
    }
    static TBPlanTrabPonto Ponto(int roteiro, int flu, int plu)
    {
        TBPlanTrabPonto p;
        p.Roteiro = roteiro;
        p.CodigoFLU = flu;
        p.CodigoPLU = plu;
        // Months are numbered from 1 to 12, not from 0.
        for (int m = 1; m <= 12; ++m)
            p.SetMesVisita(m, 0);
        return p;
    }
    int NumPlanos() { return t->Valor("SELECT COUNT(*) FROM PlanTrab").toInt(); }

    QString motivo;
    std::unique_ptr<TBancoTeste> t;
};

TEST_P(PlanTrabBanco, SalvarGravaORoteiroDoPontoQuandoOPlanoEOMaisNovo)
{
    EXIGIR_BANCO(t, motivo);
    Estacao(12345678, 1);
    Estacao(1234567, 1);
    Estacao(12345678, 9, AREA_NOVO);  // another area keeps its route
    Estacao(22222222, 1);
    auto arm = t->Banco().CriarArmazenador(tregPlanTrab);
    TBPlanTrab velho = Plano(2025, {Ponto(4, 22222222, NULO_INT)});
    // Stored directly, without SalvarPlanoComRoteiros, so the point's route 4 does not reach
    // station 22222222, which still has route 1 at the end of the test.
    arm->Salvar(velho);

    QList<int> removidas;
    TBPlanTrab p = Plano(2024, {Ponto(3, 12345678, 1234567), Ponto(3, 22222222, NULO_INT)});
    // Captures p by reference, so whatever the storing changes in the plan is seen by the test.
    // Returning true reports the plan as stored.
    auto armazenar = [&] { arm->Salvar(p); return true; };
    // Route and codes arrive as typed text with leading zeros: "03" is written as 3 and "01234567"
    // finds station 1234567.
    EXPECT_TRUE(SalvarPlanoComRoteiros(t->Banco(), p, armazenar, 2024, QStringLiteral("03"), QStringLiteral("12345678"),
                                       QStringLiteral("01234567"), removidas));
    EXPECT_EQ(Roteiro(12345678).toInt(), 3);
    EXPECT_EQ(Roteiro(1234567).toInt(), 3);
    EXPECT_EQ(Roteiro(12345678, AREA_NOVO).toInt(), 9);
    // The station is in the plans of 2024 and 2025, and the later year wins; a station in no plan
    // gives the null integer, not 0.
    EXPECT_EQ(UltimoAnoPlanoEstacao(t->Banco(), 22222222), 2025);
    EXPECT_TRUE(EhNulo(UltimoAnoPlanoEstacao(t->Banco(), 99999999)));

    // A plan older than the newest one that holds the station leaves its route.
    EXPECT_TRUE(SalvarPlanoComRoteiros(t->Banco(), p, armazenar, 2024, QStringLiteral("03"), QStringLiteral("22222222"),
                                       QString(), removidas));
    EXPECT_EQ(Roteiro(22222222).toInt(), 1);
}

TEST_P(PlanTrabBanco, RemoverESalvarLimpaORoteiroEReincluirMantem)
{
    EXIGIR_BANCO(t, motivo);
    Estacao(12345678, 1);
    Estacao(1234567, 1);
    Estacao(33333333, 5);
    auto arm = t->Banco().CriarArmazenador(tregPlanTrab);
    TBPlanTrab p = Plano(2024, {Ponto(1, 12345678, 1234567), Ponto(5, 33333333, NULO_INT)});
    arm->Salvar(p);

    // Window 1 removes both stations of its first point, then puts the PLU one back.
    TPontosPlano janela1;
    janela1.Carregar(p);
    // Removing the point puts both its stations, 12345678 and 1234567, on the window's removed
    // list.
    janela1.Remover(0);
    const int n = janela1.Novo();
    janela1.Pontos[n].Roteiro = 1;
    janela1.Pontos[n].CodigoPLU = 1234567;
    // Takes 1234567 off the list again because a point now plans it. It has to run before the
    // save, which clears the routes of the stations still listed.
    janela1.EsquecerRemovidasPlanejadas();
    // Window 2 of another plan has removed nothing.
    TPontosPlano janela2;
    janela2.Carregar(p);

    // The window's points are copied into the plan inside the callable, so they are stored as part
    // of the save itself.
    auto armazenar = [&] { p.DefinirPontos(janela1.Pontos); arm->Salvar(p); return true; };
    // With route and both codes empty there is no route to write, and the save goes on to clear
    // the removed stations. An empty route beside a station code is refused instead, as the
    // failure test shows.
    EXPECT_TRUE(SalvarPlanoComRoteiros(t->Banco(), p, armazenar, 2024, QString(), QString(), QString(),
                                       janela1.EstacoesRemovidas));
    EXPECT_TRUE(Roteiro(12345678).isNull());
    EXPECT_EQ(Roteiro(1234567).toInt(), 1);  // planned again: keeps its route
    EXPECT_TRUE(janela1.EstacoesRemovidas.isEmpty());

    // The stations get routes again; a second save of either window touches none of them.
    AtualizarRoteiroEstacao(t->Banco(), QStringLiteral("07"), QStringLiteral("12345678"));
    EXPECT_EQ(Roteiro(12345678).toInt(), 7);
    // The first save emptied the list, so this one has nothing to clear and route 7 survives.
    EXPECT_TRUE(SalvarPlanoComRoteiros(t->Banco(), p, armazenar, 2024, QString(), QString(), QString(),
                                       janela1.EstacoesRemovidas));
    TBPlanTrab outro = Plano(2023, {});
    auto armazenar2 = [&] { arm->Salvar(outro); return true; };
    EXPECT_TRUE(SalvarPlanoComRoteiros(t->Banco(), outro, armazenar2, 2023, QString(), QString(), QString(),
                                       janela2.EstacoesRemovidas));
    EXPECT_EQ(Roteiro(12345678).toInt(), 7);
    EXPECT_EQ(Roteiro(33333333).toInt(), 5);
}

TEST_P(PlanTrabBanco, SalvarQueFalhaNaoGravaNada)
{
    EXIGIR_BANCO(t, motivo);
    Estacao(12345678, 1);
    Estacao(22222222, 2);
    auto arm = t->Banco().CriarArmazenador(tregPlanTrab);
    QList<int> removidas{22222222};
    TBPlanTrab p = Plano(2024, {Ponto(3, 12345678, NULO_INT)});

    // The plan's storage refuses: no route written, the list kept.
    EXPECT_FALSE(SalvarPlanoComRoteiros(t->Banco(), p, [] { return false; }, 2024, QStringLiteral("03"),
                                        QStringLiteral("12345678"), QString(), removidas));
    // An exception from the storing callable reaches the caller as it is, not turned into a false
    // result.
    EXPECT_THROW(SalvarPlanoComRoteiros(t->Banco(), p, [] () -> bool { throw EDFalhaAcesso(QStringLiteral("x")); }, 2024,
                                        QStringLiteral("03"), QStringLiteral("12345678"), QString(), removidas),
                 EDFalhaAcesso);
    EXPECT_EQ(Roteiro(12345678).toInt(), 1);
    EXPECT_EQ(Roteiro(22222222).toInt(), 2);
    EXPECT_EQ(removidas, QList<int>{22222222});

    // A bad route or code after storing rolls the plan back too: nothing typed reaches SQL.
    auto armazenar = [&] { arm->Salvar(p); return true; };
    // The whole text must be a route number in range: 0 and 100 are refused, and so is a text that
    // merely starts with a valid 3.
    for (const char *roteiro : {"0", "100", "3; DELETE FROM Estacao", ""})
        EXPECT_THROW(SalvarPlanoComRoteiros(t->Banco(), p, armazenar, 2024, QString::fromUtf8(roteiro),
                                            QStringLiteral("12345678"), QString(), removidas),
                     EBDadoInvalido)
            << roteiro;
    EXPECT_THROW(SalvarPlanoComRoteiros(t->Banco(), p, armazenar, 2024, QStringLiteral("03"),
                                        QStringLiteral("1 or 1=1"), QString(), removidas),
                 EBDadoInvalido);
    // Five saves stored the plan and then threw, four for the route and one for the station code;
    // the count of 0 shows that storing and route writing share one transaction.
    EXPECT_EQ(NumPlanos(), 0);
    EXPECT_EQ(p.RegistroID, 0);  // the rolled-back insert leaves no identifier behind
    EXPECT_EQ(Roteiro(12345678).toInt(), 1);
    EXPECT_EQ(Roteiro(22222222).toInt(), 2);
    EXPECT_EQ(removidas, QList<int>{22222222});

    // A reader writes no route.
    const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
    // The reader guard declared above holds to the end of the test, so both functions check the
    // user level themselves, without relying on the window.
    EXPECT_THROW(AtualizarRoteiroEstacao(t->Banco(), QStringLiteral("04"), QStringLiteral("12345678")), EUExcecao);
    EXPECT_THROW(LimparRoteiroEstacoes(t->Banco(), {12345678}), EUExcecao);
    EXPECT_EQ(Roteiro(12345678).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Servidores, PlanTrabBanco,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });

} // namespace
