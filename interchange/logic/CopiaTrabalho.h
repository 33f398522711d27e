#pragma once
// The working copy of a legacy interchange file: the Access file (.mdb) of
// the earlier program is never opened for writing, nor read by SQL; its user
// tables are copied into an SQLite file in a temporary folder private to the
// run (readable by its owner only), and the import reads that copy. The folder
// and the copy go with the object.
//
// Each table keeps its name and its columns; the types become the file
// database's: texts and memos TEXT COLLATE NOCASE, yes/no and integers
// INTEGER, numbers and currency DOUBLE, dates DATETIME (written
// "yyyy-MM-dd HH:mm:ss", a time of day alone on 01/01/1900), OLE and binary
// BLOB. The rows of each table go through one prepared insert, all tables in
// one transaction. The file's stored queries (Jet SQL) are not copied.
//
// An SQLite interchange file of an older version takes the same road: copied
// whole into the folder, page by page (SQLite's backup), the user's file
// opened read-only and never changed.
//
// The folder holds a lock file ("trava") locked for the object's life: a run
// that is killed leaves its folder, and the next working copy removes the
// folders whose lock no live run holds.

#include <QString>
#include <QTemporaryDir>

#include <functional>

class TAcompanhamento;
class TLeitorMdb;

class TCopiaTrabalho {
public:
    TCopiaTrabalho();
    ~TCopiaTrabalho();
    TCopiaTrabalho(const TCopiaTrabalho &) = delete;
    TCopiaTrabalho &operator=(const TCopiaTrabalho &) = delete;

    // Copies the Access file into a new SQLite file of the private folder and
    // returns its path; with relator, a stop asked for ends the copy (false,
    // nothing kept). Raises EDArquivoAccess (the file cannot be read) or
    // TExcecao (the copy cannot be written), the copy removed.
    bool CopiarAccess(const QString &arquivoAccess, TAcompanhamento *relator = nullptr);
    // The same from a reader already open on the file (its tables are read
    // again from their first rows).
    bool CopiarAccess(TLeitorMdb &leitor, TAcompanhamento *relator = nullptr);

    // Copies an SQLite interchange file (its last committed state, its
    // write-ahead log included, the file opened read-only) into the private
    // folder: its pages as they are (rows, schema, indexes, user_version and
    // application_id), the copy a rollback-journal file on its own. Raises
    // TExcecao, nothing left in the folder.
    void CopiarSQLite(const QString &arquivo);

    // Brings the copy from its version key to the current schema
    // (AtualizacaoIntercambio.h), then gives each of its tables that holds
    // rows the indexes an interchange file of that schema has (its key among
    // them), none unique, so that the import reads each record through an
    // index as it reads a file of the current version. Raises
    // EAtualizacaoIntercambio.
    void Atualizar(const QString &chave);

    // The copy (empty before one was made).
    QString Caminho() const { return m_caminho; }

    // Called with the path of this object's copy of an Access file once it is
    // made and closed, before anything reads it; empty, nothing is called. A
    // test gives the copy of an Access file of another kind what an
    // interchange file would hold (its version table) here. Set it before the
    // copy is made.
    std::function<void(const QString &copia)> AoCopiarAccess;

    // Removes the working copies that runs which were killed left in the
    // temporary folder ("<program>-XXXXXX" holding "copia.db"): only those
    // whose lock no live run holds. Each new working copy calls it first.
    // Returns how many folders it removed.
    static int RemoverAbandonadas();

private:
    QTemporaryDir m_pasta;
    QString m_caminho;
    int m_trava = -1;  // the open, locked descriptor of the folder's "trava"
};
