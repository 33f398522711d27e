/*
 * Runs two writes in sequence, so a message returned about the plan means the station is already
 * stored.
 */
#include "inventory/logic/GravacaoEstacao.h"

#include "core/RegistrosInventario.h"
#include "shell/logic/EdicaoRegistro.h"

QString TGravacaoEstacao::Armazenar(const std::array<bool, NUM_INSTRUMENTOS> &instrumentos, double hoje)
{
    ArmazenarComData(m_estacao, m_estacao.UltimaAtualizacao, hoje);
    return GravarColetaPlano(m_banco, m_estacao.Codigo, CodigoColeta(instrumentos));
}
