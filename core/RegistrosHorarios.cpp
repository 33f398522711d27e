/*
 * Supplies the captions, blank-filling and status symbols of the hourly and twice-daily series. A
 * caption joins the station description with the date in that series' own format. A fill casts the
 * other record to the same class, completes the date, then the TBMedicao part, then the summary
 * fields, and last the container of hourly or daily readings. Its result is true when at least one
 * of these steps reports true.
 */
#include "core/RegistrosHorarios.h"

#include "core/ItensDados.h"
#include "core/RegistroFormato.h"

// ---- TBCotas24 ----------------------------------------------------------------------

QString TBCotas24::Descricao() const
{
    // FormatarDataItem gives "-" for a null date, so a record without a date still shows a date
    // part.
    return MontarDescricao({DescricaoEstacao(), FormatarDataItem(DADO_COTAS24_DATA, Data)});
}

bool TBCotas24::PreencherBrancos(const TBRegistro &outro)
{
    const auto *o = dynamic_cast<const TBCotas24 *>(&outro);
    if (!o)
        return false;
    bool r = PreencherData(Data, o->Data);
    // The qualified name calls the base version directly; a plain virtual call would come back to
    // this function and recurse without end.
    r |= TBMedicao::PreencherBrancos(*o);
    r |= PreencherInteiro(TipoMedicaoCotas, o->TipoMedicaoCotas);
    r |= PreencherInteiro(HoraMaxima, o->HoraMaxima);
    r |= PreencherInteiro(HoraMinima, o->HoraMinima);
    // Each statistic is passed together with its status, so the helper can treat the two as a
    // pair.
    r |= PreencherValorStatus(Maxima, MaximaStatus, o->Maxima, o->MaximaStatus);
    r |= PreencherValorStatus(Minima, MinimaStatus, o->Minima, o->MinimaStatus);
    r |= PreencherValorStatus(Media, MediaStatus, o->Media, o->MediaStatus);
    // The hourly values come last and through the container's own fill; |= makes sure this runs
    // whatever r already holds.
    r |= m_horas.PreencherBrancos(o->m_horas);
    return r;
}

// Each series reads its symbols from its own table, so the same status number may show differently
// for stage and for rainfall.
QString TBCotas24::SimboloStatus(int status) const { return SimbolosStatus::Cotas(status); }

// ---- TBChuvas24 ---------------------------------------------------------------------

QString TBChuvas24::Descricao() const
{
    return MontarDescricao({DescricaoEstacao(), FormatarDataItem(DADO_CHUVAS24_DATA, Data)});
}

bool TBChuvas24::PreencherBrancos(const TBRegistro &outro)
{
    const auto *o = dynamic_cast<const TBChuvas24 *>(&outro);
    if (!o)
        return false;
    bool r = PreencherData(Data, o->Data);
    r |= TBMedicao::PreencherBrancos(*o);
    r |= PreencherInteiro(TipoMedicaoChuvas, o->TipoMedicaoChuvas);
    r |= PreencherInteiro(HoraMaxima, o->HoraMaxima);
    r |= PreencherValorStatus(Maxima, MaximaStatus, o->Maxima, o->MaximaStatus);
    // Rainfall has a daily total where stage has a minimum and a mean, so those fields have no
    // counterpart here.
    r |= PreencherValorStatus(Total, TotalStatus, o->Total, o->TotalStatus);
    r |= m_horas.PreencherBrancos(o->m_horas);
    return r;
}

QString TBChuvas24::SimboloStatus(int status) const { return SimbolosStatus::Chuvas(status); }

// ---- TBVazoes24 ---------------------------------------------------------------------

QString TBVazoes24::Descricao() const
{
    return MontarDescricao({DescricaoEstacao(), FormatarDataItem(DADO_VAZOES24_DATA, Data)});
}

