#pragma once
// The record-window fixture with the program's main window open over it, as
// the user meets the editors: TJanelasRegistroTeste's database, user and
// settings, then the main window shown and active, and the program's message
// boxes recorded (answered from a queue) from then on. A fixture adds the
// rows and settings the window reads in PrepararBanco.

#include "common/CaixasGravadas.h"
#include "common/EventosTeste.h"
#include "common/JanelasRegistroTeste.h"

#include "shell/Aplicacao.h"
#include "shell/FormPrincipal.h"
#include "shell/FormRegistro.h"
#include "shell/logic/Despacho.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <memory>

class TPrincipalRegistroTeste : public TJanelasRegistroTeste {
protected:
    void SetUp() override
    {
        TJanelasRegistroTeste::SetUp();
        PrepararBanco();
        app = std::make_unique<TUAplicacao>();
        principal.reset(app->CriarFormPrincipal());
        principal->setAttribute(Qt::WA_DeleteOnClose, false);
        principal->resize(1100, 800);
        principal->show();
        QApplication::setActiveWindow(principal.get());
        // After the main window, which installs the program's own boxes.
        caixas = std::make_unique<TCaixasGravadas>();
    }
    void TearDown() override
    {
        FecharJanelas<TFormRegistro>();
        caixas.reset();
        principal.reset();
        app.reset();
        TJanelasRegistroTeste::TearDown();
    }

    // The fixture's rows and settings, before the main window opens.
    virtual void PrepararBanco() {}

    // The editor of a new record of the kind, opened as the explorer opens it.
    TFormRegistro *AbrirNovo(TTipoRegistro tipo)
    {
        EXPECT_TRUE(Despacho::AbrirNovoRegistro(tipo));
        Processar();
        QMdiSubWindow *sub = principal->AreaMdi()->activeSubWindow();
        return sub ? qobject_cast<TFormRegistro *>(sub->widget()) : nullptr;
    }

    std::unique_ptr<TUAplicacao> app;
    std::unique_ptr<TFormPrincipal> principal;
    std::unique_ptr<TCaixasGravadas> caixas;
};
