/*
 * Works out the summary figures of a monthly or hourly record (extremes with their day or hour,
 * mean, total, rainy days) and writes them back into that record. Most operations take one path:
 * the statistics go into a TResumo or a TFigurasHorarias, one status is derived for the whole
 * month or day, and a Gravar function copies both into the record's fields. Double stages first
 * merge two months into one result, and two-reading rainfall first builds daily totals, for which
 * it looks up the previous month's record. Between calls only that replaceable lookup and a
 * per-thread memo of decoded dates are kept.
 */
#include "calc/CalcSeries.h"

#include "calc/EstatisticasMes.h"
#include "calc/LeitorSeries.h"
#include "calc/ResumoHorario.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"

namespace {

// Month and year of a record's Data; both null for a null date.
void MesDoRegistro(double data, int &mes, int &ano)
{
    // Null dates must leave here, before the memo: an unused entry holds NULO_DATA as its key and
    // must not be taken for a decoded date.
    if (EhNulo(data)) {
        mes = ano = NULO_INT;
        return;
    }
    // The same months come back again and again: a small per-thread memo of
    // the last dates decoded spares the calendar on the hot path.
    struct Entrada {
        double data = NULO_DATA;
        int mes = 0, ano = 0;
    };
    thread_local Entrada memo[512];
    // The low 9 bits of the whole day number pick the slot, so dates 512 days apart share one and
    // overwrite each other. The full date is compared below, so a collision costs a new decoding
    // and does not give a wrong month.
    Entrada &e = memo[unsigned(qint64(data)) & 511u];
    if (e.data != data) {
        int dia;
        DecodificarData(data, dia, e.mes, e.ano);
        e.data = data;
    }
    mes = e.mes;
    ano = e.ano;
}

// The status of a figure: the common status, or 0 when the figure is missing.
int StatusFigura(double figura, int status) { return EhNulo(figura) ? STATUS_BRANCO : status; }
// Counts need an overload of their own, so that EhNulo tests them as int and not after a
// conversion to double.
int StatusFigura(int figura, int status) { return EhNulo(figura) ? STATUS_BRANCO : status; }

// Nothing is initialised here: whoever fills a TResumo by hand must set at least the fields that
// the Gravar function it is passed to reads.
struct TResumo {
    double maxima, minima, media, soma;
    int diaMaxima, diaMinima, naoZero, presentes;
};

// The figures of a month's days, read in place (no copy of the values), and
// (when asked for) the status of the figures from the statuses of all 31 days.
TResumo ResumoDoMes(const TBDiasMes &dias, double data, int *status = nullptr)
{
    TResumo x;
    // The results come back through reference arguments, so their order must match the function's
    // parameters: four doubles, then four ints, which the compiler cannot tell apart if swapped.
    EstatisticaMesDaData(data, dias.Valores(), x.maxima, x.minima, x.media, x.soma, x.diaMaxima, x.diaMinima,
                         x.naoZero, x.presentes);
    if (status)
        *status = StatusResumo(dias.TodosStatus(), dias.Quantidade());
    return x;
}

// Stage and discharge share their figure fields.
template <typename Registro>
void GravarCotaVazao(Registro &r, const TResumo &x, int status)
{
    r.Maxima = x.maxima;
    r.Minima = x.minima;
    r.Media = x.media;
    r.DiaMaxima = x.diaMaxima;
    r.DiaMinima = x.diaMinima;
    // One status serves the whole month, but a figure that could not be computed gets the blank
    // status instead, so the three may differ within one record.
    r.MaximaStatus = StatusFigura(x.maxima, status);
    r.MinimaStatus = StatusFigura(x.minima, status);
    r.MediaStatus = StatusFigura(x.media, status);
}

// For rainfall the sum is stored as the total and the count of non-zero days as the rainy days;
// the minimum and the mean of the summary are dropped.
template <typename Registro>
void GravarChuva(Registro &r, const TResumo &x, int status)
{
    r.Maxima = x.maxima;
    r.Total = x.soma;
    r.DiaMaxima = x.diaMaxima;
    r.NumDiasDeChuva = x.naoZero;
    r.MaximaStatus = StatusFigura(x.maxima, status);
    r.TotalStatus = StatusFigura(x.soma, status);
    r.NumDiasDeChuvaStatus = StatusFigura(x.naoZero, status);
}

// Asks for a period that begins and ends on `data` and returns the first two-reading record with
// exactly that date, or null.
std::unique_ptr<TBChuvas2> BuscaChuvas2Padrao(int area, int temporario, int removido, double data, int nivel,
                                             int estacao)
{
    // The period query reads only records that are neither temporary nor removed.
    if (temporario != 0 || removido != REMOVIDO_NAO)
        return nullptr;
    TBSerieInfo serie;
    serie.Pasta = area;
    serie.EstacaoCodigo = estacao;
    serie.NivelConsistencia = nivel;
    serie.Inicio = data;
    serie.Fim = data;
    TListaRegistros lista = LerPeriodoSerie(tregChuvas2, serie);
    for (auto &registro : lista) {
        auto *chuvas = dynamic_cast<TBChuvas2 *>(registro.get());
        if (chuvas && chuvas->Data == data) {
            // Ownership passes from the list to the caller. The release comes only after the cast
            // and the date test, so records that do not match stay owned by the list and are freed
            // with it.
            registro.release();
            return std::unique_ptr<TBChuvas2>(chuvas);
        }
    }
    return nullptr;
}

// The current lookup lives in a function-local static, built with the default on first use. It is
// returned by reference so that DefinirBusca can assign to it, and a replacement then serves all
// later calculations.
TBBuscaChuvas2 &BuscaChuvas2()
{
    static TBBuscaChuvas2 busca = BuscaChuvas2Padrao;
    return busca;
}

}  // namespace

