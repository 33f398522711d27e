#pragma once
// The user account and the process-wide logged-in user.

#include <QByteArray>
#include <QString>

#include "core/Constantes.h"

class TBUsuario {
public:
    double UsuarioID = 0;                      // 0: account not stored yet
    int TipoUsuario = NIVEL_USUARIO_NENHUM;    // NIVEL_USUARIO_*
    QString Nome;
    QString Empresa;
    QString Departamento;
    QString Telefone;
    QString Email;
    QString Conta;                             // account name used at login
    QString Senha;                             // stored (enciphered or hashed) form
    // The stored row's fingerprint when the account was loaded (empty for a
    // new one): a save refuses to overwrite a row another administrator
    // changed since. Not copied by Assign.
    QByteArray VersaoLida;

    // "Leitor", "Técnico", "Administrador"; empty for any other level.
    static QString NomeTipoUsuario(int nivel);

    // Copies the identifier, the level and the seven texts.
    void Assign(const TBUsuario &outro);

    bool PodeLer() const { return TipoUsuario >= NIVEL_USUARIO_LEITOR; }
    bool PodeAlterar() const { return TipoUsuario >= NIVEL_USUARIO_TECNICO; }
    bool PodeAdministrar() const { return TipoUsuario >= NIVEL_USUARIO_ADMINISTRADOR; }
};

// The logged-in user (level none until a login copies an account into it).
// Belongs to the GUI thread.
TBUsuario &Usuario();

// Identifier written into column RespAlt of every inserted or changed row.
// Starts as USUARIO_RESPONSAVEL_INICIAL; changes only by a successful login.
// Safe to read from worker threads.
inline constexpr int USUARIO_RESPONSAVEL_INICIAL = 10;
int ObterUsuarioResponsavel();
// Account name of the last successful login (empty before it).
QString ObterContaResponsavel();
// Called by the login after the account was authenticated.
void DefinirUsuarioResponsavel(int usuarioID, const QString &conta);
