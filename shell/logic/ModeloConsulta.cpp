#include "shell/logic/ModeloConsulta.h"

#include "core/Acompanhamento.h"
#include "core/Constantes.h"
#include "core/EsperaEmFatias.h"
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
#include "shell/logic/LeituraServidorLista.h"
#include "shell/logic/LeituraVersoes.h"
#include "shell/logic/TrabalhoConectado.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QScopeGuard>
#include <atomic>
#include <memory>
#include <optional>
#include <utility>

#include <algorithm>

using namespace ListaServidor;

static_assert(TModeloConsulta::TAMANHO_PAGINA == LINHAS_PAGINA);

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

}  // namespace
TModeloConsulta::TModeloConsulta(QObject *parent)
    : QAbstractTableModel(parent), m_trabalho(std::make_unique<TTrabalhoConectado>(this)),
      m_lista(std::make_unique<TLeituraServidorLista>()),
      m_dono(std::make_shared<TEstadoCompartilhado<TModeloConsulta *>>())
{
    m_dono->Mudar([this](TModeloConsulta *&m) { m = this; });
    m_versoes = new TLeituraVersoes(this);
    connect(m_versoes, &TLeituraVersoes::Guardadas, this, &TModeloConsulta::VersoesGuardadas);
    connect(m_versoes, &TLeituraVersoes::Falharam, this, &TModeloConsulta::VersoesNaoLidas);
    LigarAcompanhamento();
}

void TModeloConsulta::LigarAcompanhamento()
{
    connect(&Contador().Acompanhamento(), &TAcompanhamento::LegendaMudou, this, [this] { emit LegendaMudou(); });
}

TAvisoEspera *TModeloConsulta::Espera() const
{
    return m_versoes->Banco() ? m_versoes->Banco()->EsperaBloqueio() : nullptr;
}

void TModeloConsulta::PararTrabalho()
{
    // A first page on its way from the task stopped is not taken.
    ++m_geracaoOrdem;
    m_leituraResto.reset();
    // A worker still logging in is let go: its feedback object with it.
    if (m_trabalho->Parar(Espera()))
        LigarAcompanhamento();
}

TModeloConsulta::~TModeloConsulta()
{
    m_dono->Mudar([](TModeloConsulta *&m) { m = nullptr; });
    EncerrarTrabalhos();
}

void TModeloConsulta::EncerrarTrabalhos()
{
    PararTrabalho();
    m_versoes->Encerrar();
    m_trabalho->Encerrar(Espera());
    FecharLeitura();
    m_lista->Encerrar(Espera());
}

void TModeloConsulta::PedirParada()
{
    if (!m_trabalho->Rodando())
        return;
    Contador().Parar();
    m_trabalho->Cancelamento()->Cancelar();
}

bool TModeloConsulta::Contando() const
{
    return m_trabalho->Rodando();
}

bool TModeloConsulta::TrabalhadorEmComando() const
{
    return m_trabalho->Cancelamento()->EmComando();
}

TTrabalhador &TModeloConsulta::Contador()
{
    return m_trabalho->Trabalhador();
}

bool TModeloConsulta::LendoLista() const
{
    return m_lista->Lendo();
}

void TModeloConsulta::DefinirListaPorChave(const TListaPorChave &lista)
{
    m_porChave = lista;
    m_temPorChave = true;
}

TListaPorChave TModeloConsulta::ListaPorChave() const
{
    return m_temPorChave ? m_porChave : TListaPorChave{m_sql, {}};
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
    PararLeitor();
}

void TModeloConsulta::PararLeitor()
{
    ++m_geracaoLista;
    m_peloLeitor = false;
    m_lista->Parar(Espera());
}

bool TModeloConsulta::JanelaPerdida()
{
    TDBanco *janela = m_versoes->Banco();
    if (!janela || janela->ConexaoPerdida())
        return true;
    // The server gone, or only the list's session: a statement of the
    // window's own tells, and marks that connection lost when it is.
    try {
        TDConsulta(*janela).Abrir(QStringLiteral("SELECT CURRENT_TIMESTAMP"));
    } catch (const EDConexaoPerdida &) {
        return true;
    } catch (const TExcecao &) {
    }
    return janela->ConexaoPerdida();
}

void TModeloConsulta::IniciarLeitor(TDBanco &banco, const TSqlParametros &pagina, const QVariantList &depoisDe,
                                    const TVetorPersistenteID &mostrados)
{
    TLeituraServidorLista::TPedido pedido;
    pedido.configuracao = banco.Configuracao();
    pedido.lista = ListaPorChave();
    pedido.pagina = pagina;
    pedido.depoisDe = depoisDe;
    pedido.mostrados = mostrados;
    pedido.leitor = m_versoes->Leitor();
    pedido.linhasPagina = TAMANHO_PAGINA;
    pedido.ocioMs = OcioInstantaneaMs;
    m_lista->Iniciar(pedido);
    ++m_geracaoLista;
    m_peloLeitor = true;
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
    if (m_lendo || resto) {
        // A new order (nothing of it in), or the rows after the first page,
        // were being read.
        m_lendo = false;
        m_total = int(m_linhas.size());
        m_contado = false;
    }
    FecharLeitura();
    // The list's reader goes with its connection.
    m_lista->Encerrar(Espera());
    m_versoes->DefinirBanco(nullptr);
}

