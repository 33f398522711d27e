/*
 * Decides whether the hourly report copies the chart again.
 */
#include "editors/RepCotas24.h"

#include "editors/FormMedicaoHoraria.h"

// False only when an image is already held and a stage window has GraficoCopiado set.
bool TRepCotas24::CopiarGrafico() const
{
    return m_grafico.isNull() || m_horaria->Tipo() != TTipoHorario::Cotas || !m_horaria->GraficoCopiado;
}
