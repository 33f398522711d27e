/*
 * Decides which explorer commands are enabled and lists the names of those commands. The decision
 * takes a snapshot of the explorer's state, reduces it to a few conditions on user level, folder
 * kind, record kind and list state, then matches the action name against one branch after another.
 * No window or database is touched and nothing is kept between calls, so the answer is only as
 * current as the snapshot. The name list and the branches hold the same strings and have to be
 * changed together.
 */
#include "shell/logic/ComandosExplorador.h"

#include "core/Conjuntos.h"
#include "core/Constantes.h"
#include "core/Pastas.h"
#include "data/DBanco.h"

#include <initializer_list>

// Each name appears in a single branch, so the order of the branches does not affect the result.
// The match is exact and case-sensitive: some names begin with "ac", others with "Ac", "mmi" or no
// prefix, and must be kept as spelled.
bool ComandoExploradorHabilitado(const QString &a, const TEstadoExplorador &e)
{
    // The level tests are thresholds, not equalities: a level that reaches a higher constant also
    // passes the tests of the lower ones.
    const bool leitor = e.nivelUsuario >= NIVEL_USUARIO_LEITOR;
    const bool tecnico = e.nivelUsuario >= NIVEL_USUARIO_TECNICO;
    const bool administrador = e.nivelUsuario >= NIVEL_USUARIO_ADMINISTRADOR;
    const bool lista = e.listaVisivel;
    // A current row or selection counts only while the list is visible, so a value left over from
    // a hidden list enables nothing.
    const bool linhaCorrente = lista && e.linhaCorrente;
    const bool selecao = lista && e.selecao;
    const int pasta = e.tipoPasta;    // the selected node's folder kind (tpa*)
    const int objeto = e.tipoObjeto;  // the record kind of the current folder (treg*)

    // The folders of each kind of record in every area.
    const bool pastaSeries = Em(pasta, {tpaRegSeries, tpaRegNovoSeries, tpaRegImpSeries, tpaRegTempSeries});
    // The bin's series folder is counted here and not in pastaSeries, which keeps statistics and
    // the Excel export off for deleted series.
    const bool pastaLixeira = Em(pasta, {tpaRegExcInventario, tpaRegExcSeries});
    // Records of the new, imported and temporary areas: they wait to be sent on.
    const bool pastaAEnviar = Em(pasta, {tpaRegNovoPlanos, tpaRegNovoInventario, tpaRegNovoSeries, tpaRegImpPlanos,
                                         tpaRegImpInventario, tpaRegImpSeries, tpaRegTempSeries});
    // Every record folder but the plans of the new, imported and bin areas.
    const bool pastaConsultavel = Em(pasta, {tpaRegPlanos, tpaRegInventario, tpaRegSeries, tpaRegNovoInventario,
                                             tpaRegNovoSeries, tpaRegImpInventario, tpaRegImpSeries,
                                             tpaRegExcInventario, tpaRegExcSeries, tpaRegTempSeries});
    // The daily, hourly and two-reading series the statistics command knows.
    const bool objetoComEstatisticas = Em(objeto, {tregCotas, tregCotasDuplas, tregCotas24, tregVazoes, tregChuvas,
                                                   tregChuvas2, tregChuvas24, tregClima, tregVazoes24});

    // The record kind alone does not settle this: a folder titled exactly "Cotas 2 Leituras" is
    // refused even when its kind is in the list. The kinds are also fewer than for statistics:
    // tregCotasDuplas, tregChuvas2 and tregClima are missing. The selection is left to the caller,
    // because one of the two Excel commands works without it.
    const auto exportarConsultaExcel = [&] {
        return leitor && pastaSeries
               && Em(objeto, {tregCotas, tregCotas24, tregVazoes, tregChuvas, tregChuvas24, tregVazoes24})
               && e.tituloPastaAtual != QStringLiteral("Cotas 2 Leituras");
    };
    const auto atualizarEstatistica = [&] { return tecnico && pastaSeries && objetoComEstatisticas; };
    const auto exportarConsulta = [&] { return leitor && pastaConsultavel; };
    // The administrator deletes anywhere; a technician outside the plans and the users.
    const auto exclui = [&] {
        // An administrator passes with no folder test at all, so any folder limit that must bind
        // administrators too belongs in the branch that calls this.
        return administrador
               || (tecnico && Em(pasta, {tpaRegInventario, tpaRegSeries, tpaRegNovoInventario, tpaRegNovoSeries,
                                         tpaRegImpInventario, tpaRegImpSeries, tpaRegExcInventario, tpaRegExcSeries}));
    };

    // These ignore the state entirely and stay enabled at level 0.
    if (a == QLatin1String("acConectarBanco") || a == QLatin1String("acConectarUsuario") ||
        a == QLatin1String("acRelatorio"))
        return true;
    // A new database file is made by any logged-in user; without a user only
    // the two connect commands are enabled.
    if (a == QLatin1String("acNovoBanco"))
        return leitor;
    // The menu entry of the import: neither level 0 nor level 1.
    if (a == QLatin1String("mmiImportar"))
        return tecnico;
    if (a == QLatin1String("acDesconectarUsuario") || a == QLatin1String("acImportar") ||
        a == QLatin1String("acConfigurarImpressao") || a == QLatin1String("acNivelAcima") ||
        a == QLatin1String("acOpcoes") || a == QLatin1String("acEstrutura") || a == QLatin1String("acTituloPasta"))
        return leitor;
    // Reopening the server connection: a server database (any level: the
    // same account is asked for again, or another one after a logout).
    if (a == QLatin1String("acReconectar"))
        return e.fonteDefinida && Em(e.tipoBanco, {tbdOdbcAccess, tbdOdbcSqlServer, tbdOdbcOracle});
    // This import asks for an administrator, while the other import commands further down ask only
    // for a technician.
    if (a == QLatin1String("acNovoUsuario") || a == QLatin1String("AcImportarOndrava"))
        return administrador;
    if (a == QLatin1String("acAbrir") || a == QLatin1String("acSelecionarTudo"))
        return linhaCorrente && leitor;
    if (a == QLatin1String("acExportarConsulta"))
        return exportarConsulta();
    if (a == QLatin1String("ExportarConsultaExcel"))
        return exportarConsultaExcel();
    if (a == QLatin1String("acAtualizarEstatistica"))
        return atualizarEstatistica();
    // Same conditions as ExportarConsultaExcel plus a selection; acAtualizarEstatisticaSel and
    // acExportar extend their own counterparts in the same way.
    if (a == QLatin1String("ExportarExcel"))
        return selecao && exportarConsultaExcel();
    if (a == QLatin1String("acAtualizarEstatisticaSel"))
        return selecao && atualizarEstatistica();
    if (a == QLatin1String("acExportar"))
        return selecao && exportarConsulta();
    // Plans can be sent from any type of database, inventory and series not from SQL Server. For
    // example, a technician with rows selected in tpaRegNovoSeries gets true on tbdOdbcOracle and
    // false on tbdOdbcSqlServer, while tpaRegNovoPlanos gives true on both.
    if (a == QLatin1String("acEnviarPermanente"))
        return selecao && tecnico
               && (Em(pasta, {tpaRegNovoPlanos, tpaRegImpPlanos})
                   || (Em(pasta, {tpaRegNovoInventario, tpaRegNovoSeries, tpaRegImpInventario, tpaRegImpSeries,
                                  tpaRegTempSeries})
                       && e.tipoBanco != tbdOdbcSqlServer));
    // The source folders leave out the destination's own area and the bin; the next two commands
    // follow the same rule.
    if (a == QLatin1String("acEnviarNovos"))
        return selecao && tecnico
               && Em(pasta, {tpaRegPlanos, tpaRegInventario, tpaRegSeries, tpaRegImpPlanos, tpaRegImpInventario,
                             tpaRegImpSeries, tpaRegTempSeries});
    if (a == QLatin1String("acEnviarImportados"))
        return selecao && tecnico
               && Em(pasta, {tpaRegPlanos, tpaRegInventario, tpaRegSeries, tpaRegNovoPlanos, tpaRegNovoInventario,
                             tpaRegNovoSeries, tpaRegTempSeries});
    // Only series folders qualify, since the temporary area has no plans or inventory among the
    // folder kinds used here.
    if (a == QLatin1String("acEnviarTemporario"))
        return selecao && tecnico && Em(pasta, {tpaRegSeries, tpaRegNovoSeries, tpaRegImpSeries});
    if (a == QLatin1String("ImportarColunas") || a == QLatin1String("acImportarPELVORIN") ||
        a == QLatin1String("mmiImportarAutomatico") ||
        a == QLatin1String("AcImportarFunceme") || a == QLatin1String("AcImportarDAEE") ||
        a == QLatin1String("acNovoRegistro"))
        return tecnico;
    if (a == QLatin1String("acVisualizarImpressao") || a == QLatin1String("acImprimir"))
        return lista && leitor;
    if (a == QLatin1String("acCopiarTexto") || a == QLatin1String("acCopiarTextoPara"))
        return selecao && leitor;
    if (a == QLatin1String("acExcluirLinhas"))
        return selecao && exclui();
    // Works without a selection, so the users folder is barred here explicitly, even for an
    // administrator, whom exclui() would let through.
    if (a == QLatin1String("acExcluirLinhasConsulta"))
        return lista && pasta != tpaUsuarios && exclui();
    if (a == QLatin1String("acLimparLixeira"))
        return lista && tecnico && pastaLixeira;
    if (a == QLatin1String("acRestaurar"))
        return selecao && tecnico && pastaLixeira;
    if (a == QLatin1String("acMudarNivelConsist"))
        return selecao && tecnico && e.pastaAtualSeries;
    // Narrower than acMudarNivelConsist: with a series folder current and tregChuvas as its kind,
    // that command is enabled and this one is not.
    if (a == QLatin1String("AcAtualizarStatusSelecionados"))
        return selecao && tecnico && e.pastaAtualSeries
               && Em(objeto, {tregCotas, tregCotasDuplas, tregCotas24, tregVazoes, tregVazoes24, tregNenhum27});
    if (a == QLatin1String("acPreencherBrancos") || a == QLatin1String("acSubstituirRegistros"))
        return selecao && tecnico && pastaAEnviar;
    // Unlike the pair above, these need neither a selection nor a visible list.
    if (a == QLatin1String("acPreencherBrancosConsulta") || a == QLatin1String("acSubstituirRegistrosConsulta"))
        return tecnico && pastaAEnviar;
    if (a == QLatin1String("acConsulta"))
        return lista && leitor && pastaConsultavel;
    // An unknown name is disabled, so a new command stays off until it has a branch here.
    return false;
}

