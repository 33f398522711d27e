/*
 * Turns an explorer folder into the SQL of its record list, and the values read into display and
 * copy text. The folder's columns carry both the filters and the sort orders: AplicarFiltros
 * writes the filters into them, CriteriosConsulta collects them, and the storage object of the
 * record kind builds the statement from criteria whose orders were cleared. JuntarOrdem adds the
 * sort afterwards, so one base SELECT can serve both the list and its count. The class keeps no
 * state of its own, so filters must be in the folder before a statement is built from it.
 */
#include "shell/logic/ConsultaPasta.h"

#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Conjuntos.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/MetaDados.h"
#include "core/Pastas.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/DUsuario.h"
#include "shell/logic/CodigoEstacao.h"

#include <QLocale>

#include <cmath>
#include <utility>

namespace {

// A null folder counts as tpaNenhum, which is in none of the predicates' lists, so they accept a
// null pointer and answer false.
int Tipo(const TUPasta *pasta)
{
    return pasta ? pasta->TipoPasta : tpaNenhum;
}

// Columns are numbered from 1 up to GetCount() inclusive. The first column carrying the item wins,
// and null comes back when the folder has none, so callers test the result. The pointer is not
// const even though the folder is: AplicarFiltros writes through it.
TUColuna *ColunaDoDado(const TUPasta &pasta, int dadoID)
{
    for (int i = 1; i <= pasta.Colunas.GetCount(); ++i) {
        TUColuna *c = pasta.Colunas.GetColuna(i);
        if (c->ItemConsulta.DadoID == dadoID)
            return c;
    }
    return nullptr;
}

// An inventory folder of another object kind gets neither filter, so AplicarFiltros leaves its
// columns untouched.
bool FiltraEstacoesOuFichas(const TUPasta &pasta)
{
    return TConsultaPasta::EhPastaInventario(&pasta) &&
           (pasta.TipoObjeto == tregEstacao || pasta.TipoObjeto == tregFichaDescritiva);
}

}  // namespace

// ---- Predicates -------------------------------------------------------------------

bool TConsultaPasta::EhPastaIntermediaria(const TUPasta *p) { return Tipo(p) == tpaIntermediaria; }
bool TConsultaPasta::EhPastaPlanos(const TUPasta *p)
{
    return Em(Tipo(p), {tpaRegPlanos, tpaRegNovoPlanos, tpaRegImpPlanos, tpaRegExcPlanos});
}
bool TConsultaPasta::EhPastaInventario(const TUPasta *p)
{
    return Em(Tipo(p), {tpaRegInventario, tpaRegNovoInventario, tpaRegImpInventario, tpaRegExcInventario});
}
bool TConsultaPasta::EhPastaSeries(const TUPasta *p)
{
    return Em(Tipo(p), {tpaRegSeries, tpaRegNovoSeries, tpaRegImpSeries, tpaRegExcSeries, tpaRegTempSeries});
}
// These three kinds are also in the lists of EhPastaPlanos, EhPastaInventario and EhPastaSeries,
// so a bin answers true to two predicates and takes the limit and filters of its group.
bool TConsultaPasta::EhPastaLixeira(const TUPasta *p)
{
    return Em(Tipo(p), {tpaRegExcPlanos, tpaRegExcInventario, tpaRegExcSeries});
}
bool TConsultaPasta::EhPastaFuncao(const TUPasta *p) { return Tipo(p) == tpaFuncao; }
bool TConsultaPasta::EhPastaGrafico(const TUPasta *p) { return Tipo(p) == tpaGrafico; }
bool TConsultaPasta::EhPastaProcedimento(const TUPasta *p) { return Tipo(p) == tpaProc; }
bool TConsultaPasta::EhPastaUsuarios(const TUPasta *p) { return Tipo(p) == tpaUsuarios; }
bool TConsultaPasta::EhPastaRegistros(const TUPasta *p)
{
    return EhPastaPlanos(p) || EhPastaInventario(p) || EhPastaSeries(p);
}
// The null test must come before FiltraEstacoesOuFichas, which takes a reference.
bool TConsultaPasta::TemFiltroEstacao(const TUPasta *p)
{
    return p && (EhPastaSeries(p) || FiltraEstacoesOuFichas(*p));
}

