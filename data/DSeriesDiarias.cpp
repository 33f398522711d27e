/*
 * Stores series whose rows hold one value and one status per day of a month. Each kind supplies a
 * static column map, which the base uses to read, write and search for repeats; Cotas and Vazoes
 * share theirs through one template. Exchange structures come in another way: DeExCota fills the
 * days, while DeResumo fills only the head of the row and leaves the monthly value to the kind.
 * Vazoes records are also completed with the station's drainage area, through a lookup that the
 * discharge summaries use too.
 */
#include "data/DSeriesDiarias.h"

#include "core/Datas.h"
#include "core/RegistrosIntercambio.h"
#include "core/RegistrosSeries.h"

#include <QHash>

REGISTRAR_ARMAZENADOR(tregCotas, TDCotas)
REGISTRAR_ARMAZENADOR(tregVazoes, TDVazoes)
REGISTRAR_ARMAZENADOR(tregChuvas, TDChuvas)
REGISTRAR_ARMAZENADOR(tregClima, TDClima)
REGISTRAR_ARMAZENADOR(tregUniaoCotas, TDUniaoCotas)
REGISTRAR_ARMAZENADOR(tregUniaoVazoes, TDUniaoVazoes)
REGISTRAR_ARMAZENADOR(tregUniaoChuvas, TDUniaoChuvas)


namespace {

// Shared by Cotas, Vazoes and Chuvas, which differ only in the setters passed as member pointers.
// The hour in ex is not copied, so a caller that needs it sets it afterwards.
template <class R>
std::unique_ptr<TBRegistro> DeExCota(const ExCota &ex, void (R::*valor)(int, double), void (R::*status)(int, int))
{
    // Sizes are checked before a record is made: the loop below reads Status with the index of
    // Valores, and the setters take a day, which must not pass DIAS_MES.
    VerificarTamanhos(QStringLiteral("ExCota"), ex.Valores.size(), ex.Status.size(), DIAS_MES);
    auto r = std::make_unique<R>();
    PrepararImportado(*r, ex.EstacaoCodigo, ex.NivelConsistencia);
    r->Data = ex.Data;
    // The lists count from 0 and the record's days from 1, so item 0 goes to day 1. With 28 items
    // the last one is day 28, and later days keep what the new record had.
    for (qsizetype i = 0; i < ex.Valores.size(); ++i) {
        ((*r).*valor)(int(i) + 1, ex.Valores.at(i));
        ((*r).*status)(int(i) + 1, ex.Status.at(i));
    }
    return r;
}

// Returns the concrete type rather than TBRegistro, so the callers can set their own monthly value
// without a cast. No day value is set here.
template <class R>
std::unique_ptr<R> DeResumo(const ExResumo &ex)
{
    auto r = std::make_unique<R>();
    PrepararImportado(*r, ex.EstacaoCodigo, ex.NivelConsistencia);
    r->Data = ex.Data;
    return r;
}

// Columns of Cotas and Vazoes, which differ only in the method column and the day prefix.
template <class R, double (R::*LER)(int) const, void (R::*DEFINIR)(int, double), int (R::*LER_STATUS)(int) const,
          void (R::*DEFINIR_STATUS)(int, int)>
void MapaCotasVazoes(TMapaColunas &m, const QString &metodo, int R::*campoMetodo, const char *prefixo)
{
    m.Medicao();
    m.Real<R>(QStringLiteral("Data"), &R::Data, TTipoCampo::Data, CAMPO_CHAVE);
    m.Real<R>(QStringLiteral("Hora"), &R::Hora, TTipoCampo::Hora, CAMPO_CHAVE);
    // Part of the key, so that a daily-mean row and a row of readings for the same station, date
    // and hour are not taken for repeats of each other.
    m.Inteiro<R>(QStringLiteral("MediaDiaria"), &R::MediaDiaria, CAMPO_CHAVE);
    m.Inteiro<R>(metodo, campoMetodo, CAMPO_COMPARADO);
    m.Real<R>(QStringLiteral("Maxima"), &R::Maxima, TTipoCampo::Simples, CAMPO_COMPARADO);
    m.Real<R>(QStringLiteral("Minima"), &R::Minima, TTipoCampo::Simples, CAMPO_COMPARADO);
    m.Real<R>(QStringLiteral("Media"), &R::Media, TTipoCampo::Simples, CAMPO_COMPARADO);
    m.Inteiro<R>(QStringLiteral("DiaMaxima"), &R::DiaMaxima, CAMPO_COMPARADO);
    m.Inteiro<R>(QStringLiteral("DiaMinima"), &R::DiaMinima, CAMPO_COMPARADO);
    m.Inteiro<R>(QStringLiteral("MaximaStatus"), &R::MaximaStatus, CAMPO_COMPARADO);
    m.Inteiro<R>(QStringLiteral("MinimaStatus"), &R::MinimaStatus, CAMPO_COMPARADO);
    m.Inteiro<R>(QStringLiteral("MediaStatus"), &R::MediaStatus, CAMPO_COMPARADO);
    m.Real<R>(QStringLiteral("MediaAnual"), &R::MediaAnual, TTipoCampo::Simples, CAMPO_COMPARADO);
    m.Inteiro<R>(QStringLiteral("MediaAnualStatus"), &R::MediaAnualStatus, CAMPO_COMPARADO);
    m.Valores<R, LER, DEFINIR, LER_STATUS, DEFINIR_STATUS>(prefixo, 1, DIAS_MES, 0, CAMPO_COMPARADO);
}

} // namespace

