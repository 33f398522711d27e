/*
 * Sets SIGXFSZ to SIG_IGN through sigaction, for the whole process.
 */
#include "core/SinalTamanhoArquivo.h"

#include <csignal>

void IgnorarSinalTamanhoArquivo()
{
    struct sigaction acao {};
    acao.sa_handler = SIG_IGN;
    sigemptyset(&acao.sa_mask);
    ::sigaction(SIGXFSZ, &acao, nullptr);
}
