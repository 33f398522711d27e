#pragma once
// Functions every SQLite connection of the program gets, so that searches give
// the answers a PostgreSQL server gives:
// - lower(X): the Unicode lower case of each character (SQLite's own folds
//   only A to Z), as the server's lower() does ("SÃO" -> "são");
// - X LIKE Y [ESCAPE Z]: "%" and "_" wildcards, letters compared by that same
//   lower case (SQLite's own LIKE ignores only the case of A to Z);
// - TEXTO_NUMERO(X): a number as the text the server writes for a double
//   precision value (the shortest text that reads back as the same value,
//   "." as decimal point, exponent form below 1e-4 and from 1e15 on: 2 ->
//   "2", 0.1 -> "0.1", 1e-05, 1e+15); texts and Null as they are.
//
// The "contains" search of the criteria builder on a number column compares
// its pattern with TEXTO_NUMERO of the column.

#include <QString>

struct sqlite3;

// Registers the functions on an open handle; false when SQLite refused one.
bool RegistrarFuncoesSQLite(sqlite3 *handle);

// The lower case used by lower() and LIKE: each character by its simple
// Unicode lower-case mapping.
QString MinusculasUnicode(const QString &texto);

// The text TEXTO_NUMERO gives for a real.
QString TextoNumeroServidor(double valor);

// LIKE with "%" and "_", the escape character (null for none) and the case of
// every letter ignored (MinusculasUnicode).
bool CombinaLike(const QString &padrao, const QString &texto, QChar escape = QChar());