void TBCalcCotas::AtualizarEstatisticas(TBCotas &registro)
{
    int status;
    const TResumo x = ResumoDoMes(registro.Dias(), registro.Data, &status);
    GravarCotaVazao(registro, x, status);
}

void TBCalcVazoes::AtualizarEstatisticas(TBVazoes &registro)
{
    int status;
    const TResumo x = ResumoDoMes(registro.Dias(), registro.Data, &status);
    GravarCotaVazao(registro, x, status);
}

void TBCalcCotasDuplas::AtualizarEstatisticas(TBCotasDuplas &registro)
{
    // No status is asked for here, because the status of the pair has to be combined day by day
    // from both readings below.
    const TResumo a = ResumoDoMes(registro.Cotas1.Dias(), registro.Cotas1.Data);
    const TResumo b = ResumoDoMes(registro.Cotas2.Dias(), registro.Cotas2.Data);
    const int *status1 = registro.Cotas1.Dias().TodosStatus();
    const int *status2 = registro.Cotas2.Dias().TodosStatus();

    TResumo x;
    x.soma = NULO_REAL;
    // An extreme of the pair needs both readings: if one month has no maximum, the result is null
    // even when the other has one.
    if (EhNulo(a.maxima) || EhNulo(b.maxima)) {
        x.maxima = NULO_REAL;
        x.diaMaxima = NULO_INT;
    } else if (a.maxima > b.maxima) {
        x.maxima = a.maxima;
        x.diaMaxima = a.diaMaxima;
    } else {
        // On a tie the second reading wins: with 250 on day 3 in Cotas1 and 250 on day 9 in
        // Cotas2, the maximum is 250 on day 9. The minimum follows the same rule.
        x.maxima = b.maxima;
        x.diaMaxima = b.diaMaxima;
    }
    if (EhNulo(a.minima) || EhNulo(b.minima)) {
        x.minima = NULO_REAL;
        x.diaMinima = NULO_INT;
    } else if (a.minima < b.minima) {
        x.minima = a.minima;
        x.diaMinima = a.diaMinima;
    } else {
        x.minima = b.minima;
        x.diaMinima = b.diaMinima;
    }
    // Only present means are averaged.
    x.media = (EhNulo(a.media) || EhNulo(b.media)) ? NULO_REAL : (a.media + b.media) / 2;

    int status[31];
    // Both status arrays are read at all 31 positions, whatever the length of the month.
    for (int d = 0; d < 31; ++d) {
        const bool estimado = status1[d] == STATUS_ESTIMADO || status2[d] == STATUS_ESTIMADO;
        const bool duvidoso = status1[d] == STATUS_DUVIDOSO || status2[d] == STATUS_DUVIDOSO;
        // Estimated goes before doubtful, so a day with one reading of each counts as estimated.
        // Other statuses, blank included, count as real in this combination.
        status[d] = estimado ? STATUS_ESTIMADO : duvidoso ? STATUS_DUVIDOSO : STATUS_REAL;
    }
    const int s = StatusResumo(status, 31);
    GravarCotaVazao(registro.Cotas1, x, s);
    GravarCotaVazao(registro.Cotas2, x, s);
}

