/*
 * Converts stages into discharges, daily and hourly, and daily discharges back into stages, by
 * means of rating curves. Each Calcular describes its run in a TPercurso and passes a converter to
 * PercorrerSeries, which loads and sorts the curves, reads the series, calls the converter for
 * each record and stores what it returns. The order of m_curvas matters, because the choosing
 * methods return the first curve that fits. Each converter refills one output record, counts the
 * values that found no curve and takes summary figures from a scratch record.
 */
#include "calc/FerramentaCurvaDescarga.h"

#include "calc/CalcSeries.h"
#include "calc/ConversaoSeries.h"
#include "core/Acompanhamento.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/CurvaDescarga.h"
#include "core/Excecoes.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosSeries.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/ExcecoesDados.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

bool Presente(double v) { return !EhNulo(v); }

// Both ends of the validity period are inclusive. A curve with a null date or stage limit never
// applies, so a curve without an end date is not treated as open-ended. The stage limits are only
// tested for presence here; comparing them with the value is left to the caller.
bool CurvaValidaNoDia(const TBCurvaDescarga &c, int estacao, double data)
{
    return c.EstacaoCodigo == estacao && Presente(c.PeriodoValidadeInicio) && Presente(c.PeriodoValidadeFim) &&
           Presente(c.CotaMinima) && Presente(c.CotaMaxima) && c.PeriodoValidadeInicio <= data &&
           data <= c.PeriodoValidadeFim;
}

// Rounds to six decimals, which removes tiny differences from computed limits: 12.30000004 becomes
// 12300000.04, then 12300000, then 12.3, so a discharge of exactly 12.3 still meets that lower
// limit.
double SeisCasas(double q) { return std::nearbyint(q * 1e6) / 1e6; }

// Discharge of the power law at a stage in cm; false when it cannot be evaluated.
bool VazaoPotencia(const TBCurvaDescarga &c, double cotaCm, double &q)
{
    if (EhNulo(c.CoefA) || EhNulo(c.CoefH0) || EhNulo(c.CoefN))
        return false;
    double p = 0;
    // The stage is brought from cm to the unit of CoefH0 before the subtraction: 250 cm with a
    // CoefH0 of 0.5 passes 2.5 - 0.5 = 2.0 to Potencia.
    if (!TBCurvaDescarga::Potencia(cotaCm / 100.0 - c.CoefH0, c.CoefN, p))
        return false;
    q = c.CoefA * p;
    // A product that overflows to infinity counts as not evaluable; otherwise it could serve as an
    // upper limit that accepts every discharge.
    return std::isfinite(q);
}

// The date of a record read by a rating-curve tool (a month of daily values or
// a day of hourly ones).
double DataDoRegistro(const TBRegistro &r)
{
    if (const auto *m = dynamic_cast<const TBMedicaoCotaVazao *>(&r))
        return m->Data;
    if (const auto *h = dynamic_cast<const TBCotas24 *>(&r))
        return h->Data;
    // Any other kind of record gives a null date, which PercorrerSeries uses only for progress and
    // message texts.
    return NULO_DATA;
}

// The curve of a value, or none when the choice fails.
template <typename Escolha>
const TBCurvaDescarga *CurvaOuNenhuma(Escolha escolher)
{
    // The callable builds the date as well as choosing the curve, so a std::exception from either
    // step counts as one value without a curve instead of ending the run.
    try {
        return escolher();
    } catch (const std::exception &) {
        return nullptr;
    }
}

}  // namespace

// Orders by station, then by ascending Importado, then by descending NivelConsistencia, so of two
// otherwise equal curves with levels 1 and 2 the one with level 2 comes first and is preferred by
// the choosing methods. Validity dates and stage limits play no part: curves that differ only in
// those compare as equal.
int CompararCurvas(const TBCurvaDescarga &a, const TBCurvaDescarga &b)
{
    if (a.EstacaoCodigo != b.EstacaoCodigo)
        return a.EstacaoCodigo < b.EstacaoCodigo ? -1 : 1;
    if (a.Importado != b.Importado)
        return a.Importado < b.Importado ? -1 : 1;
    if (a.NivelConsistencia != b.NivelConsistencia)
        return a.NivelConsistencia > b.NivelConsistencia ? -1 : 1;
    return 0;
}

