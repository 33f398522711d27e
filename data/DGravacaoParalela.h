#pragma once
// The row writes of a long import run on a thread of their own while the
// connection's thread goes on preparing the next rows
// (TDDriver::IniciarGravacaoParalela): what the import sees of them. While
// the object lives, each row write of the column map on that connection is
// queued, and nothing else may run on the connection until Esperar; the
// first write that fails stops the writes after it and is kept, and the
// caller throws away what it built on the writes since its last Esperar (the
// usual way: undo the transaction and do the work again without the thread).
// Going, the object waits for the queue and gives the connection its writes
// back. Only the SQLite driver has one (data/sqlite/DGravadorParalelo.h).

#include <QString>

class TDGravacaoParalela {
public:
    virtual ~TDGravacaoParalela() = default;
    TDGravacaoParalela(const TDGravacaoParalela &) = delete;
    TDGravacaoParalela &operator=(const TDGravacaoParalela &) = delete;

    // Waits until every queued write has run; false when one failed.
    virtual bool Esperar() = 0;
    virtual bool Falhou() const = 0;
    // The failure of the first write that failed, as the write would tell it.
    virtual QString Erro() const = 0;
    // Writes queued so far.
    virtual long long Enfileiradas() const = 0;

protected:
    TDGravacaoParalela() = default;
};
