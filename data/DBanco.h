#pragma once
// One connection to one database of the schema, with transactions, lock waits
// and the factory of storage objects by record kind.
//
// Kind 1 is an SQLite file; kinds 2 to 4 are ODBC data sources. What depends on
// the kind (literal conventions, session set-up, transaction and savepoint
// statements, lock-wait watch, identifier rules, native statements, bulk
// copies) lives in the driver chosen when the connection opens
// (data/DDriver.h). A Qt database connection belongs to the thread that opened
// it: a worker thread opens its own with NovaConexao() and frees it when it
// ends.

#include "core/Constantes.h"
#include "core/EsperaEmFatias.h"
#include "data/TipoBanco.h"

#include <QString>
#include <QStringList>
#include <QSqlDatabase>
#include <QSqlError>
#include <atomic>
#include <functional>
#include <memory>
#include <utility>

class TAcompanhamento;
class TVigiaBloqueio;
class TDDriver;
class TDRegistro;
class TDUsuario;
class TDImagem;
class TDDialeto;


// The settings of a connection as a plain value: captured on the thread that
// owns a connection, handed to a worker, which opens its own from it
// (TDConexaoDaThread). Never written to a log.
struct TConfiguracaoBanco {
    QString FonteDados;
    QString Conta;
    QString Senha;
    TTipoBanco TipoBanco = tbdNenhum;
    QStringList ComandosSessao;  // run on every new connection made with these settings
    bool Conectado = false;  // the connection it was taken from was open
    bool ExecucaoNativa = true;  // see TDBanco::ExecucaoNativa
    bool operator==(const TConfiguracaoBanco &) const = default;
};

// Told while a save or command waits for a row another user's transaction
// holds: every fraction of a second with the time waited so far, and once
// when the wait is over.
// The same holds for a write on an SQLite file that meets another program's
// write lock.
// Aguardando returns false to stop waiting: the operation then raises
// EParadaPedida and writes nothing; FimDaEspera: the operation went on (or
// stopped) after having waited. The window's thread waits for its workers
// a slice at a time told to the same object (AguardarEmFatias).
class TDEsperaBloqueio : public TAvisoEspera {
public:
    // True when it may be told from another thread than the connection's
    // (a worker's memo, not a window): a wait inside a transaction on a
    // server is then watched from a thread of the connection's own
    // (TDBanco::EsperaBloqueio).
    virtual bool AvisavelDeOutraThread() const { return false; }
};

// A wait for another user's lock is shown (the program's window, a worker's
// memo line) only once it has lasted this long: a short one passes unnoticed.
inline constexpr qint64 ESPERA_ANTES_DO_AVISO_MS = 2000;
// What is shown meanwhile.
inline constexpr const char MENSAGEM_ESPERA_BLOQUEIO[] = "Aguardando outro usuário...";

class TDBanco;
// Creates the storage object of one record kind on a connection.
using TFabricaArmazenador = std::unique_ptr<TDRegistro> (*)(TDBanco &banco);
using TFabricaUsuario = std::unique_ptr<TDUsuario> (*)(TDBanco &banco);
using TFabricaImagem = std::unique_ptr<TDImagem> (*)(TDBanco &banco);

// The options the program adds to a PostgreSQL data source's own (psqlODBC):
// a cursor read a block of rows at a time, and no savepoint per statement.
// The driver leaves a failed statement's transaction to the program (it does
// not roll it back itself): the server refuses every statement in it but a
// rollback, to a savepoint of the program's or of the whole (see
// FalhaComando), so one refused record is undone alone, as on SQLite.
inline constexpr const char OPCOES_ODBC_POSTGRESQL[] = ";UseDeclareFetch=1;Fetch=200;Protocol=7.4-0";

class TDBanco {
public:
    // The product behind an ODBC data source, as its driver reports it.
    enum class TProdutoOdbc { Desconhecido, PostgreSQL, SqlServer, Oracle, Outro };

    TDBanco();
    ~TDBanco();
    TDBanco(const TDBanco &) = delete;
    TDBanco &operator=(const TDBanco &) = delete;

