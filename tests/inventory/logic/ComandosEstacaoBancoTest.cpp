// The statements the station editor and the station check run themselves,
// on SQLite and on the PostgreSQL test server: the newest work plan of a
// station, the collection-code update, and the stations the check chooses.
#include "data/BancoCompletoTeste.h"
#include "common/UsuarioTeste.h"

#include "core/Excecoes.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "inventory/logic/ChecagemEstacoes.h"
#include "inventory/logic/EdicaoEstacao.h"

#include <gtest/gtest.h>

namespace {

// Runs the database statements of the station editor and of the station check against real tables,
// once per server type. SetUp makes a complete database for each test, the small helpers fill it
// with plans, points and stations, and the tests call the functions and read the tables or
// identifiers back. Each test passes t and motivo to EXIGIR_BANCO before it first uses the
// database. The user level in force matters too, since updating a plan needs more than a reader.
class ComandosEstacaoBanco : public ::testing::TestWithParam<TServidorTeste> {
protected:
    TUsuarioGuardado usuario{NIVEL_USUARIO_TECNICO};
    void SetUp() override
    {
        DefinirUsuarioResponsavel(10, QString());
        t = CriarBancoCompleto(GetParam(), motivo);
    }

    void Plano(double id, int ano)
    {
        // Written as plain SQL so that the test picks the identifiers itself; the choice between
        // two plans of one year depends on them.
        t->Executar(QStringLiteral("INSERT INTO PlanTrab (RegistroID, Importado, Temporario, Removido, "
                                   "ImportadoRepetido, Ano) VALUES (%1, 0, 0, 0, 0, %2)")
                        .arg(id)
                        .arg(ano));
    }
    void Ponto(double plano, int roteiro, int flu, int plu)
    {
        // Both collection columns start as 'old', so a later read shows whether a statement
        // touched them.
        t->Executar(QStringLiteral("INSERT INTO PlanTrabPonto (RegistroID, Removido, Roteiro, CodigoFLU, CodigoPLU, "
                                   "ColetaFLU, ColetaPLU) VALUES (%1, 0, %2, %3, %4, 'old', 'old')")
                        .arg(plano)
                        .arg(roteiro)
                        .arg(flu)
                        .arg(plu));
    }
    QString Coleta(const QString &coluna, double plano, int roteiro)
    {
        return t->Valor(QStringLiteral("SELECT %1 FROM PlanTrabPonto WHERE RegistroID = %2 AND Roteiro = %3")
                            .arg(coluna)
                            .arg(plano)
                            .arg(roteiro))
            .toString();
    }
    void Estacao(int codigo, int bacia, int subBacia, int area = AREA_PERMANENTE, int removido = 0)
    {
        TBEstacao e;
        e.Codigo = codigo;
        e.Nome = QStringLiteral("E%1").arg(codigo);
        // Codes of eight digits become type 1 and shorter ones type 2: 58300000 gives 1, 5830000
        // gives 2.
        e.TipoEstacao = codigo > 9999999 ? 1 : 2;
        e.BaciaCodigo = bacia;
        e.SubBaciaCodigo = subBacia;
        e.Importado = area;
        e.Removido = removido;
        t->Banco().CriarArmazenador(tregEstacao)->Salvar(e);
    }
    QList<int> Codigos(const QList<double> &ids)
    {
        QList<int> c;
        // Keeps the order of the identifiers, which the tests compare. Each loaded record lives
        // only until the end of its statement; just the code is copied out.
        for (double id : ids)
            c << static_cast<TBEstacao &>(*t->Banco().CriarArmazenador(tregEstacao)->Carregar(id)).Codigo;
        return c;
    }

