#pragma once
// The number of threads of the test process, read from /proc/self/status
// (Linux): a worker left behind shows as one more than before it started.

#include <QFile>
#include <QString>
#include <QStringList>

inline int ThreadsDoProcesso()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // A /proc file has no size: read it whole.
    const QStringList linhas = QString::fromLatin1(status.readAll()).split(QLatin1Char('\n'));
    for (const QString &linha : linhas)
        if (linha.startsWith(QLatin1String("Threads:")))
            return linha.mid(8).trimmed().toInt();
    return -1;
}

#include <QElapsedTimer>
#include <QThread>

// True once the process is back to n threads. Qt waits for a thread's work,
// not for the system thread's own exit, which follows a moment later: give it
// that moment (a thread left running never goes).
inline bool ThreadsVoltamA(int n, int ms = 2000)
{
    QElapsedTimer relogio;
    relogio.start();
    while (ThreadsDoProcesso() != n && relogio.elapsed() < ms)
        QThread::msleep(1);
    return ThreadsDoProcesso() == n;
}
