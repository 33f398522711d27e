#pragma once
// Ends a session of the test server as its administrator would (or as the
// server does to a session idle in a transaction past the site's limit), and
// waits until it is gone: pg_terminate_backend only signals the session,
// which on a busy machine still answers for a while (its exported snapshot
// still taken by another session) before it ends.

#include "common/EventosTeste.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"

#include <QtGlobal>

// True once the session `pid` was ended and is no longer on the server;
// `outro` is a connection of the test's own, not the session's.
inline bool EncerrarSessaoServidor(TDBanco &outro, qint64 pid)
{
    {
        TDConsulta fim(outro);
        fim.Abrir(QStringLiteral("SELECT CAST(pg_terminate_backend(?) AS INTEGER) AS feito"), {pid});
        if (fim.LerInteiro(QStringLiteral("feito")) != 1)
            return false;
    }
    return Esperar([&] {
        TDConsulta viva(outro);
        viva.Abrir(QStringLiteral("SELECT COUNT(*) AS n FROM pg_stat_activity WHERE pid = ?"), {pid});
        return viva.LerInteiro(QStringLiteral("n")) == 0;
    });
}
