#pragma once
// Fixture of the record-window tests: pt_BR, a new SQLite database, a
// technician logged in, the settings put back afterwards, and every record
// window a test left open closed. Fixtures of a window folder add their own
// rows and settings in SetUp after this one's.

#include "common/EventosTeste.h"
#include "common/LocaleTeste.h"
#include "common/UsuarioTeste.h"
#include "shell/BancoSeriesTeste.h"

#include "core/Config.h"
#include "core/Constantes.h"
#include "shell/FormRegistro.h"

#include <memory>

class TJanelasRegistroTeste : public LocaleBrasil {
protected:
    void SetUp() override
    {
        LocaleBrasil::SetUp();
        banco = std::make_unique<TBancoSeriesTeste>();
        config = Config();
    }
    void TearDown() override
    {
        FecharJanelas<TFormRegistro>();
        Config() = config;
        banco.reset();
        LocaleBrasil::TearDown();
    }

    TUsuarioGuardado usuario{NIVEL_USUARIO_TECNICO};
    std::unique_ptr<TBancoSeriesTeste> banco;
    TUConfig config;
};
