#include "data/DBanco.h"

#include "core/Acompanhamento.h"
#include "core/Datas.h"
#include "data/DComandoSQL.h"
#include "data/DDialeto.h"
#include "data/DSQLiteNativo.h"
#include "data/FuncoesSQLite.h"
#include "data/DImagem.h"
#include "data/DUsuario.h"
#include "data/ExcecoesDados.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

QAtomicInteger<quint64> g_numeroConexao;

QMutex g_mutexTabela;
QHash<TTipoRegistro, TFabricaArmazenador> &TabelaArmazenadores()
{
    static QHash<TTipoRegistro, TFabricaArmazenador> tabela;
    return tabela;
}

// Kinds that never have a storage class, whatever is registered.
bool SemArmazenador(TTipoRegistro tipo)
{
    return tipo == tregCotasDuplas || tipo == tregMedicaoDescarga || tipo == tregNenhum27
        || tipo == tregFichaSecaoMedicao;
}

// A value of an ODBC connection attribute: braced when it holds a character
// that would end or change the attribute.
QString ValorOdbc(const QString &valor)
{
    static const QString especiais = QStringLiteral(";{}=");
    bool precisa = !valor.isEmpty() && (valor.front().isSpace() || valor.back().isSpace());
    for (QChar c : valor)
        if (especiais.contains(c))
            precisa = true;
    if (!precisa)
        return valor;
    QString v = valor;
    v.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

std::unique_ptr<TDBanco> g_banco;
QMutex g_mutexBanco;
thread_local TDBanco *t_bancoDaThread = nullptr;
bool g_rotinaFinal = false;

// The application-wide connection is closed before the Qt application goes
// away (the SQL drivers live in it).
void LiberarBanco()
{
    std::unique_ptr<TDBanco> antigo;
    {
        QMutexLocker trava(&g_mutexBanco);
        antigo = std::move(g_banco);
    }
}

void RegistrarRotinaFinal()
{
    if (!g_rotinaFinal && QCoreApplication::instance()) {
        qAddPostRoutine(LiberarBanco);
        g_rotinaFinal = true;
    }
}

} // namespace

// ---- The watcher of a transaction's lock waits on a server ---------------------

// A thread with a connection of its own that looks, every fraction of a
// second while the watched connection has a transaction open, whether that
// connection's server process waits for a lock; it tells the wait to the
// connection's TDEsperaBloqueio and, told to stop, cancels the statement that
// waits.
class TVigiaBloqueio {
public:
    TVigiaBloqueio(const TConfiguracaoBanco &configuracao, qint64 processo, TDEsperaBloqueio *espera)
        : m_configuracao(configuracao), m_processo(processo), m_espera(espera)
    {
        m_thread = std::thread([this] { Vigiar(); });
    }
    ~TVigiaBloqueio()
    {
        {
            std::lock_guard<std::mutex> trava(m_mutex);
            m_fim = true;
        }
        m_sinal.notify_all();
        m_thread.join();
    }
    void DefinirTransacao(bool aberta)
    {
        {
            std::lock_guard<std::mutex> trava(m_mutex);
            m_transacao = aberta;
            if (aberta)
                m_cancelou = false;
        }
        m_sinal.notify_all();
    }
    // True once: the watcher cancelled the connection's statement.
    bool Cancelou() { return m_cancelou.exchange(false); }

private:
    void Vigiar()
    {
        std::unique_ptr<TDBanco> conexao;
        try {
            conexao = TDBanco::NovaConexao(m_configuracao);
        } catch (...) {
            return;  // nothing watched: the transaction waits as the server makes it
        }
        bool esperando = false;
        QElapsedTimer relogio;
        std::unique_lock<std::mutex> trava(m_mutex);
        while (!m_fim) {
            m_sinal.wait_for(trava, std::chrono::milliseconds(INTERVALO_MS), [this] { return m_fim; });
            if (m_fim)
                break;
            const bool transacao = m_transacao;
            trava.unlock();
            bool bloqueada = false;
            if (transacao) {
                QSqlQuery q(conexao->Conexao());
                q.prepare(QStringLiteral("SELECT wait_event_type FROM pg_stat_activity WHERE pid = ?"));
                q.addBindValue(m_processo);
                bloqueada = q.exec() && q.next() && q.value(0).toString() == QLatin1String("Lock");
            }
            if (bloqueada) {
                if (!esperando) {
                    esperando = true;
                    relogio.start();
                }
                if (!m_espera->Aguardando(relogio.elapsed() + INTERVALO_MS)) {
                    m_cancelou = true;
                    QSqlQuery q(conexao->Conexao());
                    q.prepare(QStringLiteral("SELECT pg_cancel_backend(?)"));
                    q.addBindValue(m_processo);
                    q.exec();
                }
            } else if (esperando) {
                esperando = false;
                m_espera->FimDaEspera();
            }
            trava.lock();
        }
        if (esperando)
            m_espera->FimDaEspera();
    }

