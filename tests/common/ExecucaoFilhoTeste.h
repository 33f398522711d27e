#pragma once
// Work run in a child process made by fork, under conditions the test
// process itself must not take on (a size limit, a file layer of SQLite's):
// the child uses the parent's state as it was at the fork (connections
// included) and ends with _exit, running no destructor of the parent's
// objects.

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

// Runs `preparar`, then `trabalho`, in a child. The child's exit status: 0
// when `trabalho` returned, 2 when it raised, 3 when `preparar` said no
// (the conditions could not be put in place), -1 when the child did not end
// by itself (a crash, a signal: its number in `*sinal` when given).
inline int ExecutarEmFilho(const std::function<bool()> &preparar, const std::function<void()> &trabalho,
                           int *sinal = nullptr)
{
    if (sinal)
        *sinal = 0;
    const pid_t filho = ::fork();
    if (filho < 0)
        return -1;
    if (filho == 0) {
        int codigo = 0;
        if (!preparar()) {
            codigo = 3;
        } else {
            try {
                trabalho();
            } catch (...) {
                codigo = 2;
            }
        }
        ::_exit(codigo);
    }
    int estado = 0;
    if (::waitpid(filho, &estado, 0) != filho)
        return -1;
    if (sinal && WIFSIGNALED(estado))
        *sinal = WTERMSIG(estado);
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}
