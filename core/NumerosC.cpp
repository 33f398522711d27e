#include "core/NumerosC.h"

#include <clocale>

void FixarNumerosC()
{
    std::setlocale(LC_NUMERIC, "C");
}
