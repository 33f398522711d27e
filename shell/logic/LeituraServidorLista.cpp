#include "shell/logic/LeituraServidorLista.h"

#include "core/Acompanhamento.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DDriver.h"
#include "data/DLeituraLinhas.h"
#include "data/ExcecoesDados.h"
#include "data/ModoLeitura.h"
#include "data/Transacao.h"
#include "shell/logic/CancelamentoTrabalho.h"

#include <QScopeGuard>

#include <algorithm>
#include <thread>
#include <optional>
#include <utility>

namespace ListaServidor {

namespace {

// The longest list read planned as a page (TLeituraDePagina).
constexpr int LINHAS_PLANO_PAGINA = 1000;

// The rows of a read taken ahead (the first ones, read at once while their
// snapshot was open), then the rest of it.
class TLinhasAntecipadas final : public TDLeituraLinhas {
public:
    TLinhasAntecipadas(std::unique_ptr<TDLeituraLinhas> resto, QList<QVariantList> linhas, bool restoAcabou)
        : m_resto(std::move(resto)), m_linhas(std::move(linhas)), m_restoAcabou(restoAcabou)
    {
        m_colunas = m_resto->Colunas();
    }
    int Ler(QList<QVariantList> &linhas, int maximo) override
    {
        int n = 0;
        while (n < maximo && m_proxima < m_linhas.size()) {
            linhas << std::move(m_linhas[m_proxima++]);
            ++n;
        }
        if (m_proxima >= m_linhas.size() && !m_linhas.isEmpty()) {
            m_linhas.clear();
            m_proxima = 0;
        }
        if (n < maximo && !m_restoAcabou) {
            const int pedidas = maximo - n;
            const int lidas = LerLinhas(*m_resto, linhas, pedidas);
            m_restoAcabou = lidas < pedidas;
            n += lidas;
        }
        return n;
    }

private:
    std::unique_ptr<TDLeituraLinhas> m_resto;
    QList<QVariantList> m_linhas;
    qsizetype m_proxima = 0;
    bool m_restoAcabou;
};

// The rows of a read whose record is none of those shown (SemRepetir).
class TLinhasSemRepetir final : public TDLeituraLinhas {
public:
    TLinhasSemRepetir(std::unique_ptr<TDLeituraLinhas> leitura, QSet<double> mostrados)
        : m_leitura(std::move(leitura)), m_mostrados(std::move(mostrados))
    {
        m_colunas = m_leitura->Colunas();
    }
    int Ler(QList<QVariantList> &linhas, int maximo) override
    {
        int n = 0;
        QList<QVariantList> bloco;
        while (n < maximo && !m_fim) {
            bloco.clear();
            const int pedidas = maximo - n;
            m_fim = LerLinhas(*m_leitura, bloco, pedidas) < pedidas;
            for (QVariantList &linha : bloco) {
                if (m_mostrados.contains(linha.value(0).toDouble()))
                    continue;
                linhas << std::move(linha);
                ++n;
            }
        }
        return n;
    }

private:
    std::unique_ptr<TDLeituraLinhas> m_leitura;
    QSet<double> m_mostrados;
    bool m_fim = false;
};

}  // namespace

// Opens the read of a bound statement on banco, through its driver a block
// at a time. A server connection found gone raises EDConexaoPerdida, as every
// other statement of the program does. A list cut at limite rows (> 0) asks
// the server for those rows alone, read at once with the plan for them; a
// list without a limit is read through the driver's cursor, a block at a
// time as the view scrolls.
std::unique_ptr<TDLeituraLinhas> AbrirLeituraLista(TDBanco &banco, const TSqlParametros &comando, int limite,
                                                   TLeituraLista forma)
{
    if (banco.ConexaoPerdida())
        throw EDConexaoPerdida();
    TDDriver *driver = banco.Driver();
    if (!driver || !banco.Conexao().isOpen())
        throw ESqlFalha(QStringLiteral("banco de dados não conectado"));
    try {
        const bool cortada = forma == TLeituraLista::PaginaCortada;
        if (limite > 0 || cortada) {
            const TLeituraDireta direta(banco);
            // A page's plan, without parallel workers, for an unsorted first
            // page or short list; a long one keeps the server's plan, and a
            // sorted one its parallel workers.
            std::optional<TLeituraDePagina> pagina;
            std::optional<TLeituraOrdenada> ordem;
            if (forma != TLeituraLista::Lista)
                ordem.emplace(banco);
            else if (limite <= LINHAS_PLANO_PAGINA)
                pagina.emplace(banco);
            return driver->AbrirLeitura(cortada ? comando : driver->PrimeirasLinhas(comando, limite));
        }
        return driver->AbrirLeitura(comando);
    } catch (const EDConexaoPerdida &) {
        throw;
    } catch (const ESqlFalha &e) {
        throw FalhaDoDriver(QStringLiteral("Falha ao ler a lista do banco de dados"), e.Mensagem());
    }
}

// Reads up to maximo more rows of leitura into linhas (how many); a failure
// raises as the open does, the rows read before it kept in linhas.
int LerLinhas(TDLeituraLinhas &leitura, QList<QVariantList> &linhas, int maximo)
{
    try {
        return leitura.Ler(linhas, maximo);
    } catch (const EDConexaoPerdida &) {
        throw;
    } catch (const ESqlFalha &e) {
        throw FalhaDoDriver(QStringLiteral("Falha ao ler a lista do banco de dados"), e.Mensagem());
    }
}

// Passes over the next n rows of leitura; false when the result ended first.
bool Pular(TDLeituraLinhas &leitura, qsizetype n)
{
    QList<QVariantList> descartadas;
    while (n > 0) {
        descartadas.clear();
        const int bloco = int(std::min<qsizetype>(n, TDLeituraLinhas::LINHAS_BLOCO));
        const int lidas = LerLinhas(leitura, descartadas, bloco);
        n -= lidas;
        if (lidas < bloco)
            return false;
    }
    return true;
}

std::unique_ptr<TDLeituraLinhas> LinhasAntecipadas(std::unique_ptr<TDLeituraLinhas> resto,
                                                   QList<QVariantList> linhas, bool restoAcabou)
{
    return std::make_unique<TLinhasAntecipadas>(std::move(resto), std::move(linhas), restoAcabou);
}

std::unique_ptr<TDLeituraLinhas> SemRepetir(std::unique_ptr<TDLeituraLinhas> leitura, QSet<double> mostrados)
{
    return std::make_unique<TLinhasSemRepetir>(std::move(leitura), std::move(mostrados));
}

// What the worker is asked of the list sql cut at limite rows (0: none):
// its count too, by sqlContagem, unless it is known (totalConhecido >= 0).
TPedidoOrdem PedidoDaLista(const TSqlParametros &sql, int limite, int totalConhecido,
                           const TSqlParametros &sqlContagem)
{
    TPedidoOrdem pedido;
    pedido.sql = sql;
    pedido.teto = limite > 0 ? limite : INT_MAX;
    pedido.totalConhecido = totalConhecido;
    if (totalConhecido < 0)
        pedido.contagem = sqlContagem;
    return pedido;
}

TVetorPersistenteID IdentificadoresDasLinhas(const QList<QVariantList> &linhas, qsizetype de, qsizetype ate)
{
    TVetorPersistenteID ids;
    const qsizetype fim = ate < 0 ? linhas.size() : std::min(ate, linhas.size());
    for (qsizetype j = de; j < fim; ++j)
        ids << linhas.at(j).value(0).toDouble();
    return ids;
}

namespace {

// Reads the fingerprints of rows de on of linhas into versoes, a page at a
// time, in the worker's snapshot; a failure keeps none for the rest, whose
// records go to semVersoes with the reason in erro (the commands on them
// are refused until the list is read again).
void LerVersoesDasLinhas(TDBanco &banco, const TLeituraVersoes::TLeitor &leitor, TAcompanhamento &a,
                         const QList<QVariantList> &linhas, qsizetype de, TVersoesRegistros &versoes,
                         TVetorPersistenteID &semVersoes, QString &erro)
{
    if (!leitor)
        return;
    qsizetype i = de;
    try {
        for (; i < linhas.size() && !a.PararPedido(); i += LINHAS_PAGINA)
            versoes.insert(leitor(banco, IdentificadoresDasLinhas(linhas, i, i + LINHAS_PAGINA)));
        return;
    } catch (const std::exception &e) {
        erro = MensagemDaExcecao(e);
    } catch (...) {
        erro = QStringLiteral("erro desconhecido");
    }
    semVersoes << IdentificadoresDasLinhas(linhas, i);
}

// The first page of a new order and the fingerprints of its rows, read in
// the worker's snapshot.
void LerPrimeiraPaginaOrdem(TDBanco &banco, const TPedidoOrdem &pedido, const TLeituraVersoes::TLeitor &leitor,
                            TCancelamentoTrabalho &cancelamento, TAcompanhamento &a, TPaginaOrdem &pagina)
{
    const int n = std::min(pedido.teto, LINHAS_PAGINA);
    {
        const TCancelamentoTrabalho::TCancelavel::TComando comando(cancelamento);
        std::unique_ptr<TDLeituraLinhas> leitura = pedido.pagina.Texto.isEmpty()
            ? AbrirLeituraLista(banco, pedido.sql, n, TLeituraLista::Ordenada)
            : AbrirLeituraLista(banco, pedido.pagina, 0, TLeituraLista::PaginaCortada);
        pagina.colunas = leitura->Colunas();
        LerLinhas(*leitura, pagina.linhas, n);
    }
    if (!leitor || pagina.linhas.isEmpty())
        return;
    try {
        const TCancelamentoTrabalho::TCancelavel::TComando comando(cancelamento);
        pagina.versoes = leitor(banco, IdentificadoresDasLinhas(pagina.linhas));
    } catch (const EParadaPedida &) {
        throw;
    } catch (const std::exception &e) {
        if (a.PararPedido())
            throw EParadaPedida();
        // The rows stay; the commands on them are refused.
        pagina.semVersoes = IdentificadoresDasLinhas(pagina.linhas);
        pagina.erroVersoes = MensagemDaExcecao(e);
    }
}

// The rows of a list after its first page (pular rows), up to the list's
// limit, kept in leitura with their fingerprints (read however the reading
// ended), in the worker's snapshot. The rest of a list whose first page the
// model's thread read (pedido.idsPagina) reads that page again: the rows
// after it when it is the same, else every row (substituir).
void LerRestoOrdem(TDBanco &banco, const TPedidoOrdem &pedido, const TLeituraVersoes::TLeitor &leitor,
                   TCancelamentoTrabalho &cancelamento, TAcompanhamento &a, int pular, TLeituraOrdem &leitura)
{
    const bool comparar = !pedido.idsPagina.isEmpty();
    struct TVersoesAoFim {
        TDBanco &banco;
        const TLeituraVersoes::TLeitor &leitor;
        TLeituraOrdem &leitura;
        TAcompanhamento &a;
        ~TVersoesAoFim()
        {
            LerVersoesDasLinhas(banco, leitor, a, leitura.linhas, 0, leitura.versoes, leitura.semVersoes,
                                leitura.erroVersoes);
        }
    } versoesAoFim{banco, leitor, leitura, a};
    const int teto = pedido.teto;
    std::unique_ptr<TDLeituraLinhas> linhas;
    {
        const TCancelamentoTrabalho::TCancelavel::TComando comando(cancelamento);
        linhas = AbrirLeituraLista(banco, pedido.sql, teto == INT_MAX ? 0 : teto, pedido.forma);
    }
    a.VerificarParada();
    if (pedido.totalConhecido >= 0)
        a.DefinirMaximo(std::min(teto, pedido.totalConhecido) - pular);
    if (comparar) {
        // The page shown, as this snapshot lists it.
        QList<QVariantList> pagina;
        LerLinhas(*linhas, pagina, pular);
        if (IdentificadoresDasLinhas(pagina) != pedido.idsPagina) {
            leitura.substituir = true;
            leitura.linhas = std::move(pagina);
        }
    } else if (!Pular(*linhas, pular)) {
        // The rows shown already are passed over.
        leitura.completa = true;
        return;
    }
    const int inicio = leitura.substituir ? 0 : pular;
    // The rows read stay when a stop comes between two pages.
    while (inicio + int(leitura.linhas.size()) < teto) {
        if (a.PararPedido())
            return;
        const int n = std::min(LINHAS_PAGINA, teto - inicio - int(leitura.linhas.size()));
        const int lidas = LerLinhas(*linhas, leitura.linhas, n);
        a.Avancar(lidas);
        if (lidas < n)
            break;
    }
    leitura.completa = true;
}

// The count of the query, on the worker, without parallel workers (see
// TModeloConsulta::Contar).
qint64 ContarNoTrabalhador(TDBanco &banco, const TSqlParametros &sqlContagem, TCancelamentoTrabalho &cancelamento)
{
    const TLeituraDePagina semParalelos(banco);
    TDConsulta c(banco);
    {
        const TCancelamentoTrabalho::TCancelavel::TComando comando(cancelamento);
        c.Abrir(sqlContagem);
    }
    return c.LerValor(c.Colunas().value(0)).toLongLong();
}

// Begins the worker's snapshot: the one the model's thread shares (the rest
// of its list), taken at once, else one of its own. A shared one no longer
// there (the model's transaction ended) gives way to one of its own: the
// rows after the first page and their fingerprints still come from one
// snapshot.
void IniciarInstantaneaOrdem(TDBanco &banco, const TPedidoOrdem &pedido)
{
    if (!pedido.instantanea) {
        banco.IniciarLeituraInstantanea();
        return;
    }
    QString nome;
    if (!pedido.instantanea->AguardarPedido(nome))
        throw EParadaPedida();
    try {
        banco.IniciarLeituraDaInstantanea(nome);
    } catch (const EDConexaoPerdida &) {
        // Run again on a new connection (TDConexaoMantida::Usar).
        throw;
    } catch (const TExcecao &e) {
        qWarning("snapshot of the list not taken: %s", qPrintable(e.Mensagem()));
        pedido.instantanea->Importada(false);
        banco.IniciarLeituraInstantanea();
        return;
    }
    pedido.instantanea->Importada(true);
}

// The rows of the task of a new order, or of the rest of a list, read in the
// worker's snapshot (see LerOrdemNoTrabalhador).
void LerOrdemNoInstantaneo(TDBanco &banco, const TPedidoOrdem &pedido, const TLeituraVersoes::TLeitor &leitor,
                           TCancelamentoTrabalho &cancelamento, TAcompanhamento &a, TLeituraOrdem &leitura,
                           const TEntregaPagina &entregar)
{
    IniciarInstantaneaOrdem(banco, pedido);
    NaTransacaoIniciada(banco, [&] {
        if (leitura.pagina < 0) {
            TPaginaOrdem pagina;
            LerPrimeiraPaginaOrdem(banco, pedido, leitor, cancelamento, a, pagina);
            leitura.pagina = int(pagina.linhas.size());
            entregar(std::move(pagina));
        }
        const int pular = leitura.pagina;
        if (pular < std::min(pedido.teto, LINHAS_PAGINA)) {
            // The whole list, and the whole query.
            leitura.completa = true;
            leitura.contagem = pular;
        } else if (pular < pedido.teto)
            LerRestoOrdem(banco, pedido, leitor, cancelamento, a, pular, leitura);
        else
            leitura.completa = true;
    });
}

}  // namespace

// The whole task of a new order on the worker's connection: the first page
// (handed over to the model's thread by entregar as soon as it is read),
// then the rows after it, all in one snapshot with their fingerprints, then
// the count when it was not known. The rest of a list whose first page the
// model's thread read is the same task from its second part on.
void LerOrdemNoTrabalhador(TDBanco &banco, const TPedidoOrdem &pedido, const TLeituraVersoes::TLeitor &leitor,
                           TCancelamentoTrabalho &cancelamento, TAcompanhamento &a, TLeituraOrdem &leitura,
                           const TEntregaPagina &entregar)
{
    const TCancelamentoTrabalho::TCancelavel cancelavel(cancelamento, banco);
    try {
        a.VerificarParada();
        // The rows are read once: a task run again on a new connection
        // (TDConexaoMantida::Usar) after they were handed over only counts.
        if (!leitura.prontas.Ler([](const bool &p) { return p; })) {
            leitura.linhas.clear();
            leitura.versoes.clear();
            leitura.semVersoes.clear();
            leitura.erroVersoes.clear();
            leitura.completa = false;
            leitura.substituir = false;
            LerOrdemNoInstantaneo(banco, pedido, leitor, cancelamento, a, leitura, entregar);
            leitura.lidas = leitura.substituir ? leitura.linhas.size() : leitura.pagina + leitura.linhas.size();
            leitura.prontas.Mudar([](bool &p) { p = true; });
        }
        if (!leitura.completa || leitura.contagem >= 0)
            return;
        if (leitura.lidas < pedido.teto)
            leitura.contagem = leitura.lidas;
        else if (!pedido.contagem.Texto.isEmpty()) {
            a.VerificarParada();
            leitura.contagem = ContarNoTrabalhador(banco, pedido.contagem, cancelamento);
        }
    } catch (const EParadaPedida &) {
        throw;
    } catch (...) {
        RelancarComoParada(a);
    }
}

}  // namespace ListaServidor

