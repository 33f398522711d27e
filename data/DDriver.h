#pragma once
// The driver of one open connection: everything that depends on the kind of
// database behind it, chosen once when the connection opens (TDBanco::Conectar)
// and living until it closes.
//
// It owns the kind's literal conventions (its dialect, data/DDialeto.h), opens
// the Qt connection and sets the session up, and holds the rules TDBanco and
// the storage classes follow without looking at the kind: how a transaction
// begins, how a savepoint is written, whether a failed statement spoils the
// transaction, which errors tell a lost connection or a lock wait given up,
// whether identifiers are reserved outside the caller's transaction, how a
// transaction's lock waits are watched. The SQLite driver
// (data/sqlite/DDriverSQLite.h) also runs statements on the file's own handle, copies
// batches of rows and moves the checkpoints of a long write off the writer.
//
// Only the drivers and the column map (data/DMapaColunas.h) use the SQLite C
// API; this interface names no type of any engine (the SQLite file's native
// session and handle are reached in data/sqlite/DSQLiteNativo.h).
//
// The interface needs nothing of the connection object: what a driver does
// with its connection (transactions begun, rows read, identifiers listed)
// lives in TDDriverConexao (data/DDriverConexao.h), the base of every driver,
// and the drivers themselves are made by the one factory registered with
// RegistrarConector (data/FabricaDriver.cpp).

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <exception>
#include <functional>
#include <memory>
#include "core/OrigemFonte.h"
#include "data/TipoBanco.h"

class QSqlError;
class TBRegistro;
class TDBanco;
class TDAcessoLinhas;
class TDCheckpointParalelo;
class TDIndicesAdiados;
class TDCopiaLote;
class TDFonteCopia;
class TDDialeto;
class TDGravacaoParalela;
class TDLeituraLinhas;
class TDLinhaLida;
class TDEsperaBloqueio;
class TDRegistro;
struct TOpcoesVelocidade;
struct TSqlParametros;

// Watches, from a thread of its own, whether a connection's open transaction
// waits for a lock another user's transaction holds: tells the wait to the
// connection's TDEsperaBloqueio and, told to stop, cancels the statement that
// waits.
class TVigiaBloqueio {
public:
    virtual ~TVigiaBloqueio() = default;
    // The watched connection opened (or ended) a transaction.
    virtual void DefinirTransacao(bool aberta) = 0;
    // True once: the watcher cancelled the connection's statement.
    virtual bool Cancelou() = 0;
};

// What a batch copy does to each record before it is stored (area, level...).
using TPreparoCopia = std::function<void(TBRegistro &)>;

// The plan a server gives a connection's SELECTs (TDDriver::DefinirPlanoLeitura).
enum class TPlanoLeitura {
    Servidor,  // the server's own
    Pagina,    // a page of a list
    Ordenada,  // the first rows of a sorted list
};

class TDDriver {
public:
    virtual ~TDDriver();
    TDDriver(const TDDriver &) = delete;
    TDDriver &operator=(const TDDriver &) = delete;

    // Opens banco's connection for its kind and settings and returns the
    // driver of what it reached: the Qt connection (banco.NomeConexao(), Qt
    // driver QtSqlDriver(kind)) exists, not yet open. A data source whose
    // product does not match the kind is refused. EDFalhaConexao on any
    // failure (the caller closes what was opened).
    static std::unique_ptr<TDDriver> Conectar(TDBanco &banco, QSqlDatabase &db);
    // What Conectar calls: the factory that knows every driver there is
    // (data/FabricaDriver.cpp registers it as the program starts). Returns
    // true so that it can initialise a static value.
    using TConector = std::unique_ptr<TDDriver> (*)(TDBanco &banco, QSqlDatabase &db);
    static bool RegistrarConector(TConector conector);
    // The Qt SQL driver of a kind ("QSQLITE", "QODBC").
    static QString QtSqlDriver(TTipoBanco tipo);

