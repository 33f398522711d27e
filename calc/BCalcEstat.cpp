/*
 * Computes statistics of a daily series from its month records in layers: a day is read from its
 * record, a month takes the stored figures and fills the gaps from its days, a year combines
 * twelve months, and a period averages months or years. DefinirRegistros must run first, because
 * it builds the index that BuscarRegistroMes searches for the layers above. The arithmetic reaches
 * record fields through virtual getters, whose versions for stage, discharge and rainfall come
 * last. A missing figure is null in each layer and stays out of sums and means.
 */
#include "calc/BCalcEstat.h"

#include "calc/EstatisticasMes.h"
#include "core/Conversoes.h"
#include "core/RegistrosSeries.h"

#include <cmath>

namespace {

// Mean rounded to the nearest integer, halves to the even neighbour.
int ArredondarMedia(double media)
{
    // A null mean becomes the integer null, which the caller tests for. Under the default rounding
    // mode 10.5 gives 10 and 11.5 gives 12.
    return EhNulo(media) ? NULO_INT : int(std::nearbyint(media));
}

// Maps null to null explicitly, so that MediaVetor recognises a missing count and skips it.
double IntParaReal(int valor) { return EhNulo(valor) ? NULO_REAL : double(valor); }

// Keeps the greatest status, the integer null lowest.
void MaiorStatus(int &acumulado, int status)
{
    if (status > acumulado)
        acumulado = status;
}

}  // namespace

// The index key is the exact date of the record, while BuscarRegistroMes looks up day 1 of the
// month, so the records must be dated on the first day. The pointers have to stay valid until the
// next call.
void TBCalcEstat::DefinirRegistros(const TVetorObj &registros)
{
    m_registros = registros;
    // Dropped because it may point to a record of the previous set, which the caller is free to
    // delete.
    m_ultimo = nullptr;
    m_porMes.clear();
    m_porMes.reserve(registros.size());
    // Null pointers are skipped. The contains test keeps the first of two records with the same
    // date; insert alone would keep the last.
    for (TBRegistro *r : registros)
        if (r && !m_porMes.contains(GetData(*r)))
            m_porMes.insert(GetData(*r), r);
}

// Tries the last record found, then the index. A miss leaves the last record as it was, so
// UltimoRegistro still returns the earlier hit after a failed search.
TBRegistro *TBCalcEstat::BuscarRegistroMes(int mes, int ano)
{
    // Repeated calls for the same month, as when EstatisticaDia runs over its days, end here
    // without encoding a date.
    if (m_ultimo && mes == m_ultimoMes && ano == m_ultimoAno)
        return m_ultimo;
    const double alvo = CodificarData(1, mes, ano);
    // Reads the date the record holds now, so the last record is also found under a new month if
    // its date was changed after indexing.
    if (m_ultimo && GetData(*m_ultimo) == alvo) {
        m_ultimoMes = mes;
        m_ultimoAno = ano;
        return m_ultimo;
    }
    TBRegistro *r = m_porMes.value(alvo, nullptr);
    if (r) {
        m_ultimo = r;
        m_ultimoMes = mes;
        m_ultimoAno = ano;
    }
    return r;
}

// Nulls enter neither the sum nor the divisor: 2, null and 4 give 6 / 2 = 3.
double TBCalcEstat::MediaVetor(const TVetorFloat &valores)
{
    double soma = 0;
    int n = 0;
    for (double v : valores) {
        if (EhNulo(v))
            continue;
        soma += v;
        ++n;
    }
    return n == 0 ? NULO_REAL : soma / n;
}

// The outputs become null before the search, so values left from an earlier call do not survive a
// month without a record.
void TBCalcEstat::EstatisticaDia(int dia, int mes, int ano, double &valor, int &status)
{
    valor = NULO_REAL;
    status = NULO_INT;
    if (const TBRegistro *r = BuscarRegistroMes(mes, ano)) {
        valor = GetValor(*r, dia);
        status = GetStatus(*r, dia);
    }
}