void TBCalcChuvas::AtualizarEstatisticas(TBChuvas &registro)
{
    int status;
    const TResumo x = ResumoDoMes(registro.Dias(), registro.Data, &status);
    GravarChuva(registro, x, status);
}

void TBCalcChuvas::AtualizarEstatisticasAcumuladas(TBChuvas &registro)
{
    const TBDiasMes &dias = registro.Dias();
    TResumo x;
    // Unlike the plain monthly statistics, these also take the day statuses, since accumulated
    // days are marked there and not in the values.
    EstatisticaChuvaAcumuladaDaData(registro.Data, dias.Valores(), dias.TodosStatus(), x.maxima, x.minima, x.media,
                                    x.soma, x.diaMaxima, x.diaMinima, x.naoZero, x.presentes);
    GravarChuva(registro, x, StatusResumo(dias.TodosStatus(), dias.Quantidade()));
}

void TBCalcClima::AtualizarEstatisticas(TBClima &registro)
{
    const TResumo x = ResumoDoMes(registro.Dias(), registro.Data);
    bool maxima, minima, media, total, numDias;
    // The flags say which figures the record's parameter has. A figure that does not apply keeps
    // the value it had before the call; it is not set to null.
    registro.EstatisticasAplicaveis(maxima, minima, media, total, numDias);
    if (maxima) {
        registro.Maxima = x.maxima;
        registro.DiaMaxima = x.diaMaxima;
    }
    if (minima) {
        registro.Minima = x.minima;
        registro.DiaMinima = x.diaMinima;
    }
    if (media)
        registro.Media = x.media;
    if (total)
        registro.Total = x.soma;
    if (numDias)
        registro.NumDiasDeChuva = x.naoZero;
}

void TBCalcChuvas2::DefinirBusca(TBBuscaChuvas2 busca)
{
    // Calling an empty std::function throws, so the default takes its place and the stored lookup
    // can be called without a test.
    BuscaChuvas2() = busca ? std::move(busca) : TBBuscaChuvas2(BuscaChuvas2Padrao);
}

void TBCalcChuvas2::AtualizarEstatisticas(TBChuvas2 &registro, int estacaoCodigo, int nivelConsistencia,
                                          const TBRegistro &referencia)
{
    int mes, ano;
    MesDoRegistro(registro.Data, mes, ano);

    // Second reading of the last day of the previous month.
    double anterior = NULO_REAL;
    // Without a station code or a date there is no previous month to look for; `anterior` stays
    // null and so does the total of day 1.
    if (!EhNulo(estacaoCodigo) && !EhNulo(mes)) {
        // January goes back to December of the year before: 1/2001 gives 12/2000.
        const int mesAnterior = mes == 1 ? 12 : mes - 1;
        const int anoAnterior = mes == 1 ? ano - 1 : ano;
        // A reference with RegistroID 0 has no stored area to follow, so the permanent one is
        // searched.
        const int area = referencia.RegistroID != 0 ? referencia.Importado : AREA_PERMANENTE;
        const double data = CodificarData(1, mesAnterior, anoAnterior);
        std::unique_ptr<TBChuvas2> registroAnterior = BuscaChuvas2()(
            area, referencia.Temporario, referencia.Removido, data, nivelConsistencia, estacaoCodigo);
        if (registroAnterior)
            anterior = registroAnterior->GetChuva(2, DiasNoMes(mesAnterior, anoAnterior));
    }

    double valores[31];
    int status[31];
    for (int d = 1; d <= 31; ++d) {
        const double leitura1 = registro.GetChuva(1, d);
        // With 5.0 in reading 2 of day 4 and 2.5 in reading 1 of day 5, valores[4] becomes 7.5.
        // Reading 2 of the month's last day is left for the next month, which fetches it as
        // `anterior`.
        const double leitura2 = d == 1 ? anterior : registro.GetChuva(2, d - 1);
        // A total needs both parts; a single missing reading makes the day null rather than a
        // partial sum.
        valores[d - 1] = (EhNulo(leitura1) || EhNulo(leitura2)) ? NULO_REAL : leitura1 + leitura2;
        const int s1 = registro.GetChuvaStatus(1, d);
        const int s2 = registro.GetChuvaStatus(2, d);
        status[d - 1] = (s1 == STATUS_ESTIMADO || s2 == STATUS_ESTIMADO)   ? STATUS_ESTIMADO
                        : (s1 == STATUS_DUVIDOSO || s2 == STATUS_DUVIDOSO) ? STATUS_DUVIDOSO
                                                                           : STATUS_REAL;
    }
    TResumo x;
    EstatisticaMesCompleto(mes, ano, valores, x.maxima, x.minima, x.media, x.soma, x.diaMaxima, x.diaMinima,
                           x.naoZero, x.presentes);
    GravarChuva(registro, x, StatusResumo(status, 31));
}

