/*
 * Maps the rows of the hourly stage, discharge and rainfall tables to records, and builds the same
 * records from imported days. Each storage keeps one static map that pairs column names with
 * record members, and one static description of its exchange columns. An imported day goes through
 * DeDia, which has the list sizes checked, creates the record and copies the values with their
 * statuses. The position of the first hour is stated three times for each storage (map, exchange
 * description and DeDia's shift) and these must agree: 0 for stage and rainfall, 1 for discharge.
 */
#include "data/DSeriesHorarias.h"

#include "core/RegistrosHorarios.h"
#include "core/RegistrosIntercambio.h"

REGISTRAR_ARMAZENADOR(tregCotas24, TDCotas24)
REGISTRAR_ARMAZENADOR(tregVazoes24, TDVazoes24)
REGISTRAR_ARMAZENADOR(tregChuvas24, TDChuvas24)

namespace {

// The setters come as member pointers, so one loop serves all three record types and writes a
// value and its status under the same position. deslocamento is the position of the first hour:
// with 1, element 0 goes to position 1 and element 23 to position 24; with 0 the positions are 0
// to 23.
template <class R>
std::unique_ptr<R> DeDia(const ExCotaHoraria &ex, int deslocamento, void (R::*valor)(int, double),
                         void (R::*status)(int, int))
{
    // Must come before the loop, which takes its bound from Valores but indexes Status too: a
    // shorter Status would be read past its end, and a 25th value would fall outside the mapped
    // positions.
    VerificarTamanhos(QStringLiteral("ExCotaHoraria"), ex.Valores.size(), ex.Status.size(), HORAS_DIA);
    auto r = std::make_unique<R>();
    PrepararImportado(*r, ex.EstacaoCodigo, ex.NivelConsistencia);
    r->Data = ex.Data;
    for (qsizetype i = 0; i < ex.Valores.size(); ++i) {
        ((*r).*valor)(int(i) + deslocamento, ex.Valores.at(i));
        ((*r).*status)(int(i) + deslocamento, ex.Status.at(i));
    }
    // Returned as R and not as TBRegistro, so that the caller can still fill fields of its own
    // record type.
    return r;
}

} // namespace

// ---- TDCotas24 ------------------------------------------------------------------------------------

std::unique_ptr<TBRegistro> TDCotas24::NovoRegistro() const
{
    return std::make_unique<TBCotas24>();
}

const TMapaColunas &TDCotas24::Mapa() const
{
    // The lambda runs on the first call only and the map then lives as long as the program, so
    // references and pointers to it stay valid.
    static const TMapaColunas mapa = [] {
        using R = TBCotas24;
        TMapaColunas m;
        m.Medicao();
        // The hours are columns of the row, so Data is the only key column added here to what
        // Medicao() brings.
        m.Real<R>(QStringLiteral("Data"), &R::Data, TTipoCampo::Data, CAMPO_CHAVE);
        m.Inteiro<R>(QStringLiteral("TipoMedicaoCotas"), &R::TipoMedicaoCotas, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("Maxima"), &R::Maxima, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("Minima"), &R::Minima, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("Media"), &R::Media, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("HoraMaxima"), &R::HoraMaxima, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("HoraMinima"), &R::HoraMinima, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("MaximaStatus"), &R::MaximaStatus, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("MinimaStatus"), &R::MinimaStatus, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("MediaStatus"), &R::MediaStatus, CAMPO_COMPARADO);
        // Both bounds are positions, not a count: 0 to 23, hence HORAS_DIA - 1.
        m.Valores<R, &R::GetCota, &R::SetCota, &R::GetCotaStatus,
                   &R::SetCotaStatus>("Cota", 0, HORAS_DIA - 1, 0, CAMPO_COMPARADO);
        return m;
    }();
    return mapa;
}

const TColunasIntercambio *TDCotas24::ColunasIntercambio() const
{
    // Here HORAS_DIA is the number of columns counted from 0, so it is not reduced by one as in
    // the map. The caller gets the address of a static and must not delete it.
    static const TColunasIntercambio colunas{TFormaIntercambio::Horaria, QStringLiteral("Cotas24"), "Cota", 0,
                                             HORAS_DIA, QString(), false};
    return &colunas;
}

std::unique_ptr<TBRegistro> TDCotas24::RegistroDeExCotaHoraria(const ExCotaHoraria &ex)
{
    auto r = DeDia<TBCotas24>(ex, 0, &TBCotas24::SetCota, &TBCotas24::SetCotaStatus);
    // DeDia leaves ex.TipoMedicao alone; stage is the only one of the three that copies it.
    r->TipoMedicaoCotas = ex.TipoMedicao;
    return r;
}

// ---- TDVazoes24 ------------------------------------------------------------------------------------

std::unique_ptr<TBRegistro> TDVazoes24::NovoRegistro() const
{
    return std::make_unique<TBVazoes24>();
}

