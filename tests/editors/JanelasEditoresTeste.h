#pragma once
// Fixture of the editor window tests: pt_BR, a new SQLite database with a
// stream gauge 12340000 "Rio Claro em Jataí" and a rain gauge 1234000
// "Chuvoso", a technician logged in, date and station checks off, the
// message boxes recorded; every record window left open is closed afterwards.

#include "common/CaixasGravadas.h"
#include "common/JanelasRegistroTeste.h"

#include "core/Config.h"
#include "core/Constantes.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "shell/FormRegistro.h"

#include <QApplication>
#include <QPointer>

class TJanelasEditoresTeste : public TJanelasRegistroTeste {
protected:
    void SetUp() override
    {
        TJanelasRegistroTeste::SetUp();
        Config().ChecaDataMin = Config().ChecaDataMax = false;
        Config().NaoSalvaIncompativeis = false;
        Estacao(12340000, "Rio Claro em Jataí", 1);
        Estacao(1234000, "Chuvoso", 2);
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
    TCaixasGravadas caixas;
};
