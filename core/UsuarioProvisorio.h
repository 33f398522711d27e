#pragma once
// STAND-IN for the current user until core/Usuario.h reaches this branch: only
// what the window bases read (the level and its three tests). Delete this file
// and its .cpp when the real user class is merged, and include core/Usuario.h.

#include "core/Constantes.h"

#include <QString>

class TBUsuario {
public:
    double UsuarioID = 0;
    int TipoUsuario = NIVEL_USUARIO_NENHUM;
    QString Nome, Empresa, Departamento, Telefone, Email, Conta, Senha;

    bool PodeLer() const { return TipoUsuario >= NIVEL_USUARIO_LEITOR; }
    bool PodeAlterar() const { return TipoUsuario >= NIVEL_USUARIO_TECNICO; }
    bool PodeAdministrar() const { return TipoUsuario >= NIVEL_USUARIO_ADMINISTRADOR; }
};

TBUsuario &Usuario();