    // Set by the owner before Conectar. Never written to a log.
    QString FonteDados;   // path of the SQLite file (kind 1) or ODBC data source name
    QString Conta;
    QString Senha;
    TTipoBanco TipoBanco = tbdNenhum;
    // Statements of the owner's own run on each new connection after the
    // kind's settings (a server's schema search path, for one); NovaConexao
    // carries them, so a worker's connection sees what this one sees.
    QStringList ComandosSessao;
    // A file that is the user's own copy, not the station database (an
    // interchange file being written): its writes need no user level.
    bool ArquivoDoUsuario = false;
    // An SQLite file only read (an interchange file being imported): opened
    // read-only, its journal mode left as it is.
    bool SomenteLeitura = false;

    // Why the SQLite file, which was to be written, was opened only to be
    // read: its file or folder takes no write (a read-only medium, a
    // protected file or folder); set by Conectar, empty when the file can be
    // written. The user still reads and exports; every write is refused with
    // MensagemSomenteLeitura.
    const QString &MotivoSomenteLeitura() const { return m_motivoSomenteLeitura; }
    void DefinirMotivoSomenteLeitura(const QString &motivo) { m_motivoSomenteLeitura = motivo; }

    // The SQL conventions of the kind: those of the driver Conectar chose
    // (kept after the connection closes); before the first connection, those
    // of TipoBanco (of SQLite for an unknown kind), so that texts can be built
    // on an unconnected object.
    const TDDialeto &Dialeto() const;
    // True once Conectar chose the dialect (a known kind).
    bool DialetoEscolhido() const { return m_dialeto != nullptr; }
    // The driver of the open connection; null while unconnected.
    TDDriver *Driver() const { return m_driver.get(); }

    // On an SQLite file, the statements of the column map, the bound reads and
    // the bulk copies run on the file's own handle (data/sqlite/DSQLiteNativo.h); off,
    // everything goes through QtSql as on the servers, storing and reading the
    // same values (the tests compare the two ways). On by default; carried to
    // the connections made from this one (NovaConexao) and to the files an
    // import opens for it.
    bool ExecucaoNativa() const { return m_execucaoNativa; }
    void DefinirExecucaoNativa(bool ligada) { m_execucaoNativa = ligada; }

    // Opens (or reopens) the connection; EDFalhaConexao on any failure, leaving
    // the object unconnected. An ODBC data source whose product does not match
    // the kind (a PostgreSQL source chosen as "Access") is refused with a
    // message naming both; a PostgreSQL source gets its own dialect and the
    // driver options above.
    void Conectar();
    void Desconectar();
    bool Conectado() const;

    // A new object with the same settings, connected when this one is: the
    // connection of a worker thread (call it on that thread).
    std::unique_ptr<TDBanco> NovaConexao() const;
    // A second connection of this object's (opened on first use, closed with
    // it) on which the identifier counters are moved in short transactions of
    // their own, so that a long transaction here never holds the counter row.
    // Servers only: an SQLite file has one writer at a time anyway.
    TDBanco &ConexaoIdentificadores();
    // The driver's rule (TDDriver::ReservaForaDaTransacao); false while
    // unconnected.
    bool ReservaForaDaTransacao() const;

    // The settings as a value (call it on the thread that owns this object).
    TConfiguracaoBanco Configuracao() const;
    // A new object with the settings, connected when they come from an open
    // connection (EDFalhaConexao when that fails).
    static std::unique_ptr<TDBanco> NovaConexao(const TConfiguracaoBanco &configuracao);

    // Transactions nest: an inner one opened inside an open transaction joins
    // it (its confirmation commits nothing; its cancellation makes the outer
    // one roll back when confirmed, which then raises EDFalhaAcesso), so
    // several stores can be made all or nothing.
    void IniciarTransacao();
    // A transaction whose reads all see one snapshot of the database (a page
    // of a list and the fingerprints of its rows), without a write lock;
    // ended as any other. Inside an open transaction it joins that one.
    void IniciarLeituraInstantanea();
    // The same, but for its snapshot shared: the name another connection of
    // the same database takes it by while this transaction is open (empty
    // where the kind cannot share one, or inside an open transaction, which
    // it joins).
    QString IniciarLeituraExportada();
    // A snapshot read (as IniciarLeituraInstantanea) that sees the snapshot
    // another connection exported under nome; EDFalhaAcesso when that
    // transaction has ended meanwhile. Not inside an open transaction.
    void IniciarLeituraDaInstantanea(const QString &nome);
    void ConfirmarTransacao();
    void CancelarTransacao();
    bool EmTransacao() const { return m_emTransacao; }

