// Station distribution: the groups, their counters, the in-operation filter,
// the chosen code, the areas never counted, the headings and the text copy.
// On SQLite and PostgreSQL.
#include "core/Acompanhamento.h"
#include "data/BancoCompletoTeste.h"
#include "data/EstacaoTeste.h"

#include "core/Conversoes.h"
#include "core/LocaleTeste.h"
#include "core/Excecoes.h"
#include "core/RegistrosInventario.h"
#include "analysis/logic/CalcDistribEstacoes.h"

#include <gtest/gtest.h>

namespace {

using TContadores = std::array<int, NUM_CONTADORES_DISTRIBUICAO>;

//                                F  Fr D  S  Q  T  TF P  Pr E  C  Z  T  TP Tot
const TContadores ZEROS = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// Builds a database on the server given by the test parameter and fills it with eight stations.
// Four of them, codes 1 to 4, are to be counted; codes 5 to 8 must never show up in a result. The
// tests then call Calcular and compare whole groups.
class Distribuicao : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override
    {
        t = CriarBancoCompleto(GetParam(), motivo);
        // When no database could be created, t stays null and motivo holds the reason. The tests
        // therefore have to begin with EXIGIR_BANCO, before they use t.
        if (!t)
            return;
        // Sets the program's global database to a connection of its own, while the rows are
        // inserted through the one held by t.
        DefinirBanco(t->NovaConexao());
        TDBanco &b = t->Banco();
        const double desde2000 = CodificarData(1, 1, 2000);
        // 1: stage network with telemetry, operating, basin 10, operator 2.
        Estacao(b, 1, 1, {{"BaciaCodigo", 10}, {"OperadoraCodigo", 2}, {"TipoEstacaoTelemetrica", 1},
                          {"TipoEstacaoEscala", 1}, {"TipoEstacaoDescLiquida", 1}},
                {{"PeriodoEscalaInicio", desde2000}});
        // 2: rainfall network with a gauge scale, operating, basin 10, operator 3.
        Estacao(b, 2, 2, {{"BaciaCodigo", 10}, {"OperadoraCodigo", 3}, {"TipoEstacaoEscala", 1},
                          {"TipoEstacaoPluviometro", 1}, {"TipoEstacaoClimatologica", 1}},
                {{"PeriodoPluviometroInicio", desde2000}});
        // 3: stage network out of operation (its period ended), basin 20, operator 2.
        Estacao(b, 3, 1, {{"BaciaCodigo", 20}, {"OperadoraCodigo", 2}, {"TipoEstacaoSedimentos", 1}},
                {{"PeriodoEscalaInicio", desde2000}, {"PeriodoEscalaFim", CodificarData(1, 1, 2010)}});
        // 4: rainfall network with telemetry and no basin.
        Estacao(b, 4, 2, {{"TipoEstacaoTelemetrica", 1}, {"TipoEstacaoPiezometria", 1}}, {});
        // Never counted: recycle bin, imported, new, temporary.
        Estacao(b, 5, 1, {{"BaciaCodigo", 10}, {"Removido", 1}}, {});
        // Stations 5 to 7 share basin 10 with the counted stations 1 and 2. If one slipped
        // through, that basin's total would rise above the expected 2.
        Estacao(b, 6, 1, {{"BaciaCodigo", 10}, {"Importado", AREA_IMPORTADO}}, {});
        Estacao(b, 7, 1, {{"BaciaCodigo", 10}, {"Importado", AREA_NOVO}}, {});
        // The only station of basin 30 is temporary, so no group 30 may appear at all.
        Estacao(b, 8, 1, {{"BaciaCodigo", 30}, {"Temporario", 1}}, {});
        // Only basin 10 gets a name. Basin 20 has a station but no row in this table, which is why
        // its group is expected with an empty name.
        t->Executar(QStringLiteral("INSERT INTO Bacia (RegistroID, Importado, Temporario, Removido, ImportadoRepetido,"
                                   " Codigo, Nome) VALUES (900, 0, 0, 0, 0, 10, 'Paraná')"));
        // Names operator 2 for the case that groups by operator; operator 3 is left without a
        // name.
        t->Executar(QStringLiteral("INSERT INTO Entidade (RegistroID, Importado, Temporario, Removido,"
                                   " ImportadoRepetido, Codigo, Nome) VALUES (901, 0, 0, 0, 0, 2, 'Operadora Dois')"));
    }
    // Replaces the global connection by an empty database object before t is destroyed, so that no
    // global connection to the test database outlives the test.
    void TearDown() override { DefinirBanco(std::make_unique<TDBanco>()); }

