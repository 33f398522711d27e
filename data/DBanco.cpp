/*
 * Opens, closes and nests transactions on one database connection, and hands out the connection a
 * piece of code should use. A TDBanco keeps the state (nesting depth, spoiled, marked, lost) and
 * leaves the statements that differ between kinds of database to the driver picked in Conectar.
 * Failed statements reach it through FalhaComando, whose flags later decide whether a confirmation
 * commits, rolls back or raises. Banco() returns the thread's own connection when one is
 * installed, otherwise the shared one guarded by a mutex. TDConexaoDaThread and TDConexaoMantida
 * build connections for workers from a plain TConfiguracaoBanco, since a Qt connection must stay
 * on the thread that opened it.
 */
#include "data/DBanco.h"

#include "core/Acompanhamento.h"
#include "core/Datas.h"
#include "data/DDialeto.h"
#include "data/DDriver.h"
#include "data/ExcecoesDados.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Qt keeps its connection names in one process-wide registry, so the number must be unique across
// threads; hence the atomic increment.
QAtomicInteger<quint64> g_numeroConexao;

std::unique_ptr<TDBanco> g_banco;
QMutex g_mutexBanco;
// Not owned: TDConexaoDaThread sets it and puts the previous value back.
thread_local TDBanco *t_bancoDaThread = nullptr;
bool g_rotinaFinal = false;

// The application-wide connection is closed before the Qt application goes
// away (the SQL drivers live in it).
void LiberarBanco()
{
    // Declared outside the locked block so that the connection is closed after the mutex is
    // released.
    std::unique_ptr<TDBanco> antigo;
    {
        QMutexLocker trava(&g_mutexBanco);
        antigo = std::move(g_banco);
    }
}

void RegistrarRotinaFinal()
{
    // Both callers hold g_mutexBanco, which guards the flag. Without an application object nothing
    // is registered and the flag stays false, so a later call tries again.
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
    // The false keeps Qt from opening a closed connection as a side effect of asking for it.
    return QSqlDatabase::database(m_nome, false);
}

TDBanco &TDBanco::ConexaoIdentificadores()
{
    // Opened at the first reservation and kept; one found lost is opened again.
    if (!m_identificadores || !m_identificadores->Conectado() || m_identificadores->ConexaoPerdida()) {
        if (!Conectado())
            throw EDFalhaAcesso(QStringLiteral("banco de dados não conectado"));
        // The old connection is closed before the new one opens. If NovaConexao raises, the
        // pointer stays null and the next call starts over.
        m_identificadores.reset();
        m_identificadores = NovaConexao();
    }
    // A wait for the counter row is told as a wait of this connection's.
    m_identificadores->DefinirEsperaBloqueio(m_espera);
    return *m_identificadores;
}