// A stored figure wins over one computed from the days. The statuses come from the record alone,
// so a recomputed figure keeps whatever status the record has for it, possibly null.
void TBCalcEstat::EstatisticaMes(int mes, int ano, TBFigurasMes &f)
{
    // Resets everything first: a month without a record leaves with null figures and NumValores 0,
    // which EstatisticaAno and MediasDosAnos rely on.
    f = TBFigurasMes();
    const TBRegistro *r = BuscarRegistroMes(mes, ano);
    if (!r)
        return;
    f.Media = GetMedia(*r);
    f.MediaStatus = GetMediaStatus(*r);
    f.Total = GetTotal(*r);
    f.TotalStatus = GetTotalStatus(*r);
    f.Maxima = GetMaxima(*r, f.DiaMaxima);
    f.MaximaStatus = GetMaximaStatus(*r);
    f.Minima = GetMinima(*r, f.DiaMinima);
    f.MinimaStatus = GetMinimaStatus(*r);
    f.NumDiasDeChuva = GetNumDiasDeChuva(*r);
    f.NumDiasDeChuvaStatus = GetNumDiasDeChuvaStatus(*r);

    // Slot d - 1 holds day d. The days are read even when all figures are stored, because
    // NumValores comes only from this computation.
    double valores[31];
    for (int d = 1; d <= 31; ++d)
        valores[d - 1] = GetValor(*r, d);
    double maxima, minima, media, soma;
    int diaMaxima, diaMinima, naoZero;
    EstatisticaMesCompleto(mes, ano, valores, maxima, minima, media, soma, diaMaxima, diaMinima, naoZero,
                           f.NumValores);
    if (EhNulo(f.Media))
        f.Media = media;
    if (EhNulo(f.Total))
        f.Total = soma;
    // The extreme and its day are replaced together; otherwise a computed value could carry the
    // day of a stored one.
    if (EhNulo(f.Maxima)) {
        f.Maxima = maxima;
        f.DiaMaxima = diaMaxima;
    }
    if (EhNulo(f.Minima)) {
        f.Minima = minima;
        f.DiaMinima = diaMinima;
    }
    // Records without a stored count of rain days, such as stage and discharge, receive the count
    // of nonzero days here.
    if (EhNulo(f.NumDiasDeChuva))
        f.NumDiasDeChuva = naoZero;
}

// Each figure has its own month counter and is published only when that counter reaches 12, so a
// year may have a total but no mean. The annual figures stored in the records are not consulted.
void TBCalcEstat::EstatisticaAno(int ano, TBFigurasAno &f)
{
    f = TBFigurasAno();
    int nMedia = 0, nTotal = 0, nMaxima = 0, nMinima = 0, nDias = 0;
    double somaMedias = 0, somaTotais = 0;
    int somaDias = 0;
    double maxima = NULO_REAL, minima = 2147483647.0;
    int diaMaxima = NULO_INT, mesMaxima = NULO_INT, diaMinima = NULO_INT, mesMinima = NULO_INT;
    int stMedia = NULO_INT, stTotal = NULO_INT, stMaxima = NULO_INT, stMinima = NULO_INT, stDias = NULO_INT;

    for (int mes = 1; mes <= 12; ++mes) {
        TBFigurasMes m;
        EstatisticaMes(mes, ano, m);
        // Added outside the null tests, so an incomplete year still reports how many daily values
        // it has.
        f.NumValores += m.NumValores;
        if (!EhNulo(m.Media)) {
            ++nMedia;
            somaMedias += m.Media;
            MaiorStatus(stMedia, m.MediaStatus);
        }
        if (!EhNulo(m.Total)) {
            ++nTotal;
            somaTotais += m.Total;
            MaiorStatus(stTotal, m.TotalStatus);
        }
        if (!EhNulo(m.Maxima)) {
            ++nMaxima;
            // The strict comparison keeps the earliest month on a tie: maxima of 80 in March and
            // October give month 3.
            if (m.Maxima > maxima) {
                maxima = m.Maxima;
                diaMaxima = m.DiaMaxima;
                mesMaxima = mes;
            }
            MaiorStatus(stMaxima, m.MaximaStatus);
        }
        if (!EhNulo(m.Minima)) {
            ++nMinima;
            if (m.Minima < minima) {
                minima = m.Minima;
                diaMinima = m.DiaMinima;
                mesMinima = mes;
            }
            MaiorStatus(stMinima, m.MinimaStatus);
        }
        if (!EhNulo(m.NumDiasDeChuva)) {
            ++nDias;
            somaDias += m.NumDiasDeChuva;
            MaiorStatus(stDias, m.NumDiasDeChuvaStatus);
        }
    }
    // The twelve monthly means weigh the same whatever the length of the month: February counts as
    // much as January.
    if (nMedia == 12) {
        f.Media = somaMedias / 12.0;
        f.MediaStatus = stMedia;
    }
    if (nTotal == 12) {
        f.Total = somaTotais;
        f.TotalStatus = stTotal;
    }
    if (nMaxima == 12) {
        f.Maxima = maxima;
        f.DiaMaxima = diaMaxima;
        f.MesMaxima = mesMaxima;
        f.MaximaStatus = stMaxima;
    }
    if (nMinima == 12) {
        f.Minima = minima;
        f.DiaMinima = diaMinima;
        f.MesMinima = mesMinima;
        f.MinimaStatus = stMinima;
    }
    if (nDias == 12) {
        f.NumDiasDeChuva = somaDias;
        f.NumDiasDeChuvaStatus = stDias;
    }
}

