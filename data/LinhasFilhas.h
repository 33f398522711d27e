#pragma once
// The INSERT of the child rows of a record (a record's row vectors, described
// by TMapaFilhos of data/DMapaColunas.h): its text, kept with the map, and
// the writing of one row.

#include <QString>

class TBRegistro;
class TDBanco;
class TDConsulta;
class TMapaFilhos;

// The INSERT of a child row: RegistroID, Removido and the map's columns, its
// text depending on the table and map alone (the connection keeps it
// prepared from one row to the next).
QString InsercaoFilho(const QString &tabela, const TMapaFilhos &colunas);
// The same text, made once per map of child columns and table and kept with
// the map (TMapaFilhos::PreparoGravacao).
QString InsercaoFilhoGuardada(const QString &tabela, const TMapaFilhos &colunas);
// Row i of the record into a child table by its INSERT (InsercaoFilho),
// checked by the map first. Every value is bound, a null one as a typed null.
// EDRegistroNaoEncontrado when no row was written.
void InserirFilho(TDBanco &banco, TDConsulta &consulta, const QString &sql, const QString &tabela,
                  const TBRegistro &registro, int i, const TMapaFilhos &colunas);
