#pragma once
// The program's rights check installed for a test (the logged-in user's level
// against the level an operation needs), removed on every exit path.

#include "data/DArmazenador.h"
#include "shell/logic/ComandosBanco.h"

class TVerificadorInstalado {
public:
    TVerificadorInstalado() { InstalarVerificadorAcesso(); }
    ~TVerificadorInstalado() { DefinirVerificadorAcesso(nullptr); }
    TVerificadorInstalado(const TVerificadorInstalado &) = delete;
    TVerificadorInstalado &operator=(const TVerificadorInstalado &) = delete;
};
