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
#include "shell/logic/CancelamentoTrabalho.h"
#include "shell/logic/ConsultaPasta.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <atomic>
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

// Opens the read of a bound statement on banco, through its driver a block
// at a time. A server connection found gone raises EDConexaoPerdida, as every
// other statement of the program does. A list cut at limite rows (> 0) asks
// the server for those rows alone, read at once with the plan for them; a
// list without a limit is read through the driver's cursor, a block at a
// time as the view scrolls. A statement already cut to its rows (cortado) is
// read at once as it is.
std::unique_ptr<TDLeituraLinhas> AbrirLeituraLista(TDBanco &banco, const TSqlParametros &comando, int limite = 0,
                                                   bool cortado = false)
{
    if (banco.ConexaoPerdida())
        throw EDConexaoPerdida();
    TDDriver *driver = banco.Driver();
    if (!driver || !banco.Conexao().isOpen())
        throw ESqlFalha(QStringLiteral("banco de dados não conectado"));
    try {
        if (limite > 0 || cortado) {
            const TLeituraDireta direta(banco);
            // A page's plan, without parallel workers, for a first page or a
            // short list; a long one keeps the server's plan.
            std::optional<TLeituraDePagina> pagina;
            if (cortado || limite <= LINHAS_PLANO_PAGINA)
                pagina.emplace(banco);
            return driver->AbrirLeitura(cortado ? comando : driver->PrimeirasLinhas(comando, limite));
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

}  // namespace

TModeloConsulta::TModeloConsulta(QObject *parent)
    : QAbstractTableModel(parent), m_contador(new TTrabalhador(this)),
      m_cancelamento(std::make_shared<TCancelamentoTrabalho>()), m_conexao(std::make_shared<TDConexaoMantida>())
{
    m_trabalhoVersoes = new TTrabalhador(this);
    m_conexaoVersoes = std::make_shared<TDConexaoMantida>();
    // One thread and one connection for every count and read of the model:
    // a new folder pays no log-in. The same for the fingerprints.
    m_contador->ManterThread([conexao = m_conexao] { conexao->Fechar(); });
    m_trabalhoVersoes->ManterThread([conexao = m_conexaoVersoes] { conexao->Fechar(); });
}

void TModeloConsulta::PararTrabalho()
{
    if (!m_contador->Rodando())
        return;
    m_contador->Parar();
    m_cancelamento->Cancelar();
    m_contador->Esperar();
}

TModeloConsulta::~TModeloConsulta()
{
    PararTrabalho();
    m_contador->Encerrar();
    m_trabalhoVersoes->Encerrar();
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

std::unique_ptr<TDLeituraLinhas> TModeloConsulta::LerPrimeiraPagina(TDBanco &banco, const TPrimeirasLinhas &primeiras)
{
    m_restoPorLer = false;
    if (!primeiras)
        return nullptr;
    const TSqlParametros pagina = primeiras(m_limite > 0 ? std::min(m_limite, TAMANHO_PAGINA) : TAMANHO_PAGINA);
    if (pagina.Texto.isEmpty())
        return nullptr;
    std::unique_ptr<TDLeituraLinhas> leitura = AbrirLeituraLista(banco, pagina, 0, true);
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
        ComEsperaBloqueio(*m_banco, [&] { leitura = AbrirLeituraLista(*m_banco, m_sql, m_limite); });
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
    if (OrdenarEmSegundoPlano && contado && m_totalConsulta >= REGISTROS_ORDENAR_EM_SEGUNDO_PLANO && !sql.Texto.isEmpty()
        && !m_campos.isEmpty()) {
        LerOrdemEmSegundoPlano(banco, sql, m_total, m_totalConsulta, primeiras);
        return;
    }
    AbrirComContagem(banco, sql, m_limite, sqlContagem, contado ? m_total : -1, contado ? m_totalConsulta : -1,
                     primeiras);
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

void TModeloConsulta::LerOrdemEmSegundoPlano(TDBanco &banco, const TSqlParametros &sql, int totalConhecido,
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
    m_total = totalConhecido;
    m_totalConsulta = totalConsulta;
    m_contado = true;
    const int teto = m_limite > 0 ? m_limite : INT_MAX;

    // The first page at once, where a quick statement gives it; the worker
    // reads only the rows after it.
    int pular = 0;
    try {
        std::unique_ptr<TDLeituraLinhas> leitura;
        ComEsperaBloqueio(banco, [&] { leitura = LerPrimeiraPagina(banco, primeiras); });
        if (leitura) {
            m_restoPorLer = false;
            const int n = std::min(teto, TAMANHO_PAGINA);
            QList<QVariantList> pagina;
            LerLinhas(*leitura, pagina, n);
            leitura.reset();
            pular = int(pagina.size());
            if (pular > 0) {
                beginInsertRows(QModelIndex(), 0, pular - 1);
                m_linhas = std::move(pagina);
                endInsertRows();
                m_bancoVersoes = &banco;
                GuardarVersoes(0);
            }
            if (pular < n || pular >= teto) {
                // The whole list.
                m_total = pular;
                if (pular < n)
                    m_totalConsulta = pular;
                return;
            }
        }
    } catch (...) {
        Esvaziar();
        throw;
    }
    m_lendo = true;

    struct TLeitura {
        QList<QVariantList> linhas;
        TVersoesRegistros versoes;
        bool completa = false;
    };
    auto leitura = std::make_shared<TLeitura>();
    const TConfiguracaoBanco configuracao = banco.Configuracao();
    const TLeitorVersoes leitor = m_leitorVersoes;
    const std::shared_ptr<TCancelamentoTrabalho> cancelamento = m_cancelamento;
    const std::shared_ptr<TDConexaoMantida> conexao = m_conexao;
    m_contador->Iniciar([configuracao, sql, teto, totalConhecido, pular, leitura, leitor, cancelamento,
                         conexao](TAcompanhamento &a) {
        a.DefinirLegenda(QStringLiteral("Ordenando registros..."));
        conexao->Usar(configuracao, [&](TDBanco &banco) {
            leitura->linhas.clear();
            leitura->versoes.clear();
            // The fingerprints of the rows read, page by page on this connection,
            // however the reading of the rows ended.
            struct TVersoesAoFim {
                TDBanco &banco;
                const TLeitorVersoes &leitor;
                TLeitura &leitura;
                TAcompanhamento &a;
                ~TVersoesAoFim()
                {
                    if (!leitor)
                        return;
                    try {
                        for (qsizetype i = 0; i < leitura.linhas.size() && !a.PararPedido(); i += TAMANHO_PAGINA) {
                            TVetorPersistenteID ids;
                            const qsizetype fim = std::min<qsizetype>(leitura.linhas.size(), i + TAMANHO_PAGINA);
                            for (qsizetype j = i; j < fim; ++j)
                                ids << leitura.linhas.at(j).value(0).toDouble();
                            leitura.versoes.insert(leitor(banco, ids));
                        }
                    } catch (const std::exception &e) {
                        qWarning("fingerprints of the list not read: %s", e.what());
                    } catch (...) {
                        qWarning("fingerprints of the list not read");
                    }
                }
            } versoesAoFim{banco, leitor, *leitura, a};
            const TCancelamentoTrabalho::TCancelavel cancelavel(*cancelamento, banco);
            a.VerificarParada();
            std::unique_ptr<TDLeituraLinhas> linhas;
            {
                const TCancelamentoTrabalho::TCancelavel::TComando comando(*cancelamento);
                linhas = AbrirLeituraLista(banco, sql, teto == INT_MAX ? 0 : teto);
            }
            a.VerificarParada();
            a.DefinirMaximo(std::min(teto, totalConhecido) - pular);
            // The rows shown already are passed over.
            if (!Pular(*linhas, pular)) {
                leitura->completa = true;
                return;
            }
            // The rows read stay when a stop comes between two pages.
            while (int(leitura->linhas.size()) < teto - pular) {
                if (a.PararPedido())
                    return;
                const int n = std::min(TAMANHO_PAGINA, teto - pular - int(leitura->linhas.size()));
                const int lidas = LerLinhas(*linhas, leitura->linhas, n);
                a.Avancar(lidas);
                if (lidas < n)
                    break;
            }
            leitura->completa = true;
        });
    });
    disconnect(m_contador, &TTrabalhador::Terminou, this, nullptr);
    connect(m_contador, &TTrabalhador::Terminou, this, [this, leitura] {
        m_lendo = false;
        const QString erro = m_contador->Erro();
        if (!erro.isEmpty()) {
            Esvaziar();
            emit LeituraConcluida(erro);
            return;
        }
        if (!leitura->linhas.isEmpty()) {
            const int de = int(m_linhas.size());
            beginInsertRows(QModelIndex(), de, de + int(leitura->linhas.size()) - 1);
            m_linhas.append(std::move(leitura->linhas));
            endInsertRows();
            m_versoes.insert(leitura->versoes);
        }
        if (!leitura->completa) {
            // Stopped: the rows read, not the count of the list.
            m_total = int(m_linhas.size());
            m_contado = false;
        }
        emit LeituraConcluida(QString());
    });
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
            // Behind another user's lock on the table (a schema change, a
            // VACUUM FULL) the read waits a fraction of a second at a time,
            // the window answering between tries and telling the wait.
            std::unique_ptr<TDLeituraLinhas> leitura;
            ComEsperaBloqueio(banco, [&] {
                leitura = LerPrimeiraPagina(banco, primeiras);
                if (!leitura)
                    leitura = AbrirLeituraLista(banco, sql, m_limite);
            });
            m_campos = leitura->Colunas();
            m_leitura = std::move(leitura);
            m_banco = &banco;
            m_fim = false;
        }
    } catch (...) {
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
    ids.reserve(m_linhas.size() - linha);
    for (int i = linha; i < m_linhas.size(); ++i)
        ids << RegistroID(i);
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

bool TModeloConsulta::LendoVersoes() const
{
    return m_trabalhoVersoes->Rodando() || !m_versoesPendentes.isEmpty();
}

void TModeloConsulta::IniciarVersoes()
{
    if (m_trabalhoVersoes->Rodando() || m_versoesPendentes.isEmpty() || !m_configuracaoVersoes || !m_leitorVersoes)
        return;
    const TVetorPersistenteID ids = std::exchange(m_versoesPendentes, {});
    auto lidas = std::make_shared<TVersoesRegistros>();
    m_versoesEmCurso = lidas;
    m_geracaoEmCurso = m_geracaoVersoes;
    const TLeitorVersoes leitor = m_leitorVersoes;
    const std::shared_ptr<const TConfiguracaoBanco> configuracao = m_configuracaoVersoes;
    const std::shared_ptr<TDConexaoMantida> conexao = m_conexaoVersoes;
    m_trabalhoVersoes->Iniciar([ids, lidas, leitor, configuracao, conexao](TAcompanhamento &) {
        conexao->Usar(*configuracao, [&](TDBanco &banco) { *lidas = leitor(banco, ids); });
    });
    // One connection per start: the worker's end arrives once, unless
    // EsperarVersoes or the model's end waited for it.
    disconnect(m_trabalhoVersoes, &TTrabalhador::Terminou, this, nullptr);
    connect(m_trabalhoVersoes, &TTrabalhador::Terminou, this, [this, lidas, geracao = m_geracaoEmCurso] {
        GuardarVersoesLidas(*lidas, geracao);
        IniciarVersoes();
        if (!LendoVersoes())
            emit VersoesGuardadas();
    });
}

void TModeloConsulta::GuardarVersoesLidas(const TVersoesRegistros &lidas, int geracao)
{
    m_versoesEmCurso.reset();
    if (geracao != m_geracaoVersoes)
        return;
    if (!m_trabalhoVersoes->Erro().isEmpty()) {
        // The rows stay; the commands on them check only what they can.
        qWarning("fingerprints of the list not read: %s", qPrintable(m_trabalhoVersoes->Erro()));
        return;
    }
    for (auto it = lidas.cbegin(); it != lidas.cend(); ++it)
        m_versoes.insert(it.key(), it.value());
}

void TModeloConsulta::DescartarVersoes()
{
    ++m_geracaoVersoes;
    m_versoesPendentes.clear();
}

void TModeloConsulta::EsperarVersoes()
{
    if (m_trabalhoVersoes->Rodando()) {
        const std::shared_ptr<TVersoesRegistros> lidas = m_versoesEmCurso;
        m_trabalhoVersoes->Esperar();
        if (lidas)
            GuardarVersoesLidas(*lidas, m_geracaoEmCurso);
    }
    if (m_versoesPendentes.isEmpty())
        return;
    const TVetorPersistenteID ids = std::exchange(m_versoesPendentes, {});
    if (!m_leitorVersoes || !m_bancoVersoes)
        return;
    LerVersoesAgora(ids);
}

TVersoesRegistros TModeloConsulta::Versoes(const TVetorPersistenteID &ids)
{
    EsperarVersoes();
    TVersoesRegistros r;
    for (double id : ids) {
        const auto it = m_versoes.constFind(id);
        if (it != m_versoes.cend())
            r.insert(id, it.value());
    }
    return r;
}

void TModeloConsulta::AtualizarVersoes(TDBanco &banco, const TVetorPersistenteID &ids)
{
    if (!m_leitorVersoes)
        return;
    EsperarVersoes();
    TVetorPersistenteID guardados;
    for (double id : ids)
        if (m_versoes.contains(id))
            guardados << id;
    if (guardados.isEmpty())
        return;
    try {
        const TVersoesRegistros lidas = m_leitorVersoes(banco, guardados);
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
