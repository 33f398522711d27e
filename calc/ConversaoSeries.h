#pragma once
// What the conversions of the series-deriving tools share: the sum of two
// values with their statuses, and where a conversion sends the months it makes.

#include "core/Conversoes.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

class TBRegistro;

// The sum of two values with statuses: the two added when both are present,
// else null; the status the larger of the two, except that a null sum with
// status 1, 2 or 3 gets 0 (4 and above stay: accumulated rainfall, dry gauge...).
void SomarComStatus(double valor1, int status1, double valor2, int status2, double &soma, int &status);

// Where a conversion sends its work: the date of each record before it is used
// (may be empty), and each finished month.
struct TDestinoConversao {
    std::function<void(double data)> Exibir;
    std::function<void(TBRegistro &mes)> Armazenar;

    void MostrarData(double data) const
    {
        if (Exibir)
            Exibir(data);
    }
};

// The hourly days among the records (those of kind THoras, in date order; the
// others are passed over) grouped into one TMes per calendar month. Each day's
// date is shown; the first day of a month makes its record, which `comecar`
// fills from that day, dated the first of the month; `dia` adds every day,
// the first too, by its day of the month; `fechar` finishes the month before
// it is stored.
template <class TMes, class THoras, class FComecar, class FDia, class FFechar>
void AgruparDiasPorMes(const std::vector<std::unique_ptr<TBRegistro>> &registros, const TDestinoConversao &destino,
                       FComecar comecar, FDia dia, FFechar fechar)
{
    TMes saida;
    bool haMes = false;
    for (const auto &r : registros) {
        const auto *horas = dynamic_cast<const THoras *>(r.get());
        if (!horas)
            continue;
        const double data = std::floor(horas->Data);
        destino.MostrarData(data);
        int diaMes, mes, ano;
        DecodificarData(data, diaMes, mes, ano);
        const double primeiro = CodificarData(1, mes, ano);
        if (!haMes || saida.Data != primeiro) {
            if (haMes) {
                fechar(saida);
                destino.Armazenar(saida);
            }
            saida = TMes();
            comecar(saida, *horas, diaMes);
            saida.Data = primeiro;
            haMes = true;
        }
        dia(saida, *horas, diaMes);
    }
    if (haMes) {
        fechar(saida);
        destino.Armazenar(saida);
    }
}
