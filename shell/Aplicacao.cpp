#include "shell/Aplicacao.h"
#include "shell/FormEsperaBloqueio.h"

#include "core/Config.h"
#include "core/Etapa.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "core/MensagensSQLite.h"
#include "core/MetaDados.h"
#include "core/TrocaConexao.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/ArquivoBanco.h"
#include "data/DBanco.h"
#include "data/Recurso.h"
#include "data/VersaoEsquema.h"
#include "shell/CaixasMensagem.h"
#include "shell/logic/ComandosBanco.h"
#include "shell/logic/Conexao.h"
#include "shell/FormAdministrador.h"
#include "shell/FormFilho.h"
#include "shell/FormNaoPermanente.h"
#include "shell/FormPermanente.h"
#include "shell/FormPrincipal.h"
#include "shell/FormSplash.h"
#include "shell/FormVisualizarImpressao.h"
#include "shell/logic/RepDados.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include <optional>
#include <utility>

namespace {
TUAplicacao *aplicacao = nullptr;

TUAplicacao::TPassosExplorador &PassosExplorador()
{
    static TUAplicacao::TPassosExplorador passos;
    return passos;
}
}  // namespace

TUAplicacao *Aplicacao()
{
    return aplicacao;
}

TUAplicacao::TUAplicacao()
{
    aplicacao = this;
    // The process-wide objects, in this order.
    Config();
    Usuario();
    // The data dictionary is parsed here, so a malformed embedded table stops
    // the program before any window exists.
    MetaDados();
    Banco();  // the unconnected application-wide database object
    // Writes check the logged-in user's level where they are done.
    InstalarVerificadorAcesso();
    // A level the server changed since the login shows at once in the
    // status bar, as the commands follow it.
    DefinirAoMudarNivel([] {
        QMetaObject::invokeMethod(qApp, [] {
            if (TFormPrincipal *principal = Aplicacao() ? Aplicacao()->FormPrincipal() : nullptr)
                principal->DefinirPainelStatus(PAINEL_USUARIO, TComandosBanco::TextoStatusUsuario());
        });
    });
}

TUAplicacao::~TUAplicacao()
{
    if (aplicacao == this) {
        InstalarIndicadorEtapa({});
        aplicacao = nullptr;
        DefinirVerificadorAcesso(nullptr);
        DefinirAoMudarNivel({});
    }
    if (m_esperaBloqueio && Banco() && Banco()->EsperaBloqueio() == m_esperaBloqueio.get())
        Banco()->DefinirEsperaBloqueio(nullptr);
}

bool TUAplicacao::PrimeiraExecucao(const TUConfig &config)
{
    const auto caminho = [](const QString &a) { return QDir::cleanPath(QFileInfo(a).absoluteFilePath()); };
    return config.BancoTipo == tbdArquivoAccess && caminho(config.BancoNome) == caminho(BancoPadrao()) &&
           !QFileInfo::exists(config.BancoNome);
}