// ---- Curves ---------------------------------------------------------------------

TFerramentaCurvas::~TFerramentaCurvas() = default;

void TFerramentaCurvas::LerCurvas()
{
    // Emptied first so that a second run does not add to the curves of the previous one.
    m_curvas.clear();
    Mensagem(QStringLiteral("Lendo curvas de descarga..."));
    try {
        std::unique_ptr<TDRegistro> arm = m_banco.CriarArmazenador(tregCurvaDescarga);
        auto *medicao = dynamic_cast<TDMedicao *>(arm.get());
        // The cast gives null both for a store that was not created and for one that is not a
        // TDMedicao; either way the exception is caught below and becomes a message.
        if (!medicao)
            throw EDFalhaAcesso(QStringLiteral("Não há armazenamento de curvas de descarga."));
        for (const TBSerieInfo &entrada : Curvas) {
            TListaRegistros lidas = medicao->LerPeriodo(entrada);
            for (auto &r : lidas) {
                if (auto *c = dynamic_cast<TBCurvaDescarga *>(r.get())) {
                    r.release();
                    m_curvas.emplace_back(c);
                }
            }
        }
    } catch (const std::exception &e) {
        // Curves are kept all or not at all: a failure at a later entry also drops those already
        // read. The run still goes on, and every present value is then counted as having no curve.
        m_curvas.clear();
        Mensagem(FraseFalha(QStringLiteral("ERRO: não foi possível ler as curvas de descarga"), MensagemDaExcecao(e)));
        return;
    }
    OrdenarCurvas(m_curvas);
}

void TFerramentaCurvas::OrdenarCurvas(std::vector<std::unique_ptr<TBCurvaDescarga>> &curvas)
{
    // The sort is stable, so curves that compare as equal keep the order in which they were read,
    // and the earlier entry of Curvas wins when their validity overlaps.
    std::stable_sort(curvas.begin(), curvas.end(),
                     [](const auto &a, const auto &b) { return CompararCurvas(*a, *b) < 0; });
}

// Returns the first fitting curve in sorted order. Both stage limits are inclusive, so a stage of
// 200 fits a curve for 50 to 200 and another for 200 to 400, and the order decides. The pointer
// belongs to m_curvas and is valid only until the curves are read again.
const TBCurvaDescarga *TFerramentaCurvas::EscolherCurvaCota(int estacao, double data, double cota) const
{
    for (const auto &c : m_curvas)
        if (CurvaValidaNoDia(*c, estacao, data) && c->CotaMinima <= cota && cota <= c->CotaMaxima)
            return c.get();
    return nullptr;
}

// The period must already be set in serie. A failed read is reported here and gives false, which
// makes the caller pass on to the next series.
bool TFerramentaCurvas::LerSerie(TBSerieInfo &serie, int tipo, const QString &oque, const QString &oqueErro,
                                 std::vector<std::unique_ptr<TBRegistro>> &registros)
{
    const QString codigo = Codigo(serie.EstacaoCodigo);
    Mensagem(QStringLiteral("Lendo ") + oque + QStringLiteral(" da série ") + codigo + QStringLiteral("..."));
    try {
        registros = LerRegistros(tipo, serie);
        return true;
    } catch (const std::exception &e) {
        Mensagem(FraseFalha(QStringLiteral("ERRO: não foi possível ler ") + oqueErro + QStringLiteral(" da série ") +
                                codigo,
                            MensagemDaExcecao(e)));
        return false;
    }
}

