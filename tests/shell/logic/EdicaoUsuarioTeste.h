#pragma once
// Helpers of the account editing tests: a complete set of fields and a stored account.

#include "shell/logic/EdicaoUsuario.h"

#include "core/Constantes.h"
#include "core/Usuario.h"

#include <QString>

// Each test file has its own copy (inline: a file need not use them all).
namespace {
const QString CONFIRMACAO = QStringLiteral(
    "A senha não foi confirmada corretamente. Certifique-se de que a senha coincida com sua confirmação.");

inline TCamposUsuario Completo()
{
    TCamposUsuario c;
    c.tipo = NIVEL_USUARIO_TECNICO;
    c.nome = QStringLiteral("Ana");
    c.empresa = QStringLiteral("Kerva");
    c.conta = QStringLiteral("ana");
    c.senha = c.confirmacao = QStringLiteral("Abc123");
    return c;
}

inline TBUsuario Guardado()
{
    TBUsuario u;
    u.UsuarioID = 5;
    u.TipoUsuario = NIVEL_USUARIO_LEITOR;
    u.Nome = QStringLiteral("Bia");
    u.Empresa = QStringLiteral("Ploma");
    u.Conta = QStringLiteral("bia");
    u.Senha = QStringLiteral("P1$c2FsdA$aGFzaA");  // a stored hash
    return u;
}
}  // namespace
