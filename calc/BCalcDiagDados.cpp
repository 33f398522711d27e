/*
 * Counts how much data each station has per month and per year, for every series type of the
 * diagram. CalcularDiagrama turns search criteria into station codes, and
 * CalcularDiagramaPorCodigos builds one result per code: PreencherInventario fills in the texts,
 * then ContarDadosSerie the counts. These start from the dates that ObterDatasDiagrama collects
 * for a record kind, grouped first by month and then by year. The station search and the inventory
 * lookup go through two replaceable functions held in static variables, whose defaults read from
 * Banco().
 */
#include "calc/BCalcDiagDados.h"
#include "core/ItemConsulta.h"

#include "calc/CalcMedicoes.h"
#include "calc/CalcSeries.h"
#include "calc/LeitorSeries.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/RegistrosInventario.h"
#include "core/RegistrosMedicao.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"

#include <QHash>


namespace {

// Indexed by series type minus 1. Each kind fills two neighbouring entries, raw level first and
// consistent level second, and NivelSerie depends on that: types 17 and 18 are both tregCotas24.
constexpr int TIPOS[NUM_TIPOS_SERIE_DIAGRAMA] = {
    tregCotas,          tregCotas,          tregVazoes,     tregVazoes,     tregQualAgua,     tregQualAgua,
    tregResumoDescarga, tregResumoDescarga, tregSedimentos, tregSedimentos, tregGranulometria, tregGranulometria,
    tregChuvas,         tregChuvas,         tregClima,      tregClima,      tregCotas24,      tregCotas24,
    tregCotasDuplas,    tregCotasDuplas,    tregVazoes24,   tregVazoes24,   tregChuvas24,     tregChuvas24,
};

// Data items of the generic columns and of the codes searched.

int ItemCodigo(int tipoRegistro)
{
    switch (tipoRegistro) {
    case tregEstacao: return DADO_ESTACAO_INVENTARIO;
    case tregRio: return DADO_CODIGO_RIO;
    case tregEstado: return DADO_CODIGO_ESTADO;
    case tregMunicipio: return DADO_CODIGO_MUNICIPIO;
    case tregEntidade: return DADO_CODIGO_ENTIDADE;
    // 0 tells BuscaInventarioPadrao that the kind cannot be looked up by code.
    default: return 0;
    }
}

// The permanent, live records of a kind that meet the criteria.
TListaRegistros PesquisarPermanentes(int tipoRegistro, const QList<TBItemConsulta> &extras)
{
    // A kind without storage gives an empty list, which callers treat the same as nothing found.
    std::unique_ptr<TDRegistro> armazenador = Banco()->CriarArmazenador(tipoRegistro);
    if (!armazenador)
        return {};
    QList<TBItemConsulta> criterios{CriterioItem(DADO_REGISTRO_ID, {}, true), CriterioItem(DADO_AREA, QStringLiteral("0")),
                                    CriterioItem(DADO_TEMPORARIO, QStringLiteral("0")),
                                    CriterioItem(DADO_REMOVIDO, QStringLiteral("0"))};
    criterios += extras;
    return armazenador->Pesquisar(criterios);
}

// Default lookup by code. When several records share the code, the first one found is returned and
// the rest are dropped; null means an unsupported kind, a null code or no match.
std::unique_ptr<TBRegistro> BuscaInventarioPadrao(int tipoRegistro, int codigo)
{
    const int item = ItemCodigo(tipoRegistro);
    if (item == 0 || EhNulo(codigo))
        return nullptr;
    TListaRegistros lista = PesquisarPermanentes(tipoRegistro, {CriterioItem(item, QString::number(codigo))});
    if (lista.empty())
        return nullptr;
    return std::move(lista.front());
}

TVetorInt PesquisaEstacoesPadrao(const QList<TBItemConsulta> &criterios)
{
    // The code item carries no value to match, just the ascending order, and is placed ahead of
    // the caller's criteria.
    QList<TBItemConsulta> extras{CriterioItem(ItemCodigo(tregEstacao), {}, false, TBItemConsulta::ORDEM_CRESCENTE)};
    extras += criterios;
    TVetorInt codigos;
    for (const auto &r : PesquisarPermanentes(tregEstacao, extras))
        if (const auto *e = dynamic_cast<const TBEstacao *>(r.get()))
            codigos << e->Codigo;
    return codigos;
}

// Returns the variable itself, so assigning to the result replaces the lookup for all later calls.
// It starts out as the default on first use.
TBBuscaInventario &Busca()
{
    static TBBuscaInventario busca = BuscaInventarioPadrao;
    return busca;
}

TBPesquisaEstacoes &Pesquisa()
{
    static TBPesquisaEstacoes pesquisa = PesquisaEstacoesPadrao;
    return pesquisa;
}

// Looks up a record and hands it over as type R, or null when the code is null, nothing is found
// or the record is of another type.
template <typename R>
std::unique_ptr<R> Buscar(int tipoRegistro, int codigo)
{
    if (EhNulo(codigo))
        return nullptr;
    std::unique_ptr<TBRegistro> r = Busca()(tipoRegistro, codigo);
    if (auto *p = dynamic_cast<R *>(r.get())) {
        // Ownership moves only after the cast succeeded; otherwise r still owns the record and
        // deletes it.
        r.release();
        return std::unique_ptr<R>(p);
    }
    return nullptr;
}

void PreencherInventario(TBDiagDadosEstacao &e)
{
    const QString traco = QStringLiteral("-");
    // The dash remains in each of these fields whose record is not found; with no station record,
    // all of them keep it. Roteiro gets no dash.
    e.Nome = e.Rio = e.Estado = e.Municipio = e.Responsavel = e.Operadora = traco;
    const auto estacao = Buscar<TBEstacao>(tregEstacao, e.Codigo);
    if (!estacao)
        return;
    e.Nome = estacao->Nome;
    e.Roteiro = estacao->OperadoraSubUnidade;
    if (const auto rio = Buscar<TBRio>(tregRio, estacao->RioCodigo))
        e.Rio = rio->Nome;
    if (const auto estado = Buscar<TBEstado>(tregEstado, estacao->EstadoCodigo))
        e.Estado = estado->Sigla;
    if (const auto municipio = Buscar<TBMunicipio>(tregMunicipio, estacao->MunicipioCodigo))
        e.Municipio = municipio->Nome;
    if (const auto responsavel = Buscar<TBEntidade>(tregEntidade, estacao->ResponsavelCodigo))
        e.Responsavel = responsavel->Sigla;
    if (const auto operadora = Buscar<TBEntidade>(tregEntidade, estacao->OperadoraCodigo))
        e.Operadora = operadora->Sigla;
}

void ValidarTipoSerie(int tipoSerie)
{
    // Types count from 1, so 0 is rejected as well; this keeps the index into TIPOS within the
    // table.
    if (tipoSerie < 1 || tipoSerie > NUM_TIPOS_SERIE_DIAGRAMA)
        throw ERangeError(QStringLiteral("Range check error"));
}

}  // namespace

