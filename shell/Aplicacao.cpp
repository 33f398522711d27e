#include "shell/Aplicacao.h"

#include "core/Config.h"
#include "core/MetaDados.h"
#include "core/UsuarioProvisorio.h"
#include "shell/CaixasMensagem.h"
#include "shell/FormFilho.h"
#include "shell/FormNaoPermanente.h"
#include "shell/FormPermanente.h"
#include "shell/FormPrincipal.h"
#include "shell/FormSplash.h"
#include "shell/FormVisualizarImpressao.h"
#include "shell/RepDados.h"

#include <QApplication>
#include <QScreen>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
TUAplicacao *aplicacao = nullptr;

// Lets the closed windows go.
void ProcessarMensagens()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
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
    // Banco(): the unconnected application-wide database object. (Data layer: slots in here.)

    DefinirLeitorProdutor([] { return Config().GetRelOrg(); });
    TFormVisualizarImpressao::DefinirPodeLer([] { return Usuario().PodeLer(); });
}

TUAplicacao::~TUAplicacao()
{
    if (aplicacao == this)
        aplicacao = nullptr;
}

bool TUAplicacao::PrimeiraExecucao(const TUConfig &config)
{
    const auto caminho = [](const QString &a) { return QDir::cleanPath(QFileInfo(a).absoluteFilePath()); };
    return config.BancoTipo == 1 && caminho(config.BancoNome) == caminho(BancoPadrao()) &&
           !QFileInfo::exists(config.BancoNome);
}

void TUAplicacao::Iniciar()
{
    // 1. Settings; a missing or damaged value is repaired and the set written back.
    LerConfiguracao();

    // 2. First start: the default database does not exist yet. Tarvo creates it
    //    and asks for the administrator's account and password (no built-in
    //    password). (Database creation of the data layer and the administrator
    //    dialog slot in here.)
    const bool primeira = PrimeiraExecucao(Config());
    Q_UNUSED(primeira);

    // 3. Splash, drawn at once.
    MostrarSplash();

    // 4. Main window.
    CriarFormPrincipal();

    // 5. Explorer window, a permanent child, shown. (Explorer: slots in here,
    //    through DefinirFormBanco and FormPrincipal()->AdicionarFilho.)

    // 6. Connection with the stored settings, without a version check; on success
    //    the explorer's login command runs while the splash is still up.
    if (ConectarBanco()) {
        // (Explorer's login command slots in here.)
    }

    // 7.
    FecharSplash();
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

bool TUAplicacao::ConectarBanco()
{
    // The data layer's database object slots in here:
    //   auto novo = std::make_unique<TDBanco>();
    //   novo->FonteDados = Config().BancoNome; novo->Conta = Config().BancoConta;
    //   novo->Senha = Config().BancoSenha; novo->TipoBanco = Config().BancoTipo;
    //   return TrocarConexao(banco, std::move(novo), [](TDBanco &b) { b.Conectar(); });
    // (core/TrocaConexao.h: the old object is freed only once the new one is connected.)
    return false;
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

void TUAplicacao::AtivarFilho(TFormFilho *filho)
{
    TFormPrincipal *principal = m_principal ? m_principal.data() : ::FormPrincipal();
    if (principal && filho)
        principal->MostrarBarraFerramentas(filho->tlbBarraFerramentas);
}

bool TUAplicacao::FecharNaoPermanentes()
{
    if (!m_principal)
        return true;
    // From the rearmost to the active one; a refusal does not stop the others.
    const auto subs = m_principal->AreaMdi()->subWindowList(QMdiArea::StackingOrder);
    for (QMdiSubWindow *s : subs) {
        QPointer<QMdiSubWindow> sub = s;
        if (sub && qobject_cast<TFormNaoPermanente *>(sub->widget()))
            sub->close();
    }
    ProcessarMensagens();
    return m_principal->Filhos().size() == 1;
}

bool TUAplicacao::PodeFechar()
{
    if (!m_principal)
        return true;
    if (FecharNaoPermanentes()) {
        for (TFormFilho *f : m_principal->Filhos())
            if (auto *p = qobject_cast<TFormPermanente *>(f))
                p->FecharPermanente();
    }
    ProcessarMensagens();
    return m_principal->Filhos().isEmpty();
}
