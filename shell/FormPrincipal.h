#pragma once
// The program's one top-level frame: an MDI area holding the explorer, the
// record editors, analysis windows and charts; the toolbar box that shows the
// active child's toolbar; the status bar; the Janela and Ajuda menus; the
// application-wide Enter-as-Tab hook. The menu bar is rebuilt whenever the
// active child changes, merging the child's menus with its own by group index.

#include "shell/Acoes.h"
#include "shell/JanelaPrincipal.h"

#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <functional>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QStatusBar;
class QToolBar;
class TFiltroEnterTab;
class TFormFilho;

class TFormPrincipal : public QMainWindow, public TJanelaPrincipal {
    Q_OBJECT
public:
    explicit TFormPrincipal(QWidget *parent = nullptr);
    ~TFormPrincipal() override;

    QMdiArea *AreaMdi() const { return m_area; }
    QWidget *sbxPaiBarraFerramentas;
    QStatusBar *stbBarraStatus;
    QMenu *mmiJanela, *mmiAjuda;
    QAction *acCascata, *acLadoALadoHoriz, *acLadoALadoVert, *acContexto, *acNovidade14, *acNovidade13,
        *acNovidade, *acManualUsuario, *acIntroducao, *acSuporte, *acSobre;

    // Status panels 0 to 3; panel 0 also shows the hints of menus and buttons
    // while it holds no line of its own (a line there is never hidden by a
    // hint, and a long one takes a second line of the bar).
    void DefinirPainelStatus(int indice, const QString &texto) override;
    QString PainelStatus(int indice) const override;

    // What the child windows ask of their frame (TJanelaPrincipal).
    QWidget *Janela() override { return this; }
    QWidget *CaixaBarraFerramentas() const override { return sbxPaiBarraFerramentas; }
    QStatusBar *BarraStatus() const override { return stbBarraStatus; }
    TAcoesJanela AcoesJanela() const override { return {acCascata, acLadoALadoHoriz, acLadoALadoVert, acContexto}; }

    // Hides every toolbar in the box and shows this one there.
    void MostrarBarraFerramentas(QToolBar *barra) override;
    // Rebuilds the menu bar from the active child's menus and its own.
    void MesclarMenus();

    // Adds a child window to the MDI area and shows it.
    QMdiSubWindow *AdicionarFilho(TFormFilho *filho);
    // Children from the rearmost to the active one.
    QList<TFormFilho *> Filhos() const;
    TFormFilho *FilhoAtivo() const;

    // The window arrangements of the Janela menu.
    void Cascata() override;
    void LadoALado(bool horizontal) override;

    // Help documents beside the program file.
    static QString CaminhoDocumento(const QString &nome);
    // Opens the document; a missing one shows "Arquivo inexistente." and answers false.
    bool AbrirDocumento(const QString &nome);
    // Context help of every window: does nothing.
    void Contexto() override {}
    // Help topics (1005, 1010) of the help file beside the program; silent when it is missing.
    void MostrarTopicoAjuda(int topico);

    // Refreshes the commands of every child (also runs on a short timer).
    void AtualizarComandos();

    // The close query; installed by the application object. Without it the window closes.
    void DefinirPodeFechar(std::function<bool()> podeFechar) { m_podeFechar = std::move(podeFechar); }
    // A close asked while a command ran (closeEvent held it): it comes now,
    // once the commands have ended (TFormFilho::DefinirFimDosComandos).
    void FecharAposComandos();

    TFiltroEnterTab *FiltroEnterTab() const { return m_filtro; }

protected:
    bool event(QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void AoAtivarSubjanela(QMdiSubWindow *sub);
    void MontarMenuJanela();

    QMdiArea *m_area;
    QList<QLabel *> m_paineis;
    QPointer<TFormFilho> m_ativo;
    std::function<bool()> m_podeFechar;
    bool m_fecharAposComandos = false;
    TFiltroEnterTab *m_filtro;
};

// Window rectangles that tile an area with n windows: horizontally (each window
// as wide as the area, one under the other) or vertically (side by side).
QList<QRect> RetangulosLadoALado(const QRect &area, int n, bool horizontal);

// The application's main window (null before it is created).
TFormPrincipal *FormPrincipal();
// Opens a child window: in the main window when there is one, else on its own,
// prepared, shown and freed on close.
void AbrirFilho(TFormFilho *filho);
