#include "data/DBanco.h"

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
#include <QUrl>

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
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=10000"));
    if (!db.open())
        throw EDFalhaConexao(db.lastError().text());
    // lower(), LIKE and TEXTO_NUMERO as the server has them (searches give
    // the same answers on both).
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0
        || !RegistrarFuncoesSQLite(*static_cast<sqlite3 *const *>(handle.constData())))
        throw EDFalhaConexao(QStringLiteral("funções de pesquisa do SQLite indisponíveis"));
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
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
            throw EDFalhaAcesso(q.lastError().text());
    } else if (!db.transaction()) {
        if (FalhaComando(db.lastError()))
            throw EDConexaoPerdida();
        throw EDFalhaAcesso(db.lastError().text());
    }
    m_emTransacao = true;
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

TDConexaoDaThread::TDConexaoDaThread(const TConfiguracaoBanco &configuracao)
    : m_banco(TDBanco::NovaConexao(configuracao)), m_anterior(t_bancoDaThread)
{
    if (!m_banco->Conectado())
        throw EDFalhaConexao(QStringLiteral("banco de dados não conectado"));
    t_bancoDaThread = m_banco.get();
}

TDConexaoDaThread::~TDConexaoDaThread()
{
    t_bancoDaThread = m_anterior;
}
