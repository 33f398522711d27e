// The Excel column import and the water-quality sheet import killed at random
// moments: the test program runs itself again as a child
// (tests/common/ProcessoFilho.h) that imports a workbook into a copy of a
// current database and is killed with SIGKILL at a random moment of the
// work. Then the database must hold exactly the rows it held before the file
// or those of the whole file.

#include "excel/logic/ImportacaoExcel.h"
#include "data/PlanilhaXlsx.h"

#include "common/ConexaoArquivoTeste.h"
#include "common/ConteudoArquivoTeste.h"
#include "common/ProcessoFilho.h"
#include "common/TextoTeste.h"

#include "core/Acompanhamento.h"
#include "core/Conversoes.h"
#include "core/RegistrosSeries.h"
#include "core/Usuario.h"
#include "data/DBanco.h"
#include "data/DSeriesDiarias.h"
#include "data/ArquivoTemporario.h"
#include "data/Recurso.h"

#include <QDir>
#include <QRegularExpression>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace ImportarExcel;

const char *const VAR_TIPO = "TARVO_QUEDA_EXCEL";
const char *const VAR_BANCO = "TARVO_QUEDA_EXCEL_BANCO";
const char *const VAR_ARQUIVO = "TARVO_QUEDA_EXCEL_ARQUIVO";

constexpr int MESES = 3000;     // rows (records) of the column workbook
constexpr int AMOSTRAS = 1500;  // rows (samples) of the water-quality workbook
constexpr int RODADAS = 20;     // kills per kind

// A month's mean a row of stations 1000 on, Mensal layout.
void PlanilhaMeses(const QString &arquivo)
{
    TPlanilhaXlsx planilha(arquivo);
    TFolhaXlsx &f = planilha.NovaFolha(S("Dados"));
    for (int i = 0; i < MESES; ++i) {
        f.Numero(i, 0, 1000 + i / 120);
        f.Numero(i, 1, CodificarData(1, 1 + i % 12, 1950 + (i % 120) / 12));
        f.Numero(i, 2, 100.5 + i);
        f.Numero(i, 3, STATUS_REAL);
    }
    planilha.Salvar();
}

// Samples of one station on successive days: parameter 1's status and value.
void PlanilhaAmostras(const QString &arquivo)
{
    TPlanilhaXlsx planilha(arquivo);
    TFolhaXlsx &f = planilha.NovaFolha(S("Amostras"));
    f.Texto(0, 0, S("Estação"));
    f.Texto(0, 1, S("Data"));
    f.Texto(0, 8, S("P001 Alcalinidade total"));
    f.Texto(0, 9, S("P001 Alcalinidade total"));
    for (int i = 1; i <= AMOSTRAS; ++i) {
        f.Numero(i, 0, 61000000);
        f.Numero(i, 1, CodificarData(1, 1, 1990) + i);
        f.Numero(i, 2, CodificarHora(10, 30, 0));
        f.Texto(i, 8, S("1"));
        f.Numero(i, 9, 7.5 + i);
    }
    planilha.Salvar();
}

// Stage months already in the database, so that "before" is not empty.
void GravarCotasBase(const QString &arquivo)
{
    auto banco = ConexaoArquivo(arquivo);
    TDCotas cotas(*banco);
    for (int i = 0; i < 24; ++i) {
        TBCotas r;
        r.EstacaoCodigo = 500;
        r.NivelConsistencia = NIVEL_BRUTO;
        r.Importado = AREA_PERMANENTE;
        r.Data = CodificarData(1, 1 + i % 12, 2001 + i / 12);
        r.Media = 10 + i;
        r.MediaStatus = STATUS_REAL;
        cotas.Salvar(r);
    }
}

// ---- The child ----------------------------------------------------------------------------

class TFilho : public ::testing::Test {
public:
    void TestBody() override
    {
        DefinirBanco(ConexaoArquivo(qEnvironmentVariable(VAR_BANCO)));
        DefinirUsuarioResponsavel(10, QString());
        Usuario().TipoUsuario = NIVEL_USUARIO_ADMINISTRADOR;
        TPedidoImportacao pedido;
        pedido.Arquivo = qEnvironmentVariable(VAR_ARQUIVO);
        if (qEnvironmentVariable(VAR_TIPO) == S("qualagua")) {
            pedido.Tipo = tregQualAgua;
            pedido.QualAgua = true;
        } else {
            pedido.Tipo = tregCotas;
            pedido.Mensal = true;
        }
        TImportarThread importar(pedido);
        TAcompanhamento acompanhamento;
        AvisarPassos(acompanhamento);
        AvisarPai(MARCA_PRONTO);
        importar.Importar(acompanhamento);
        EXPECT_TRUE(importar.Sucesso()) << importar.Falha.toStdString();
        AvisarPai(MARCA_FEITO);
        EsperarMorte();
    }
};

