#pragma once
// The notice that rows listed by the explorer were stored (by a record
// editor, or by a command that stores records on a worker): the explorer's
// list then takes their new fingerprints, so that a command on those rows
// (bin, restore, area moves) does not take the user's own save for another
// user's change. A record kept in several rows (the two readings of a
// two-reading stage month) names them all. One object for the program, on
// the GUI thread.

#include "core/Constantes.h"
#include "core/Vetores.h"

#include <QObject>

class TBRegistro;

// The identifiers of the stored rows that hold the record: its own, or both
// stage rows of a two-reading stage month.
TVetorPersistenteID RegistrosArmazenados(const TBRegistro &registro);

class TAvisoGravacao : public QObject {
    Q_OBJECT
public:
    static TAvisoGravacao &Instancia();
    // tipo: the kind of the record as its editor or command knows it (not
    // always the kind of the folders that list its rows). versoes: the
    // fingerprints of what was stored, read in the store's own transaction,
    // of the rows that have one (the list reads the others again).
    void Avisar(TTipoRegistro tipo, const TVetorPersistenteID &registros, const TVersoesRegistros &versoes = {})
    {
        if (!registros.isEmpty())
            emit RegistrosGravados(tipo, registros, versoes);
    }

signals:
    void RegistrosGravados(TTipoRegistro tipo, const TVetorPersistenteID &registros, const TVersoesRegistros &versoes);
};
