#pragma once
// The WAL checkpoints of a long write on an SQLite file, moved off the writing
// thread. A connection in WAL mode appends the pages of every commit to the
// WAL file, and the commit that finds the WAL past its limit copies them back
// into the database file itself before it returns (the automatic
// checkpoint). During an import of many batches that copy is a good part of
// the writer's time. While a TDCheckpointParalelo lives, the writer's
// commits only wake a thread of its own, which copies the pages through a
// second connection to the same file while the writer goes on (a passive
// checkpoint: it never waits for, nor blocks, the writer or a reader).
// Concluir makes a last copy, waits for it and gives the connection its
// automatic checkpoint back, so the file is left as the automatic
// checkpoint leaves it. Soltar does the same without waiting: the last copy
// goes on on the thread after the write returns, and whoever keeps the
// object waits for it later (the connection's driver, when it closes:
// TDDriver::ConcluirCheckpointDepois). The pages committed are safe in the
// WAL meanwhile. Only the SQLite driver makes one
// (TDDriver::IniciarCheckpointParalelo); it lives in data/sqlite/.
//
// The writer's connection must stay open until Soltar or Concluir (the
// destructor concludes too); after Soltar it may close. Whatever the copy meets (a busy file, an I/O error), the
// writes are not touched: the pages stay in the WAL, which is the database
// as much as the file, for the next checkpoint to copy.

#include <memory>

class TDBanco;

class TDCheckpointParalelo {
public:
    // Starts for banco's open SQLite connection in WAL mode with its
    // automatic checkpoint on; null (nothing changed) for any other
    // connection, or when the second connection cannot be opened.
    static std::unique_ptr<TDCheckpointParalelo> Iniciar(TDBanco &banco);
    ~TDCheckpointParalelo();
    TDCheckpointParalelo(const TDCheckpointParalelo &) = delete;
    TDCheckpointParalelo &operator=(const TDCheckpointParalelo &) = delete;

    // The last copy, waited for; the connection's automatic checkpoint as it
    // was. Once; later calls do nothing.
    void Concluir();
    // The last copy asked for and the connection's automatic checkpoint as it
    // was, on the writer's thread, without waiting for the copy: Concluir or
    // the destructor waits for it. Once; later calls do nothing.
    void Soltar();
    // The checkpoints the thread ran that copied pages (for tests).
    int Checkpoints() const;
    // Whether the thread is waiting, with no copy running nor asked for: the
    // file is not being written by it (for tests, which read the file alone).
    bool Ocioso() const;

private:
    struct Dados;
    explicit TDCheckpointParalelo(std::unique_ptr<Dados> dados);
    std::unique_ptr<Dados> d;
};
