// The two Excel export commands without windows: the data-kind dialog
// prepared by the folder's kind for both, the order of the steps, cancelling
// each dialog, the identifiers of each command and the refusal of an export
// that cannot fit in one sheet.
#include "excel/logic/ComandoExportacaoExcel.h"

#include "data/PlanilhaXlsx.h"

#include <gtest/gtest.h>

namespace {

using namespace ExportarExcel;

// An environment that records what the command asked for, in order.
struct Ambiente {
    // The defaults let a command run to its end; a test changes only the fields that its case is
    // about.
    std::optional<TModoExportacao> modo = TModoExportacao::Diario;
    QString arquivo = QStringLiteral("/tmp/NovoArquivo.xlsx");
    // The ids and their number differ from those of consulta, so a request shows which of the two
    // sources filled it.
    TVetorPersistenteID selecionados{11, 12};
    TVetorPersistenteID consulta{21, 22, 23};
    QStringList passos;
    // Empty until the command asks for the data kind, as pedido is until the export starts; a test
    // can thus tell a step not taken from one taken with default values.
    std::optional<TOpcoesTipoDados> opcoes;
    QStringList avisos;
    std::optional<TPedidoExportacao> pedido;

    // The callbacks hold this and read the fields when called, so the Ambiente must outlive the
    // returned environment; the tests pass that environment as a temporary to one
    // ExecutarExportacao call while amb stays in scope.
    TAmbienteExportacaoExcel Montar()
    {
        TAmbienteExportacaoExcel a;
        a.PedirTipoDados = [this](const TOpcoesTipoDados &o) {
            passos << QStringLiteral("tipo");
            opcoes = o;
            return modo;
        };
        a.PedirArquivo = [this] {
            passos << QStringLiteral("arquivo");
            return arquivo;
        };
        a.Selecionados = [this] {
            passos << QStringLiteral("selecionados");
            return selecionados;
        };
        a.PesquisarConsulta = [this] {
            passos << QStringLiteral("consulta");
            return consulta;
        };
        a.Avisar = [this](const QString &m) {
            passos << QStringLiteral("aviso");
            avisos << m;
        };
        a.Iniciar = [this](TPedidoExportacao p) {
            passos << QStringLiteral("iniciar");
            pedido = std::move(p);
        };
        return a;
    }
};

struct CasoPreparo {
    TTipoRegistro tipo;
    TOpcoesTipoDados opcoes;
};

class PreparoTipoDados
    : public ::testing::TestWithParam<std::tuple<CasoPreparo, TOrigemExportacao>> {};

// Every case stops at the first dialog, where the options the command passed are compared both
// with the expected table and with what PrepararTipoDados returns when called directly.
TEST_P(PreparoTipoDados, BothCommandsOfferOnlyTheModesOfTheKind)
{
    const auto [caso, origem] = GetParam();
    Ambiente amb;
    amb.modo = std::nullopt;  // the dialog is closed: nothing further
    EXPECT_FALSE(ExecutarExportacao(origem, caso.tipo, amb.Montar()));
    // Ends the test here if the dialog was never asked for, since the next lines dereference the
    // optional.
    ASSERT_TRUE(amb.opcoes);
    EXPECT_EQ(*amb.opcoes, caso.opcoes);
    EXPECT_EQ(*amb.opcoes, PrepararTipoDados(caso.tipo));
    EXPECT_EQ(amb.passos, QStringList{QStringLiteral("tipo")});
}

// The three flags follow the order hourly, daily, monthly; the last value is the mode ticked
// beforehand, none where the user has to choose.
const TOpcoesTipoDados SO_HORARIO{true, false, false, TModoExportacao::Horario};
const TOpcoesTipoDados DIARIO_MENSAL{false, true, true, std::nullopt};

INSTANTIATE_TEST_SUITE_P(
    Tipos, PreparoTipoDados,
    ::testing::Combine(::testing::Values(CasoPreparo{tregCotas24, SO_HORARIO}, CasoPreparo{tregChuvas24, SO_HORARIO},
                                         CasoPreparo{tregVazoes24, SO_HORARIO}, CasoPreparo{tregCotas, DIARIO_MENSAL},
                                         CasoPreparo{tregVazoes, DIARIO_MENSAL},
                                         CasoPreparo{tregChuvas, DIARIO_MENSAL}),
                       ::testing::Values(TOrigemExportacao::Selecionados, TOrigemExportacao::Consulta)),
    [](const auto &info) {
        // GoogleTest accepts only letters, digits and underscores in this name and needs it to be
        // unique, so the kind goes in as its number and the origin as a suffix.
        return "tipo" + std::to_string(std::get<0>(info.param).tipo) +
               (std::get<1>(info.param) == TOrigemExportacao::Selecionados ? "_selecionados" : "_consulta");
    });

// The list of steps is compared whole, so it also proves that this command runs no query search
// and gives no warning.
TEST(ComandoExportacaoExcel, SelectedRowsThenStartWithModeFileAndKind)
{
    Ambiente amb;
    amb.modo = TModoExportacao::Mensal;
    EXPECT_TRUE(ExecutarExportacao(TOrigemExportacao::Selecionados, tregChuvas, amb.Montar()));
    EXPECT_EQ(amb.passos, (QStringList{QStringLiteral("tipo"), QStringLiteral("arquivo"),
                                       QStringLiteral("selecionados"), QStringLiteral("iniciar")}));
    ASSERT_TRUE(amb.pedido);
    EXPECT_EQ(amb.pedido->Modo, TModoExportacao::Mensal);
    EXPECT_EQ(amb.pedido->Arquivo, QStringLiteral("/tmp/NovoArquivo.xlsx"));
    EXPECT_EQ(amb.pedido->Identificadores, (TVetorPersistenteID{11, 12}));
    EXPECT_EQ(amb.pedido->Tipo, tregChuvas);
}

// The search comes after both dialogs are answered, and its ids, not the selected ones, reach the
// request.
TEST(ComandoExportacaoExcel, WholeQueryTakesTheSearchedIdentifiers)
{
    Ambiente amb;
    amb.modo = TModoExportacao::Horario;
    EXPECT_TRUE(ExecutarExportacao(TOrigemExportacao::Consulta, tregVazoes24, amb.Montar()));
    EXPECT_EQ(amb.passos, (QStringList{QStringLiteral("tipo"), QStringLiteral("arquivo"), QStringLiteral("consulta"),
                                       QStringLiteral("iniciar")}));
    ASSERT_TRUE(amb.pedido);
    EXPECT_EQ(amb.pedido->Identificadores, (TVetorPersistenteID{21, 22, 23}));
    EXPECT_EQ(amb.pedido->Tipo, tregVazoes24);
}

TEST(ComandoExportacaoExcel, CancellingTheSaveDialogEndsTheCommand)
{
    for (const TOrigemExportacao origem : {TOrigemExportacao::Selecionados, TOrigemExportacao::Consulta}) {
        SCOPED_TRACE(int(origem));
        Ambiente amb;
        // An empty file name stands for the cancelled save dialog; the steps then end at
        // "arquivo", so neither source of identifiers is consulted.
        amb.arquivo.clear();
        EXPECT_FALSE(ExecutarExportacao(origem, tregCotas, amb.Montar()));
        EXPECT_EQ(amb.passos, (QStringList{QStringLiteral("tipo"), QStringLiteral("arquivo")}));
        EXPECT_FALSE(amb.pedido);
    }
}

// Having no ids is no reason to refuse: the request still reaches Iniciar, with an empty list.
TEST(ComandoExportacaoExcel, AnEmptySelectionStillExports)
{
    Ambiente amb;
    amb.selecionados.clear();
    EXPECT_TRUE(ExecutarExportacao(TOrigemExportacao::Selecionados, tregCotas, amb.Montar()));
    ASSERT_TRUE(amb.pedido);
    EXPECT_TRUE(amb.pedido->Identificadores.isEmpty());
}

// An export whose smallest row count is beyond the sheet's rows is refused
// with a warning before it starts; one just below is started.
TEST(ComandoExportacaoExcel, TooManyRowsAreRefusedBeforeTheStart)
{
    struct Caso {
        TTipoRegistro tipo;
        TModoExportacao modo;
        int registros;
        bool inicia;
    };
    // The limits follow from 28 rows a record by day (the shortest month), 24 by hour and 1 by
    // month, against 1,048,576 rows. By day, 37449 x 28 = 1,048,572 fits and 37450 x 28 =
    // 1,048,600 does not; by hour, 43690 x 24 = 1,048,560 fits and 43691 x 24 = 1,048,584 does
    // not. A monthly export may fill the sheet exactly.
    for (const Caso c : {Caso{tregCotas, TModoExportacao::Diario, 37449, true},
                         Caso{tregCotas, TModoExportacao::Diario, 37450, false},
                         Caso{tregCotas24, TModoExportacao::Horario, 43690, true},
                         Caso{tregChuvas24, TModoExportacao::Horario, 43691, false},
                         Caso{tregVazoes, TModoExportacao::Mensal, LINHAS_FOLHA_XLSX, true},
                         Caso{tregVazoes, TModoExportacao::Mensal, LINHAS_FOLHA_XLSX + 1, false}}) {
        SCOPED_TRACE(c.registros);
        Ambiente amb;
        amb.modo = c.modo;
        // Only the number of ids matters to the refusal, so the same one is repeated registros
        // times.
        amb.consulta = TVetorPersistenteID(c.registros, 1.0);
        EXPECT_EQ(ExecutarExportacao(TOrigemExportacao::Consulta, c.tipo, amb.Montar()), c.inicia);
        EXPECT_EQ(amb.pedido.has_value(), c.inicia);
        if (c.inicia) {
            EXPECT_TRUE(amb.avisos.isEmpty());
        } else {
            ASSERT_EQ(amb.avisos.size(), 1);
            EXPECT_EQ(amb.avisos[0], QStringLiteral("A exportação não cabe em uma planilha do Excel, que tem no "
                                                    "máximo 1.048.576 linhas.\n\nNenhum arquivo foi gravado."));
        }
    }
}

// Only a count of 1 takes the singular "linha"; 0 takes the plural, just as 57 does.
TEST(ComandoExportacaoExcel, ClosingMessageNamesTheFileAndItsRows)
{
    EXPECT_EQ(MensagemConclusaoExportacao(QStringLiteral("/tmp/a.xlsx"), 57),
              QStringLiteral("Arquivo \"/tmp/a.xlsx\" gravado com 57 linhas."));
    EXPECT_EQ(MensagemConclusaoExportacao(QStringLiteral("/tmp/a.xlsx"), 1),
              QStringLiteral("Arquivo \"/tmp/a.xlsx\" gravado com 1 linha."));
    EXPECT_EQ(MensagemConclusaoExportacao(QStringLiteral("/tmp/a.xlsx"), 0),
              QStringLiteral("Arquivo \"/tmp/a.xlsx\" gravado com 0 linhas."));
}

} // namespace
