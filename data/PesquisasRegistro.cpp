// The searches of a storage class built from a user's criteria (list,
// identifiers, count, first rows) and the repeated-record query, and the
// searches run with them.

#include "data/DArmazenador.h"

#include "core/Acompanhamento.h"
#include "core/Datas.h"
#include "core/MetaDados.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/DDialeto.h"
#include "data/DDriver.h"
#include "data/DMapaColunas.h"
#include "data/DefinicaoEsquema.h"
#include "data/ExcecoesDados.h"

#include <QSet>

#include <algorithm>
#include <cmath>

// The one place where a search is built. The text and the parameters are asked for through
// separate methods, each building the command again from the criteria, so the same criteria must
// go to both for the placeholders to match.
TDConsultaSQL TDRegistro::ComandoPesquisa(const TCriterios &criterios, bool soIdentificadores)
{
    TDConsultaSQL comando(m_banco);
    comando.DefinirTabela(FontePesquisa());
    for (const TBItemConsulta &item : criterios)
        comando.AdicionarCriterio(item);
    // An empty column list is left empty, so asking for identifiers alone does not turn a command
    // that selects nothing into one that selects something.
    if (soIdentificadores && !comando.ColunasSelecao.isEmpty())
        comando.ColunasSelecao = QStringList{QStringLiteral("RegistroID")};
    return comando;
}

QString TDRegistro::MontarPesquisa(const TCriterios &criterios) { return ComandoPesquisa(criterios, false).Texto(); }

TSqlParametros TDRegistro::MontarPesquisaParametros(const TCriterios &criterios)
{
    return ComandoPesquisa(criterios, false).Parametros();
}

QString TDRegistro::MontarPesquisaIdentificadores(const TCriterios &criterios)
{
    return ComandoPesquisa(criterios, true).Texto();
}

TSqlParametros TDRegistro::MontarPesquisaIdentificadoresParametros(const TCriterios &criterios)
{
    return ComandoPesquisa(criterios, true).Parametros();
}

namespace {

// An item without a condition only shows or orders a column, and so has no say in which rows are
// found.
bool TemCondicao(const TBItemConsulta &item)
{
    return !item.Igual.isEmpty() || !item.MaiorIgual.isEmpty() || !item.MenorIgual.isEmpty() ||
           !item.Contem.isEmpty() || item.Vazio || item.NaoVazio;
}

}  // namespace

// Writes the identifier search on the main table alone, without the joins of the search view. An
// empty result means the table cannot answer by itself, and callers then fall back or give up.
TSqlParametros TDRegistro::IdentificadoresDaTabela(const TCriterios &criterios)
{
    const QString tabela = TabelaPrincipal();
    if (FontePesquisa().compare(VisaoBuscaMedicao(tabela), Qt::CaseInsensitive) != 0)
        return {};
    // Only conditions count here: a column of a joined table that is merely shown does not stop
    // the table from answering, but a condition on it does.
    for (const TBItemConsulta &item : criterios)
        if (TemCondicao(item) && !ColunaPropriaBuscaMedicao(tabela, MetaDados().Dado(item.DadoID).Campo.trimmed()))
            return {};
    TDConsultaSQL comando(m_banco);
    comando.DefinirTabela(tabela);
    for (const TBItemConsulta &item : criterios)
        if (TemCondicao(item))
            comando.AdicionarCriterio(item);
    comando.ColunasSelecao = QStringList{QStringLiteral("RegistroID")};
    // No sort may remain: PrimeirasLinhasParametros appends its own ORDER BY right after this
    // text, and a count needs none.
    comando.Ordem.clear();
    return comando.Parametros();
}

