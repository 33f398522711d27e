#pragma once
// Fixture of the tests of the explorer's list on a database of the full
// schema, an SQLite file or the PostgreSQL test server (skipped without it,
// except under CI=true): the application-wide connection on it, pt_BR, an
// administrator connected, the bin in use and the message boxes recorded;
// the settings and the connection put back afterwards.

#include "common/CaixasGravadas.h"
#include "common/LocaleTeste.h"
#include "common/UsuarioTeste.h"
#include "core/Config.h"
#include "core/Constantes.h"
#include "data/BancoCompletoTeste.h"
#include "data/DBanco.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

class TListaExploradorTeste : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override
    {
        QString motivo;
        t = CriarBancoCompleto(GetParam(), motivo);
        EXIGIR_BANCO(t, motivo);
        DefinirBanco(t->NovaConexao());
    }
    void TearDown() override
    {
        Config().UsaLixeira = m_usaLixeira;
        DefinirBanco(std::make_unique<TDBanco>());
    }

    std::unique_ptr<TBancoTeste> t;
    const TLocaleGuardado locale;
    TCaixasGravadas caixas;
    const TUsuarioGuardado usuario{NIVEL_USUARIO_ADMINISTRADOR};

private:
    const bool m_usaLixeira = std::exchange(Config().UsaLixeira, true);
};
