/*
 * Turns rainfall read twice a day, or hour by hour, into months of daily totals in which the
 * evening part of a day is counted on the following day. Both converters walk the records once and
 * keep a pointer to the record before, which supplies that evening part, so input out of date
 * order would lose it. Finished months leave through destino. The hourly path rebuilds total and
 * rainy days from the days it wrote, while the twice-daily path keeps the summary it copied. The
 * constructor hands the record kinds and both converters to the base tool.
 */
#include "calc/CalcChuvasDiarias.h"

#include "calc/CalcSeries.h"
#include "core/Acompanhamento.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosSeries.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/ExcecoesDados.h"

#include <cmath>

namespace {

// Fills all 31 slots, even for shorter months, so a day that no record reaches stays recognisable
// as empty instead of reading as 0.0.
void Esvaziar(TBChuvas &c)
{
    for (int d = 1; d <= 31; ++d) {
        c.SetChuva(d, NULO_REAL);
        c.SetChuvaStatus(d, STATUS_BRANCO);
    }
}

}  // namespace

// Works on a scratch record that holds only the date and the days. Whatever else
// AtualizarEstatisticas sets there is dropped, so registro keeps its Maxima and DiaMaxima; in the
// hourly path these are hourly figures that daily totals could not give back.
void RecalcularTotais(TBChuvas &registro)
{
    TBChuvas resumo;
    resumo.Data = registro.Data;
    for (int d = 1; d <= 31; ++d) {
        resumo.SetChuva(d, registro.GetChuva(d));
        resumo.SetChuvaStatus(d, registro.GetChuvaStatus(d));
    }
    TBCalcChuvas::AtualizarEstatisticas(resumo);
    registro.Total = resumo.Total;
    registro.TotalStatus = resumo.TotalStatus;
    registro.NumDiasDeChuva = resumo.NumDiasDeChuva;
    registro.NumDiasDeChuvaStatus = resumo.NumDiasDeChuvaStatus;
}

// Since the summary is copied, Total need not equal the sum of the days written: the evening
// reading of 31 December, for instance, goes to 1 January of the next output month.
void CalcularChuvas2(const std::vector<std::unique_ptr<TBRegistro>> &registros, const TDestinoConversao &destino)
{
    TBChuvas saida;
    bool haMes = false;
    const TBChuvas2 *anterior = nullptr;
    for (const auto &r : registros) {
        const auto *leituras = dynamic_cast<const TBChuvas2 *>(r.get());
        if (!leituras)
            continue;
        destino.MostrarData(leituras->Data);
        if (!anterior || leituras->Data != anterior->Data) {
            // The finished month has to be stored before saida is reset for the new one, or it
            // would be lost.
            if (haMes)
                destino.Armazenar(saida);
            saida = TBChuvas();
            Esvaziar(saida);
            saida.EstacaoCodigo = leituras->EstacaoCodigo;
            saida.NivelConsistencia = leituras->NivelConsistencia;
            saida.Data = leituras->Data;
            saida.TipoMedicaoChuvas = leituras->TipoMedicaoChuvas;
            saida.Maxima = leituras->Maxima;
            saida.DiaMaxima = leituras->DiaMaxima;
            saida.Total = leituras->Total;
            saida.NumDiasDeChuva = leituras->NumDiasDeChuva;
            saida.MaximaStatus = leituras->MaximaStatus;
            saida.TotalStatus = leituras->TotalStatus;
            saida.NumDiasDeChuvaStatus = leituras->NumDiasDeChuvaStatus;
            saida.TotalAnual = leituras->TotalAnual;
            saida.TotalAnualStatus = leituras->TotalAnualStatus;
            haMes = true;
        }
        // The evening reading before day 1.
        double tarde = 0.0;
        int tardeStatus = STATUS_REAL;
        int d0, mes, ano;
        DecodificarData(leituras->Data, d0, mes, ano);
        const int mesAnterior = mes == 1 ? 12 : mes - 1;
        const int anoAnterior = mes == 1 ? ano - 1 : ano;
        // The equality is exact, so months must be dated on their first day. For January 2001 the
        // record wanted is dated 1 December 2000, and its reading 2 of day 31 is taken.
        if (anterior && anterior->Data == CodificarData(1, mesAnterior, anoAnterior)) {
            const int ultimo = DiasNoMes(mesAnterior, anoAnterior);
            tarde = anterior->GetChuva(2, ultimo);
            tardeStatus = anterior->GetChuvaStatus(2, ultimo);
        }
        for (int d = 1; d <= 31; ++d) {
            double total = NULO_REAL;
            int status = STATUS_BRANCO;
            // At this point tarde still holds the evening of day d - 1; it moves on only after the
            // sum. With 6.0 on the evening of the 4th and 4.0 on the morning of the 5th, the 5th
            // gets 10.0.
            SomarComStatus(leituras->GetChuva(1, d), leituras->GetChuvaStatus(1, d), tarde, tardeStatus, total, status);
            saida.SetChuva(d, total);
            saida.SetChuvaStatus(d, status);
            tarde = leituras->GetChuva(2, d);
            tardeStatus = leituras->GetChuvaStatus(2, d);
        }
        anterior = leituras;
    }
    // No later record triggers the storing of the last month, so it is done here; without a
    // TBChuvas2 in the input nothing is stored.
    if (haMes)
        destino.Armazenar(saida);
}

