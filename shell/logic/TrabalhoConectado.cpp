#include "shell/logic/TrabalhoConectado.h"

#include "core/Acompanhamento.h"
#include "core/EsperaEmFatias.h"
#include "core/Trabalhador.h"
#include "data/DBanco.h"
#include "shell/logic/CancelamentoTrabalho.h"

#include <mutex>
#include <utility>

namespace {

struct TGanchoLogin {
    std::mutex mutex;
    std::function<void()> gancho;
};

TGanchoLogin &GanchoLogin()
{
    static TGanchoLogin g;
    return g;
}

}  // namespace

void TTrabalhoConectado::DefinirAntesDaConexao(std::function<void()> gancho)
{
    TGanchoLogin &g = GanchoLogin();
    const std::lock_guard<std::mutex> trava(g.mutex);
    g.gancho = std::move(gancho);
}

void TTrabalhoConectado::AntesDaConexao()
{
    std::function<void()> gancho;
    {
        TGanchoLogin &g = GanchoLogin();
        const std::lock_guard<std::mutex> trava(g.mutex);
        gancho = g.gancho;
    }
    if (gancho)
        gancho();
}

TTrabalhoConectado::TTrabalhoConectado(QObject *dono) : m_trabalhador(new TTrabalhador(dono))
{
    if (!dono)
        m_proprio.reset(m_trabalhador);
    NovaConexao();
}

TTrabalhoConectado::~TTrabalhoConectado()
{
    Encerrar();
}

void TTrabalhoConectado::NovaConexao()
{
    m_conexao = std::make_shared<TDConexaoMantida>();
    m_conexao->DefinirAntesDoLogin(&TTrabalhoConectado::AntesDaConexao);
    m_cancelamento = std::make_shared<TCancelamentoTrabalho>();
    // One thread and one connection for every task: a new one pays no log-in.
    m_trabalhador->ManterThread([conexao = m_conexao] { conexao->Fechar(); });
}

bool TTrabalhoConectado::Rodando() const
{
    return m_trabalhador->Rodando();
}

bool TTrabalhoConectado::Parar(TAvisoEspera *espera)
{
    if (!m_trabalhador->Rodando())
        return false;
    m_trabalhador->Parar();
    // Its end is not told: the window's events served meanwhile must not
    // run the owner's handling of a task it is leaving.
    m_trabalhador->CalarFim();
    m_cancelamento->PedirCancelamento();
    bool terminou = false;
    try {
        terminou = AguardarEmFatias(
            espera, [&](qint64 ms) { return m_trabalhador->AguardarFim(ms); },
            [&] {
                // A log-in is not waited for; a statement gets its cancel
                // again (one sent before it reached the server is lost there).
                if (m_conexao->Entrando())
                    return false;
                m_cancelamento->PedirCancelamento();
                return true;
            },
            TCancelamentoTrabalho::INTERVALO_REPETICAO_MS);
    } catch (const EParadaPedida &) {
    }
    if (terminou) {
        m_trabalhador->Esperar();
        return false;
    }
    m_trabalhador->Soltar();
    NovaConexao();
    return true;
}

void TTrabalhoConectado::Encerrar(TAvisoEspera *espera)
{
    Parar(espera);
    m_trabalhador->Encerrar();
}