namespace {

// The figures of an hourly day (hours 0 to 23) and the status of its values:
// ler(h, status) gives the value of hour h and its status.
template <typename Leitor>
TFigurasHorarias ResumoDoDia(Leitor ler, int &status)
{
    TResumoHorario dia(0);
    // The array starts uninitialised, so `ler` must set the status on every call, also for an hour
    // without a value.
    int s[TResumoHorario::HORAS];
    for (int h = 0; h < TResumoHorario::HORAS; ++h)
        dia.Acrescentar(ler(h, s[h]));
    status = StatusResumo(s, TResumoHorario::HORAS);
    return dia.Figuras();
}

// Hourly stage and discharge share their figure fields.
template <typename Registro>
void GravarCotaVazaoHoraria(Registro &r, const TFigurasHorarias &x, int status)
{
    r.Maxima = x.Maxima;
    r.Minima = x.Minima;
    r.Media = x.Media;
    r.HoraMaxima = x.HoraMaxima;
    r.HoraMinima = x.HoraMinima;
    r.MaximaStatus = StatusFigura(x.Maxima, status);
    r.MinimaStatus = StatusFigura(x.Minima, status);
    r.MediaStatus = StatusFigura(x.Media, status);
}

} // namespace

void TBCalcCotas24::AtualizarEstatisticas(TBCotas24 &registro)
{
    int s;
    // The lambda's `status` is the slot of hour h in ResumoDoDia; the outer `s` receives the
    // status of the whole day.
    const TFigurasHorarias x = ResumoDoDia([&](int h, int &status) {
        status = registro.GetCotaStatus(h);
        return registro.GetCota(h);
    }, s);
    GravarCotaVazaoHoraria(registro, x, s);
}

void TBCalcChuvas24::AtualizarEstatisticas(TBChuvas24 &registro)
{
    int s;
    const TFigurasHorarias x = ResumoDoDia([&](int h, int &status) {
        status = registro.GetChuvaStatus(h);
        return registro.GetChuva(h);
    }, s);
    // Only the maximum, its hour and the total are kept for hourly rain; the other figures of the
    // summary are not used.
    registro.Maxima = x.Maxima;
    registro.Total = x.Total;
    registro.HoraMaxima = x.HoraMaxima;
    registro.MaximaStatus = StatusFigura(x.Maxima, s);
    registro.TotalStatus = StatusFigura(x.Total, s);
}

void TBCalcVazoes24::AtualizarEstatisticas(TBVazoes24 &registro)
{
    // Values 1 to 24 are hours 0 to 23; a missing or negative one voids the day.
    int s;
    const TFigurasHorarias x = ResumoDoDia([&](int h, int &status) {
        status = registro.GetVazaoStatus(h + 1);
        const double v = registro.GetVazao(h + 1);
        // Written as v >= 0 so that a NaN fails the test too and becomes null. The status read
        // above is left as it is and still counts towards the day's.
        return v >= 0 ? v : NULO_REAL;
    }, s);
    GravarCotaVazaoHoraria(registro, x, s);
}
