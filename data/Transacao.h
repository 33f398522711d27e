#pragma once
// The transactions of the storage: one body committed or rolled back whole,
// and an operation that waits, a try at a time, behind another user's lock.

#include <functional>

class QString;

class TDBanco;

// Runs corpo in a transaction of banco: committed when corpo returns, rolled
// back when anything throws (the exception goes on to the caller).
void NaTransacao(TDBanco &banco, const std::function<void()> &corpo);
// Runs corpo in the transaction just begun on banco (by whichever start the
// caller's read needs), ended as NaTransacao ends its own: committed when
// corpo returns, rolled back when anything throws (a rollback that fails
// hides nothing: the first exception goes on to the caller).
void NaTransacaoIniciada(TDBanco &banco, const std::function<void()> &corpo);
// Runs corpo's reads in one snapshot of the database (TDBanco::
// IniciarLeituraInstantanea): nothing another user commits meanwhile is seen
// by one read and not by another. Ended as NaTransacao ends its own.
void NaLeituraInstantanea(TDBanco &banco, const std::function<void()> &corpo);
// The same with the snapshot shared (TDBanco::IniciarLeituraExportada):
// corpo is given the name another connection takes it by (empty where the
// kind cannot share it).
void NaLeituraExportada(TDBanco &banco, const std::function<void(const QString &nome)> &corpo);
// Runs an operation that takes row locks (it opens and closes its own
// transactions, and undoes its changes to the caller's objects when it
// fails, so that it can be run again). On a PostgreSQL connection with
// someone to tell (TDBanco::EsperaBloqueio) and no transaction open, a lock
// held by another user's transaction is waited for a fraction of a second at
// a time, telling the connection's TDEsperaBloqueio between tries; when it
// says stop, EParadaPedida is raised and nothing is written. Elsewhere the
// operation runs once: on an SQLite file the connection's busy handler tells
// the same TDEsperaBloqueio while another program holds the file's write lock
// (TDBanco::Ocupado); inside a transaction on a server a worker's connection
// is watched from a thread of its own (TDBanco::DefinirEsperaBloqueio);
// otherwise it waits as the database makes it wait.
void ComEsperaBloqueio(TDBanco &banco, const std::function<void()> &operacao);
// A transaction run by ComEsperaBloqueio (its body runs again after a wait).
void NaTransacaoComEspera(TDBanco &banco, const std::function<void()> &corpo);
