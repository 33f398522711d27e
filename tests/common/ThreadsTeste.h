#pragma once
// The threads of the test process, read from /proc/self/task (Linux): a worker
// left behind shows as one more than before it started. The idle threads of
// Qt's global pool (named "Thread (pooled)", started by the painting code and
// gone by themselves after a while) are not counted.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QThread>

// The names of the process's threads, the pool's left out.
inline QStringList NomesThreadsDoProcesso()
{
    QStringList nomes;
    const QDir tarefas(QStringLiteral("/proc/self/task"));
    for (const QString &t : tarefas.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tarefas.filePath(t + QStringLiteral("/comm")));
        if (!f.open(QIODevice::ReadOnly))
            continue;  // ended meanwhile
        const QString nome = QString::fromLatin1(f.readAll()).trimmed();
        if (nome != QLatin1String("Thread (pooled)"))
            nomes << nome;
    }
    return nomes;
}

inline int ThreadsDoProcesso()
{
    return int(NomesThreadsDoProcesso().size());
}

inline QString NomesThreads()
{
    return NomesThreadsDoProcesso().join(QStringLiteral(", "));
}

// The process's threads once those that earlier work let go have ended: a
// thread whose work is over exits a moment later, and a test that counts
// from the threads it finds must not count one that is still going (another
// test of the same process may have just let it go). The count when it has
// not changed for 50 ms, at most ms in all.
inline int ThreadsAssentadas(int ms = 2000)
{
    QElapsedTimer relogio;
    relogio.start();
    QElapsedTimer parado;
    parado.start();
    int n = ThreadsDoProcesso();
    while (relogio.elapsed() < ms && parado.elapsed() < 50) {
        QThread::msleep(1);
        const int agora = ThreadsDoProcesso();
        if (agora != n) {
            n = agora;
            parado.restart();
        }
    }
    return n;
}

// True once the process is back to n threads. Qt waits for a thread's work,
// not for the system thread's own exit, which follows a moment later: give it
// that moment (a thread left running never goes).
inline bool ThreadsVoltamA(int n, int ms = 60000)
{
    QElapsedTimer relogio;
    relogio.start();
    while (ThreadsDoProcesso() != n && relogio.elapsed() < ms)
        QThread::msleep(1);
    return ThreadsDoProcesso() == n;
}