void TFerramentaCurvas::PercorrerSeries(const TPercurso &percurso, const TConversao &converter)
{
    // Must come before the first call of converter, since the converters choose from m_curvas.
    LerCurvas();
    std::unique_ptr<TDRegistro> armazenador = m_banco.CriarArmazenador(percurso.TipoSaida);
    if (!armazenador)
        throw EDFalhaAcesso(QStringLiteral("Não há armazenamento de ") + percurso.Armazenamento +
                            QStringLiteral("."));
    for (TBSerieInfo &serie : Series) {
        // A stop leaves by exception, through the Calcular that called, instead of returning as if
        // the run had finished.
        if (Parar())
            throw TParada();
        const QString codigo = Codigo(serie.EstacaoCodigo);
        Exibir(serie.EstacaoCodigo, NULO_DATA);
        // serie is a reference, so the period is written into the entry of Series itself.
        serie.Inicio = Inicio;
        serie.Fim = percurso.Fim;
        std::vector<std::unique_ptr<TBRegistro>> lidos;
        if (!LerSerie(serie, percurso.TipoEntrada, percurso.Entrada, percurso.EntradaErro, lidos))
            continue;
        Mensagem(QStringLiteral("Calculando ") + percurso.Saida + QStringLiteral(" da série ") + codigo +
                 QStringLiteral("..."));
        for (const auto &registro : lidos) {
            // Thrown outside the try around the storing below, so a stop is not reported as a
            // month that could not be stored.
            if (Parar())
                throw TParada();
            const double data = DataDoRegistro(*registro);
            Exibir(serie.EstacaoCodigo, data);
            int semCurva = 0;  // values that found no curve
            // The result refers to the converter's single output record, which the next call
            // overwrites, so it has to be stored within this iteration.
            TBRegistro &saida = converter(*registro, semCurva);
            // One notice per record, however many of its values found no curve. Null values are
            // not counted.
            if (semCurva > 0)
                Mensagem(QStringLiteral("AVISO: curva de descarga não disponível para todo o ") + percurso.Unidade +
                         QStringLiteral(" ") + Mes(data) + QStringLiteral(" da série ") + codigo +
                         QStringLiteral("."));
            // A record that cannot be stored costs only itself: the failure is reported and the
            // next record is converted.
            try {
                ArmazenarResultado(*armazenador, saida);
            } catch (const std::exception &e) {
                Mensagem(FraseFalha(QStringLiteral("ERRO: não foi possível gravar as ") + percurso.Saida +
                                        QStringLiteral(" da série ") + codigo + QStringLiteral(" para o mês ") +
                                        Mes(data),
                                    MensagemDaExcecao(e)));
            }
        }
    }
}

// ---- Daily discharge --------------------------------------------------------------

bool TCalcVazoesCurvaDescarga::ZeroPara(int status) const
{
    // Each status gives zero only through its own option: a dry gauge with ZeroRegua off is not
    // zeroed, even when ZeroRioSeco is on.
    return (ZeroRegua && status == STATUS_REGUA_SECA) || (ZeroRioSeco && status == STATUS_RIO_SECO) ||
           (ZeroRioCortado && status == STATUS_RIO_CORTADO);
}

