/*
 * Builds months of daily-mean stage either by averaging several fixed-hour readings of a month or
 * by collecting the means of hourly days. In the first path the output month doubles as the
 * accumulator: the first reading is copied, later ones are added, and the sums are divided by the
 * reading count just before storing. In the second path each day's mean is taken as it stands and
 * only the month's mean is recomputed. Both mark their result as a daily mean, and both depend on
 * the records of one month being adjacent.
 */
#include "calc/CalcCotasMedias.h"

#include "calc/CalcSeries.h"
#include "core/Acompanhamento.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosSeries.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/ExcecoesDados.h"

#include <algorithm>
#include <cmath>

namespace {

// Days without an hourly record keep this null and STATUS_BRANCO, which sets them apart from a
// real stage of 0.
void EsvaziarCotas(TBCotas &c)
{
    for (int d = 1; d <= 31; ++d) {
        c.SetCota(d, NULO_REAL);
        c.SetCotaStatus(d, STATUS_BRANCO);
    }
}

// Until this call saida holds sums, not means, so a month must pass through here exactly once; a
// second division by n would shrink it again.
void Finalizar(TBCotas &saida, int n, const TDestinoConversao &destino)
{
    DividirMedias(saida, n);
    destino.Armazenar(saida);
}

}  // namespace

// Maxima and Minima are left alone because they are picked from the readings, not summed. Statuses
// stay as the additions left them, and a count of 0 or less changes nothing, which also rules out
// a division by zero.
void DividirMedias(TBCotas &registro, int n)
{
    if (n <= 0)
        return;
    // The null marker is tested first so that it is not itself divided as if it were a stage.
    if (!EhNulo(registro.Media))
        registro.Media /= n;
    if (!EhNulo(registro.MediaAnual))
        registro.MediaAnual /= n;
    for (int d = 1; d <= 31; ++d) {
        const double v = registro.GetCota(d);
        if (!EhNulo(v))
            registro.SetCota(d, v / n);
    }
}

// Passes date and days through a scratch record, so the other results of AtualizarEstatisticas do
// not reach registro. Its extremes therefore remain the hourly ones instead of being replaced by
// extremes of daily means.
void RecalcularMedia(TBCotas &registro)
{
    TBCotas resumo;
    resumo.Data = registro.Data;
    for (int d = 1; d <= 31; ++d) {
        resumo.SetCota(d, registro.GetCota(d));
        resumo.SetCotaStatus(d, registro.GetCotaStatus(d));
    }
    TBCalcCotas::AtualizarEstatisticas(resumo);
    registro.Media = resumo.Media;
    registro.MediaStatus = resumo.MediaStatus;
}

// Readings of 100, 110 and 120 on the same day add up to 330 in saida and, with n = 3, are stored
// as 110. Readings of a month that were not adjacent would be stored as separate months, each with
// its own smaller n.
void CalcularCotasLeituras(const std::vector<std::unique_ptr<TBRegistro>> &registros, const TDestinoConversao &destino)
{
    TBCotas saida;
    int n = 0;  // readings of the current month
    for (const auto &r : registros) {
        const auto *leitura = dynamic_cast<const TBCotas *>(r.get());
        if (!leitura)
            continue;
        destino.MostrarData(leitura->Data);
        // A count of 0 means no month is open yet, so saida.Data is not relied on before a reading
        // has filled it.
        if (n == 0 || leitura->Data != saida.Data) {
            if (n > 0)
                Finalizar(saida, n, destino);
            n = 1;
            saida = TBCotas();
            saida.EstacaoCodigo = leitura->EstacaoCodigo;
            saida.NivelConsistencia = leitura->NivelConsistencia;
            saida.Data = leitura->Data;
            saida.TipoMedicaoCotas = leitura->TipoMedicaoCotas;
            saida.Maxima = leitura->Maxima;
            saida.Minima = leitura->Minima;
            saida.Media = leitura->Media;
            saida.DiaMaxima = leitura->DiaMaxima;
            saida.DiaMinima = leitura->DiaMinima;
            saida.MaximaStatus = leitura->MaximaStatus;
            saida.MinimaStatus = leitura->MinimaStatus;
            saida.MediaStatus = leitura->MediaStatus;
            saida.MediaAnual = leitura->MediaAnual;
            saida.MediaAnualStatus = leitura->MediaAnualStatus;
            for (int d = 1; d <= 31; ++d) {
                saida.SetCota(d, leitura->GetCota(d));
                saida.SetCotaStatus(d, leitura->GetCotaStatus(d));
            }
            // Input and output are the same kind of record; the null hour and the flag 1 are what
            // tell the mean from a single reading.
            saida.Hora = NULO_DATA;
            saida.MediaDiaria = 1;
            continue;
        }
        ++n;
        // A null reading replaces the maximum, and once null it stays null, because the first test
        // then fails for all later readings. An equal value keeps the earlier reading's day.
        if (!EhNulo(saida.Maxima) && (EhNulo(leitura->Maxima) || leitura->Maxima > saida.Maxima)) {
            saida.Maxima = leitura->Maxima;
            saida.DiaMaxima = leitura->DiaMaxima;
            saida.MaximaStatus = std::max(saida.MaximaStatus, leitura->MaximaStatus);
        }
        if (!EhNulo(saida.Minima) && (EhNulo(leitura->Minima) || leitura->Minima < saida.Minima)) {
            saida.Minima = leitura->Minima;
            saida.DiaMinima = leitura->DiaMinima;
            saida.MinimaStatus = std::max(saida.MinimaStatus, leitura->MinimaStatus);
        }
        // The result goes back into the first operand, so the monthly means pile up here until
        // DividirMedias turns the sum into their mean.
        SomarComStatus(saida.Media, saida.MediaStatus, leitura->Media, leitura->MediaStatus, saida.Media,
                       saida.MediaStatus);
        SomarComStatus(saida.MediaAnual, saida.MediaAnualStatus, leitura->MediaAnual, leitura->MediaAnualStatus,
                       saida.MediaAnual, saida.MediaAnualStatus);
        for (int d = 1; d <= 31; ++d) {
            double v = NULO_REAL;
            int s = STATUS_BRANCO;
            SomarComStatus(saida.GetCota(d), saida.GetCotaStatus(d), leitura->GetCota(d), leitura->GetCotaStatus(d), v,
                           s);
            saida.SetCota(d, v);
            saida.SetCotaStatus(d, s);
        }
    }
    // The last month is still open when the records run out and is closed here; n is 0 only if
    // there was no TBCotas at all.
    if (n > 0)
        Finalizar(saida, n, destino);
}