// The folders are compared by address, so listing the same bin again keeps the filter typed there.
bool TConsultaPasta::AbreSemFiltro(const TUPasta *anterior, const TUPasta *nova)
{
    return EhPastaLixeira(nova) && anterior != nova;
}

int TConsultaPasta::Limite(const TUPasta &pasta, const TUConfig &config)
{
    if (EhPastaPlanos(&pasta))
        return config.MaxRegPlanos;
    if (EhPastaInventario(&pasta))
        return config.MaxRegInventario;
    if (EhPastaSeries(&pasta))
        return config.MaxRegSeries;
    return 0;
}

// ---- Filters -------------------------------------------------------------------------

QString TConsultaPasta::CompletarCodigoEstacao(const QString &texto) { return ::CompletarCodigoEstacao(texto); }

void TConsultaPasta::ValidarCodigoFiltro(const QString &texto, int dadoID)
{
    const QString limpo = texto.trimmed();
    if (limpo.isEmpty())
        return;
    const TBMetaDado &dado = MetaDados().Dado(dadoID);
    bool ok = false;
    // toInt also fails on a number too large for an int, so 99999999999 gets the "not a valid
    // integer" message and not the one naming the range.
    const int valor = limpo.toInt(&ok);
    if (!ok)
        throw EBDadoInvalido(QStringLiteral("O dado \"%1\" deve ser um valor numérico inteiro válido.").arg(dado.Nome));
    // The limits are cut toward zero so that whole numbers are compared, both ends included: a
    // maximum of 99.9 admits 99 and refuses 100.
    const int minimo = int(std::trunc(dado.Minimo));
    const int maximo = int(std::trunc(dado.Maximo));
    if (valor < minimo || valor > maximo)
        throw EBDadoInvalido(QStringLiteral("O dado \"%1\" deve ser um valor numérico inteiro entre %2 e %3.")
                                 .arg(dado.Nome)
                                 .arg(minimo)
                                 .arg(maximo));
}

// Igual is overwritten even by an empty text, which is how a filter from an earlier call is
// removed. The text is only trimmed here; checking it against the item's limits is the separate
// job of ValidarCodigoFiltro.
void TConsultaPasta::AplicarFiltros(TUPasta &pasta, const QString &filtroEstacao, const QString &filtroSubBacia)
{
    const bool series = EhPastaSeries(&pasta);
    const bool estacoes = FiltraEstacoesOuFichas(pasta);
    if (series) {
        if (TUColuna *c = ColunaDoDado(pasta, DADO_ESTACAO_CODIGO))
            c->ItemConsulta.Igual = filtroEstacao.trimmed();
    } else if (estacoes) {
        if (TUColuna *c = ColunaDoDado(pasta, DADO_ESTACAO_INVENTARIO))
            c->ItemConsulta.Igual = filtroEstacao.trimmed();
    }
    if (series || estacoes) {
        if (TUColuna *c = ColunaDoDado(pasta, DADO_SUBBACIA_CODIGO))
            c->ItemConsulta.Igual = filtroSubBacia.trimmed();
    }
}

// Each output is assigned only when the folder takes filters and has the matching column;
// otherwise it keeps the value the caller passed in.
void TConsultaPasta::LerFiltros(const TUPasta &pasta, QString &filtroEstacao, QString &filtroSubBacia)
{
    const bool series = EhPastaSeries(&pasta);
    const bool estacoes = FiltraEstacoesOuFichas(pasta);
    if (series || estacoes) {
        if (TUColuna *c = ColunaDoDado(pasta, series ? DADO_ESTACAO_CODIGO : DADO_ESTACAO_INVENTARIO))
            filtroEstacao = c->ItemConsulta.Igual;
        if (TUColuna *c = ColunaDoDado(pasta, DADO_SUBBACIA_CODIGO))
            filtroSubBacia = c->ItemConsulta.Igual;
    }
}

