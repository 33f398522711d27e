#pragma once
// The application object: creates the process-wide objects (settings, current
// user, data dictionary, database connection) in that order, runs the start-up
// sequence, keeps the active child's toolbar in the main window and decides at
// shutdown whether the main window may close.

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class TFormFilho;
class TFormPermanente;
class TFormPrincipal;
class TUArmazemConfig;
class TUConfig;

class TFormEsperaBloqueio;
class TUAplicacao : public QObject {
    Q_OBJECT
public:
    TUAplicacao();
    ~TUAplicacao() override;

    // Settings, splash, main window, explorer, connection and login.
    void Iniciar();
    // The process-wide settings from and to the settings store (a missing or
    // damaged value is repaired on reading; a failed write is ignored).
    void LerConfiguracao();
    void GravarConfiguracao();
    // The settings store (the user's QSettings unless another one is given).
    void DefinirArmazemConfig(std::unique_ptr<TUArmazemConfig> armazem);
    TUArmazemConfig &ArmazemConfig();
    // Connects a new database object with the stored settings; on success it
    // replaces the application-wide one. Silent on failure (the cause is kept
    // in FalhaConexao).
    bool ConectarBanco();
    const QString &FalhaConexao() const { return m_falhaConexao; }
    // The start-up question when the stored server database cannot be
    // reached: names the data source and the cause, offers the connect dialog.
    static QString MensagemServidorIndisponivel(const QString &fonte, const QString &causa);
    // Shows the child's toolbar in the main window's toolbar box.
    void AtivarFilho(TFormFilho *filho);
    // Asks every non-permanent child to close; true when none of them is left.
    bool FecharNaoPermanentes();
    // The main window's close query: true when no child is left.
    bool PodeFechar();

    // Creates the main window (maximised) and binds its close query.
    TFormPrincipal *CriarFormPrincipal();
    TFormPrincipal *FormPrincipal() const;
    // The explorer, the one permanent child.
    void DefinirFormBanco(TFormPermanente *explorador);
    TFormPermanente *FormBanco() const;

    // Creates the database file with its administrator, asking for the account
    // and password; false when the user gave up or the creation failed (shown).
    bool CriarBancoInicial(const QString &arquivo);
    // Who asks for the administrator (the dialog unless another is given).
    using TPedidoAdministrador = std::function<bool(QString &conta, QString &senha)>;
    void DefinirPedidoAdministrador(TPedidoAdministrador pedido) { m_pedidoAdministrador = std::move(pedido); }

    // How start-up creates the explorer (a permanent child) and runs its login
    // command. The explorer registers these; without them start-up opens no
    // explorer and asks for no login.
    struct TPassosExplorador {
        std::function<TFormPermanente *()> criar;
        std::function<void(TFormPermanente *)> conectarUsuario;
        // The explorer's "Conectar Banco de Dados..." (offered when the
        // stored server cannot be reached at start-up).
        std::function<void(TFormPermanente *)> conectarBanco{};
        // Logs in with an account and password known already; false when
        // they do not authenticate.
        std::function<bool(TFormPermanente *, const QString &conta, const QString &senha)> entrar{};
    };
    static void DefinirPassosExplorador(TPassosExplorador passos);

    // True at the first start: the settings name the default database file and
    // it does not exist yet, so it must be created (with an administrator account).
    static bool PrimeiraExecucao(const TUConfig &config);

    // Start-up check of the stored database file (file kind only), read-only:
    // true when the connection may go on. A file that exists but is empty or
    // no database of this program gets a message naming it, never a login
    // that cannot work; when it is the default database (padrao) the message
    // offers to create a new database there (Yes: the administrator is asked
    // for and the file replaced). A missing file is left to the connection.
    bool ConferirBancoArmazenado(const QString &padrao);

private:
    std::unique_ptr<TUArmazemConfig> m_armazem;
    TPedidoAdministrador m_pedidoAdministrador;
    QString m_falhaConexao;
    // The administrator created at this start, logged in without asking again.
    QString m_contaCriada, m_senhaCriada;
    QPointer<TFormPrincipal> m_principal;
    QPointer<TFormPermanente> m_explorador;
    // Shown while a save waits for another user's lock (see ConectarBanco).
    std::unique_ptr<TFormEsperaBloqueio> m_esperaBloqueio;
};

// The application object (null before it is created).
TUAplicacao *Aplicacao();
