#pragma once
// The SQLite files this process has open, and what a file a user names is to
// them. While SQLite has a file open, nothing else in the process may open
// and close a descriptor of it or of the files SQLite keeps beside it (-wal,
// -shm, -journal): the close() drops every lock the process holds on the
// file, and another program then takes the database for unused (it removes
// the -wal that holds the saves not yet in the file). So a file a user names
// for reading (the source of an import, a picture, a workbook) is told apart
// by its identity on the disk (stat of each name, a link followed: device
// and inode), never by opening it, before anything opens it.

#include <QByteArray>
#include <QList>
#include <QString>

// The files the SQLite connections of the process have open, each once (its
// name as SQLite resolved it when it opened it: the file itself, never a
// link), from any thread.
QList<QByteArray> ArquivosAbertosSQLite();
// Kept by the SQLite driver: a connection that opened the file `arquivo` (as
// SQLite resolved its name), and one that let it go; counted, so a file stays
// listed while any connection has it open. From any thread.
void RegistrarArquivoAbertoSQLite(const QByteArray &arquivo);
void SoltarArquivoAbertoSQLite(const QByteArray &arquivo);

// What the file `arquivo` names is to the SQLite file `aberto` and the files
// beside it as they are now: "é o banco de dados aberto", or "é o arquivo
// -wal do banco de dados aberto" (-shm, -journal); empty when it is none of
// them or names no file.
QString MotivoArquivoAberto(const QByteArray &aberto, const QString &arquivo);
// The same against every file of ArquivosAbertosSQLite (the first it is).
QString MotivoArquivoDeBancoAberto(const QString &arquivo);
// True when `arquivo` is one of the files SQLite keeps beside a database the
// process has open, not the database itself (which SQLite's own file layer
// reads without dropping a lock).
bool EhCompanheiroDeBancoAberto(const QString &arquivo);
// Raises EFalhaRecurso naming the file when it is a database the process has
// open or one of its companions (MotivoArquivoDeBancoAberto): "O arquivo
// "<nome>" não pode ser lido: é o banco de dados aberto."
void RecusarLeituraDeBancoAberto(const QString &arquivo);
