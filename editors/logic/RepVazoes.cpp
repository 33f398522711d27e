/*
 * Adapts the daily-measurement report by setting its box title and status legend.
 */
#include "editors/logic/RepVazoes.h"

TRepVazoes::TRepVazoes(TDadosRelMedicaoDiaria dados, TTipoCotaVazao tipo) : TRepMedicaoDiaria(std::move(dados))
{
    TituloMedicoes = TextosCotaVazao(tipo).caixaRelatorio;
    Legenda = LegendaStatusCotaVazao();
}