    static constexpr int INTERVALO_MS = 200;
    const TConfiguracaoBanco m_configuracao;
    const qint64 m_processo;
    TDEsperaBloqueio *const m_espera;
    std::mutex m_mutex;
    std::condition_variable m_sinal;
    bool m_fim = false;
    bool m_transacao = false;
    std::atomic_bool m_cancelou{false};
    std::thread m_thread;
};

TDBanco::TDBanco()
    : m_nome(QStringLiteral("tarvo-banco-%1").arg(++g_numeroConexao))
{
}

TDBanco::~TDBanco()
{
    Desconectar();
}

bool TDBanco::Conectado() const
{
    return m_conectado;
}

QSqlDatabase TDBanco::Conexao() const
{
    if (!m_adicionada)
        return QSqlDatabase();
    return QSqlDatabase::database(m_nome, false);
}

TDBanco &TDBanco::ConexaoIdentificadores()
{
    if (!m_identificadores || !m_identificadores->Conectado()) {
        if (!Conectado())
            throw EDFalhaAcesso(QStringLiteral("banco de dados não conectado"));
        m_identificadores = NovaConexao();
    }
    return *m_identificadores;
}

void TDBanco::Desconectar()
{
    PararVigia();
    m_identificadores.reset();
    m_conectado = false;
    if (!m_adicionada)
        return;
    m_adicionada = false;
    // SQLite closes no handle that still has statements of ours.
    FinalizarSQLiteNativo(m_nome);
    {
        QSqlDatabase db = QSqlDatabase::database(m_nome, false);
        if (db.isOpen()) {
            if (m_emTransacao)
                db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_nome);
    m_emTransacao = false;
    m_marcado = false;
    m_sqlServer = false;
    m_aninhadas = 0;
    m_cancelada = false;
    m_postgres = false;
    m_perdida = false;
}

bool TDBanco::FalhaComando(const QSqlError &erro)
{
    if (m_emTransacao && TipoBanco != tbdArquivoAccess)
        m_cancelada = true;
    if (TipoBanco == tbdArquivoAccess)
        return false;
    // The drivers' words for a connection that is gone (psqlODBC, SQL Server,
    // the driver manager).
    static const char *const sinais[] = {"connection has been lost", "connection lost", "communication link failure",
                                         "server closed the connection", "no connection to the server",
                                         "terminating connection", "could not receive data from server",
                                         "connection not open", "08s01"};
    const QString texto = (erro.driverText() + QLatin1Char(' ') + erro.databaseText() + QLatin1Char(' ')
                           + erro.nativeErrorCode()).toLower();
    for (const char *s : sinais)
        if (texto.contains(QLatin1String(s)))
            m_perdida = true;
    return m_perdida;
}

bool TDBanco::EsperaEsgotada(const QSqlError &erro)
{
    // PostgreSQL's "canceling statement due to lock timeout" (SQLSTATE 55P03).
    const QString texto = (erro.driverText() + QLatin1Char(' ') + erro.databaseText() + QLatin1Char(' ')
                           + erro.nativeErrorCode()).toLower();
    return texto.contains(QLatin1String("lock timeout")) || texto.contains(QLatin1String("55p03"));
}

void TDBanco::Conectar()
{
    // Conventions of the kind; an unknown kind leaves them as they were.
    const TDDialeto *dialeto = TDDialeto::DoTipo(TipoBanco);
    if (!dialeto) {
        Desconectar();
        throw EDFalhaConexao(QStringLiteral("tipo de banco de dados desconhecido: %1").arg(TipoBanco));
    }
    m_dialeto = dialeto;

    Desconectar();
    try {
        if (TipoBanco == tbdArquivoAccess) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nome);
            m_adicionada = true;
            ConectarSQLite(db);
        } else {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_nome);
            m_adicionada = true;
            ConectarOdbc(db);
        }
        QSqlDatabase db = Conexao();
        QSqlQuery q(db);
        for (const QString &c : ComandosSessao)
            if (!q.exec(c))
                throw EDFalhaConexao(q.lastError().text());
        m_conectado = true;
    } catch (const EDFalhaConexao &) {
        Desconectar();
        throw;
    }
}

