// STAND-IN for the current user (see UsuarioProvisorio.h).
#include "core/UsuarioProvisorio.h"

TBUsuario &Usuario()
{
    static TBUsuario usuario;
    return usuario;
}
