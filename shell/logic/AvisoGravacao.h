#pragma once
// The notice that a record editor stored its record: the explorer's list
// then takes the record's new fingerprint, so that a command on that row
// (bin, restore, area moves) does not take the user's own save for another
// user's change. One object for the program, on the GUI thread.

#include "core/Constantes.h"

#include <QObject>

class TAvisoGravacao : public QObject {
    Q_OBJECT
public:
    static TAvisoGravacao &Instancia();
    void Avisar(TTipoRegistro tipo, double registroID) { emit RegistroGravado(tipo, registroID); }

signals:
    void RegistroGravado(TTipoRegistro tipo, double registroID);
};
