#pragma once
// STAND-IN for the business record base until core/Registro.h reaches this
// branch: only what the record editor base reads. Delete this file and its
// .cpp when the real record base is merged, and include core/Registro.h.

#include "core/Constantes.h"

#include <QString>

class TBRegistro {
public:
    virtual ~TBRegistro() = default;
    double RegistroID = 0;
    int Importado = AREA_NOVO;
    int Temporario = 0;
    int Removido = 0;
    int ImportadoRepetido = 0;

    virtual TTipoRegistro TipoRegistro() const = 0;
    virtual QString Descricao() const = 0;
    virtual bool PreencherBrancos(const TBRegistro &outro) = 0;
};

// Display name of a record kind ("Bacia", "Cotas", ...).
QString NomeTipoRegistro(TTipoRegistro tipo);
