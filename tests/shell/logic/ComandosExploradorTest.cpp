// The enabling rules of the explorer's commands.
#include "ExploradorTeste.h"

#include "common/CaixasGravadas.h"
#include "common/LocaleTeste.h"
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Excecoes.h"
#include "core/MetaDados.h"
#include "core/Pastas.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/Recurso.h"
#include "shell/logic/ComandosExplorador.h"
#include <QEventLoop>
#include <QLocale>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

// Checks ComandoExploradorHabilitado, which answers from a command name and a TEstadoExplorador
// whether that command is enabled. The first two tests set a few states by hand and pin single
// answers. The last two rest on a second copy of the rules, kept here as predicates and written
// with plain numbers instead of the program's constants. ParaCadaEstado builds a grid of states
// and hands each to a callback, which asks the function under test and, in the last test, compares
// its answer with the predicate's. A changed rule therefore has to be changed in the table here
// too.
TEST(ComandosExplorador, RulesOfTheTable)
{
    TEstadoExplorador e;
    EXPECT_TRUE(ComandoExploradorHabilitado(QStringLiteral("acConectarUsuario"), e));
    // By the table below this command needs level 1, so the refusal also pins that an untouched
    // state carries no logged-in level.
    EXPECT_FALSE(ComandoExploradorHabilitado(QStringLiteral("acNivelAcima"), e));

    // One state is carried through the rest of the test and changed a field or two at a time, so
    // each expectation depends on all the assignments above it. Moving a block changes what it
    // checks.
    e.nivelUsuario = NIVEL_USUARIO_TECNICO;
    e.listaVisivel = e.linhaCorrente = e.selecao = true;
    e.tipoPasta = tpaRegSeries;
    e.tipoObjeto = tregCotas;
    e.pastaAtualSeries = true;
    e.tituloPastaAtual = QStringLiteral("Cotas 2 Leituras");
    // Level, selection and object kind stay the same up to the next check of this command, where
    // it passes; only the folder kind and the title differ. In the table this exact title refuses
    // the Excel export in any folder.
    EXPECT_FALSE(ComandoExploradorHabilitado(QStringLiteral("ExportarExcel"), e));
    e.tipoPasta = tpaRegNovoSeries;
    e.tituloPastaAtual = QStringLiteral("Cotas Médias (novos)");
    EXPECT_TRUE(ComandoExploradorHabilitado(QStringLiteral("ExportarExcel"), e));
    // This rule reads pastaAtualSeries, still set from above, and not the folder kind that has
    // just changed.
    EXPECT_TRUE(ComandoExploradorHabilitado(QStringLiteral("acMudarNivelConsist"), e));
    EXPECT_TRUE(ComandoExploradorHabilitado(QStringLiteral("acExcluirLinhas"), e));

    // SQL Server: "Enviar para Permanentes" only from the new and imported plans.
    e.tipoBanco = tbdOdbcSqlServer;
    // The folder is still tpaRegNovoSeries. Changing nothing but the folder makes the next check
    // pass, so level and selection are already met and the refusal comes from the folder on this
    // database kind.
    EXPECT_FALSE(ComandoExploradorHabilitado(QStringLiteral("acEnviarPermanente"), e));
    e.tipoPasta = tpaRegNovoPlanos;
    EXPECT_TRUE(ComandoExploradorHabilitado(QStringLiteral("acEnviarPermanente"), e));

    // Technicians delete in inventory and series folders only; administrators everywhere
    // (but never the whole query of the users folder).
    EXPECT_FALSE(ComandoExploradorHabilitado(QStringLiteral("acExcluirLinhas"), e));
    e.nivelUsuario = NIVEL_USUARIO_ADMINISTRADOR;
    // Only the level differs from the refusal just above, so the folder limit is shown to bind
    // technicians and not administrators.
    EXPECT_TRUE(ComandoExploradorHabilitado(QStringLiteral("acExcluirLinhas"), e));
    e.tipoPasta = tpaUsuarios;
    EXPECT_TRUE(ComandoExploradorHabilitado(QStringLiteral("acExcluirLinhas"), e));
    EXPECT_FALSE(ComandoExploradorHabilitado(QStringLiteral("acExcluirLinhasConsulta"), e));
    // An administrator with the list shown is still refused, which leaves the folder kind as the
    // deciding field.
    EXPECT_FALSE(ComandoExploradorHabilitado(QStringLiteral("acConsulta"), e));

    // Copy and select need a list with rows.
    e.selecao = e.linhaCorrente = false;
    // The list itself stays visible. Copying lacks its selected rows and selecting all lacks its
    // current row, so both flags have to be cleared for the two refusals.
    EXPECT_FALSE(ComandoExploradorHabilitado(QStringLiteral("acCopiarTexto"), e));
    EXPECT_FALSE(ComandoExploradorHabilitado(QStringLiteral("acSelecionarTudo"), e));
    // A name that has no rule yields false, even for an administrator, rather than an error.
    EXPECT_FALSE(ComandoExploradorHabilitado(QStringLiteral("semNome"), e));
}

