#pragma once
// The schema of an SQLite file as the engine itself tells it (its table
// sqlite_master and its PRAGMAs), and the settings of a file the program
// throws away when anything fails: for the work on a file that is SQLite by
// its format whatever the connected database (an interchange file read on a
// connection of its own, the working copy of an interchange or Access file
// whose schema an upgrade brings up to date).
//
// The reads on a bare connection (QSqlDatabase) give nothing where they cannot
// read, as a file without the object would; those that say otherwise tell
// why. The reads on a program connection (TDBanco) raise as TDConsulta does.

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <optional>

class TDBanco;

namespace EsquemaSQLite {

// An object of the file's schema: its type ("table", "view", "index",
// "trigger") and its name as the file keeps it.
struct TObjeto {
    QString Tipo;
    QString Nome;
};

// The schema that a statement reads: the file's own ("main") or the
// connection's temporary one ("temp").
enum class TParte { Principal, Temporaria };

// A table's or index's name in a statement, where it cannot be bound: in
// double quotes, a quote inside doubled.
QString Identificador(const QString &nome);

// ---- A file thrown away when anything fails --------------------------------
// Its undo kept in memory and no wait for the disk (journal_mode MEMORY,
// synchronous OFF): a crash may spoil it, and it is then made again. Nothing
// changes where a setting is refused.
void GravacaoDescartavel(const QSqlDatabase &db);

// Writes the number in the file's header (user_version); false, with the
// reason, when it cannot. The header of a file is written then even when it
// holds no table: an empty file reads as no database.
bool MarcarVersaoUsuario(const QSqlDatabase &db, int versao, QSqlError &erro);

// ---- The schema read on a bare connection ---------------------------------------
// Every object of the file's schema, in the file's order.
QList<TObjeto> Objetos(const QSqlDatabase &db);
// The names of the file's objects of one type, in the file's order.
QStringList Nomes(const QSqlDatabase &db, const QString &tipo);
// The columns of a table (any name: it is quoted), in their order; none for a
// table the file lacks.
QStringList Colunas(const QSqlDatabase &db, const QString &tabela);
// The CREATE TABLE text of a table of the part, found by its name without
// regard to ASCII case; none for a table it lacks.
std::optional<QString> CriacaoTabela(const QSqlDatabase &db, TParte parte, const QString &tabela);
// The texts of the indexes and triggers the file keeps for a table (found as
// above), in the order they were made; those behind a key, which have none,
// left out. False, with the reason, when they cannot be read.
bool IndicesEGatilhos(const QSqlDatabase &db, const QString &tabela, QStringList &textos, QSqlError &erro);
// The columns of each index the file keeps for a table (those behind a key
// too), each in the index's order; none for a table the file lacks, or whose
// indexes cannot be read.
QList<QStringList> ColunasIndices(const QSqlDatabase &db, const QString &tabela);
// Whether the connection enforces foreign keys; none when that cannot be told.
std::optional<bool> ChavesEstrangeiras(const QSqlDatabase &db);
// Whether the file keeps the planner's statistics (a table sqlite_stat1,
// sqlite_stat4...); none when that cannot be told.
std::optional<bool> Estatisticas(const QSqlDatabase &db);

// ---- The schema read on a program connection --------------------------------
// The tables and views of the file, in the file's order.
QList<TObjeto> TabelasEVisoes(TDBanco &banco);
// The file's schema version (schema_version: it changes with every change of
// its tables and views), -1 when none is told; through the statement its
// connection keeps for it where the connection's statements run on the file
// directly (VersaoEsquemaNativa), through a query otherwise.
qint64 VersaoEsquema(TDBanco &banco);

} // namespace EsquemaSQLite
