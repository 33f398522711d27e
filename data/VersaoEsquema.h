#pragma once
// Reading and checking the schema version a database records in table "Versao".

#include "core/Excecoes.h"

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
