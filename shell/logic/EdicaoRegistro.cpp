/*
 * Carries one record through showing, editing, replacing, saving and closing, and hands it to a
 * storage object picked by a replaceable factory. The view supplies the controls, the questions
 * and the overridable steps: a save goes from SalvarRegistro to the view's Armazenar, for which
 * ArmazenarBase is the plain version. m_salvo decides whether New, Open and closing have to ask
 * first, and m_preenchendo keeps the filling of the controls from counting as an edit. Identifiers
 * and dates changed on the way to the storage are put back when it throws.
 */
#include "shell/logic/EdicaoRegistro.h"

#include "shell/logic/AvisoGravacao.h"

#include "core/Excecoes.h"
#include "data/DArmazenador.h"
#include "data/BuscasRegistro.h"
#include "data/DBanco.h"

#include <QScopeGuard>

#include <optional>
#include "core/Usuario.h"

namespace {
// A storage object of the data layer on the application-wide connection.
class ArmazemBanco : public TArmazemRegistro {
public:
    // An editor never stores a second permanent record of one key.
    explicit ArmazemBanco(std::unique_ptr<TDRegistro> d) : m_d(std::move(d)) { m_d->RecusarRepetidoNovo = true; }
    void Salvar(TBRegistro &registro) override { m_d->Salvar(registro); }
    void SalvarVarios(const QList<TBRegistro *> &registros) override { m_d->SalvarVarios(registros); }

private:
    std::unique_ptr<TDRegistro> m_d;
};

// Holds the factory given to DefinirFabricaArmazem; it starts empty, which FabricaArmazem takes as
// "use the database".
TFabricaArmazem &Fabrica()
{
    static TFabricaArmazem fabrica;
    return fabrica;
}

const TFabricaArmazem &FabricaDoBanco()
{
    // Null for a kind without storage is passed on as null; ArmazemDoTipo turns it into the
    // exception.
    static const TFabricaArmazem fabrica = [](TTipoRegistro tipo) -> std::unique_ptr<TArmazemRegistro> {
        std::unique_ptr<TDRegistro> d = Banco()->CriarArmazenador(tipo);
        if (!d)
            return nullptr;
        return std::make_unique<ArmazemBanco>(std::move(d));
    };
    return fabrica;
}
}  // namespace

void DefinirFabricaArmazem(TFabricaArmazem fabrica)
{
    Fabrica() = std::move(fabrica);
}

const TFabricaArmazem &FabricaArmazem()
{
    return Fabrica() ? Fabrica() : FabricaDoBanco();
}

// Only the identifiers are put back here. With three new records, if the first receives 41 and the
// second throws, all three are at 0 again and still count as new.
void TArmazemRegistro::SalvarVarios(const QList<TBRegistro *> &registros)
{
    QList<double> anteriores;
    for (const TBRegistro *r : registros)
        anteriores << r->RegistroID;
    // Set up before the first Salvar, so that a throw from any of them passes through it;
    // anteriores matches registros by position.
    auto devolver = qScopeGuard([&] {
        for (qsizetype i = 0; i < registros.size(); ++i)
            registros[i]->RegistroID = anteriores[i];
    });
    for (TBRegistro *r : registros)
        Salvar(*r);
    devolver.dismiss();
}

std::unique_ptr<TArmazemRegistro> ArmazemDoTipo(TTipoRegistro tipo)
{
    const TFabricaArmazem &fabrica = FabricaArmazem();
    std::unique_ptr<TArmazemRegistro> armazem = fabrica ? fabrica(tipo) : nullptr;
    if (!armazem)
        throw EUExcecao(QStringLiteral("Não há como armazenar registros de %1.").arg(NomeTipoRegistro(tipo)));
    return armazem;
}

void ArmazenarRegistro(TBRegistro &registro)
{
    std::unique_ptr<TArmazemRegistro> armazem = ArmazemDoTipo(registro.TipoRegistro());
    // A save that fails gives the record its identifier back: a new one stays new.
    auto devolver = qScopeGuard([&registro, anterior = registro.RegistroID] { registro.RegistroID = anterior; });
    armazem->Salvar(registro);
    devolver.dismiss();
}

void ArmazenarComData(TBRegistro &registro, double &data, double hoje)
{
    // The old date is captured before the next line overwrites it. When the store throws,
    // ArmazenarRegistro gives the identifier back and this guard the date.
    auto devolver = qScopeGuard([&data, anterior = data] { data = anterior; });
    data = hoje;
    ArmazenarRegistro(registro);
    devolver.dismiss();
}