// ---- SQL ---------------------------------------------------------------------------------

QList<TUColuna *> TConsultaPasta::ColunasResultado(const TUPasta &pasta)
{
    QList<TUColuna *> colunas;
    QStringList nomes;
    for (int i = 1; i <= pasta.Colunas.GetCount(); ++i) {
        TUColuna *c = pasta.Colunas.GetColuna(i);
        // The field name is read from MetaDado just below, so a column without it has to be
        // skipped here.
        if (!c->ItemConsulta.Mostrar || !c->MetaDado)
            continue;
        // Names are compared without outer blanks and in lower case, so "RegistroID" and
        // "registroid " count as one field and the later column is dropped.
        const QString nome = c->MetaDado->Campo.trimmed().toLower();
        if (nomes.contains(nome))
            continue;
        nomes << nome;
        colunas << c;
    }
    return colunas;
}

// Hidden columns are taken too, unlike in ColunasResultado, so that a restriction set on one still
// reaches the statement builder.
TCriterios TConsultaPasta::Criterios(const TUPasta &pasta)
{
    TCriterios criterios;
    for (int i = 1; i <= pasta.Colunas.GetCount(); ++i)
        criterios << pasta.Colunas.GetColuna(i)->ItemConsulta;
    return criterios;
}

// The two codes count only for descriptive sheets, where they are added after the columns' own
// items. For other folders they are ignored and the result equals Criterios.
TCriterios TConsultaPasta::CriteriosConsulta(const TUPasta &pasta, const QString &estacaoFicha,
                                             const QString &subBaciaFicha)
{
    TCriterios criterios = Criterios(pasta);
    if (pasta.TipoObjeto == tregFichaDescritiva && EhPastaInventario(&pasta)) {
        // The sheet's filters reach the SQL only as validated integers, through
        // the typed builder.
        const QPair<QString, int> filtros[] = {{estacaoFicha, DADO_FICHA_ESTACAO},
                                               {subBaciaFicha, DADO_FICHA_SUBBACIA}};
        // Runs in step with filtros: the station text is checked against the limits of
        // DADO_ESTACAO_CODIGO but applied to DADO_FICHA_ESTACAO, and the sub-basin text likewise
        // with its own pair.
        const int validacao[] = {DADO_ESTACAO_CODIGO, DADO_SUBBACIA_CODIGO};
        for (int i = 0; i < 2; ++i) {
            const QString texto = filtros[i].first.trimmed();
            if (texto.isEmpty())
                continue;
            ValidarCodigoFiltro(texto, validacao[i]);
            TBItemConsulta item;
            item.DadoID = filtros[i].second;
            // ValidarCodigoFiltro has thrown by now if the text is no integer, so toInt cannot
            // fail. Writing the number back normalises the text: "007" becomes "7".
            item.Igual = QString::number(texto.toInt());
            criterios << item;
        }
    }
    return criterios;
}

namespace {

// The criteria of the base SELECT: the sort lives apart from it (see JuntarOrdem).
TCriterios CriteriosSemOrdem(const TUPasta &pasta, const QString &estacaoFicha, const QString &subBaciaFicha)
{
    TCriterios criterios = TConsultaPasta::CriteriosConsulta(pasta, estacaoFicha, subBaciaFicha);
    // Only the collected criteria are changed. The folder's columns keep their orders, which
    // OrdemInicial and OrdemDaPasta read later.
    for (TBItemConsulta &c : criterios)
        c.Ordem = TBItemConsulta::ORDEM_NENHUMA;
    return criterios;
}

}  // namespace