int TBCalcDiagDados::TipoRegistroSerie(int tipoSerie)
{
    ValidarTipoSerie(tipoSerie);
    return TIPOS[tipoSerie - 1];
}

int TBCalcDiagDados::NivelSerie(int tipoSerie)
{
    ValidarTipoSerie(tipoSerie);
    // Odd types are raw and even ones consistent: 3 and 4 are both discharges, 3 raw and 4
    // consistent.
    return tipoSerie % 2 == 1 ? NIVEL_BRUTO : NIVEL_CONSISTIDO;
}

// Decides how ContarDadosSerie adds up a year: for the kinds listed here it counts full months,
// for the others the single dates.
bool TBCalcDiagDados::ContaDias(int tipoRegistro)
{
    switch (tipoRegistro) {
    case tregCotas:
    case tregCotasDuplas:
    case tregCotas24:
    case tregVazoes:
    case tregChuvas:
    case tregChuvas24:
    case tregClima:
    case tregVazoes24: return true;
    default: return false;
    }
}

void TBCalcDiagDados::DefinirBuscaInventario(TBBuscaInventario busca)
{
    // An empty function restores the default, so Buscar can call the lookup without testing it.
    Busca() = busca ? std::move(busca) : TBBuscaInventario(BuscaInventarioPadrao);
}

void TBCalcDiagDados::DefinirPesquisaEstacoes(TBPesquisaEstacoes pesquisa)
{
    Pesquisa() = pesquisa ? std::move(pesquisa) : TBPesquisaEstacoes(PesquisaEstacoesPadrao);
}

void TBCalcDiagDados::CalcularDiagrama(const QList<TBItemConsulta> &criterios, const TBSelecaoTiposSerie &selecao,
                                       const TBPeriodoDiagrama &periodo, TBVetorDiagDadosEstacao &resultado)
{
    CalcularDiagramaPorCodigos(Pesquisa()(criterios), selecao, periodo, resultado);
}

void TBCalcDiagDados::CalcularDiagramaPorCodigos(const TVetorInt &codigos, const TBSelecaoTiposSerie &selecao,
                                                 const TBPeriodoDiagrama &periodo, TBVetorDiagDadosEstacao &resultado)
{
    // Earlier contents are lost. The result keeps the order of the codes, and a code given twice
    // gets two entries.
    resultado.clear();
    resultado.reserve(codigos.size());
    for (int codigo : codigos) {
        TBDiagDadosEstacao e;
        e.Codigo = codigo;
        PreencherInventario(e);
        // Unselected types are passed on too; ContarDadosSerie leaves their lists empty, so
        // position tipo - 1 holds for each type.
        for (int tipo = 1; tipo <= NUM_TIPOS_SERIE_DIAGRAMA; ++tipo)
            ContarDadosSerie(codigo, selecao[tipo - 1], tipo, periodo, e.NumDadosMes[tipo - 1],
                             e.NumDadosAno[tipo - 1]);
        resultado.append(std::move(e));
    }
}