void TDBanco::ConectarSQLite(QSqlDatabase &db)
{
    if (!db.isValid())
        throw EDFalhaConexao(QStringLiteral("driver SQLite indisponível"));
    if (FonteDados.trimmed().isEmpty())
        throw EDFalhaConexao(QStringLiteral("arquivo não informado"));
    // mode=rw: a missing file fails instead of being created empty.
    QUrl url = QUrl::fromLocalFile(QFileInfo(FonteDados).absoluteFilePath());
    db.setDatabaseName(url.toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw"));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    if (!db.open())
        throw EDFalhaConexao(db.lastError().text());
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        throw EDFalhaConexao(QStringLiteral("funções de pesquisa do SQLite indisponíveis"));
    sqlite3 *handle = *static_cast<sqlite3 *const *>(h.constData());
    // lower(), LIKE and TEXTO_NUMERO as the server has them (searches give
    // the same answers on both).
    if (!handle || !RegistrarFuncoesSQLite(handle))
        throw EDFalhaConexao(QStringLiteral("funções de pesquisa do SQLite indisponíveis"));
    // Another program's write lock is waited for here (see Ocupado).
    sqlite3_busy_handler(handle, &TDBanco::OcupadoSQLite, this);
    QSqlQuery q(db);
    // The first statement reads the file header: a file that is not an SQLite
    // database fails here.
    // In WAL mode NORMAL synchronisation keeps the file consistent on a crash and
    // spares one disk flush per transaction (saves run one transaction each).
    const char *pragmas[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA foreign_keys=OFF",
                             "PRAGMA schema_version"};
    for (const char *p : pragmas) {
        if (!q.exec(QString::fromLatin1(p)))
            throw EDFalhaConexao(q.lastError().text());
    }
}

namespace {
// How often a wait for another program's write lock on an SQLite file tells
// the connection's TDEsperaBloqueio (as a try on a server does), and the
// sleep between two looks at the lock.
constexpr qint64 AVISO_ESPERA_SQLITE_MS = 200;
constexpr unsigned long PAUSA_ESPERA_SQLITE_MS = 10;
} // namespace

int TDBanco::OcupadoSQLite(void *banco, int vezes)
{
    return static_cast<TDBanco *>(banco)->Ocupado(vezes);
}

int TDBanco::Ocupado(int vezes)
{
    // SQLite calls this while the lock it needs is held by another
    // connection: 1 tries again, 0 gives up (the statement fails with
    // SQLITE_BUSY, having written nothing).
    if (vezes == 0) {
        m_relogioEspera.start();
        m_proximoAviso = AVISO_ESPERA_SQLITE_MS;
    }
    const qint64 ms = m_relogioEspera.elapsed();
    if (!m_espera) {
        if (ms >= LIMITE_ESPERA_SQLITE_MS)
            return 0;
    } else if (ms >= m_proximoAviso) {
        m_esperaAvisada = true;
        if (!m_espera->Aguardando(ms)) {
            m_paradaNaEspera = true;
            return 0;
        }
        m_proximoAviso = m_relogioEspera.elapsed() + AVISO_ESPERA_SQLITE_MS;
    }
    QThread::msleep(PAUSA_ESPERA_SQLITE_MS);
    return 1;
}

void TDBanco::DefinirEsperaBloqueio(TDEsperaBloqueio *espera)
{
    if (espera != m_espera)
        PararVigia();
    m_espera = espera;
}

void TDBanco::PararVigia()
{
    m_vigia.reset();
}

void TDBanco::VigiarTransacao()
{
    // Only a server's transaction, told to someone who may hear from
    // another thread, and not while ComEsperaBloqueio waits by tries.
    if (!m_postgres || !m_espera || !m_espera->AvisavelDeOutraThread() || m_esperaPorTentativas) {
        if (m_vigia)
            m_vigia->DefinirTransacao(false);
        return;
    }
    if (!m_vigia) {
        QSqlQuery q(Conexao());
        if (!q.exec(QStringLiteral("SELECT pg_backend_pid()")) || !q.next())
            return;
        TConfiguracaoBanco configuracao = Configuracao();
        configuracao.Conectado = true;
        m_vigia = std::make_unique<TVigiaBloqueio>(configuracao, q.value(0).toLongLong(), m_espera);
    }
    m_vigia->DefinirTransacao(true);
}

void TDBanco::EncerrarEspera()
{
    bool parada = m_paradaNaEspera;
    if (m_vigia && m_vigia->Cancelou()) {
        parada = true;
        // The server dropped the statement: nothing of the transaction may be committed.
        if (m_emTransacao)
            m_cancelada = true;
    }
    m_paradaNaEspera = false;
    if (m_esperaAvisada) {
        m_esperaAvisada = false;
        if (m_espera)
            m_espera->FimDaEspera();
    }
    if (parada)
        throw EParadaPedida();
}

void TDBanco::ConectarOdbc(QSqlDatabase &db)
{
    if (!db.isValid())
        throw EDFalhaConexao(QStringLiteral("driver ODBC indisponível"));
    const QString dsn = FonteDados.trimmed();
    // The data source is a name: anything that would turn it into a
    // connection string is refused.
    static const QString proibidos = QStringLiteral(";={}");
    bool dsnValido = !dsn.isEmpty();
    for (QChar c : dsn)
        if (proibidos.contains(c))
            dsnValido = false;
    if (dsnValido && (dsn.contains(QLatin1String(".dsn"), Qt::CaseInsensitive)))
        dsnValido = false;
    if (!dsnValido)
        throw EDFalhaConexao(QStringLiteral("nome de fonte de dados inválido"));
    db.setDatabaseName(dsn);
    db.setUserName(ValorOdbc(Conta));
    db.setPassword(ValorOdbc(Senha));
    db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=3600;SQL_ATTR_CONNECTION_TIMEOUT=3600"));
    if (!db.open())
        throw EDFalhaConexao(db.lastError().text());
    const TProdutoOdbc produto = ProdutoConectado(db);
    ConferirProduto(produto);
    m_sqlServer = produto == TProdutoOdbc::SqlServer;
    if (produto == TProdutoOdbc::PostgreSQL) {
        // The driver's own options for this server, after the data source's:
        // lists read through a cursor a block at a time (not the whole result
        // at once), and no savepoint around every statement (a failed
        // statement spoils the transaction, which is rolled back as a whole).
        db.close();
        db.setDatabaseName(dsn + QLatin1String(OPCOES_ODBC_POSTGRESQL));
        if (!db.open())
            throw EDFalhaConexao(db.lastError().text());
        m_postgres = true;
        m_dialeto = TDDialeto::PostgreSQL();
    }
    AjustarSessao(db);
}

TDBanco::TProdutoOdbc TDBanco::ProdutoConectado(QSqlDatabase &db)
{
    // The product the driver reports for the data source (SQL_DBMS_NAME).
    switch (db.driver()->dbmsType()) {
    case QSqlDriver::PostgreSQL: return TProdutoOdbc::PostgreSQL;
    case QSqlDriver::MSSqlServer: return TProdutoOdbc::SqlServer;
    case QSqlDriver::Oracle: return TProdutoOdbc::Oracle;
    case QSqlDriver::UnknownDbms: break;
    default: return TProdutoOdbc::Outro;
    }
    // A driver the Qt layer does not name: PostgreSQL answers version() so.
    QSqlQuery q(db);
    const bool postgres = q.exec(QStringLiteral("SELECT version()")) && q.next()
        && q.value(0).toString().startsWith(QLatin1String("PostgreSQL"), Qt::CaseInsensitive);
    return postgres ? TProdutoOdbc::PostgreSQL : TProdutoOdbc::Desconhecido;
}

void TDBanco::ConferirProduto(TProdutoOdbc produto) const
{
    bool combina = true;
    switch (produto) {
    case TProdutoOdbc::PostgreSQL:
    case TProdutoOdbc::SqlServer: combina = TipoBanco == tbdOdbcSqlServer; break;
    case TProdutoOdbc::Oracle: combina = TipoBanco == tbdOdbcOracle; break;
    case TProdutoOdbc::Outro: combina = false; break;
    case TProdutoOdbc::Desconhecido: break;  // an Access source, or a product the driver does not name
    }
    if (combina)
        return;
    throw EDFalhaConexao(MensagemProdutoDiferente(NomeProdutoOdbc(produto), TipoBanco));
}

QString NomeProdutoOdbc(TDBanco::TProdutoOdbc produto)
{
    switch (produto) {
    case TDBanco::TProdutoOdbc::PostgreSQL: return QStringLiteral("PostgreSQL");
    case TDBanco::TProdutoOdbc::SqlServer: return QStringLiteral("SQL Server");
    case TDBanco::TProdutoOdbc::Oracle: return QStringLiteral("Oracle");
    case TDBanco::TProdutoOdbc::Outro: return QStringLiteral("de outro tipo");
    case TDBanco::TProdutoOdbc::Desconhecido: break;
    }
    return QStringLiteral("desconhecido");
}

QString MensagemProdutoDiferente(const QString &produto, TTipoBanco tipo)
{
    QString nomeTipo;
    switch (tipo) {
    case tbdOdbcAccess: nomeTipo = QStringLiteral("Access"); break;
    case tbdOdbcSqlServer: nomeTipo = QStringLiteral("SQL Server / PostgreSQL"); break;
    case tbdOdbcOracle: nomeTipo = QStringLiteral("Oracle"); break;
    default: nomeTipo = QString::number(tipo); break;
    }
    return QStringLiteral("A fonte de dados é um servidor %1, que não corresponde ao tipo de banco de dados "
                          "\"%2\" escolhido.")
        .arg(produto, nomeTipo);
}

void TDBanco::AjustarSessao(QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (m_postgres) {
        const QStringList comandos{QStringLiteral("SET standard_conforming_strings = on"),
                                   QStringLiteral("SET DateStyle = 'ISO, MDY'")};
        for (const QString &c : comandos)
            if (!q.exec(c))
                throw EDFalhaConexao(q.lastError().text());
        return;
    }
    if (TipoBanco == tbdOdbcSqlServer) {
        if (!q.exec(QStringLiteral("SET DATEFORMAT mdy")))
            throw EDFalhaConexao(q.lastError().text());
    } else if (TipoBanco == tbdOdbcOracle) {
        if (!q.exec(QStringLiteral("ALTER SESSION SET NLS_DATE_FORMAT = 'DD/MM/YYYY HH24:MI:SS'")))
            throw EDFalhaConexao(q.lastError().text());
    }
}

TConfiguracaoBanco TDBanco::Configuracao() const
{
    return {FonteDados, Conta, Senha, TipoBanco, ComandosSessao, Conectado()};
}

std::unique_ptr<TDBanco> TDBanco::NovaConexao(const TConfiguracaoBanco &configuracao)
{
    auto novo = std::make_unique<TDBanco>();
    novo->FonteDados = configuracao.FonteDados;
    novo->Conta = configuracao.Conta;
    novo->Senha = configuracao.Senha;
    novo->TipoBanco = configuracao.TipoBanco;
    novo->ComandosSessao = configuracao.ComandosSessao;
    if (configuracao.Conectado)
        novo->Conectar();
    return novo;
}

std::unique_ptr<TDBanco> TDBanco::NovaConexao() const
{
    return NovaConexao(Configuracao());
}

void TDBanco::IniciarTransacao()
{
    QSqlDatabase db = Conexao();
    if (!db.isOpen())
        throw EDFalhaAcesso(QStringLiteral("banco de dados não conectado"));
    if (m_perdida)
        throw EDConexaoPerdida();
    if (m_emTransacao) {
        ++m_aninhadas;
        return;
    }
    m_cancelada = false;
    if (TipoBanco == tbdArquivoAccess) {
        // Every transaction here writes: it takes the write lock first (waiting
        // for the busy timeout), so a read before its first write is never
        // refused at once with "database is locked" when another process
        // writes at the same time.
        QSqlQuery q(db);
        const bool iniciou = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
        // "Parar" during the wait for another program's lock: EParadaPedida.
        DepoisDaEspera();
        if (!iniciou)
            throw EDFalhaAcesso(q.lastError().text());
    } else if (!db.transaction()) {
        if (FalhaComando(db.lastError()))
            throw EDConexaoPerdida();
        throw EDFalhaAcesso(db.lastError().text());
    }
    m_emTransacao = true;
    if (TipoBanco != tbdArquivoAccess && (m_espera || m_vigia))
        VigiarTransacao();
}

void TDBanco::ConfirmarTransacao()
{
    if (m_aninhadas > 0) {
        --m_aninhadas;
        return;
    }
    QSqlDatabase db = Conexao();
    m_emTransacao = false;
    m_marcado = false;
    if (m_vigia)
        m_vigia->DefinirTransacao(false);
    if (m_cancelada) {
        m_cancelada = false;
        db.rollback();
        throw EDFalhaAcesso(QStringLiteral("transação cancelada"));
    }
    if (!db.commit()) {
        const QSqlError erro = db.lastError();
        db.rollback();
        if (FalhaComando(erro))
            throw EDConexaoPerdida();
        throw EDFalhaAcesso(erro.text());
    }
}

void TDBanco::CancelarTransacao()
{
    if (m_aninhadas > 0) {
        --m_aninhadas;
        m_cancelada = true;
        return;
    }
    QSqlDatabase db = Conexao();
    m_emTransacao = false;
    m_marcado = false;
    if (m_vigia)
        m_vigia->DefinirTransacao(false);
    m_cancelada = false;
    if (db.isOpen())
        db.rollback();
}

namespace {
const QString PONTO_SALVAMENTO = QStringLiteral("tarvo_registro");
}

void TDBanco::MarcarPontoSalvamento()
{
    if (!m_emTransacao || m_marcado)
        throw EDFalhaAcesso(QStringLiteral("ponto de salvamento fora de uma transação"));
    QSqlDatabase db = Conexao();
    QSqlQuery q(db);
    const QString comando = m_sqlServer
        ? QStringLiteral("SAVE TRANSACTION ") + PONTO_SALVAMENTO
        : QStringLiteral("SAVEPOINT ") + PONTO_SALVAMENTO;
    if (!q.exec(comando)) {
        if (FalhaComando(q.lastError()))
            throw EDConexaoPerdida();
        throw EDFalhaAcesso(q.lastError().text());
    }
    m_marcado = true;
    m_aninhadasMarca = m_aninhadas;
    m_canceladaMarca = m_cancelada;
}

void TDBanco::VoltarAoPontoSalvamento()
{
    if (!m_marcado)
        throw EDFalhaAcesso(QStringLiteral("ponto de salvamento inexistente"));
    m_marcado = false;
    QSqlDatabase db = Conexao();
    QSqlQuery q(db);
    const bool sqlServer = m_sqlServer;
    if (!q.exec((sqlServer ? QStringLiteral("ROLLBACK TRANSACTION ") : QStringLiteral("ROLLBACK TO SAVEPOINT "))
                + PONTO_SALVAMENTO)) {
        const QSqlError erro = q.lastError();
        m_cancelada = true;
        if (FalhaComando(erro))
            throw EDConexaoPerdida();
        throw EDFalhaAcesso(erro.text());
    }
    if (!sqlServer) {
        // The mark stays after ROLLBACK TO; dropping it keeps no nesting.
        QSqlQuery liberar(db);
        liberar.exec(QStringLiteral("RELEASE SAVEPOINT ") + PONTO_SALVAMENTO);
    }
    m_aninhadas = m_aninhadasMarca;
    m_cancelada = m_canceladaMarca;
}

void TDBanco::LiberarPontoSalvamento()
{
    if (!m_marcado)
        return;
    m_marcado = false;
    QSqlDatabase db = Conexao();
    if (m_sqlServer)
        return;  // a SQL Server mark ends with its transaction
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("RELEASE SAVEPOINT ") + PONTO_SALVAMENTO)) {
        if (FalhaComando(q.lastError()))
            throw EDConexaoPerdida();
        throw EDFalhaAcesso(q.lastError().text());
    }
}