    // Inserts one station from two maps, integers and dates. Keys missing from the first map fall
    // back to a permanent, not removed, not temporary station, so a caller names only what
    // differs.
    void Estacao(TDBanco &b, int codigo, int tipo, const QMap<QString, int> &inteiros,
                 const QMap<QString, double> &datas)
    {
        TEstacaoTeste e;
        e.Codigo = codigo;
        e.TipoEstacao = tipo;
        e.Importado = inteiros.value(QStringLiteral("Importado"), AREA_PERMANENTE);
        e.Removido = inteiros.value(QStringLiteral("Removido"), REMOVIDO_NAO);
        e.Temporario = inteiros.value(QStringLiteral("Temporario"), 0);
        // The three keys already read into their own fields are skipped; the remaining ones go on
        // as plain integer columns.
        for (auto it = inteiros.constBegin(); it != inteiros.constEnd(); ++it)
            if (it.key() != QLatin1String("Importado") && it.key() != QLatin1String("Removido")
                && it.key() != QLatin1String("Temporario"))
                e.Inteiros.insert(it.key(), it.value());
        e.Datas = datas;
        // Adding 1000 to the code gives a different number for each station here, 1001 to 1008.
        InserirEstacao(b, e, 1000 + codigo);
    }

    // The reference date is fixed at 1 June 2024, so the in-operation filter gives the same answer
    // on whatever day the test runs. Station 3, whose period ended in 2010, is out of operation on
    // that date.
    TVetorGrupo Calcular(int agrupamento, int opcao, bool operando)
    {
        TAcompanhamento semAvisos;
        return TDistribuicaoEstacoes::Calcular(t->Banco(), agrupamento, opcao, operando, CodificarData(1, 6, 2024),
                                               &semAvisos);
    }

    QString motivo;
    std::unique_ptr<TBancoTeste> t;
};

// One expected group. The counters follow the order of the column letters above ZEROS, with the
// grand total last.
struct TLinhaEsperada {
    int codigo;
    const char *nome;
    TContadores contadores;
};

