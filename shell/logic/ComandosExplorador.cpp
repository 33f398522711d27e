#include "shell/logic/ComandosExplorador.h"

#include "core/Constantes.h"
#include "data/DBanco.h"

#include <initializer_list>

namespace {
bool Em(int v, std::initializer_list<int> c)
{
    for (int x : c)
        if (x == v)
            return true;
    return false;
}
}  // namespace

bool ComandoExploradorHabilitado(const QString &a, const TEstadoExplorador &e)
{
    const bool R = e.nivelUsuario >= NIVEL_USUARIO_LEITOR;
    const bool T = e.nivelUsuario >= NIVEL_USUARIO_TECNICO;
    const bool A = e.nivelUsuario >= NIVEL_USUARIO_ADMINISTRADOR;
    const bool V = e.listaVisivel;
    const bool C = V && e.linhaCorrente;
    const bool S = V && e.selecao;
    const int K = e.tipoPasta;
    const int O = e.tipoObjeto;

    const auto exportarConsultaExcel = [&] {
        return R && Em(K, {4, 7, 10, 18}) && Em(O, {9, 11, 12, 13, 15, 25}) &&
               e.tituloPastaAtual != QStringLiteral("Cotas 2 Leituras");
    };
    const auto atualizarEstatistica = [&] {
        return T && Em(K, {4, 7, 10, 18}) && Em(O, {9, 10, 11, 12, 13, 14, 15, 16, 25});
    };
    const auto exportarConsulta = [&] { return R && Em(K, {2, 3, 4, 6, 7, 9, 10, 12, 13, 18}); };
    const auto exclui = [&] { return A || (T && Em(K, {3, 4, 6, 7, 9, 10, 12, 13})); };

    if (a == QLatin1String("acConectarBanco") || a == QLatin1String("acConectarUsuario") ||
        a == QLatin1String("acRelatorio"))
        return true;
    // A new database file is made by any logged-in user; without a user only
    // the two connect commands are enabled.
    if (a == QLatin1String("acNovoBanco"))
        return R;
    // The menu entry of the import: neither level 0 nor level 1.
    if (a == QLatin1String("mmiImportar"))
        return T;
    if (a == QLatin1String("acDesconectarUsuario") || a == QLatin1String("acImportar") ||
        a == QLatin1String("acConfigurarImpressao") || a == QLatin1String("acNivelAcima") ||
        a == QLatin1String("acOpcoes") || a == QLatin1String("acEstrutura") || a == QLatin1String("acTituloPasta"))
        return R;
    // Reopening the server connection: a server database (any level: the
    // same account is asked for again, or another one after a logout).
    if (a == QLatin1String("acReconectar"))
        return e.fonteDefinida && Em(e.tipoBanco, {tbdOdbcAccess, tbdOdbcSqlServer, tbdOdbcOracle});
    if (a == QLatin1String("acNovoUsuario") || a == QLatin1String("AcImportarOndrava"))
        return A;
    if (a == QLatin1String("acAbrir") || a == QLatin1String("acSelecionarTudo"))
        return C && R;
    if (a == QLatin1String("acExportarConsulta"))
        return exportarConsulta();
    if (a == QLatin1String("ExportarConsultaExcel"))
        return exportarConsultaExcel();
    if (a == QLatin1String("acAtualizarEstatistica"))
        return atualizarEstatistica();
    if (a == QLatin1String("ExportarExcel"))
        return S && exportarConsultaExcel();
    if (a == QLatin1String("acAtualizarEstatisticaSel"))
        return S && atualizarEstatistica();
    if (a == QLatin1String("acExportar"))
        return S && exportarConsulta();
    if (a == QLatin1String("acEnviarPermanente"))
        return S && T && (Em(K, {5, 8}) || (Em(K, {6, 7, 9, 10, 18}) && e.tipoBanco != tbdOdbcSqlServer));
    if (a == QLatin1String("acEnviarNovos"))
        return S && T && Em(K, {2, 3, 4, 8, 9, 10, 18});
    if (a == QLatin1String("acEnviarImportados"))
        return S && T && Em(K, {2, 3, 4, 5, 6, 7, 18});
    if (a == QLatin1String("acEnviarTemporario"))
        return S && T && Em(K, {4, 7, 10});
    if (a == QLatin1String("ImportarColunas") || a == QLatin1String("acImportarPELVORIN") ||
        a == QLatin1String("AcImportarFunceme") || a == QLatin1String("AcImportarDAEE") ||
        a == QLatin1String("acNovoRegistro"))
        return T;
    if (a == QLatin1String("acVisualizarImpressao") || a == QLatin1String("acImprimir"))
        return V && R;
    if (a == QLatin1String("acCopiarTexto") || a == QLatin1String("acCopiarTextoPara"))
        return S && R;
    if (a == QLatin1String("acExcluirLinhas"))
        return S && exclui();
    if (a == QLatin1String("acExcluirLinhasConsulta"))
        return V && K != 17 && exclui();
    if (a == QLatin1String("acLimparLixeira"))
        return V && T && Em(K, {12, 13});
    if (a == QLatin1String("acRestaurar"))
        return S && T && Em(K, {12, 13});
    if (a == QLatin1String("acMudarNivelConsist"))
        return S && T && e.pastaAtualSeries;
    if (a == QLatin1String("AcAtualizarStatusSelecionados"))
        return S && T && e.pastaAtualSeries && Em(O, {9, 10, 11, 12, 25, 27});
    if (a == QLatin1String("acPreencherBrancos") || a == QLatin1String("acSubstituirRegistros"))
        return S && T && Em(K, {5, 6, 7, 8, 9, 10, 18});
    if (a == QLatin1String("acPreencherBrancosConsulta") || a == QLatin1String("acSubstituirRegistrosConsulta"))
        return T && Em(K, {5, 6, 7, 8, 9, 10, 18});
    if (a == QLatin1String("acConsulta"))
        return V && R && Em(K, {2, 3, 4, 6, 7, 9, 10, 12, 13, 18});
    return false;
}

const QStringList &AcoesExplorador()
{
    static const QStringList acoes = {
        // Sistema
        QStringLiteral("acNovoBanco"), QStringLiteral("acConectarBanco"), QStringLiteral("acConectarUsuario"),
        QStringLiteral("acDesconectarUsuario"), QStringLiteral("acReconectar"), QStringLiteral("acNovoUsuario"),
        QStringLiteral("acAbrir"), QStringLiteral("acExportar"), QStringLiteral("acExportarConsulta"),
        QStringLiteral("ExportarExcel"), QStringLiteral("ExportarConsultaExcel"), QStringLiteral("acImportar"),
        QStringLiteral("mmiImportar"), QStringLiteral("acImportarPELVORIN"), QStringLiteral("AcImportarFunceme"),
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
