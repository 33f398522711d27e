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
    // Takes the exclusive lock on the file `arquivo` (nothing to take when
    // it does not exist). Raises EFalhaRecurso "O banco de dados "<nome>"
    // está aberto em outro programa ..." when another connection has it
    // open, naming `nome` (the file the user chose; `arquivo` when empty).
    explicit TTravaBancoDestino(const QString &arquivo, const QString &nome = QString());
    // Lets the lock go.
    ~TTravaBancoDestino();
    TTravaBancoDestino(const TTravaBancoDestino &) = delete;
    TTravaBancoDestino &operator=(const TTravaBancoDestino &) = delete;

    // Raises EFalhaRecurso as the constructor does when another connection
    // has `arquivo` open; nothing when it could be replaced now (the lock is
    // taken and let go at once).
    static void ConferirLivre(const QString &arquivo, const QString &nome = QString());

private:
    struct TArquivoTravado;
    std::unique_ptr<TArquivoTravado> m_arquivo;
};
