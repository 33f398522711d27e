#pragma once
// Base of every window inside the main window: the toolbar of placeholder
// buttons that moves into the main window's toolbar box on activation, the
// Sistema, Editar, Exibir, Registros and Imagens menus (merged by group index),
// and the virtual steps of set-up, activation, command update and closing.
//
// A descendant's set-up goes in Configurar, which runs once, after the whole
// object exists (Preparar, called when the window is added or first shown).
// Its shortcuts work only while the focus is inside the window.

#include "shell/Acoes.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

class QMdiSubWindow;
class QToolBar;
class QToolButton;

class TExcecao;
class TFormFilho : public QWidget {
    Q_OBJECT
public:
    explicit TFormFilho(QWidget *parent = nullptr);
    ~TFormFilho() override;

    QToolBar *tlbBarraFerramentas;
    QAction *acSair, *acBarraFerramentas, *acBarraStatus, *acContexto, *acCascata, *acLadoALadoHoriz,
        *acLadoALadoVert;
    QMenu *mmiSistema, *mmiEditar, *mmiExibir, *mmiRegistros, *mmiImagens;

    // The window's menus with their group indexes (hidden ones included).
    QList<TGrupoMenu> Menus() const;

    // Placeholder buttons of the toolbar, by name ("tbAbrir", "sbFechar", ...).
    QToolButton *Botao(const QString &nome) const;
    // Shows or hides a button or divider ("tbBarraFerramentasDiv3") of the toolbar.
    void MostrarBotao(const QString &nome, bool visivel = true);
    bool BotaoVisivel(const QString &nome) const;
    // Binds a placeholder button to an action and shows it.
    void VincularBotao(const QString &nome, QAction *acao);
    static const QStringList &NomesBotoes();

    // Runs Configurar once.
    void Preparar();
    // Closes the window through its MDI frame.
    void Fechar();
    QMdiSubWindow *Subjanela() const;
    // Called once the window sits in its MDI frame.
    virtual void AjustarSubjanela(QMdiSubWindow *sub);

    // Virtual steps, in the order of their slots.
    virtual void Configurar();
    virtual void Finalizar();
    virtual void Ativar();
    virtual void Desativar();
    virtual void Mostrar();
    virtual void AtualizarComandos();
    virtual bool PodeFechar();
    // Runs Finalizar once (a close already ran it). A window freed without
    // closing gets it here, called while the window is still whole.
    void Encerrar();

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    // False keeps the window open whatever PodeFechar says (permanent windows).
    virtual bool FechamentoPermitido() const { return true; }
    // Runs a command; a failure ends it in an error box with its message, a
    // stop the user asked for (EParadaPedida) silently. Answers false when it
    // failed or stopped. A lost server connection is said so and
    // "Reconectar" offered (the handler installed with DefinirReconexao).
    bool Executar(const std::function<void()> &comando);

public:
    // What "Reconectar" does after a lost server connection (the explorer
    // installs it: connection, login, folder); none installed: only the message.
    static void DefinirReconexao(std::function<void()> reconectar);
    // Commands running now (Executar) in any window, one inside another
    // counted too: their waits let the events through. aoFim runs each time
    // the last of them has ended (the main window holds its close until then).
    static int ComandosEmCurso();
    static void DefinirFimDosComandos(std::function<void()> aoFim);
    // For a step that shows its own failures (a look-up, a validation, a
    // save inside a command): when e is a lost server connection, says so
    // and offers "Reconectar" as a command does, and answers true; false for
    // any other failure, which the caller shows as it does.
    static bool ConexaoPerdida(const TExcecao &e);

protected:
    // Adds an action to the window, with its shortcut scoped to it.
    void RegistrarAcao(QAction *acao);
    // Rebuilds the Sistema menu from the given actions (null = separator).
    void MontarMenu(QMenu *menu, const QList<QAction *> &acoes);

private:
    QHash<QString, QAction *> m_itens;       // toolbar item of every name
    QHash<QString, QToolButton *> m_botoes;  // buttons among them
    bool m_preparado = false;
    bool m_finalizado = false;
    QPointer<QToolBar> m_barra;
};