const bool g_filho = [] {
    if (qEnvironmentVariableIsEmpty(VAR_TIPO))
        return false;
    ::testing::RegisterTest("QuedaImportacaoExcelFilho", "Executar", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test * { return new TFilho; });
    return true;
}();

// ---- The parent ---------------------------------------------------------------------------

class QuedaImportacaoExcel : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pasta.isValid());
        m_semente = QRandomGenerator::securelySeeded().generate();
        m_sorteio.seed(m_semente);
    }

    QString Pasta(const QString &nome) const { return m_pasta.filePath(nome); }

    // Runs the child over the database and the workbook and kills it at its
    // passos-th step (never when negative: then waited for until its work is
    // over, its steps counted in *total). True when its work was over before
    // the kill.
    bool Rodar(const QString &banco, const QString &arquivo, qsizetype passos, qsizetype *total = nullptr)
    {
        TProcessoFilho filho;
        std::string erro;
        const bool iniciado = filho.Iniciar(
            S("QuedaImportacaoExcelFilho.Executar"),
            {{S(VAR_TIPO), S(GetParam())}, {S(VAR_BANCO), banco}, {S(VAR_ARQUIVO), arquivo}}, m_pasta.path(), erro);
        EXPECT_TRUE(iniciado) << erro;
        if (!iniciado)
            return false;
        if (passos < 0)
            EXPECT_TRUE(filho.Esperar(MARCA_FEITO));
        else
            filho.Esperar(MARCA_PASSO, passos);
        const bool feito = filho.Vezes(MARCA_FEITO) > 0;
        if (total)
            *total = filho.Vezes(MARCA_PASSO);
        EXPECT_TRUE(filho.Matar(erro)) << erro;
        return feito;
    }

    QTemporaryDir m_pasta;
    quint32 m_semente = 0;
    QRandomGenerator m_sorteio;
};

// An import killed anywhere leaves the database with the rows it had before
// the workbook or with those of the whole workbook.
TEST_P(QuedaImportacaoExcel, KilledImportLeavesTheDatabaseBeforeOrAfterTheWholeFile)
{
    SCOPED_TRACE(::testing::Message() << "seed " << m_semente);
    const bool qualAgua = S(GetParam()) == S("qualagua");
    const QString planilha = Pasta(qualAgua ? S("Amostras.xlsx") : S("Meses.xlsx"));
    if (qualAgua)
        PlanilhaAmostras(planilha);
    else
        PlanilhaMeses(planilha);
    const QString base = Pasta(S("base.db"));
    ExtrairRecurso(S("BANCO"), base);
    GravarCotasBase(base);
    const auto antes = Conteudo(base);

    const QString depois = Pasta(S("depois.db"));
    CopiarBanco(base, depois);
    qsizetype passos = 0;
    ASSERT_TRUE(Rodar(depois, planilha, -1, &passos));
    ASSERT_GT(passos, 0) << "the import said nothing of its steps";
    const auto inteiro = Conteudo(depois);
    ASSERT_FALSE(Diferentes(antes, inteiro).isEmpty()) << "the import stored nothing";

    const QString banco = Pasta(S("principal.db"));
    int interrompidas = 0;
    for (int rodada = 0; rodada < RODADAS; ++rodada) {
        SCOPED_TRACE(::testing::Message() << "round " << rodada);
        CopiarBanco(base, banco);
        // Any step of the run, from its start to its end.
        if (!Rodar(banco, planilha, m_sorteio.bounded(passos + 1)))
            ++interrompidas;
        const auto agora = Conteudo(banco);
        const QStringList deAntes = Diferentes(antes, agora);
        const QStringList deDepois = Diferentes(inteiro, agora);
        EXPECT_TRUE(deAntes.isEmpty() || deDepois.isEmpty())
            << "differs from before in: " << deAntes.join(S("; ")).toStdString()
            << "\nand from after in: " << deDepois.join(S("; ")).toStdString();
        if (HasFailure())
            return;
    }
    EXPECT_GT(interrompidas, 0) << "no kill came before the import was over";

    // The log temporary a killed run left beside the workbook (its name
    // carries the run's time) goes with the next run; the logs stay.
    CopiarBanco(base, banco);
    ASSERT_TRUE(Rodar(banco, planilha, -1));
    const QStringList pasta = QDir(m_pasta.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    EXPECT_EQ(pasta.filter(QString::fromLatin1(MARCA_TEMPORARIO)), QStringList());
    EXPECT_FALSE(pasta.filter(QRegularExpression(S("_[0-9-]{10} [0-9]{8}\\.txt$"))).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Tipos, QuedaImportacaoExcel, ::testing::Values("colunas", "qualagua"),
                         [](const ::testing::TestParamInfo<const char *> &i) { return std::string(i.param); });

} // namespace
