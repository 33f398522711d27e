/*
 * Repeats a bounded wait until it succeeds, letting an observer or a predicate end it between
 * slices.
 */
#include "core/EsperaEmFatias.h"

#include "core/Acompanhamento.h"

#include <QElapsedTimer>

bool AguardarEmFatias(TAvisoEspera *espera, const std::function<bool(qint64 ms)> &aguardar,
                      const std::function<bool()> &seguir, qint64 fatia)
{
    if (!espera && !seguir)
        return aguardar(-1);
    bool esperou = false;
    // Told once the wait is over, however it ended.
    struct TFim {
        TAvisoEspera *espera;
        // A reference, so the destructor sees the value at exit; it turns true only where espera
        // is not null.
        const bool &esperou;
        ~TFim()
        {
            if (esperou)
                espera->FimDaEspera();
        }
    } fim{espera, esperou};
    QElapsedTimer relogio;
    relogio.start();
    while (!aguardar(fatia)) {
        if (espera) {
            // Set before the call, so FimDaEspera follows even when Aguardando throws or asks to
            // stop.
            esperou = true;
            if (!espera->Aguardando(relogio.elapsed()))
                throw EParadaPedida();
        }
        if (seguir && !seguir())
            return false;
    }
    return true;
}