QString TConsultaPasta::MontarSelecaoBase(TDBanco &banco, const TUPasta &pasta, const QString &estacaoFicha,
                                          const QString &subBaciaFicha)
{
    const TCriterios criterios = CriteriosSemOrdem(pasta, estacaoFicha, subBaciaFicha);
    // The users folder gets its storage object from a call of its own, not through TipoObjeto as
    // the other folders do.
    if (EhPastaUsuarios(&pasta))
        return banco.CriarArmazenadorUsuario()->MontarPesquisa(criterios);
    return MontarPesquisa(banco, pasta.TipoObjeto, criterios);
}

TSqlParametros TConsultaPasta::MontarSelecaoBaseParametros(TDBanco &banco, const TUPasta &pasta,
                                                           const QString &estacaoFicha, const QString &subBaciaFicha)
{
    const TCriterios criterios = CriteriosSemOrdem(pasta, estacaoFicha, subBaciaFicha);
    if (EhPastaUsuarios(&pasta))
        return banco.CriarArmazenadorUsuario()->MontarPesquisaParametros(criterios);
    return MontarPesquisaParametros(banco, pasta.TipoObjeto, criterios);
}

QString TConsultaPasta::MontarPesquisa(TDBanco &banco, int tipoRegistro, const TCriterios &criterios)
{
    // The storage object lives only until the statement is built and is then released. A kind
    // without one gives an empty text, which JuntarOrdem and ComandoContagem pass on as empty.
    if (std::unique_ptr<TDRegistro> armazenador = banco.CriarArmazenador(tipoRegistro))
        return armazenador->MontarPesquisa(criterios);
    return QString();
}

TSqlParametros TConsultaPasta::MontarPesquisaParametros(TDBanco &banco, int tipoRegistro,
                                                        const TCriterios &criterios)
{
    if (std::unique_ptr<TDRegistro> armazenador = banco.CriarArmazenador(tipoRegistro))
        return armazenador->MontarPesquisaParametros(criterios);
    return {};
}

// Reads the folder's columns directly, without the merging of repeated field names that
// OrdemDaPasta gets from ColunasResultado.
QList<TColunaOrdem> TConsultaPasta::OrdemInicial(const TUPasta &pasta)
{
    QList<TColunaOrdem> ordem;
    for (int i = 1; i <= pasta.Colunas.GetCount(); ++i) {
        const TUColuna *c = pasta.Colunas.GetColuna(i);
        if (c->ItemConsulta.Mostrar && c->ItemConsulta.Ordem != TBItemConsulta::ORDEM_NENHUMA && c->MetaDado)
            ordem << TColunaOrdem(c->MetaDado->Campo.trimmed(), c->ItemConsulta.Ordem);
    }
    return ordem;
}

QList<TColunaOrdem> TConsultaPasta::OrdemDaPasta(const TUPasta &pasta, const QList<int> &arranjo)
{
    const QList<TUColuna *> colunas = ColunasResultado(pasta);
    QList<int> posicoes = arranjo;
    QList<bool> vistas(colunas.size(), false);
    bool valido = posicoes.size() == colunas.size();
    // A usable arrangement holds each position from 0 to n-1 exactly once. For three columns, [2,
    // 0, 1] is kept, while [0, 0, 1] fails at the second 0 and [0, 1] fails on its length; both
    // then fall back to 0, 1, 2.
    for (int c : std::as_const(posicoes)) {
        if (!valido || c < 0 || c >= colunas.size() || vistas.at(c)) {
            valido = false;
            break;
        }
        vistas[c] = true;
    }
    if (!valido) {
        posicoes.clear();
        for (int c = 0; c < colunas.size(); ++c)
            posicoes << c;
    }
    QList<TColunaOrdem> ordem;
    for (int c : std::as_const(posicoes)) {
        const TUColuna *coluna = colunas.at(c);
        const int sentido = coluna->ItemConsulta.Ordem;
        const QString campo = coluna->MetaDado->Campo.trimmed();
        // Position in the arrangement sets the priority of the sort keys; columns without a
        // direction or a field name add no key.
        if (campo.isEmpty()
            || (sentido != TBItemConsulta::ORDEM_CRESCENTE && sentido != TBItemConsulta::ORDEM_DECRESCENTE))
            continue;
        ordem << TColunaOrdem(campo, sentido);
    }
    return ordem;
}

