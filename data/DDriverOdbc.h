#pragma once
// The drivers of the ODBC data sources (kinds 2 to 4): the session set-up of
// each kind, and for PostgreSQL reached as kind 3 its dialect, its roles and
// the watch over its lock waits.

#include <QSqlDatabase>

#include <memory>

class TDBanco;
class TDDriver;

// Opens banco's data source on db (the Qt ODBC connection, not yet open),
// checks that its product is the kind's and sets the session up: the driver
// of what it reached. EDFalhaConexao on any failure.
std::unique_ptr<TDDriver> ConectarOdbc(TDBanco &banco, QSqlDatabase &db);