// Names are grouped by menu. Every one has a branch in ComandoExploradorHabilitado; one added only
// here would always be reported as disabled.
const QStringList &AcoesExplorador()
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid for callers.
    static const QStringList acoes = {
        // Sistema
        QStringLiteral("acNovoBanco"), QStringLiteral("acConectarBanco"), QStringLiteral("acConectarUsuario"),
        QStringLiteral("acDesconectarUsuario"), QStringLiteral("acReconectar"), QStringLiteral("acNovoUsuario"),
        QStringLiteral("acAbrir"), QStringLiteral("acExportar"), QStringLiteral("acExportarConsulta"),
        QStringLiteral("ExportarExcel"), QStringLiteral("ExportarConsultaExcel"), QStringLiteral("acImportar"),
        QStringLiteral("mmiImportar"), QStringLiteral("acImportarPELVORIN"), QStringLiteral("mmiImportarAutomatico"),
        QStringLiteral("AcImportarFunceme"),
        QStringLiteral("AcImportarDAEE"), QStringLiteral("ImportarColunas"), QStringLiteral("AcImportarOndrava"),
        QStringLiteral("acRelatorio"), QStringLiteral("acConfigurarImpressao"), QStringLiteral("acVisualizarImpressao"),
        QStringLiteral("acImprimir"),
        // Editar
        QStringLiteral("acCopiarTexto"), QStringLiteral("acCopiarTextoPara"), QStringLiteral("acExcluirLinhas"),
        QStringLiteral("acExcluirLinhasConsulta"), QStringLiteral("acLimparLixeira"), QStringLiteral("acSelecionarTudo"),
        QStringLiteral("acMudarNivelConsist"), QStringLiteral("AcAtualizarStatusSelecionados"),
        QStringLiteral("acAtualizarEstatisticaSel"), QStringLiteral("acAtualizarEstatistica"),
        QStringLiteral("acEnviarPermanente"), QStringLiteral("acEnviarImportados"), QStringLiteral("acEnviarNovos"),
        QStringLiteral("acEnviarTemporario"), QStringLiteral("acRestaurar"),
        // Exibir
        QStringLiteral("acTituloPasta"), QStringLiteral("acNivelAcima"), QStringLiteral("acEstrutura"),
        QStringLiteral("acOpcoes"),
        // Registros
        QStringLiteral("acNovoRegistro"), QStringLiteral("acPreencherBrancos"), QStringLiteral("acSubstituirRegistros"),
        QStringLiteral("acPreencherBrancosConsulta"), QStringLiteral("acSubstituirRegistrosConsulta"),
        QStringLiteral("acConsulta"),
    };
    return acoes;
}
