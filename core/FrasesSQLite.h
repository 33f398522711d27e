#pragma once
// SQLite's own English texts and those Qt's SQL module puts around them, each
// with the Portuguese the user reads: the fixed text of every result code
// (the engine's text of each primary and extended result code), the fixed sentences of
// the engine's frequent failures, and the frequent ones that name a table, a
// column or a token (said with the name kept). MensagensSQLite.cpp applies
// them; each is said once.

#include <vector>

// What the user reads for SQLite's texts about the file or the disk; the
// writers and readers of files tell those failures apart by them.
inline constexpr const char *MSG_BANCO_DANIFICADO = "o arquivo de banco de dados está danificado";
inline constexpr const char *MSG_BANCO_SOMENTE_LEITURA =
    "o banco de dados está somente para leitura (arquivo ou pasta protegidos contra gravação)";
inline constexpr const char *MSG_DISCO_CHEIO = "o disco está cheio";
inline constexpr const char *MSG_ERRO_DISCO = "erro de leitura ou gravação no disco";
inline constexpr const char *MSG_NAO_EH_BANCO = "o arquivo não é um banco de dados";
inline constexpr const char *MSG_ABRIR_BANCO = "não foi possível abrir o arquivo de banco de dados";

struct TFraseSQLite {
    const char *Ingles;
    const char *Portugues;
};

// A text that names something: Marca is a part of every text the pattern
// matches (a text without it is not looked at), Padrao the regular
// expression (compared without case), Portugues its replacement with the
// captures (\1, \2...) in place.
struct TPadraoSQLite {
    const char *Marca;
    const char *Padrao;
    const char *Portugues;
};

// The fixed texts of SQLite and of Qt's SQLite driver, longest first (one
// may hold another).
const std::vector<TFraseSQLite> &FrasesSQLite();

// The texts that name something, in the order they are applied (a longer
// form before the one it holds).
const std::vector<TPadraoSQLite> &PadroesSQLite();

// The sentences Qt's SQL module writes after the database's own text with a
// blank only ("database or disk is full Unable to commit transaction").
const std::vector<const char *> &FrasesModuloSql();
