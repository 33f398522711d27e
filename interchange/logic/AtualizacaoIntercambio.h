#pragma once
// The schema upgrade of an interchange file of an older version, run on its
// SQLite working copy (never on the user's file): every step from the file's
// version key up to 1.4.0 in one go, then the copy completed to the current
// schema, so the storage classes read it like any Tarvo file.
//
//   key     steps
//   1.0.x   1.0, 1.2, 1.3
//   1.1.0   1.1, 1.2, 1.3
//   1.2.x   1.2, 1.3
//   1.3.0   1.3
//
// The statements are MapTarvo's, in their order and with their texts; a small
// adapter makes them run on SQLite:
// - a multi-column ADD becomes one ADD per column, and an ADD of a column the
//   table has is skipped (steps 1.0 and 1.2 both add tecnico and
//   medidorvazao); where several columns go to one table at once (a
//   statement adding several, such as the audit columns, ADDs to one table
//   that follow each other, such as step 1.2's parameters and statuses, or
//   the completion's columns of a table), the table is made anew with the
//   text, rows, indexes and triggers the single ADDs would leave, since
//   SQLite reads the whole schema again after each ADD (not for a table
//   with AUTOINCREMENT, WITHOUT ROWID or generated columns, nor with foreign
//   keys enforced or statistics kept, which the ADDs then serve); a CREATE
//   TABLE of a table that exists is skipped (a file that the earlier program
//   left half upgraded);
// - UPDATE ... INNER JOIN ... SET ... WHERE becomes UPDATE ... SET ... FROM
//   ... WHERE, its constants bound;
// - SELECT ... INTO creates the target with its CREATE TABLE text and copies
//   the columns the two tables share by name (both or neither);
// - the copy's own views are dropped before the first step (the chain and
//   the completion make them again); a DROP VIEW of a missing view does
//   nothing, and the CREATE VIEWs run
//   after every table statement of the chain (SQLite refuses DROP COLUMN
//   while a view is broken or reads the column), each replacing a view of
//   its name;
// - step 1.2 renames a water-quality column (add, copy, drop) only when the
//   copy has the old column: a copy that step 1.1 has just built has the new
//   names already;
// - step 1.1 puts the status columns 139 to 147 of step 1.2 in place before
//   it moves the statuses, since the four renamed parameters keep theirs there.
// Step 1.1's groups A and B keep their rules: any failure of group A runs
// group B, whose first four statements must not fail; the status column 138
// that ends it may.
//
// Atualizar runs the steps and the completion in one transaction (step 1.1's
// copies keep their savepoint within it): a statement that fails undoes
// itself alone, as it would on its own, and a failure of the whole leaves the
// copy as it was. ExecutarPassos and CompletarEsquema run in the caller's
// transaction, or each statement in its own.

#include "core/Excecoes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QSqlDatabase;

// A name of a file's schema as SQLite compares names: its bytes, ASCII
// letters in lower case (a name with any other byte matches none of ours).
// The import's and the upgrade's lookups of tables, views and columns are
// keyed by it.
QByteArray ChaveNome(const QString &nome);

// A name of the legacy file (any character but the double quote may be in
// it) as an SQLite identifier.
QString IdentificadorCopia(const QString &nome);

// A statement of the chain that failed: the database's own reason.
class EAtualizacaoIntercambio : public TExcecao {
public:
    explicit EAtualizacaoIntercambio(const QString &motivo) : TExcecao(motivo) {}
};

namespace AtualizacaoIntercambio {

// The steps that a version key runs ("1.0", "1.1", "1.2", "1.3"), in order;
// none for 1.4.0, an empty key or an unknown one.
QStringList Passos(const QString &chave);

// Runs the steps of the key on the open copy, then completes it to the
// current schema. Raises EAtualizacaoIntercambio with the reason.
void Atualizar(QSqlDatabase &db, const QString &chave);

// Only the steps, without the completion (what the tests compare with the
// steps' own layout).
void ExecutarPassos(QSqlDatabase &db, const QStringList &passos);

// Adds every table, column and view of the current schema that the copy
// lacks (EstacaoValida among them).
void CompletarEsquema(QSqlDatabase &db);

} // namespace AtualizacaoIntercambio
