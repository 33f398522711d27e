#pragma once
// A river of the permanent area the storage tests save: code 58000000, of
// basin 5 and sub-basin 58, under federal jurisdiction.

#include "core/RegistrosInventario.h"

#include <QString>

#include <memory>

inline std::unique_ptr<TBRio> RioPermanente(const QString &nome)
{
    auto r = std::make_unique<TBRio>();
    r->Importado = AREA_PERMANENTE;
    r->BaciaCodigo = 5;
    r->SubBaciaCodigo = 58;
    r->Codigo = 58000000;
    r->Nome = nome;
    r->Jurisdicao = 1;
    return r;
}
