/*
 * Checks that records, tool codes and chart codes reach the callbacks registered for them in
 * Despacho, with small recorders in place of real windows. The recorders write to globals that the
 * tests read back. Registrations outlive a single test, so the fixture clears the globals before
 * each one and takes the registrations out after it. Other tests follow a record on its way to a
 * window: created empty or loaded through its storage, turned into a two-reading record where
 * possible, then handed to its editor. The last one covers the warnings for a plug-in that cannot
 * be run.
 */
#include "shell/logic/Despacho.h"

#include "../ComandosTeste.h"
#include "common/CaixasGravadas.h"
#include "common/CasosTeste.h"
#include "core/Pastas.h"
#include "core/RegistrosApoio.h"
#include "core/RegistrosInventario.h"
#include "core/RegistrosSeries.h"
#include "data/ArmazenadorTesteFixture.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Kind and caption of each record handed to EditorGravado, in the order of opening.
QList<std::pair<TTipoRegistro, QString>> g_abertos;

// The editor receives ownership, so the record is destroyed when this returns. What the tests need
// is copied out first.
void EditorGravado(std::unique_ptr<TBRegistro> r)
{
    g_abertos.append({r->TipoRegistro(), r->Descricao()});
}

// Zero means that no function has run, so a test can tell a refused code from one that was
// executed.
int g_funcao = 0;
void Funcao7() { g_funcao = 7; }
void Funcao12() { g_funcao = 12; }
int g_grafico = 0;
void Grafico3() { g_grafico = 3; }
void Grafico6() { g_grafico = 6; }

int g_conversoes = 0;
// Plays the part of the finder: station 12345678 has both readings, any other lacks one. The cast
// holds only while Despacho offers nothing but TBCotas records. A null result means that there is
// no pair and the caller keeps the single reading.
std::unique_ptr<TBRegistro> ConversorPar(const TBRegistro &r)
{
    // Counted before the station is looked at, so an attempt that finds no pair counts too.
    ++g_conversoes;
    const auto &c = static_cast<const TBCotas &>(r);
    if (c.EstacaoCodigo != 12345678)
        return nullptr;  // one of the two readings is missing
    auto par = std::make_unique<TBCotasDuplas>();
    par->EstacaoCodigo = c.EstacaoCodigo;
    return par;
}

// Registrations of one test, undone at its end: the program's own (none of
// these kinds and codes has a window in this program; the two-reading
// converter is the finder's) are back for the next test.
class DespachoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_abertos.clear();
        g_funcao = g_grafico = g_conversoes = 0;
        // Taken before a test can install its own converter, so that TearDown has the original to
        // put back.
        m_conversor = Despacho::ConversorCotasDuplas();
    }
    void TearDown() override
    {
        // A null callback removes the registration. This list and the two below must name whatever
        // a test registers and does not remove itself; a test that uses another kind or code has
        // to add it here, or the registration leaks into the next test.
        for (int t : {tregBacia, tregCotas, tregCotasDuplas, tregEstacao, tregTeste})
            Despacho::RegistrarEditor(t, nullptr);
        for (int c : {7, 12})
            Despacho::RegistrarFuncao(c, nullptr);
        for (int c : {3, 6})
            Despacho::RegistrarGrafico(c, nullptr);
        Despacho::DefinirConversorCotasDuplas(m_conversor);
        TDBanco::RemoverArmazenador(tregTeste);
    }
    TEstadoGuardado estado;
    TConversorCotasDuplas m_conversor = nullptr;
};

}  // namespace

TEST_F(DespachoTest, EachKindOpensItsRegisteredEditorOnly)
{
    EXPECT_FALSE(Despacho::ExisteEditor(tregBacia));
    EXPECT_FALSE(Despacho::AbrirJanelaRegistro(std::make_unique<TBBacia>()));  // nothing registered: nothing opens
    EXPECT_TRUE(g_abertos.isEmpty());

    Despacho::RegistrarEditor(tregBacia, EditorGravado);
    Despacho::RegistrarEditor(tregEstacao, EditorGravado);
    auto bacia = std::make_unique<TBBacia>();
    bacia->Nome = QStringLiteral("Bacia do Sul");
    EXPECT_TRUE(Despacho::AbrirJanelaRegistro(std::move(bacia)));
    EXPECT_TRUE(Despacho::AbrirJanelaRegistro(std::make_unique<TBEstacao>()));
    EXPECT_FALSE(Despacho::AbrirJanelaRegistro(std::make_unique<TBRio>()));
    EXPECT_FALSE(Despacho::AbrirJanelaRegistro(nullptr));
    // Five calls were made and two records arrived: the basin before its registration, the river
    // and the null record left no trace.
    ASSERT_EQ(g_abertos.size(), 2);
    EXPECT_EQ(g_abertos[0].first, tregBacia);
    EXPECT_TRUE(g_abertos[0].second.contains(QStringLiteral("Bacia do Sul")));
    EXPECT_EQ(g_abertos[1].first, tregEstacao);

    Despacho::RegistrarEditor(tregBacia, nullptr);  // removed again
    EXPECT_FALSE(Despacho::ExisteEditor(tregBacia));
}