bool PodeSalvarRegistro(const TBRegistro *registro)
{
    return registro && registro->Temporario == 0 && registro->Removido == 0 && Usuario().PodeAlterar();
}

bool TVisaoRegistro::SalvarComoComando(TEdicaoRegistro &edicao)
{
    return edicao.SalvarRegistro();
}

// The view is held by reference and must outlive the flow. Nothing is called on it here, so a
// window may pass itself while it is still being built.
TEdicaoRegistro::TEdicaoRegistro(std::unique_ptr<TBRegistro> registro, TVisaoRegistro &visao)
    : m_registro(std::move(registro)), m_visao(visao)
{
}

void TEdicaoRegistro::Configurar()
{
    m_primeiraExibicao = true;
    m_salvo = true;
    m_preenchendo = false;
    AtualizarTitulo();
}

void TEdicaoRegistro::Mostrar()
{
    if (m_primeiraExibicao) {
        // Cleared before the filling, so a Mostrar reached while the controls are being filled
        // does not start a second one.
        m_primeiraExibicao = false;
        ExibirRegistro();
    }
}

void TEdicaoRegistro::DefinirSalvo(bool valor)
{
    // While the controls are being filled both values are ignored, true as well as false.
    if (!m_preenchendo)
        m_salvo = valor;
}

// Filling the controls can set off their change signals, which reach DefinirSalvo(false). The flag
// raised here makes those calls count for nothing, and it has to drop on both ways out: left at
// true, later edits would go unnoticed and closing would not ask.
void TEdicaoRegistro::ExibirRegistro()
{
    if (!m_registro)
        return;
    m_preenchendo = true;
    try {
        // A reader is told a missing catalogue entry in a line, not a box.
        std::optional<TAvisosSemCaixa> semCaixa;
        // The optional lives to the end of the try block, so the handler covers MostrarRegistro
        // and nothing after it; for a user who may change records it stays empty.
        if (!Usuario().PodeAlterar())
            semCaixa.emplace([this](const QString &mensagem, const QString &) { m_visao.AvisoDeLeitor(mensagem); });
        m_visao.MostrarRegistro(*m_registro);
    } catch (...) {
        m_preenchendo = false;
        throw;
    }
    m_preenchendo = false;
}

QString TEdicaoRegistro::Titulo() const
{
    if (!m_registro)
        return QString();
    return NomeTipoRegistro(m_registro->TipoRegistro()) + QStringLiteral(" (") + m_registro->Descricao() +
           QLatin1Char(')');
}

void TEdicaoRegistro::AtualizarTitulo()
{
    m_visao.DefinirTitulo(Titulo());
}

// The previous record is freed by the assignment, so a pointer taken earlier from Registro() is no
// longer valid. m_salvo is set last and directly, after the view has shown the new record and its
// title.
void TEdicaoRegistro::Trocar(std::unique_ptr<TBRegistro> novo)
{
    m_registro = std::move(novo);
    ExibirRegistro();
    AtualizarTitulo();
    m_salvo = true;
}

bool TEdicaoRegistro::NovoRegistro()
{
    if (!Usuario().PodeAlterar())
        return false;
    // The typed values of an altered record are never dropped unasked.
    return Substituir(m_visao.CriarRegistro());
}

bool TEdicaoRegistro::AbrirRegistro()
{
    if (!Usuario().PodeLer())
        return false;
    // The selection comes before the question about unsaved changes, so giving up the selection
    // asks nothing.
    auto r = m_visao.SelecionarRegistro();
    if (!r)
        return false;
    return Substituir(std::move(r));
}

bool TEdicaoRegistro::ConfirmarTroca()
{
    // An altered record that may not be saved is replaced without a question, as a "Sim" could not
    // be carried out.
    if (m_salvo || !m_registro || !m_visao.PodeSalvar())
        return true;
    switch (m_visao.PerguntarSalvar(QStringLiteral("Salvar"), MensagemTrocar(m_registro->TipoRegistro()))) {
    case TRespostaSalvar::Sim:
        // A refused save returns false here, which stops the replacement and keeps the altered
        // record on screen.
        return m_visao.SalvarComoComando(*this);
    case TRespostaSalvar::Nao:
        return true;
    case TRespostaSalvar::Cancelar:
        return false;
    }
    return false;
}

bool TEdicaoRegistro::Substituir(std::unique_ptr<TBRegistro> novo)
{
    // A missing new record is tested first, so the user is not asked about a replacement that
    // cannot happen.
    if (!novo || !ConfirmarTroca())
        return false;
    Trocar(std::move(novo));
    return true;
}