TEST_P(Distribuicao, GruposEContadores)
{
    EXIGIR_BANCO(t, motivo);
    // NULO_INT as the option asks for every group, a code for that group alone. In basin 10, F is
    // 2 because stations 1 and 2 both have a scale, but the stage total is 1 because only station
    // 1 belongs to that network. Its telemetry falls under the stage T, while that of station 4
    // falls under the rainfall T. With the filter on, stations 3 and 4 drop out and their groups
    // stay, filled with zeros.
    struct Caso {
        const char *nome;
        int agrupamento, opcao;
        bool operando;
        QList<TLinhaEsperada> linhas;
    } casos[] = {
        {"por bacia, sem bacia primeiro",
         caBacia,
         NULO_INT,
         false,
         {
             //                      F  Fr D  S  Q  T  TF P  Pr E  C  Z  T  TP Tot
             {NULO_INT, "", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1}},
             {10, "Paraná", {2, 0, 1, 0, 0, 1, 1, 1, 0, 0, 1, 0, 0, 1, 2}},
             {20, "", {0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1}},
         }},
        {"somente em operacao: grupos sem estacao operando ficam com zeros",
         caBacia,
         NULO_INT,
         true,
         {
             {NULO_INT, "", ZEROS},
             {10, "Paraná", {2, 0, 1, 0, 0, 1, 1, 1, 0, 0, 1, 0, 0, 1, 2}},
             {20, "", ZEROS},
         }},
        {"operadora 00002",
         caOperadora,
         2,
         false,
         {
             {2, "Operadora Dois", {1, 0, 1, 1, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 2}},
         }},
        {"bacia 10",
         caBacia,
         10,
         false,
         {
             {10, "Paraná", {2, 0, 1, 0, 0, 1, 1, 1, 0, 0, 1, 0, 0, 1, 2}},
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const TVetorGrupo grupos = Calcular(c.agrupamento, c.opcao, c.operando);
        // The sizes must agree before the loop indexes both lists with the same i.
        ASSERT_EQ(grupos.size(), c.linhas.size());
        for (int i = 0; i < grupos.size(); ++i) {
            EXPECT_EQ(grupos.at(i).Codigo, c.linhas.at(i).codigo) << i;
            EXPECT_EQ(grupos.at(i).Nome, QString::fromUtf8(c.linhas.at(i).nome)) << i;
            EXPECT_EQ(grupos.at(i).Contadores, c.linhas.at(i).contadores) << i;
        }
    }
}

TEST_P(Distribuicao, TextoDadosCaracterPorCaracter)
{
    EXIGIR_BANCO(t, motivo);
    // With the filter on, the text covers a group without code or name, a group with both and one
    // with a code only.
    const TVetorGrupo grupos = Calcular(caBacia, NULO_INT, true);
    const QString esperado = QStringLiteral(
        "Parâmetros\r\n"
        "==========\r\n"
        "Agrupar por:\tBacia\r\n"
        "Somente estações em operação:\tSim\r\n"
        "\r\n"
        "Distribuição\r\n"
        "============\r\n"
        "Bacia/Coleta\tF\tFr\tD\tS\tQ\tT\tTotal Flu\tP\tPr\tE\tC\tZ\tT\tTotal Plu\tTotal Flu + Plu\t\r\n"
        " - \t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t\r\n"
        "10 - Paraná\t2\t0\t1\t0\t0\t1\t1\t1\t0\t0\t1\t0\t0\t1\t2\t\r\n"
        "20 - \t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t\r\n"
        "\r\n");
    // A cell is followed by the separator even at the end of a line, so the lines end in a tab
    // before the line break. The null group prints as " - " and basin 20 as "20 - ".
    EXPECT_EQ(TDistribuicaoEstacoes::TextoDados(caBacia, true, grupos, QStringLiteral("\t")), esperado);
}

TEST(DistribuicaoEstacoes, CabecalhosOpcaoEAgrupamentos)
{
    EXPECT_EQ(TDistribuicaoEstacoes::Cabecalhos(caBacia).first(), QStringLiteral("Bacia/Coleta"));
    EXPECT_EQ(TDistribuicaoEstacoes::Cabecalhos(caSubBacia).first(), QStringLiteral("Sub-bacia/Coleta"));
    // One heading for the group and fifteen for the counters.
    EXPECT_EQ(TDistribuicaoEstacoes::Cabecalhos(caOperadora).size(), 16);
    EXPECT_EQ(TDistribuicaoEstacoes::TextosAgrupamento(),
              (QStringList{"Bacia", "Sub-bacia", "Estado", "Responsável", "Operadora"}));
    // The width depends on the grouping: 7 stays "7" for a basin and becomes "07" for a sub-basin,
    // while 2 becomes "00002" for a responsible body or an operator. The null code gives empty
    // text.
    struct Caso {
        int agrupamento, codigo;
        const char *texto;
    } casos[] = {{caBacia, 7, "7"}, {caSubBacia, 7, "07"}, {caEstado, 21, "21"}, {caResponsavel, 2, "00002"},
                 {caOperadora, 2, "00002"}, {caOperadora, NULO_INT, ""}};
    for (const Caso &c : casos)
        EXPECT_EQ(TDistribuicaoEstacoes::FormatarOpcao(c.agrupamento, c.codigo), QString::fromUtf8(c.texto))
            << c.agrupamento;
    // Five groupings exist, and the numbers just outside them, 6 and 0, must both throw.
    EXPECT_THROW(TDistribuicaoEstacoes::TextoAgrupamento(6), ERangeError);
    EXPECT_THROW(TDistribuicaoEstacoes::TextoAgrupamento(0), ERangeError);
    // The null code is shown as empty text, never as a number.
    TGrupo g;
    // Only the name is set. The code keeps its default, which must be the null one for the cell to
    // begin with " - ".
    g.Nome = QStringLiteral("x");
    EXPECT_EQ(TDistribuicaoEstacoes::CelulasGrupo(g).first(), QStringLiteral(" - x"));
}

TEST(DistribuicaoEstacoes, OrdenacaoPorCodigoComNuloPrimeiro)
{
    TVetorGrupo grupos;
    // The null code is placed second on purpose, so the sort has to move it to the front.
    for (int codigo : {30, NULO_INT, 5, 12}) {
        TGrupo g;
        g.Codigo = codigo;
        grupos << g;
    }
    TDistribuicaoEstacoes::OrdenarGrupos(grupos);
    QList<int> codigos;
    for (const TGrupo &g : grupos)
        codigos << g.Codigo;
    EXPECT_EQ(codigos, (QList<int>{NULO_INT, 5, 12, 30}));
}

} // namespace

// Runs the two parameterised tests once per server, with the server's name as the suffix. The
// plain tests in between need no database and run once.
INSTANTIATE_TEST_SUITE_P(Servidores, Distribuicao,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });
