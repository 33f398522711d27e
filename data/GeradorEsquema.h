#pragma once
// Turns the schema definition (data/DefinicaoEsquema.h) into SQL statements:
// the SQLite statements a new database file is built with, and the scripts
// shipped for PostgreSQL and SQL Server servers.

#include <QString>
#include <QStringList>

enum class TDialetoSQL { SQLite, PostgreSQL, SQLServer };

// Every statement that builds the schema and its first rows, in order: tables,
// indexes, views, initial rows. No statement ends with a semicolon. Without
// comIndicesListas the indexes that serve the record lists only are left out
// (an import's intermediate file).
QStringList ComandosEsquema(TDialetoSQL dialeto, bool comIndicesListas = true);

// The statements as one script text, with a header comment; statements end
// with ";" (and, for SQL Server, each is followed by a "GO" line).
QString ScriptEsquema(TDialetoSQL dialeto);

// File name of the shipped script of a server dialect, below the embedded
// resources (":/esquema/..."), e.g. "esquema/tarvo-postgresql.sql".
QString ArquivoScriptEsquema(TDialetoSQL dialeto);

struct TTabelaEsquema;
struct TColunaEsquema;
struct TIndiceEsquema;
// The CREATE INDEX statement of one index of the table.
QString ComandoCriarIndice(TDialetoSQL dialeto, const TTabelaEsquema &tabela, const TIndiceEsquema &indice);
struct TVisaoEsquema;
// The CREATE VIEW statement of one view.
QString ComandoCriarVisao(TDialetoSQL dialeto, const TVisaoEsquema &visao);
// The CREATE TABLE statement of one table (no indexes), and the definition of
// one column ("name type") as ALTER TABLE ... ADD COLUMN takes it.
QString ComandoCriarTabela(TDialetoSQL dialeto, const TTabelaEsquema &tabela);
QString DefinicaoColuna(TDialetoSQL dialeto, const TColunaEsquema &coluna);