    // ---- Literals -----------------------------------------------------------------
    const TDDialeto &Dialeto() const { return m_dialeto; }
    // The server is PostgreSQL (reached as kind 3).
    virtual bool EhPostgreSQL() const { return false; }
    // The connection logs in to a server with an account of its own (the
    // kinds reached through a data source); false for a file, where the
    // program alone decides who does what.
    virtual bool ContaDoServidor() const { return true; }
    // The program completes the schema of a database of this kind itself
    // when its version is accepted (the indexes and views it lacks); the
    // servers' are prepared by their scripts.
    virtual bool EsquemaCompletavel() const { return false; }

    // ---- The connected account ---------------------------------------------------------
    // The level (NIVEL_USUARIO_*) of the group role the connected server role
    // belongs to (data/PapeisServidor.h): the server enforces it. None for a
    // role that is no user's own (one role shared by every user) and for the
    // kinds without such roles.
    virtual int NivelDoPapel() const { return 0; }
    // The level the server gives the connected role now, read again (an
    // administrator may have changed it since the connection opened), and
    // kept as NivelDoPapel. The level known when it cannot be read.
    virtual int RelerNivelDoPapel() { return NivelDoPapel(); }
    // The name of the server database reached (its groups are named after
    // it); empty for the kinds without roles.
    virtual QString BancoServidor() const { return QString(); }
    // False for a database still prepared with the groups of the whole
    // server (GrupoDoServidor): its level is read from those.
    virtual bool GruposProprios() const { return true; }
    // What the user should be told once about the database reached (a
    // server that cannot fold accented capitals); empty for nothing.
    virtual QString AvisoConexao() const { return QString(); }

    // ---- Transactions ---------------------------------------------------------------
    // Begins a transaction; EDFalhaAcesso (or what the wait raised) when it
    // cannot.
    virtual void IniciarTransacao(QSqlDatabase &db) = 0;
    // Begins a transaction whose reads all see the database as it was at its
    // first one (a snapshot), taking no write lock; a plain transaction where
    // the kind gives no more.
    virtual void IniciarLeituraInstantanea(QSqlDatabase &db) { IniciarTransacao(db); }
    // Whether a snapshot read's snapshot can be taken by another connection
    // of the same database (IniciarLeituraExportada, IniciarLeituraDaInstantanea).
    virtual bool CompartilhaInstantaneo() const { return false; }
    // Begins such a transaction and returns the name by which another
    // connection of the same database takes its snapshot
    // (IniciarLeituraDaInstantanea) while it is open; empty where the kind
    // cannot share one.
    virtual QString IniciarLeituraExportada(QSqlDatabase &db)
    {
        IniciarLeituraInstantanea(db);
        return QString();
    }
    // Begins a transaction of the same kind whose reads see the snapshot
    // another connection's exported under nome; EDFalhaAcesso when it is not
    // there any more (its transaction ended) or the kind cannot take one.
    virtual void IniciarLeituraDaInstantanea(QSqlDatabase &db, const QString &nome);
    // The statements of a savepoint: set, roll back to, release (empty: the
    // mark ends with its transaction and needs no release).
    virtual QString ComandoMarcar(const QString &ponto) const;
    virtual QString ComandoVoltar(const QString &ponto) const;
    virtual QString ComandoLiberar(const QString &ponto) const;
    // A failed statement inside a transaction spoils the whole transaction
    // (the servers refuse all but a rollback, to a savepoint or of the whole;
    // SQLite undoes the statement alone).
    virtual bool FalhaDesfazTransacao() const { return true; }
    // A statement of no transaction of the program's failed: ends the one the
    // driver may have opened for its cursors, so that the next statement
    // does not find it spoilt (nothing where the driver opens none).
    virtual void FalhaForaDeTransacao() {}
    // The error shows that the connection to the server is gone.
    virtual bool ConexaoPerdida(const QSqlError &erro) const;
    // The error is the server's refusal to wait longer for a lock another
    // user's transaction holds (the limit of DefinirLimiteBloqueio).
    virtual bool EsperaEsgotada(const QSqlError &) const { return false; }
    // The error is the server's refusal of a statement the connected role
    // has no privilege for (a level the server took away meanwhile).
    virtual bool PermissaoNegada(const QSqlError &) const { return false; }
    // Identifiers are drawn from the counter in short transactions of their
    // own on a second connection (TDBanco::ConexaoIdentificadores), and rows
    // are locked before their fingerprint is compared: many users write at
    // once. An SQLite file has one writer at a time anyway.
    virtual bool ReservaForaDaTransacao() const { return true; }