const TDDialeto &TDBanco::Dialeto() const
{
    if (m_dialeto)
        return *m_dialeto;
    if (const TDDialeto *d = TDDialeto::DoTipo(TipoBanco))
        return *d;
    return *TDDialeto::DoTipo(tbdArquivoAccess);
}

QString TDBanco::LiteralData(double data) const
{
    // The date alone: a local date-time would be invalid on the days daylight
    // saving began at midnight.
    const QString delimitador = Dialeto().DelimitadorData();
    return delimitador + TextoDataHora(DataParaQDate(data), QTime(0, 0), Dialeto().FormatoData()) + delimitador;
}

QString TDBanco::LiteralHora(double hora) const
{
    const QString DelimitadorData = Dialeto().DelimitadorData();
    if (Dialeto().HoraIso()) {
        const QTime t = HoraParaQTime(hora);
        const QTime s(t.hour(), t.minute(), t.second());
        return DelimitadorData + QStringLiteral("1900-01-01 ") + s.toString(QStringLiteral("HH:mm:ss"))
            + DelimitadorData;
    }
    return DelimitadorData + FormatarHoraSQL(hora) + DelimitadorData;
}

std::unique_ptr<TDRegistro> TDBanco::CriarArmazenador(TTipoRegistro tipo)
{
    if (SemArmazenador(tipo))
        return nullptr;
    TFabricaArmazenador fabrica = nullptr;
    {
        QMutexLocker trava(&g_mutexTabela);
        fabrica = TabelaArmazenadores().value(tipo, nullptr);
    }
    return fabrica ? fabrica(*this) : nullptr;
}

