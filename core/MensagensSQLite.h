#pragma once
// SQLite's own English failure texts as the user reads them: each of them
// (FrasesSQLite.h), with Qt's sentences around them, the server's and the
// system's, is said in Portuguese in every line of a memo (TAcompanhamento),
// every message box and the messages of the file writers; the writers and
// readers of files tell the file's and the disk's failures apart by these
// texts.

#include "core/FrasesSQLite.h"

#include <QList>
#include <QString>

// The text with each of SQLite's English sentences replaced by its
// Portuguese form ("database disk image is malformed" -> MSG_BANCO_DANIFICADO,
// "no such column: X" -> "a coluna X não existe", ...), Qt's sentence after
// the database's a clause of its own after "; "; any other text as it is. A
// text already translated comes back as it is.
QString TraduzirMensagemSQLite(const QString &texto);
// False when the text holds none of the English texts: TraduzirMensagemSQLite
// gives it as it is.
bool TalvezMensagemSQLite(QStringView texto);
// The same translation with no first look for the English texts: every text
// goes through each of them (what the quick look must never change).
QString TraduzirMensagemSQLiteCompleta(const QString &texto);
// Every English text (as written in the translations, any case) whose
// presence sends a text through the translations: a text with none of them
// is translated as it is.
QList<QLatin1StringView> TextosInglesesSQLite();

class QFileDevice;

// Why the file could not be opened, read or written, in Portuguese (Qt's own
// errorString() is English): "o arquivo não existe", "sem permissão para ler
// o arquivo"...
QString MotivoFalhaArquivo(const QFileDevice &arquivo);
// The same reason for a file that could not be opened or read, from the
// system's error number (errno).
QString MotivoFalhaLeituraArquivo(int erro);

// The failure's message says the disk (or the size a process may write)
// took no more: a writer stops at the first one.
bool FalhaDeGravacaoNoDisco(const QString &mensagem);
// The failure's message says that the file is damaged (or not a database).
bool FalhaDeArquivoDanificado(const QString &mensagem);
