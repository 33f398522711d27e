#pragma once
// Runs work in a child process whose files may not grow beyond a size
// (RLIMIT_FSIZE): a write past it fails as on a full disk, while the test
// process itself keeps writing freely. The child starts with the system's
// default for SIGXFSZ (the process ends) and sets it up as the program does
// (IgnorarSinalTamanhoArquivo, which main() calls). The child uses the
// parent's state as it was at the fork (connections included) and ends with
// _exit, running no destructor of the parent's objects.

#include "common/ExecucaoFilhoTeste.h"
#include "core/SinalTamanhoArquivo.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <csignal>
#include <functional>

#include <sys/resource.h>

// How the child takes SIGXFSZ: as the program does, or with the system's
// default (what a program that does not set it up gets).
enum class TSinalTamanhoTeste { Programa, Padrao };

// The child's exit status as ExecutarEmFilho gives it (3: the limit could not
// be set). `trabalho` may write what the parent reads afterwards into a small
// file.
inline int ExecutarComLimiteDeTamanho(qint64 limite, const std::function<void()> &trabalho,
                                      TSinalTamanhoTeste comoSinal = TSinalTamanhoTeste::Programa, int *sinal = nullptr)
{
    return ExecutarEmFilho(
        [&] {
            ::signal(SIGXFSZ, SIG_DFL);
            if (comoSinal == TSinalTamanhoTeste::Programa)
                IgnorarSinalTamanhoArquivo();
            rlimit r{};
            r.rlim_cur = rlim_t(limite);
            r.rlim_max = rlim_t(limite);
            return ::setrlimit(RLIMIT_FSIZE, &r) == 0;
        },
        trabalho, sinal);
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