// "Reconectar": a server database whose data source is named (connected, its
// connection lost, or a reconnection failed); whoever is logged in, nobody
// included. Never for a database file nor before any database.
TEST(ComandosExplorador, ReconnectingNeedsAServerDatabase)
{
    struct Caso {
        int tipoBanco;
        bool fonteDefinida;
        int nivel;
        bool habilitado;
    } const casos[] = {
        {tbdOdbcSqlServer, true, NIVEL_USUARIO_LEITOR, true},
        {tbdOdbcSqlServer, true, NIVEL_USUARIO_NENHUM, true},
        {tbdOdbcAccess, true, NIVEL_USUARIO_ADMINISTRADOR, true},
        {tbdOdbcOracle, true, NIVEL_USUARIO_TECNICO, true},
        {tbdOdbcSqlServer, false, NIVEL_USUARIO_ADMINISTRADOR, false},
        {tbdArquivoAccess, true, NIVEL_USUARIO_ADMINISTRADOR, false},
        {tbdNenhum, true, NIVEL_USUARIO_ADMINISTRADOR, false},
        {tbdNenhum, false, NIVEL_USUARIO_NENHUM, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.tipoBanco << '/' << c.fonteDefinida << '/' << c.nivel);
        // A fresh state per case keeps the fields not listed in Caso at their defaults, so nothing
        // carries over from the case before.
        TEstadoExplorador e;
        e.tipoBanco = c.tipoBanco;
        e.fonteDefinida = c.fonteDefinida;
        e.nivelUsuario = c.nivel;
        EXPECT_EQ(ComandoExploradorHabilitado(QStringLiteral("acReconectar"), e), c.habilitado);
    }
}