// Gives the area from the station's permanent row, or NULO_REAL when the code is null or no such
// row exists. It queries on each call with a code, so loops over many records keep the results by
// station.
double AreaDrenagemEstacao(TDBanco &banco, int estacaoCodigo)
{
    if (EhNulo(estacaoCodigo))
        return NULO_REAL;
    TDConsultaSQL sel(banco);
    sel.DefinirTabela(QStringLiteral("Estacao"));
    sel.AdicionarCampo(QStringLiteral("AreaDrenagem"), QString(), QString(), true);
    sel.AdicionarInteiro(QStringLiteral("Codigo"), QStringLiteral("="), false, 0, estacaoCodigo);
    // Only the first row found is read, so without these three conditions a temporary, removed or
    // not yet permanent copy of the station could supply the area.
    sel.AdicionarInteiro(QStringLiteral("Importado"), QStringLiteral("="), false, 0, AREA_PERMANENTE);
    sel.AdicionarInteiro(QStringLiteral("Temporario"), QStringLiteral("="), false, 0, 0);
    sel.AdicionarInteiro(QStringLiteral("Removido"), QStringLiteral("="), false, 0, REMOVIDO_NAO);
    TDConsulta q(banco);
    q.Abrir(sel.Parametros());
    return q.FimDeDados() ? NULO_REAL : q.LerFloat(QStringLiteral("AreaDrenagem"));
}

// ---- TDCotas ------------------------------------------------------------------------------------

std::unique_ptr<TBRegistro> TDCotas::NovoRegistro() const
{
    return std::make_unique<TBCotas>();
}

const TMapaColunas &TDCotas::Mapa() const
{
    // The lambda runs once, and C++ guards the initialization of local statics, so threads that
    // ask first at the same time still share one finished map.
    static const TMapaColunas mapa = [] {
        TMapaColunas m;
        MapaCotasVazoes<TBCotas, &TBCotas::GetCota, &TBCotas::SetCota, &TBCotas::GetCotaStatus,
                        &TBCotas::SetCotaStatus>(m, QStringLiteral("TipoMedicaoCotas"), &TBCotas::TipoMedicaoCotas,
                                                 "Cota");
        return m;
    }();
    return mapa;
}

void TDCotas::CondicoesPeriodo(TDComandoSQL &c, const TBSerieInfo &serie) const
{
    CondicaoMediaDiaria(c, serie);
}

const TColunasIntercambio *TDCotas::ColunasIntercambio() const
{
    // Media, the summary column named here, is also the one RegistroDeResumo fills; keep the two
    // in step. The object is static because callers receive a pointer to it.
    static const TColunasIntercambio colunas{TFormaIntercambio::Diaria, QStringLiteral("Cotas"), "Cota", 1, DIAS_MES,
                                             QStringLiteral("Media"), true};
    return &colunas;
}

std::unique_ptr<TBRegistro> TDCotas::RegistroDeExCota(const ExCota &ex)
{
    return DeExCota<TBCotas>(ex, &TBCotas::SetCota, &TBCotas::SetCotaStatus);
}

