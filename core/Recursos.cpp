/*
 * Registers the embedded Qt resources once, even when several threads ask together.
 */
#include "core/Recursos.h"

#include <QtGlobal>
#include <mutex>

static void iniciarTarvo() { Q_INIT_RESOURCE(tarvo); }

void IniciarRecursos()
{
    static std::once_flag feito;
    std::call_once(feito, iniciarTarvo);
}
