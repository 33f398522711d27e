#include "shell/logic/ComandosBanco.h"

#include "core/Etapa.h"

#include "core/Config.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "core/Usuario.h"
#include "data/ArquivoBanco.h"
#include "data/ArquivoDestino.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DDriver.h"
#include "data/DUsuario.h"
#include "data/ReservaIdentificadores.h"
#include "data/ExcecoesDados.h"
#include "data/PapeisServidor.h"
#include "data/Recurso.h"
#include "data/VersaoEsquema.h"
#include "shell/logic/CursorEspera.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

namespace {

// A user who writes gets the connection that reserves identifiers with the
// session, so that the first save does not log in for it. A failure leaves
// it to the first save, which says what went wrong.
void AbrirReservaIdentificadores()
{
    TDBanco *banco = Banco();
    if (!banco || !banco->Conectado() || !banco->ReservaForaDaTransacao()
        || Usuario().TipoUsuario < NIVEL_USUARIO_TECNICO)
        return;
    try {
        PrepararReservaIdentificadores(*banco);
    } catch (const TExcecao &) {
    }
}

const QString LEGENDA = QStringLiteral("Banco de Dados - ");
const QChar CR = QLatin1Char('\r');

void VerificadorAcesso(int nivelExigido)
{
    if (Usuario().TipoUsuario < nivelExigido)
        throw EUExcecao(MENSAGEM_SEM_PERMISSAO);
}

std::function<void()> &AoMudarNivel()
{
    static std::function<void()> aoMudar;
    return aoMudar;
}

}  // namespace

void DefinirAoMudarNivel(std::function<void()> aoMudar)
{
    AoMudarNivel() = std::move(aoMudar);
}

bool AcompanharNivelDoServidor()
{
    TDBanco *banco = Banco();
    if (!banco || !banco->Conectado() || banco->ConexaoPerdida() || banco->EmTransacao() || !PapelPorUsuario(*banco)
        || Usuario().TipoUsuario == NIVEL_USUARIO_NENHUM)
        return false;
    const int nivel = banco->Driver()->RelerNivelDoPapel();
    if (nivel == Usuario().TipoUsuario)
        return false;
    Usuario().TipoUsuario = nivel;
    if (AoMudarNivel())
        AoMudarNivel()();
    return true;
}

QString MensagemEscritaRecusada(bool nivelMudou)
{
    if (!nivelMudou)
        return MENSAGEM_SEM_PERMISSAO;
    const QString nome = TBUsuario::NomeTipoUsuario(Usuario().TipoUsuario);
    return MENSAGEM_SEM_PERMISSAO + QStringLiteral("\n\n")
        + (nome.isEmpty() ? QStringLiteral("O usuário não tem mais acesso a este banco de dados.")
                          : QStringLiteral("O nível de acesso do usuário neste banco de dados passou a ser \"%1\".")
                                .arg(nome));
}

void InstalarVerificadorAcesso()
{
    DefinirVerificadorAcesso(VerificadorAcesso);
}

void AvisarConexao(const TDBanco &banco)
{
    static QMutex mutex;
    static QSet<QString> avisadas;
    const QString avisos = AvisosDaConexao(banco);
    if (avisos.isEmpty())
        return;
    {
        QMutexLocker trava(&mutex);
        const QString chave = QString::number(banco.TipoBanco) + QLatin1Char('|') + banco.FonteDados.trimmed().toLower()
            + QLatin1Char('|') + avisos;
        if (avisadas.contains(chave))
            return;
        avisadas.insert(chave);
    }
    MostrarAviso(avisos, Conexao::TITULO);
}