    // ---- Lock waits -------------------------------------------------------------------
    // A watcher of the connection's transactions that tells espera (which
    // may be told from another thread); none where the kind has no way to
    // see a transaction wait.
    virtual std::unique_ptr<TVigiaBloqueio> CriarVigia(TDEsperaBloqueio *) { return nullptr; }
    // A single statement outside a transaction may give up waiting for a
    // lock after a while (DefinirLimiteBloqueio) and be tried again
    // (ComEsperaBloqueio).
    virtual bool EsperaPorTentativas() const { return false; }
    // The limit of such a wait in milliseconds (0: none). A failure only
    // leaves the wait as the server had it.
    virtual void DefinirLimiteBloqueio(int) {}

    // ---- Statements -----------------------------------------------------------------
    // Cancels, when called from any thread, the statement this connection is
    // running at that moment (which then fails); nothing when none runs. The
    // caller calls it no more once the connection is closed. Empty where the
    // kind has no way to cancel.
    virtual std::function<void()> Cancelador() { return {}; }
    // How the SELECTs the connection runs from now on read their rows: the
    // whole result at once (direta), planned by the server for all of it,
    // or, as after connecting, a block at a time through the kind's cursor
    // (a long list shows its first rows at once and the memory stays flat).
    // A server plans a cursor for its first rows and gives it no parallel
    // workers, so a count or a page cut by LIMIT reads directly. Returns the
    // setting before; nothing changes where the kind reads one way only. Use
    // TLeituraDireta rather than calling it.
    virtual bool DefinirLeituraDireta(bool direta) { return direta; }
    // The plan a server gives the SELECTs run from now on. A page of a list
    // (some 100 rows) goes without parallel workers, whose start costs more
    // than such a page and whose rows come in a different order at each run;
    // the first rows of a sorted list keep them, as the server sorts the
    // whole query before its first row (a folder of a million rows sorted by
    // a column without an index takes half the time with them); neither
    // compiles anything, whose cost such a read would pay whole. Returns the
    // plan before; nothing changes where the kind plans one way only. Use
    // TLeituraDePagina or TLeituraOrdenada rather than calling it.
    virtual TPlanoLeitura DefinirPlanoLeitura(TPlanoLeitura plano) { return plano; }
    // Until the open transaction ends, each statement prepared on the
    // connection is planned once for all its runs (a batch INSERT's plan is
    // the same whatever its values), not again for each of its first runs.
    // Nothing outside a transaction or where the kind has no such choice.
    virtual void UmPlanoPorComandoNaTransacao() {}
    // The SELECT cut at its first `limite` rows (> 0) by the server, for a
    // direct read of a page; unchanged where the kind reads lazily anyway.
    virtual TSqlParametros PrimeirasLinhas(const TSqlParametros &sql, int limite) const;
    // Rows of valoresPorLinha values each that one INSERT of new records
    // sends at once (TComandosGravacao::GravarNovos): a server answers each
    // statement over the network, so many rows go together; 1 where each row
    // is written alone.
    virtual int LinhasPorInsercao(int valoresPorLinha = 1) const
    {
        (void)valoresPorLinha;
        return 1;
    }
    // Runs a SELECT (with or without values) on the kind's own statements,
    // each text prepared once and kept, its column names and rows as the Qt
    // driver would give them and its failure worded as the Qt driver words
    // it; false (nothing read) when it runs through QtSql here.
    virtual bool LerNativo(const QString &sql, const QVariantList &parametros, QStringList &colunas,
                           QList<QVariantList> &linhas);
    // Runs a statement that writes on the kind's own statements, each text
    // prepared once and kept as LerNativo's: one with values at any time (a
    // command run in batches of identifiers), one without only within the
    // connection's open transaction (a converter's savepoints). The rows it
    // changed in linhas, or its failure in erro as the Qt driver would tell
    // it; false (nothing run) when it runs through QtSql here.
    virtual bool ExecutarNativo(const QString &sql, const QVariantList &parametros, int &linhas, QSqlError &erro);
    // Runs a SELECT with values on the kind's own statements, each text
    // prepared once and kept as LerNativo's, and hands each row to porLinha
    // as it is stepped, no row of values made (data/DLinhaLida.h); false
    // (nothing read) when it runs through TDConsulta here, or when the
    // statement's marks are not as many as the values (TDConsulta then tells
    // it). The text is checked first (VerificarSQL); a failure raises as
    // TDConsulta's does.
    virtual bool PercorrerNativo(const QString &, const QVariantList &,
                                 const std::function<void(const TDLinhaLida &)> &)
    {
        return false;
    }
    // The identifiers of a search (its column RegistroID), in the order it
    // gives them: the values TDConsulta::LerFloat reads, on the kind's own
    // statements when it has them (through TDConsulta should they fail, which
    // then tells the failure as it always did). The search is checked first
    // (VerificarSQL), with the place that hands it over.
    virtual QList<double> ListarIdentificadores(const TSqlParametros &pesquisa,
                                                const TOrigemFonte &origem = TOrigemFonte::current()) = 0;
    // The fingerprint (data/ResumoLinha.h) of each row of a bound SELECT with
    // its column RegistroID, handed to linha in the order the rows come, read
    // on the kind's own statements without making values of the rows; false
    // (nothing read) when the kind has none, and the caller reads the rows
    // through TDConsulta. The text is checked first (VerificarSQL); a failure
    // raises as TDConsulta does.
    virtual bool ResumirNativo(const TSqlParametros &, const std::function<void(double, const QByteArray &)> &,
                               const TOrigemFonte & = TOrigemFonte::current())
    {
        return false;
    }

