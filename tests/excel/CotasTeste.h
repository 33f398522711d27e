#pragma once
// The stage month of the Excel tests: station 12300000, raw, permanent, day d
// holding 100 + d with status 1, the month's mean 115.5 with status 1.

#include "core/Conversoes.h"
#include "core/RegistrosSeries.h"

inline TBCotas MesCotas(int mes, int ano)
{
    TBCotas c;
    c.Importado = AREA_PERMANENTE;
    c.EstacaoCodigo = 12300000;
    c.NivelConsistencia = NIVEL_BRUTO;
    c.Data = CodificarData(1, mes, ano);
    for (int d = 1; d <= DiasNoMes(mes, ano); ++d) {
        c.SetCota(d, 100 + d);
        c.SetCotaStatus(d, STATUS_REAL);
    }
    c.Media = 115.5;
    c.MediaStatus = STATUS_REAL;
    return c;
}
