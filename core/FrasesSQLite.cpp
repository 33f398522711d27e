/*
 * Holds the tables that pair the English error texts of SQLite and of Qt's SQL module with
 * Portuguese ones. There are two kinds: fixed sentences, and regular expressions whose captured
 * names and numbers are carried into the translation through \1, \2 and \3. The arrays are private
 * to this unit, and three functions hand them out as vectors built on first use and kept from then
 * on. FrasesSQLite merges the sentence arrays and sorts them, PadroesSQLite keeps the written
 * order, and FrasesModuloSql gives the English side of the module's sentences. Searching and
 * replacing in a message is left to the caller.
 */
#include "core/FrasesSQLite.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// What the user reads where several texts say the same.
const char *const SQLITE_MEMORIA = "não há memória suficiente";
// Used for the message that names no database. The entry in PADROES_NOMES for a named one spells
// out the same wording around \1, so a change of words here has to be repeated there by hand.
const char *const SQLITE_BLOQUEADO = "o banco de dados está bloqueado por outro usuário ou programa";
// The counterpart with a table name stands in PADROES_NOMES with its own copy of the wording; keep
// the two alike, so that the user reads the same thing with or without the name.
const char *const SQLITE_TABELA_BLOQUEADA = "uma tabela do banco de dados está bloqueada por outro comando";
// The sentence for "abort due to ROLLBACK" starts with these same words but is written out in full
// in the table, so it does not follow a change made here.
const char *const SQLITE_INTERROMPIDA = "a operação foi interrompida";

// The fixed texts of the result codes, as SQLite 3.40 writes them
// (an extended code reads as its primary code, but for
// "abort due to ROLLBACK").
const TFraseSQLite FRASES_CODIGOS[] = {
    {"not an error", "não houve erro"},
    {"SQL logic error", "erro de lógica no comando SQL"},
    {"access permission denied", "permissão de acesso negada"},
    {"query aborted", "a consulta foi interrompida"},
    {"abort due to ROLLBACK", "a operação foi interrompida porque a transação foi desfeita"},
    {"database is locked", SQLITE_BLOQUEADO},
    {"database table is locked", SQLITE_TABELA_BLOQUEADA},
    {"out of memory", SQLITE_MEMORIA},
    {"attempt to write a readonly database", MSG_BANCO_SOMENTE_LEITURA},
    {"interrupted", SQLITE_INTERROMPIDA},
    {"disk I/O error", MSG_ERRO_DISCO},
    {"database disk image is malformed", MSG_BANCO_DANIFICADO},
    {"unknown operation", "operação desconhecida"},
    {"database or disk is full", MSG_DISCO_CHEIO},
    {"unable to open database file", MSG_ABRIR_BANCO},
    {"locking protocol", "erro no protocolo de bloqueio do arquivo de banco de dados"},
    {"database schema has changed", "a estrutura do banco de dados foi alterada"},
    {"string or blob too big", "o texto ou o valor binário é grande demais"},
    {"constraint failed", "uma restrição do banco de dados não foi satisfeita"},
    {"datatype mismatch", "o tipo do valor não confere com o da coluna"},
    {"bad parameter or other API misuse", "parâmetro inválido ou uso indevido da biblioteca do banco de dados"},
    {"authorization denied", "autorização negada"},
    {"column index out of range", "o número da coluna está fora do intervalo"},
    {"file is not a database", MSG_NAO_EH_BANCO},
    {"file is encrypted or is not a database", MSG_NAO_EH_BANCO},
    {"notification message", "mensagem de notificação"},
    {"warning message", "mensagem de aviso"},
    {"another row available", "há outra linha disponível"},
    {"no more rows available", "não há mais linhas"},
    // "unknown error" is said by the system's texts (ErrosSistema.h).
};

