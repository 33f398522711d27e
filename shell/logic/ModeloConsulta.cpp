#include "shell/logic/ModeloConsulta.h"

#include "core/Acompanhamento.h"
#include "core/Constantes.h"
#include "core/MetaDados.h"
#include "core/Trabalhador.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DDriver.h"
#include "data/ModoLeitura.h"
#include "data/DLeituraLinhas.h"
#include "data/ExcecoesDados.h"
#include "data/Transacao.h"
#include "shell/logic/CancelamentoTrabalho.h"
#include "shell/logic/ConsultaPasta.h"
#include "shell/logic/LeituraVersoes.h"

#include <QElapsedTimer>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QTimer>
#include <QScopeGuard>
#include <atomic>
#include <memory>
#include <optional>
#include <utility>

#include <algorithm>

// What a list's statement reads: an unsorted list (a page of it planned
// without the server's parallel workers), a sorted list's rows (which keep
// them: they sort a large folder by a column without an index in half the
// time), or the quick statement of a sorted first page, already cut to its
// rows (read at once as it is, with the sorted rows' plan).
enum class TLeituraLista { Lista, Ordenada, PaginaCortada };

namespace {

QIcon Seta(bool paraBaixo)
{
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    QPolygonF t;
    if (paraBaixo)
        t << QPointF(1, 3) << QPointF(11, 3) << QPointF(6, 10);
    else
        t << QPointF(1, 10) << QPointF(11, 10) << QPointF(6, 3);
    p.drawPolygon(t);
    return QIcon(pm);
}

// The longest list read planned as a page (TLeituraDePagina).
constexpr int LINHAS_PLANO_PAGINA = 1000;


// Opens the read of a bound statement on banco, through its driver a block
// at a time. A server connection found gone raises EDConexaoPerdida, as every
// other statement of the program does. A list cut at limite rows (> 0) asks
// the server for those rows alone, read at once with the plan for them; a
// list without a limit is read through the driver's cursor, a block at a
// time as the view scrolls.
std::unique_ptr<TDLeituraLinhas> AbrirLeituraLista(TDBanco &banco, const TSqlParametros &comando, int limite = 0,
                                                   TLeituraLista forma = TLeituraLista::Lista)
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

}  // namespace
TModeloConsulta::TModeloConsulta(QObject *parent)
    : QAbstractTableModel(parent), m_contador(new TTrabalhador(this)),
      m_cancelamento(std::make_shared<TCancelamentoTrabalho>()), m_conexao(std::make_shared<TDConexaoMantida>())
{
    m_versoes = new TLeituraVersoes(this);
    connect(m_versoes, &TLeituraVersoes::Guardadas, this, [this] {
        SoltarInstantaneaLista();
        emit VersoesGuardadas();
    });
    // One thread and one connection for every count and read of the model:
    // a new folder pays no log-in.
    m_contador->ManterThread([conexao = m_conexao] { conexao->Fechar(); });
}

void TModeloConsulta::PararTrabalho()
{
    // A first page on its way from the task stopped is not taken.
    ++m_geracaoOrdem;
    m_leituraResto.reset();
    if (!m_contador->Rodando())
        return;
    m_contador->Parar();
    m_cancelamento->Cancelar();
    m_contador->Esperar();
}

TModeloConsulta::~TModeloConsulta()
{
    EncerrarTrabalhos();
}

void TModeloConsulta::EncerrarTrabalhos()
{
    PararTrabalho();
    m_versoes->Encerrar();
    m_contador->Encerrar();
    FecharConexaoLista();
}

void TModeloConsulta::PedirParada()
{
    if (!m_contador->Rodando())
        return;
    m_contador->Parar();
    m_cancelamento->Cancelar();
}

bool TModeloConsulta::Contando() const
{
    return m_contador->Rodando();
}