namespace {

// Shared by both EstatisticaPeriodo versions: ler fills the figures of one year, and each figure
// is then averaged on its own over the years that have it. Figuras must offer the field names read
// below.
template <typename Figuras, typename Ler>
void MediasDosAnos(int anoInicial, int anoFinal, TBFigurasPeriodo &f, Ler ler)
{
    f = TBFigurasPeriodo();
    // A null year bounds no range; the count itself cannot overflow.
    const qint64 anos = (EhNulo(anoInicial) || EhNulo(anoFinal)) ? 0 : qint64(anoFinal) - anoInicial + 1;
    // Both end years count, so 2001 to 2010 gives 10. A reversed range or one too long for an int
    // gives 0 and leaves the figures null.
    const int n = anos > 0 && anos <= INT_MAX ? int(anos) : 0;
    if (n <= 0) {
        f.NumValores = 0;
        return;
    }
    TVetorFloat maximas(n), minimas(n), medias(n), totais(n), dias(n), valores(n);
    for (int i = 0; i < n; ++i) {
        Figuras x;
        ler(anoInicial + i, x);
        maximas[i] = x.Maxima;
        minimas[i] = x.Minima;
        medias[i] = x.Media;
        totais[i] = x.Total;
        dias[i] = IntParaReal(x.NumDiasDeChuva);
        // A year without records has 0 values, not null, and so lowers this mean: counts of 31, 0
        // and 29 give 60 / 3 = 20, while its null figures are skipped.
        valores[i] = IntParaReal(x.NumValores);
    }
    f.Maxima = TBCalcEstat::MediaVetor(maximas);
    f.Minima = TBCalcEstat::MediaVetor(minimas);
    f.Media = TBCalcEstat::MediaVetor(medias);
    f.Total = TBCalcEstat::MediaVetor(totais);
    f.NumDiasDeChuva = ArredondarMedia(TBCalcEstat::MediaVetor(dias));
    const int numValores = ArredondarMedia(TBCalcEstat::MediaVetor(valores));
    f.NumValores = EhNulo(numValores) ? 0 : numValores;
}

}  // namespace

// Reads the same calendar month in each year; years without its record drop out of the figure
// means.
void TBCalcEstat::EstatisticaPeriodo(int mes, int anoInicial, int anoFinal, TBFigurasPeriodo &figuras)
{
    MediasDosAnos<TBFigurasMes>(anoInicial, anoFinal, figuras,
                                [&](int ano, TBFigurasMes &x) { EstatisticaMes(mes, ano, x); });
}

// Years in which a figure lacks a month drop out of its mean: over five years, one without a March
// mean leaves the average of four.
void TBCalcEstat::EstatisticaPeriodo(int anoInicial, int anoFinal, TBFigurasPeriodo &figuras)
{
    MediasDosAnos<TBFigurasAno>(anoInicial, anoFinal, figuras,
                                [&](int ano, TBFigurasAno &x) { EstatisticaAno(ano, x); });
}

// ---- Stage and discharge ------------------------------------------------------

namespace {

// The cast is not checked at run time, so the records given to a calculator must be of the kind
// its getters read.
template <typename R>
const R &Como(const TBRegistro &r)
{
    return static_cast<const R &>(r);
}

const TBMedicaoCotaVazao &CotaVazao(const TBRegistro &r)
{
    return Como<TBMedicaoCotaVazao>(r);
}

}  // namespace

double TBCalcEstatCotaVazao::GetData(const TBRegistro &r) const { return CotaVazao(r).Data; }
double TBCalcEstatCotaVazao::GetMedia(const TBRegistro &r) const { return CotaVazao(r).Media; }
int TBCalcEstatCotaVazao::GetMediaStatus(const TBRegistro &r) const { return CotaVazao(r).MediaStatus; }
// No total is read for these kinds; the null makes EstatisticaMes use the sum of the days.
double TBCalcEstatCotaVazao::GetTotal(const TBRegistro &) const { return NULO_REAL; }
int TBCalcEstatCotaVazao::GetTotalStatus(const TBRegistro &) const { return NULO_INT; }
double TBCalcEstatCotaVazao::GetMaxima(const TBRegistro &r, int &dia) const
{
    dia = CotaVazao(r).DiaMaxima;
    return CotaVazao(r).Maxima;
}
int TBCalcEstatCotaVazao::GetMaximaStatus(const TBRegistro &r) const { return CotaVazao(r).MaximaStatus; }
double TBCalcEstatCotaVazao::GetMinima(const TBRegistro &r, int &dia) const
{
    dia = CotaVazao(r).DiaMinima;
    return CotaVazao(r).Minima;
}
int TBCalcEstatCotaVazao::GetMinimaStatus(const TBRegistro &r) const { return CotaVazao(r).MinimaStatus; }
int TBCalcEstatCotaVazao::GetNumDiasDeChuva(const TBRegistro &) const { return NULO_INT; }
int TBCalcEstatCotaVazao::GetNumDiasDeChuvaStatus(const TBRegistro &) const { return NULO_INT; }
// The annual mean counts only with a status above 1. GetMediaAnualStatus applies the same test, so
// value and status become null together; keep the two in step.
double TBCalcEstatCotaVazao::GetMediaAnual(const TBRegistro &r) const
{
    return CotaVazao(r).MediaAnualStatus > 1 ? CotaVazao(r).MediaAnual : NULO_REAL;
}
int TBCalcEstatCotaVazao::GetMediaAnualStatus(const TBRegistro &r) const
{
    return CotaVazao(r).MediaAnualStatus > 1 ? CotaVazao(r).MediaAnualStatus : NULO_INT;
}
double TBCalcEstatCotaVazao::GetTotalAnual(const TBRegistro &) const { return NULO_REAL; }
int TBCalcEstatCotaVazao::GetTotalAnualStatus(const TBRegistro &) const { return NULO_INT; }