std::unique_ptr<TBRegistro> TDCotas::RegistroDeExCotaLeitura(const ExCota &ex)
{
    auto r = RegistroDeExCota(ex);
    auto &c = static_cast<TBCotas &>(*r);
    // Hora and MediaDiaria are both key columns, so they decide what this record repeats: readings
    // at 7:00 and 17:00 of one date stay two records, and the 0 keeps them apart from rows with
    // another MediaDiaria.
    c.MediaDiaria = 0;
    c.Hora = ex.Hora;
    return r;
}

std::unique_ptr<TBRegistro> TDCotas::RegistroDeResumo(const ExResumo &ex)
{
    auto r = DeResumo<TBCotas>(ex);
    r->Media = ex.Valor;
    r->MediaStatus = ex.Status;
    return r;
}

// ---- TDVazoes ------------------------------------------------------------------------------------

std::unique_ptr<TBRegistro> TDVazoes::NovoRegistro() const
{
    return std::make_unique<TBVazoes>();
}

const TMapaColunas &TDVazoes::Mapa() const
{
    static const TMapaColunas mapa = [] {
        TMapaColunas m;
        MapaCotasVazoes<TBVazoes, &TBVazoes::GetVazao, &TBVazoes::SetVazao, &TBVazoes::GetVazaoStatus,
                        &TBVazoes::SetVazaoStatus>(m, QStringLiteral("MetodoObtencaoVazoes"),
                                                   &TBVazoes::MetodoObtencaoVazoes, "Vazao");
        return m;
    }();
    return mapa;
}

void TDVazoes::CondicoesPeriodo(TDComandoSQL &c, const TBSerieInfo &serie) const
{
    CondicaoMediaDiaria(c, serie);
}

// AreaDrenagem is not in the map, so saving the record does not store it; it is taken from the
// station instead. The cast is unchecked and needs a record of the type NovoRegistro makes.
void TDVazoes::Completar(TBRegistro &registro)
{
    auto &r = static_cast<TBVazoes &>(registro);
    r.AreaDrenagem = AreaDrenagemEstacao(m_banco, r.EstacaoCodigo);
}

void TDVazoes::CompletarPeriodo(TListaRegistros &registros)
{
    // Keeps one area per station while the list is walked, null areas included: 12 monthly rows of
    // one station cost one lookup.
    QHash<int, double> areas;
    for (auto &registro : registros) {
        auto &r = static_cast<TBVazoes &>(*registro);
        auto it = areas.constFind(r.EstacaoCodigo);
        if (it == areas.constEnd())
            it = areas.insert(r.EstacaoCodigo, AreaDrenagemEstacao(m_banco, r.EstacaoCodigo));
        r.AreaDrenagem = *it;
    }
}

const TColunasIntercambio *TDVazoes::ColunasIntercambio() const
{
    static const TColunasIntercambio colunas{TFormaIntercambio::Diaria, QStringLiteral("Vazoes"), "Vazao", 1, DIAS_MES,
                                             QStringLiteral("Media"), false};
    return &colunas;
}

std::unique_ptr<TBRegistro> TDVazoes::RegistroDeExCota(const ExCota &ex)
{
    return DeExCota<TBVazoes>(ex, &TBVazoes::SetVazao, &TBVazoes::SetVazaoStatus);
}

std::unique_ptr<TBRegistro> TDVazoes::RegistroDeResumo(const ExResumo &ex)
{
    auto r = DeResumo<TBVazoes>(ex);
    r->Media = ex.Valor;
    r->MediaStatus = ex.Status;
    return r;
}

// ---- TDChuvas ------------------------------------------------------------------------------------

std::unique_ptr<TBRegistro> TDChuvas::NovoRegistro() const
{
    return std::make_unique<TBChuvas>();
}

