#pragma once
// Fixture of the editor tests: a new SQLite database made the application's,
// a technician logged in, the settings that would interfere put aside, the
// stations 12340000 (stream gauge) and 01234000 (rain gauge), and every
// editor window left open closed at the end.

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

class EditoresNoBanco : public LocaleBrasil {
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
