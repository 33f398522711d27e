#pragma once
// The identifiers of an intermediate database of an import.

#include <QStringList>

class TDBanco;

// The highest RegistroID of the tables of an intermediate database (0 when
// they hold none): the rows a converter adds take the ones after it.
double MaiorIdentificadorIntermediario(TDBanco &banco, const QStringList &tabelas);