const TMapaColunas &TDVazoes24::Mapa() const
{
    static const TMapaColunas mapa = [] {
        using R = TBVazoes24;
        TMapaColunas m;
        m.Medicao();
        m.Real<R>(QStringLiteral("Data"), &R::Data, TTipoCampo::Data, CAMPO_CHAVE);
        // Hora and MediaDiaria belong to the key here, unlike in stage and rainfall, so rows of
        // one date can coexist when either of them differs.
        m.Real<R>(QStringLiteral("Hora"), &R::Hora, TTipoCampo::Hora, CAMPO_CHAVE);
        m.Inteiro<R>(QStringLiteral("MediaDiaria"), &R::MediaDiaria, CAMPO_CHAVE);
        m.Inteiro<R>(QStringLiteral("MetodoObtencaoVazoes"), &R::MetodoObtencaoVazoes, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("Maxima"), &R::Maxima, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("Minima"), &R::Minima, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("Media"), &R::Media, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("HoraMaxima"), &R::HoraMaxima, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("HoraMinima"), &R::HoraMinima, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("MaximaStatus"), &R::MaximaStatus, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("MinimaStatus"), &R::MinimaStatus, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("MediaStatus"), &R::MediaStatus, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("MediaAnual"), &R::MediaAnual, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("MediaAnualStatus"), &R::MediaAnualStatus, CAMPO_COMPARADO);
        // Positions run from 1 to 24, one higher than in stage, so the last one is HORAS_DIA
        // itself.
        m.Valores<R, &R::GetVazao, &R::SetVazao, &R::GetVazaoStatus,
                   &R::SetVazaoStatus>("Vazao", 1, HORAS_DIA, 0, CAMPO_COMPARADO);
        return m;
    }();
    return mapa;
}

void TDVazoes24::CondicoesPeriodo(TDComandoSQL &c, const TBSerieInfo &serie) const
{
    // A date can have rows with different MediaDiaria, so the period needs this condition, taken
    // from the series, as well.
    CondicaoMediaDiaria(c, serie);
}

const TColunasIntercambio *TDVazoes24::ColunasIntercambio() const
{
    static const TColunasIntercambio colunas{TFormaIntercambio::Horaria, QStringLiteral("Vazoes24"), "Vazao", 1,
                                             HORAS_DIA, QString(), false};
    return &colunas;
}

std::unique_ptr<TBRegistro> TDVazoes24::RegistroDeExCotaHoraria(const ExCotaHoraria &ex)
{
    // The shift of 1 matches the map's first position; with 0 the first hour would go to position
    // 0, which has no column. Hora and MediaDiaria are not taken from ex: they keep what the new
    // record and PrepararImportado give them.
    return DeDia<TBVazoes24>(ex, 1, &TBVazoes24::SetVazao, &TBVazoes24::SetVazaoStatus);
}

// ---- TDChuvas24 ------------------------------------------------------------------------------------

std::unique_ptr<TBRegistro> TDChuvas24::NovoRegistro() const
{
    return std::make_unique<TBChuvas24>();
}

const TMapaColunas &TDChuvas24::Mapa() const
{
    static const TMapaColunas mapa = [] {
        using R = TBChuvas24;
        TMapaColunas m;
        m.Medicao();
        m.Real<R>(QStringLiteral("Data"), &R::Data, TTipoCampo::Data, CAMPO_CHAVE);
        m.Inteiro<R>(QStringLiteral("TipoMedicaoChuvas"), &R::TipoMedicaoChuvas, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("Maxima"), &R::Maxima, TTipoCampo::Simples, CAMPO_COMPARADO);
        // Rainfall is summed over the day, so Total and TotalStatus stand where the other two maps
        // have the minimum and the mean.
        m.Real<R>(QStringLiteral("Total"), &R::Total, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("HoraMaxima"), &R::HoraMaxima, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("MaximaStatus"), &R::MaximaStatus, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("TotalStatus"), &R::TotalStatus, CAMPO_COMPARADO);
        m.Valores<R, &R::GetChuva, &R::SetChuva, &R::GetChuvaStatus,
                   &R::SetChuvaStatus>("Chuva", 0, HORAS_DIA - 1, 0, CAMPO_COMPARADO);
        return m;
    }();
    return mapa;
}

const TColunasIntercambio *TDChuvas24::ColunasIntercambio() const
{
    static const TColunasIntercambio colunas{TFormaIntercambio::Horaria, QStringLiteral("Chuvas24"), "Chuva", 0,
                                             HORAS_DIA, QString(), false};
    return &colunas;
}

std::unique_ptr<TBRegistro> TDChuvas24::RegistroDeExCotaHoraria(const ExCotaHoraria &ex)
{
    // No shift, as the map starts at position 0. TipoMedicaoChuvas is not filled from ex.
    return DeDia<TBChuvas24>(ex, 0, &TBChuvas24::SetChuva, &TBChuvas24::SetChuvaStatus);
}
