#pragma once
// The logged-in user of the process for a test, put back on every exit path
// (a failed ASSERT_*, an exception). Optionally sets the user's level.

#include "core/Usuario.h"

class TUsuarioGuardado {
public:
    TUsuarioGuardado() { m_anterior.Assign(Usuario()); }
    explicit TUsuarioGuardado(int nivel) : TUsuarioGuardado() { Usuario().TipoUsuario = nivel; }
    ~TUsuarioGuardado() { Usuario().Assign(m_anterior); }
    TUsuarioGuardado(const TUsuarioGuardado &) = delete;
    TUsuarioGuardado &operator=(const TUsuarioGuardado &) = delete;

private:
    TBUsuario m_anterior;
};