void TCalcVazoesCurvaDescarga::Calcular()
{
    const TPercurso percurso{tregCotas, tregVazoes, Fim, QStringLiteral("cotas"), QStringLiteral("as cotas"),
                             QStringLiteral("vazões"), QStringLiteral("vazões"), QStringLiteral("mês")};
    // Declared outside the converter because the converter returns a reference to it, which must
    // stay valid while the record is stored.
    TBVazoes saida;
    PercorrerSeries(percurso, [this, &saida](const TBRegistro &registro, int &semCurva) -> TBRegistro & {
        const auto &cotas = static_cast<const TBCotas &>(registro);
        saida = TBVazoes();
        saida.EstacaoCodigo = cotas.EstacaoCodigo;
        saida.NivelConsistencia = cotas.NivelConsistencia;
        saida.Data = cotas.Data;
        saida.Hora = cotas.Hora;
        saida.MediaDiaria = cotas.MediaDiaria;
        saida.MetodoObtencaoVazoes = 1;
        // Null with a blank status is what remains on a day whose stage is present but finds no
        // curve.
        for (int d = 1; d <= 31; ++d) {
            saida.SetVazao(d, NULO_REAL);
            saida.SetVazaoStatus(d, STATUS_BRANCO);
        }
        int dia0, mes, ano;
        DecodificarData(cotas.Data, dia0, mes, ano);
        for (int d = 1; d <= 31; ++d) {
            const double h = cotas.GetCota(d);
            const int s = cotas.GetCotaStatus(d);
            // A missing stage needs no curve and does not count towards the notice. Its status is
            // kept, and the discharge becomes zero when that status calls for it.
            if (EhNulo(h)) {
                saida.SetVazaoStatus(d, s);
                if (ZeroPara(s))
                    saida.SetVazao(d, 0.0);
                continue;
            }
            const TBCurvaDescarga *curva = CurvaOuNenhuma(
                [&] { return EscolherCurvaCota(cotas.EstacaoCodigo, CodificarData(d, mes, ano), h); });
            // The curve is sought before the zero rule is applied, so a present stage without a
            // curve stays null even when its status would give zero.
            if (!curva) {
                ++semCurva;
                continue;
            }
            saida.SetVazao(d, ZeroPara(s) ? 0.0 : curva->CalcularVazao(h));
            saida.SetVazaoStatus(d, s);
        }
        // The figures are worked out on a scratch record that holds only the date, values and
        // statuses; just the fields copied below reach the output, whatever else the calculation
        // sets.
        TBVazoes resumo;
        resumo.Data = saida.Data;
        for (int d = 1; d <= 31; ++d) {
            resumo.SetVazao(d, saida.GetVazao(d));
            resumo.SetVazaoStatus(d, saida.GetVazaoStatus(d));
        }
        TBCalcVazoes::AtualizarEstatisticas(resumo);
        saida.Maxima = resumo.Maxima;
        saida.Minima = resumo.Minima;
        saida.Media = resumo.Media;
        saida.MaximaStatus = resumo.MaximaStatus;
        saida.MinimaStatus = resumo.MinimaStatus;
        saida.MediaStatus = resumo.MediaStatus;
        saida.DiaMaxima = resumo.DiaMaxima;
        saida.DiaMinima = resumo.DiaMinima;
        saida.MediaAnual = NULO_REAL;
        saida.MediaAnualStatus = STATUS_BRANCO;
        return saida;
    });
}

// ---- Hourly discharge ---------------------------------------------------------------