TComandosBanco::TComandosBanco(TAmbienteComandosBanco a) : m_amb(std::move(a))
{
    // Without windows (the window side fills these with its dialogs, see
    // shell/AmbienteComandos.h) a dialog is a cancelled one, nothing else is
    // open, the settings go to the store and the plain box to the log.
    if (!m_amb.EditarConexao)
        m_amb.EditarConexao = [](TValoresConexao &) { return false; };
    if (!m_amb.LerUsuario)
        m_amb.LerUsuario = [](QString &, QString &) { return false; };
    if (!m_amb.EditarOpcoes)
        m_amb.EditarOpcoes = [](TUConfig &) { return false; };
    if (!m_amb.LerAdministrador)
        m_amb.LerAdministrador = [](QString &, QString &) { return false; };
    if (!m_amb.EscolherArquivoNovo)
        m_amb.EscolherArquivoNovo = [] { return QString(); };
    if (!m_amb.FecharNaoPermanentes)
        m_amb.FecharNaoPermanentes = [] { return true; };
    if (!m_amb.GravarConfiguracao)
        m_amb.GravarConfiguracao = [] { ::GravarConfiguracao(); };
    if (!m_amb.Mensagem)
        m_amb.Mensagem = [](const QString &texto) { qInfo().noquote() << texto; };
    if (!m_amb.MostrarUsuario)
        m_amb.MostrarUsuario = [](const QString &) {};
}

QString TComandosBanco::LegendaBanco(const QString &nomeBanco, bool conectado, const TBUsuario &usuario)
{
    QString legenda = LEGENDA + nomeBanco;
    if (conectado && usuario.TipoUsuario == NIVEL_USUARIO_NENHUM)
        legenda += QStringLiteral(" (nenhum usuário conectado)");
    return legenda;
}

QString TComandosBanco::TextoUsuario(const TBUsuario &usuario)
{
    if (usuario.TipoUsuario == NIVEL_USUARIO_NENHUM)
        return QStringLiteral("Nenhum usuário conectado");
    return QStringLiteral("Usuário: %1 (%2)").arg(usuario.Conta, TBUsuario::NomeTipoUsuario(usuario.TipoUsuario));
}

void TComandosBanco::Legenda()
{
    if (m_amb.DefinirLegenda)
        m_amb.DefinirLegenda(LegendaBanco(Config().BancoNome, Banco()->Conectado(), Usuario()));
    m_amb.MostrarUsuario(TextoStatusUsuario());
}

QString TComandosBanco::TextoStatusUsuario()
{
    QString usuario = TextoUsuario(Usuario());
    // The status bar keeps saying why nothing can be saved.
    if (Banco()->Conectado() && !Banco()->MotivoSomenteLeitura().isEmpty())
        usuario += QStringLiteral(" - banco de dados somente para leitura (%1)").arg(Banco()->MotivoSomenteLeitura());
    return usuario;
}

void TComandosBanco::Esvaziar()
{
    Usuario().TipoUsuario = NIVEL_USUARIO_NENHUM;
    if (m_amb.MontarEstrutura)
        m_amb.MontarEstrutura();
    if (m_amb.LimparPasta)
        m_amb.LimparPasta();
    Legenda();
}

const QList<TDescricaoAcao> &TComandosBanco::Acoes()
{
    static const QList<TDescricaoAcao> acoes = {
        {QStringLiteral("acNovoBanco"), QStringLiteral("&Novo Banco de Dados..."),
         QStringLiteral("Novo Banco de Dados|Cria um novo banco de dados Access"), {}},
        {QStringLiteral("acConectarBanco"), QStringLiteral("&Conectar Banco de Dados..."),
         QStringLiteral("Conectar Banco de Dados|Conecta um banco de dados ao sistema"), {}},
        {QStringLiteral("acConectarUsuario"), QStringLiteral("Conectar &Usuário..."),
         QStringLiteral("Conectar Usuário|Conecta um usuário ao sistema"), QKeySequence(Qt::CTRL | Qt::Key_U)},
        {QStringLiteral("acDesconectarUsuario"), QStringLiteral("&Desconectar Usuário"),
         QStringLiteral("Desconectar Usuário|Desconecta usuário do sistema"), {}},
        {QStringLiteral("acReconectar"), QStringLiteral("&Reconectar"),
         QStringLiteral("Reconectar|Reabre a conexão com o servidor de banco de dados e conecta o mesmo usuário"), {}},
        {QStringLiteral("acOpcoes"), QStringLiteral("&Opções..."),
         QStringLiteral("Opções|Define as configurações opcionais do sistema"), {}},
    };
    return acoes;
}