void CalcularChuvas24(const std::vector<std::unique_ptr<TBRegistro>> &registros, const TDestinoConversao &destino)
{
    // Lives outside the callbacks so that it survives the change of month and day 1 can use the
    // last day of the month before.
    const TBChuvas24 *anterior = nullptr;
    AgruparDiasPorMes<TBChuvas, TBChuvas24>(
        registros, destino,
        [](TBChuvas &saida, const TBChuvas24 &horas, int diaMes) {
            Esvaziar(saida);
            saida.EstacaoCodigo = horas.EstacaoCodigo;
            saida.NivelConsistencia = horas.NivelConsistencia;
            saida.TipoMedicaoChuvas = horas.TipoMedicaoChuvas;
            saida.Maxima = horas.Maxima;
            saida.DiaMaxima = diaMes;
            saida.MaximaStatus = horas.MaximaStatus;
        },
        [&anterior](TBChuvas &saida, const TBChuvas24 &horas, int diaMes) {
            // A null month maximum gives way to whatever the day holds, while a null day does not
            // displace a present maximum.
            if (EhNulo(saida.Maxima) || (!EhNulo(horas.Maxima) && saida.Maxima < horas.Maxima)) {
                saida.Maxima = horas.Maxima;
                saida.DiaMaxima = diaMes;
                saida.MaximaStatus = horas.MaximaStatus;
            }
            // Hours 8 to 23 of the day before, when it has a record.
            double antes = 0.0;
            int antesStatus = STATUS_REAL;
            // The floor drops the time of day. With records only for the 3rd and the 5th, the 5th
            // finds a gap of two days and counts just its own hours 0 to 7.
            if (anterior && std::floor(anterior->Data) == std::floor(horas.Data) - 1) {
                antes = anterior->GetChuva(8);
                antesStatus = anterior->GetChuvaStatus(8);
                for (int h = 9; h <= 23; ++h)
                    SomarComStatus(antes, antesStatus, anterior->GetChuva(h), anterior->GetChuvaStatus(h), antes,
                                   antesStatus);
            }
            double proprio = horas.GetChuva(0);
            int proprioStatus = horas.GetChuvaStatus(0);
            for (int h = 1; h <= 7; ++h)
                SomarComStatus(proprio, proprioStatus, horas.GetChuva(h), horas.GetChuvaStatus(h), proprio,
                               proprioStatus);
            double total = NULO_REAL;
            int status = STATUS_BRANCO;
            SomarComStatus(proprio, proprioStatus, antes, antesStatus, total, status);
            saida.SetChuva(diaMes, total);
            saida.SetChuvaStatus(diaMes, status);
            // Has to stay last: set any earlier, the test above would compare the day with itself.
            anterior = &horas;
        },
        RecalcularTotais);
}

TCalcChuvasDiarias::TCalcChuvasDiarias(TDBanco &banco, TAcompanhamento &acompanhamento)
    : TFerramentaConversaoMensal(banco, acompanhamento, [] {
          TConversaoMensal conversao;
          conversao.TipoSaida = tregChuvas;
          conversao.TipoMeses = tregChuvas2;
          conversao.TipoDias = tregChuvas24;
          conversao.Dado = QStringLiteral("chuvas");
          conversao.Resultado = QStringLiteral("totais diários de chuva");
          conversao.GravarResultado = QStringLiteral("os totais diários de chuva");
          // The cast is unchecked, so mes must be a TBChuvas, the type both converters produce.
          conversao.DataDe = [](const TBRegistro &mes) { return static_cast<const TBChuvas &>(mes).Data; };
          conversao.ConverterMeses = CalcularChuvas2;
          conversao.ConverterDias = CalcularChuvas24;
          return conversao;
      }())
{
}
