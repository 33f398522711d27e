#pragma once
// The threads of the test process, read from /proc/self/task (Linux): a worker
// left behind shows as a thread that was not there before it started. The
// idle threads of Qt's global pool (named "Thread (pooled)", started by the
// painting code and gone by themselves after a while) are not counted.

#include "common/EventosTeste.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QThreadPool>

#include <ostream>

// One thread of the process: its system id and its name.
struct TThreadProcesso {
    QString Id;
    QString Nome;
};

// The process's threads, the pool's left out.
inline QList<TThreadProcesso> ThreadsDoProcessoAgora()
{
    QList<TThreadProcesso> threads;
    const QDir tarefas(QStringLiteral("/proc/self/task"));
    for (const QString &t : tarefas.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tarefas.filePath(t + QStringLiteral("/comm")));
        if (!f.open(QIODevice::ReadOnly))
            continue;  // ended meanwhile
        const QString nome = QString::fromLatin1(f.readAll()).trimmed();
        if (nome != QLatin1String("Thread (pooled)"))
            threads << TThreadProcesso{t, nome};
    }
    return threads;
}

inline QStringList NomesThreadsDoProcesso()
{
    QStringList nomes;
    for (const TThreadProcesso &t : ThreadsDoProcessoAgora())
        nomes << t.Nome;
    return nomes;
}

inline int ThreadsDoProcesso()
{
    return int(ThreadsDoProcessoAgora().size());
}

inline QString NomesThreads()
{
    return NomesThreadsDoProcesso().join(QStringLiteral(", "));
}

// The threads there were at a moment, by their ids: what a test counts from.
// A thread of an earlier test that ends later (its system thread exits a
// moment after Qt's wait returns, an object deleted late ends its own) only
// leaves this set; what a test counts is the threads that were not in it.
struct TThreadsAntes {
    QSet<QString> Ids;

    // How many threads there are now that were not there then.
    int Novas() const
    {
        int n = 0;
        for (const TThreadProcesso &t : ThreadsDoProcessoAgora())
            n += Ids.contains(t.Id) ? 0 : 1;
        return n;
    }
};

inline std::ostream &operator<<(std::ostream &saida, const TThreadsAntes &antes)
{
    return saida << antes.Ids.size() << " threads";
}

// The process's threads from a known state: Qt's global pool has let its
// threads go (waitForDone ends them, idle or not), so none of them is born or
// named while the set is read; every other thread is in the set by its id.
inline TThreadsAntes ThreadsAssentadas()
{
    QThreadPool::globalInstance()->waitForDone(ESPERA_MAXIMA_EVENTO_MS);
    TThreadsAntes antes;
    for (const TThreadProcesso &t : ThreadsDoProcessoAgora())
        antes.Ids.insert(t.Id);
    return antes;
}

// True once the threads that were not there before are `novas` in number. Qt
// waits for a thread's work, not for the system thread's own exit, which
// follows a moment later: give it that moment (a thread left running never
// goes), up to the hang guard.
inline bool ThreadsVoltamA(const TThreadsAntes &antes, int novas = 0, int ms = ESPERA_MAXIMA_EVENTO_MS)
{
    QElapsedTimer relogio;
    relogio.start();
    while (antes.Novas() != novas && relogio.elapsed() < ms)
        QThread::msleep(1);
    return antes.Novas() == novas;
}
