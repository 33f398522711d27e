#pragma once
// Fixture of the editor window tests: pt_BR, a new SQLite database with a
// stream gauge 12340000 "Rio Claro em Jataí" and a rain gauge 1234000
// "Chuvoso", a technician logged in, date and station checks off, the
// message boxes recorded; every record window left open is closed afterwards.

#include "common/CaixasGravadas.h"
#include "core/LocaleTeste.h"
#include "shell/BancoSeriesTeste.h"

#include "core/Config.h"
#include "core/Constantes.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "shell/FormRegistro.h"

#include <QApplication>
#include <QPointer>

class TJanelasEditoresTeste : public LocaleBrasil {
protected:
    void SetUp() override
    {
        LocaleBrasil::SetUp();
        banco = std::make_unique<TBancoSeriesTeste>();
        Usuario().TipoUsuario = NIVEL_USUARIO_TECNICO;
        config = Config();
        Config().ChecaDataMin = Config().ChecaDataMax = false;
        Config().NaoSalvaIncompativeis = false;
        Estacao(12340000, "Rio Claro em Jataí", 1);
        Estacao(1234000, "Chuvoso", 2);
    }
    void TearDown() override
    {
        QList<QPointer<TFormRegistro>> janelas;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<TFormRegistro *>(w))
                janelas << f;
        for (const auto &j : janelas)
            delete j.data();
        Config() = config;
        Usuario().TipoUsuario = NIVEL_USUARIO_NENHUM;
        banco.reset();
        LocaleBrasil::TearDown();
    }
    void Estacao(int codigo, const QString &nome, int tipo)
    {
        TBEstacao e;
        e.Codigo = codigo;
        e.Nome = nome;
        e.TipoEstacao = tipo;
        e.Importado = AREA_PERMANENTE;
        Banco()->CriarArmazenador(tregEstacao)->Salvar(e);
    }
    std::unique_ptr<TBancoSeriesTeste> banco;
    TUConfig config;
    TCaixasGravadas caixas;
};
