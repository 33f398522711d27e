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
#include "data/ExcecoesDados.h"

#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class TBUsuario;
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
    std::function<void()> ReabrirPasta;  // the folder shown before a reconnection, opened again
    // The logged-in account and level (the main window's status bar by default).
    std::function<void(const QString &texto)> MostrarUsuario;
};

// The status-bar panel of the main window that shows the logged-in user.
inline constexpr int PAINEL_USUARIO = 1;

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
        VersaoRecusada,   // not a database of this program, or its version refused (shown): nothing changed
        Conectado,        // new database in place, no user until the login that followed
    };

    // "&Conectar Banco de Dados...": the connect dialog on the current settings.
    TResultado ConectarBanco();
    // Connect dialog on the given values; on OK (and every other window
    // closed) a file is first checked without writing to it (SQLite header and
    // its "Versao" table, read-only); then a new database object is connected
    // and its version checked. Only when all of that succeeds do the settings,
    // the caption and the application-wide database change, the user is
    // logged out and the login dialog opens. A refusal shows its cause (the
    // file named, or the three-line version message) and changes nothing: the
    // working database, its caption, its setting and the user stay.
    // With `entrada` (account, password) the user logs in with that account
    // at once instead; where it is refused (another file chosen) the login
    // dialog opens.
    TResultado TrocarBanco(int tipo, const QString &nome, const QString &senha, const QString &conta,
                           const std::optional<std::pair<QString, QString>> &entrada = std::nullopt);

    // "&Novo Banco de Dados...": file, administrator account, creation, and on
    // Yes to "Conecta banco de dados criado?" the connect dialog on the new
    // file, then the administrator just created logged in (no login dialog).
    // False when nothing was created.
    bool NovoBanco();

    // "Conectar &Usuário...": login dialog and authentication. True when a
    // user logged in; a wrong account or password warns and opens the dialog
    // again; Cancel keeps the user as it was (none after a disconnect). The
    // caption and the status bar show who is logged in, or that nobody is.
    // A connected database without an administrator first says so and asks
    // for the administrator's account and password (LerAdministrador), as the
    // first start does; the account is stored and logged in. Cancel leaves
    // nobody logged in.
    // Where the users are server roles (LoginPeloServidor) the login opens
    // the data source of the settings as the account typed, with its
    // password (EntrarNoServidor): the server checks them.
    bool ConectarUsuario();
    // Logs in with an account and password known already (the administrator
    // just created at the first start): the tree for the user's level and the
    // caption, as ConectarUsuario does. Recusada: they do not authenticate.
    enum class TEntrada { Entrou, Recusada, Falhou };
    TEntrada Entrar(const QString &conta, const QString &senha);
    // True when the login opens the connection with the user's own server
    // account: the connection is a user's own role (data/PapeisServidor.h),
    // or, unconnected, the settings name a server data source and keep no
    // password (nothing shared to connect with).
    static bool LoginPeloServidor();
    // Connects to the data source of the settings as the server role of
    // conta with senha and logs that account in (the level of its role's
    // group, the one the server enforces); only then does the connection
    // replace the application-wide one. Recusada: the server refused the
    // account or password. Falhou: said why (the server away, a role that is
    // no user's of the program, an account without a row, a refused version);
    // nothing changed. The settings keep the account, never the password.
    TEntrada EntrarNoServidor(const QString &conta, const QString &senha);
    // "&Reconectar" (the database menu), and the answer to a lost server
    // connection: the application-wide connection opened
    // again with the same settings, the same account logged in again after
    // its password is asked (the login dialog with the account filled in),
    // the tree built for its level and the folder shown before opened again.
    // A server still away is said so and changes nothing (the connection
    // stays lost: the next command offers "Reconectar" again); Cancel at the
    // password leaves nobody logged in. True when reconnected and logged in.
    bool Reconectar();
    // "&Desconectar Usuário": level 0, empty tree, no folder, then the login.
    void DesconectarUsuario();
    // "&Opções...": the options dialog; on OK the settings are stored.
    bool Opcoes();

    // acNovoBanco, acConectarBanco, acConectarUsuario, acDesconectarUsuario, acReconectar, acOpcoes.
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

    // "Banco de Dados - " + the database name, with " (nenhum usuário
    // conectado)" while a connected database has no user logged in.
    static QString LegendaBanco(const QString &nomeBanco, bool conectado, const TBUsuario &usuario);
    // "Usuário: conta (Nível)" or "Nenhum usuário conectado".
    static QString TextoUsuario(const TBUsuario &usuario);
    // The status bar's user as it is now: TextoUsuario, and why nothing can
    // be saved on a database only read.
    static QString TextoStatusUsuario();

private:
    bool CriarPrimeiroAdministrador();
    // Logs conta in on a connection made as its role, which then replaces
    // the application-wide one (EntrarNoServidor, and TrocarBanco on such a
    // database).
    TEntrada EntrarComPapel(std::unique_ptr<TDBanco> banco, const QString &conta);
    // The login dialog (LerUsuario, opened with conta) until entrar takes
    // what was typed: a refused account or password says so and asks again,
    // the account typed kept. True: logged in; false: failed (said why);
    // none: the dialog was cancelled.
    std::optional<bool> PedirEntrada(QString conta,
                                     const std::function<TEntrada(const QString &, const QString &)> &entrar);
    TAmbienteComandosBanco m_amb;
    void Legenda();
    void Esvaziar();  // level 0, empty tree, no folder
};

// The title of the first administrator's messages.
inline const QString TITULO_PRIMEIRO_ADMINISTRADOR = QStringLiteral("Administrador");

// The warning of the rights check of writes (the program's and, in the
// same words, the server's refusal: EDPermissaoNegada).
inline const QString MENSAGEM_SEM_PERMISSAO = QString::fromUtf8(MENSAGEM_PERMISSAO_NEGADA);

// On a server that enforces each user's rights, the level its role has now
// (an administrator may have changed it since the login) becomes the
// logged-in user's, so that the commands follow it: true when it changed.
// Nothing on other databases, on a lost connection or inside a transaction.
bool AcompanharNivelDoServidor();
// What follows a change of that level beside the commands (the window side
// puts the new level in the status bar); none by default.
void DefinirAoMudarNivel(std::function<void()> aoMudar);
// What the user is told of a write the server refused: the program's words,
// and the level the user now has when it changed (AcompanharNivelDoServidor).
QString MensagemEscritaRecusada(bool nivelMudou);
// What the user is told once per data source and run about a connection
// (data/PapeisServidor.h AvisosDaConexao: a server that cannot fold accented
// capitals, a database used through one shared role), as a warning box.
void AvisarConexao(const TDBanco &banco);

// Installs the rights check of the storage operations: a write asking for a
// level above the logged-in user's raises EUExcecao with MENSAGEM_SEM_PERMISSAO.
// (The first-start administrator is written directly into the new file and
// needs no login.)
void InstalarVerificadorAcesso();