    QString motivo;
    std::unique_ptr<TBancoTeste> t;
};

TEST_P(ComandosEstacaoBanco, PlanoMaisNovoRecebeAsLetras)
{
    EXIGIR_BANCO(t, motivo);
    // 2019: plan 5; 2021: plans 9 and 7 (the lowest identifier wins); 2022 holds other stations.
    Plano(5, 2019);
    Plano(9, 2021);
    Plano(7, 2021);
    Plano(11, 2022);
    // The same two stations stand in plans 5, 9 and 7, so only the year and then the identifier
    // can decide between them.
    Ponto(5, 1, 58300000, 845001);
    Ponto(9, 1, 58300000, 845001);
    Ponto(7, 1, 58300000, 845001);
    // A second point of the winning plan with another station, to show that the update picks its
    // rows by station and not by plan alone.
    Ponto(7, 2, 12340000, 0);
    Ponto(11, 1, 99990000, 999001);

    EXPECT_EQ(BuscarPlanoEstacao(t->Banco(), 58300000), 7.0);
    EXPECT_EQ(BuscarPlanoEstacao(t->Banco(), 845001), 7.0);
    // Zero stands for "in no plan".
    EXPECT_EQ(BuscarPlanoEstacao(t->Banco(), 11110000), 0.0);

    // A rainfall code goes to ColetaPLU, a stream code to ColetaFLU, of that plan only.
    EXPECT_EQ(GravarColetaPlano(t->Banco(), 845001, QStringLiteral("PPrT")), "");
    // 845001 matched CodigoPLU, so only ColetaPLU of that row changes; the stream column still
    // reads 'old'.
    EXPECT_EQ(Coleta("ColetaPLU", 7, 1), "PPrT");
    EXPECT_EQ(Coleta("ColetaFLU", 7, 1), "old");
    EXPECT_EQ(GravarColetaPlano(t->Banco(), 58300000, QStringLiteral("FFrD")), "");
    EXPECT_EQ(Coleta("ColetaFLU", 7, 1), "FFrD");
    // The older plan and the one that lost on its identifier hold the same station and must stay
    // untouched.
    for (double outro : {5.0, 9.0})
        for (const char *col : {"ColetaFLU", "ColetaPLU"})
            EXPECT_EQ(Coleta(col, outro, 1), "old") << outro << col;
    EXPECT_EQ(Coleta("ColetaFLU", 7, 2), "old");

    // A station in no plan changes nothing.
    EXPECT_EQ(GravarColetaPlano(t->Banco(), 11110000, QStringLiteral("F")), "");
    // The empty result above means no error, so the table itself is searched for the letter.
    EXPECT_EQ(t->Valor("SELECT COUNT(*) FROM PlanTrabPonto WHERE ColetaFLU = 'F' OR ColetaPLU = 'F'").toInt(), 0);

    // Text that could change the statement is a value like any other.
    EXPECT_EQ(GravarColetaPlano(t->Banco(), 58300000, QStringLiteral("F';DROP--")), "");
    EXPECT_EQ(t->Valor("SELECT COUNT(*) FROM PlanTrab").toInt(), 4);
    EXPECT_EQ(Coleta("ColetaFLU", 7, 1), "F';DROP--");
}

TEST_P(ComandosEstacaoBanco, LeitorNaoAtualizaOPlanoEFalhasTemSuasMensagens)
{
    EXIGIR_BANCO(t, motivo);
    Plano(3, 2020);
    Ponto(3, 1, 58300000, 0);
    const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
    // The inner function throws for a reader, while GravarColetaPlano turns the same refusal into
    // its message.
    EXPECT_THROW(AtualizarColetaPlano(t->Banco(), 3, 58300000, QStringLiteral("F")), EUExcecao);
    EXPECT_EQ(GravarColetaPlano(t->Banco(), 58300000, QStringLiteral("F")), ERRO_ATUALIZAR_PLANO);
    EXPECT_EQ(Coleta("ColetaFLU", 3, 1), "old");
    // Raises the level again, so the failures below come from the search and not from the user's
    // rights.
    const TUsuarioGuardado tecnico(NIVEL_USUARIO_TECNICO);
    EXPECT_EQ(GravarColetaPlano(t->Banco(), NULO_INT, QStringLiteral("F")), ERRO_BUSCAR_PLANO);
    // Last step, since everything above needs the table. The search for the plan now fails before
    // any update is tried.
    t->Executar("DROP TABLE PlanTrabPonto");
    EXPECT_EQ(GravarColetaPlano(t->Banco(), 58300000, QStringLiteral("F")), ERRO_BUSCAR_PLANO);
}

TEST_P(ComandosEstacaoBanco, EstacoesDaChecagemPorIgualdadeEOrdem)
{
    EXIGIR_BANCO(t, motivo);
    Estacao(58300000, 5, 58);
    Estacao(58300001, 5, 58, AREA_NOVO);
    Estacao(5830000, 5, 58);           // a code that LIKE '5830000%' would also take
    Estacao(40100000, 4, 40);
    Estacao(56100000, 5, 56, AREA_IMPORTADO);
    Estacao(56200000, 5, 56);
    Estacao(57000000, 5, 57, AREA_PERMANENTE, 1);  // removed

    TFiltroChecagem f{QString(), QString(), QStringLiteral("5830000")};
    f.Validar();
    EXPECT_EQ(Codigos(EstacoesChecagem(t->Banco(), f)), QList<int>{5830000});
    TFiltroChecagem g{QString(), QString(), QStringLiteral("58300000")};
    g.Validar();
    EXPECT_EQ(Codigos(EstacoesChecagem(t->Banco(), g)), QList<int>{58300000});
    // Only a basin: its stations by sub-basin, then area; the removed one left out.
    TFiltroChecagem b{QStringLiteral("5"), QString(), QString()};
    b.Validar();
    // Sub-basin 56 comes before 58. Within 56 the permanent 56200000 precedes the imported
    // 56100000 although its code is higher, so area outranks code; within 58 the new 58300001
    // comes last. Station 40100000 belongs to basin 4 and is absent.
    EXPECT_EQ(Codigos(EstacoesChecagem(t->Banco(), b)),
              (QList<int>{56200000, 56100000, 5830000, 58300000, 58300001}));
    TFiltroChecagem s{QStringLiteral("5"), QStringLiteral("56"), QString()};
    s.Validar();
    // Filters add up: basin and sub-basin must both match.
    EXPECT_EQ(Codigos(EstacoesChecagem(t->Banco(), s)), (QList<int>{56200000, 56100000}));
}

// Each test runs once per server, and the server's name becomes part of the test name.
INSTANTIATE_TEST_SUITE_P(Servidores, ComandosEstacaoBanco,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });

}  // namespace
