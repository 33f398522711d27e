#pragma once
// Interchange records through which the Excel export and imports move series
// values and water-quality samples. The storage classes convert them to and
// from business records. Plain values: they own their vectors and can be
// copied freely.

#include "core/Constantes.h"
#include "core/Vetores.h"

// One month of one daily series (or one month of a two-reading series, whose
// Valores holds the first readings of days 1 to 31 and then the second ones).
struct ExCota {
    int EstacaoCodigo = NULO_INT;
    int NivelConsistencia = NULO_INT;
    double Data = NULO_DATA;       // the month
    double Hora = NULO_DATA;       // reading time of a series of single readings
    TVetorFloat Valores;           // index 0 = day 1
    TVetorFloat Valores2;          // second readings, used by the importer only
    TVetorInt Status;              // status of each entry of Valores
    int TipoMedicao = NULO_INT;
};

// One month's summary figure of one series.
struct ExResumo {
    int EstacaoCodigo = NULO_INT;
    int NivelConsistencia = NULO_INT;
    double Data = NULO_DATA;
    double Valor = NULO_REAL;      // mean (stage, discharge) or total (rainfall)
    double Valor2 = 0;
    int Status = 0;
};

// One day of hourly values; index k is hour k for every hourly kind.
struct ExCotaHoraria {
    int EstacaoCodigo = NULO_INT;
    int NivelConsistencia = NULO_INT;
    double Data = NULO_DATA;
    TVetorFloat Valores;
    TVetorInt Status;
    int TipoMedicao = NULO_INT;
};

// One water-quality sample read from a sheet; Valores in parameter order
// (element 0 is parameter 1), Status of the same length.
struct ExQualAgua {
    int EstacaoCodigo = NULO_INT;
    int NivelConsistencia = NULO_INT;
    double Data = NULO_DATA;
    double Hora = NULO_DATA;
    TVetorFloat Valores;
    TVetorInt Status;
    int NumMedicao = NULO_INT;
    int PosHorizColeta = NULO_INT;
    int PosVertColeta = NULO_INT;
    int Choveu = NULO_INT;
    double Profundidade = NULO_REAL;
};