namespace {

// The enabling table of the explorer as written for its users: R, T, A the
// user's levels 1, 2, 3 and up; V the record list shown, C a current row, Sel
// selected rows; K the selected folder's kind, O the current folder's object
// kind, DB the database kind. Kept apart from the rules under test.
struct TRegraTabela {
    // Converted with fromLatin1 wherever it is used, so a name here must stay within Latin-1.
    const char *acao;
    std::function<bool(const TEstadoExplorador &)> habilitada;
};

// True when v is one of the listed values; an empty list gives false.
bool Em(int v, std::initializer_list<int> c)
{
    return std::find(c.begin(), c.end(), v) != c.end();
}

// Builds the table on the first call and returns the same object afterwards, which matters because
// the sweep asks for it once per state. The helper predicates are static so that the captureless
// lambdas in the table can call them.
const std::vector<TRegraTabela> &TabelaExplorador()
{
    using E = const TEstadoExplorador &;
    // The levels are cumulative: level 3 satisfies R, T and A, level 2 satisfies R and T, level 0
    // none of them.
    static const auto R = [](E e) { return e.nivelUsuario >= 1; };
    static const auto T = [](E e) { return e.nivelUsuario >= 2; };
    static const auto A = [](E e) { return e.nivelUsuario >= 3; };
    static const auto V = [](E e) { return e.listaVisivel; };
    // C and Sel each include V but not each other: a list may have selected rows and no current
    // row, and the sweep contains that case.
    static const auto C = [](E e) { return e.listaVisivel && e.linhaCorrente; };
    static const auto Sel = [](E e) { return e.listaVisivel && e.selecao; };
    static const auto exportarConsulta = [](E e) { return R(e) && Em(e.tipoPasta, {2, 3, 4, 6, 7, 9, 10, 12, 13, 18}); };
    // Narrower than the plain export in both folder and object kind. Level 1, folder 7, object 9
    // and the title "Cotas Médias" enable it; the same state titled "Cotas 2 Leituras" does not.
    static const auto exportarConsultaExcel = [](E e) {
        return R(e) && Em(e.tipoPasta, {4, 7, 10, 18}) && Em(e.tipoObjeto, {9, 11, 12, 13, 15, 25})
            && e.tituloPastaAtual != QStringLiteral("Cotas 2 Leituras");
    };
    // Same folders as the Excel export, but it needs level 2, ignores the title and also accepts
    // object kinds 10, 14 and 16.
    static const auto atualizarEstatistica = [](E e) {
        return T(e) && Em(e.tipoPasta, {4, 7, 10, 18}) && Em(e.tipoObjeto, {9, 10, 11, 12, 13, 14, 15, 16, 25});
    };
    // In folder 5 level 2 is refused and level 3 accepted. The exception for folder 17 is not
    // here; the whole-query deletion adds it in its own entry.
    static const auto exclui = [](E e) { return A(e) || (T(e) && Em(e.tipoPasta, {3, 4, 6, 7, 9, 10, 12, 13})); };
    static const auto incorpora = [](E e) { return T(e) && Em(e.tipoPasta, {5, 6, 7, 8, 9, 10, 18}); };
    // The order of the entries is free, since the name check sorts both lists. At the levels
    // swept, 0 to 3, the mmiImportar condition gives the same answers as T.
    static const std::vector<TRegraTabela> tabela = {
        {"acNovoBanco", R},
        {"acConectarBanco", [](E) { return true; }},
        {"acConectarUsuario", [](E) { return true; }},
        {"acDesconectarUsuario", R},
        {"acReconectar", [](E e) { return e.fonteDefinida && Em(e.tipoBanco, {2, 3, 4}); }},
        {"acNovoUsuario", A},
        {"acAbrir", [](E e) { return C(e) && R(e); }},
        {"acExportar", [](E e) { return Sel(e) && exportarConsulta(e); }},
        {"acExportarConsulta", exportarConsulta},
        {"ExportarExcel", [](E e) { return Sel(e) && exportarConsultaExcel(e); }},
        {"ExportarConsultaExcel", exportarConsultaExcel},
        {"acImportar", R},
        {"mmiImportar", [](E e) { return e.nivelUsuario != 0 && e.nivelUsuario != 1; }},
        {"acImportarPELVORIN", T},
        {"mmiImportarAutomatico", T},
        {"AcImportarFunceme", T},
        {"AcImportarDAEE", T},
        {"ImportarColunas", T},
        {"AcImportarOndrava", A},
        {"acRelatorio", [](E) { return true; }},
        {"acConfigurarImpressao", R},
        {"acVisualizarImpressao", [](E e) { return V(e) && R(e); }},
        {"acImprimir", [](E e) { return V(e) && R(e); }},
        {"acCopiarTexto", [](E e) { return Sel(e) && R(e); }},
        {"acCopiarTextoPara", [](E e) { return Sel(e) && R(e); }},
        {"acExcluirLinhas", [](E e) { return Sel(e) && exclui(e); }},
        {"acExcluirLinhasConsulta", [](E e) { return V(e) && e.tipoPasta != 17 && exclui(e); }},
        {"acLimparLixeira", [](E e) { return V(e) && T(e) && Em(e.tipoPasta, {12, 13}); }},
        {"acSelecionarTudo", [](E e) { return C(e) && R(e); }},
        {"acMudarNivelConsist", [](E e) { return Sel(e) && T(e) && e.pastaAtualSeries; }},
        {"AcAtualizarStatusSelecionados",
         [](E e) { return Sel(e) && T(e) && e.pastaAtualSeries && Em(e.tipoObjeto, {9, 10, 11, 12, 25, 27}); }},
        {"acAtualizarEstatisticaSel", [](E e) { return Sel(e) && atualizarEstatistica(e); }},
        {"acAtualizarEstatistica", atualizarEstatistica},
        {"acEnviarPermanente",
         [](E e) {
             // Folders 5 and 8 pass on every database kind, the others on all but 3. With rows
             // selected at level 2, folder 7 on database 3 is refused, while folder 8 on 3 and
             // folder 7 on 2 are accepted.
             return Sel(e) && T(e)
                 && (Em(e.tipoPasta, {5, 8}) || (Em(e.tipoPasta, {6, 7, 9, 10, 18}) && e.tipoBanco != 3));
         }},
        {"acEnviarImportados", [](E e) { return Sel(e) && T(e) && Em(e.tipoPasta, {2, 3, 4, 5, 6, 7, 18}); }},
        {"acEnviarNovos", [](E e) { return Sel(e) && T(e) && Em(e.tipoPasta, {2, 3, 4, 8, 9, 10, 18}); }},
        {"acEnviarTemporario", [](E e) { return Sel(e) && T(e) && Em(e.tipoPasta, {4, 7, 10}); }},
        {"acRestaurar", [](E e) { return Sel(e) && T(e) && Em(e.tipoPasta, {12, 13}); }},
        {"acTituloPasta", R},
        {"acNivelAcima", R},
        {"acEstrutura", R},
        {"acOpcoes", R},
        {"acNovoRegistro", T},
        {"acPreencherBrancos", [](E e) { return Sel(e) && incorpora(e); }},
        {"acSubstituirRegistros", [](E e) { return Sel(e) && incorpora(e); }},
        {"acPreencherBrancosConsulta", incorpora},
        {"acSubstituirRegistrosConsulta", incorpora},
        {"acConsulta", [](E e) { return V(e) && R(e) && Em(e.tipoPasta, {2, 3, 4, 6, 7, 9, 10, 12, 13, 18}); }},
    };
    return tabela;
}

// Every state the rules read: each level, list shown or not with or without
// a current row and a selection, every folder kind, the object kinds the
// rules name and one they do not, both sorts of title, every database kind,
// a series folder or not, a data source named or not.
template <typename F>
void ParaCadaEstado(F &&f)
{
    // Five of the eight combinations: a hidden list is never paired with a current row or a
    // selection.
    struct TLista {
        bool v, c, s;
    } const listas[] = {{false, false, false}, {true, false, false}, {true, true, false}, {true, false, true},
                        {true, true, true}};
    // A rule that starts to name another object kind needs that kind added here, or the sweep will
    // not exercise it.
    const int objetos[] = {0, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 25, 27, 35};
    const QString titulos[] = {QStringLiteral("Cotas 2 Leituras"), QStringLiteral("Cotas Médias")};
    // The loops give 4 x 5 x 19 x 14 x 2 x 5 x 2 x 2 = 212,800 states, so work done in the
    // callback is multiplied by that. The bounds are literal: a new level, folder or database kind
    // must extend them.
    for (int nivel = 0; nivel <= 3; ++nivel)
        for (const TLista &l : listas)
            for (int k = 0; k <= 18; ++k)
                for (int o : objetos)
                    for (const QString &titulo : titulos)
                        for (int banco = 0; banco <= 4; ++banco)
                            for (bool series : {false, true})
                                for (bool fonte : {false, true}) {
                                    TEstadoExplorador e;
                                    e.nivelUsuario = nivel;
                                    e.listaVisivel = l.v;
                                    e.linhaCorrente = l.c;
                                    e.selecao = l.s;
                                    e.tipoPasta = k;
                                    e.tipoObjeto = o;
                                    e.tituloPastaAtual = titulo;
                                    e.tipoBanco = banco;
                                    e.pastaAtualSeries = series;
                                    e.fonteDefinida = fonte;
                                    // Called as an lvalue and not forwarded, because the same
                                    // callable is used again for the next state.
                                    f(e);
                                }
}

QString Descrever(const TEstadoExplorador &e)
{
    // The arguments must follow the order of the markers. Qt reads %10 as marker ten, not as %1
    // followed by a zero, and the flags print as 0 or 1.
    return QStringLiteral("nível %1, V%2 C%3 S%4, K %5, O %6, título \"%7\", DB %8, séries %9, fonte %10")
        .arg(e.nivelUsuario)
        .arg(e.listaVisivel)
        .arg(e.linhaCorrente)
        .arg(e.selecao)
        .arg(e.tipoPasta)
        .arg(e.tipoObjeto)
        .arg(e.tituloPastaAtual)
        .arg(e.tipoBanco)
        .arg(e.pastaAtualSeries)
        .arg(e.fonteDefinida);
}

}  // namespace

