#include "shell/logic/LeituraServidorLista.h"

#include "core/Acompanhamento.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DDriver.h"
#include "data/DLeituraLinhas.h"
#include "data/ExcecoesDados.h"
#include "data/ModoLeitura.h"
#include "data/Transacao.h"
#include "core/EsperaEmFatias.h"
#include "core/EstadoCompartilhado.h"
#include "core/ItemConsulta.h"
#include "core/Trabalhador.h"
#include "shell/logic/CancelamentoTrabalho.h"
#include "shell/logic/TrabalhoConectado.h"

#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <deque>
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
        } else if (pedido.porChave)
            leitura.porChave = true;
        else if (pular < pedido.teto)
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
            leitura.porChave = false;
            LerOrdemNoInstantaneo(banco, pedido, leitor, cancelamento, a, leitura, entregar);
            leitura.lidas = leitura.substituir ? leitura.linhas.size() : leitura.pagina + leitura.linhas.size();
            leitura.prontas.Mudar([](bool &p) { p = true; });
        }
        if ((!leitura.completa && !leitura.porChave) || leitura.contagem >= 0)
            return;
        if (leitura.completa && leitura.lidas < pedido.teto)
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

// ---- A list read by key ----------------------------------------------------------------

namespace ListaServidor {

QList<QPair<QString, int>> ChavesDaLista(const QList<QPair<QString, int>> &ordem)
{
    QList<QPair<QString, int>> chaves;
    for (const QPair<QString, int> &o : ordem) {
        if (o.second != TBItemConsulta::ORDEM_CRESCENTE && o.second != TBItemConsulta::ORDEM_DECRESCENTE)
            continue;
        const QString campo = o.first.trimmed();
        chaves << qMakePair(campo, o.second);
        if (campo.compare(QLatin1String("RegistroID"), Qt::CaseInsensitive) == 0)
            return chaves;
    }
    chaves << qMakePair(QStringLiteral("RegistroID"), int(TBItemConsulta::ORDEM_CRESCENTE));
    return chaves;
}

TSqlParametros ComandoDepoisDe(const TListaPorChave &lista, const QVariantList &depoisDe)
{
    const QList<QPair<QString, int>> chaves = ChavesDaLista(lista.ordem);
    const auto coluna = [](const QString &campo) { return QStringLiteral("L.") + campo; };
    TSqlParametros r{QStringLiteral("SELECT * FROM (") + lista.base.Texto + QStringLiteral(") L"),
                     lista.base.Parametros};
    if (!depoisDe.isEmpty()) {
        // After the row: after it in one key, equal to it in those before.
        QStringList alternativas;
        QVariantList valores;
        QStringList iguais;
        QVariantList valoresIguais;
        for (qsizetype i = 0; i < chaves.size() && i < depoisDe.size(); ++i) {
            const QString c = coluna(chaves.at(i).first);
            const QVariant &v = depoisDe.at(i);
            const bool decrescente = chaves.at(i).second == TBItemConsulta::ORDEM_DECRESCENTE;
            QString depois;
            if (v.isNull())
                depois = decrescente ? c + QStringLiteral(" IS NOT NULL") : QString();
            else
                depois = decrescente ? c + QStringLiteral(" < ?")
                                     : QStringLiteral("(") + c + QStringLiteral(" > ? OR ") + c + QStringLiteral(" IS NULL)");
            if (!depois.isEmpty()) {
                alternativas << (iguais + QStringList{depois}).join(QStringLiteral(" AND "));
                valores << valoresIguais;
                if (!v.isNull())
                    valores << v;
            }
            iguais << (v.isNull() ? c + QStringLiteral(" IS NULL") : c + QStringLiteral(" = ?"));
            if (!v.isNull())
                valoresIguais << v;
        }
        // A bound of the first key, which an index of it serves as a range.
        QString limite;
        const QVariant &primeiro = depoisDe.constFirst();
        const QString c = coluna(chaves.constFirst().first);
        if (!primeiro.isNull()) {
            limite = chaves.constFirst().second == TBItemConsulta::ORDEM_DECRESCENTE
                ? c + QStringLiteral(" <= ?")
                : QStringLiteral("(") + c + QStringLiteral(" >= ? OR ") + c + QStringLiteral(" IS NULL)");
            r.Parametros << primeiro;
        }
        r.Texto += QStringLiteral(" WHERE ");
        if (!limite.isEmpty())
            r.Texto += limite + QStringLiteral(" AND ");
        r.Texto += alternativas.isEmpty() ? QStringLiteral("1 = 0")
                                          : QStringLiteral("((") + alternativas.join(QStringLiteral(") OR (")) +
                                                QStringLiteral("))");
        r.Parametros << valores;
    }
    QStringList ordem;
    for (const QPair<QString, int> &k : chaves)
        ordem << coluna(k.first) +
                     (k.second == TBItemConsulta::ORDEM_DECRESCENTE ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    r.Texto += QStringLiteral(" ORDER BY ") + ordem.join(QStringLiteral(", "));
    return r;
}

}  // namespace ListaServidor

void TPaginaLista::Acrescentar(TPaginaLista &&seguinte)
{
    if (colunas.isEmpty())
        colunas = std::move(seguinte.colunas);
    linhas.append(std::move(seguinte.linhas));
    versoes.insert(seguinte.versoes);
    semVersoes << seguinte.semVersoes;
    if (!seguinte.erroVersoes.isEmpty())
        erroVersoes = seguinte.erroVersoes;
    fim = seguinte.fim;
    erro = seguinte.erro;
    sessaoEncerrada = seguinte.sessaoEncerrada;
    parada = seguinte.parada;
}

QString ListaServidor::MensagemSessaoEncerrada(const QString &erro)
{
    return QStringLiteral("O servidor encerrou a sessão que lia a lista (%1); atualize a lista.").arg(erro);
}

// ---- The reader of a list without a limit ----------------------------------------------

using namespace ListaServidor;

namespace {

// The pages read ahead, shared by the window's thread and the reader's.
struct TFilaPaginas {
    std::deque<TPaginaLista> prontas;
    bool parar = false;   // the window's: the list goes
    bool lendo = false;   // the reader reads (not waiting for the window)
    bool acabou = false;  // the reader's: no page after those ready
    // The reader's: idle, it reads the next page only once asked.
    bool suspensa = false;
    // The window's: pages asked for so far, and whether it waits for one
    // now (either keeps the reader from suspending).
    int pedidos = 0;
    bool pedida = false;
};

// The reader's work on one list, on its thread: a page read ahead of the
// window at a time, through a cursor in a snapshot kept while the window
// asks; its transaction ended once the window has been idle, or the list
// is at its end.
class TServicoLista {
public:
    TServicoLista(TDConexaoMantida &conexao, TCancelamentoTrabalho &cancelamento, TAcompanhamento &a,
                  TEstadoCompartilhado<TFilaPaginas> &fila, const TLeituraServidorLista::TPedido &pedido)
        : m_conexao(conexao), m_cancelamento(cancelamento), m_a(a), m_fila(fila), m_pedido(pedido),
          m_depoisDe(pedido.depoisDe)
    {
        for (double id : pedido.mostrados)
            m_vistos.insert(id);
        m_porChave = !m_depoisDe.isEmpty() || m_vistos.isEmpty();
    }
    ~TServicoLista()
    {
        try {
            Encerrar();
        } catch (...) {
        }
    }
    TServicoLista(const TServicoLista &) = delete;
    TServicoLista &operator=(const TServicoLista &) = delete;