bool TBVazoes24::PreencherBrancos(const TBRegistro &outro)
{
    const auto *o = dynamic_cast<const TBVazoes24 *>(&outro);
    if (!o)
        return false;
    bool r = PreencherData(Data, o->Data);
    // Names TBMedicao although the direct base is TBMedicaoDiaria, so a fill defined in that
    // middle class would not run from here.
    r |= TBMedicao::PreencherBrancos(*o);
    r |= PreencherHora(Hora, o->Hora);
    // MediaDiaria is an integer field filled without a status, separate from the value pair Media
    // and MediaStatus below.
    r |= PreencherInteiro(MediaDiaria, o->MediaDiaria);
    r |= PreencherInteiro(MetodoObtencaoVazoes, o->MetodoObtencaoVazoes);
    r |= PreencherInteiro(HoraMaxima, o->HoraMaxima);
    r |= PreencherInteiro(HoraMinima, o->HoraMinima);
    r |= PreencherValorStatus(Maxima, MaximaStatus, o->Maxima, o->MaximaStatus);
    r |= PreencherValorStatus(Minima, MinimaStatus, o->Minima, o->MinimaStatus);
    r |= PreencherValorStatus(Media, MediaStatus, o->Media, o->MediaStatus);
    // The annual mean is carried by a single day's record and is filled like the daily statistics.
    r |= PreencherValorStatus(MediaAnual, MediaAnualStatus, o->MediaAnual, o->MediaAnualStatus);
    r |= m_horas.PreencherBrancos(o->m_horas);
    return r;
}

void TBVazoes24::EstatisticasAplicaveis(bool &maxima, bool &minima, bool &media, bool &total,
                                        bool &numDiasDeChuva) const
{
    // All five outputs are written, so callers need not initialise them. Discharge has a maximum,
    // minimum and mean; a sum and a count of rainy days do not apply.
    maxima = minima = media = true;
    total = numDiasDeChuva = false;
}

QString TBVazoes24::SimboloStatus(int status) const { return SimbolosStatus::Vazoes(status); }

// ---- TBChuvas2 ----------------------------------------------------------------------

TBChuvas2::TBChuvas2() : Hora1(7.0 / 24.0), Hora2(17.0 / 24.0) {}

QString TBChuvas2::Descricao() const
{
    return MontarDescricao({DescricaoEstacao(), FormatarDataItem(DADO_CHUVAS2_DATA, Data)});
}

bool TBChuvas2::PreencherBrancos(const TBRegistro &outro)
{
    const auto *o = dynamic_cast<const TBChuvas2 *>(&outro);
    if (!o)
        return false;
    bool r = PreencherData(Data, o->Data);
    r |= TBMedicao::PreencherBrancos(*o);
    // Both reading times start at real times of day, 07:00 and 17:00, and not at the null.
    r |= PreencherHora(Hora1, o->Hora1);
    r |= PreencherHora(Hora2, o->Hora2);
    r |= PreencherInteiro(TipoMedicaoChuvas, o->TipoMedicaoChuvas);
    r |= PreencherInteiro(DiaMaxima, o->DiaMaxima);
    r |= PreencherValorStatus(Maxima, MaximaStatus, o->Maxima, o->MaximaStatus);
    r |= PreencherValorStatus(Total, TotalStatus, o->Total, o->TotalStatus);
    // The rainy-day count is an integer but still has a status, so it goes through the paired
    // helper, unlike DiaMaxima.
    r |= PreencherValorStatus(NumDiasDeChuva, NumDiasDeChuvaStatus, o->NumDiasDeChuva,
                              o->NumDiasDeChuvaStatus);
    r |= PreencherValorStatus(TotalAnual, TotalAnualStatus, o->TotalAnual, o->TotalAnualStatus);
    // The two readings are filled separately, first with first and second with second; values do
    // not cross between them.
    r |= m_leitura1.PreencherBrancos(o->m_leitura1);
    r |= m_leitura2.PreencherBrancos(o->m_leitura2);
    return r;
}

// Uses the same symbol table as the hourly rainfall.
QString TBChuvas2::SimboloStatus(int status) const { return SimbolosStatus::Chuvas(status); }
