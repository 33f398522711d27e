#pragma once
// What the user dialog edits, without the dialog: one account's fields and
// the checks run when the dialog is confirmed.
//
// No stored password is ever shown: both password fields open empty, and on
// an existing account an empty password means "unchanged". A new account
// needs one. The password itself leaves the dialog as typed, for the user
// storage to hash; it never goes into the account object.

#include <QString>
#include <QStringList>

#include <functional>

class TBUsuario;

// Stores the confirmed account with the typed password (empty: unchanged);
// the failure's message, or empty when stored. The dialog calls it on OK and
// stays open, with the fields as typed, when it fails.
using TGravacaoUsuario = std::function<QString(TBUsuario &usuario, const QString &novaSenha)>;

struct TCamposUsuario {
    int tipo = 0;  // level carried by the chosen item; 0 when none is chosen
    QString nome, empresa, departamento, telefone, email, conta;
    QString senha, confirmacao;
};

namespace EdicaoUsuario {

inline const QString TITULO = QStringLiteral("Usuário");

// "Usuário" for a stored account, "Novo Usuário" for a new one (UsuarioID 0).
QString Legenda(const TBUsuario &usuario);
// Fields for the account; the password fields stay empty.
TCamposUsuario Carregar(const TBUsuario &usuario);
// The required fields left empty, named as their labels read, in the
// dialog's order: "Tipo de usuário", "Nome", "Empresa", "Conta", "Senha"
// (the password of a new account only).
QStringList CamposVazios(const TCamposUsuario &campos, bool novo);
// The warning text of the checks, or empty: every required field left empty
// in one message, else the first other check that fails.
QString Validar(const TCamposUsuario &campos, bool novo);
// The field the dialog gives the focus after the warning of Validar, named
// as above: the first required text field left empty (what is typed next
// lands in it), else the level list when it is the one left empty;
// "Confirmação da senha" when the passwords differ; "Departamento",
// "Telefone", "E-mail" or a required one for a text over its limit. Empty
// when the fields pass.
QString CampoDoAviso(const TCamposUsuario &campos, bool novo);
// Checks the fields and, when they pass, copies them (trimmed) into the
// account, keeping its identifier and stored password; novaSenha := the typed
// password (empty: keep the stored one). On failure nothing changes.
QString Confirmar(const TCamposUsuario &campos, TBUsuario &usuario, QString &novaSenha);

}  // namespace EdicaoUsuario
