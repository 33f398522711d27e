#pragma once
// The rights of the users of a PostgreSQL database, enforced by the server.
//
// Each program user is a server role of its own (its name: the account's,
// folded to lower case as account names are compared), member of the one
// group role of its level; the groups hold the privileges (readers read,
// technicians also write the data tables, administrators also the accounts).
// tools/tarvo-servidor-postgresql.sh makes the groups, the database, its
// privileges and the first administrator's role, and installs the two
// functions through which an administrator's session creates, changes and
// drops the roles of the program's users (and no other role): they run as a
// role that may create roles, which nobody logs in as. A role's password
// reaches the server as its SCRAM verifier only (core/Senhas.h).
//
// A database used through one role shared by every user (a managed server
// that allows no roles, or a site that chose so) keeps the levels in the
// program alone: the program says at connect what that costs.

#include <QString>

class TDBanco;
class TDConsulta;

// The group roles, by level.
inline constexpr char GRUPO_LEITOR[] = "tarvo_leitor";
inline constexpr char GRUPO_TECNICO[] = "tarvo_tecnico";
inline constexpr char GRUPO_ADMINISTRADOR[] = "tarvo_administrador";

// The longest role name the server keeps, in bytes of UTF-8.
inline constexpr int TAMANHO_MAXIMO_PAPEL = 63;

// The server role of an account: its name without blanks at both ends, in
// lower case (data/FuncoesSQLite.h), so "JOÃO" and "joão" are one role.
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
// EDContaServidor when the server refuses (a role that is not a user's of this
// program, for one).
void GravarPapel(TDConsulta &consulta, const QString &contaAnterior, const QString &conta, const QString &novaSenha,
                 int nivel);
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
// (empty: nothing to say): the folding of letters, the shared role.
QString AvisosDaConexao(const TDBanco &banco);
