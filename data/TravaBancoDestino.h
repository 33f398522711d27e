#pragma once
// SQLite's own exclusive lock on a database file that a new one is about to
// replace ("Novo Banco de Dados", the interchange export of a new file, the
// empty database extracted, the first start). Every connection of SQLite that
// has a database in WAL mode open holds a shared lock on its file for as long
// as it stays open, and one in the middle of a transaction holds one in any
// journal mode: while another connection, of another program or of this one
// on any thread, has the file open, the exclusive lock cannot be taken, and
// the file is not replaced under it (its next commits would go to a file that
// no longer has a name). Held, the lock keeps any connection from opening
// the file until the new one has taken its place.
//
// The lock is taken through SQLite's own file layer (the locks and the byte
// ranges every SQLite of every program uses); nothing is read or written.

#include <QString>

#include <memory>

class TTravaBancoDestino {
public:
    enum class TEstado {
        Travado,  // the lock is held (or there is no file to lock)
        Aberto,   // another connection has the file open: not taken
        Falha,    // the file could not be opened to take it
    };

    // Takes the exclusive lock on the file `arquivo` (nothing to take when
    // it does not exist, or is not a file); Estado() tells whether it was.
    explicit TTravaBancoDestino(const QString &arquivo);
    // Lets the lock go.
    ~TTravaBancoDestino();
    TTravaBancoDestino(const TTravaBancoDestino &) = delete;
    TTravaBancoDestino &operator=(const TTravaBancoDestino &) = delete;

    TEstado Estado() const { return m_estado; }

private:
    struct TArquivoTravado;
    std::unique_ptr<TArquivoTravado> m_arquivo;
    TEstado m_estado = TEstado::Travado;
};