TEST_F(DespachoTest, EveryKindWithAnEditorReachesItsOwnWindow)
{
    // One recorder per kind would be the editors; here the record's kind shows where it went.
    for (const auto &a : Despacho::AcoesNovoRegistro())
        Despacho::RegistrarEditor(a.tipo, EditorGravado);
    for (const auto &a : Despacho::AcoesNovoRegistro()) {
        SCOPED_TRACE(a.acao.toStdString());
        // Emptied for each kind, so that entry 0 is the record this very command opened.
        g_abertos.clear();
        EXPECT_TRUE(Despacho::AbrirNovoRegistro(a.tipo)) << a.acao.toStdString();
        ASSERT_EQ(g_abertos.size(), 1);
        EXPECT_EQ(g_abertos[0].first, a.tipo);
    }
    // TearDown knows only a few of these kinds, so the test removes all its editors itself.
    for (const auto &a : Despacho::AcoesNovoRegistro())
        Despacho::RegistrarEditor(a.tipo, nullptr);
    for (const auto &a : Despacho::AcoesNovoRegistro())
        EXPECT_FALSE(Despacho::ExisteEditor(a.tipo));
    // Kinds outside the editor table never get one.
    for (int tipo : {tregMedicaoDescarga, tregNenhum27, tregFichaMonitoramento, tregFichaSecaoMedicao, tregUniaoCotas, 0}) {
        // The registration is dropped silently, so there is nothing to undo afterwards.
        Despacho::RegistrarEditor(tipo, EditorGravado);
        EXPECT_FALSE(Despacho::ExisteEditor(tipo)) << tipo;
    }
}

TEST_F(DespachoTest, ToolAndChartCodesOpenWhatIsRegistered)
{
    EXPECT_FALSE(Despacho::ExecutarFuncao(7));
    Despacho::RegistrarFuncao(7, Funcao7);
    Despacho::RegistrarFuncao(12, Funcao12);  // code 12 never opens anything
    EXPECT_TRUE(Despacho::ExecutarFuncao(7));
    EXPECT_EQ(g_funcao, 7);
    // Reset so that a run of either function by the two refused codes would show.
    g_funcao = 0;
    EXPECT_FALSE(Despacho::ExecutarFuncao(12));
    EXPECT_FALSE(Despacho::ExecutarFuncao(0));
    EXPECT_EQ(g_funcao, 0);

    Despacho::RegistrarGrafico(3, Grafico3);
    Despacho::RegistrarGrafico(6, Grafico6);  // no chart folder carries 6
    EXPECT_TRUE(Despacho::ExisteGrafico(3));
    EXPECT_FALSE(Despacho::ExisteGrafico(6));
    EXPECT_TRUE(Despacho::AbrirGrafico(3));
    EXPECT_EQ(g_grafico, 3);
    EXPECT_FALSE(Despacho::AbrirGrafico(6));
    EXPECT_FALSE(Despacho::AbrirGrafico(99));
    // The value left by chart 3 is unchanged, so neither refused call ran a chart function.
    EXPECT_EQ(g_grafico, 3);
}

