#pragma once
// The rights of the users of a PostgreSQL database, enforced by the server.
//
// Each program user is a server role of its own (its name: the account's,
// folded to lower case as account names are compared), member of the one
// group role of its level in each database it uses; each database has groups
// of its own ("tarvo_<database>_leitor", "_tecnico", "_administrador"), which
// hold the privileges there (readers read, technicians also write the data
// tables, administrators also the accounts): a level in one database gives
// nothing in another. tools/tarvo-servidor-postgresql.sh makes the groups,
// the database, its privileges and the first administrator's role, and
// installs the functions through which an administrator's session creates,
// changes and drops the roles of the program's users of that database (and no
// other role): they run as a role that may create roles, which nobody logs in
// as. One login may serve several databases (one person, one password): an
// account removed from one database keeps its login for the others, and an
// administrator of one changes neither its name nor its password.
// A role's password reaches the server as its SCRAM verifier only
// (core/Senhas.h), enciphered with a key the session receives in a query's
// result, so that no statement's text, and no server log, holds it.
//
// A database used through one role shared by every user (a managed server
// that allows no roles, or a site that chose so) keeps the levels in the
// program alone: the program says at connect what that costs.

#include <QString>
#include <QStringList>

class TDBanco;
class TDConsulta;

// The group role of a level (NIVEL_USUARIO_*) in the server database named
// banco: PREFIXO_GRUPO, the database's name and the level's suffix
// ("tarvo_<banco>_leitor" ...).
inline constexpr char PREFIXO_GRUPO[] = "tarvo_";
QString SufixoDoGrupo(int nivel);
QString GrupoDoNivel(const QString &banco, int nivel);
// The groups of the database the connection reaches, from the reader's to
// the administrator's, for messages.
QStringList GruposDoBanco(const TDBanco &banco);
// The groups of a database prepared before databases had groups of their
// own, which the server's whole set of databases shared, by level: read
// only where the database has none of its own (the set-up script, run
// again, moves it to its own).
QString GrupoDoServidor(int nivel);

// The longest role name the server keeps, in bytes of UTF-8.
inline constexpr int TAMANHO_MAXIMO_PAPEL = 63;

// The server role of an account: its name without blanks at both ends, in
// lower case (data/sqlite/FuncoesSQLite.h), so "JOÃO" and "joão" are one role.
QString PapelDaConta(const QString &conta);
// EDContaServidor when the server cannot have the account as a role of its own
// (too long, or a name the server or the program reserves).
void ConferirContaServidor(const QString &conta);

// True when the connection is a user's own role (a member of one of the
// groups): the server enforces the levels, and the accounts are roles.
bool PapelPorUsuario(const TDBanco &banco);

// On the caller's query and transaction (the account's row is written in the
// same one, so both go or neither): creates the role of conta (contaAnterior
// empty) or renames the role of contaAnterior to it, sets its password when
// novaSenha is not empty, and makes it a member of the group of nivel only.
// With juntarLogin, conta is a login of other databases (see
// ConferirLoginDeOutroBanco) and novaSenha its own password: the server joins
// it to this database, its password unchanged, only on the proof of that
// password the session gives it (core/Senhas.h, ProvaScram).
// EDContaServidor when the server refuses (a role that is not a user's of this
// program, for one).
void GravarPapel(TDConsulta &consulta, const QString &contaAnterior, const QString &conta, const QString &novaSenha,
                 int nivel, bool juntarLogin = false);
// For a new account whose name is a login already, serving other databases
// of the server: true when senha is that login's own password (the server
// accepts it), and the account then joins it, which keeps its password;
// EDContaServidor when it is not (another person's login, most likely: no
// administrator of this database may take it over or change its password).
// False when the name is no login yet.
bool ConferirLoginDeOutroBanco(TDBanco &banco, const QString &conta, const QString &senha);
// The verifier enciphered for the server function with the session's key
// ("cifrado:" and hexadecimal digits): each block of 32 bytes added by
// exclusive or to the SHA-256 of the key, a colon and the block's number.
QString CifrarVerificador(const QString &verificador, const QString &chave);
// Drops the role of the account (nothing when there is none).
void RemoverPapel(TDConsulta &consulta, const QString &conta);

// True when a failed connection's message is the server refusing the
// account or its password (not a server away).
bool AutenticacaoRecusada(const QString &mensagem);

// The notice of a database whose character type folds ASCII letters only.
QString MensagemCaixaServidor(const QString &fonte, const QString &ctype);
// What a database used through one shared role costs (said at connect).
QString MensagemPapelUnico(const QString &fonte, const QString &conta);
// The notices of the connection, to be shown once per data source and run
// (empty: nothing to say): a file opened read-only and why
// (MensagemSomenteLeitura), the folding of letters, the shared role.
QString AvisosDaConexao(const TDBanco &banco);
