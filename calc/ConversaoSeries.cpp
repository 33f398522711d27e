/*
 * Joins two values and their statuses into one pair, keeping no state between calls.
 */
#include "calc/ConversaoSeries.h"

#include "core/Constantes.h"

#include <algorithm>

void SomarComStatus(double valor1, int status1, double valor2, int status2, double &soma, int &status)
{
    soma = (EhNulo(valor1) || EhNulo(valor2)) ? NULO_REAL : valor1 + valor2;
    status = std::max(status1, status2);
    // Null with status 1 plus 5.0 with status 3: the larger status, 3, becomes 0.
    if (EhNulo(soma) && status >= STATUS_REAL && status <= STATUS_DUVIDOSO)
        status = STATUS_BRANCO;
}