TEST_F(DespachoTest, SingleStageReadingOpensAsThePairWhenBothReadingsExist)
{
    // Replaces the program's converter for this test; TearDown puts that one back.
    Despacho::DefinirConversorCotasDuplas(ConversorPar);
    struct Caso {
        int mediaDiaria;
        int estacao;
        TTipoRegistro esperado;
        int conversoes;
    } casos[] = {
        {0, 12345678, tregCotasDuplas, 1},  // both readings: the pair
        {0, 87654321, tregCotas, 1},        // one missing: the single reading
        {1, 12345678, tregCotas, 0},        // daily mean: never converted
    };
    // In the second case MediaDiaria is 0, so ConversorPar is called once; station 87654321 makes
    // it return null, and ConverterParaAbrir must give back the original TBCotas. In the third,
    // MediaDiaria is 1 and the converter is not called at all, although the station has a pair.
    for (const Caso &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        g_conversoes = 0;
        auto cotas = std::make_unique<TBCotas>();
        cotas->MediaDiaria = c.mediaDiaria;
        cotas->EstacaoCodigo = c.estacao;
        // Ownership goes in and comes out again, so a failed conversion must not lose the record:
        // the result is never null in these cases.
        const auto r = Despacho::ConverterParaAbrir(std::move(cotas));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->TipoRegistro(), c.esperado);
        EXPECT_EQ(g_conversoes, c.conversoes);
    }
    // Other kinds are never offered to the converter.
    EXPECT_EQ(Despacho::ConverterParaAbrir(std::make_unique<TBVazoes>())->TipoRegistro(), tregVazoes);
    // This relies on the last case of the loop leaving the counter at 0. If a converted case is
    // put last, reset the counter before this check.
    EXPECT_EQ(g_conversoes, 0);

    // With no converter installed, even a reading that qualifies passes through as it is.
    Despacho::DefinirConversorCotasDuplas(nullptr);
    auto cotas = std::make_unique<TBCotas>();
    cotas->MediaDiaria = 0;
    EXPECT_EQ(Despacho::ConverterParaAbrir(std::move(cotas))->TipoRegistro(), tregCotas);
}

TEST_F(DespachoTest, LoadsTheListedRecordThroughItsStorage)
{
    // CriarArmazenador and CarregarRegistro find the storage by kind through this factory, so it
    // must be registered before either is used. TearDown removes it.
    TDBanco::RegistrarArmazenador(tregTeste, [](TDBanco &b) -> std::unique_ptr<TDRegistro> {
        return std::make_unique<TDTeste>(b);
    });
    QTemporaryDir pasta;
    auto banco = ConexaoArquivo(NovoBancoTeste(pasta));
    {
        TDConsulta q(*banco);
        // The DDL is adapted by turning DOUBLE into REAL. QString(ddl) makes a copy because
        // replace changes the string in place and ddl is const.
        for (const QString &ddl : TDTeste::Ddl())
            q.Executar(QString(ddl).replace(QStringLiteral("DOUBLE"), QStringLiteral("REAL")));
    }
    TBTeste t;
    t.Codigo = 4;
    t.Nome = QStringLiteral("quatro");
    const double id = banco->CriarArmazenador(tregTeste)->Salvar(t);
    const auto r = Despacho::CarregarRegistro(*banco, tregTeste, id);
    ASSERT_TRUE(r);
    EXPECT_EQ(static_cast<const TBTeste &>(*r).Nome, QStringLiteral("quatro"));
    // The two failures differ: an identifier with no row throws, while a kind without storage
    // gives a null pointer. The table holds one row, so id + 1000 cannot exist.
    EXPECT_THROW(Despacho::CarregarRegistro(*banco, tregTeste, id + 1000), TExcecao);  // deleted since listed
    EXPECT_FALSE(Despacho::CarregarRegistro(*banco, tregNenhum27, id));  // no storage for the kind
}