// The engine's frequent fixed sentences.
const TFraseSQLite FRASES_MOTOR[] = {
    {"too many SQL variables", "o comando tem parâmetros demais"},
    {"cannot start a transaction within a transaction", "não é possível iniciar uma transação dentro de outra"},
    {"cannot commit - no transaction is active", "não há transação ativa para confirmar"},
    {"cannot rollback - no transaction is active", "não há transação ativa para desfazer"},
    {"cannot commit transaction - SQL statements in progress",
     "não é possível confirmar a transação enquanto há comandos em execução"},
    {"cannot VACUUM from within a transaction",
     "não é possível compactar o banco de dados dentro de uma transação"},
    {"cannot VACUUM - SQL statements in progress",
     "não é possível compactar o banco de dados enquanto há comandos em execução"},
    {"incomplete input", "o comando SQL está incompleto"},
    {"NOT NULL constraint failed", "uma coluna obrigatória ficou vazia"},
    {"CHECK constraint failed", "o registro não satisfaz uma restrição do banco de dados"},
    {"FOREIGN KEY constraint failed", "a referência a outro registro não é válida (chave estrangeira)"},
    {"database is deadlocked", "dois usuários bloquearam um ao outro no banco de dados"},
    {"statement too long", "o comando SQL é longo demais"},
    {"too many columns in result set", "o resultado tem colunas demais"},
    {"no such table", "a tabela não existe"},
    {"no such column", "a coluna não existe"},
    {"no such view", "a visão não existe"},
    {"unable to open a temporary database file for storing temporary tables",
     "não foi possível criar o arquivo temporário do banco de dados"},
    {"unable to close due to unfinalized statements or unfinished backups",
     "não foi possível fechar o banco de dados: há comandos ou cópias em andamento"},
    {"row value misused", "uso indevido de um valor de linha no comando SQL"},
    {"too many levels of trigger recursion", "os gatilhos do banco de dados chamam uns aos outros vezes demais"},
    // What follows "malformed database schema (X) - " when the file's own
    // description of a table or index cannot be read.
    {"invalid rootpage", "a página inicial registrada é inválida"},
    {"orphan index", "é o índice de uma tabela que não existe"},
    {"unsupported file format", "o arquivo de banco de dados tem um formato que esta versão não lê"},
};

// Qt's SQL module (its SQLite driver, queries and table models).
const TFraseSQLite FRASES_MODULO[] = {
    {"Unable to execute multiple statements at a time", "não é possível executar vários comandos de uma vez"},
    {"Unable to execute statement", "não foi possível executar o comando"},
    {"Unable to fetch row", "não foi possível ler a linha"},
    {"Unable to bind parameters", "não foi possível associar os parâmetros ao comando"},
    {"Unable to reset statement", "não foi possível reiniciar o comando"},
    {"Unable to begin transaction", "não foi possível iniciar a transação"},
    {"Unable to commit transaction", "não foi possível confirmar a transação"},
    {"Unable to rollback transaction", "não foi possível desfazer a transação"},
    {"Unable to connect", "não foi possível conectar"},
    {"Unable to delete row", "não foi possível excluir a linha"},
    {"Unable to select fields from table", "não foi possível ler os campos da tabela"},
    {"Unable to find table", "não foi possível encontrar a tabela"},
    {"Error opening database", "erro ao abrir o banco de dados"},
    {"Error closing database", "erro ao fechar o banco de dados"},
    {"Parameter count mismatch", "o número de parâmetros não confere com o comando"},
    {"Database not open", "o banco de dados não está aberto"},
    {"Driver not loaded", "o driver do banco de dados não foi carregado"},
    {"No table name given", "nenhuma tabela foi indicada"},
    {"No query", "nenhum comando a executar"},
};

// A name as SQLite writes it in these texts: in double quotes, or up to a
// blank, a comma, a semicolon or a bracket, without the full stop or colon
// of the sentence it ends.
#define SQLITE_NOME "(\"[^\"]*\"|[^\\s,;()\"]*[^\\s,;()\".:])"
// A function as SQLite names it: "substr()".
#define SQLITE_FUNCAO "(\\w+\\(\\))"