void TUAplicacao::Iniciar()
{
    // 1. Settings; a missing or damaged value is repaired and the set written back.
    LerConfiguracao();

    // 2. Splash, drawn at once.
    MostrarSplash();

    // What each step does shows on the splash, then in the status bar (and
    // still goes to an indicator installed before).
    InstalarIndicadorEtapa([antes = InstalarIndicadorEtapa({})](const QString &texto) {
        MostrarEtapa(texto);
        if (antes)
            antes(texto);
    });

    // 3. Main window.
    std::optional<TEtapa> janela(std::in_place, ETAPA_JANELA_PRINCIPAL);
    CriarFormPrincipal();

    // 4. Explorer window, a permanent child, shown.
    if (PassosExplorador().criar) {
        if (TFormPermanente *explorador = PassosExplorador().criar()) {
            m_principal->AdicionarFilho(explorador);
            DefinirFormBanco(explorador);
        }
    }

    janela.reset();

    // 5. First start: the default database does not exist yet. Tarvo creates it
    //    and asks for the administrator's account and password (there is no
    //    built-in password). Giving up leaves the program without a database.
    //    A machine where the team's server data source is defined already
    //    takes it instead: the login (step 7) connects to it.
    if (PrimeiraExecucao(Config())) {
        const QString fonte = Conexao::FonteServidorDaMaquina();
        if (!fonte.isEmpty()) {
            TUConfig &c = Config();
            c.BancoTipo = tbdOdbcSqlServer;
            c.BancoNome = fonte;
            c.BancoConta.clear();
            c.BancoSenha.clear();
        } else {
            TFormSplash *splash = SplashAtual();
            if (splash)
                splash->hide();  // it would cover the question
            CriarBancoInicial(Config().BancoNome);
            if (splash)
                MostrarSplashNovamente();
        }
    }

    // 6. A stored file that is not a database of this program is said so (and,
    //    for the default database, a new one offered) before any connection.
    bool conferido = true;
    if (Config().BancoTipo == tbdArquivoAccess && QFileInfo::exists(Config().BancoNome)) {
        TFormSplash *splash = SplashAtual();
        if (splash)
            splash->hide();
        conferido = ConferirBancoArmazenado(BancoPadrao());
        if (splash)
            MostrarSplashNovamente();
    }

    // 7. Connection with the stored settings, without a version check; on success
    //    the explorer's login command runs while the splash is still up. A
    //    server whose users are its roles keeps no password in the settings:
    //    the login connects, as the user who logs in.
    const bool loginConecta = conferido && TComandosBanco::LoginPeloServidor();
    if (loginConecta) {
        // Handed on to the connection the login opens.
        if (!m_esperaBloqueio)
            m_esperaBloqueio = std::make_unique<TFormEsperaBloqueio>();
        if (!Banco()->EsperaBloqueio())
            Banco()->DefinirEsperaBloqueio(m_esperaBloqueio.get());
    }
    bool conectado = false;
    if (conferido && !loginConecta) {
        const TEtapa conectando(ETAPA_CONECTANDO);
        conectado = ConectarBanco();
    }
    if (conectado)
        AvisarConexao(*Banco());  // one role shared by every user: what it costs
    // The administrator just created is logged in with what was typed; a
    // stored database asks for the login.
    const QString conta = std::exchange(m_contaCriada, {}), senha = std::exchange(m_senhaCriada, {});
    const bool entrou = conectado && m_explorador && !conta.isEmpty() && PassosExplorador().entrar
                        && PassosExplorador().entrar(m_explorador, conta, senha);
    if ((conectado || loginConecta) && !entrou && m_explorador && PassosExplorador().conectarUsuario)
        PassosExplorador().conectarUsuario(m_explorador);

    // 7a. A server database that cannot be reached (the server is down, the
    //     network away) is said so, never left as an empty window; Yes opens
    //     the connect dialog.
    if (conferido && !conectado && !loginConecta && Config().BancoTipo != tbdArquivoAccess
        && Config().BancoTipo != tbdNenhum) {
        TFormSplash *splash = SplashAtual();
        if (splash)
            splash->hide();
        if (PerguntarSimNaoCancelar(MensagemServidorIndisponivel(Config().BancoNome, m_falhaConexao),
                                    QStringLiteral("Conectar Banco de Dados"))
                == RESPOSTA_SIM
            && m_explorador && PassosExplorador().conectarBanco)
            PassosExplorador().conectarBanco(m_explorador);
        if (splash)
            MostrarSplashNovamente();
    }

    // 8. The splash goes.
    FecharSplash();
}

void TUAplicacao::DefinirPassosExplorador(TPassosExplorador passos)
{
    PassosExplorador() = std::move(passos);
}

void TUAplicacao::DefinirArmazemConfig(std::unique_ptr<TUArmazemConfig> armazem)
{
    m_armazem = std::move(armazem);
}

TUArmazemConfig &TUAplicacao::ArmazemConfig()
{
    if (!m_armazem)
        m_armazem = std::make_unique<TUArmazemConfigQSettings>();
    return *m_armazem;
}

void TUAplicacao::LerConfiguracao()
{
    ::LerConfiguracao(Config(), ArmazemConfig());
}

void TUAplicacao::GravarConfiguracao()
{
    ::GravarConfiguracao(Config(), ArmazemConfig());
}

bool TUAplicacao::CriarBancoInicial(const QString &arquivo)
{
    QString conta, senha;
    const bool informado = m_pedidoAdministrador ? m_pedidoAdministrador(conta, senha)
                                                 : LerAdministrador(m_principal, conta, senha);
    if (!informado)
        return false;
    try {
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        CriarBancoNovo(arquivo, conta, senha);
    } catch (const TExcecao &e) {
        MostrarErro(e.Mensagem(), QStringLiteral("Erro"));
        return false;
    }
    m_contaCriada = conta;
    m_senhaCriada = senha;
    return true;
}