// The rules name the same commands as the table, each of them enabled in
// some state: no command is left out, none stays disabled for everybody.
TEST(ComandosExplorador, EveryCommandHasARuleAndSomeStateEnablesIt)
{
    QStringList daTabela;
    for (const TRegraTabela &r : TabelaExplorador())
        daTabela << QString::fromLatin1(r.acao);
    QStringList acoes = AcoesExplorador();
    // The set collapses repeated names, so a duplicate makes the list longer than the set.
    EXPECT_EQ(acoes.size(), QSet<QString>(acoes.begin(), acoes.end()).size()) << "a command listed twice";
    acoes.sort();
    daTabela.sort();
    // Equal only if both sides hold the same names the same number of times, so a name missing
    // from either side fails here.
    EXPECT_EQ(acoes, daTabela);

    // Gathers over the whole sweep each command that was enabled at least once; one state is
    // enough.
    QSet<QString> habilitadas;
    ParaCadaEstado([&](const TEstadoExplorador &e) {
        for (const QString &a : AcoesExplorador())
            if (ComandoExploradorHabilitado(a, e))
                habilitadas.insert(a);
    });
    for (const QString &a : AcoesExplorador())
        EXPECT_TRUE(habilitadas.contains(a)) << a.toStdString() << " is never enabled";
}