void TModeloConsulta::DefinirColunas(const QList<const TBMetaDado *> &dados, const QStringList &titulos)
{
    m_dados = dados;
    m_titulos = titulos;
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

const TBMetaDado *TModeloConsulta::Dado(int coluna) const
{
    return coluna >= 0 && coluna < m_dados.size() ? m_dados.at(coluna) : nullptr;
}

void TModeloConsulta::DescartarVersoes()
{
    m_versoes->Limpar();
    m_linhasNoInstantaneo = 0;
    EncerrarInstantaneaLista();
}

void TModeloConsulta::EncerrarInstantaneaLista()
{
    TDBanco *lista = std::exchange(m_bancoInstantanea, nullptr);
    m_instantaneaLista.clear();
    if (!lista)
        return;
    if (m_banco == lista) {
        // The cursor goes first: one left open past its transaction would
        // be kept by the server, which then reads every row left for it.
        FecharLeitura();
    }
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

void TModeloConsulta::SoltarInstantaneaLista()
{
    if (!m_bancoInstantanea || (m_leitura && m_banco == m_bancoInstantanea) || m_versoes->Lendo())
        return;
    EncerrarInstantaneaLista();
}

bool TModeloConsulta::ConexaoDaJanelaPerdida()
{
    TDBanco *janela = m_versoes->Banco();
    if (!janela || !m_bancoInstantanea || m_banco != m_bancoInstantanea || janela->ConexaoPerdida())
        return true;
    // The server gone, or only the list's session (ended by the server
    // after idling in its transaction): a statement of the window's own
    // tells, and marks that connection lost when it is.
    try {
        TDConsulta(*janela).Abrir(QStringLiteral("SELECT CURRENT_TIMESTAMP"));
    } catch (const EDConexaoPerdida &) {
        return true;
    } catch (const TExcecao &) {
    }
    return janela->ConexaoPerdida();
}

void TModeloConsulta::FecharConexaoLista()
{
    EncerrarInstantaneaLista();
    if (m_conexaoLista)
        m_conexaoLista->Fechar();
}

std::unique_ptr<TDLeituraLinhas> TModeloConsulta::AbrirCursorNoInstantaneo(TDBanco &banco,
                                                                          const TSqlParametros &pagina)
{
    // None is open by now (the rows before went with theirs).
    EncerrarInstantaneaLista();
    if (!m_conexaoLista)
        m_conexaoLista = std::make_unique<TDConexaoMantida>();
    std::unique_ptr<TDLeituraLinhas> leitura;
    // A kept connection found gone (the server restarted meanwhile) is
    // opened again once.
    m_conexaoLista->Usar(banco.Configuracao(), [&](TDBanco &lista) {
        // Another user's lock on the table waited for as on the window's
        // connection, the wait told to the same window.
        lista.DefinirEsperaBloqueio(banco.EsperaBloqueio());
        const auto semEspera = qScopeGuard([&] { lista.DefinirEsperaBloqueio(nullptr); });
        ComEsperaBloqueio(lista, [&] {
            const QString instantanea = lista.IniciarLeituraExportada();
            try {
                leitura = LerPrimeiraPagina(lista, pagina);
                if (!leitura)
                    leitura = AbrirLeituraLista(lista, m_sql, 0);
            } catch (...) {
                leitura.reset();
                m_restoPorLer = false;
                try {
                    lista.CancelarTransacao();
                } catch (...) {
                }
                throw;
            }
            m_instantaneaLista = instantanea;
            m_bancoInstantanea = &lista;
        });
    });
    return leitura;
}

void TModeloConsulta::Fechar()
{
    PararTrabalho();
    m_lendo = false;
    beginResetModel();
    m_leitura.reset();
    m_banco = nullptr;
    m_fim = true;
    m_restoPorLer = false;
    m_campos.clear();
    m_linhas.clear();
    DescartarVersoes();
    m_total = 0;
    m_totalConsulta = -1;
    m_contado = false;
    m_sql = {};
    m_limite = 0;
    m_versoes->DefinirBanco(nullptr);
    endResetModel();
}

void TModeloConsulta::PararLeitura()
{
    const bool resto = bool(m_leituraResto);
    PararTrabalho();
    // The connection may be replaced: the fingerprints on their way are not
    // waited for, and none is read for these rows any more.
    m_versoes->Descartar();
    m_linhasNoInstantaneo = 0;
    m_versoes->DefinirBanco(nullptr);
    if (m_lendo || resto) {
        // A new order (nothing of it in), or the rows after the first page,
        // were being read.
        m_lendo = false;
        m_total = int(m_linhas.size());
        m_contado = false;
    }
    FecharLeitura();
    FecharConexaoLista();
}

void TModeloConsulta::FecharLeitura()
{
    m_leitura.reset();
    m_banco = nullptr;
    m_restoPorLer = false;
    if (!m_fim) {
        m_fim = true;
        m_total = int(m_linhas.size());
        m_contado = false;  // the rows read, not the count
    }
}

void TModeloConsulta::Abrir(TDBanco &banco, const TSqlParametros &sql, int limite, const TSqlParametros &sqlContagem,
                            const TPrimeirasLinhas &primeiras)
{
    AbrirComContagem(banco, sql, limite, sqlContagem, -1, -1, primeiras);
}

std::unique_ptr<TDLeituraLinhas> TModeloConsulta::LerPrimeiraPagina(TDBanco &banco, const TSqlParametros &pagina)
{
    m_restoPorLer = false;
    if (pagina.Texto.isEmpty())
        return nullptr;
    std::unique_ptr<TDLeituraLinhas> leitura = AbrirLeituraLista(banco, pagina, 0, TLeituraLista::PaginaCortada);
    m_restoPorLer = true;
    return leitura;
}

bool TModeloConsulta::ContinuarAposPrimeiraPagina()
{
    m_restoPorLer = false;
    QString erro;
    bool perdida = false;
    try {
        if (!m_banco)
            throw EDConexaoPerdida();
        // The first page's read ends before the rest's opens.
        m_leitura.reset();
        std::unique_ptr<TDLeituraLinhas> leitura;
        // The rest of a sorted list (its first page came through the quick
        // statement, which only a sort has).
        ComEsperaBloqueio(*m_banco, [&] { leitura = AbrirLeituraLista(*m_banco, m_sql, m_limite, TLeituraLista::Ordenada); });
        // The rows shown are sql's first ones: passed over. A list grown
        // shorter since ends where its rows end.
        Pular(*leitura, m_linhas.size());
        m_leitura = std::move(leitura);
        return true;
    } catch (const EDConexaoPerdida &e) {
        erro = e.Mensagem();
        perdida = ConexaoDaJanelaPerdida();
    } catch (const TExcecao &e) {
        erro = e.Mensagem();
    }
    m_leitura.reset();
    m_banco = nullptr;
    m_fim = true;
    m_total = std::max(m_total, int(m_linhas.size()));
    emit LeituraInterrompida(erro, perdida);
    return false;
}

void TModeloConsulta::Reordenar(TDBanco &banco, const TSqlParametros &sql, const TSqlParametros &sqlContagem,
                                const TPrimeirasLinhas &primeiras)
{
    // A count stopped half-way is no count: it runs again. A new order being
    // read keeps the counts it started with.
    const bool contado = m_contado && (m_lendo || !m_contador->Rodando());
    // A list not known to be small (counted under the mark, or not counted
    // yet: perhaps a million rows) is sorted on the worker, its first page
    // too: the database may sort the whole query before its first row.
    const bool pequena = contado && m_totalConsulta >= 0 && m_totalConsulta < MinimoOrdenarEmSegundoPlano;
    if (OrdenarEmSegundoPlano && !pequena && !sql.Texto.isEmpty() && !m_campos.isEmpty()) {
        LerOrdemEmSegundoPlano(banco, sql, sqlContagem, contado ? m_total : -1, contado ? m_totalConsulta : -1,
                               primeiras);
        return;
    }
    AbrirComContagem(banco, sql, m_limite, sqlContagem, contado ? m_total : -1, contado ? m_totalConsulta : -1,
                     primeiras);
}

void TModeloConsulta::AbrirOrdenada(TDBanco &banco, const TSqlParametros &sql, int limite,
                                    const TSqlParametros &sqlContagem, const TPrimeirasLinhas &primeiras)
{
    if (!OrdenarEmSegundoPlano || sql.Texto.isEmpty()) {
        Abrir(banco, sql, limite, sqlContagem, primeiras);
        return;
    }
    PararTrabalho();
    m_limite = std::max(0, limite);
    m_versoes->DefinirBanco(&banco);
    // The columns of the list before go with its rows.
    beginResetModel();
    m_campos.clear();
    endResetModel();
    LerOrdemEmSegundoPlano(banco, sql, sqlContagem, -1, -1, primeiras);
}

void TModeloConsulta::Esvaziar()
{
    beginResetModel();
    m_linhas.clear();
    DescartarVersoes();
    m_campos.clear();
    m_total = 0;
    m_totalConsulta = -1;
    m_contado = false;
    endResetModel();
}

// What the worker reads of a list (a new order, or the rows after the
// first page the model's thread read), shared with the model's thread.
struct TLeituraOrdem {
    // Rows read and their fingerprints, from the first row after the first
    // page on (or from the first row, with substituir); the worker's until
    // prontas, the model's after it.
    QList<QVariantList> linhas;
    TVersoesRegistros versoes;
    // The rows after a first page the model's thread read: they come with
    // the list's first rows again, and replace the page shown when those
    // are other rows (a list without a sort, whose order the server may
    // change from one statement to the next).
    bool substituir = false;
    // True once linhas and versoes are the worker's last (told under its
    // lock; the count of the query may follow).
    TEstadoCompartilhado<bool> prontas;
    bool colhidas = false;       // the model's: taken into the model
    int pagina = -1;             // rows of the first page handed over (-1: not yet)
    qsizetype lidas = 0;         // rows of the list read (the worker's)
    bool completa = false;
    qint64 contagem = -1;        // the query's count, read here when it was not known
};

// What the worker is asked.
struct TPedidoOrdem {
    TSqlParametros sql;
    TSqlParametros pagina;     // the quick statement of the first page (empty: sql's first rows)
    TSqlParametros contagem;   // run when the count is not known (empty: known)
    int teto = INT_MAX;
    int totalConhecido = -1;
    TLeituraLista forma = TLeituraLista::Ordenada;
    // The rest of a list: the snapshot its first page was read in, handed
    // over by the model's thread, and the identifiers of that page.
    std::shared_ptr<TEntregaVersoes> instantanea;
    TVetorPersistenteID idsPagina;
};

namespace {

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

TVetorPersistenteID IdentificadoresDasLinhas(const QList<QVariantList> &linhas, qsizetype de = 0, qsizetype ate = -1)
{
    TVetorPersistenteID ids;
    const qsizetype fim = ate < 0 ? linhas.size() : std::min(ate, linhas.size());
    for (qsizetype j = de; j < fim; ++j)
        ids << linhas.at(j).value(0).toDouble();
    return ids;
}

// Reads the fingerprints of rows de on of linhas into versoes, a page at a
// time, in the worker's snapshot; a failure keeps none for the rest (the
// commands on them check only what they can).
void LerVersoesDasLinhas(TDBanco &banco, const TModeloConsulta::TLeitorVersoes &leitor, TAcompanhamento &a,
                         const QList<QVariantList> &linhas, qsizetype de, TVersoesRegistros &versoes)
{
    if (!leitor)
        return;
    try {
        for (qsizetype i = de; i < linhas.size() && !a.PararPedido(); i += TModeloConsulta::TAMANHO_PAGINA)
            versoes.insert(leitor(banco, IdentificadoresDasLinhas(linhas, i, i + TModeloConsulta::TAMANHO_PAGINA)));
    } catch (const std::exception &e) {
        qWarning("fingerprints of the list not read: %s", e.what());
    } catch (...) {
        qWarning("fingerprints of the list not read");
    }
}

// The first page of a new order and the fingerprints of its rows, read in
// the worker's snapshot.
void LerPrimeiraPaginaOrdem(TDBanco &banco, const TPedidoOrdem &pedido, const TModeloConsulta::TLeitorVersoes &leitor,
                            TCancelamentoTrabalho &cancelamento, TAcompanhamento &a, QStringList &colunas,
                            QList<QVariantList> &pagina, TVersoesRegistros &versoes)
{
    const int n = std::min(pedido.teto, TModeloConsulta::TAMANHO_PAGINA);
    {
        const TCancelamentoTrabalho::TCancelavel::TComando comando(cancelamento);
        std::unique_ptr<TDLeituraLinhas> leitura = pedido.pagina.Texto.isEmpty()
            ? AbrirLeituraLista(banco, pedido.sql, n, TLeituraLista::Ordenada)
            : AbrirLeituraLista(banco, pedido.pagina, 0, TLeituraLista::PaginaCortada);
        colunas = leitura->Colunas();
        LerLinhas(*leitura, pagina, n);
    }
    if (!leitor || pagina.isEmpty())
        return;
    try {
        const TCancelamentoTrabalho::TCancelavel::TComando comando(cancelamento);
        versoes = leitor(banco, IdentificadoresDasLinhas(pagina));
    } catch (const EParadaPedida &) {
        throw;
    } catch (const std::exception &e) {
        if (a.PararPedido())
            throw EParadaPedida();
        // The rows stay; the commands on them check only what they can.
        qWarning("fingerprints of the list not read: %s", e.what());
    }
}

// The rows of a list after its first page (pular rows), up to the list's
// limit, kept in leitura with their fingerprints (read however the reading
// ended), in the worker's snapshot. The rest of a list whose first page the
// model's thread read (pedido.idsPagina) reads that page again: the rows
// after it when it is the same, else every row (substituir).
void LerRestoOrdem(TDBanco &banco, const TPedidoOrdem &pedido, const TModeloConsulta::TLeitorVersoes &leitor,
                   TCancelamentoTrabalho &cancelamento, TAcompanhamento &a, int pular, TLeituraOrdem &leitura)
{
    const bool comparar = !pedido.idsPagina.isEmpty();
    struct TVersoesAoFim {
        TDBanco &banco;
        const TModeloConsulta::TLeitorVersoes &leitor;
        TLeituraOrdem &leitura;
        TAcompanhamento &a;
        ~TVersoesAoFim() { LerVersoesDasLinhas(banco, leitor, a, leitura.linhas, 0, leitura.versoes); }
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
        const int n = std::min(TModeloConsulta::TAMANHO_PAGINA, teto - inicio - int(leitura.linhas.size()));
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
void LerOrdemNoInstantaneo(TDBanco &banco, const TPedidoOrdem &pedido, const TModeloConsulta::TLeitorVersoes &leitor,
                           TCancelamentoTrabalho &cancelamento, TAcompanhamento &a, TLeituraOrdem &leitura,
                           const std::function<void(QStringList, QList<QVariantList>, TVersoesRegistros)> &entregar)
{
    IniciarInstantaneaOrdem(banco, pedido);
    NaTransacaoIniciada(banco, [&] {
        if (leitura.pagina < 0) {
            QStringList colunas;
            QList<QVariantList> pagina;
            TVersoesRegistros versoes;
            LerPrimeiraPaginaOrdem(banco, pedido, leitor, cancelamento, a, colunas, pagina, versoes);
            leitura.pagina = int(pagina.size());
            entregar(std::move(colunas), std::move(pagina), std::move(versoes));
        }
        const int pular = leitura.pagina;
        if (pular < std::min(pedido.teto, TModeloConsulta::TAMANHO_PAGINA)) {
            // The whole list, and the whole query.
            leitura.completa = true;
            leitura.contagem = pular;
        } else if (pular < pedido.teto)
            LerRestoOrdem(banco, pedido, leitor, cancelamento, a, pular, leitura);
        else
            leitura.completa = true;
    });
}

// The whole task of a new order on the worker's connection: the first page
// (handed over to the model's thread by entregar as soon as it is read),
// then the rows after it, all in one snapshot with their fingerprints, then
// the count when it was not known. The rest of a list whose first page the
// model's thread read is the same task from its second part on.
void LerOrdemNoTrabalhador(TDBanco &banco, const TPedidoOrdem &pedido, const TModeloConsulta::TLeitorVersoes &leitor,
                           TCancelamentoTrabalho &cancelamento, TAcompanhamento &a, TLeituraOrdem &leitura,
                           const std::function<void(QStringList, QList<QVariantList>, TVersoesRegistros)> &entregar)
{
    const TCancelamentoTrabalho::TCancelavel cancelavel(cancelamento, banco);
    try {
        a.VerificarParada();
        // The rows are read once: a task run again on a new connection
        // (TDConexaoMantida::Usar) after they were handed over only counts.
        if (!leitura.prontas.Ler([](const bool &p) { return p; })) {
            leitura.linhas.clear();
            leitura.versoes.clear();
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

}  // namespace

void TModeloConsulta::LerOrdemEmSegundoPlano(TDBanco &banco, const TSqlParametros &sql,
                                             const TSqlParametros &sqlContagem, int totalConhecido,
                                             qint64 totalConsulta, const TPrimeirasLinhas &primeiras)
{
    PararTrabalho();
    beginResetModel();
    m_leitura.reset();
    m_banco = nullptr;
    m_linhas.clear();
    DescartarVersoes();
    m_fim = true;
    m_restoPorLer = false;
    m_sql = sql;
    endResetModel();
    m_total = std::max(0, totalConhecido);
    m_totalConsulta = totalConsulta;
    m_contado = totalConhecido >= 0;
    m_lendo = true;

    TPedidoOrdem pedido = PedidoDaLista(sql, m_limite, totalConhecido, sqlContagem);
    // Built here, on the model's thread; run on the worker.
    if (primeiras)
        pedido.pagina = primeiras(std::min(pedido.teto, TAMANHO_PAGINA));
    IniciarLeituraNoTrabalhador(banco.Configuracao(), pedido, std::make_shared<TLeituraOrdem>(),
                                QStringLiteral("Ordenando registros..."));
}

void TModeloConsulta::IniciarLeituraNoTrabalhador(const TConfiguracaoBanco &configuracao, const TPedidoOrdem &pedido,
                                                  const std::shared_ptr<TLeituraOrdem> &leitura, const QString &legenda)
{
    // The first page comes to this thread as soon as it is read; one of an
    // order given up since is dropped (the model outlives its worker's tasks).
    const int geracao = ++m_geracaoOrdem;
    const auto entregar = [this, geracao](QStringList colunas, QList<QVariantList> linhas, TVersoesRegistros versoes) {
        QMetaObject::invokeMethod(
            this,
            [this, geracao, colunas = std::move(colunas), linhas = std::move(linhas),
             versoes = std::move(versoes)]() mutable {
                ReceberPrimeiraPagina(geracao, std::move(colunas), std::move(linhas), std::move(versoes));
            },
            Qt::QueuedConnection);
    };
    m_contador->Iniciar([configuracao, pedido, leitura, leitor = m_versoes->Leitor(), cancelamento = m_cancelamento,
                         conexao = m_conexao, entregar, legenda](TAcompanhamento &a) {
        // However the task ends, the model's thread waiting for its snapshot
        // to be taken, or for its rows, hears of it.
        struct TFim {
            const TPedidoOrdem &pedido;
            TLeituraOrdem &leitura;
            ~TFim()
            {
                if (pedido.instantanea)
                    pedido.instantanea->Terminar();
                leitura.prontas.Mudar([](bool &p) { p = true; });
            }
        } fim{pedido, *leitura};
        a.DefinirLegenda(legenda);
        conexao->Usar(configuracao, [&](TDBanco &banco) {
            LerOrdemNoTrabalhador(banco, pedido, leitor, *cancelamento, a, *leitura, entregar);
        });
    });
    disconnect(m_contador, &TTrabalhador::Terminou, this, nullptr);
    connect(m_contador, &TTrabalhador::Terminou, this, [this, leitura, geracao] { OrdemLida(*leitura, geracao); });
}

void TModeloConsulta::ReceberPrimeiraPagina(int geracao, QStringList colunas, QList<QVariantList> linhas,
                                            TVersoesRegistros versoes)
{
    if (geracao != m_geracaoOrdem || !m_lendo)
        return;
    if (colunas != m_campos) {
        // A new list's columns (AbrirOrdenada) come with its first page.
        beginResetModel();
        m_campos = std::move(colunas);
        m_linhas = std::move(linhas);
        endResetModel();
    } else {
        if (linhas.isEmpty())
            return;
        beginInsertRows(QModelIndex(), 0, int(linhas.size()) - 1);
        m_linhas = std::move(linhas);
        endInsertRows();
    }
    m_versoes->Guardar(versoes);
    if (!m_linhas.isEmpty())
        emit PrimeiraPaginaLida();
}

void TModeloConsulta::ColherResto(TLeituraOrdem &leitura)
{
    if (leitura.colhidas)
        return;
    leitura.colhidas = true;
    if (leitura.substituir) {
        // The page shown was not the list's first rows in the rest's
        // snapshot: the list is the rest's, every row with its fingerprint
        // of that snapshot.
        beginResetModel();
        m_linhas = std::move(leitura.linhas);
        DescartarVersoes();
        endResetModel();
    } else if (!leitura.linhas.isEmpty()) {
        const int de = int(m_linhas.size());
        beginInsertRows(QModelIndex(), de, de + int(leitura.linhas.size()) - 1);
        m_linhas.append(std::move(leitura.linhas));
        endInsertRows();
    }
    m_versoes->Guardar(leitura.versoes);
    m_total = std::max(m_total, int(m_linhas.size()));
}

void TModeloConsulta::OrdemLida(TLeituraOrdem &leitura, int geracao)
{
    if (geracao != m_geracaoOrdem)
        return;
    const bool resto = m_leituraResto.get() == &leitura;
    m_leituraResto.reset();
    m_lendo = false;
    const QString erro = m_contador->Erro();
    if (!erro.isEmpty() && !resto) {
        Esvaziar();
        emit LeituraConcluida(erro);
        return;
    }
    ColherResto(leitura);
    if (!erro.isEmpty()) {
        // The rows after the first page: those read stay, not taken for
        // the count.
        m_total = int(m_linhas.size());
        m_contado = false;
        emit LeituraInterrompida(erro, false);
        return;
    }
    const bool contagemNova = leitura.contagem >= 0 && !m_contado;
    m_total = int(m_linhas.size());
    if (!leitura.completa) {
        // Stopped: the rows read, not the count of the list.
        m_contado = false;
    } else {
        m_contado = true;
        if (leitura.contagem >= 0)
            m_totalConsulta = leitura.contagem;
    }
    emit LeituraConcluida(QString());
    if (contagemNova && resto)
        emit ContagemConcluida();
    if (contagemNova)
        emit TotalContado();
}

void TModeloConsulta::AguardarResto()
{
    if (!m_leituraResto)
        return;
    const std::shared_ptr<TLeituraOrdem> leitura = m_leituraResto;
    TDEsperaBloqueio *espera = m_versoes->Banco() ? m_versoes->Banco()->EsperaBloqueio() : nullptr;
    bool esperou = false;
    const auto fim = qScopeGuard([&] {
        if (esperou)
            espera->FimDaEspera();
    });
    QElapsedTimer relogio;
    relogio.start();
    while (!leitura->prontas.AguardarELer([](bool p) { return p; }, [](bool) {},
                                          espera ? TLeituraVersoes::FATIA_ESPERA_MS : -1)) {
        esperou = true;
        // The window's events go through meanwhile: a stop there, or a new
        // list, ends the wait.
        if (!espera->Aguardando(relogio.elapsed()))
            throw EParadaPedida();
        if (m_leituraResto != leitura) {
            // The rows came meanwhile (OrdemLida), or the list went.
            if (leitura->colhidas)
                return;
            throw EParadaPedida();
        }
    }
    if (m_leituraResto == leitura)
        ColherResto(*leitura);
}

// Reads the list's first n rows (pagina: its quick statement, else m_sql
// cut there) in a snapshot of banco that the fingerprints' worker takes to
// read theirs; where more rows may follow up to the limit, the list's worker
// takes it too, for them (IniciarLeituraNoTrabalhador). The window's thread
// waits for nothing but the rows and the snapshot taken. The rows come as a
// read of their own; m_leituraResto names the rest's read, when there is one.
std::unique_ptr<TDLeituraLinhas> TModeloConsulta::LerPaginaNoInstantaneo(TDBanco &banco, const TSqlParametros &pagina,
                                                                        int n, const TPedidoOrdem &resto)
{
    // The rows' read given up just now ends first (cancelled).
    m_versoes->AguardarLivre();
    std::unique_ptr<TDLeituraLinhas> leitura;
    std::shared_ptr<TEntregaVersoes> versoes;
    ComEsperaBloqueio(banco, [&] {
        if (versoes) {
            // The try before waited for another user's lock: its snapshot
            // goes with it.
            PararTrabalho();
            DescartarVersoes();
            m_versoes->AguardarLivre();
        }
        versoes = m_versoes->IniciarInstantanea();
        NaLeituraExportada(banco, [&](const QString &instantanea) {
            versoes->EntregarInstantanea(instantanea);
            std::unique_ptr<TDLeituraLinhas> primeira = LerPrimeiraPagina(banco, pagina);
            if (!primeira)
                primeira = AbrirLeituraLista(banco, m_sql, n);
            QList<QVariantList> linhas;
            const int lidas = LerLinhas(*primeira, linhas, n);
            const TVetorPersistenteID ids = IdentificadoresDasLinhas(linhas);
            versoes->Identificar(ids);
            std::shared_ptr<TLeituraOrdem> leituraResto;
            if (lidas == n && resto.teto != INT_MAX && resto.teto > n) {
                TPedidoOrdem pedido = resto;
                pedido.instantanea = std::make_shared<TEntregaVersoes>();
                pedido.instantanea->EntregarInstantanea(instantanea);
                pedido.idsPagina = ids;
                leituraResto = std::make_shared<TLeituraOrdem>();
                leituraResto->pagina = lidas;
                IniciarLeituraNoTrabalhador(banco.Configuracao(), pedido, leituraResto,
                                            QStringLiteral("Contando registros..."));
                // Taken already, as a rule: the worker waited for nothing else.
                pedido.instantanea->AguardarImportacao();
            }
            // The same.
            if (versoes->AguardarImportacao())
                m_linhasNoInstantaneo = int(ids.size());
            m_leituraResto = leituraResto;
            leitura = std::make_unique<TLinhasAntecipadas>(std::move(primeira), std::move(linhas),
                                                            lidas < n || leituraResto);
        });
    });
    return leitura;
}

void TModeloConsulta::AbrirComContagem(TDBanco &banco, const TSqlParametros &sql, int limite,
                                       const TSqlParametros &sqlContagem,
                                       int totalConhecido, qint64 totalConsultaConhecido,
                                       const TPrimeirasLinhas &primeiras)
{
    PararTrabalho();
    m_lendo = false;
    m_contado = false;
    m_totalConsulta = -1;
    beginResetModel();
    m_leitura.reset();
    m_banco = nullptr;
    m_linhas.clear();
    DescartarVersoes();
    m_campos.clear();
    m_fim = true;
    m_restoPorLer = false;
    m_total = 0;
    m_sql = sql;
    m_limite = std::max(0, limite);
    m_versoes->DefinirBanco(&banco);
    try {
        QSqlDatabase db = banco.Conexao();
        if (!db.isOpen())
            throw ESqlFalha(QStringLiteral("banco de dados não conectado"));
        if (!sql.Texto.isEmpty()) {
            const int n = m_limite > 0 ? std::min(m_limite, TAMANHO_PAGINA) : TAMANHO_PAGINA;
            const TSqlParametros pagina = primeiras ? primeiras(n) : TSqlParametros();
            // Behind another user's lock on the table (a schema change, a
            // VACUUM FULL) the read waits a fraction of a second at a time,
            // the window answering between tries and telling the wait.
            std::unique_ptr<TDLeituraLinhas> leitura;
            TDBanco *origem = &banco;
            if (VersoesNoInstantaneo(banco) && m_limite == 0) {
                // A list without a limit: through a cursor on the list's own
                // connection, in a snapshot it keeps for the fingerprints of
                // every row the cursor gives, however late the view asks.
                leitura = AbrirCursorNoInstantaneo(banco, pagina);
                origem = m_bancoInstantanea;
            } else if (VersoesNoInstantaneo(banco) && (m_limite > 0 || !pagina.Texto.isEmpty())) {
                // A list cut at its limit: its first page read here, in a
                // snapshot the rows after it and every row's fingerprint
                // are read in, on the workers.
                TPedidoOrdem resto = PedidoDaLista(sql, m_limite, totalConhecido, sqlContagem);
                resto.forma = pagina.Texto.isEmpty() ? TLeituraLista::Lista : TLeituraLista::Ordenada;
                leitura = LerPaginaNoInstantaneo(banco, pagina, n, resto);
            } else {
                ComEsperaBloqueio(banco, [&] {
                    leitura = LerPrimeiraPagina(banco, pagina);
                    if (!leitura)
                        leitura = AbrirLeituraLista(banco, sql, m_limite);
                });
            }
            m_campos = leitura->Colunas();
            m_leitura = std::move(leitura);
            m_banco = origem;
            m_fim = false;
        }
    } catch (...) {
        // The workers waiting for rows that never came.
        PararTrabalho();
        m_leitura.reset();
        m_banco = nullptr;
        DescartarVersoes();
        m_restoPorLer = false;
        m_campos.clear();
        m_total = 0;
        m_fim = true;
        endResetModel();
        throw;
    }
    endResetModel();
    if (m_fim)
        return;
    if (m_leituraResto) {
        FirmarPrimeiraPagina(totalConhecido, totalConsultaConhecido);
        if (sqlContagem.Texto.isEmpty())
            LerTudo();
        return;
    }
    if (sqlContagem.Texto.isEmpty()) {
        LerTudo();
        return;
    }
    fetchMore(QModelIndex());
    // A first page that reached the end is its own count; one that reached the
    // limit is the count of the list, but the query may hold more.
    const bool noLimite = m_limite > 0 && m_linhas.size() >= m_limite;
    if (m_fim && !noLimite) {
        m_totalConsulta = m_linhas.size();
        return;
    }
    if (totalConhecido >= 0 && totalConsultaConhecido >= 0) {
        if (!m_fim) {
            m_total = std::max(totalConhecido, int(m_linhas.size()));
            m_contado = true;
        }
        m_totalConsulta = totalConsultaConhecido;
        return;
    }
    if (totalConhecido >= 0 && !m_fim) {
        m_total = std::max(totalConhecido, int(m_linhas.size()));
        m_contado = true;
    }
    Contar(banco, sqlContagem);
}

void TModeloConsulta::FirmarPrimeiraPagina(int totalConhecido, qint64 totalConsultaConhecido)
{
    // The first page in; the rows after it, and the count, come from the
    // list's worker (OrdemLida).
    LerBloco(TAMANHO_PAGINA);
    m_leitura.reset();
    m_banco = nullptr;
    m_restoPorLer = false;
    m_fim = true;
    m_total = int(m_linhas.size());
    m_contado = false;
    if (totalConhecido >= 0) {
        m_total = std::max(totalConhecido, m_total);
        m_contado = true;
        if (totalConsultaConhecido >= 0)
            m_totalConsulta = totalConsultaConhecido;
    }
}

void TModeloConsulta::Contado(qint64 n)
{
    m_totalConsulta = n;
    if (!m_fim) {
        const qint64 dentro = m_limite > 0 ? std::min<qint64>(n, m_limite) : n;
        m_total = std::max(int(std::min<qint64>(dentro, INT_MAX)), int(m_linhas.size()));
        m_contado = true;
    }
}

void TModeloConsulta::Contar(TDBanco &banco, const TSqlParametros &sqlContagem)
{
    // Whether the count decides the rows of the list, or only the whole query's.
    const bool paraLista = !m_fim && !m_contado;
    if (!ContarEmSegundoPlano) {
        TDConsulta contagem(banco);
        ComEsperaBloqueio(banco, [&] { contagem.Abrir(sqlContagem); });
        Contado(contagem.LerValor(contagem.Colunas().value(0)).toLongLong());
        return;
    }
    // Captured here, on the model's thread; the worker keeps its own
    // connection, made with these settings.
    const TConfiguracaoBanco configuracao = banco.Configuracao();
    auto resultado = std::make_shared<std::atomic<qint64>>(-1);
    const std::shared_ptr<TCancelamentoTrabalho> cancelamento = m_cancelamento;
    const std::shared_ptr<TDConexaoMantida> conexao = m_conexao;
    m_contador->Iniciar([configuracao, sqlContagem, resultado, cancelamento, conexao](TAcompanhamento &acompanhamento) {
        acompanhamento.DefinirLegenda(QStringLiteral("Contando registros..."));
        conexao->Usar(configuracao, [&](TDBanco &banco) {
            const TCancelamentoTrabalho::TCancelavel cancelavel(*cancelamento, banco);
            acompanhamento.VerificarParada();
            // Without parallel workers: the cancel of a count a new folder
            // leaves behind ends it at once, where a parallel one first waits
            // for its workers to start and exit (the next folder waits for
            // that); and on a server busy with other users it is no slower.
            const TLeituraDePagina semParalelos(banco);
            TDConsulta c(banco);
            {
                const TCancelamentoTrabalho::TCancelavel::TComando comando(*cancelamento);
                c.Abrir(sqlContagem);
            }
            acompanhamento.VerificarParada();
            resultado->store(c.LerValor(c.Colunas().value(0)).toLongLong());
        });
    });
    // One connection per start: the worker's end arrives once, unless a newer
    // start or the model's end stopped and waited for it.
    disconnect(m_contador, &TTrabalhador::Terminou, this, nullptr);
    connect(m_contador, &TTrabalhador::Terminou, this, [this, resultado, paraLista] {
        const qint64 n = resultado->load();
        if (n >= 0)
            Contado(n);
        if (paraLista)
            emit ContagemConcluida();
        emit TotalContado();
    });
}

void TModeloConsulta::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid())
        LerBloco(TAMANHO_PAGINA);
}

void TModeloConsulta::LerBloco(int maximo)
{
    if (m_fim)
        return;
    if (m_restoPorLer && !m_linhas.isEmpty() && !ContinuarAposPrimeiraPagina()) {
        SoltarInstantaneaLista();
        return;
    }
    const int teto = m_limite > 0 ? m_limite : INT_MAX;
    const int lidas = int(m_linhas.size());
    const int n = std::min(maximo, teto - lidas);
    QList<QVariantList> novas;
    QString erro;
    bool perdida = false;
    try {
        if (!m_leitura)
            throw EDConexaoPerdida();
        if (LerLinhas(*m_leitura, novas, n) < maximo || lidas + novas.size() >= teto) {
            m_fim = true;
            m_leitura.reset();
        }
    } catch (const EDConexaoPerdida &e) {
        // A fetch the server did not answer.
        erro = e.Mensagem();
        perdida = ConexaoDaJanelaPerdida();
    } catch (const TExcecao &e) {
        erro = e.Mensagem();
    }
    if (!novas.isEmpty()) {
        beginInsertRows(QModelIndex(), lidas, lidas + int(novas.size()) - 1);
        m_linhas.append(std::move(novas));
        endInsertRows();
        GuardarVersoes(lidas);
    }
    if (!erro.isEmpty()) {
        // The rows read are not the whole result: no count is made of them.
        m_leitura.reset();
        m_fim = true;
        m_total = std::max(m_total, int(m_linhas.size()));
        m_banco = nullptr;
        SoltarInstantaneaLista();
        emit LeituraInterrompida(erro, perdida);
        return;
    }
    // The cursor at its end: its snapshot goes once its rows' fingerprints are in.
    if (m_fim)
        SoltarInstantaneaLista();
    // Once every row is read, the rows read are the count.
    if (m_fim) {
        m_total = int(m_linhas.size());
        m_contado = true;
        if (m_limite <= 0 || m_linhas.size() < m_limite)
            m_totalConsulta = m_linhas.size();
    } else
        m_total = std::max(m_total, int(m_linhas.size()));
}

void TModeloConsulta::GuardarVersoes(int linha)
{
    TVetorPersistenteID ids;
    for (int i = std::max(linha, m_linhasNoInstantaneo); i < m_linhas.size(); ++i)
        ids << RegistroID(i);
    // Those of a cursor in a snapshot kept for them are read in it.
    m_versoes->Ler(ids, VersoesEmSegundoPlano, m_instantaneaLista);
}

bool TModeloConsulta::VersoesEmSegundoPlanoPara(const TDBanco &banco)
{
    const TDDriver *driver = banco.Driver();
    return driver && driver->ContaDoServidor();
}

bool TModeloConsulta::VersoesNoInstantaneo(const TDBanco &banco) const
{
    const TDDriver *driver = banco.Driver();
    return VersoesEmSegundoPlano && m_versoes->Leitor() && driver && driver->CompartilhaInstantaneo();
}

bool TModeloConsulta::LendoVersoes() const
{
    return m_versoes->Lendo();
}

TVersoesRegistros TModeloConsulta::Versoes(const TVetorPersistenteID &ids)
{
    return m_versoes->Versoes(ids);
}

void TModeloConsulta::DefinirLeitorVersoes(TLeitorVersoes leitor)
{
    m_versoes->DefinirLeitor(std::move(leitor));
}

void TModeloConsulta::AtualizarVersoes(TDBanco &banco, const TVetorPersistenteID &ids, const TVersoesRegistros &versoes)
{
    m_versoes->Atualizar(banco, ids, versoes, VersoesEmSegundoPlano);
}

void TModeloConsulta::LerTudo()
{
    // The rows after the first page, read on the list's worker.
    AguardarResto();
    while (!m_fim)
        LerBloco(TDLeituraLinhas::LINHAS_BLOCO);
}

bool TModeloConsulta::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_fim;
}

int TModeloConsulta::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int TModeloConsulta::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_campos.size());
}

void TModeloConsulta::DefinirOrdem(int coluna, int ordem)
{
    if (coluna < 0)
        return;
    while (m_ordens.size() <= coluna)
        m_ordens << 0;
    m_ordens[coluna] = ordem;
    emit headerDataChanged(Qt::Horizontal, coluna, coluna);
}

int TModeloConsulta::Ordem(int coluna) const
{
    return m_ordens.value(coluna, 0);
}

void TModeloConsulta::LimparOrdens()
{
    m_ordens.clear();
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

double TModeloConsulta::RegistroID(int linha) const
{
    if (linha < 0 || linha >= m_linhas.size() || m_linhas.at(linha).isEmpty())
        return NULO_REAL;
    const QVariant &v = m_linhas.at(linha).at(0);
    if (v.isNull())
        return NULO_REAL;
    bool ok = false;
    const double id = v.toDouble(&ok);
    return ok ? id : NULO_REAL;
}

QVariant TModeloConsulta::Valor(int linha, int coluna) const
{
    if (linha < 0 || linha >= m_linhas.size() || coluna < 0 || coluna >= m_linhas.at(linha).size())
        return {};
    return m_linhas.at(linha).at(coluna);
}

QString TModeloConsulta::Texto(int linha, int coluna) const
{
    if (linha < 0 || linha >= m_linhas.size() || coluna < 0 || coluna >= m_linhas.at(linha).size())
        return QString();
    return TConsultaPasta::TextoCelula(Dado(coluna), m_linhas.at(linha).at(coluna));
}

QVariant TModeloConsulta::data(const QModelIndex &item, int role) const
{
    if (!item.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return Texto(item.row(), item.column());
    if (role == Qt::EditRole)
        return Valor(item.row(), item.column());
    if (role == Qt::TextAlignmentRole) {
        const TBMetaDado *d = Dado(item.column());
        if (d && (d->TipoDado == tdaInteger || d->TipoDado == tdaFloat))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

QVariant TModeloConsulta::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (role == Qt::DisplayRole) {
        if (section < m_titulos.size() && !m_titulos.at(section).isEmpty())
            return m_titulos.at(section);
        return m_campos.value(section);
    }
    if (role == Qt::DecorationRole) {
        static const QIcon baixo = Seta(true), cima = Seta(false);
        const int o = Ordem(section);
        if (o == 1)
            return baixo;
        if (o == 2)
            return cima;
    }
    return {};
}