// Counts through the view, or through the table alone when the joins are found neutral, that is,
// when they leave the rows as the table has them. The choice is made inside the statement, as it
// runs.
TSqlParametros TDRegistro::MontarContagemParametros(const TCriterios &criterios)
{
    const TSqlParametros visao = MontarPesquisaIdentificadoresParametros(criterios);
    if (visao.Texto.isEmpty())
        return {};
    const TSqlParametros todas{QStringLiteral("SELECT COUNT(*) FROM (") + visao.Texto + QStringLiteral(") V"),
                               visao.Parametros};
    const TSqlParametros propria = IdentificadoresDaTabela(criterios);
    if (propria.Texto.isEmpty())
        return todas;
    // Both counts are subqueries of the one CASE: only the chosen one runs.
    const TSqlParametros neutras = CondicaoJuncoesBuscaNeutras();
    // The parameters are positional, so they are joined in the order their texts appear: the test,
    // the table's count, the view's count.
    return {QStringLiteral("SELECT CASE WHEN ") + neutras.Texto + QStringLiteral(" THEN (SELECT COUNT(*) FROM (") +
                propria.Texto + QStringLiteral(") P) ELSE (") + todas.Texto + QStringLiteral(") END"),
            neutras.Parametros + propria.Parametros + todas.Parametros};
}

// Builds a faster query for the first rows of a sorted list: the table picks the identifiers, then
// the view supplies their columns. An empty result means this way does not apply. Unlike the other
// builders here, it runs a query of its own to find that out.
TSqlParametros TDRegistro::PrimeirasLinhasParametros(const TCriterios &criterios,
                                                     const QList<QPair<QString, int>> &ordem, int linhas)
{
    const QString tabela = TabelaPrincipal();
    const TSqlParametros propria = IdentificadoresDaTabela(criterios);
    if (linhas <= 0 || propria.Texto.isEmpty())
        return {};
    // The table's sort, and the same sort of the rows picked, which no index
    // must serve: they are reached by their key.
    QStringList lista, listaFora;
    bool chave = false;
    // Fills both sort lists in step, so the inner and the outer ORDER BY have the same columns and
    // directions.
    const auto ordenar = [&](const QString &campo, int sentido) {
        const QString s = sentido == TBItemConsulta::ORDEM_CRESCENTE ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
        lista << campo + s;
        listaFora << m_banco.Dialeto().ColunaForaDoIndice(QStringLiteral("V.") + campo) + s;
    };
    for (const QPair<QString, int> &o : ordem) {
        const QString campo = o.first.trimmed();
        // An entry with neither direction asks for no sort and is skipped.
        if (o.second != TBItemConsulta::ORDEM_CRESCENTE && o.second != TBItemConsulta::ORDEM_DECRESCENTE)
            continue;
        // One sort column from outside the table ends the attempt: sorting by the remaining ones
        // could pick other rows than the full sort would.
        if (!ColunaPropriaBuscaMedicao(tabela, campo))
            return {};
        chave = chave || campo.compare(QStringLiteral("RegistroID"), Qt::CaseInsensitive) == 0;
        ordenar(campo, o.second);
    }
    if (lista.isEmpty())
        return {};
    // The key settles ties. If three rows share a date and the limit is 2, the date alone would
    // leave open which two are picked; with the key added they are the two lowest identifiers.
    if (!chave)
        ordenar(QStringLiteral("RegistroID"), TBItemConsulta::ORDEM_CRESCENTE);
    // The view's columns for the rows picked, by their key alone: with the
    // joins neutral the conditions already picked them, and with no other
    // term the key is the one way in the planner sees.
    TCriterios colunas = criterios;
    // With their conditions cleared, the items still carry which columns to show and their order,
    // so the view returns the same columns as the full search.
    for (TBItemConsulta &item : colunas) {
        item.Igual.clear();
        item.MaiorIgual.clear();
        item.MenorIgual.clear();
        item.Contem.clear();
        item.Vazio = false;
        item.NaoVazio = false;
    }
    const TSqlParametros busca = MontarPesquisaParametros(colunas);
    if (busca.Texto.isEmpty())
        return {};
    {
        const TSqlParametros neutras = CondicaoJuncoesBuscaNeutras();
        TDConsulta verificacao(m_banco);
        verificacao.Abrir(QStringLiteral("SELECT CASE WHEN ") + neutras.Texto + QStringLiteral(" THEN ? ELSE ? END"),
                          neutras.Parametros + QVariantList{1, 0});
        // The CASE column has no alias, so its name is taken from the result's first column. Any
        // value but 1 means the joins could change the rows, and the table's pick would not be the
        // view's.
        if (verificacao.LerValor(verificacao.Colunas().value(0)).toInt() != 1)
            return {};
    }
    // With linhas at 50, the inner query takes the first 50 identifiers and the outer one fetches
    // those rows. IN keeps no order, hence the second sort. The parameters follow the text: the
    // view's, the table's, then the two limits.
    return {QStringLiteral("SELECT * FROM (") + busca.Texto +
                QStringLiteral(") V WHERE V.RegistroID IN (SELECT P.RegistroID FROM (") + propria.Texto +
                QStringLiteral(" ORDER BY ") + lista.join(QStringLiteral(", ")) +
                QStringLiteral(" LIMIT ?) P) ORDER BY ") + listaFora.join(QStringLiteral(", ")) +
                QStringLiteral(" LIMIT ?"),
            busca.Parametros + propria.Parametros + QVariantList{linhas, linhas}};
}