void CalcularCotas24(const std::vector<std::unique_ptr<TBRegistro>> &registros, const TDestinoConversao &destino)
{
    AgruparDiasPorMes<TBCotas, TBCotas24>(
        registros, destino,
        [](TBCotas &saida, const TBCotas24 &horas, int diaMes) {
            EsvaziarCotas(saida);
            saida.EstacaoCodigo = horas.EstacaoCodigo;
            saida.NivelConsistencia = horas.NivelConsistencia;
            saida.TipoMedicaoCotas = horas.TipoMedicaoCotas;
            saida.Hora = NULO_DATA;
            saida.MediaDiaria = 1;
            saida.Maxima = horas.Maxima;
            saida.MaximaStatus = horas.MaximaStatus;
            saida.Minima = horas.Minima;
            saida.MinimaStatus = horas.MinimaStatus;
            saida.DiaMaxima = diaMes;
            saida.DiaMinima = diaMes;
        },
        [](TBCotas &saida, const TBCotas24 &horas, int diaMes) {
            // Here a null gives way to a later value, unlike in CalcularCotasLeituras, where it
            // sticks. With 210 on day 3 and again on day 9, the strict comparison keeps day 3.
            if (EhNulo(saida.Maxima) || (!EhNulo(horas.Maxima) && horas.Maxima > saida.Maxima)) {
                saida.Maxima = horas.Maxima;
                saida.DiaMaxima = diaMes;
                saida.MaximaStatus = horas.MaximaStatus;
            }
            if (EhNulo(saida.Minima) || (!EhNulo(horas.Minima) && horas.Minima < saida.Minima)) {
                saida.Minima = horas.Minima;
                saida.DiaMinima = diaMes;
                saida.MinimaStatus = horas.MinimaStatus;
            }
            // The day's mean and status come ready from the hourly record; the single hours are
            // not averaged again here.
            saida.SetCota(diaMes, horas.Media);
            saida.SetCotaStatus(diaMes, horas.MediaStatus);
        },
        RecalcularMedia);
}

TCalcCotasMedias::TCalcCotasMedias(TDBanco &banco, TAcompanhamento &acompanhamento)
    : TFerramentaConversaoMensal(banco, acompanhamento, [] {
          TConversaoMensal conversao;
          conversao.TipoSaida = tregCotas;
          // Equal to TipoSaida, because the fixed-hour readings and the resulting means share one
          // record kind.
          conversao.TipoMeses = tregCotas;
          conversao.TipoDias = tregCotas24;
          conversao.Dado = QStringLiteral("cotas");
          conversao.Resultado = QStringLiteral("cotas médias");
          conversao.GravarResultado = QStringLiteral("as cotas médias");
          conversao.DataDe = [](const TBRegistro &mes) { return static_cast<const TBCotas &>(mes).Data; };
          conversao.ConverterMeses = CalcularCotasLeituras;
          conversao.ConverterDias = CalcularCotas24;
          return conversao;
      }())
{
}
