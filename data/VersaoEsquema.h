#pragma once
// Reading and checking the schema version a database records in table "Versao".

#include "core/Excecoes.h"

class TDBanco;

#include <QSqlDatabase>
#include <QString>

// The version table is missing, empty or unreadable.
class EFalhaVersao : public TExcecao {
public:
    using TExcecao::TExcecao;
};

// The text of column Versao of the first row of table "Versao" ("1.4.0.000" in
// a database of the current schema). Raises EFalhaVersao when it cannot be read.
QString LerVersaoBanco(const QSqlDatabase &db);

// The first five characters of the version: the part that is compared.
QString VersaoComparada(const QString &versao);

// True when the version belongs to the schema this program works with ("1.4.0").
bool VersaoAceita(const QString &versao);

// Adds to an SQLite database of the accepted version the indexes of the
// schema that serve the record lists only and that it lacks (a file made
// before they were in the schema), or holds with other columns (made
// before the lists' sorts on their shown columns): those are made again.
// All in one transaction; when they cannot
// be made (a file opened read-only, another user's lock) nothing changes and
// the next connection tries again: the lists are slower until then, nothing
// else depends on them. Nothing on a server, whose schema its administrator
// keeps, nor on a file of another version. Once they are made the planner's
// statistics are gathered again (TDDriver::AtualizarEstatisticas): an index
// with none beside indexes with some would look more selective than it is
// and take the reads of one station's series. Returns the names of the
// indexes made.
QStringList CompletarIndicesListas(TDBanco &banco);

// Brings the views of an SQLite database of the accepted version to the
// schema's definitions: a view whose stored statement differs from the
// schema's (a file made before a view changed) is dropped and made again, all
// in one transaction, so the lists of an existing file read what those of a
// new one read. As with the indexes, when that cannot be done nothing changes
// and the next connection tries again; nothing on a server (its
// administrator runs the views' lines of the schema script, see README) nor
// on a file of another version. Returns the names of the views made again.
QStringList AtualizarVisoes(TDBanco &banco);