// ---- The list's own connection --------------------------------------------------------

// The log-in a thread tries before the window's own: 0 while it goes on,
// 1 once in, -1 when it failed (the window's own log-in then says why).
struct TLeituraServidorLista::TSondagem {
    TEstadoCompartilhado<int> estado;
    std::thread thread;
    ~TSondagem()
    {
        if (thread.joinable())
            thread.join();
    }
};

TLeituraServidorLista::TLeituraServidorLista() = default;

TLeituraServidorLista::~TLeituraServidorLista()
{
    Fechar();
}

void TLeituraServidorLista::AguardarServidor(TDBanco &janela)
{
    TDEsperaBloqueio *espera = janela.EsperaBloqueio();
    const TConfiguracaoBanco configuracao = janela.Configuracao();
    if (!espera || (m_conexao && m_conexao->Mantida(configuracao)))
        return;
    if (!m_sondagem) {
        m_sondagem = std::make_unique<TSondagem>();
        TSondagem *sondagem = m_sondagem.get();
        sondagem->thread = std::thread([sondagem, configuracao] {
            int resultado = 1;
            try {
                TLeituraVersoes::AntesDaConexao();
                TDBanco::NovaConexao(configuracao).reset();
            } catch (...) {
                resultado = -1;
            }
            sondagem->estado.Mudar([resultado](int &e) { e = resultado; });
        });
    }
    AguardarEmFatias(espera, [&](qint64 ms) {
        return m_sondagem->estado.AguardarELer([](int e) { return e != 0; }, [](int) {}, ms);
    });
    m_sondagem.reset();
}