void TModeloConsulta::FecharLeitura()
{
    if (m_peloLeitor)
        PararLeitor();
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
    const bool contado = m_contado && (m_lendo || !m_trabalho->Rodando());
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
    // Without a limit on a server, the worker reads the first page alone:
    // the rows after it come from the list's reader (ReceberPrimeiraPagina).
    pedido.porChave = m_limite == 0 && VersoesNoInstantaneo(banco);
    m_ordemPorChave = pedido.porChave;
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
    // Posted under the hand-over's lock: a worker let go that outlives the
    // model posts nothing.
    const auto entregar = [dono = m_dono, geracao](TPaginaOrdem pagina) {
        dono->Ler([&](TModeloConsulta *modelo) {
            if (modelo)
                QMetaObject::invokeMethod(
                    modelo,
                    [modelo, geracao, pagina = std::move(pagina)]() mutable {
                        modelo->ReceberPrimeiraPagina(geracao, std::move(pagina));
                    },
                    Qt::QueuedConnection);
        });
    };
    Contador().Iniciar([configuracao, pedido, leitura, leitor = m_versoes->Leitor(),
                        cancelamento = m_trabalho->Cancelamento(), conexao = m_trabalho->Conexao(), entregar,
                        legenda](TAcompanhamento &a) {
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
    disconnect(&Contador(), &TTrabalhador::Terminou, this, nullptr);
    connect(&Contador(), &TTrabalhador::Terminou, this, [this, leitura, geracao] { OrdemLida(*leitura, geracao); });
}

void TModeloConsulta::ReceberPrimeiraPagina(int geracao, TPaginaOrdem pagina)
{
    if (geracao != m_geracaoOrdem || !m_lendo)
        return;
    if (pagina.colunas != m_campos) {
        // A new list's columns (AbrirOrdenada) come with its first page.
        beginResetModel();
        m_campos = std::move(pagina.colunas);
        m_linhas = std::move(pagina.linhas);
        endResetModel();
    } else {
        if (pagina.linhas.isEmpty())
            return;
        beginInsertRows(QModelIndex(), 0, int(pagina.linhas.size()) - 1);
        m_linhas = std::move(pagina.linhas);
        endInsertRows();
    }
    m_versoes->Guardar(pagina.versoes);
    m_versoes->Falhou(pagina.semVersoes, pagina.erroVersoes);
    // A list without a limit read by key: the rows after the page come from
    // the list's reader, after the page's last row, in snapshots of its own.
    if (m_ordemPorChave && m_linhas.size() >= TAMANHO_PAGINA && m_versoes->Banco()) {
        IniciarLeitor(*m_versoes->Banco(), {},
                      TLeituraServidorLista::ChavesDaLinha(ListaPorChave(), m_campos, m_linhas.constLast()),
                      IdentificadoresDasLinhas(m_linhas));
        m_fim = false;
    }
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
    m_versoes->Falhou(leitura.semVersoes, leitura.erroVersoes);
    m_total = std::max(m_total, int(m_linhas.size()));
}

void TModeloConsulta::OrdemLida(TLeituraOrdem &leitura, int geracao)
{
    if (geracao != m_geracaoOrdem)
        return;
    const bool resto = m_leituraResto.get() == &leitura;
    m_leituraResto.reset();
    m_lendo = false;
    const QString erro = Contador().Erro();
    if (!erro.isEmpty() && !resto && !(leitura.porChave && !m_linhas.isEmpty())) {
        Esvaziar();
        emit LeituraConcluida(erro);
        return;
    }
    if (leitura.porChave) {
        // The page is in, the rows after it come from the list's reader:
        // the count, when it was read, is the list's.
        const bool contagemNova = leitura.contagem >= 0 && !m_contado;
        if (leitura.contagem >= 0)
            Contado(leitura.contagem);
        else
            m_total = std::max(m_total, int(m_linhas.size()));
        emit LeituraConcluida(erro);
        if (contagemNova)
            emit TotalContado();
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
    const bool prontas = AguardarEmFatias(
        Espera(), [&](qint64 ms) { return leitura->prontas.AguardarELer([](bool p) { return p; }, [](bool) {}, ms); },
        [&] {
            // The window's events go through meanwhile: a stop there, or a
            // new list, ends the wait.
            if (m_leituraResto == leitura)
                return true;
            // The rows came meanwhile (OrdemLida), or the list went.
            if (leitura->colhidas)
                return false;
            throw EParadaPedida();
        });
    if (!prontas)
        return;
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
            // The page's fingerprints are read in its snapshot: taken at once
            // as a rule (the worker waited for nothing else); on its first
            // task it logs in first, the window's events served meanwhile
            // ("Parar" there stops the opening, no other worker started).
            if (versoes->AguardarImportacao(banco.EsperaBloqueio()))
                m_linhasNoInstantaneo = int(ids.size());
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
                // The same. "Parar" while this worker logs in lets the page
                // show: the worker then reads the rows after it in a
                // snapshot of its own, which lists the page again first.
                try {
                    pedido.instantanea->AguardarImportacao(banco.EsperaBloqueio());
                } catch (const EParadaPedida &) {
                }
            }
            m_leituraResto = leituraResto;
            leitura = LinhasAntecipadas(std::move(primeira), std::move(linhas),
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
    // The first page came from the list's reader.
    bool peloLeitor = false;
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
            if (VersoesNoInstantaneo(banco) && m_limite == 0) {
                // A list without a limit: by its reader, a page at a time
                // with its fingerprints, the window waiting for the first a
                // slice at a time (the reader logs in meanwhile).
                IniciarLeitor(banco, pagina);
                TPaginaLista primeira = m_lista->Tomar(Espera());
                if (primeira.parada)
                    throw EParadaPedida();
                if (!primeira.erro.isEmpty())
                    throw ESqlFalha(primeira.erro);
                m_campos = primeira.colunas;
                m_linhas = std::move(primeira.linhas);
                m_versoes->Guardar(primeira.versoes);
                m_versoes->Falhou(primeira.semVersoes, primeira.erroVersoes);
                m_fim = primeira.fim;
                if (m_fim)
                    m_peloLeitor = false;
                peloLeitor = true;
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
            if (leitura) {
                m_campos = leitura->Colunas();
                m_leitura = std::move(leitura);
                m_banco = &banco;
                m_fim = false;
            }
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
        m_linhas.clear();
        endResetModel();
        throw;
    }
    endResetModel();
    if (m_fim && !peloLeitor)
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
    if (peloLeitor)
        ContarLidas();
    else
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
    const std::shared_ptr<TCancelamentoTrabalho> cancelamento = m_trabalho->Cancelamento();
    const std::shared_ptr<TDConexaoMantida> conexao = m_trabalho->Conexao();
    Contador().Iniciar([configuracao, sqlContagem, resultado, cancelamento, conexao](TAcompanhamento &acompanhamento) {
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
    disconnect(&Contador(), &TTrabalhador::Terminou, this, nullptr);
    connect(&Contador(), &TTrabalhador::Terminou, this, [this, resultado, paraLista] {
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
    if (m_peloLeitor) {
        LerDoLeitor(maximo);
        return;
    }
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
    ContarLidas();
}

void TModeloConsulta::ContarLidas()
{
    // Once every row is read, the rows read are the count.
    if (m_fim) {
        m_total = int(m_linhas.size());
        m_contado = true;
        if (m_limite <= 0 || m_linhas.size() < m_limite)
            m_totalConsulta = m_linhas.size();
    } else
        m_total = std::max(m_total, int(m_linhas.size()));
}

void TModeloConsulta::LerDoLeitor(int maximo)
{
    // A page waited for already (the window's events go through meanwhile,
    // and the view may ask again).
    if (m_tomando)
        return;
    m_tomando = true;
    const auto tomado = qScopeGuard([this] { m_tomando = false; });
    const int geracao = m_geracaoLista;
    TPaginaLista novas = m_lista->Tomar(Espera(), maximo);
    if (geracao != m_geracaoLista)
        return;  // the list went meanwhile
    const int lidas = int(m_linhas.size());
    if (!novas.linhas.isEmpty()) {
        beginInsertRows(QModelIndex(), lidas, lidas + int(novas.linhas.size()) - 1);
        m_linhas.append(std::move(novas.linhas));
        endInsertRows();
    }
    m_versoes->Guardar(novas.versoes);
    m_versoes->Falhou(novas.semVersoes, novas.erroVersoes);
    if (!novas.erro.isEmpty()) {
        // The rows read are not the whole result: no count is made of them.
        m_peloLeitor = false;
        m_fim = true;
        m_total = int(m_linhas.size());
        m_contado = false;
        // The window's connection gone too: the server went away. Else the
        // server ended the list's own session alone, and a new one could not
        // take it up: the list read again can.
        const bool perdida = !novas.parada && JanelaPerdida();
        const bool sessao = novas.sessaoEncerrada && !perdida;
        emit LeituraInterrompida(sessao ? MensagemSessaoEncerrada(novas.erro) : novas.erro, perdida);
        return;
    }
    if (novas.fim) {
        m_fim = true;
        m_peloLeitor = false;
    }
    ContarLidas();
}

void TModeloConsulta::GuardarVersoes(int linha)
{
    TVetorPersistenteID ids;
    for (int i = std::max(linha, m_linhasNoInstantaneo); i < m_linhas.size(); ++i)
        ids << RegistroID(i);
    m_versoes->Ler(ids, VersoesEmSegundoPlano);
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

TVersoesLista TModeloConsulta::VersoesDaLista(const TVetorPersistenteID &ids)
{
    return TVersoesLista(m_versoes->Versoes(ids), bool(m_versoes->Leitor()));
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
    // (Not within a page's own wait: the rows come when it ends.)
    while (!m_fim && !m_tomando)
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
