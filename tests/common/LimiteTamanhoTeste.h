#pragma once
// Runs work in a child process whose files may not grow beyond a size
// (RLIMIT_FSIZE): a write past it fails as on a full disk, while the test
// process itself keeps writing freely. The child starts with the system's
// default for SIGXFSZ (the process ends) and sets it up as the program does
// (IgnorarSinalTamanhoArquivo, which main() calls). The child uses the
// parent's state as it was at the fork (connections included) and ends with
// _exit, running no destructor of the parent's objects.

#include "core/SinalTamanhoArquivo.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// How the child takes SIGXFSZ: as the program does, or with the system's
// default (what a program that does not set it up gets).
enum class TSinalTamanhoTeste { Programa, Padrao };

// The child's exit status: 0 when `trabalho` returned, 2 when it raised,
// -1 when the child did not end by itself (a crash, a signal: its number in
// `*sinal` when given). `trabalho` may write what the parent reads
// afterwards into a small file.
inline int ExecutarComLimiteDeTamanho(qint64 limite, const std::function<void()> &trabalho,
                                      TSinalTamanhoTeste comoSinal = TSinalTamanhoTeste::Programa, int *sinal = nullptr)
{
    if (sinal)
        *sinal = 0;
    const pid_t filho = ::fork();
    if (filho < 0)
        return -1;
    if (filho == 0) {
        ::signal(SIGXFSZ, SIG_DFL);
        if (comoSinal == TSinalTamanhoTeste::Programa)
            IgnorarSinalTamanhoArquivo();
        rlimit r{};
        r.rlim_cur = rlim_t(limite);
        r.rlim_max = rlim_t(limite);
        int codigo = 0;
        if (::setrlimit(RLIMIT_FSIZE, &r) != 0) {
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

// Lines written by the child into a file, one per line (UTF-8).
inline void GravarLinhasTeste(const QString &arquivo, const QStringList &linhas)
{
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(linhas.join(QLatin1Char('\n')).toUtf8());
}

inline QStringList LerLinhasTeste(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
}

// Everything in the folder, hidden files included.
inline QStringList ConteudoPasta(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
