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

#include <QElapsedTimer>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <memory>
#include <optional>
#include <utility>

#include <algorithm>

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

// What a list's statement reads: an unsorted list (a page of it planned
// without the server's parallel workers), a sorted list's rows (which keep
// them: they sort a large folder by a column without an index in half the
// time), or the quick statement of a sorted first page, already cut to its
// rows (read at once as it is, with the sorted rows' plan).
enum class TLeituraLista { Lista, Ordenada, PaginaCortada };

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

// A read of fingerprints on the model's worker, shared with the model's
// thread: the identifiers (and the snapshot to read them in) it is given,
// and what it has read so far.
struct TLeituraVersoes {
    // The model's thread: the identifiers to read, as the database is now.
    void Entregar(const TVetorPersistenteID &lista)
    {
        {
            std::lock_guard<std::mutex> trava(mutex);
            ids = lista;
            entregue = true;
            identificados = true;
        }
        mudou.notify_all();
    }
    // The model's thread: the snapshot another connection exported under
    // nome, to be taken at once; the identifiers to read in it follow
    // (Identificar), once the rows are read.
    void EntregarInstantanea(const QString &nome)
    {
        {
            std::lock_guard<std::mutex> trava(mutex);
            instantanea = nome;
            entregue = true;
        }
        mudou.notify_all();
    }
    void Identificar(const TVetorPersistenteID &lista)
    {
        {
            std::lock_guard<std::mutex> trava(mutex);
            ids = lista;
            identificados = true;
        }
        mudou.notify_all();
    }
    // The model's thread: what was asked is no longer wanted.
    void Abandonar()
    {
        {
            std::lock_guard<std::mutex> trava(mutex);
            abandonada = true;
        }
        mudou.notify_all();
    }
    // The model's thread, the snapshot's transaction open: returns once the
    // worker has taken the snapshot (true) or could not (false).
    bool AguardarImportacao()
    {
        std::unique_lock<std::mutex> trava(mutex);
        mudou.wait(trava, [this] { return importacao != 0; });
        return importacao > 0;
    }
    // The model's thread: waits up to ms for more identifiers read than
    // feitosVistos (-1: for the end only), or the end; true when one of them
    // came.
    bool AguardarMudanca(int feitosVistos, qint64 ms)
    {
        std::unique_lock<std::mutex> trava(mutex);
        return mudou.wait_for(trava, std::chrono::milliseconds(std::max<qint64>(ms, 0)),
                              [&] { return fim || (feitosVistos >= 0 && feitos != feitosVistos); });
    }
    // The model's thread: moves what was read into destino; how many of the
    // identifiers are done.
    int Colher(TVersoesRegistros &destino)
    {
        std::lock_guard<std::mutex> trava(mutex);
        destino = std::exchange(lidas, {});
        return feitos;
    }
    // The identifiers not done yet, from the desde-th on.
    TVetorPersistenteID Restantes(int desde)
    {
        std::lock_guard<std::mutex> trava(mutex);
        return ids.mid(std::min<qsizetype>(desde, ids.size()));
    }
    bool Terminada()
    {
        std::lock_guard<std::mutex> trava(mutex);
        return fim;
    }

    // The worker: waits for the snapshot to take (empty: none) or the
    // identifiers; false when the read was given up.
    bool AguardarPedido(QString &nome)
    {
        std::unique_lock<std::mutex> trava(mutex);
        mudou.wait(trava, [this] { return entregue || abandonada; });
        if (abandonada)
            return false;
        nome = instantanea;
        return true;
    }
    // The worker: waits for the identifiers to read; false when the read was
    // given up.
    bool AguardarIdentificadores(TVetorPersistenteID &lista)
    {
        std::unique_lock<std::mutex> trava(mutex);
        mudou.wait(trava, [this] { return identificados || abandonada; });
        if (abandonada)
            return false;
        lista = ids;
        return true;
    }
    void Importada(bool sim)
    {
        {
            std::lock_guard<std::mutex> trava(mutex);
            if (importacao == 0)
                importacao = sim ? 1 : -1;
        }
        mudou.notify_all();
    }
    void Acrescentar(const TVersoesRegistros &novas, int n)
    {
        {
            std::lock_guard<std::mutex> trava(mutex);
            lidas.insert(novas);
            feitos += n;
        }
        mudou.notify_all();
    }
    void Terminar()
    {
        {
            std::lock_guard<std::mutex> trava(mutex);
            fim = true;
            if (importacao == 0)
                importacao = -1;
        }
        mudou.notify_all();
    }

private:
    std::mutex mutex;
    std::condition_variable mudou;
    bool entregue = false, identificados = false, abandonada = false, fim = false;
    QString instantanea;
    TVetorPersistenteID ids;
    int importacao = 0;  // 1: the snapshot taken (or none to take), -1: not
    int feitos = 0;      // of ids, those read (in their order)
    TVersoesRegistros lidas;
};

