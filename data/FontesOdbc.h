#pragma once
// The ODBC data sources defined on the machine (unixODBC, loaded at run time:
// the user's and the system's odbc.ini, or the file ODBCINI names), each with
// the driver it names, so that a connection knows what it reaches before it
// opens (a PostgreSQL source gets its driver options in its one opening) and
// a first start can find the team's server source.

#include <QList>
#include <QtGlobal>
#include <QString>

struct TFonteOdbc {
    QString Nome;
    QString Driver;  // as the data source names it ("PostgreSQL Unicode", a library path...)
};

// Every data source, in the driver manager's order; empty when the driver
// manager is missing or knows none.
QList<TFonteOdbc> ListarFontesOdbcComDriver();
// The driver the data source names (its name compared without case); empty
// when there is no such source.
QString DriverDaFonteOdbc(const QString &nome);
// The driver is psqlODBC (by its usual names or its library's).
bool DriverPostgreSQL(const QString &driver);

// A function of the driver manager (the one the Qt ODBC driver loads), by
// its name; null when there is no driver manager or no such function.
QFunctionPointer FuncaoOdbc(const char *nome);
// Sets an attribute of an open ODBC connection (its handle, SQLHDBC) to an
// integer value through the driver manager; false when it cannot.
bool DefinirAtributoConexaoOdbc(void *conexao, int atributo, quintptr valor);
