#pragma once
// What a window inside the main window asks of the frame around it: the
// frame's widget, its toolbar box and status bar, the Janela menu's commands
// and arrangements, and the toolbar of the active child. The main window
// (TFormPrincipal) implements it; the child-window bases know only this.

#include <QString>

class QAction;
class QStatusBar;
class QToolBar;
class QWidget;

class TJanelaPrincipal {
public:
    virtual ~TJanelaPrincipal() = default;

    // The Janela menu's commands whose texts and hints a child copies.
    struct TAcoesJanela {
        QAction *cascata = nullptr;
        QAction *ladoALadoHoriz = nullptr;
        QAction *ladoALadoVert = nullptr;
        QAction *contexto = nullptr;
    };

    // The frame's own widget (the parent of the dialogs it owns).
    virtual QWidget *Janela() = 0;
    virtual QWidget *CaixaBarraFerramentas() const = 0;
    virtual QStatusBar *BarraStatus() const = 0;
    virtual TAcoesJanela AcoesJanela() const = 0;
    // Hides every toolbar in the box and shows this one there.
    virtual void MostrarBarraFerramentas(QToolBar *barra) = 0;
    virtual void Cascata() = 0;
    virtual void LadoALado(bool horizontal) = 0;
    virtual void Contexto() = 0;
    // The text of a panel of the status bar.
    virtual void DefinirPainelStatus(int indice, const QString &texto) = 0;
    virtual QString PainelStatus(int indice) const = 0;
};

// The application's main window (null before it is created and after it is gone).
TJanelaPrincipal *JanelaPrincipal();