    // One savepoint inside the open transaction, so that a batch of records
    // stored in one transaction can drop one of them alone.
    // VoltarAoPontoSalvamento undoes what came after the mark, including the
    // spoiling of the transaction by a failed statement or an inner
    // cancellation after it, so the transaction goes on and may be confirmed;
    // it raises EDFalhaAcesso when the server no longer holds the mark (the
    // whole transaction is gone, as after a lost connection: the caller
    // cancels it; its confirmation would raise). Liberar keeps what came
    // after the mark.
    void MarcarPontoSalvamento();
    void VoltarAoPontoSalvamento();
    void LiberarPontoSalvamento();

    // Told by whoever ran a statement on this connection that failed with
    // erro. Inside a transaction on a server the transaction is spoiled (its
    // confirmation rolls back and raises, as an inner cancellation does,
    // unless it goes back to a mark set before the failure): the server
    // refuses what follows the failure. Outside the program's transactions
    // the one the driver may have opened for a cursor is rolled back. An
    // error that shows the connection is gone marks it lost. Returns true
    // when the connection is lost.
    bool FalhaComando(const QSqlError &erro);
    // The server connection was lost (FalhaComando): statements raise
    // EDConexaoPerdida until Reconectar.
    bool ConexaoPerdida() const { return m_perdida; }
    // True when erro is a server's refusal to wait longer for a lock another
    // user's transaction holds (the limit set by ComEsperaBloqueio).
    bool EsperaEsgotada(const QSqlError &erro) const;

    // Who is told while an operation on this connection waits for another
    // user's lock (see ComEsperaBloqueio; on an SQLite file, any statement
    // that waits for another program's write lock); none by default (the
    // operation waits without a word: on an SQLite file at most
    // LIMITE_ESPERA_SQLITE_MS). Not owned; not copied to new connections: a
    // worker's connection gets the worker's own (TDConexaoDaThread).
    //
    // Inside a transaction on a server the statement that waits cannot be
    // tried again alone (the driver drops the whole transaction when it
    // fails): with a TDEsperaBloqueio told from another thread (a worker's),
    // a thread of this connection's own, on a connection of its own, watches
    // whether the transaction waits for a lock, tells the wait, and when told
    // to stop cancels the statement, which then raises EParadaPedida (the
    // transaction is rolled back by its owner; nothing of it is written).
    void DefinirEsperaBloqueio(TDEsperaBloqueio *espera);
    TDEsperaBloqueio *EsperaBloqueio() const { return m_espera; }
    // Set by ComEsperaBloqueio while it waits a fraction of a second at a
    // time (no watcher then).
    void DefinirEsperaPorTentativas(bool ligada) { m_esperaPorTentativas = ligada; }
    // Told by the driver while a statement waits for another program's lock
    // (msEsperando so far): tells the TDEsperaBloqueio, which must be set;
    // false when it said stop (the statement then gives up, and DepoisDaEspera
    // raises EParadaPedida).
    bool AvisarEspera(qint64 msEsperando);
    // Opens the connection again with the same settings (EDFalhaConexao when
    // the server is still away).
    void Reconectar() { Conectar(); }
    // After a statement: the end of a wait it had to tell of (on an SQLite
    // file) reaches the TDEsperaBloqueio, and a wait stopped there (or by the
    // watcher of a transaction on a server) raises EParadaPedida (the
    // statement failed without writing anything).
    void DepoisDaEspera()
    {
        if (m_esperaAvisada || m_paradaNaEspera || m_vigia)
            EncerrarEspera();
    }
    // An SQLite file waits this long for another program's write lock when
    // nobody is told of the wait.
    static constexpr qint64 LIMITE_ESPERA_SQLITE_MS = 10000;

    // The Qt connection (invalid while unconnected) and its unique name.
    QSqlDatabase Conexao() const;
    const QString &NomeConexao() const { return m_nome; }
    // True when the server is PostgreSQL (found out at connection).
    bool EhPostgreSQL() const;

    // Literals of a date (time part dropped) and of a time of day, with the
    // delimiters of the kind.
    QString LiteralData(double data) const;
    QString LiteralHora(double hora) const;

