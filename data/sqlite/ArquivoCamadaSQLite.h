#pragma once
// A database file opened through SQLite's own file layer (its VFS), not
// through a connection: to read its first bytes, to take SQLite's locks on
// it. Opened as a main database, the layer finds the locks this process
// holds on the same file (by device and inode, whatever the name), and its
// close keeps the descriptor open while they last: a process's POSIX locks
// on a file all go with the close() of any descriptor of it, SQLite's
// connections' included. Part of the SQLite driver, used in data/ only.

#include <QByteArray>

#include <memory>

struct sqlite3_file;

class TArquivoCamadaSQLite {
public:
    // Opens the file at `caminho` (an absolute name; the layer follows no
    // link in it) with SQLite's open flags (SQLITE_OPEN_READONLY or
    // SQLITE_OPEN_READWRITE); Aberto() tells, and Erro() the system's error
    // number when it did not open.
    TArquivoCamadaSQLite(const QByteArray &caminho, int flags);
    // Closes it through the layer.
    ~TArquivoCamadaSQLite();
    TArquivoCamadaSQLite(const TArquivoCamadaSQLite &) = delete;
    TArquivoCamadaSQLite &operator=(const TArquivoCamadaSQLite &) = delete;

    bool Aberto() const { return m_aberto; }
    int Erro() const { return m_erro; }
    // The open file, its methods in pMethods (null when not Aberto).
    sqlite3_file *Arquivo() const { return m_aberto ? m_arquivo : nullptr; }

private:
    sqlite3_file *m_arquivo = nullptr;  // the layer's szOsFile bytes
    const char *m_nome = nullptr;       // made by sqlite3_create_filename
    bool m_aberto = false;
    int m_erro = 0;
};
