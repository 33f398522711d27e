#pragma once
// How fast a long run goes: which of its stages run on threads of their own,
// how many records or rows go together, and the page and cache sizes of the
// files it writes. A plain value the caller passes to the work (the import
// window, a tool, a benchmark); the program uses the defaults. None of them
// changes what is stored, only how quickly: the tests run with them changed
// and compare.

struct TOpcoesVelocidade {
    // ---- Stages on threads of their own -------------------------------------------
    struct TParalelo {
        // The text converter's series rows are written by a thread of their
        // own while the next lines are read (data/sqlite/DGravadorParalelo.h).
        bool Gravacao = true;
        // While an import stores its batches into an SQLite file, the pages
        // its commits leave in the WAL are copied into the file by a thread
        // of their own (data/DCheckpointParalelo.h).
        bool Checkpoint = true;
        // The batch copy of an import lists, on a thread of its own, the rows
        // of the source table whose values would not come back the same
        // through the record; the batches without such a row are then copied
        // without checking each row (data/sqlite/DCopiaEmConjunto.h).
        bool Verificacao = true;
    } Paralelo;

    // ---- Sizes of the batches -------------------------------------------------------------
    // Records the import loop commits together (1: each record alone).
    int RegistrosPorLote = 500;
    // Series rows the text converter keeps in memory at most: past it, the
    // changed ones are written and all are let go.
    int LimiteLinhasMemoria = 50000;
    // Series lines (records 02 to 07) a file must have before the text
    // converter drops the series indexes for the pass and hands the rows to
    // its writing thread: below it, making the indexes again (each drop and
    // make changes the schema, and every statement of the connection is
    // prepared again) and starting the thread cost more than they save.
    int LinhasSeriesAdiamento = 2000;
    // Records of one kind an import of an intermediate database must bring
    // before the current table's indexes of the record lists are put off
    // for the run (when the table holds no more rows than come) and made
    // again at its end, in its transaction.
    int LinhasAdiamentoListas = 10000;

    // ---- Pages and caches ----------------------------------------------------------------
    // Page size of a new intermediate database (bytes).
    int PaginaIntermediario = 16384;
    // Page cache of the converter's connection to the intermediate database
    // (KiB), and the smaller one while it writes a file that held no row
    // (its full pages then go to the file as the pass goes).
    int CacheConversor = 65536;
    int CacheArquivoNovo = 2048;
    // Page cache of the connection a long run writes (an import, a batch
    // tool, a save of many records), in KiB, while the run lasts: the rows
    // and index pages its transaction changes stay in memory instead of
    // spilling into the journal before the commit. 0 leaves the
    // connection's own.
    int CacheTrabalho = 65536;
};
