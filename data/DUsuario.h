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
    // one keeps usuario.Senha as it is. An account name already used by another
    // account raises EDContaUsuarioDuplicada; lowering the only administrator
    // raises EDUltimoAdministrador. On failure nothing changes, in the database
    // or in the object.
    double Salvar(TBUsuario &usuario, const QString &novaSenha = QString());

    // Deletes accounts, 75 per statement, all in one transaction;
    // EDUsuarioNaoEncontrado when a chunk deletes nothing. Refused, with nothing
    // deleted, when the ids hold the logged-in account (EDExclusaoPropriaConta)
    // or every administrator (EDUltimoAdministrador).
    void Eliminar(const TVetorPersistenteID &ids);

    // The account search: its text, and the bound form that runs.
    QString MontarPesquisa(const TCriterios &criterios);
    TSqlParametros MontarPesquisaParametros(const TCriterios &criterios);

private:
    // Salvar without the rights check; primeiro: refused when an
    // administrator exists.
    double Gravar(TBUsuario &usuario, const QString &novaSenha, bool primeiro);
    TDConsultaSQL ComandoPesquisa(const TCriterios &criterios);
    // The lock-out checks, run on the caller's query inside its transaction.
    // Save: an account stored as administrator that would lose the level while
    // no other administrator exists. Delete: the logged-in account among the
    // ids, or no administrator left outside them.
    void ConferirRebaixamento(TDConsulta &consulta, const TBUsuario &usuario);
    void ConferirExclusao(TDConsulta &consulta, const TVetorPersistenteID &ids);
};