QString TComandosBanco::MensagemVersao(const QString &v)
{
    return QStringLiteral("Este Banco de Dados está na versão: ") + v + CR
        + QStringLiteral("Use um Banco de Dados que esteja na versão 1.4.0") + CR
        + QStringLiteral("Ou Crie um Novo Banco de Dados para importar os Dados");
}

TComandosBanco::TVerificacaoVersao TComandosBanco::VerificarVersao(TDBanco &banco)
{
    TVerificacaoVersao r;
    try {
        const QString versao = LerVersaoBanco(banco.Conexao());
        r.versao = VersaoComparada(versao);
        r.aceita = VersaoAceita(versao);
        if (!r.aceita)
            r.mensagem = MensagemVersao(r.versao);
    } catch (const TExcecao &e) {
        // A database whose version cannot be read is no database of this schema.
        r.aceita = false;
        r.mensagem = e.Mensagem() + CR + QStringLiteral("Use um Banco de Dados que esteja na versão 1.4.0") + CR
            + QStringLiteral("Ou Crie um Novo Banco de Dados para importar os Dados");
    }
    return r;
}

TComandosBanco::TResultado TComandosBanco::ConectarBanco()
{
    const TUConfig &c = Config();
    return TrocarBanco(c.BancoTipo, c.BancoNome, c.BancoSenha, c.BancoConta);
}

TComandosBanco::TResultado TComandosBanco::TrocarBanco(int tipo, const QString &nome, const QString &senha,
                                                        const QString &conta,
                                                        const std::optional<std::pair<QString, QString>> &entrada)
{
    TValoresConexao v{tipo, nome, conta, senha};
    if (!m_amb.EditarConexao(v) || !m_amb.FecharNaoPermanentes())
        return TResultado::Cancelado;

    // A file is checked, only read, before anything opens it for writing: a
    // file that is not a database of this program stays byte for byte as it
    // was, and the working database, its caption and its setting stay.
    if (v.tipo == tbdArquivoAccess) {
        const TConferenciaArquivoBanco arquivo = ConferirArquivoBanco(v.nome);
        // A missing file fails as a failed connection below (nothing is created).
        if (!arquivo.Aceito() && arquivo.estado != TConferenciaArquivoBanco::Inexistente) {
            MostrarAviso(arquivo.mensagem, Conexao::TITULO);
            return TResultado::VersaoRecusada;
        }
        if (arquivo.Aceito() && !VersaoAceita(arquivo.versao)) {
            m_amb.Mensagem(MensagemVersao(VersaoComparada(arquivo.versao)));
            return TResultado::VersaoRecusada;
        }
    }

    {
        TCursorEspera espera;
        // The new object is connected and its version read before anything
        // changes; the settings go to the driver as separate fields.
        auto novo = std::make_unique<TDBanco>();
        novo->TipoBanco = v.tipo;
        novo->FonteDados = v.nome;
        novo->Conta = v.conta;
        novo->Senha = v.senha;
        // Who is told of a wait for another user's lock stays with the
        // application's connection, whichever database it reaches.
        novo->DefinirEsperaBloqueio(Banco()->EsperaBloqueio());
        try {
            novo->Conectar();
        } catch (const TExcecao &e) {
            espera.Restaurar();
            MostrarAviso(e.Mensagem(), Conexao::TITULO);
            return TResultado::FalhaConexao;
        }
        const TVerificacaoVersao versao = VerificarVersao(*novo);
        if (!versao.aceita) {
            espera.Restaurar();
            novo.reset();  // closes the refused database; the working one stays
            m_amb.Mensagem(versao.mensagem);
            return TResultado::VersaoRecusada;
        }
        // A file made before the lists' indexes or the views' present form
        // gains them here, once.
        CompletarIndicesListas(*novo);
        AtualizarVisoes(*novo);
        TUConfig &c = Config();
        if (PapelPorUsuario(*novo)) {
            // The account and password given are the user's own server
            // role's: the server checked them, the user logs in at once, and
            // the settings keep no password.
            espera.Restaurar();
            switch (EntrarComPapel(std::move(novo), v.conta)) {
            case TEntrada::Entrou:
                return TResultado::Conectado;
            case TEntrada::Recusada:
            case TEntrada::Falhou:
                break;
            }
            return TResultado::FalhaConexao;
        }
        c.BancoTipo = v.tipo;
        c.BancoNome = v.nome;
        c.BancoConta = v.conta;
        c.BancoSenha = v.senha;
        DefinirBanco(std::move(novo));  // frees the previous connection
        Legenda();
        m_amb.GravarConfiguracao();
    }
    // One role shared by every user: said what that costs.
    AvisarConexao(*Banco());
    if (entrada) {
        // The account just created logs in; a refusal (another file was
        // chosen in the dialog) asks for the login as usual.
        Esvaziar();
        if (Entrar(entrada->first, entrada->second) == TEntrada::Recusada)
            ConectarUsuario();
        return TResultado::Conectado;
    }
    DesconectarUsuario();
    return TResultado::Conectado;
}