void TBCalcDiagDados::ObterDatasDiagrama(int codigo, int tipoRegistro, int nivel, const TBPeriodoDiagrama &periodo,
                                         TVetorData &datas)
{
    TBSerieInfo serie;
    serie.TipoRegistro = tipoRegistro;
    serie.Pasta = AREA_PERMANENTE;
    serie.EstacaoCodigo = codigo;
    serie.NivelConsistencia = nivel;
    // Double stage readings are read with the daily-mean flag off, all other kinds with it on.
    serie.MediaDiaria = tipoRegistro == tregCotasDuplas ? 0 : 1;
    serie.Inicio = periodo.DataInicialDiagrama;
    serie.Fim = periodo.DataFinalDiagrama;
    if (tipoRegistro == tregClima)
        serie.ParametroClima = periodo.ParametroClimaDiagrama;

    // Cleared before the switch, so a kind without a case yields no dates.
    datas.clear();
    // The calculators demand these further vectors, but their contents are dropped: the diagram
    // needs only the dates in datas.
    TVetorData d2, d3, d4, d5;
    TVetorFloat v1, v2, v3, v4, v5;
    switch (tipoRegistro) {
    case tregCotas: TBCalcCotas::ObterVetores(serie, datas, d2, d3, v1, v2, v3, 1); break;
    case tregVazoes: TBCalcVazoes::ObterVetores(serie, datas, d2, d3, d4, d5, v1, v2, v3, v4, v5); break;
    case tregChuvas: TBCalcChuvas::ObterVetores(serie, datas, d2, d3, v1, v2, v3); break;
    case tregClima: TBCalcClima::ObterVetores(serie, datas, d2, v1, v2); break;
    case tregQualAgua:
        // The series names no parameter here: every sample counts.
        for (const auto &r : LerPeriodoSerie(tregQualAgua, serie))
            if (const auto *q = dynamic_cast<const TBQualAgua *>(r.get()); q && !EhNulo(q->Data))
                datas << q->Data;
        break;
    case tregResumoDescarga: TBCalcResumoDescarga::ObterVetores(serie, datas, v1, v2); break;
    case tregSedimentos: TBCalcSedimentos::ObterVetores(serie, datas, v1); break;
    case tregGranulometria: TBCalcGranulometria::ObterVetores(serie, datas, v1); break;
    case tregCotasDuplas: TBCalcCotasDuplas::ObterDiasCompletos(serie, datas, v1); break;
    case tregCotas24: TBCalcCotas24::ObterDiasCompletos(serie, datas, v1); break;
    case tregChuvas24: TBCalcChuvas24::ObterDiasCompletos(serie, datas, v1); break;
    case tregVazoes24: TBCalcVazoes24::ObterDiasCompletos(serie, datas, v1); break;
    default: break;
    }
}

void TBCalcDiagDados::ContarDadosSerie(int codigo, bool selecionado, int tipoSerie,
                                       const TBPeriodoDiagrama &periodo, TBVetorNumDadosMes &meses,
                                       TBVetorNumDadosAno &anos)
{
    // Cleared before the selection test, so that an unselected type ends up with empty lists
    // instead of old counts.
    meses.clear();
    anos.clear();
    if (!selecionado)
        return;
    const int tipoRegistro = TipoRegistroSerie(tipoSerie);
    TVetorData datas;
    ObterDatasDiagrama(codigo, tipoRegistro, NivelSerie(tipoSerie), periodo, datas);

    // Maps a month to its position in meses. Positions stay valid when the list grows, which
    // pointers to its elements might not.
    QHash<int, qsizetype> indiceMes;
    for (double data : datas) {
        int dia, mes, ano;
        DecodificarData(data, dia, mes, ano);
        // Unique per month since mes runs from 1 to 12: December 2000 gives 24012 and January 2001
        // gives 24013.
        const int chave = ano * 12 + mes;
        const auto it = indiceMes.constFind(chave);
        if (it != indiceMes.cend()) {
            ++meses[*it].Quantidade;
        } else {
            indiceMes.insert(chave, meses.size());
            // First date of this month. Months are listed in the order in which they first appear
            // in datas.
            meses.append({mes, ano, 1});
        }
    }
    const bool contaDias = ContaDias(tipoRegistro);
    QHash<int, qsizetype> indiceAno;
    for (const TBNumDadosMes &m : meses) {
        // For day-counting kinds a month adds 1 only when complete: April with 30 dates gives 1,
        // with 29 it gives 0. This needs each day to occur once in datas. For other kinds, 3
        // samples in a month add 3.
        const int contribuicao =
            contaDias ? (m.Quantidade == DiasNoMes(m.Mes, m.Ano) ? 1 : 0) : m.Quantidade;
        const auto it = indiceAno.constFind(m.Ano);
        if (it != indiceAno.cend()) {
            anos[*it].Quantidade += contribuicao;
        } else {
            indiceAno.insert(m.Ano, anos.size());
            // A year is entered even when its contribution is 0, so a year with only incomplete
            // months shows up with a count of 0.
            anos.append({m.Ano, contribuicao});
        }
    }
}