namespace {

// The worker's task of a read of fingerprints: waits for what to read
// (TLeituraVersoes::Entregar), takes the snapshot it names, and reads a page
// of identifiers at a time in it, each page handed over as it is read. Its
// statements are the ones the model cancels.
void LerVersoesNoTrabalhador(TDConexaoMantida &conexao, const TConfiguracaoBanco &configuracao,
                             const TModeloConsulta::TLeitorVersoes &leitor, TCancelamentoTrabalho &cancelamento,
                             TAcompanhamento &a, TLeituraVersoes &leitura)
{
    // However the task ends, the model's thread waiting for the snapshot to
    // be taken hears of it.
    struct TFim {
        TLeituraVersoes &leitura;
        ~TFim() { leitura.Terminar(); }
    } fim{leitura};
    conexao.Usar(configuracao, [&](TDBanco &banco) {
        const TCancelamentoTrabalho::TCancelavel cancelavel(cancelamento, banco);
        QString instantanea;
        if (!leitura.AguardarPedido(instantanea))
            throw EParadaPedida();
        a.VerificarParada();
        const bool noInstantaneo = !instantanea.isEmpty();
        if (noInstantaneo) {
            try {
                banco.IniciarLeituraDaInstantanea(instantanea);
            } catch (...) {
                leitura.Importada(false);
                throw;
            }
        }
        leitura.Importada(true);
        try {
            TVetorPersistenteID ids;
            if (!leitura.AguardarIdentificadores(ids))
                throw EParadaPedida();
            for (qsizetype i = 0; i < ids.size(); i += TModeloConsulta::TAMANHO_PAGINA) {
                a.VerificarParada();
                const TVetorPersistenteID pagina = ids.mid(i, TModeloConsulta::TAMANHO_PAGINA);
                TVersoesRegistros lidas;
                {
                    const TCancelamentoTrabalho::TCancelavel::TComando comando(cancelamento);
                    lidas = leitor(banco, pagina);
                }
                leitura.Acrescentar(lidas, int(pagina.size()));
            }
            if (noInstantaneo)
                banco.ConfirmarTransacao();
        } catch (...) {
            if (noInstantaneo) {
                try {
                    banco.CancelarTransacao();
                } catch (...) {
                }
            }
            // A statement the stop cancelled on the server.
            if (a.PararPedido())
                throw EParadaPedida();
            throw;
        }
    });
}

}  // namespace

TModeloConsulta::TModeloConsulta(QObject *parent)
    : QAbstractTableModel(parent), m_contador(new TTrabalhador(this)),
      m_cancelamento(std::make_shared<TCancelamentoTrabalho>()), m_conexao(std::make_shared<TDConexaoMantida>())
{
    m_trabalhoVersoes = new TTrabalhador(this);
    m_conexaoVersoes = std::make_shared<TDConexaoMantida>();
    m_cancelamentoVersoes = std::make_shared<TCancelamentoTrabalho>();
    // A cancel sent while the statement had not reached the server yet is
    // lost there: sent again until the read given up ends.
    m_reenvioCancelamento = new QTimer(this);
    m_reenvioCancelamento->setInterval(TCancelamentoTrabalho::INTERVALO_REPETICAO_MS);
    connect(m_reenvioCancelamento, &QTimer::timeout, this, [this] {
        if (m_leituraDescartada && !m_leituraDescartada->Terminada())
            m_cancelamentoVersoes->PedirCancelamento();
        else
            m_reenvioCancelamento->stop();
    });
    // One thread and one connection for every count and read of the model:
    // a new folder pays no log-in. The same for the fingerprints.
    m_contador->ManterThread([conexao = m_conexao] { conexao->Fechar(); });
    m_trabalhoVersoes->ManterThread([conexao = m_conexaoVersoes] { conexao->Fechar(); });
}