// Field names go in as plain text because a bound parameter cannot name a column. OrdemInicial and
// OrdemDaPasta take them from the metadata. Entries with no direction are dropped, so the result
// may be empty.
QString TConsultaPasta::ListaOrdem(const QList<TColunaOrdem> &colunas)
{
    QStringList partes;
    for (const TColunaOrdem &c : colunas) {
        if (c.second == TBItemConsulta::ORDEM_CRESCENTE)
            partes << c.first + QStringLiteral(" ASC");
        else if (c.second == TBItemConsulta::ORDEM_DECRESCENTE)
            partes << c.first + QStringLiteral(" DESC");
    }
    return partes.join(QStringLiteral(", "));
}

QString TConsultaPasta::JuntarOrdem(const QString &selecaoBase, const QList<TColunaOrdem> &colunas)
{
    const QString lista = ListaOrdem(colunas);
    // An empty base has to stay empty: with the sort added it would no longer look empty to a
    // caller, yet would hold no SELECT.
    if (lista.isEmpty() || selecaoBase.isEmpty())
        return selecaoBase;
    return selecaoBase + QStringLiteral(" ORDER BY ") + lista;
}

TSqlParametros TConsultaPasta::JuntarOrdem(const TSqlParametros &selecaoBase, const QList<TColunaOrdem> &colunas)
{
    // The added ORDER BY contains no "?", so the parameters still match their places in the text.
    return {JuntarOrdem(selecaoBase.Texto, colunas), selecaoBase.Parametros};
}

QString TConsultaPasta::TextoContagem(const QString &selecaoBase)
{
    // SQL Server refuses a derived table without an alias, and also one with a bare ORDER BY, so T
    // is required and the base must come in unsorted.
    return QStringLiteral("SELECT COUNT(*) FROM (") + selecaoBase + QStringLiteral(") T");
}

TSqlParametros TConsultaPasta::ComandoContagem(const TSqlParametros &selecaoBase)
{
    // Without this test an empty base would turn into "SELECT COUNT(*) FROM () T", which is not
    // valid SQL.
    if (selecaoBase.Texto.isEmpty())
        return {};
    return {TextoContagem(selecaoBase.Texto), selecaoBase.Parametros};
}

TSqlParametros TConsultaPasta::MontarContagemParametros(TDBanco &banco, const TUPasta &pasta,
                                                        const QString &estacaoFicha, const QString &subBaciaFicha)
{
    // The storage object is asked first because it may know a cheaper count. The users folder goes
    // on to the count of the base SELECT, and so does a kind without a storage object, whose base
    // is empty and gives an empty count.
    if (!EhPastaUsuarios(&pasta)) {
        if (std::unique_ptr<TDRegistro> armazenador = banco.CriarArmazenador(pasta.TipoObjeto))
            return armazenador->MontarContagemParametros(CriteriosSemOrdem(pasta, estacaoFicha, subBaciaFicha));
    }
    return ComandoContagem(MontarSelecaoBaseParametros(banco, pasta, estacaoFicha, subBaciaFicha));
}

TSqlParametros TConsultaPasta::MontarPrimeirasLinhasParametros(TDBanco &banco, const TUPasta &pasta,
                                                               const QList<TColunaOrdem> &ordem, int linhas,
                                                               const QString &estacaoFicha,
                                                               const QString &subBaciaFicha)
{
    if (EhPastaUsuarios(&pasta))
        return {};
    // The criteria go in without their own orders because `ordem` alone is to decide which rows
    // come first.
    if (std::unique_ptr<TDRegistro> armazenador = banco.CriarArmazenador(pasta.TipoObjeto))
        return armazenador->PrimeirasLinhasParametros(CriteriosSemOrdem(pasta, estacaoFicha, subBaciaFicha), ordem,
                                                      linhas);
    return {};
}