void TCalcVazoesCurvaDescarga24::Calcular()
{
    int d0, m0, a0;
    DecodificarData(Fim, d0, m0, a0);
    // The series run to the last day of the end month.
    const double ultimoDia = CodificarData(DiasNoMes(m0, a0), m0, a0);
    const TPercurso percurso{tregCotas24, tregVazoes24, ultimoDia, QStringLiteral("cotas"), QStringLiteral("as cotas"),
                             QStringLiteral("vazões"), QStringLiteral("vazões horárias"), QStringLiteral("dia")};
    TBVazoes24 saida;
    PercorrerSeries(percurso, [this, &saida](const TBRegistro &registro, int &semCurva) -> TBRegistro & {
        const auto &cotas = static_cast<const TBCotas24 &>(registro);
        // A new record every day: nothing of the previous day is carried over.
        saida = TBVazoes24();
        saida.EstacaoCodigo = cotas.EstacaoCodigo;
        saida.NivelConsistencia = cotas.NivelConsistencia;
        saida.Data = cotas.Data;
        saida.Hora = NULO_DATA;
        saida.MediaDiaria = 1;
        saida.MetodoObtencaoVazoes = 1;
        for (int p = 1; p <= 24; ++p) {
            saida.SetVazao(p, NULO_REAL);
            saida.SetVazaoStatus(p, STATUS_BRANCO);
        }
        // Stages are indexed by hour from 0 and discharges by position from 1, hence the hora + 1:
        // hour 0 goes to position 1 and hour 23 to position 24.
        for (int hora = 0; hora <= 23; ++hora) {
            const double h = cotas.GetCota(hora);
            const int s = cotas.GetCotaStatus(hora);
            if (EhNulo(h)) {
                saida.SetVazaoStatus(hora + 1, s);
                continue;
            }
            // The time of day is dropped because validity is compared by day: a date of 45000.75
            // would fall after a validity end of 45000, while its floor still fits.
            const TBCurvaDescarga *curva =
                CurvaOuNenhuma([&] { return EscolherCurvaCota(cotas.EstacaoCodigo, std::floor(cotas.Data), h); });
            if (!curva) {
                ++semCurva;
                continue;
            }
            saida.SetVazao(hora + 1, curva->CalcularVazao(h));
            saida.SetVazaoStatus(hora + 1, s);
            // The recorded maximum stage is converted with the curve chosen for the hour in which
            // it occurred. When that hour has no stage or no curve, this step is not reached and
            // the maximum stays as in a new record.
            if (!EhNulo(cotas.HoraMaxima) && cotas.HoraMaxima == hora) {
                saida.Maxima = EhNulo(cotas.Maxima) ? NULO_REAL : curva->CalcularVazao(cotas.Maxima);
                saida.MaximaStatus = cotas.MaximaStatus;
                saida.HoraMaxima = cotas.HoraMaxima;
            }
            if (!EhNulo(cotas.HoraMinima) && cotas.HoraMinima == hora) {
                saida.Minima = EhNulo(cotas.Minima) ? NULO_REAL : curva->CalcularVazao(cotas.Minima);
                saida.MinimaStatus = cotas.MinimaStatus;
                saida.HoraMinima = cotas.HoraMinima;
            }
        }
        TBVazoes24 resumo;
        resumo.Data = saida.Data;
        for (int p = 1; p <= 24; ++p) {
            resumo.SetVazao(p, saida.GetVazao(p));
            resumo.SetVazaoStatus(p, saida.GetVazaoStatus(p));
        }
        TBCalcVazoes24::AtualizarEstatisticas(resumo);
        // Only the mean comes from the hourly discharges. The extremes were converted from the
        // recorded extreme stages and may differ from the largest and smallest hourly values.
        saida.Media = resumo.Media;
        saida.MediaStatus = resumo.MediaStatus;
        return saida;
    });
}

// ---- Stage from discharge ---------------------------------------------------------------

const TBCurvaDescarga *TCalcCotaCurvaDescarga::EscolherCurvaVazao(int estacao, double data, double vazao) const
{
    for (const auto &c : m_curvas) {
        if (!CurvaValidaNoDia(*c, estacao, data))
            continue;
        // A table curve is accepted on its validity alone, without comparing the discharge with
        // its range, so it takes precedence over any curve sorted after it.
        if (c->TipoCurva == CURVA_TABELA)
            return c.get();
        if (c->TipoCurva != CURVA_EQUACAO)
            continue;
        double qmin = 0, qmax = 0;
        // When the lowest stage does not lie above CoefH0 the lower limit stays at zero: 50 cm
        // with a CoefH0 of 0.8 gives 0.5, which is not above 0.8, whereas 120 cm gives 1.2 and is
        // evaluated. A null CoefH0 also skips this step, but the evaluation of the upper limit
        // then rejects the curve.
        if (c->CotaMinima / 100.0 > c->CoefH0 && !EhNulo(c->CoefH0)) {
            if (!VazaoPotencia(*c, c->CotaMinima, qmin))
                continue;
        }
        if (!VazaoPotencia(*c, c->CotaMaxima, qmax))
            continue;
        qmin = SeisCasas(qmin);
        qmax = SeisCasas(qmax);
        if (qmin <= vazao && vazao <= qmax)
            return c.get();
    }
    return nullptr;
}

