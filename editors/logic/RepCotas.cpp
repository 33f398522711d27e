/*
 * Sets up the daily report, its box title chosen by tipo.
 */
#include "editors/logic/RepCotas.h"

TRepCotas::TRepCotas(TDadosRelMedicaoDiaria dados, TTipoCotaVazao tipo) : TRepMedicaoDiaria(std::move(dados))
{
    TituloMedicoes = TextosCotaVazao(tipo).caixaRelatorio;
    Legenda = LegendaStatusCotaVazao();
}
