#pragma once
// Writing embedded resources to files, above all the empty database "BANCO":
// every new database, interchange file and intermediate import file is an
// SQLite file made here from the schema definition.

#include "data/ExcecoesDados.h"
#include "data/GeradorEsquema.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

// Name of the empty database resource.
inline constexpr const char *RECURSO_BANCO = "BANCO";

// Writes the resource to the file, replacing it. For "BANCO" the file becomes a
// new SQLite database of the current schema with its first rows (no account).
// Any other name copies the embedded file ":/<name>". Written by the rule of
// the files a user names (data/ArquivoDestino.h): the open database and its
// companions are refused, and so are a file this user may not change and a
// database another program has open; on failure it raises EFalhaRecurso with
// the cause and leaves the file as it was (no half file, no temporary).
void ExtrairRecurso(const QString &recurso, const QString &arquivo);

// Creates a new database file as ExtrairRecurso("BANCO") does (by the rule of
// the files a user names) and, inside the same transaction, runs
// `complemento` on the new database's connection (rows an interchange file
// or a new database adds). An exception of `complemento` leaves no file
// behind and passes on unchanged.
void CriarArquivoBanco(const QString &arquivo, const std::function<void(QSqlDatabase &)> &complemento = {});

// Builds the empty database of the current schema in `arquivo`, an empty
// file made beforehand (a TArquivoDestino's temporary, whose lock stays on
// it), in place: no second file; `complemento` as for CriarArquivoBanco.
// Raises EFalhaRecurso naming `destino` (the file the user named, whose
// place the temporary takes; `arquivo` itself when empty) and the cause; the
// file may then hold part of the schema (the caller discards it).
void CriarBancoNoArquivo(const QString &arquivo, const std::function<void(QSqlDatabase &)> &complemento = {},
                         const QString &destino = QString());

// Creates the intermediate file of a text import as ExtrairRecurso("BANCO")
// does, with pages of tamanhoPagina bytes (TOpcoesVelocidade::
// PaginaIntermediario; SQLite's own size when 0): its series rows are written
// once and read once in key order, and bigger pages take fewer page writes,
// reads and splits. It has no index that serves the record lists only: every
// index costs each row written.
void CriarArquivoIntermediario(const QString &arquivo, int tamanhoPagina);

// Creates the tables, indexes, views and first rows of the schema on an open,
// empty database of that dialect, one statement at a time, in the caller's
// transaction (none is opened here). Raises EFalhaRecurso naming the failed
// statement. Without comIndicesListas, the indexes that serve the record
// lists only are left out.
void CriarEsquema(QSqlDatabase &db, TDialetoSQL dialeto, bool comIndicesListas = true);

// The administrator's entries, checked before anything is written: an empty
// account or password, or an account longer than 64 characters, raises
// EUDadoInvalido.
void ConferirContaAdministrador(const QString &conta, const QString &senha);

// New database with its administrator (level 3): the account name (blanks at
// both ends removed) and the password, stored as a salted hash. An empty
// account or password raises EUDadoInvalido and writes nothing.
void CriarBancoNovo(const QString &arquivo, const QString &conta, const QString &senha);

// Inserts the administrator account into an open database of the schema (the
// new-database routine above; server databases set up from the shipped scripts).
// Takes UsuarioID 1, so the counter still hands out 2 to the next account.
void InserirAdministrador(QSqlDatabase &db, const QString &conta, const QString &senha);

// "Novo Banco de Dados": a new database with its administrator (as
// CriarBancoNovo does) as the whole file `arquivo`, by the rule of the files a
// user names (data/ArquivoDestino.h): the open database and its companions
// are refused, and so are a file this user may not change and a database
// another program has open; the file takes the target's place only once
// built and closed. A failure names the file and its cause (a full disk),
// never a statement of the schema.
// Raises EUDadoInvalido (the account) or EFalhaRecurso, the target as it was.
void CriarBancoNovoDestino(const QString &arquivo, const QString &conta, const QString &senha);
