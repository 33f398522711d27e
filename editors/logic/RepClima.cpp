/*
 * Sets up the daily report for climate data, with total and rain-day count switched on.
 */
#include "editors/logic/RepClima.h"

#include "editors/logic/Clima.h"

TRepClima::TRepClima(TDadosRelMedicaoDiaria dados) : TRepMedicaoDiaria(std::move(dados))
{
    TituloMedicoes = QStringLiteral(" Clima ");
    Legenda = LegendaStatusClima();
    ComTotal = ComNumDiasDeChuva = true;
    NumDiasSemMarca = true;
}
