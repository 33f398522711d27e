#pragma once
// The list indexes of a destination table put off for an import run: a kind
// that brings many rows (at least Opcoes.LinhasAdiamentoListas) into a table
// that holds no more has the table's list indexes dropped until the end of
// the run, when the run makes them once, in its transaction
// (TDIndicesAdiados::Recriar). The import loop and the converter that writes
// rows straight into the current database put them off by this one rule.

#include <QString>
#include <QtGlobal>

class TDBanco;
class TDIndicesAdiados;
struct TOpcoesVelocidade;

// Puts off the list indexes of the destination's table for `linhas` rows
// coming, when they are many enough and the driver can; an index the driver
// could not drop is simply kept (nothing raises).
void AdiarListasDaImportacao(TDBanco &destino, const QString &tabela, qsizetype linhas,
                             const TOpcoesVelocidade &opcoes, TDIndicesAdiados &adiados);