const TMapaColunas &TDChuvas::Mapa() const
{
    static const TMapaColunas mapa = [] {
        using R = TBChuvas;
        TMapaColunas m;
        m.Medicao();
        // Unlike Cotas and Vazoes, this key has no hour and no MediaDiaria. TipoMedicaoChuvas is
        // only compared, so a row of the same date but another type is found by the key search and
        // not by the full comparison.
        m.Real<R>(QStringLiteral("Data"), &R::Data, TTipoCampo::Data, CAMPO_CHAVE);
        m.Inteiro<R>(QStringLiteral("TipoMedicaoChuvas"), &R::TipoMedicaoChuvas, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("Maxima"), &R::Maxima, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("Total"), &R::Total, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("DiaMaxima"), &R::DiaMaxima, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("NumDiasDeChuva"), &R::NumDiasDeChuva, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("MaximaStatus"), &R::MaximaStatus, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("TotalStatus"), &R::TotalStatus, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("NumDiasDeChuvaStatus"), &R::NumDiasDeChuvaStatus, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("TotalAnual"), &R::TotalAnual, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("TotalAnualStatus"), &R::TotalAnualStatus, CAMPO_COMPARADO);
        m.Valores<R, &R::GetChuva, &R::SetChuva, &R::GetChuvaStatus,
                   &R::SetChuvaStatus>("Chuva", 1, DIAS_MES, 0, CAMPO_COMPARADO);
        return m;
    }();
    return mapa;
}

const TColunasIntercambio *TDChuvas::ColunasIntercambio() const
{
    // The summary column is Total, where Cotas and Vazoes name Media; RegistroDeResumo writes the
    // same column.
    static const TColunasIntercambio colunas{TFormaIntercambio::Diaria, QStringLiteral("Chuvas"), "Chuva", 1, DIAS_MES,
                                             QStringLiteral("Total"), false};
    return &colunas;
}

std::unique_ptr<TBRegistro> TDChuvas::RegistroDeExCota(const ExCota &ex)
{
    return DeExCota<TBChuvas>(ex, &TBChuvas::SetChuva, &TBChuvas::SetChuvaStatus);
}

std::unique_ptr<TBRegistro> TDChuvas::RegistroDeResumo(const ExResumo &ex)
{
    auto r = DeResumo<TBChuvas>(ex);
    r->Total = ex.Valor;
    r->TotalStatus = ex.Status;
    return r;
}

// ---- TDClima ------------------------------------------------------------------------------------

std::unique_ptr<TBRegistro> TDClima::NovoRegistro() const
{
    return std::make_unique<TBClima>();
}

const TMapaColunas &TDClima::Mapa() const
{
    static const TMapaColunas mapa = [] {
        using R = TBClima;
        TMapaColunas m;
        m.Medicao();
        m.Real<R>(QStringLiteral("Data"), &R::Data, TTipoCampo::Data, CAMPO_CHAVE);
        m.Real<R>(QStringLiteral("Hora"), &R::Hora, TTipoCampo::Hora, CAMPO_CHAVE);
        // In the key because rows of different parameters share the table: parameters 1 and 2 for
        // the same station, date and hour are separate records, not repeats.
        m.Inteiro<R>(QStringLiteral("ParametroClima"), &R::ParametroClima, CAMPO_CHAVE);
        m.Real<R>(QStringLiteral("Maxima"), &R::Maxima, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("Minima"), &R::Minima, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("Media"), &R::Media, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("Total"), &R::Total, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("DiaMaxima"), &R::DiaMaxima, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("DiaMinima"), &R::DiaMinima, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("NumDiasDeChuva"), &R::NumDiasDeChuva, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("MaximaStatus"), &R::MaximaStatus, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("MinimaStatus"), &R::MinimaStatus, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("MediaStatus"), &R::MediaStatus, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("TotalStatus"), &R::TotalStatus, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("NumDiasDeChuvaStatus"), &R::NumDiasDeChuvaStatus, CAMPO_COMPARADO);
        // Day values and statuses take part in the full comparison, where a null matches only a
        // null: a month with day 31 blank is no copy of one that has a value there.
        m.Valores<R, &R::GetClima, &R::SetClima, &R::GetClimaStatus,
                   &R::SetClimaStatus>("Clima", 1, DIAS_MES, 0, CAMPO_COMPARADO);
        return m;
    }();
    return mapa;
}

void TDClima::CondicoesPeriodo(TDComandoSQL &c, const TBSerieInfo &serie) const
{
    // Each parameter forms its own series, so the date limits alone would mix several of them.
    c.AdicionarInteiro(QStringLiteral("ParametroClima"), QStringLiteral("="), false, 0, serie.ParametroClima);
    // Both limits are inclusive and test the row's Data, not its days: with Fim at 1 March, a row
    // dated 1 March is taken with all its days.
    c.AdicionarData(QStringLiteral("Data"), QStringLiteral(">="), false, 0, serie.Inicio);
    c.AdicionarData(QStringLiteral("Data"), QStringLiteral("<="), false, 0, serie.Fim);
}
