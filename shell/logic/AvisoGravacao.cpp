#include "shell/logic/AvisoGravacao.h"

TAvisoGravacao &TAvisoGravacao::Instancia()
{
    static TAvisoGravacao aviso;
    return aviso;
}
