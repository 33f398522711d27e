/*
 * Hands the sheet to ArmazenarComData, with dataIns as the date field.
 */
#include "inventory/logic/GravacaoFicha.h"

#include "core/RegistrosApoio.h"
#include "shell/logic/EdicaoRegistro.h"

void TGravacaoFicha::Armazenar(double hoje)
{
    ArmazenarComData(m_ficha, m_ficha.dataIns, hoje);
}
