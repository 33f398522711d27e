#pragma once
// The check of a database file before anything opens it for writing: a file
// chosen by the user (connect dialog, start-up settings) must be a database
// of this program. The file is only read: its first bytes are compared with
// the SQLite header and its table "Versao" is read on a read-only connection,
// so a refused file stays byte for byte as it was and gets no -wal or -shm
// beside it (a file already in WAL mode with a -wal file may get its -shm, as
// any reader would make).

#include <QString>

struct TConferenciaArquivoBanco {
    enum TEstado {
        Valido,       // an SQLite file with a readable "Versao" table
        Inexistente,  // no such file (or a folder)
        Vazio,        // 0 bytes
        NaoSQLite,    // no SQLite header
        NaoTarvo,     // SQLite, but no readable "Versao" table
    };
    TEstado estado = Inexistente;
    QString versao;    // the text read from "Versao" (Valido only)
    QString mensagem;  // Portuguese refusal naming the file; empty when Valido

    bool Aceito() const { return estado == Valido; }
};

// Reads, never writes, the file.
TConferenciaArquivoBanco ConferirArquivoBanco(const QString &arquivo);
