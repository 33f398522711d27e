#pragma once
// The check of the statements the data layer hands to a driver. Every value
// travels as a bound parameter: the text that runs holds names, keywords,
// operators, "?" marks and the fixed texts of the connection's dialect only.
// Each execution point of the data layer (TDConsulta, the column map's
// statements, the list models' queries) passes its text to VerificarSQL
// before running it, with the place in the source that handed it over;
// nothing is checked until someone installs a check (the test programs do,
// for the whole suite).

#include <QString>
#include <QStringList>
#include <QStringView>
#include "core/OrigemFonte.h"

// Each number and each quoted text of the statement outside names, comments
// and parameter marks, in the order they appear. Names may hold digits
// (Chuva01, "Ano 2", [Cota 01]); "?", "?7", ":nome" and "$1" are marks.
QStringList LiteraisSQL(QStringView sql);

// The values pasted into a statement's text where parameters belong: its
// literals (LiteraisSQL) but the fixed texts the dialects write themselves
// (the escape character of LIKE, the formats of the date and time searches).
// Statements that take no parameters (PRAGMA, SET, CREATE, ALTER, DROP) carry
// the program's own settings and schema: none is counted there.
QStringList ValoresColadosSQL(QStringView sql);

// What the installed check is given: the text about to run and where in the
// source it was handed to the data layer.
using TVerificacaoSQL = void (*)(const QString &sql, const TOrigemFonte &origem);

// Installs the check (null: none) and returns the one it replaces.
TVerificacaoSQL DefinirVerificacaoSQL(TVerificacaoSQL verificacao);

// Tells the installed check of a statement about to run; nothing when none
// is installed. Called by the data layer's execution points.
void VerificarSQL(const QString &sql, const TOrigemFonte &origem = TOrigemFonte::current());