bool TComandosBanco::NovoBanco()
{
    const QString arquivo = m_amb.EscolherArquivoNovo();
    if (arquivo.isEmpty())
        return false;
    // Neither the open database nor one of the files SQLite keeps beside it
    // (-wal, -shm, -journal), nor a file this user may not replace or a
    // database another program has open: the same refusal as every writer
    // of a file, before the administrator is asked for.
    try {
        ConferirDestino(arquivo, TCompanheirosDestino::Remover);
    } catch (const TExcecao &e) {
        MostrarAviso(e.Mensagem(), QStringLiteral("Novo Banco de Dados"));
        return false;
    }
    QString conta, senha;
    if (!m_amb.LerAdministrador(conta, senha))
        return false;
    try {
        TCursorEspera espera;
        CriarBancoNovoDestino(arquivo, conta, senha);
    } catch (const TExcecao &e) {
        MostrarErro(e.Mensagem(), QStringLiteral("Erro"));
        return false;
    }
    if (PerguntarSimNaoCancelar(QStringLiteral("Conecta banco de dados criado?"), Conexao::TITULO) == RESPOSTA_SIM)
        TrocarBanco(tbdArquivoAccess, arquivo, QString(), QStringLiteral("Admin"), std::make_pair(conta, senha));
    return true;
}

bool TComandosBanco::CriarPrimeiroAdministrador()
{
    for (;;) {
        QString conta, senha;
        if (!m_amb.LerAdministrador(conta, senha)) {
            Legenda();
            return false;
        }
        try {
            std::unique_ptr<TDUsuario> armazenador = Banco()->CriarArmazenadorUsuario();
            std::unique_ptr<TBUsuario> u = armazenador->CriarPrimeiroAdministrador(conta, senha);
            // The new administrator is logged in as the login would.
            u = armazenador->Autenticar(conta, senha);
            if (!u)
                throw EDFalhaAcesso(QStringLiteral("Identificação do usuário inválida."));
            Usuario().Assign(*u);
        } catch (const EUDadoInvalido &e) {
            MostrarAviso(e.Mensagem(), TITULO_PRIMEIRO_ADMINISTRADOR);
            continue;
        } catch (const TExcecao &e) {
            MostrarErro(e.Mensagem(), QStringLiteral("Erro"));
            Legenda();
            return false;
        }
        if (m_amb.MontarEstrutura)
            m_amb.MontarEstrutura();
        Legenda();
        return true;
    }
}

bool TComandosBanco::LoginPeloServidor()
{
    const TDBanco *banco = Banco();
    if (banco->Conectado())
        return PapelPorUsuario(*banco);
    const TUConfig &c = Config();
    return c.BancoTipo != tbdArquivoAccess && c.BancoTipo != tbdNenhum && !c.BancoNome.trimmed().isEmpty()
        && c.BancoSenha.isEmpty();
}