void TCalcCotaCurvaDescarga::Calcular()
{
    const TPercurso percurso{tregVazoes, tregCotas, Fim, QStringLiteral("Vazoes"), QStringLiteral("as vazões"),
                             QStringLiteral("cotas"), QStringLiteral("cotas"), QStringLiteral("mês")};
    TBCotas saida;
    PercorrerSeries(percurso, [this, &saida](const TBRegistro &registro, int &semCurva) -> TBRegistro & {
        const auto &vazoes = static_cast<const TBVazoes &>(registro);
        saida = TBCotas();
        saida.EstacaoCodigo = vazoes.EstacaoCodigo;
        saida.NivelConsistencia = vazoes.NivelConsistencia;
        saida.Data = vazoes.Data;
        saida.Hora = vazoes.Hora;
        saida.MediaDiaria = 1;
        saida.TipoMedicaoCotas = 1;
        for (int d = 1; d <= 31; ++d) {
            saida.SetCota(d, NULO_REAL);
            saida.SetCotaStatus(d, STATUS_BRANCO);
        }
        int dia0, mes, ano;
        DecodificarData(vazoes.Data, dia0, mes, ano);
        for (int d = 1; d <= 31; ++d) {
            const double q = vazoes.GetVazao(d);
            const int s = vazoes.GetVazaoStatus(d);
            // As in the other direction, a missing value passes on its status and is not counted
            // as lacking a curve.
            if (EhNulo(q)) {
                saida.SetCotaStatus(d, s);
                continue;
            }
            const TBCurvaDescarga *curva = CurvaOuNenhuma(
                [&] { return EscolherCurvaVazao(vazoes.EstacaoCodigo, CodificarData(d, mes, ano), q); });
            if (!curva) {
                ++semCurva;
                continue;
            }
            saida.SetCota(d, curva->CalcularCota(q));
            // A discharge of zero marks the day as a dry gauge in place of its own status; the
            // stage itself still comes from the curve.
            saida.SetCotaStatus(d, q == 0 ? STATUS_REGUA_SECA : s);
            // The day of the greatest discharge is taken as the day of the highest stage, and the
            // maximum is converted with that day's curve. It is set only when that day has a
            // discharge and a curve.
            if (!EhNulo(vazoes.DiaMaxima) && vazoes.DiaMaxima == d) {
                saida.Maxima = EhNulo(vazoes.Maxima) ? NULO_REAL : curva->CalcularCota(vazoes.Maxima);
                // A maximum of zero is marked as a dry gauge and given no day, since no single day
                // then stands out.
                if (vazoes.Maxima == 0) {
                    saida.MaximaStatus = STATUS_REGUA_SECA;
                    saida.DiaMaxima = NULO_INT;
                } else {
                    saida.MaximaStatus = vazoes.MaximaStatus;
                    saida.DiaMaxima = vazoes.DiaMaxima;
                }
            }
            // The minimum follows the same rules with its own day, so the two extremes of a month
            // may be converted by different curves.
            if (!EhNulo(vazoes.DiaMinima) && vazoes.DiaMinima == d) {
                saida.Minima = EhNulo(vazoes.Minima) ? NULO_REAL : curva->CalcularCota(vazoes.Minima);
                if (vazoes.Minima == 0) {
                    saida.MinimaStatus = STATUS_REGUA_SECA;
                    saida.DiaMinima = NULO_INT;
                } else {
                    saida.MinimaStatus = vazoes.MinimaStatus;
                    saida.DiaMinima = vazoes.DiaMinima;
                }
            }
        }
        TBCotas resumo;
        resumo.Data = saida.Data;
        for (int d = 1; d <= 31; ++d) {
            resumo.SetCota(d, saida.GetCota(d));
            resumo.SetCotaStatus(d, saida.GetCotaStatus(d));
        }
        TBCalcCotas::AtualizarEstatisticas(resumo);
        // Only the mean is taken from the scratch record, which leaves the extremes converted
        // above untouched.
        saida.Media = resumo.Media;
        saida.MediaStatus = resumo.MediaStatus;
        return saida;
    });
}