void TModeloConsulta::PararTrabalho()
{
    // A first page on its way from the task stopped is not taken.
    ++m_geracaoOrdem;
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
    // Fingerprints still waited for (another user's lock) are not waited
    // for: their statement is cancelled, and the worker's end awaited.
    DescartarVersoes();
    if (m_trabalhoVersoes->Rodando()) {
        m_trabalhoVersoes->Parar();
        m_cancelamentoVersoes->Cancelar();
        m_trabalhoVersoes->Esperar();
    }
    m_leituraDescartada.reset();
    m_reenvioCancelamento->stop();
    m_contador->Encerrar();
    m_trabalhoVersoes->Encerrar();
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
    m_versoes.clear();
    DescartarVersoes();
    m_total = 0;
    m_totalConsulta = -1;
    m_contado = false;
    m_sql = {};
    m_limite = 0;
    m_bancoVersoes = nullptr;
    endResetModel();
}

void TModeloConsulta::PararLeitura()
{
    PararTrabalho();
    // The connection may be replaced: the fingerprints on their way are not
    // waited for, and none is read for these rows any more.
    DescartarVersoes();
    m_bancoVersoes = nullptr;
    if (m_lendo) {
        // A new order was being read: nothing of it is in.
        m_lendo = false;
        m_total = int(m_linhas.size());
        m_contado = false;
    }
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
        perdida = true;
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
    m_bancoVersoes = &banco;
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
    m_versoes.clear();
    DescartarVersoes();
    m_campos.clear();
    m_total = 0;
    m_totalConsulta = -1;
    m_contado = false;
    endResetModel();
}

// What the worker reads of a new order, shared with the model's thread.
struct TLeituraOrdem {
    QList<QVariantList> linhas;  // the rows after the first page
    TVersoesRegistros versoes;   // theirs
    int pagina = -1;             // rows of the first page handed over (-1: not yet)
    bool completa = false;
    qint64 contagem = -1;        // the query's count, read here when it was not known
};

