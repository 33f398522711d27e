/*
 * Fills the gaps of one month's record from another, builds its description line and tells which
 * summary figures apply to it. A PreencherBrancos call first casts the other record to its own
 * type, then tries field after field and reports whether any was filled. Stage and discharge share
 * PreencherComuns for this, while rainfall and climate carry their own field lists. The
 * double-stage record passes the work on to its two stage months. Status symbols come from
 * SimbolosStatus, with a separate function for each kind of series.
 */
#include "core/RegistrosSeries.h"

#include "core/ItensDados.h"
#include "core/RegistroFormato.h"

namespace {
// Times of day are fractions of a day: 7/24 is about 0.2917 and 17/24 about 0.7083. The decimal
// points matter, since 7 / 24 in integers would give 0.
constexpr double SETE_HORAS = 7.0 / 24.0;
constexpr double DEZESSETE_HORAS = 17.0 / 24.0;

// Overwrites all five flags in one go, so a caller's earlier values never survive. The five values
// come in the same order as the five references; swapping two of them compiles without complaint.
void Definir(bool &maxima, bool &minima, bool &media, bool &total, bool &numDias, bool vMax,
             bool vMin, bool vMedia, bool vTotal, bool vNumDias)
{
    maxima = vMax;
    minima = vMin;
    media = vMedia;
    total = vTotal;
    numDias = vNumDias;
}
} // namespace

// ---- TBMedicaoCotaVazao --------------------------------------------------------------

bool TBMedicaoCotaVazao::PreencherComuns(const TBMedicaoCotaVazao &o)
{
    // The results are joined with |= because its right side is always evaluated. With || the first
    // filled field would stop the rest from being tried.
    bool r = PreencherData(Data, o.Data);
    r |= TBMedicao::PreencherBrancos(o);
    r |= PreencherHora(Hora, o.Hora);
    r |= PreencherInteiro(MediaDiaria, o.MediaDiaria);
    r |= PreencherInteiro(DiaMaxima, o.DiaMaxima);
    r |= PreencherInteiro(DiaMinima, o.DiaMinima);
    // Value and status go in together so that one call decides on both. The last argument is left
    // at its default here, whereas TBClima passes false.
    r |= PreencherValorStatus(Maxima, MaximaStatus, o.Maxima, o.MaximaStatus);
    r |= PreencherValorStatus(Minima, MinimaStatus, o.Minima, o.MinimaStatus);
    r |= PreencherValorStatus(Media, MediaStatus, o.Media, o.MediaStatus);
    r |= PreencherValorStatus(MediaAnual, MediaAnualStatus, o.MediaAnual, o.MediaAnualStatus);
    r |= m_dias.PreencherBrancos(o.m_dias);
    return r;
}

void TBMedicaoCotaVazao::EstatisticasAplicaveis(bool &maxima, bool &minima, bool &media, bool &total,
                                                bool &numDiasDeChuva) const
{
    // Stage and discharge months have a maximum, a minimum and a mean, but no total and no count
    // of rainy days.
    Definir(maxima, minima, media, total, numDiasDeChuva, true, true, true, false, false);
}

// ---- TBCotas ------------------------------------------------------------------------

QString TBCotas::Descricao() const
{
    return MontarDescricao({DescricaoEstacao(), FormatarDataItem(DADO_COTAS_DATA, Data),
                            FormatarHoraItem(DADO_COTAS_HORA, Hora)},
                           true);
}

bool TBCotas::PreencherBrancos(const TBRegistro &outro)
{
    // The pointer cast gives null for another type instead of throwing. A discharge month offered
    // here is refused, although both types share the base that PreencherComuns accepts. The false
    // returned then reads the same as "nothing was blank".
    const auto *o = dynamic_cast<const TBCotas *>(&outro);
    if (!o)
        return false;
    bool r = PreencherComuns(*o);
    r |= PreencherInteiro(TipoMedicaoCotas, o->TipoMedicaoCotas);
    return r;
}