// MontarRepetidos fills the command; the text and the parameters both come from here, so they
// describe the same query.
TDConsultaSQL TDRegistro::ComandoRepetidos(const TBRegistro &registro, bool comparacaoCompleta)
{
    TDConsultaSQL comando(m_banco);
    MontarRepetidos(comando, registro, comparacaoCompleta);
    return comando;
}

QString TDRegistro::TextoRepetidos(const TBRegistro &registro, bool comparacaoCompleta)
{
    return ComandoRepetidos(registro, comparacaoCompleta).Texto();
}

TSqlParametros TDRegistro::RepetidosParametros(const TBRegistro &registro, bool comparacaoCompleta)
{
    return MontarRepetidosParametros(registro, comparacaoCompleta);
}

TSqlParametros TDRegistro::MontarRepetidosParametros(const TBRegistro &registro, bool comparacaoCompleta)
{
    return ComandoRepetidos(registro, comparacaoCompleta).Parametros();
}

TListaRegistros TDRegistro::Pesquisar(const TCriterios &criterios)
{
    try {
        TListaRegistros resultado;
        const TSqlParametros comando = MontarPesquisaParametros(criterios);
        // No text means there is nothing to run, and the answer is an empty list, not a failure.
        if (comando.Texto.isEmpty())
            return resultado;
        TDConsulta consulta(m_banco);
        consulta.Abrir(comando);
        // Only the identifier is read from each row: Carregar then loads the whole record, one
        // call per row, while this query is still open. The list keeps the order of the search.
        for (; !consulta.FimDeDados(); consulta.Proximo())
            resultado.push_back(Carregar(consulta.LerFloat(QStringLiteral("RegistroID"))));
        return resultado;
    } catch (...) {
        // Nothing is returned after this call, so it must throw. A failure halfway drops the
        // records already loaded.
        RelancarComoFalhaAcesso();
    }
}

TVetorPersistenteID TDRegistro::PesquisarIdentificadores(const TCriterios &criterios)
{
    try {
        TVetorPersistenteID ids;
        const TSqlParametros comando = MontarPesquisaIdentificadoresParametros(criterios);
        if (comando.Texto.isEmpty())
            return ids;
        TDConsulta consulta(m_banco);
        consulta.Abrir(comando);
        // Makes room for the rows once, before the loop, instead of growing the vector as it
        // fills.
        ids.reserve(consulta.NumRegistros());
        for (; !consulta.FimDeDados(); consulta.Proximo())
            ids << consulta.LerFloat(QStringLiteral("RegistroID"));
        return ids;
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

int TDRegistro::ClassificarRepetido(const TBRegistro &registro)
{
    try {
        TDConsulta consulta(m_banco);
        // The complete comparison has to come first: a record identical to a stored one could also
        // meet the looser comparison, and would then be reported as merely different.
        consulta.Abrir(RepetidosParametros(registro, true));
        if (!consulta.FimDeDados())
            return REPETIDO_IDENTICO;
        consulta.Abrir(RepetidosParametros(registro, false));
        // Reached only when no identical record exists, so a row here shares just what the looser
        // comparison looks at.
        return consulta.FimDeDados() ? REPETIDO_NENHUM : REPETIDO_DIFERENTE;
    } catch (const EDFalhaAcesso &) {
        // Already the type callers expect, so it passes unchanged; this handler stands first so
        // that the ones below do not wrap it again.
        throw;
    } catch (const TExcecao &e) {
        throw EDFalhaAcesso(e.Mensagem());
    } catch (const std::exception &e) {
        throw EDFalhaAcesso(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        throw EDFalhaAcesso(QStringLiteral("erro desconhecido"));
    }
}