std::unique_ptr<TDUsuario> TDBanco::CriarArmazenadorUsuario()
{
    return std::make_unique<TDUsuario>(*this);
}

std::unique_ptr<TDImagem> TDBanco::CriarArmazenadorImagem()
{
    return std::make_unique<TDImagem>(*this);
}

bool TDBanco::RegistrarArmazenador(TTipoRegistro tipo, TFabricaArmazenador fabrica)
{
    QMutexLocker trava(&g_mutexTabela);
    TabelaArmazenadores().insert(tipo, fabrica);
    return true;
}

void TDBanco::RemoverArmazenador(TTipoRegistro tipo)
{
    QMutexLocker trava(&g_mutexTabela);
    TabelaArmazenadores().remove(tipo);
}

TDBanco *Banco()
{
    if (t_bancoDaThread)
        return t_bancoDaThread;
    QMutexLocker trava(&g_mutexBanco);
    RegistrarRotinaFinal();
    if (!g_banco)
        g_banco = std::make_unique<TDBanco>();
    return g_banco.get();
}

void DefinirBanco(std::unique_ptr<TDBanco> banco)
{
    std::unique_ptr<TDBanco> antigo;
    {
        QMutexLocker trava(&g_mutexBanco);
        RegistrarRotinaFinal();
        antigo = std::move(g_banco);
        g_banco = std::move(banco);
    }
    // The old connection is closed and freed here.
}

TDConexaoDaThread::TDConexaoDaThread(const TConfiguracaoBanco &configuracao, TAcompanhamento *acompanhamento)
    : m_banco(TDBanco::NovaConexao(configuracao)), m_anterior(t_bancoDaThread)
{
    if (!m_banco->Conectado())
        throw EDFalhaConexao(QStringLiteral("banco de dados não conectado"));
    if (acompanhamento) {
        m_espera = std::make_unique<TDEsperaAcompanhamento>(*acompanhamento);
        m_banco->DefinirEsperaBloqueio(m_espera.get());
    }
    t_bancoDaThread = m_banco.get();
}

TDConexaoDaThread::~TDConexaoDaThread()
{
    t_bancoDaThread = m_anterior;
}

bool TDEsperaAcompanhamento::Aguardando(qint64 msEsperando)
{
    if (!m_escrita && msEsperando >= ESPERA_ANTES_DO_AVISO_MS) {
        m_acompanhamento.Escrever(QString::fromUtf8(MENSAGEM_ESPERA_BLOQUEIO));
        m_escrita = true;
    }
    return !m_acompanhamento.PararPedido();
}
