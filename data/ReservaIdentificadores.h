#pragma once
// The counters of table Identificadores ("RegistroID", "ImagemID",
// "UsuarioID"): every identifier a new row takes is reserved here, whoever
// writes the row (a kind's storage, the batch copies, the converters that
// write new rows straight into a database).

#include <QString>

class TDBanco;
class TDConsulta;

// Moves the counter by quantidade (a negative one gives values back) on the
// caller's query and transaction, and returns the first value of the block
// (the counter's value before the move, plus one).
// EDFalhaCriacaoIdentificador when the counter cannot be moved or read.
double MoverContadorIdentificadores(TDConsulta &consulta, const QString &coluna, int quantidade);

// The next quantidade values of the counter at once (one UPDATE moving it by
// quantidade, one read): returns the first; the others follow it. On a
// server they are taken in a short transaction of their own on the
// connection's second connection (TDBanco::ConexaoIdentificadores), so a
// long save never holds the counter row; a failed save leaves a gap. On an
// SQLite file they are taken in the caller's transaction (on consulta),
// which gives them back when rolled back.
// EDFalhaCriacaoIdentificador when quantidade is below 1 or the counter
// cannot be moved or read.
double ReservarIdentificadores(TDBanco &banco, TDConsulta &consulta, const QString &coluna, int quantidade);

// The last quantidade values of a block this transaction reserved and did
// not use go back to the counter where the reservation is the caller's
// transaction's (a file); on a server they stay a gap. Nothing for 0.
void DevolverIdentificadores(TDBanco &banco, TDConsulta &consulta, const QString &coluna, int quantidade);

// The value the counter gives next, read without moving it (on the caller's
// query). EDFalhaCriacaoIdentificador when it cannot be read.
double ProximoIdentificador(TDConsulta &consulta, const QString &coluna);

// Where identifiers are reserved on a second connection (a server), opens it
// and reads the counter once, so that the first reservation of a session
// finds the table known to the server's session and to the driver (no
// catalog reads in the first save). A user who writes calls it at login.
// Nothing where the reservation is the caller's transaction's (a file).
// EDFalhaConexao when the second connection cannot be opened.
void PrepararReservaIdentificadores(TDBanco &banco);
