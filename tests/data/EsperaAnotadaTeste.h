#pragma once

// Who is told of a lock wait in the storage tests, as the program's window
// would be: the waits it was told of, how many ended, and its answer.

#include "data/DBanco.h"

#include <QList>

#include <functional>

class TEsperaAnotada : public TDEsperaBloqueio {
public:
    std::function<bool(qint64)> decidir = [](qint64) { return true; };
    QList<qint64> avisos;
    int fins = 0;
    bool Aguardando(qint64 ms) override
    {
        avisos << ms;
        return decidir(ms);
    }
    void FimDaEspera() override { ++fins; }
};
