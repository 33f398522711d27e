#pragma once
// The series the calculation tests give a tool: a station's series of a kind
// in an area, at a consistency level. The kinds that keep a daily-mean flag
// (stage, discharge, hourly discharge) carry the one asked for (1: the daily
// means); the others none.

#include "core/Constantes.h"
#include "core/SerieInfo.h"

inline TBSerieInfo SerieFerramenta(int tipo, int estacao, int nivel = NIVEL_BRUTO, int mediaDiaria = 1,
                                   int area = AREA_PERMANENTE)
{
    TBSerieInfo s;
    s.TipoRegistro = tipo;
    s.Pasta = area;
    s.EstacaoCodigo = estacao;
    s.NivelConsistencia = nivel;
    s.MediaDiaria = (tipo == tregCotas || tipo == tregVazoes || tipo == tregVazoes24) ? mediaDiaria : NULO_INT;
    return s;
}