bool TEdicaoRegistro::ValidarRegistro()
{
    // The controls are read straight into the record held, not into a copy.
    return m_registro && m_visao.LerRegistro(*m_registro);
}

// Checks the permission, reads the controls, then stores; each step can end the save with false.
// The guard also runs while an exception unwinds, so AvisarSalvamento(false) must not throw.
bool TEdicaoRegistro::SalvarRegistro()
{
    // A refused save leaves the window as it was (title and altered flag) and
    // says so, whatever refused it; a failure goes on to its error box.
    auto naoSalvo = qScopeGuard([this] { m_visao.AvisarSalvamento(false); });
    // The same rule that enables the command: a reader, a temporary record or
    // one in the recycle bin is never stored from an editor.
    if (!m_visao.PodeSalvar())
        return false;
    if (!ValidarRegistro())
        return false;
    if (!m_visao.Armazenar())
        return false;
    naoSalvo.dismiss();
    // The description shown in the title may have changed with the values just read.
    AtualizarTitulo();
    m_salvo = true;
    m_visao.AvisarSalvamento(true);
    // Sent last, when the editor already counts as saved, so whoever reacts to the notice finds it
    // in its final state.
    if (m_registro)
        TAvisoGravacao::Instancia().Avisar(m_registro->TipoRegistro(), RegistrosArmazenados(*m_registro));
    return true;
}

// Identifier 0 makes the storage insert instead of update. Record 12 is set to 0 and may come back
// as 30: the editor then holds 30, and 12 stays stored as it was. The original has to be put back
// here after a failure, because ArmazenarRegistro only knows the 0 it was given.
bool TEdicaoRegistro::SalvarComoCopia()
{
    if (!m_registro)
        return false;
    const double original = m_registro->RegistroID;
    m_registro->RegistroID = 0;
    bool salvou = false;
    try {
        salvou = SalvarRegistro();
    } catch (...) {
        // The window keeps showing the record it was copied from.
        if (m_registro)
            m_registro->RegistroID = original;
        throw;
    }
    if (!salvou)
        m_registro->RegistroID = original;
    return salvou;
}

bool TEdicaoRegistro::PodeSalvarBase() const
{
    return PodeSalvarRegistro(m_registro.get());
}

bool TEdicaoRegistro::SomenteLeitura()
{
    // False also for a user who may not even read.
    return Usuario().PodeLer() && !Usuario().PodeAlterar();
}

// False means there is no record; a failing storage raises instead of returning.
bool TEdicaoRegistro::ArmazenarBase()
{
    if (!m_registro)
        return false;
    ArmazenarRegistro(*m_registro);
    return true;
}

TComandosRegistro TEdicaoRegistro::Comandos()
{
    TComandosRegistro c;
    c.novo = Usuario().PodeAlterar();
    c.abrir = Usuario().PodeLer();
    // Asked of the view, not of PodeSalvarBase, so the command follows the same rule, overrides
    // included, that SalvarRegistro checks.
    c.salvar = m_visao.PodeSalvar();
    c.salvarComoCopia = c.salvar;
    return c;
}

QString TEdicaoRegistro::MensagemSalvar(TTipoRegistro tipo)
{
    return QStringLiteral("Os dados do registro de ") + NomeTipoRegistro(tipo) +
           QStringLiteral(" foram alterados. ") + QStringLiteral("Deseja salvar as alterações antes de fechar?");
}

QString TEdicaoRegistro::MensagemNaoSalvo()
{
    return QStringLiteral("Registro não salvo.");
}

QString TEdicaoRegistro::MensagemTrocar(TTipoRegistro tipo)
{
    return QStringLiteral("Os dados do registro de ") + NomeTipoRegistro(tipo) +
           QStringLiteral(" foram alterados. ") + QStringLiteral("Deseja salvar as alterações?");
}

// Same decisions as ConfirmarTroca, but the window is brought forward first, so the user sees
// which record the question is about.
bool TEdicaoRegistro::PodeFechar()
{
    if (m_salvo || !m_registro || !m_visao.PodeSalvar())
        return true;
    m_visao.TrazerParaFrente();
    switch (m_visao.PerguntarSalvar(QStringLiteral("Salvar"), MensagemSalvar(m_registro->TipoRegistro()))) {
    case TRespostaSalvar::Cancelar:
        return false;
    case TRespostaSalvar::Sim:
        return m_visao.SalvarComoComando(*this);
    case TRespostaSalvar::Nao:
        return true;
    }
    return false;
}