namespace {

// What the worker is asked.
struct TPedidoOrdem {
    TSqlParametros sql;
    TSqlParametros pagina;     // the quick statement of the first page (empty: sql's first rows)
    TSqlParametros contagem;   // run when the count is not known (empty: known)
    int teto = INT_MAX;
    int totalConhecido = -1;
};

TVetorPersistenteID IdentificadoresDasLinhas(const QList<QVariantList> &linhas, qsizetype de = 0, qsizetype ate = -1)
{
    TVetorPersistenteID ids;
    const qsizetype fim = ate < 0 ? linhas.size() : std::min(ate, linhas.size());
    for (qsizetype j = de; j < fim; ++j)
        ids << linhas.at(j).value(0).toDouble();
    return ids;
}

// The first page of a new order and the fingerprints of its rows, read in
// one snapshot of the database: a change another user commits between the
// two is seen by neither, and the commands on those rows then refuse it.
void LerPrimeiraPaginaOrdem(TDBanco &banco, const TPedidoOrdem &pedido, const TModeloConsulta::TLeitorVersoes &leitor,
                            TCancelamentoTrabalho &cancelamento, TAcompanhamento &a, QStringList &colunas,
                            QList<QVariantList> &pagina, TVersoesRegistros &versoes)
{
    const int n = std::min(pedido.teto, TModeloConsulta::TAMANHO_PAGINA);
    NaLeituraInstantanea(banco, [&] {
        pagina.clear();
        versoes.clear();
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
    });
}

// The rows of a new order after its first page (pular rows), up to the
// list's limit, kept in leitura; their fingerprints are read however the
// reading ended.
void LerRestoOrdem(TDBanco &banco, const TPedidoOrdem &pedido, const TModeloConsulta::TLeitorVersoes &leitor,
                   TCancelamentoTrabalho &cancelamento, TAcompanhamento &a, int pular, TLeituraOrdem &leitura)
{
    struct TVersoesAoFim {
        TDBanco &banco;
        const TModeloConsulta::TLeitorVersoes &leitor;
        TLeituraOrdem &leitura;
        TAcompanhamento &a;
        ~TVersoesAoFim()
        {
            if (!leitor)
                return;
            try {
                for (qsizetype i = 0; i < leitura.linhas.size() && !a.PararPedido();
                     i += TModeloConsulta::TAMANHO_PAGINA)
                    leitura.versoes.insert(
                        leitor(banco, IdentificadoresDasLinhas(leitura.linhas, i, i + TModeloConsulta::TAMANHO_PAGINA)));
            } catch (const std::exception &e) {
                qWarning("fingerprints of the list not read: %s", e.what());
            } catch (...) {
                qWarning("fingerprints of the list not read");
            }
        }
    } versoesAoFim{banco, leitor, leitura, a};
    const int teto = pedido.teto;
    std::unique_ptr<TDLeituraLinhas> linhas;
    {
        const TCancelamentoTrabalho::TCancelavel::TComando comando(cancelamento);
        linhas = AbrirLeituraLista(banco, pedido.sql, teto == INT_MAX ? 0 : teto, TLeituraLista::Ordenada);
    }
    a.VerificarParada();
    if (pedido.totalConhecido >= 0)
        a.DefinirMaximo(std::min(teto, pedido.totalConhecido) - pular);
    // The rows shown already are passed over.
    if (!Pular(*linhas, pular)) {
        leitura.completa = true;
        return;
    }
    // The rows read stay when a stop comes between two pages.
    while (int(leitura.linhas.size()) < teto - pular) {
        if (a.PararPedido())
            return;
        const int n = std::min(TModeloConsulta::TAMANHO_PAGINA, teto - pular - int(leitura.linhas.size()));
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

// The whole task of a new order on the worker's connection: the first page
// (handed over to the model's thread by entregar as soon as it is read),
// then the rows after it, then the count when it was not known.
void LerOrdemNoTrabalhador(TDBanco &banco, const TPedidoOrdem &pedido, const TModeloConsulta::TLeitorVersoes &leitor,
                           TCancelamentoTrabalho &cancelamento, TAcompanhamento &a, TLeituraOrdem &leitura,
                           const std::function<void(QStringList, QList<QVariantList>, TVersoesRegistros)> &entregar)
{
    leitura.linhas.clear();
    leitura.versoes.clear();
    leitura.completa = false;
    const TCancelamentoTrabalho::TCancelavel cancelavel(cancelamento, banco);
    try {
        a.VerificarParada();
        if (leitura.pagina < 0) {
            QStringList colunas;
            QList<QVariantList> pagina;
            TVersoesRegistros versoes;
            LerPrimeiraPaginaOrdem(banco, pedido, leitor, cancelamento, a, colunas, pagina, versoes);
            leitura.pagina = int(pagina.size());
            entregar(std::move(colunas), std::move(pagina), std::move(versoes));
        }
        const int pular = leitura.pagina;
        const int n = std::min(pedido.teto, TModeloConsulta::TAMANHO_PAGINA);
        if (pular < n) {
            // The whole list, and the whole query.
            leitura.completa = true;
            leitura.contagem = pular;
            return;
        }
        if (pular < pedido.teto)
            LerRestoOrdem(banco, pedido, leitor, cancelamento, a, pular, leitura);
        else
            leitura.completa = true;
        if (!leitura.completa)
            return;
        if (pular + leitura.linhas.size() < pedido.teto)
            leitura.contagem = pular + leitura.linhas.size();
        else if (!pedido.contagem.Texto.isEmpty()) {
            a.VerificarParada();
            leitura.contagem = ContarNoTrabalhador(banco, pedido.contagem, cancelamento);
        }
    } catch (const EParadaPedida &) {
        throw;
    } catch (...) {
        // A statement the stop cancelled on the server.
        if (a.PararPedido())
            throw EParadaPedida();
        throw;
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
    m_versoes.clear();
    DescartarVersoes();
    m_fim = true;
    m_restoPorLer = false;
    m_sql = sql;
    endResetModel();
    m_total = std::max(0, totalConhecido);
    m_totalConsulta = totalConsulta;
    m_contado = totalConhecido >= 0;
    m_lendo = true;

    TPedidoOrdem pedido;
    pedido.sql = sql;
    pedido.teto = m_limite > 0 ? m_limite : INT_MAX;
    pedido.totalConhecido = totalConhecido;
    if (totalConhecido < 0)
        pedido.contagem = sqlContagem;
    // Built here, on the model's thread; run on the worker.
    if (primeiras)
        pedido.pagina = primeiras(std::min(pedido.teto, TAMANHO_PAGINA));
    auto leitura = std::make_shared<TLeituraOrdem>();
    const TConfiguracaoBanco configuracao = banco.Configuracao();
    const TLeitorVersoes leitor = m_leitorVersoes;
    const std::shared_ptr<TCancelamentoTrabalho> cancelamento = m_cancelamento;
    const std::shared_ptr<TDConexaoMantida> conexao = m_conexao;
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
    m_contador->Iniciar([configuracao, pedido, leitura, leitor, cancelamento, conexao, entregar](TAcompanhamento &a) {
        a.DefinirLegenda(QStringLiteral("Ordenando registros..."));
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
    m_versoes.insert(versoes);
    if (!m_linhas.isEmpty())
        emit PrimeiraPaginaLida();
}

void TModeloConsulta::OrdemLida(TLeituraOrdem &leitura, int geracao)
{
    if (geracao != m_geracaoOrdem)
        return;
    m_lendo = false;
    const QString erro = m_contador->Erro();
    if (!erro.isEmpty()) {
        Esvaziar();
        emit LeituraConcluida(erro);
        return;
    }
    if (!leitura.linhas.isEmpty()) {
        const int de = int(m_linhas.size());
        beginInsertRows(QModelIndex(), de, de + int(leitura.linhas.size()) - 1);
        m_linhas.append(std::move(leitura.linhas));
        endInsertRows();
        m_versoes.insert(leitura.versoes);
    }
    const bool contagemNova = leitura.contagem >= 0 && !m_contado;
    if (!leitura.completa) {
        // Stopped: the rows read, not the count of the list.
        m_total = int(m_linhas.size());
        m_contado = false;
    } else {
        m_total = int(m_linhas.size());
        m_contado = true;
        if (leitura.contagem >= 0)
            m_totalConsulta = leitura.contagem;
    }
    emit LeituraConcluida(QString());
    if (contagemNova)
        emit TotalContado();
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
    m_versoes.clear();
    DescartarVersoes();
    m_campos.clear();
    m_fim = true;
    m_restoPorLer = false;
    m_total = 0;
    m_sql = sql;
    m_limite = std::max(0, limite);
    m_bancoVersoes = &banco;
    try {
        QSqlDatabase db = banco.Conexao();
        if (!db.isOpen())
            throw ESqlFalha(QStringLiteral("banco de dados não conectado"));
        if (!sql.Texto.isEmpty()) {
            const TSqlParametros pagina =
                primeiras ? primeiras(m_limite > 0 ? std::min(m_limite, TAMANHO_PAGINA) : TAMANHO_PAGINA)
                          : TSqlParametros();
            // Behind another user's lock on the table (a schema change, a
            // VACUUM FULL) the read waits a fraction of a second at a time,
            // the window answering between tries and telling the wait.
            std::unique_ptr<TDLeituraLinhas> leitura;
            // Rows read at once, in a snapshot the fingerprints' worker takes
            // while the rows are read (a fresh read of its own each try), and
            // is then given their identifiers.
            const bool noInstantaneo = VersoesNoInstantaneo(banco) && (m_limite > 0 || !pagina.Texto.isEmpty());
            if (noInstantaneo) {
                m_configuracaoVersoes = std::make_shared<const TConfiguracaoBanco>(banco.Configuracao());
                // The rows' read given up just now ends first (cancelled).
                AguardarVersoes({}, true);
            }
            std::shared_ptr<TLeituraVersoes> versoes;
            ComEsperaBloqueio(banco, [&] {
                if (!noInstantaneo) {
                    leitura = LerPrimeiraPagina(banco, pagina);
                    if (!leitura)
                        leitura = AbrirLeituraLista(banco, sql, m_limite);
                    return;
                }
                if (versoes) {
                    // The try before waited for another user's lock: its
                    // snapshot goes with it.
                    DescartarVersoes();
                    AguardarVersoes({}, true);
                }
                versoes = IniciarLeituraVersoes({});
                NaLeituraExportada(banco, [&](const QString &instantanea) {
                    versoes->EntregarInstantanea(instantanea);
                    leitura = LerPrimeiraPagina(banco, pagina);
                    if (!leitura)
                        leitura = AbrirLeituraLista(banco, sql, m_limite);
                    QList<QVariantList> antecipadas;
                    const int n = LerLinhas(*leitura, antecipadas, LINHAS_MESMO_INSTANTANEO);
                    const TVetorPersistenteID ids = IdentificadoresDasLinhas(antecipadas);
                    leitura = std::make_unique<TLinhasAntecipadas>(std::move(leitura), std::move(antecipadas),
                                                                    n < LINHAS_MESMO_INSTANTANEO);
                    versoes->Identificar(ids);
                    // Taken already, as a rule: the worker waited for nothing else.
                    if (versoes->AguardarImportacao())
                        m_linhasNoInstantaneo = int(ids.size());
                });
            });
            m_campos = leitura->Colunas();
            m_leitura = std::move(leitura);
            m_banco = &banco;
            m_fim = false;
        }
    } catch (...) {
        // The fingerprints' worker waiting for rows that never came.
        DescartarVersoes();
        m_leitura.reset();
        m_banco = nullptr;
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
    if (m_restoPorLer && !m_linhas.isEmpty() && !ContinuarAposPrimeiraPagina())
        return;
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
        perdida = true;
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
        emit LeituraInterrompida(erro, perdida);
        return;
    }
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
    if (!m_leitorVersoes || !m_bancoVersoes)
        return;
    TVetorPersistenteID ids;
    for (int i = std::max(linha, m_linhasNoInstantaneo); i < m_linhas.size(); ++i)
        ids << RegistroID(i);
    if (ids.isEmpty())
        return;
    if (VersoesEmSegundoPlano) {
        // Captured here, on the model's thread, for the worker's connection.
        m_configuracaoVersoes = std::make_shared<const TConfiguracaoBanco>(m_bancoVersoes->Configuracao());
        m_versoesPendentes << ids;
        IniciarVersoes();
        return;
    }
    LerVersoesAgora(ids);
}

void TModeloConsulta::LerVersoesAgora(const TVetorPersistenteID &ids)
{
    try {
        const TVersoesRegistros lidas = m_leitorVersoes(*m_bancoVersoes, ids);
        for (auto it = lidas.cbegin(); it != lidas.cend(); ++it)
            m_versoes.insert(it.key(), it.value());
    } catch (const std::exception &e) {
        // The rows stay; the commands on them check only what they can.
        qWarning("fingerprints of the list not read: %s", e.what());
    }
}

bool TModeloConsulta::VersoesEmSegundoPlanoPara(const TDBanco &banco)
{
    const TDDriver *driver = banco.Driver();
    return driver && driver->ContaDoServidor();
}

bool TModeloConsulta::VersoesNoInstantaneo(const TDBanco &banco) const
{
    const TDDriver *driver = banco.Driver();
    return VersoesEmSegundoPlano && m_leitorVersoes && driver && driver->CompartilhaInstantaneo();
}

bool TModeloConsulta::LendoVersoes() const
{
    return m_trabalhoVersoes->Rodando() || !m_versoesPendentes.isEmpty();
}

std::shared_ptr<TLeituraVersoes> TModeloConsulta::IniciarLeituraVersoes(const TVetorPersistenteID &ids)
{
    auto leitura = std::make_shared<TLeituraVersoes>();
    if (!ids.isEmpty())
        leitura->Entregar(ids);
    m_leituraVersoes = leitura;
    m_versoesColhidas = 0;
    const TLeitorVersoes leitor = m_leitorVersoes;
    const std::shared_ptr<const TConfiguracaoBanco> configuracao = m_configuracaoVersoes;
    const std::shared_ptr<TDConexaoMantida> conexao = m_conexaoVersoes;
    const std::shared_ptr<TCancelamentoTrabalho> cancelamento = m_cancelamentoVersoes;
    m_trabalhoVersoes->Iniciar([leitura, leitor, configuracao, conexao, cancelamento](TAcompanhamento &a) {
        LerVersoesNoTrabalhador(*conexao, *configuracao, leitor, *cancelamento, a, *leitura);
    });
    // One connection per start: the worker's end arrives once, unless
    // AguardarVersoes or DescartarVersoes waited for it.
    disconnect(m_trabalhoVersoes, &TTrabalhador::Terminou, this, nullptr);
    connect(m_trabalhoVersoes, &TTrabalhador::Terminou, this, [this, leitura] { VersoesLidas(leitura); });
    return leitura;
}

void TModeloConsulta::IniciarVersoes()
{
    if (m_trabalhoVersoes->Rodando() || m_versoesPendentes.isEmpty())
        return;
    if (!m_configuracaoVersoes || !m_leitorVersoes) {
        m_versoesPendentes.clear();
        return;
    }
    IniciarLeituraVersoes(std::exchange(m_versoesPendentes, {}));
}

void TModeloConsulta::ColherVersoes()
{
    if (!m_leituraVersoes)
        return;
    TVersoesRegistros lidas;
    m_versoesColhidas = m_leituraVersoes->Colher(lidas);
    for (auto it = lidas.cbegin(); it != lidas.cend(); ++it)
        if (!m_versoesAvisadas.contains(it.key()))
            m_versoes.insert(it.key(), it.value());
}

void TModeloConsulta::VersoesLidas(const std::shared_ptr<TLeituraVersoes> &leitura)
{
    if (leitura && leitura == m_leituraVersoes) {
        ColherVersoes();
        if (!m_trabalhoVersoes->Erro().isEmpty())
            // The rows stay; the commands on them check only what they can.
            qWarning("fingerprints of the list not read: %s", qPrintable(m_trabalhoVersoes->Erro()));
        m_leituraVersoes.reset();
        m_versoesColhidas = 0;
    } else if (leitura && leitura == m_leituraDescartada) {
        m_leituraDescartada.reset();
        m_reenvioCancelamento->stop();
    }
    IniciarVersoes();
    if (!LendoVersoes())
        emit VersoesGuardadas();
}

void TModeloConsulta::DescartarVersoes()
{
    m_versoesPendentes.clear();
    m_versoesAvisadas.clear();
    m_linhasNoInstantaneo = 0;
    if (m_leituraVersoes) {
        m_leituraVersoes->Abandonar();
        if (m_trabalhoVersoes->Rodando()) {
            // A read behind another user's lock ends now, not with the lock.
            m_trabalhoVersoes->Parar();
            m_cancelamentoVersoes->PedirCancelamento();
            m_leituraDescartada = m_leituraVersoes;
            m_reenvioCancelamento->start();
        }
    }
    m_leituraVersoes.reset();
    m_versoesColhidas = 0;
}

namespace {

// How long the model's thread waits for the fingerprints' worker at a time
// before the window's events are let through (the wait told).
constexpr qint64 FATIA_ESPERA_VERSOES_MS = 100;

}  // namespace

void TModeloConsulta::AguardarVersoes(const TVetorPersistenteID &ids, bool trabalhadorLivre)
{
    // Some of ids still on their way (read or waiting to be); or the worker
    // still running.
    const auto faltam = [&] {
        ColherVersoes();
        if (trabalhadorLivre)
            return m_trabalhoVersoes->Rodando();
        if (!LendoVersoes())
            return false;
        QSet<double> emCurso(m_versoesPendentes.cbegin(), m_versoesPendentes.cend());
        if (m_leituraVersoes)
            for (double id : m_leituraVersoes->Restantes(m_versoesColhidas))
                emCurso.insert(id);
        for (double id : ids)
            if (emCurso.contains(id))
                return true;
        return false;
    };
    TDEsperaBloqueio *espera = m_bancoVersoes ? m_bancoVersoes->EsperaBloqueio() : nullptr;
    struct TFim {
        TDEsperaBloqueio *espera;
        bool esperou = false;
        ~TFim()
        {
            if (esperou)
                espera->FimDaEspera();
        }
    } fim{espera};
    QElapsedTimer relogio;
    relogio.start();
    qint64 atendido = 0;  // when the events last went through
    while (faltam()) {
        if (!m_trabalhoVersoes->Rodando()) {
            // Waiting to start (the worker was busy).
            IniciarVersoes();
            if (!m_trabalhoVersoes->Rodando())
                return;
            continue;
        }
        // The read on the worker: the rows' own, or one given up.
        const std::shared_ptr<TLeituraVersoes> leitura = m_leituraVersoes ? m_leituraVersoes : m_leituraDescartada;
        if (!leitura || leitura->Terminada()) {
            m_trabalhoVersoes->Esperar();
            VersoesLidas(leitura);
            continue;
        }
        const qint64 resta = FATIA_ESPERA_VERSOES_MS - (relogio.elapsed() - atendido);
        if (resta > 0) {
            leitura->AguardarMudanca(leitura == m_leituraVersoes ? m_versoesColhidas : -1, resta);
            continue;
        }
        atendido = relogio.elapsed();
        if (leitura == m_leituraDescartada)
            m_cancelamentoVersoes->PedirCancelamento();
        if (!espera)
            continue;
        fim.esperou = true;
        if (!espera->Aguardando(atendido))
            throw EParadaPedida();
    }
}

TVersoesRegistros TModeloConsulta::Versoes(const TVetorPersistenteID &ids)
{
    AguardarVersoes(ids);
    TVersoesRegistros r;
    for (double id : ids) {
        const auto it = m_versoes.constFind(id);
        if (it != m_versoes.cend())
            r.insert(id, it.value());
    }
    return r;
}

void TModeloConsulta::AtualizarVersoes(TDBanco &banco, const TVetorPersistenteID &ids, const TVersoesRegistros &versoes)
{
    if (!m_leitorVersoes)
        return;
    ColherVersoes();
    // The records of the list's rows: with a fingerprint kept, or one on its way.
    QSet<double> emCurso(m_versoesPendentes.cbegin(), m_versoesPendentes.cend());
    if (m_leituraVersoes)
        for (double id : m_leituraVersoes->Restantes(m_versoesColhidas))
            emCurso.insert(id);
    TVetorPersistenteID reler;
    for (double id : ids) {
        if (!m_versoes.contains(id) && !emCurso.contains(id))
            continue;
        const auto dada = versoes.constFind(id);
        if (dada != versoes.cend() && !dada.value().isEmpty()) {
            m_versoes.insert(id, dada.value());
            m_versoesAvisadas.insert(id);
        } else
            reler << id;
    }
    if (reler.isEmpty())
        return;
    if (VersoesEmSegundoPlano && m_configuracaoVersoes) {
        // After those on their way, which are older.
        for (double id : reler)
            m_versoesAvisadas.remove(id);
        m_versoesPendentes << reler;
        IniciarVersoes();
        return;
    }
    try {
        const TVersoesRegistros lidas = m_leitorVersoes(banco, reler);
        for (auto it = lidas.cbegin(); it != lidas.cend(); ++it)
            m_versoes.insert(it.key(), it.value());
    } catch (const std::exception &e) {
        qWarning("fingerprints of the list not read again: %s", e.what());
    }
}

void TModeloConsulta::LerTudo()
{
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