QString TBCotas::SimboloStatus(int status) const { return SimbolosStatus::Cotas(status); }

// ---- TBVazoes -----------------------------------------------------------------------

QString TBVazoes::Descricao() const
{
    return MontarDescricao({DescricaoEstacao(), FormatarDataItem(DADO_VAZOES_DATA, Data),
                            FormatarHoraItem(DADO_VAZOES_HORA, Hora)});
}

bool TBVazoes::PreencherBrancos(const TBRegistro &outro)
{
    const auto *o = dynamic_cast<const TBVazoes *>(&outro);
    if (!o)
        return false;
    bool r = PreencherComuns(*o);
    // AreaDrenagem is left out on purpose: it keeps its own value whatever the other record holds.
    r |= PreencherInteiro(MetodoObtencaoVazoes, o->MetodoObtencaoVazoes);
    return r;
}

QString TBVazoes::SimboloStatus(int status) const { return SimbolosStatus::Vazoes(status); }

// ---- TBChuvas -----------------------------------------------------------------------

QString TBChuvas::Descricao() const
{
    return MontarDescricao({DescricaoEstacao(), FormatarDataItem(DADO_CHUVAS_DATA, Data)});
}

bool TBChuvas::PreencherBrancos(const TBRegistro &outro)
{
    const auto *o = dynamic_cast<const TBChuvas *>(&outro);
    if (!o)
        return false;
    // Rainfall does not derive from TBMedicaoCotaVazao, so the list is written out in full. A
    // field added to the class is merged only once it gets a line here.
    bool r = PreencherData(Data, o->Data);
    r |= TBMedicao::PreencherBrancos(*o);
    r |= PreencherInteiro(TipoMedicaoChuvas, o->TipoMedicaoChuvas);
    r |= PreencherInteiro(DiaMaxima, o->DiaMaxima);
    r |= PreencherValorStatus(Maxima, MaximaStatus, o->Maxima, o->MaximaStatus);
    r |= PreencherValorStatus(Total, TotalStatus, o->Total, o->TotalStatus);
    r |= PreencherValorStatus(NumDiasDeChuva, NumDiasDeChuvaStatus, o->NumDiasDeChuva,
                              o->NumDiasDeChuvaStatus);
    r |= PreencherValorStatus(TotalAnual, TotalAnualStatus, o->TotalAnual, o->TotalAnualStatus);
    r |= m_dias.PreencherBrancos(o->m_dias);
    return r;
}

void TBChuvas::EstatisticasAplicaveis(bool &maxima, bool &minima, bool &media, bool &total,
                                      bool &numDiasDeChuva) const
{
    // Rainfall uses the maximum, the total and the number of rainy days; the class has no minimum
    // or mean fields.
    Definir(maxima, minima, media, total, numDiasDeChuva, true, false, false, true, true);
}

QString TBChuvas::SimboloStatus(int status) const { return SimbolosStatus::Chuvas(status); }

// ---- TBClima ------------------------------------------------------------------------

QString TBClima::Descricao() const
{
    return MontarDescricao({DescricaoEstacao(), FormatarDataItem(DADO_CLIMA_DATA, Data),
                            FormatarHoraItem(DADO_CLIMA_HORA, Hora)});
}

bool TBClima::PreencherBrancos(const TBRegistro &outro)
{
    const auto *o = dynamic_cast<const TBClima *>(&outro);
    if (!o)
        return false;
    // Climate statuses follow their values only: no status-4 exception.
    bool r = PreencherData(Data, o->Data);
    r |= TBMedicao::PreencherBrancos(*o);
    r |= PreencherHora(Hora, o->Hora);
    r |= PreencherInteiro(ParametroClima, o->ParametroClima);
    r |= PreencherInteiro(DiaMaxima, o->DiaMaxima);
    r |= PreencherInteiro(DiaMinima, o->DiaMinima);
    r |= PreencherValorStatus(Maxima, MaximaStatus, o->Maxima, o->MaximaStatus, false);
    r |= PreencherValorStatus(Minima, MinimaStatus, o->Minima, o->MinimaStatus, false);
    r |= PreencherValorStatus(Media, MediaStatus, o->Media, o->MediaStatus, false);
    r |= PreencherValorStatus(Total, TotalStatus, o->Total, o->TotalStatus, false);
    r |= PreencherValorStatus(NumDiasDeChuva, NumDiasDeChuvaStatus, o->NumDiasDeChuva,
                              o->NumDiasDeChuvaStatus, false);
    // The days get the same false as the summary figures, so daily and monthly statuses follow one
    // rule.
    r |= m_dias.PreencherBrancos(o->m_dias, false);
    return r;
}

