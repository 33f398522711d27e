#pragma once
// Fixture of the inventory logic tests on a database: the full schema on
// SQLite or the PostgreSQL test server, a connection to it made the
// application-wide one, a technician logged in, the missing-inventory alert
// off, and the settings put back afterwards.

#include "common/UsuarioTeste.h"
#include "data/BancoCompletoTeste.h"

#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Usuario.h"
#include "data/DBanco.h"

#include <gtest/gtest.h>

#include <memory>

class TInventarioBancoTeste : public ::testing::TestWithParam<TServidorTeste> {
protected:
    TUsuarioGuardado usuario{NIVEL_USUARIO_TECNICO};
    void SetUp() override
    {
        DefinirUsuarioResponsavel(10, QString());
        config.Assign(Config());
        Config().AlertaFaltaDadosInventario = false;
        t = CriarBancoCompleto(GetParam(), motivo);
        if (t)
            DefinirBanco(t->NovaConexao());
    }
    void TearDown() override
    {
        DefinirBanco(std::make_unique<TDBanco>());
        Config().Assign(config);
    }

    QString motivo;
    std::unique_ptr<TBancoTeste> t;
    TUConfig config;
};
