#pragma once
// The explorer's database commands without the explorer: connect to another
// database (with the check of its schema version), create a new database,
// log a user in and out, and the options. The explorer builds one object
// with its own hooks (caption, tree, folder) and calls these from its menus.
// The dialogs come through the environment: the window side fills it with the
// real ones (shell/AmbienteComandos.h), tests with their own; a dialog left
// empty counts as cancelled.
//
// Also the rights check of the storage operations that write (installed by
// the application at start-up).

#include "shell/logic/Conexao.h"

#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>

class TDBanco;
class TUConfig;

// What the commands need from the windows.
struct TAmbienteComandosBanco {
    // Dialogs: true when confirmed (the values are written back only then).
    std::function<bool(TValoresConexao &valores)> EditarConexao;
    std::function<bool(QString &conta, QString &senha)> LerUsuario;  // the password as typed
    std::function<bool(TUConfig &config)> EditarOpcoes;
    std::function<bool(QString &conta, QString &senha)> LerAdministrador;
    // The save dialog of a new database; empty when cancelled.
    std::function<QString()> EscolherArquivoNovo;
    // Closes every closable child window; false when one refused.
    std::function<bool()> FecharNaoPermanentes;
    // Writes the settings to the settings store.
    std::function<void()> GravarConfiguracao;
    // The plain message box (the refused version's three lines).
    std::function<void(const QString &texto)> Mensagem;
    // Explorer hooks (may stay empty).
    std::function<void(const QString &legenda)> DefinirLegenda;  // explorer's caption
    std::function<void()> MontarEstrutura;                      // tree for the user's level
    std::function<void()> LimparPasta;  // no current folder, empty title, both views hidden
};

// One command of the explorer's menus: action name, caption, hint
// ("short|long") and shortcut.
struct TDescricaoAcao {
    QString acao;
    QString titulo;
    QString dica;
    QKeySequence atalho;
};

class TComandosBanco {
public:
    explicit TComandosBanco(TAmbienteComandosBanco ambiente = {});

    enum class TResultado {
        Cancelado,        // dialog cancelled or a window refused to close: nothing changed
        FalhaConexao,     // connection failed (cause shown): nothing changed
        VersaoRecusada,   // connected, version refused or unreadable: no database, no user
        Conectado,        // new database in place, no user until the login that followed
    };

    // "&Conectar Banco de Dados...": the connect dialog on the current settings.
    TResultado ConectarBanco();
    // Connect dialog on the given values; on OK (and every other window
    // closed) connects a new database object. Only when that succeeds do the
    // settings, the caption and the application-wide database change; a
    // failure shows its cause. Then the version check: accepted, the user is
    // logged out and the login dialog opens; refused (or unreadable), the
    // three-line message, the settings cleared and stored, the connection
    // replaced by a fresh unconnected object, user level 0 and the tree emptied.
    TResultado TrocarBanco(int tipo, const QString &nome, const QString &senha, const QString &conta);

    // "&Novo Banco de Dados...": file, administrator account, creation, and on
    // Yes to "Conecta banco de dados criado?" the connect dialog on the new
    // file. False when nothing was created.
    bool NovoBanco();

    // "Conectar &Usuário...": login dialog and authentication. True when a
    // user logged in; a wrong account or password warns and keeps the user.
    bool ConectarUsuario();
    // "&Desconectar Usuário": level 0, empty tree, no folder, then the login.
    void DesconectarUsuario();
    // "&Opções...": the options dialog; on OK the settings are stored.
    bool Opcoes();

    // acNovoBanco, acConectarBanco, acConectarUsuario, acDesconectarUsuario, acOpcoes.
    static const QList<TDescricaoAcao> &Acoes();

    // ---- Version check ---------------------------------------------------------
    struct TVerificacaoVersao {
        bool aceita = false;
        QString versao;    // the compared part (first five characters)
        QString mensagem;  // the three lines, CR-separated; empty when accepted
    };
    // Reads table "Versao" of the database. A failed read is refused with the
    // cause in place of the first line.
    static TVerificacaoVersao VerificarVersao(TDBanco &banco);
    // The three lines for a refused version text v.
    static QString MensagemVersao(const QString &v);

private:
    TAmbienteComandosBanco m_amb;
    void Legenda();
    void Esvaziar();  // level 0, empty tree, no folder
};

// The warning of the rights check of writes.
inline const QString MENSAGEM_SEM_PERMISSAO = QStringLiteral("O usuário não tem permissão para esta operação.");
// Installs the rights check of the storage operations: a write asking for a
// level above the logged-in user's raises EUExcecao with MENSAGEM_SEM_PERMISSAO.
// (The first-start administrator is written directly into the new file and
// needs no login.)
void InstalarVerificadorAcesso();
