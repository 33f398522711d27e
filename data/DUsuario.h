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

    // EDUsuarioNaoEncontrado when the account is not there.
    std::unique_ptr<TBUsuario> Carregar(double usuarioID);

    // Inserts (UsuarioID 0, drawing a new identifier) or updates the account.
    // A non-empty novaSenha replaces the stored password by its hash; an empty
    // one keeps usuario.Senha as it is. An account name already used by another
    // account raises EDContaUsuarioDuplicada. On failure nothing changes, in the
    // database or in the object.
    double Salvar(TBUsuario &usuario, const QString &novaSenha = QString());

    // Deletes accounts, 75 per statement; EDUsuarioNaoEncontrado when a chunk
    // deletes nothing.
    void Eliminar(const TVetorPersistenteID &ids);

    // The account search: its text, and the bound form that runs.
    QString MontarPesquisa(const TCriterios &criterios);
    TSqlParametros MontarPesquisaParametros(const TCriterios &criterios);

private:
    TDConsultaSQL ComandoPesquisa(const TCriterios &criterios);
};