    void Servir();

private:
    // The next page, its failure in it; a session the server ended is
    // taken up once on a new one.
    TPaginaLista LerPagina();
    void LerNaInstantanea(TPaginaLista &pagina);
    // The first page through its own statement (the cursor opens after it),
    // and a page from the cursor: the last row read.
    QVariantList LerPrimeiraPagina(TPaginaLista &pagina);
    QVariantList LerDoCursor(TPaginaLista &pagina);
    void LerVersoes(TPaginaLista &pagina);
    // The transaction ends, its cursor first (rows read stay read).
    void Encerrar();
    // The window idle (pedidos: its requests so far): Encerrar, the page
    // read ahead dropped.
    void Suspender(int pedidos);
    // The connection was found gone: nothing of it is used again.
    void Perdida();

    TDConexaoMantida &m_conexao;
    TCancelamentoTrabalho &m_cancelamento;
    TAcompanhamento &m_a;
    TEstadoCompartilhado<TFilaPaginas> &m_fila;
    const TLeituraServidorLista::TPedido &m_pedido;
    TDBanco *m_banco = nullptr;
    std::optional<TCancelamentoTrabalho::TCancelavel> m_cancelavel;
    std::unique_ptr<TDLeituraLinhas> m_cursor;
    bool m_transacao = false;
    bool m_primeira = true;
    // The keys of the last row read (empty: none yet), the records given,
    // and whether the rows after the last one are found by its keys (else
    // the cursor is kept to the end: its transaction is never ended idle).
    QVariantList m_depoisDe;
    QSet<double> m_vistos;
    bool m_porChave = true;
    QStringList m_colunas;
    // The page handed over last (its records, and the keys read before it).
    TVetorPersistenteID m_pronta;
    QVariantList m_depoisDeAntes;
};

void TServicoLista::Servir()
{
    for (;;) {
        // The page ready is taken, or the list goes; with the transaction
        // open, at most the idle bound.
        bool parar = false;
        // The window's requests as the wait begins: one during it keeps the
        // reader from suspending.
        int pedidos = 0;
        m_fila.Mudar([&](TFilaPaginas &f) {
            f.lendo = false;
            pedidos = f.pedidos;
        });
        const bool vez = m_fila.AguardarELer(
            [](const TFilaPaginas &f) { return f.parar || (f.prontas.empty() && !f.suspensa); },
            [&](TFilaPaginas &f) {
                parar = f.parar;
                // A page to read (not the idle bound's end).
                f.lendo = !parar && f.prontas.empty() && !f.suspensa;
            },
            m_transacao && m_porChave ? m_pedido.ocioMs : -1);
        if (parar)
            return;
        if (!vez) {
            Suspender(pedidos);
            continue;
        }
        m_a.VerificarParada();
        const QVariantList antes = m_depoisDe;
        TPaginaLista pagina = LerPagina();
        const bool ultima = pagina.fim || !pagina.erro.isEmpty();
        if (ultima)
            Encerrar();
        m_depoisDeAntes = antes;
        m_pronta = IdentificadoresDasLinhas(pagina.linhas);
        m_fila.Mudar([&](TFilaPaginas &f) {
            f.prontas.push_back(std::move(pagina));
            f.acabou = ultima;
        });
        if (ultima)
            return;
    }
}

void TServicoLista::Suspender(int pedidos)
{
    // Idle: the snapshot ends, and the page read ahead in it goes too: the
    // rows after those the window took come from a new snapshot, once it
    // asks for them. The window asking meanwhile takes the page read ahead.
    Encerrar();
    bool descartada = false;
    m_fila.Mudar([&](TFilaPaginas &f) {
        if (f.pedidos != pedidos || f.pedida)
            return;
        if (!f.prontas.empty()) {
            f.prontas.pop_back();
            descartada = true;
        }
        f.suspensa = true;
    });
    if (!descartada)
        return;
    m_depoisDe = m_depoisDeAntes;
    for (double id : std::as_const(m_pronta))
        m_vistos.remove(id);
}

TPaginaLista TServicoLista::LerPagina()
{
    for (int tentativa = 0;; ++tentativa) {
        TPaginaLista pagina;
        try {
            LerNaInstantanea(pagina);
            return pagina;
        } catch (const EDConexaoPerdida &e) {
            // The server ended the session (its snapshot with it), or went
            // away: a new one reads on after the last row read.
            Perdida();
            if (tentativa == 0)
                continue;
            pagina = TPaginaLista();
            pagina.erro = e.Mensagem();
            pagina.sessaoEncerrada = true;
            return pagina;
        } catch (const EParadaPedida &) {
            throw;
        } catch (const TExcecao &e) {
            if (m_a.PararPedido())
                throw EParadaPedida();
            Encerrar();
            pagina = TPaginaLista();
            pagina.erro = e.Mensagem();
            pagina.sessaoEncerrada = tentativa > 0;
            return pagina;
        }
    }
}

void TServicoLista::LerNaInstantanea(TPaginaLista &pagina)
{
    if (!m_banco) {
        // A log-in when none is kept (a thread let go if it takes long).
        m_banco = &m_conexao.Banco(m_pedido.configuracao);
        m_cancelavel.emplace(m_cancelamento, *m_banco);
        m_a.VerificarParada();
    }
    // The last row read (given or not): the next page starts after it.
    QVariantList ultima;
    if (!m_cursor) {
        if (!m_transacao) {
            m_banco->IniciarLeituraInstantanea();
            m_transacao = true;
        }
        if (m_primeira && m_depoisDe.isEmpty() && !m_pedido.pagina.Texto.isEmpty())
            ultima = LerPrimeiraPagina(pagina);
        else {
            const TCancelamentoTrabalho::TCancelavel::TComando comando(m_cancelamento);
            m_cursor = AbrirLeituraLista(*m_banco, ComandoDepoisDe(m_pedido.lista, m_porChave ? m_depoisDe
                                                                                             : QVariantList()));
            m_colunas = m_cursor->Colunas();
        }
    }
    if (m_cursor)
        ultima = LerDoCursor(pagina);
    pagina.colunas = m_colunas;
    LerVersoes(pagina);
    // The page is read: what it gave counts from now on (a page that
    // failed is read again whole).
    m_primeira = false;
    for (const QVariantList &linha : std::as_const(pagina.linhas))
        m_vistos.insert(linha.value(0).toDouble());
    if (!ultima.isEmpty() && m_porChave) {
        m_depoisDe = TLeituraServidorLista::ChavesDaLinha(m_pedido.lista, m_colunas, ultima);
        // A key not among the columns: the cursor reads on to the end, the
        // rows given passed over.
        m_porChave = !m_depoisDe.isEmpty();
    }
}

QVariantList TServicoLista::LerPrimeiraPagina(TPaginaLista &pagina)
{
    const int n = m_pedido.linhasPagina;
    const TCancelamentoTrabalho::TCancelavel::TComando comando(m_cancelamento);
    std::unique_ptr<TDLeituraLinhas> leitura =
        AbrirLeituraLista(*m_banco, m_pedido.pagina, 0, TLeituraLista::PaginaCortada);
    m_colunas = leitura->Colunas();
    const int lidas = LerLinhas(*leitura, pagina.linhas, n);
    pagina.fim = lidas < n;
    return pagina.linhas.isEmpty() ? QVariantList() : pagina.linhas.constLast();
}

QVariantList TServicoLista::LerDoCursor(TPaginaLista &pagina)
{
    const int n = m_pedido.linhasPagina;
    QVariantList ultima;
    while (pagina.linhas.size() < n) {
        QList<QVariantList> bloco;
        const int pedidas = n - int(pagina.linhas.size());
        int lidas = 0;
        {
            const TCancelamentoTrabalho::TCancelavel::TComando comando(m_cancelamento);
            lidas = LerLinhas(*m_cursor, bloco, pedidas);
        }
        if (!bloco.isEmpty())
            ultima = bloco.constLast();
        for (QVariantList &linha : bloco) {
            // A record given before (moved since past the last row given)
            // is not given again.
            if (m_vistos.contains(linha.value(0).toDouble()))
                continue;
            pagina.linhas << std::move(linha);
        }
        if (lidas < pedidas) {
            pagina.fim = true;
            break;
        }
    }
    return ultima;
}

void TServicoLista::LerVersoes(TPaginaLista &pagina)
{
    if (!m_pedido.leitor || pagina.linhas.isEmpty())
        return;
    const TVetorPersistenteID ids = IdentificadoresDasLinhas(pagina.linhas);
    try {
        const TCancelamentoTrabalho::TCancelavel::TComando comando(m_cancelamento);
        pagina.versoes = m_pedido.leitor(*m_banco, ids);
    } catch (const EDConexaoPerdida &) {
        throw;
    } catch (const EParadaPedida &) {
        throw;
    } catch (const std::exception &e) {
        if (m_a.PararPedido())
            throw EParadaPedida();
        // The rows stay; the commands on them are refused. The statement
        // spoiled the transaction: the rows after come from a new one.
        pagina.semVersoes = ids;
        pagina.erroVersoes = MensagemDaExcecao(e);
        if (m_porChave)
            Encerrar();
    }
}

void TServicoLista::Encerrar()
{
    // The cursor goes first: one left open past its transaction would be
    // kept by the server, which then reads every row left for it.
    m_cursor.reset();
    if (!std::exchange(m_transacao, false) || !m_banco)
        return;
    try {
        if (m_banco->ConexaoPerdida())
            m_banco->CancelarTransacao();
        else
            m_banco->ConfirmarTransacao();
    } catch (const TExcecao &e) {
        // Rolled back: it only read (a statement the list's stop cancelled
        // spoils it, as it should).
        if (!m_a.PararPedido())
            qWarning("snapshot of the list not ended: %s", qPrintable(e.Mensagem()));
    }
}

void TServicoLista::Perdida()
{
    m_cursor.reset();
    if (m_banco && m_transacao) {
        try {
            m_banco->CancelarTransacao();
        } catch (...) {
        }
    }
    m_transacao = false;
    m_cancelavel.reset();
    m_banco = nullptr;
}

}  // namespace

struct TLeituraServidorLista::TEstado {
    TEstadoCompartilhado<TFilaPaginas> fila;
};

TLeituraServidorLista::TLeituraServidorLista() : m_trabalho(std::make_unique<TTrabalhoConectado>(nullptr)) {}

TLeituraServidorLista::~TLeituraServidorLista()
{
    Encerrar();
}

QVariantList TLeituraServidorLista::ChavesDaLinha(const TListaPorChave &lista, const QStringList &colunas,
                                                  const QVariantList &linha)
{
    QVariantList valores;
    for (const QPair<QString, int> &chave : ChavesDaLista(lista.ordem)) {
        qsizetype k = -1;
        for (qsizetype c = 0; c < colunas.size() && k < 0; ++c)
            if (colunas.at(c).compare(chave.first, Qt::CaseInsensitive) == 0)
                k = c;
        if (k < 0 || k >= linha.size())
            return {};
        valores << linha.at(k);
    }
    return valores;
}

void TLeituraServidorLista::Iniciar(const TPedido &pedido)
{
    Parar();
    m_estado = std::make_shared<TEstado>();
    m_trabalho->Trabalhador().Iniciar([estado = m_estado, pedido, conexao = m_trabalho->Conexao(),
                                       cancelamento = m_trabalho->Cancelamento()](TAcompanhamento &a) {
        // However it ends, the window waiting for a page hears of it.
        struct TFim {
            TEstadoCompartilhado<TFilaPaginas> &fila;
            ~TFim()
            {
                fila.Mudar([](TFilaPaginas &f) {
                    f.acabou = true;
                    f.lendo = false;
                });
            }
        } fim{estado->fila};
        try {
            TServicoLista(*conexao, *cancelamento, a, estado->fila, pedido).Servir();
        } catch (const EParadaPedida &) {
            throw;
        } catch (const std::exception &e) {
            // A failure outside a page's read (the log-in's is one).
            TPaginaLista falha;
            falha.erro = MensagemDaExcecao(e);
            estado->fila.Mudar([&](TFilaPaginas &f) { f.prontas.push_back(std::move(falha)); });
        }
    });
}

TPaginaLista TLeituraServidorLista::Tomar(TAvisoEspera *espera, int linhas)
{
    TPaginaLista r;
    do {
        TPaginaLista pagina = TomarPagina(espera);
        r.Acrescentar(std::move(pagina));
    } while (r.linhas.size() < linhas && !r.fim && r.erro.isEmpty());
    return r;
}

TPaginaLista TLeituraServidorLista::TomarPagina(TAvisoEspera *espera)
{
    const std::shared_ptr<TEstado> estado = m_estado;
    TPaginaLista pagina;
    if (!estado) {
        pagina.fim = true;
        return pagina;
    }
    // The reader, idle, reads on now, and keeps the page it has for this.
    estado->fila.Mudar([](TFilaPaginas &f) {
        f.suspensa = false;
        f.pedida = true;
        ++f.pedidos;
    });
    const auto atendida = qScopeGuard([&] { estado->fila.Mudar([](TFilaPaginas &f) { f.pedida = false; }); });
    try {
        AguardarEmFatias(espera, [&](qint64 ms) {
            return estado->fila.AguardarELer(
                [](const TFilaPaginas &f) { return !f.prontas.empty() || f.acabou; }, [](const TFilaPaginas &) {}, ms);
        });
    } catch (const EParadaPedida &e) {
        // "Parar": the list stops where it is.
        Parar(espera);
        pagina.erro = e.Mensagem();
        pagina.parada = true;
        return pagina;
    }
    bool acabou = false;
    estado->fila.Mudar([&](TFilaPaginas &f) {
        f.pedida = false;
        if (f.prontas.empty()) {
            pagina.fim = true;
        } else {
            pagina = std::move(f.prontas.front());
            f.prontas.pop_front();
            // The reader reads the next one now.
            f.lendo = !f.acabou;
        }
        acabou = f.acabou && f.prontas.empty();
    });
    if (acabou && m_estado == estado)
        m_estado.reset();
    return pagina;
}

bool TLeituraServidorLista::Ativa() const
{
    return m_estado != nullptr;
}

bool TLeituraServidorLista::Lendo() const
{
    if (!m_estado)
        return false;
    return m_estado->fila.Ler([](const TFilaPaginas &f) { return f.lendo; });
}

void TLeituraServidorLista::Parar(TAvisoEspera *espera)
{
    if (const std::shared_ptr<TEstado> estado = std::exchange(m_estado, nullptr))
        estado->fila.Mudar([](TFilaPaginas &f) { f.parar = true; });
    m_trabalho->Parar(espera);
}

void TLeituraServidorLista::Encerrar(TAvisoEspera *espera)
{
    Parar(espera);
    m_trabalho->Encerrar(espera);
}