double TBCalcEstatCotas::GetValor(const TBRegistro &r, int dia) const { return Como<TBCotas>(r).GetCota(dia); }
int TBCalcEstatCotas::GetStatus(const TBRegistro &r, int dia) const { return Como<TBCotas>(r).GetCotaStatus(dia); }

double TBCalcEstatVazoes::GetValor(const TBRegistro &r, int dia) const { return Como<TBVazoes>(r).GetVazao(dia); }
int TBCalcEstatVazoes::GetStatus(const TBRegistro &r, int dia) const
{
    return Como<TBVazoes>(r).GetVazaoStatus(dia);
}

// ---- Rainfall -------------------------------------------------------------------

double TBCalcEstatChuvas::GetData(const TBRegistro &r) const { return Como<TBChuvas>(r).Data; }
double TBCalcEstatChuvas::GetValor(const TBRegistro &r, int dia) const { return Como<TBChuvas>(r).GetChuva(dia); }
int TBCalcEstatChuvas::GetStatus(const TBRegistro &r, int dia) const
{
    return Como<TBChuvas>(r).GetChuvaStatus(dia);
}
// Null here makes EstatisticaMes compute the monthly mean from the daily rainfall.
double TBCalcEstatChuvas::GetMedia(const TBRegistro &) const { return NULO_REAL; }
int TBCalcEstatChuvas::GetMediaStatus(const TBRegistro &) const { return NULO_INT; }
double TBCalcEstatChuvas::GetTotal(const TBRegistro &r) const { return Como<TBChuvas>(r).Total; }
int TBCalcEstatChuvas::GetTotalStatus(const TBRegistro &r) const { return Como<TBChuvas>(r).TotalStatus; }
double TBCalcEstatChuvas::GetMaxima(const TBRegistro &r, int &dia) const
{
    dia = Como<TBChuvas>(r).DiaMaxima;
    return Como<TBChuvas>(r).Maxima;
}
int TBCalcEstatChuvas::GetMaximaStatus(const TBRegistro &r) const { return Como<TBChuvas>(r).MaximaStatus; }
double TBCalcEstatChuvas::GetMinima(const TBRegistro &, int &dia) const
{
    // The day has to be written too, since it is an output the caller reads next to the value.
    dia = NULO_INT;
    return NULO_REAL;
}
int TBCalcEstatChuvas::GetMinimaStatus(const TBRegistro &) const { return NULO_INT; }
int TBCalcEstatChuvas::GetNumDiasDeChuva(const TBRegistro &r) const { return Como<TBChuvas>(r).NumDiasDeChuva; }
int TBCalcEstatChuvas::GetNumDiasDeChuvaStatus(const TBRegistro &r) const
{
    return Como<TBChuvas>(r).NumDiasDeChuvaStatus;
}
double TBCalcEstatChuvas::GetMediaAnual(const TBRegistro &) const { return NULO_REAL; }
int TBCalcEstatChuvas::GetMediaAnualStatus(const TBRegistro &) const { return NULO_INT; }
// Same rule as the annual mean of stage and discharge: with status 1 both the total and its status
// read as null.
double TBCalcEstatChuvas::GetTotalAnual(const TBRegistro &r) const
{
    return Como<TBChuvas>(r).TotalAnualStatus > 1 ? Como<TBChuvas>(r).TotalAnual : NULO_REAL;
}
int TBCalcEstatChuvas::GetTotalAnualStatus(const TBRegistro &r) const
{
    return Como<TBChuvas>(r).TotalAnualStatus > 1 ? Como<TBChuvas>(r).TotalAnualStatus : NULO_INT;
}
