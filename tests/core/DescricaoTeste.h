#pragma once
// Table-driven checks of record captions: each case builds a record whose
// caption without marks is `base`; the check walks the area and removal marks.

#include "core/Constantes.h"
#include "core/Registro.h"

#include <gtest/gtest.h>

#include <QString>

#include <functional>
#include <memory>

struct CasoMarcasDescricao {
    const char *nome;
    std::function<std::unique_ptr<TBRegistro>()> criar;
    const char *base;
};

// Builds a new T and sets its fields with f.
template <typename T>
std::function<std::unique_ptr<TBRegistro>()> Com(std::function<void(T &)> f)
{
    return [f] {
        auto r = std::make_unique<T>();
        f(*r);
        return r;
    };
}

// A new record (no identifier, new area) ends in ", Novo", an imported one in
// ", Importado", a temporary or permanent one has no mark, and a removed one
// ends in ", Removido" in the permanent as in the temporary area.
inline void VerificarMarcasDescricao(TBRegistro &r, const QString &base)
{
    EXPECT_EQ(r.RegistroID, 0);
    EXPECT_EQ(r.Importado, AREA_NOVO);
    EXPECT_EQ(r.Descricao(), base + ", Novo");
    r.Importado = AREA_IMPORTADO;
    EXPECT_EQ(r.Descricao(), base + ", Importado");
    r.Importado = AREA_TEMPORARIO;
    EXPECT_EQ(r.Descricao(), base);
    r.Importado = AREA_PERMANENTE;
    EXPECT_EQ(r.Descricao(), base);
    r.Removido = REMOVIDO_SIM;
    EXPECT_EQ(r.Descricao(), base + ", Removido");
    r.Importado = AREA_TEMPORARIO;
    EXPECT_EQ(r.Descricao(), base + ", Removido");
}