bool TUAplicacao::ConferirBancoArmazenado(const QString &padrao)
{
    const TUConfig &c = Config();
    if (c.BancoTipo != tbdArquivoAccess || !QFileInfo::exists(c.BancoNome))
        return true;
    const TConferenciaArquivoBanco conferencia = ConferirArquivoBanco(c.BancoNome);
    if (conferencia.Aceito())
        return true;
    const auto caminho = [](const QString &a) { return QDir::cleanPath(QFileInfo(a).absoluteFilePath()); };
    const QString titulo = QStringLiteral("Conectar Banco de Dados");
    if (caminho(c.BancoNome) != caminho(padrao)) {
        MostrarAviso(conferencia.mensagem, titulo);
        return false;
    }
    if (PerguntarSimNaoCancelar(conferencia.mensagem
                                    + QStringLiteral("\n\nCriar um novo banco de dados neste arquivo? O conteúdo "
                                                     "atual do arquivo será substituído."),
                                titulo)
        != RESPOSTA_SIM)
        return false;
    // The journal files of the replaced file go with it (by the rule of the
    // files a user names: only when no other program has it open).
    return CriarBancoInicial(c.BancoNome);
}

bool TUAplicacao::ConectarBanco()
{
    const TUConfig &c = Config();
    auto novo = std::make_unique<TDBanco>();
    novo->FonteDados = c.BancoNome;
    novo->Conta = c.BancoConta;
    novo->Senha = c.BancoSenha;
    novo->TipoBanco = c.BancoTipo;
    // The application-wide object is replaced (and the old one freed) only once
    // the new one is connected; a failure frees the new one and says nothing.
    std::unique_ptr<TDBanco> conectado;
    m_falhaConexao.clear();
    // A save that waits for another user's lock says so after two seconds.
    if (!m_esperaBloqueio)
        m_esperaBloqueio = std::make_unique<TFormEsperaBloqueio>();
    if (!TrocarConexao(conectado, std::move(novo), [this](TDBanco &b) {
            try {
                b.Conectar();
            } catch (const TExcecao &e) {
                // In the words the user reads in the question that follows.
                m_falhaConexao = TraduzirMensagemSQLite(e.Mensagem());
                throw;
            }
        })) {
        // Kept by the unconnected object too: the connect dialog that follows
        // hands it to the database connected there.
        if (!Banco()->EsperaBloqueio())
            Banco()->DefinirEsperaBloqueio(m_esperaBloqueio.get());
        return false;
    }
    conectado->DefinirEsperaBloqueio(m_esperaBloqueio.get());
    // A file made before the lists' indexes or the views' present form
    // gains them here, once.
    CompletarIndicesListas(*conectado);
    AtualizarVisoes(*conectado);
    DefinirBanco(std::move(conectado));
    return true;
}

QString TUAplicacao::MensagemServidorIndisponivel(const QString &fonte, const QString &causa)
{
    return QStringLiteral("Não foi possível conectar ao banco de dados \"%1\": o servidor não respondeu ou recusou "
                          "a conexão.\n\n%2\n\nAbrir \"Conectar Banco de Dados\" para tentar de novo ou escolher "
                          "outro banco de dados?")
        .arg(fonte, causa);
}

TFormPrincipal *TUAplicacao::CriarFormPrincipal()
{
    if (!m_principal) {
        m_principal = new TFormPrincipal;
        m_principal->setAttribute(Qt::WA_DeleteOnClose);
        m_principal->DefinirPodeFechar([this] { return PodeFechar(); });
        InstalarCaixasMensagem(m_principal);
        // Without a window manager "maximised" means nothing: fill the screen first.
        if (QScreen *tela = QGuiApplication::primaryScreen())
            m_principal->setGeometry(tela->availableGeometry());
        m_principal->showMaximized();
    }
    return m_principal;
}

TFormPrincipal *TUAplicacao::FormPrincipal() const
{
    return m_principal.data();
}

void TUAplicacao::DefinirFormBanco(TFormPermanente *explorador)
{
    m_explorador = explorador;
}

TFormPermanente *TUAplicacao::FormBanco() const
{
    return m_explorador.data();
}

bool TUAplicacao::FecharNaoPermanentes()
{
    if (!m_principal)
        return true;
    // From the rearmost to the active one; a refusal does not stop the others.
    // A closed window goes when the event loop next runs: it may be the one
    // whose menu or button asked for the close, still inside its click, so
    // nothing here frees it.
    bool todas = true;
    const auto subs = m_principal->AreaMdi()->subWindowList(QMdiArea::StackingOrder);
    for (QMdiSubWindow *s : subs) {
        QPointer<QMdiSubWindow> sub = s;
        if (sub && qobject_cast<TFormNaoPermanente *>(sub->widget()) && !sub->close())
            todas = false;
    }
    // Done when no closable window is left, however many permanent ones there are.
    return todas;
}

bool TUAplicacao::PodeFechar()
{
    if (!m_principal)
        return true;
    if (!FecharNaoPermanentes())
        return false;
    bool todas = true;
    for (TFormFilho *f : m_principal->Filhos())
        if (auto *p = qobject_cast<TFormPermanente *>(f); p && !p->FecharPermanente())
            todas = false;
    return todas;
}