// Each command, for every user level and every state its rule reads, is
// enabled exactly when the table says so.
TEST(ComandosExplorador, EveryCommandFollowsTheTableForEveryLevelAndState)
{
    QStringList divergencias;
    // With the table's 48 entries this reaches 212,800 x 48 = 10,214,400.
    long comparacoes = 0;
    ParaCadaEstado([&](const TEstadoExplorador &e) {
        for (const TRegraTabela &r : TabelaExplorador()) {
            const QString acao = QString::fromLatin1(r.acao);
            const bool esperado = r.habilitada(e);
            ++comparacoes;
            // The state is described only for a mismatch, and at most 20 are kept so a broadly
            // wrong rule still gives a readable failure. The comparison goes on past the cap, and
            // one kept entry is enough to fail the test.
            if (ComandoExploradorHabilitado(acao, e) != esperado && divergencias.size() < 20)
                divergencias << acao + QStringLiteral(" should be ") + (esperado ? QStringLiteral("enabled")
                                                                                  : QStringLiteral("disabled"))
                                    + QStringLiteral(" at ") + Descrever(e);
        }
    });
    // Without this, an empty table or sweep would leave the mismatch list empty and the test would
    // pass having compared nothing.
    EXPECT_GT(comparacoes, 0);
    EXPECT_TRUE(divergencias.isEmpty()) << divergencias.join(QLatin1Char('\n')).toStdString();
}