// The first column is a fixed piece of the sentence, so a message without it cannot match the
// expression beside it. Each name macro holds one capture group, and groups are numbered from left
// to right; an alternative that must not shift them is written (?:...), as in "modified|altered".
// Order counts where two expressions fit one message: "table X has 2 values for 3 columns" also
// fits the shorter "values for" entry after it, and the "(?)" of a malformed schema also fits the
// general bracket form further down.
const TPadraoSQLite PADROES_NOMES[] = {
    {"no such ", "no such table column: " SQLITE_NOME, "a coluna \\1 não existe"},
    {"no such ", "no such table: " SQLITE_NOME, "a tabela \\1 não existe"},
    {"no such ", "no such column: " SQLITE_NOME, "a coluna \\1 não existe"},
    {"no such ", "no such view: " SQLITE_NOME, "a visão \\1 não existe"},
    {"no such ", "no such index: " SQLITE_NOME, "o índice \\1 não existe"},
    {"no such ", "no such function: " SQLITE_NOME, "a função \\1 não existe"},
    {"no such ", "no such collation sequence: " SQLITE_NOME, "a ordenação \\1 não existe"},
    {"no such ", "no such savepoint: " SQLITE_NOME, "o ponto de salvamento \\1 não existe"},
    {"no such ", "no such database: " SQLITE_NOME, "o banco de dados \\1 não existe"},
    {"no such ", "no such module: " SQLITE_NOME, "o módulo \\1 não existe"},
    {"no such ", "no such trigger: " SQLITE_NOME, "o gatilho \\1 não existe"},
    {"already exists", "table " SQLITE_NOME " already exists", "a tabela \\1 já existe"},
    {"already exists", "view " SQLITE_NOME " already exists", "a visão \\1 já existe"},
    {"already exists", "index " SQLITE_NOME " already exists", "o índice \\1 já existe"},
    {"already exists", "trigger " SQLITE_NOME " already exists", "o gatilho \\1 já existe"},
    {"syntax error", "near (\"[^\"]*\"): syntax error", "erro de sintaxe perto de \\1"},
    {"unrecognized token", "unrecognized token: (\"[^\"]*\")", "o comando SQL tem um símbolo não reconhecido: \\1"},
    {"has no column named", "table " SQLITE_NOME " has no column named " SQLITE_NOME,
     "a tabela \\1 não tem a coluna \\2"},
    {"values were supplied", "table " SQLITE_NOME " has (\\d+) columns but (\\d+) values were supplied",
     "a tabela \\1 tem \\2 colunas, mas foram dados \\3 valores"},
    {"values for", "table " SQLITE_NOME " has (\\d+) values for (\\d+) columns",
     "a tabela \\1 recebeu \\2 valores para \\3 colunas"},
    {"values for", "(\\d+) values for (\\d+) columns", "foram dados \\1 valores para \\2 colunas"},
    {"wrong number of arguments", "wrong number of arguments to function " SQLITE_FUNCAO,
     "número errado de argumentos para a função \\1"},
    {"sub-select returns", "sub-select returns (\\d+) columns - expected (\\d+)",
     "a subconsulta devolve \\1 colunas, mas eram esperadas \\2"},
    {"ambiguous column name", "ambiguous column name: " SQLITE_NOME, "o nome de coluna \\1 é ambíguo"},
    {"table is locked", "database table is locked: " SQLITE_NOME,
     "a tabela \\1 do banco de dados está bloqueada por outro comando"},
    {"schema is locked", "database schema is locked: " SQLITE_NOME,
     "a estrutura do banco de dados \\1 está bloqueada por outro comando"},
    {"is locked", "database (?!table\\b|schema\\b)" SQLITE_NOME " is locked",
     "o banco de dados \\1 está bloqueado por outro usuário ou programa"},
    {"constraint failed", "CHECK constraint failed: " SQLITE_NOME, "o registro não satisfaz a restrição \\1"},
    {"foreign key mismatch", "foreign key mismatch - (\"[^\"]*\") referencing (\"[^\"]*\")",
     "a chave estrangeira de \\1 não confere com a tabela \\2"},
    {"because it is a view", "cannot modify " SQLITE_NOME " because it is a view",
     "não é possível alterar \\1 porque é uma visão"},
    {"may not be", "table " SQLITE_NOME " may not be (?:modified|altered)", "a tabela \\1 não pode ser alterada"},
    {"may not be", "table " SQLITE_NOME " may not be dropped", "a tabela \\1 não pode ser excluída"},
    {"unable to open database: ", "unable to open database: " SQLITE_NOME,
     "não foi possível abrir o banco de dados \\1"},
    {"misuse of aggregate", "misuse of aggregate: " SQLITE_FUNCAO, "uso indevido da função de agregação \\1"},
    {"unknown table option", "unknown table option: " SQLITE_NOME, "a opção de tabela \\1 é desconhecida"},
    {"duplicate column name", "duplicate column name: " SQLITE_NOME, "o nome de coluna \\1 está repetido"},
    // The file's description of a table, index or view (its schema) that
    // cannot be read: a damaged file, with the object and, after " - ", why.
    {"malformed database schema", "malformed database schema \\(\\?\\) - ",
     "o arquivo de banco de dados está danificado na descrição das suas tabelas: "},
    {"malformed database schema", "malformed database schema \\(\\?\\)",
     "o arquivo de banco de dados está danificado na descrição das suas tabelas"},
    {"malformed database schema", "malformed database schema \\(([^()]*)\\) - ",
     "o arquivo de banco de dados está danificado na descrição de \\1: "},
    {"malformed database schema", "malformed database schema \\(([^()]*)\\)",
     "o arquivo de banco de dados está danificado na descrição de \\1"},
};