    // Storage object of a record kind, or none for a kind without storage class.
    // The storage classes are made from their registered factories (see
    // RegistrarArmazenador) and work on a TDBanco: the three are templates,
    // made where they are called, so that this connection needs no storage
    // class complete (the caller, which keeps the object, has it).
    template <typename Registro = TDRegistro>
    std::unique_ptr<Registro> CriarArmazenador(TTipoRegistro tipo)
    {
        const TFabricaArmazenador fabrica = FabricaArmazenador(tipo);
        return fabrica ? fabrica(*this) : std::unique_ptr<Registro>();
    }
    template <typename Usuario = TDUsuario>
    std::unique_ptr<Usuario> CriarArmazenadorUsuario()
    {
        return std::unique_ptr<Usuario>(FabricaUsuario()(*this));
    }
    // Storage of the record pictures (table Imagem).
    template <typename Imagem = TDImagem>
    std::unique_ptr<Imagem> CriarArmazenadorImagem()
    {
        return std::unique_ptr<Imagem>(FabricaImagem()(*this));
    }

    // Registration table of the storage classes: each storage file registers
    // its kind (REGISTRAR_ARMAZENADOR below). Returns true so that it can
    // initialise a static value. A second registration replaces the first.
    static bool RegistrarArmazenador(TTipoRegistro tipo, TFabricaArmazenador fabrica);
    // The same for the users' storage (data/DUsuario.cpp) and the pictures'
    // (data/DImagem.cpp).
    static bool RegistrarArmazenadorUsuario(TFabricaUsuario fabrica);
    static bool RegistrarArmazenadorImagem(TFabricaImagem fabrica);
    static void RemoverArmazenador(TTipoRegistro tipo);

private:
    // A snapshot read exports its snapshot's name into exportada when given.
    void Iniciar(bool instantanea, const QString &importada = QString(), QString *exportada = nullptr);
    // The registered factory of a kind's storage; none for a kind without
    // storage class. Those of the users' and the pictures' storage raise
    // EDFalhaAcesso when none was registered.
    static TFabricaArmazenador FabricaArmazenador(TTipoRegistro tipo);
    static TFabricaUsuario FabricaUsuario();
    static TFabricaImagem FabricaImagem();

    void EncerrarEspera();
    void VigiarTransacao();
    void PararVigia();

    QString m_nome;
    QString m_motivoSomenteLeitura;
    bool m_adicionada = false;   // the Qt connection exists under m_nome
    bool m_conectado = false;
    bool m_emTransacao = false;
    int m_aninhadas = 0;        // inner transactions open inside the outer one
    bool m_cancelada = false;   // an inner transaction was cancelled
    bool m_marcado = false;     // a savepoint is open, with the state at the mark:
    int m_aninhadasMarca = 0;
    bool m_canceladaMarca = false;
    bool m_perdida = false;
    bool m_execucaoNativa = true;
    const TDDialeto *m_dialeto = nullptr;
    std::unique_ptr<TDDriver> m_driver;
    std::unique_ptr<TDBanco> m_identificadores;
    TDEsperaBloqueio *m_espera = nullptr;
    // A wait for another program's lock (told by the driver) in course.
    bool m_esperaAvisada = false;   // m_espera was told of it
    bool m_paradaNaEspera = false;  // m_espera said stop
    bool m_esperaPorTentativas = false;
    std::unique_ptr<TVigiaBloqueio> m_vigia;
};

// The product's name for messages, and the message of a data source whose
// product does not match the kind chosen.
QString NomeProdutoOdbc(TDBanco::TProdutoOdbc produto);
QString MensagemProdutoDiferente(const QString &produto, TTipoBanco tipo);

// In a storage .cpp: REGISTRAR_ARMAZENADOR(tregBacia, TDBacia) registers the
// class (constructed from a TDBanco &) as the storage of that kind.
#define REGISTRAR_ARMAZENADOR(tipo, Classe)                                                        \
    namespace {                                                                                    \
    const bool registro_armazenador_##Classe = TDBanco::RegistrarArmazenador(                      \
        (tipo), [](TDBanco &b) -> std::unique_ptr<TDRegistro> { return std::make_unique<Classe>(b); }); \
    }