void TBClima::EstatisticasAplicaveis(bool &maxima, bool &minima, bool &media, bool &total,
                                     bool &numDiasDeChuva) const
{
    // The parameter code alone picks the set. Code 70 gives maximum, total and rainy days; code 50
    // gives maximum, minimum and total without a mean; code 41 is not listed and ends in the
    // default.
    switch (ParametroClima) {
    case 10: case 11: case 12:   // air temperature
    case 20: case 21: case 22:   // water temperature
    case 30: case 31: case 32:   // soil temperature
    case 40: case 42:            // anemometers, km/h
    case 52:                     // Piche evaporimeter complement
    case 90: case 91: case 92:   // humidity, dry and wet thermometers
    case 100:                    // atmospheric pressure
        Definir(maxima, minima, media, total, numDiasDeChuva, true, true, true, false, false);
        break;
    case 50: case 60: case 80:   // evaporation, sunshine
        Definir(maxima, minima, media, total, numDiasDeChuva, true, true, false, true, false);
        break;
    case 70: case 71:            // rain gauge and recorder
        Definir(maxima, minima, media, total, numDiasDeChuva, true, false, false, true, true);
        break;
    default:                     // readings, null and unknown parameters
        // The flags are written here too, so a caller that passes uninitialised variables still
        // reads five defined values.
        Definir(maxima, minima, media, total, numDiasDeChuva, false, false, false, false, false);
        break;
    }
}

QString TBClima::SimboloStatus(int status) const { return SimbolosStatus::Clima(status); }

// ---- TBCotasDuplas ------------------------------------------------------------------

TBCotasDuplas::TBCotasDuplas()
{
    // Both halves start as instantaneous readings: MediaDiaria goes from the class default of 1 to
    // 0, and the hours tell the two apart.
    Cotas1.Hora = SETE_HORAS;
    Cotas1.MediaDiaria = 0;
    Cotas1.TipoMedicaoCotas = 1;
    Cotas2.Hora = DEZESSETE_HORAS;
    Cotas2.MediaDiaria = 0;
    Cotas2.TipoMedicaoCotas = 1;
}

QString TBCotasDuplas::Descricao() const
{
    // Station, month and removal mark are read from Cotas1 alone, which stands for the pair;
    // Cotas2 adds just its hour. The two halves therefore have to agree on station and month.
    return MontarDescricao({FormatarCodigoItem(DADO_ESTACAO_CODIGO, Cotas1.EstacaoCodigo),
                            FormatarDataItem(DADO_COTAS_DATA, Cotas1.Data),
                            FormatarHoraItem(DADO_COTAS_HORA, Cotas1.Hora),
                            FormatarHoraItem(DADO_COTAS_HORA, Cotas2.Hora)},
                           Importado, Cotas1.Removido, false);
}

bool TBCotasDuplas::PreencherBrancos(const TBRegistro &outro)
{
    const auto *o = dynamic_cast<const TBCotasDuplas *>(&outro);
    if (!o)
        return false;
    // Halves are matched by position, first with first and second with second, without comparing
    // their hours. The pair is a TBMedicao itself, so its own base fields need the separate call
    // between the two.
    bool r = Cotas1.PreencherBrancos(o->Cotas1);
    r |= TBMedicao::PreencherBrancos(*o);
    r |= Cotas2.PreencherBrancos(o->Cotas2);
    return r;
}
