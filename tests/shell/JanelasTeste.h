#pragma once
// Child windows for the shell tests: a closable one that may refuse to close
// and a permanent one standing for the explorer.

#include "shell/FormNaoPermanente.h"
#include "shell/FormPermanente.h"
#include "shell/logic/RepDados.h"

#include <QCursor>
#include <QGuiApplication>

class TJanelaTeste : public TFormNaoPermanente {
public:
    explicit TJanelaTeste(const QString &titulo = QStringLiteral("Janela"))
    {
        setWindowTitle(titulo);
    }
    bool recusar = false;
    int perguntas = 0;
    QString texto;
    bool comRelatorio = false;
    // The application's cursor while the report was being made (Qt::ArrowCursor: none set).
    Qt::CursorShape cursorNoRelatorio = Qt::ArrowCursor;
    std::unique_ptr<TRepDados> CriarRelatorio() override
    {
        const QCursor *c = QGuiApplication::overrideCursor();
        cursorNoRelatorio = c ? c->shape() : Qt::ArrowCursor;
        if (!comRelatorio)
            return nullptr;
        auto r = std::make_unique<TRepDados>();
        r->Titulo = windowTitle();
        return r;
    }
    QString TextoDados() override { return texto; }
    bool PodeFechar() override
    {
        ++perguntas;
        return !recusar;
    }
};

class TExploradorTeste : public TFormPermanente {
public:
    TExploradorTeste() { setWindowTitle(QStringLiteral("Banco de Dados")); }
    std::unique_ptr<TRepDados> CriarRelatorio() override { return nullptr; }
    QString TextoDados() override { return {}; }
};