TComandosBanco::TEntrada TComandosBanco::EntrarNoServidor(const QString &conta, const QString &senha)
{
    if (conta.trimmed().isEmpty())
        return TEntrada::Recusada;
    const TUConfig &c = Config();
    auto novo = std::make_unique<TDBanco>();
    novo->TipoBanco = c.BancoTipo;
    novo->FonteDados = c.BancoNome;
    novo->Conta = PapelDaConta(conta);
    novo->Senha = senha;
    novo->DefinirEsperaBloqueio(Banco()->EsperaBloqueio());
    try {
        TCursorEspera espera;
        novo->Conectar();
    } catch (const TExcecao &e) {
        if (AutenticacaoRecusada(e.Mensagem()))
            return TEntrada::Recusada;
        MostrarErro(e.Mensagem(), Conexao::TITULO);
        Legenda();
        return TEntrada::Falhou;
    }
    return EntrarComPapel(std::move(novo), conta);
}

TComandosBanco::TEntrada TComandosBanco::EntrarComPapel(std::unique_ptr<TDBanco> novo, const QString &conta)
{
    if (!PapelPorUsuario(*novo)) {
        const QStringList grupos = GruposDoBanco(*novo);
        MostrarAviso(QStringLiteral("A conta \"%1\" do servidor não pertence a nenhum grupo de usuários do Tarvo "
                                    "neste banco de dados (%2, %3, %4). Se este banco de dados é usado com uma só "
                                    "conta do servidor para todos, conecte-o por \"Conectar Banco de Dados...\".")
                         .arg(conta.trimmed(), grupos.at(0), grupos.at(1), grupos.at(2)),
                     QStringLiteral("Conectar Usuário"));
        Legenda();
        return TEntrada::Falhou;
    }
    const TVerificacaoVersao versao = VerificarVersao(*novo);
    if (!versao.aceita) {
        m_amb.Mensagem(versao.mensagem);
        Legenda();
        return TEntrada::Falhou;
    }
    std::unique_ptr<TBUsuario> u;
    try {
        u = novo->CriarArmazenadorUsuario()->EntrarPeloPapel(conta);
    } catch (const TExcecao &e) {
        MostrarErro(e.Mensagem(), QStringLiteral("Erro"));
        Legenda();
        return TEntrada::Falhou;
    }
    if (!u) {
        MostrarAviso(QStringLiteral("A conta \"%1\" não está cadastrada neste banco de dados. Peça a um "
                                    "administrador que a cadastre.")
                         .arg(conta.trimmed()),
                     QStringLiteral("Conectar Usuário"));
        Legenda();
        return TEntrada::Falhou;
    }
    // Only now does anything change: the connection, the user, the
    // settings (the account, never the password).
    TUConfig &c = Config();
    c.BancoTipo = novo->TipoBanco;
    c.BancoNome = novo->FonteDados;
    c.BancoConta = conta.trimmed();
    c.BancoSenha.clear();
    DefinirBanco(std::move(novo));
    Usuario().Assign(*u);
    AbrirReservaIdentificadores();
    m_amb.GravarConfiguracao();
    if (m_amb.MontarEstrutura)
        m_amb.MontarEstrutura();
    Legenda();
    AvisarConexao(*Banco());
    return TEntrada::Entrou;
}

bool TComandosBanco::ConectarUsuario()
{
    // Where the users are server roles the login is the connection.
    if (LoginPeloServidor()) {
        const auto r = PedirEntrada(Usuario().Conta.isEmpty() ? Config().BancoConta : Usuario().Conta,
                                    [this](const QString &c, const QString &s) { return EntrarNoServidor(c, s); });
        if (!r)
            Legenda();
        return r.value_or(false);
    }
    // A database without an administrator (a server database just set up
    // from the script) asks for one first: no login could work before.
    try {
        TDBanco *banco = Banco();
        if (banco->Conectado() && !banco->CriarArmazenadorUsuario()->ExisteAdministrador()) {
            MostrarAviso(QStringLiteral("O banco de dados não tem administrador. Informe a conta e a senha do "
                                        "administrador."),
                         TITULO_PRIMEIRO_ADMINISTRADOR);
            return CriarPrimeiroAdministrador();
        }
    } catch (const TExcecao &e) {
        MostrarErro(e.Mensagem(), QStringLiteral("Erro"));
        Legenda();
        return false;
    }
    // A wrong account or password says so and asks again, with the account
    // typed kept; Cancel keeps the user as it was (none after a disconnect).
    const auto r = PedirEntrada(QString(), [this](const QString &c, const QString &s) { return Entrar(c, s); });
    if (!r)
        Legenda();
    return r.value_or(false);
}

