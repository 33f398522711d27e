#pragma once
// The type of a column of a record table as the storage maps know it, and the
// rounding of a real kept in a single-precision column.

#include "core/Constantes.h"

#include <cmath>

enum class TTipoCampo {
    Inteiro,
    Real,     // 8-byte real
    Simples,  // single-precision column: read back at single precision
    Data,     // date only
    Hora,     // time of day on 1 January 1900
    Texto
};

// A real kept in a single-precision column, back at single precision (the
// shortest decimal that reads back as the same 4-byte value).
double ArredondarSimplesDecimal(double valor);  // the part for a value no single holds exactly
inline double ArredondarSimples(double valor)
{
    if (EhNulo(valor) || !std::isfinite(valor))
        return valor;
    if (double(float(valor)) == valor)
        return valor;
    return ArredondarSimplesDecimal(valor);
}