std::unique_ptr<TDLeituraLinhas> TLeituraServidorLista::Abrir(TDBanco &janela, const TAbertura &abrir)
{
    Encerrar();
    if (!m_conexao)
        m_conexao = std::make_unique<TDConexaoMantida>();
    AguardarServidor(janela);
    if (!m_conexao->Mantida(janela.Configuracao()))
        TLeituraVersoes::AntesDaConexao();
    std::unique_ptr<TDLeituraLinhas> leitura;
    m_conexao->Usar(janela.Configuracao(), [&](TDBanco &lista) {
        lista.DefinirEsperaBloqueio(janela.EsperaBloqueio());
        const auto semEspera = qScopeGuard([&] { lista.DefinirEsperaBloqueio(nullptr); });
        ComEsperaBloqueio(lista, [&] {
            const QString instantanea = lista.IniciarLeituraExportada();
            try {
                leitura = abrir(lista);
            } catch (...) {
                leitura.reset();
                try {
                    lista.CancelarTransacao();
                } catch (...) {
                }
                throw;
            }
            m_instantanea = instantanea;
            m_banco = &lista;
        });
    });
    return leitura;
}

void TLeituraServidorLista::Encerrar()
{
    TDBanco *lista = std::exchange(m_banco, nullptr);
    m_instantanea.clear();
    if (!lista)
        return;
    if (lista->ConexaoPerdida()) {
        lista->CancelarTransacao();
        return;
    }
    try {
        lista->ConfirmarTransacao();
    } catch (const TExcecao &e) {
        // Rolled back: it only read.
        qWarning("snapshot of the list not ended: %s", qPrintable(e.Mensagem()));
    }
}

void TLeituraServidorLista::Fechar()
{
    Encerrar();
    if (m_conexao)
        m_conexao->Fechar();
}
