#pragma once
// What the one writer of the files a user names (data/ArquivoDestino) asks
// of the SQLite engine, without including it: SQLite's own exclusive lock on
// a database file that a new one is about to replace or that a writer adds
// to, and the file the program's connection has open. Implemented in
// data/sqlite/.
//
// The lock: every connection of SQLite that has a database in WAL mode open
// holds a shared lock on its file for as long as it stays open, and one in
// the middle of a transaction holds one in any journal mode: while another
// connection, of another program or of this one on any thread, has the file
// open, the exclusive lock cannot be taken, and the file is not replaced
// under it (its next commits would go to a file that no longer has a name).
// Held, the lock keeps any connection from reading or writing the file until
// the new one has taken its place ("Novo Banco de Dados", the interchange
// export of a new file, the empty database extracted, the first start, the
// interchange "add" from its copy to its rename).
//
// The lock is taken through SQLite's own file layer (the locks and the byte
// ranges every SQLite of every program uses), and the file is read and
// written only through the descriptor that layer holds: a descriptor of the
// same file opened and closed beside it would let every lock of this process
// on the file go.

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class TDBanco;

class TTravaBancoDestino {
public:
    enum class TEstado {
        Travado,   // the lock is held (or there is no file to lock)
        Aberto,    // another connection has the file open: not taken
        Gravando,  // another connection is writing it (holds its write lock): not taken
        Falha,     // the file could not be opened to take it
    };

    // Takes the exclusive lock on the file `arquivo` (nothing to take when
    // it does not exist, or is not a file); Estado() tells whether it was.
    explicit TTravaBancoDestino(const QString &arquivo);
    // Lets the lock go.
    ~TTravaBancoDestino();
    TTravaBancoDestino(const TTravaBancoDestino &) = delete;
    TTravaBancoDestino &operator=(const TTravaBancoDestino &) = delete;

    TEstado Estado() const { return m_estado; }
    // True when a file is held (Travado on an existing file).
    bool TemArquivo() const { return m_arquivo != nullptr; }

    // Copies the held file's bytes, read through the lock's own descriptor,
    // to the descriptor `fd` from its start. 0 when every byte went; the
    // system's error number of the write that failed otherwise (-1: the
    // file could not be read, or none is held).
    int CopiarPara(int fd) const;

    // What tells whether the held file changed (SQLite's change counter,
    // header bytes 24 to 27, its size and time of change), read through the
    // lock's descriptor; nothing when none is held or it cannot be read.
    std::optional<QByteArray> Marca() const;

    // True when the held file no longer has the name it was locked by (it
    // was renamed, replaced or removed meanwhile).
    bool Movido() const;

    // After the held file was replaced by a rename (it has no name left),
    // spoils its header so that a connection of another program that opened
    // it before the rename and waits for the lock reads "file is not a
    // database" when the lock goes, never committing into a file nobody will
    // read. Nothing when the file still has a name (another link to it).
    void InutilizarSubstituido() const;

private:
    struct TArquivoTravado;
    std::unique_ptr<TArquivoTravado> m_arquivo;
    TEstado m_estado = TEstado::Travado;
};

// The file banco's open SQLite connection has open, as SQLite resolved its
// name when it opened it; empty for a closed connection or another kind.
// From any thread: no Qt connection is used.
QByteArray ArquivoAbertoBanco(TDBanco &banco);

// True when the SQLite file `arquivo` has a hot journal beside it: a
// "-journal" left by a program that stopped in the middle of a write, whose
// pages SQLite puts back into the file the next time a connection that may
// write opens it. Only the journal is read.
bool TemDiarioPendente(const QString &arquivo);