    // ---- Bulk work ----------------------------------------------------------------------
    // A SELECT read to its end a block of rows at a time (data/DLeituraLinhas.h):
    // through the connection's cursor when it reads through one (as after
    // connecting), so a whole folder streams with the memory of a block; on
    // the kind's own bulk read where it has one, through the Qt driver
    // otherwise. The text is checked first (VerificarSQL), with the place
    // that hands it over; a failure raises as TDConsulta does.
    virtual std::unique_ptr<TDLeituraLinhas> AbrirLeitura(const TSqlParametros &sql,
                                                          const TOrigemFonte &origem = TOrigemFonte::current()) = 0;
    // The same read of a text its caller has checked already.
    virtual std::unique_ptr<TDLeituraLinhas> NovaLeitura(const TSqlParametros &sql) = 0;
    // Reading rows by identifier and updating them for a recomputation
    // (data/DAcessoLinhas.h); through TDConsulta unless the kind has a way
    // of its own.
    virtual std::unique_ptr<TDAcessoLinhas> CriarAcessoLinhas() = 0;
    // The copier of the records of armOrigem's kind (on origem, whose file is
    // arquivoOrigem when it may be attached; empty otherwise) into armDestino
    // (on this connection) as new records, each prepared by preparo (which
    // depends on the record itself with preparoPorRegistro: classified
    // against the permanent records), a batch at a time; none when this kind
    // stores each record through the record procedure.
    virtual std::unique_ptr<TDCopiaLote> CriarCopiaLote(TDBanco &origem, const QString &arquivoOrigem,
                                                        TDRegistro &armOrigem, TDRegistro &armDestino,
                                                        TPreparoCopia preparo, bool preparoPorRegistro,
                                                        const TOpcoesVelocidade &opcoes);
    // Made before a run's transaction opens for the batch copies of that run
    // from the file arquivo, and let go after it ends; none where the copies
    // need nothing made ahead.
    virtual std::unique_ptr<TDFonteCopia> PrepararFonteCopia(const QString &arquivo);
    // Moves the checkpoints of a long write off the writing thread until the
    // object goes (data/DCheckpointParalelo.h); none where there is nothing
    // to move. The last copy of the one before, if it still runs, is waited
    // for first.
    virtual std::unique_ptr<TDCheckpointParalelo> IniciarCheckpointParalelo() = 0;
    // The long write is over: its last copy goes on after it returns, and
    // this connection waits for it when it closes (or when the next one
    // starts). The connection's automatic checkpoint is back at once.
    virtual void ConcluirCheckpointDepois(std::unique_ptr<TDCheckpointParalelo> checkpoint) = 0;
    // A thread that runs the row writes of the column map on this connection
    // while its own thread goes on (data/DGravacaoParalela.h); none where
    // the rows are written as they come.
    virtual std::unique_ptr<TDGravacaoParalela> IniciarGravacaoParalela();
    // A converter may write the new rows of a long import straight into this
    // database, within the import's one transaction, instead of through an
    // intermediate file: one writer holds the database for the run, the
    // identifiers are reserved in that transaction and given back with it.
    virtual bool RecebeLinhasDiretas() const { return false; }
    // Settings of a scratch file made afresh for one run and written by this
    // connection alone (the intermediate database of a text conversion):
    // its undo kept in memory, no wait for the disk, its own page cache.
    virtual void ArquivoDeTrabalho(const TOpcoesVelocidade &) {}
    // The scratch file holds no row yet: a small page cache hands its full
    // pages to the file as the pass goes.
    virtual void ArquivoDeTrabalhoNovo(const TOpcoesVelocidade &) {}
    // The connection's page cache in the driver's own form (for SQLite:
    // pages when positive, KiB when negative), and a new one; 0 where the
    // driver has none the program sets (the server sizes its own).
    virtual int CachePaginas() { return 0; }
    virtual void DefinirCachePaginas(int) {}
    // Different for every driver the process made: tells a connection opened
    // again (whose driver may take the same address) from the one before.
    quint64 Numero() const { return m_numero; }
    // The indexes of tabela that serve only the record lists put off, within
    // the caller's transaction, for a write of `linhas` new rows, when they
    // are at least as many as the table holds: made once at the end
    // (adiados.Recriar, in the same transaction) they cost less than kept
    // row by row. False when none was put off (another kind of database, a
    // larger table, none to put off, no transaction open).
    virtual bool AdiarIndicesListas(const QString & /*tabela*/, qsizetype /*linhas*/, TDIndicesAdiados & /*adiados*/)
    {
        return false;
    }
    // The planner's statistics brought up to date after a run that changed
    // many rows (an import, a batch command): false when they could not be
    // (the work done stays done; the plans are only slower). Nothing on a
    // server, whose autovacuum keeps them. Those of the current database's
    // tables named (the program's own names), or of all its tables; files
    // attached to the connection are left alone. Inside a transaction they
    // go with it.
    virtual bool AtualizarEstatisticas(const QStringList & /*tabelas*/) { return true; }
    bool AtualizarEstatisticas() { return AtualizarEstatisticas(QStringList()); }
    // Of the tables named (the program's own names), those whose statistics
    // no longer tell their size after rows were added to them, in the order
    // named: worth AtualizarEstatisticas. Where that cannot be told, every
    // table named. A failure to read raises.
    virtual QStringList EstatisticasVencidas(const QStringList &tabelas) { return tabelas; }
    // The same told without counting any table's rows, for a command that
    // knows it added few rows to tables it may have found large: never
    // leaves out a table that grew enough, may name one that did not.
    virtual QStringList TalvezVencidas(const QStringList &tabelas) { return tabelas; }

protected:
    explicit TDDriver(const TDDialeto &dialeto) : m_dialeto(dialeto), m_numero(ProximoNumero()) {}
    // Runs a statement of the session's set-up; EDFalhaConexao when it fails.
    static void ExecutarSessao(QSqlDatabase &db, const QString &sql);

    const TDDialeto &m_dialeto;

private:
    static quint64 ProximoNumero();
    const quint64 m_numero;
};