// The application-wide connection. Never null: an unconnected object until a
// connection replaces it. On a thread that installed its own connection
// (TDConexaoDaThread) it is that connection.
TDBanco *Banco();

// What a write into a database opened read-only is refused with (and what the
// user is told at connect): the file and why it takes no write. Empty when
// `banco` can be written.
QString MensagemSomenteLeitura(const TDBanco &banco);
// Raises EDBancoSomenteLeitura with MensagemSomenteLeitura when `banco` was opened
// read-only; nothing otherwise.
void RecusarGravacaoSomenteLeitura(const TDBanco &banco);
// Makes banco the application-wide connection and frees the one it replaces.
void DefinirBanco(std::unique_ptr<TDBanco> banco);

// The connection of a worker thread: opens a connection with the settings the
// owner of the worker captured on its own thread (Banco()->Configuracao()) and
// makes it what Banco() returns on this thread, until the object is destroyed
// (on the same thread). Raises EDFalhaConexao when the settings come from no
// open connection or the connection fails.
//
// With the worker's feedback object, a wait of the connection for another
// user's lock is told there (TDEsperaAcompanhamento): a memo line, and a stop
// asked for ends the wait, the operation failing without writing anything.
class TDConexaoDaThread {
public:
    explicit TDConexaoDaThread(const TConfiguracaoBanco &configuracao, TAcompanhamento *acompanhamento = nullptr);
    ~TDConexaoDaThread();
    TDConexaoDaThread(const TDConexaoDaThread &) = delete;
    TDConexaoDaThread &operator=(const TDConexaoDaThread &) = delete;
    TDBanco &Banco() { return *m_banco; }

private:
    std::unique_ptr<TDEsperaBloqueio> m_espera;
    std::unique_ptr<TDBanco> m_banco;
    TDBanco *m_anterior;
};

// The connection a worker's lasting thread keeps from one task to the next
// (TTrabalhador::ManterThread): a connection cannot move between threads, and
// opening one costs a server log-in. Each task asks for it with the settings
// its owner captured; it opens at the first, again when the settings differ
// or it was found lost, and Fechar closes it, on that thread, when the
// thread ends. Used by one thread at a time.
class TDConexaoMantida {
public:
    // EDFalhaConexao as TDConexaoDaThread.
    TDBanco &Banco(const TConfiguracaoBanco &configuracao);
    // Runs tarefa on the connection; when it meets a lost connection on one
    // kept from an earlier task (the server went away meanwhile), runs it
    // once more on a new one. tarefa must start afresh each time.
    void Usar(const TConfiguracaoBanco &configuracao, const std::function<void(TDBanco &)> &tarefa);
    void Fechar() { m_banco.reset(); }
    // Whether Banco would give the connection kept with these settings,
    // without a new log-in.
    bool Mantida(const TConfiguracaoBanco &configuracao) const;
    // True while Banco logs a new connection in to a server (any thread may
    // ask): the owner of the thread lets it go rather than wait for a server
    // slow to take it (TTrabalhador::Soltar). A file's opening is not one.
    bool Entrando() const { return m_entrando.load(); }
    // Run by Banco on its thread before each new log-in, as part of it
    // (Entrando already true): a test holds the log-in there. Set before the
    // thread first uses the object.
    void DefinirAntesDoLogin(std::function<void()> antes) { m_antes = std::move(antes); }

private:
    std::unique_ptr<TDBanco> m_banco;
    TConfiguracaoBanco m_configuracao;
    bool m_aberta = false;  // opened by the last Banco
    std::atomic_bool m_entrando{false};
    std::function<void()> m_antes;
};

// Tells the wait of a worker's connection for another user's lock through the
// worker's feedback object: the memo line "Aguardando outro usuário..." once
// per wait (after ESPERA_ANTES_DO_AVISO_MS), and a stop asked for there ends
// the wait. Never shows anything itself.
class TDEsperaAcompanhamento : public TDEsperaBloqueio {
public:
    explicit TDEsperaAcompanhamento(TAcompanhamento &acompanhamento) : m_acompanhamento(acompanhamento) {}
    bool Aguardando(qint64 msEsperando) override;
    void FimDaEspera() override { m_escrita = false; }
    bool AvisavelDeOutraThread() const override { return true; }

private:
    TAcompanhamento &m_acompanhamento;
    std::atomic_bool m_escrita{false};
};