std::optional<bool> TComandosBanco::PedirEntrada(QString conta,
                                                 const std::function<TEntrada(const QString &, const QString &)> &entrar)
{
    for (;;) {
        QString senha;
        if (!m_amb.LerUsuario(conta, senha))
            return std::nullopt;
        switch (entrar(conta, senha)) {
        case TEntrada::Entrou:
            return true;
        case TEntrada::Falhou:
            return false;
        case TEntrada::Recusada:
            MostrarAviso(QStringLiteral("Identificação do usuário inválida."), QStringLiteral("Conectar Usuário"));
            continue;
        }
    }
}

TComandosBanco::TEntrada TComandosBanco::Entrar(const QString &conta, const QString &senha)
{
    std::unique_ptr<TBUsuario> u;
    try {
        const TEtapa etapa(ETAPA_CONTA);
        std::unique_ptr<TDUsuario> armazenador = Banco()->CriarArmazenadorUsuario();
        u = armazenador->Autenticar(conta, senha);
    } catch (const TExcecao &e) {
        MostrarErro(e.Mensagem(), QStringLiteral("Erro"));
        Legenda();
        return TEntrada::Falhou;
    }
    if (!u)
        return TEntrada::Recusada;
    Usuario().Assign(*u);
    AbrirReservaIdentificadores();
    if (m_amb.MontarEstrutura) {
        const TEtapa etapa(ETAPA_PASTAS);
        m_amb.MontarEstrutura();
    }
    Legenda();
    return TEntrada::Entrou;
}

bool TComandosBanco::Reconectar()
{
    const QString conta = Usuario().Conta;
    if (PapelPorUsuario(*Banco())) {
        // The connection is the user's own: asking the password is opening
        // it again. While the server is still away the lost one stays.
        const auto r = PedirEntrada(conta, [this](const QString &c, const QString &s) { return EntrarNoServidor(c, s); });
        if (!r) {
            Esvaziar();
            return false;
        }
        if (*r) {
            if (m_amb.ReabrirPasta)
                m_amb.ReabrirPasta();
            Legenda();
        }
        return *r;
    }
    try {
        TCursorEspera espera;
        // The server is first reached on a connection of its own: while it
        // is still away the application-wide connection stays as it was (lost,
        // so that the next command offers "Reconectar" again), never closed
        // into a plain "not connected".
        TConfiguracaoBanco configuracao = Banco()->Configuracao();
        configuracao.Conectado = true;
        TDBanco::NovaConexao(configuracao).reset();
        Banco()->Reconectar();
    } catch (const TExcecao &e) {
        MostrarErro(e.Mensagem(), Conexao::TITULO);
        return false;
    }
    for (;;) {
        QString c = conta, senha;
        if (!m_amb.LerUsuario(c, senha)) {
            Esvaziar();
            return false;
        }
        std::unique_ptr<TBUsuario> u;
        try {
            u = Banco()->CriarArmazenadorUsuario()->Autenticar(c, senha);
        } catch (const TExcecao &e) {
            MostrarErro(e.Mensagem(), QStringLiteral("Erro"));
            Esvaziar();
            return false;
        }
        if (!u) {
            MostrarAviso(QStringLiteral("Identificação do usuário inválida."), QStringLiteral("Conectar Usuário"));
            continue;
        }
        Usuario().Assign(*u);
        AbrirReservaIdentificadores();
        if (m_amb.MontarEstrutura)
            m_amb.MontarEstrutura();
        if (m_amb.ReabrirPasta)
            m_amb.ReabrirPasta();
        Legenda();
        return true;
    }
}

void TComandosBanco::DesconectarUsuario()
{
    Esvaziar();
    ConectarUsuario();
}

bool TComandosBanco::Opcoes()
{
    if (!m_amb.EditarOpcoes(Config()))
        return false;
    m_amb.GravarConfiguracao();
    return true;
}
