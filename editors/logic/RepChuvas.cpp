/*
 * Sets up the daily report for rainfall: totals and rain-day count are on, mean and minimum off.
 */
#include "editors/logic/RepChuvas.h"

#include "editors/logic/Chuvas.h"

TRepChuvas::TRepChuvas(TDadosRelMedicaoDiaria dados) : TRepMedicaoDiaria(std::move(dados))
{
    TituloMedicoes = QStringLiteral(" Chuvas Diárias (mm) ");
    Legenda = LegendaStatusChuvas();
    ComMedia = ComMinima = false;
    ComTotal = ComNumDiasDeChuva = true;
    NumDiasSemMarca = true;
}
