#pragma once
// User accounts of table Usuario and the login check. Passwords are stored as
// a salted hash (core password routines); a stored value in the older
// enciphered form is still accepted at login.

#include "core/Vetores.h"
#include "data/DArmazenador.h"
#include "data/DComandoSQL.h"

#include <memory>

class TDUsuario : public TDArmazenador {
public:
    using TDArmazenador::TDArmazenador;

    // The account when the name (blanks at both ends ignored) exists and the
    // password matches it; none otherwise (also for a wrong password). On
    // success the account becomes the responsible user of later saves.
    std::unique_ptr<TBUsuario> Autenticar(const QString &conta, const QString &senha);

    // The account of the server role this connection logged in as, on a
    // database whose users are server roles (data/PapeisServidor.h; the
    // server checked the password): the row whose account name is conta
    // (letter case ignored), with the level of the role's group, the one the
    // server enforces. A database without any administrator gets its first
    // one from an administrator's role. None when the connection is no
    // user's role or the account has no row. On success the account becomes
    // the responsible user of later saves.
    std::unique_ptr<TBUsuario> EntrarPeloPapel(const QString &conta);

    // True when the database holds an administrator account.
    bool ExisteAdministrador();
    // The first administrator of a database that has none (a server database
    // set up from the shipped script): the account (blanks at both ends
    // removed) and password of ConferirContaAdministrador, level 3, stored
    // without a login. Refused with EDAdministradorExistente, writing nothing,
    // once an administrator exists.
    std::unique_ptr<TBUsuario> CriarPrimeiroAdministrador(const QString &conta, const QString &senha);

    // EDUsuarioNaoEncontrado when the account is not there.
    std::unique_ptr<TBUsuario> Carregar(double usuarioID);

    // Inserts (UsuarioID 0, drawing a new identifier) or updates the account.
    // A non-empty novaSenha replaces the stored password by its hash; an empty
    // one leaves the stored password as it is (it is not written). An account
    // name already used by another account raises EDContaUsuarioDuplicada;
    // lowering the only administrator raises EDUltimoAdministrador; an account
    // loaded (VersaoLida) that another administrator changed since raises
    // EDRegistroAlterado. On a database whose users are server roles
    // (data/PapeisServidor.h) the account's role is created, renamed, given
    // the new password and moved to its level's group in the same transaction,
    // and the row keeps no password; a new account needs one. On failure
    // nothing changes, in the database or in the object; after a save the
    // object holds the fingerprint of what was stored.
    double Salvar(TBUsuario &usuario, const QString &novaSenha = QString());

    // Deletes accounts, 75 per statement, all in one transaction;
    // EDUsuarioNaoEncontrado when a chunk deletes nothing. Refused, with nothing
    // deleted, when the ids hold the logged-in account (EDExclusaoPropriaConta)
    // or every administrator (EDUltimoAdministrador). Server roles of the
    // accounts are dropped with them.
    void Eliminar(const TVetorPersistenteID &ids);

    // The account search: its text, and the bound form that runs.
    QString MontarPesquisa(const TCriterios &criterios);
    TSqlParametros MontarPesquisaParametros(const TCriterios &criterios);

private:
    // Opens the row of the account on consulta: the whole row, or where the
    // server shows a user the private fields of its own account only, the
    // names and levels with the own account's private fields.
    void AbrirConta(TDConsulta &consulta, double usuarioID);
    // Salvar without the rights check; primeiro: refused when an
    // administrator exists.
    double Gravar(TBUsuario &usuario, const QString &novaSenha, bool primeiro);
    TDConsultaSQL ComandoPesquisa(const TCriterios &criterios);
    // The lock-out checks, run on the caller's query inside its transaction.
    // Save: an account stored as administrator that would lose the level while
    // no other administrator exists. Delete: the logged-in account among the
    // ids, or no administrator left outside them.
    void ConferirRebaixamento(TDConsulta &consulta, const TBUsuario &usuario);
    // The fingerprint of the account's row as stored now (empty when gone).
    QByteArray VersaoConta(TDConsulta &consulta, double usuarioID);
    // Locks the stored row (on a server), refuses with EDRegistroAlterado a
    // row changed since usuario was loaded (EDUsuarioNaoEncontrado for one
    // gone), and returns the account name it holds.
    QString ConferirVersaoConta(TDConsulta &consulta, const TBUsuario &usuario);
    void ConferirExclusao(TDConsulta &consulta, const TVetorPersistenteID &ids);
};