QList<TColunaOrdem> TConsultaPasta::OrdemDesempatada(const QList<TColunaOrdem> &ordem)
{
    QList<TColunaOrdem> r;
    for (const TColunaOrdem &c : ordem) {
        // This test comes before the one on the name, so a RegistroID entry without a direction
        // does not pass for a tie-break and the real one is still added below.
        if (c.second != TBItemConsulta::ORDEM_CRESCENTE && c.second != TBItemConsulta::ORDEM_DECRESCENTE)
            continue;
        if (c.first.trimmed().compare(QStringLiteral("RegistroID"), Qt::CaseInsensitive) == 0)
            return ordem;
        r << c;
    }
    // With no sort key at all, the list is given back as it came, so that RegistroID does not
    // become the only key. Otherwise Nome ASC, for example, becomes Nome ASC, RegistroID ASC.
    if (r.isEmpty())
        return ordem;
    r << TColunaOrdem(QStringLiteral("RegistroID"), TBItemConsulta::ORDEM_CRESCENTE);
    return r;
}

int TConsultaPasta::ProximaOrdem(int ordem)
{
    switch (ordem) {
    case TBItemConsulta::ORDEM_NENHUMA: return TBItemConsulta::ORDEM_CRESCENTE;
    case TBItemConsulta::ORDEM_CRESCENTE: return TBItemConsulta::ORDEM_DECRESCENTE;
    case TBItemConsulta::ORDEM_DECRESCENTE: return TBItemConsulta::ORDEM_NENHUMA;
    default: return ordem;
    }
}

QList<int> TConsultaPasta::OrdensDoClique(const QList<int> &ordens, int coluna)
{
    // The result starts with no order anywhere and is long enough to reach the clicked column: two
    // orders and a click on column 4 give five entries.
    QList<int> novas(qMax(ordens.size(), qsizetype(coluna) + 1), TBItemConsulta::ORDEM_NENHUMA);
    bool outras = false;
    for (qsizetype k = 0; k < ordens.size(); ++k)
        if (k != coluna && ordens.at(k) != TBItemConsulta::ORDEM_NENHUMA)
            outras = true;
    const int atual = ordens.value(coluna, TBItemConsulta::ORDEM_NENHUMA);
    // With orders [0, 1, 0], a click on column 1 gives [0, 2, 0] and a click on column 0 gives [1,
    // 0, 0]. With [1, 2, 0], a click on column 1 gives [0, 1, 0], since another column was sorting
    // too. A negative column just clears every order.
    if (coluna >= 0)
        novas[coluna] = outras ? TBItemConsulta::ORDEM_CRESCENTE : ProximaOrdem(atual);
    return novas;
}

// ---- Texts -------------------------------------------------------------------------------

QString TConsultaPasta::TextoLeituraParada()
{
    return QStringLiteral("Leitura interrompida. Tecle F5 ou clique em \"Atualizar\" para ler a lista.");
}

QString TConsultaPasta::TextoNumLinhas(int n, int maximo, qint64 totalConsulta)
{
    QString texto = QString::number(n) + (n == 1 ? QStringLiteral(" listado") : QStringLiteral(" listados"));
    // The default of -1 is never above n, so an unknown total stays out of the label, as does one
    // equal to the rows listed. With n = 3, a total of 10 and no limit, the text is "3 listados de
    // 10:".
    if (totalConsulta > n)
        texto += QStringLiteral(" de ") + QLocale().toString(totalConsulta);
    if (maximo > 0)
        texto += QStringLiteral(" (máximo de %1)").arg(maximo);
    return texto + QLatin1Char(':');
}