TEST_F(DespachoTest, NewRecordCommandsCreateEmptyRecordsOfTheirKind)
{
    const auto &acoes = Despacho::AcoesNovoRegistro();
    EXPECT_EQ(acoes.first().acao, QStringLiteral("acNovoBacia"));
    EXPECT_EQ(acoes.last().acao, QStringLiteral("acNovoPerfilTransversal"));
    // Kinds and shortcuts seen so far. A repeated kind would give two commands for the same
    // record, and a repeated shortcut would be ambiguous.
    QSet<int> tipos;
    QSet<QString> atalhos;
    for (const auto &a : acoes) {
        SCOPED_TRACE(a.acao.toStdString());
        EXPECT_FALSE(tipos.contains(a.tipo));
        tipos.insert(a.tipo);
        // Several commands may have no shortcut, so empty ones are left out of the duplicate
        // check.
        if (!a.atalho.isEmpty()) {
            EXPECT_FALSE(atalhos.contains(a.atalho.toString())) << "shortcut used twice";
            atalhos.insert(a.atalho.toString());
        }
        const auto r = Despacho::NovoRegistro(a.tipo);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->TipoRegistro(), a.tipo);
        // Identifier 0 marks a record that is not stored yet; a new one also starts in the
        // AREA_NOVO area.
        EXPECT_EQ(r->RegistroID, 0);
        EXPECT_EQ(r->Importado, AREA_NOVO);
        // Its caption, the editor's title: no number for the empty code or CPF.
        EXPECT_FALSE(r->Descricao().contains(QStringLiteral("2147483648"))) << r->Descricao().toStdString();
        EXPECT_TRUE(r->Descricao().startsWith(QStringLiteral(", "))) << r->Descricao().toStdString();
    }
    // Adding or removing a new-record command means changing this count, and the first and last
    // names above if the ends of the list move.
    EXPECT_EQ(acoes.size(), 33);
    // These two kinds start with a station type already chosen. The temporary pointer lives until
    // the end of the full expression, so the reference is valid while the field is read.
    EXPECT_EQ(static_cast<TBEstacao &>(*Despacho::NovoRegistro(tregEstacao)).TipoEstacao, 1);
    EXPECT_EQ(static_cast<TBFichaDescritiva &>(*Despacho::NovoRegistro(tregFichaDescritiva)).TipoEstacao, 1);
    // Kinds with no record class, and numbers outside the kinds, give null instead of an empty
    // record.
    for (int semClasse : {tregMedicaoDescarga, tregNenhum27, tregFichaMonitoramento, tregFichaSecaoMedicao, 0, 101}) {
        SCOPED_TRACE(semClasse);
        EXPECT_FALSE(Despacho::NovoRegistro(semClasse));
    }
}

TEST_F(DespachoTest, NewRecordEnabledForTechniciansWhenTheKindHasAnEditor)
{
    Despacho::RegistrarEditor(tregCotas, EditorGravado);
    TBUsuario u;
    // Both conditions must hold: a reader is refused although tregCotas has an editor, and an
    // administrator is refused for tregVazoes because it has none.
    struct Caso {
        int nivel;
        TTipoRegistro tipo;
        bool habilitado;
    } casos[] = {
        {NIVEL_USUARIO_NENHUM, tregCotas, false}, {NIVEL_USUARIO_LEITOR, tregCotas, false},
        {NIVEL_USUARIO_TECNICO, tregCotas, true}, {NIVEL_USUARIO_ADMINISTRADOR, tregCotas, true},
        {NIVEL_USUARIO_ADMINISTRADOR, tregVazoes, false},  // no editor yet
    };
    for (const Caso &c : casos) {
        u.TipoUsuario = c.nivel;
        EXPECT_EQ(Despacho::NovoRegistroHabilitado(c.tipo, u), c.habilitado) << c.nivel << " " << c.tipo;
    }
    EXPECT_TRUE(Despacho::AbrirNovoRegistro(tregCotas));
    EXPECT_FALSE(Despacho::AbrirNovoRegistro(tregVazoes));
    // Only the kind with an editor got a record through; the refused one added nothing.
    ASSERT_EQ(g_abertos.size(), 1);
    EXPECT_EQ(g_abertos[0].first, tregCotas);
}

TEST_F(DespachoTest, PluginLibraryAndProcedureMissingAreWarned)
{
    // Records the message boxes, so the test can read their text and title.
    TCaixasGravadas caixas;
    // Never connected: both calls fail before a procedure could use it.
    TDBanco banco;
    EXPECT_FALSE(Despacho::ExecutarProcedimento(QStringLiteral("Proc"), QStringLiteral("/nao/existe/libproc.so"), banco));
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem, QStringLiteral("Não foi possível carregar /nao/existe/libproc.so."));
    EXPECT_EQ(caixas.chamadas[0].titulo, QStringLiteral("Procedimentos"));

    // A library that loads but lacks the procedure.
    const QString lib = QStringLiteral("libodbc.so.2");
    EXPECT_FALSE(Despacho::ExecutarProcedimento(QStringLiteral("ProcInexistente"), lib, banco));
    // The list still holds the first warning, so each failed call showed exactly one box.
    ASSERT_EQ(caixas.chamadas.size(), 2);
    EXPECT_EQ(caixas.chamadas[1].mensagem, QStringLiteral("Não foi possível encontrar ProcInexistente em ") + lib
                                               + QLatin1Char('.'));
}
