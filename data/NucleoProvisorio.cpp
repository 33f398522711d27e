/*
 * Holds the responsible user's identifier in one process-wide atomic; the account name is ignored.
 */
#include "data/NucleoProvisorio.h"

#include <atomic>

namespace {
std::atomic<int> g_responsavel{10};
}

int ObterUsuarioResponsavel()
{
    return g_responsavel.load();
}

void DefinirUsuarioResponsavel(int usuarioID, const QString &)
{
    g_responsavel.store(usuarioID);
}