QStringList TConsultaPasta::LinhasRestricoes(const TCriterios &criterios)
{
    QStringList linhas;
    for (const TBItemConsulta &item : criterios) {
        // These items are left out of the text only; as criteria they still go to the statement
        // builder.
        if (item.DadoID == DADO_REGISTRO_ID || item.DadoID == DADO_AREA || item.DadoID == DADO_TEMPORARIO ||
            item.DadoID == DADO_REMOVIDO)
            continue;
        const QString texto = item.DescreverRestricoes();
        if (texto.isEmpty())
            continue;
        // The lookup by pointer can give null, and then the item's number stands in for its name.
        const TBMetaDado *dado = MetaDados().MetaDado(item.DadoID);
        linhas << (dado ? dado->Nome : QString::number(item.DadoID)) + QLatin1Char(' ') + texto;
    }
    return linhas;
}

QString TConsultaPasta::TextoRestricoes(const QStringList &linhas)
{
    return linhas.join(QStringLiteral(" e "));
}

QString TConsultaPasta::TextoCelula(const TBMetaDado *dado, const QVariant &valor)
{
    if (valor.isNull())
        return QString();
    // Without metadata there is no format to apply, and text needs none, so the value is shown as
    // it came.
    if (!dado || dado->TipoDado == tdaString || dado->TipoDado == tdaNenhum)
        return valor.toString();
    // A conversion or format that throws TExcecao falls back to the raw text, so one odd value
    // does not stop the whole list from being shown.
    try {
        double v = 0;
        if (dado->TipoDado == tdaData || dado->TipoDado == tdaHora) {
            v = ValorParaData(valor);
        } else {
            bool ok = false;
            v = valor.toDouble(&ok);
            if (!ok)
                return valor.toString();
        }
        // A numeric field can hold the program's null marker although the QVariant itself is not
        // null. It must be caught before formatting, or the marker would be shown as a number.
        if (EhNulo(v))
            return QString();
        const int id = dado->DadoID;
        // The formats chosen by size apply only to real numbers in a column with a positive width;
        // the rest, and other real items, go on to the item's own Formatar.
        if (dado->TipoDado == tdaFloat && dado->LarguraColuna > 0) {
            // Discharge values show their significant digits by size.
            if ((id >= DADO_VAZOES_MAXIMA && id <= DADO_VAZOES_MEDIA)
                || (id >= DADO_VAZAO_DIA1 && id <= DADO_VAZAO_DIA31) || id == DADO_RESUMO_VAZAO)
                return FormatarReal(ObterFormatoPorValor(v), v);
            if (id == DADO_RESUMO_AREA_MOLHADA)
                return FormatarReal(ObterFormatoPorValorCurto(v), v);
        }
        if (dado->TipoDado == tdaBool || dado->TipoDado == tdaEnum) {
            // The value was read as a double, so it is cut to an int to look up its name. A value
            // without a name shows its raw text instead of an empty cell.
            const QString nome = dado->NomeValor(int(v));
            return nome.isEmpty() ? valor.toString() : nome;
        }
        return dado->Formatar(v);
    } catch (const TExcecao &) {
        return valor.toString();
    }
}

QString TConsultaPasta::TextoCopia(const QString &titulo, const QString &restricoes, const QStringList &titulos,
                                   const QList<QStringList> &linhas, const QString &separador)
{
    static const QString crlf = QStringLiteral("\r\n");
    // The underline has one "=" for each character of the title, so "Estações" gets eight.
    QString texto = titulo + crlf + QString(titulo.size(), QLatin1Char('=')) + crlf;
    texto += QStringLiteral("Restrições: ") + restricoes + crlf;
    // The separator follows the last field as well: headings A and B with ";" give "A;B;" before
    // the line end. The rows below keep the same form, so the columns line up with their headings.
    for (const QString &t : titulos)
        texto += t + separador;
    texto += crlf;
    for (const QStringList &linha : linhas) {
        for (const QString &v : linha)
            texto += v + separador;
        texto += crlf;
    }
    return texto;
}