#undef SQLITE_NOME
#undef SQLITE_FUNCAO

} // namespace

// Gives the three sentence arrays as one list, longest English text first. A caller that tries
// them in order then meets a sentence before a shorter one contained in it: "NOT NULL constraint
// failed" comes before "constraint failed", which would otherwise translate only the tail and
// leave "NOT NULL" in English. A new sentence can therefore go anywhere in its array.
const std::vector<TFraseSQLite> &FrasesSQLite()
{
    // The lambda runs once, at the first call, and C++ makes other threads wait until it ends.
    // After that the list is only read, and the reference stays good until the program's statics
    // are destroyed.
    static const std::vector<TFraseSQLite> frases = [] {
        std::vector<TFraseSQLite> v(std::begin(FRASES_CODIGOS), std::end(FRASES_CODIGOS));
        v.insert(v.end(), std::begin(FRASES_MOTOR), std::end(FRASES_MOTOR));
        v.insert(v.end(), std::begin(FRASES_MODULO), std::end(FRASES_MODULO));
        // A stable sort, so sentences of equal length keep the order in which they were joined:
        // result codes, then engine, then module. The lengths come from strlen, so an entry needs
        // a non-null, zero-terminated Ingles.
        std::stable_sort(v.begin(), v.end(), [](const TFraseSQLite &a, const TFraseSQLite &b) {
            return std::strlen(a.Ingles) > std::strlen(b.Ingles);
        });
        return v;
    }();
    return frases;
}

// Kept in the order of the array, unlike the sentences, because length says little about how
// specific an expression is; a new entry has to be placed before the more general ones that also
// fit its message. The entry for a named locked database shuts out the words "table" and "schema"
// with a lookahead, or "database table is locked" would be read as a database called "table". The
// malformed schema entries that end in " - " stop there, so the reason after it stays in the
// message and can be matched by a fixed sentence such as "orphan index".
const std::vector<TPadraoSQLite> &PadroesSQLite()
{
    // Copied from the array once, at the first call. The expressions are handed out as they are
    // written, not compiled, so a mistake in one does not show up here but where it is used.
    static const std::vector<TPadraoSQLite> padroes(std::begin(PADROES_NOMES), std::end(PADROES_NOMES));
    return padroes;
}

// Follows the order of FRASES_MODULO and not the length order of FrasesSQLite, so the positions in
// the two lists do not correspond. A sentence added to that array shows up in both lists with no
// other change.
const std::vector<const char *> &FrasesModuloSql()
{
    // Built once, like the lists above, straight from the array; it does not need FrasesSQLite to
    // have been called before.
    static const std::vector<const char *> frases = [] {
        std::vector<const char *> v;
        // Stores the pointer and not a copy of the text. That holds because the array has static
        // storage, so the texts last as long as the list that points to them.
        for (const TFraseSQLite &f : FRASES_MODULO)
            v.push_back(f.Ingles);
        return v;
    }();
    return frases;
}