void TDBanco::Desconectar()
{
    // The watcher goes before the driver that created it.
    PararVigia();
    m_identificadores.reset();
    m_conectado = false;
    // The driver first, while the Qt connection is there: SQLite closes no
    // handle that still has statements of its.
    m_driver.reset();
    if (!m_adicionada)
        return;
    m_adicionada = false;
    {
        // The handle lives in its own block because removeDatabase needs every QSqlDatabase copy
        // of that name gone first.
        QSqlDatabase db = QSqlDatabase::database(m_nome, false);
        if (db.isOpen()) {
            if (m_emTransacao)
                db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_nome);
    // Conectar passes through here too, so a reopened connection starts with no transaction, mark
    // or loss. The dialect and the TDEsperaBloqueio are kept.
    m_emTransacao = false;
    m_marcado = false;
    m_aninhadas = 0;
    m_cancelada = false;
    m_perdida = false;
}

// Sorts a failure into lost connection, spoiled transaction or neither. The loss is sticky: a
// later, milder error does not clear m_perdida, only Desconectar does.
bool TDBanco::FalhaComando(const QSqlError &erro)
{
    if (!m_driver)
        return m_perdida;
    if (m_driver->ConexaoPerdida(erro))
        m_perdida = true;
    if (m_driver->FalhaDesfazTransacao()) {
        if (m_emTransacao) {
            // Nothing is rolled back here; ConfirmarTransacao does it and raises, unless
            // VoltarAoPontoSalvamento restores the flag first.
            m_cancelada = true;
        } else if (!m_perdida) {
            m_driver->FalhaForaDeTransacao();
        }
    }
    return m_perdida;
}

bool TDBanco::EsperaEsgotada(const QSqlError &erro) const
{
    return m_driver && m_driver->EsperaEsgotada(erro);
}

bool TDBanco::ReservaForaDaTransacao() const
{
    return m_driver && m_driver->ReservaForaDaTransacao();
}

bool TDBanco::EhPostgreSQL() const
{
    return m_driver && m_driver->EhPostgreSQL();
}

void TDBanco::Conectar()
{
    // Conventions of the kind; an unknown kind leaves them as they were.
    const TDDialeto *dialeto = TDDialeto::DoTipo(TipoBanco);
    // An unknown kind closes whatever connection was open, so the object never stays connected
    // under settings that no longer match.
    if (!dialeto) {
        Desconectar();
        throw EDFalhaConexao(QStringLiteral("tipo de banco de dados desconhecido: %1").arg(TipoBanco));
    }
    m_dialeto = dialeto;

    Desconectar();
    m_motivoSomenteLeitura.clear();
    try {
        QSqlDatabase db = QSqlDatabase::addDatabase(TDDriver::QtSqlDriver(TipoBanco), m_nome);
        // Set before the driver connects, so that the Desconectar in the catch block removes the
        // Qt name even when the log-in fails.
        m_adicionada = true;
        m_driver = TDDriver::Conectar(*this, db);
        // The driver may have found another product behind the source than TipoBanco suggests, so
        // its dialect replaces the first choice.
        m_dialeto = &m_driver->Dialeto();
        QSqlQuery q(db);
        for (const QString &c : ComandosSessao)
            if (!q.exec(c))
                throw EDFalhaConexao(q.lastError().text());
        // Only after every session command has succeeded; a failing one closes the connection
        // again.
        m_conectado = true;
    } catch (const EDFalhaConexao &) {
        Desconectar();
        throw;
    }
}

bool TDBanco::AvisarEspera(qint64 msEsperando)
{
    // Set before asking, so that EncerrarEspera sends FimDaEspera even when the answer is to stop.
    m_esperaAvisada = true;
    if (m_espera->Aguardando(msEsperando))
        return true;
    m_paradaNaEspera = true;
    return false;
}

void TDBanco::DefinirEsperaBloqueio(TDEsperaBloqueio *espera)
{
    // The watcher was created with the old object and would go on telling it. The next outermost
    // transaction makes a new one if the new object allows it.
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
    // Only a transaction told to someone who may hear from another thread,
    // and not while ComEsperaBloqueio waits by tries.
    if (!m_espera || !m_espera->AvisavelDeOutraThread() || m_esperaPorTentativas) {
        if (m_vigia)
            m_vigia->DefinirTransacao(false);
        return;
    }
    // Created at the first transaction that needs it, then kept and only switched on and off. The
    // driver may give none, hence the second test.
    if (!m_vigia && m_driver)
        m_vigia = m_driver->CriarVigia(m_espera);
    if (m_vigia)
        m_vigia->DefinirTransacao(true);
}

void TDBanco::EncerrarEspera()
{
    // The flags are copied and cleared before anything is raised, so that one stop raises
    // EParadaPedida once and does not leak into the next statement.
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
    // The two-argument arg fills both places in one pass, so a percent sign inside the product
    // name is not taken for a placeholder.
    return QStringLiteral("A fonte de dados é um servidor %1, que não corresponde ao tipo de banco de dados "
                          "\"%2\" escolhido.")
        .arg(produto, nomeTipo);
}

TConfiguracaoBanco TDBanco::Configuracao() const
{
    // Positional: the order must follow the fields of TConfiguracaoBanco.
    return {FonteDados, Conta, Senha, TipoBanco, ComandosSessao, Conectado(), m_execucaoNativa};
}

std::unique_ptr<TDBanco> TDBanco::NovaConexao(const TConfiguracaoBanco &configuracao)
{
    auto novo = std::make_unique<TDBanco>();
    novo->FonteDados = configuracao.FonteDados;
    novo->Conta = configuracao.Conta;
    novo->Senha = configuracao.Senha;
    novo->TipoBanco = configuracao.TipoBanco;
    novo->ComandosSessao = configuracao.ComandosSessao;
    novo->m_execucaoNativa = configuracao.ExecucaoNativa;
    // Settings taken from an unconnected object give an unconnected one, without an error; callers
    // that need a connection test Conectado themselves.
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
    Iniciar(false);
}

void TDBanco::IniciarLeituraInstantanea()
{
    Iniciar(true);
}

QString TDBanco::IniciarLeituraExportada()
{
    QString nome;
    Iniciar(true, QString(), &nome);
    return nome;
}

void TDBanco::IniciarLeituraDaInstantanea(const QString &nome)
{
    // Iniciar would merely join the open transaction and ignore the name, so the reads would see
    // the wrong snapshot.
    if (m_emTransacao)
        throw EDFalhaAcesso(QStringLiteral("instantâneo dentro de uma transação"));
    Iniciar(true, nome);
}

// The common start of the four public ways. An imported snapshot takes precedence over an exported
// one, and that over a plain snapshot read; with none of them an ordinary transaction starts.
void TDBanco::Iniciar(bool instantanea, const QString &importada, QString *exportada)
{
    QSqlDatabase db = Conexao();
    if (!db.isOpen() || !m_driver)
        throw EDFalhaAcesso(QStringLiteral("banco de dados não conectado"));
    if (m_perdida)
        throw EDConexaoPerdida();
    if (m_emTransacao) {
        // Joining sends nothing to the server, and exportada keeps the empty text it came with.
        ++m_aninhadas;
        return;
    }
    m_cancelada = false;
    if (!importada.isEmpty())
        m_driver->IniciarLeituraDaInstantanea(db, importada);
    else if (exportada)
        *exportada = m_driver->IniciarLeituraExportada(db);
    else if (instantanea)
        m_driver->IniciarLeituraInstantanea(db);
    else
        m_driver->IniciarTransacao(db);
    // Reached only when the driver did not raise, so a failed start leaves no transaction open
    // here.
    m_emTransacao = true;
    if (m_espera || m_vigia)
        VigiarTransacao();
}

void TDBanco::ConfirmarTransacao()
{
    // Two starts leave m_aninhadas at 1: the first confirmation only lowers it to 0, the second
    // one commits.
    if (m_aninhadas > 0) {
        --m_aninhadas;
        return;
    }
    QSqlDatabase db = Conexao();
    // Cleared before the server is asked, so that each way out, raising or not, leaves the object
    // ready for a new transaction.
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
        // Taken before the rollback, which may replace the connection's last error.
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
        // The inner work cannot be undone alone, so the outer transaction is condemned; its own
        // cancellation clears the flag again.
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
    // One mark at a time: a second one before the first is released or returned to is refused as
    // well.
    if (!m_emTransacao || m_marcado)
        throw EDFalhaAcesso(QStringLiteral("ponto de salvamento fora de uma transação"));
    QSqlQuery q(Conexao());
    if (!q.exec(m_driver->ComandoMarcar(PONTO_SALVAMENTO))) {
        if (FalhaComando(q.lastError()))
            throw EDConexaoPerdida();
        throw EDFalhaAcesso(q.lastError().text());
    }
    m_marcado = true;
    // Kept only once the server holds the mark, to be restored by VoltarAoPontoSalvamento.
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
    if (!q.exec(m_driver->ComandoVoltar(PONTO_SALVAMENTO))) {
        const QSqlError erro = q.lastError();
        // The server did not go back, so the work after the mark may still be there; the whole
        // transaction must not be committed.
        m_cancelada = true;
        if (FalhaComando(erro))
            throw EDConexaoPerdida();
        throw EDFalhaAcesso(erro.text());
    }
    // The mark stays after ROLLBACK TO; dropping it keeps no nesting.
    if (const QString liberar = m_driver->ComandoLiberar(PONTO_SALVAMENTO); !liberar.isEmpty()) {
        QSqlQuery q2(db);
        q2.exec(liberar);
    }
    // Marked at depth 0, then an inner transaction opened (1) and a statement failed (m_cancelada
    // true): going back gives depth 0 and false again, so the outer transaction can be confirmed.
    m_aninhadas = m_aninhadasMarca;
    m_cancelada = m_canceladaMarca;
}

void TDBanco::LiberarPontoSalvamento()
{
    // Without a mark this does nothing, unlike VoltarAoPontoSalvamento, which raises.
    if (!m_marcado)
        return;
    m_marcado = false;
    const QString liberar = m_driver->ComandoLiberar(PONTO_SALVAMENTO);
    if (liberar.isEmpty())
        return;  // the mark ends with its transaction
    QSqlQuery q(Conexao());
    if (!q.exec(liberar)) {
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
        // Rebuilt without milliseconds: 14:30:15.250 becomes 1900-01-01 14:30:15 between the
        // delimiters.
        const QTime s(t.hour(), t.minute(), t.second());
        return DelimitadorData + QStringLiteral("1900-01-01 ") + s.toString(QStringLiteral("HH:mm:ss"))
            + DelimitadorData;
    }
    return DelimitadorData + FormatarHoraSQL(hora) + DelimitadorData;
}

TDBanco *Banco()
{
    // Needs no lock, as the pointer belongs to this thread alone.
    if (t_bancoDaThread)
        return t_bancoDaThread;
    QMutexLocker trava(&g_mutexBanco);
    RegistrarRotinaFinal();
    if (!g_banco)
        g_banco = std::make_unique<TDBanco>();
    // The pointer outlives the lock but not the object: DefinirBanco frees it, so callers should
    // ask again rather than keep it.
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

// m_espera is declared before m_banco, so it is destroyed after it and the connection never holds
// a dangling pointer to it.
TDConexaoDaThread::TDConexaoDaThread(const TConfiguracaoBanco &configuracao, TAcompanhamento *acompanhamento)
    : m_banco(TDBanco::NovaConexao(configuracao)), m_anterior(t_bancoDaThread)
{
    if (!m_banco->Conectado())
        throw EDFalhaConexao(QStringLiteral("banco de dados não conectado"));
    if (acompanhamento) {
        m_espera = std::make_unique<TDEsperaAcompanhamento>(*acompanhamento);
        m_banco->DefinirEsperaBloqueio(m_espera.get());
    }
    // Last, once nothing can raise any more: a failed construction leaves the thread's previous
    // connection in place.
    t_bancoDaThread = m_banco.get();
}

TDConexaoDaThread::~TDConexaoDaThread()
{
    // Runs before the members are destroyed, so Banco() never returns a connection being closed;
    // nested objects must end in reverse order.
    t_bancoDaThread = m_anterior;
}

bool TDConexaoMantida::Mantida(const TConfiguracaoBanco &configuracao) const
{
    return m_banco && m_configuracao == configuracao && m_banco->Conectado() && !m_banco->ConexaoPerdida();
}

TDBanco &TDConexaoMantida::Banco(const TConfiguracaoBanco &configuracao)
{
    // The opposite of Mantida; the two tests must change together.
    if (m_banco && (!(m_configuracao == configuracao) || !m_banco->Conectado() || m_banco->ConexaoPerdida()))
        m_banco.reset();
    // Tells Usar whether this call had to log in or reused a kept connection.
    m_aberta = !m_banco;
    if (!m_banco) {
        // A file opens at once; a server may take its time, or never answer.
        m_entrando = configuracao.TipoBanco != tbdArquivoAccess;
        // Lowers the flag on every way out, including a log-in that raises.
        const auto entrou = qScopeGuard([this] { m_entrando = false; });
        if (m_antes)
            m_antes();
        std::unique_ptr<TDBanco> novo = TDBanco::NovaConexao(configuracao);
        if (!novo->Conectado())
            throw EDFalhaConexao(QStringLiteral("banco de dados não conectado"));
        // Connection and settings are stored together, only after success; a failure leaves
        // m_banco null and the next call opens again.
        m_banco = std::move(novo);
        m_configuracao = configuracao;
    }
    return *m_banco;
}

void TDConexaoMantida::Usar(const TConfiguracaoBanco &configuracao, const std::function<void(TDBanco &)> &tarefa)
{
    TDBanco &banco = Banco(configuracao);
    try {
        tarefa(banco);
    } catch (const EDConexaoPerdida &) {
        // No second try when the connection was new for this task, or when the loss was raised for
        // some other connection.
        if (m_aberta || !banco.ConexaoPerdida())
            throw;
        // Banco finds the connection lost and frees it, so the reference banco is dead from here
        // on. An exception from this second run goes to the caller.
        tarefa(Banco(configuracao));
    }
}

bool TDEsperaAcompanhamento::Aguardando(qint64 msEsperando)
{
    // At 1999 ms nothing is written, at 2000 ms the line is, once until FimDaEspera resets
    // m_escrita. The flag is atomic because the watcher's thread may call this.
    if (!m_escrita && msEsperando >= ESPERA_ANTES_DO_AVISO_MS) {
        m_acompanhamento.Escrever(QString::fromUtf8(MENSAGEM_ESPERA_BLOQUEIO));
        m_escrita = true;
    }
    // Asked on each call, so a stop is obeyed even before the line has been shown.
    return !m_acompanhamento.PararPedido();
}

QString MensagemSomenteLeitura(const TDBanco &banco)
{
    if (banco.MotivoSomenteLeitura().isEmpty())
        return QString();
    return QStringLiteral("O banco de dados \"%1\" foi aberto somente para leitura (%2): os dados podem ser "
                          "lidos e exportados, mas nada pode ser gravado nele.")
        .arg(QDir::toNativeSeparators(QFileInfo(banco.FonteDados).absoluteFilePath()), banco.MotivoSomenteLeitura());
}

void RecusarGravacaoSomenteLeitura(const TDBanco &banco)
{
    // An empty message is the sign that the database can be written.
    const QString mensagem = MensagemSomenteLeitura(banco);
    if (!mensagem.isEmpty())
        throw EDBancoSomenteLeitura(mensagem);
}
