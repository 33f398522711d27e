#pragma once
// The driver of an SQLite file (kind 1).
//
// The file is opened read-write without being created, in WAL mode with
// NORMAL synchronisation and foreign keys off, with the program's own lower(),
// LIKE and TEXTO_NUMERO; another program's write lock is waited for a few
// milliseconds at a time, the connection's TDEsperaBloqueio told every
// fraction of a second (at most TDBanco::LIMITE_ESPERA_SQLITE_MS when nobody
// is told). Every transaction takes the write lock when it begins.
//
// With native execution on (TDBanco::ExecucaoNativa), the statements of the
// column map, the bound reads and the bulk copies run on the file's own handle
// through the connection's session (data/sqlite/DSQLiteNativo.h); the batches of an
// import are copied by one INSERT ... SELECT from an attached file of the same
// layout (data/sqlite/DCopiaEmConjunto.h) or row by row on prepared statements
// (data/sqlite/DCopiaNativa.h).

#include "data/DDriverConexao.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <memory>
#include <optional>

struct sqlite3;
class TSessaoSQLite;
class TTrabalhadorMantido;

// The growth of a table, over the rows its statistics count, from which
// they are gathered again: a tenth. Below it the planner's estimates of the
// table's rows and of each index's selectivity (ratios, not counts) are
// nearly those it would take, and so are its plans.
inline constexpr double CRESCIMENTO_ESTATISTICAS = 0.10;

class TDDriverSQLite final : public TDDriverConexao {
public:
    // Opens banco's file on db; EDFalhaConexao when it is missing, is not an
    // SQLite database or cannot be set up.
    static std::unique_ptr<TDDriverSQLite> Abrir(TDBanco &banco, QSqlDatabase &db);
    ~TDDriverSQLite() override;

    // The file's handle while the Qt connection is open, and the session of
    // native statements (null with native execution off).
    sqlite3 *HandleNativo() const;
    // The file SQLite opened (its name as SQLite resolved it), kept from the
    // opening: asked from any thread.
    const QByteArray &ArquivoAberto() const { return m_arquivoAberto; }
    std::shared_ptr<TSessaoSQLite> SessaoNativa();
    // sqlite3_interrupt on the file's handle.
    std::function<void()> Cancelador() override;

    void IniciarTransacao(QSqlDatabase &db) override;
    void IniciarLeituraInstantanea(QSqlDatabase &db) override;
    bool FalhaDesfazTransacao() const override { return false; }
    bool ConexaoPerdida(const QSqlError &) const override { return false; }
    bool ReservaForaDaTransacao() const override { return false; }
    bool ContaDoServidor() const override { return false; }
    bool EsquemaCompletavel() const override { return true; }

    bool ResumirNativo(const TSqlParametros &pesquisa, const std::function<void(double, const QByteArray &)> &linha,
                       const TOrigemFonte &origem) override;
    bool LerNativo(const QString &sql, const QVariantList &parametros, QStringList &colunas,
                   QList<QVariantList> &linhas) override;
    bool ExecutarNativo(const QString &sql, const QVariantList &parametros, int &linhas, QSqlError &erro) override;
    bool PercorrerNativo(const QString &sql, const QVariantList &parametros,
                         const std::function<void(const TDLinhaLida &)> &porLinha) override;
    std::unique_ptr<TDCopiaLote> CriarCopiaLote(TDBanco &origem, const QString &arquivoOrigem, TDRegistro &armOrigem,
                                                TDRegistro &armDestino, TPreparoCopia preparo,
                                                bool preparoPorRegistro, const TOpcoesVelocidade &opcoes) override;
    std::unique_ptr<TDAcessoLinhas> CriarAcessoLinhas() override;
    std::unique_ptr<TDFonteCopia> PrepararFonteCopia(const QString &arquivo) override;
    std::unique_ptr<TDCheckpointParalelo> IniciarCheckpointParalelo() override;
    std::unique_ptr<TDGravacaoParalela> IniciarGravacaoParalela() override;
    bool RecebeLinhasDiretas() const override { return true; }
    void ArquivoDeTrabalho(const TOpcoesVelocidade &opcoes) override;
    void ArquivoDeTrabalhoNovo(const TOpcoesVelocidade &opcoes) override;
    int CachePaginas() override;
    void DefinirCachePaginas(int valor) override;
    // ANALYZE on a sample of each index (PRAGMA analysis_limit): a second
    // or less on a file of millions of rows.
    bool AdiarIndicesListas(const QString &tabela, qsizetype linhas, TDIndicesAdiados &adiados) override;
    using TDDriver::AtualizarEstatisticas;
    bool AtualizarEstatisticas(const QStringList &tabelas) override;
    // The tables that hold rows and have no statistics (never analysed, or
    // analysed empty), or hold at least CRESCIMENTO_ESTATISTICAS more rows
    // than their statistics say (the row count sqlite_stat1 keeps): a few
    // rows added to a table keep its plans, and spare the file an ANALYZE
    // (which also makes every statement prepared on it prepare again). A
    // table whose statistics count more rows than ANALYZE samples is always
    // named: analysing it again costs less than counting it.
    QStringList EstatisticasVencidas(const QStringList &tabelas) override;
    // By the largest row number of each table (one step down its tree, no
    // row counted): the rows a table holds are never more, so a table below
    // its statistics' rows plus CRESCIMENTO_ESTATISTICAS is surely not out
    // of date; a table that deleted rows may be named when it is not.
    QStringList TalvezVencidas(const QStringList &tabelas) override;

protected:
    bool ListarNativo(const TSqlParametros &pesquisa, const TOrigemFonte &origem, QList<double> &ids) override;

private:
    // Begins a transaction with that statement on the connection.
    void Iniciar(QSqlDatabase &db, const QString &comando);
    TDDriverSQLite(TDBanco &banco, sqlite3 *handle);
    // The rows sqlite_stat1 gives each table named (its own row's or an
    // index's first number, the largest), in the order named; 0 for a table
    // it has no row of, or when the file has no statistics at all.
    QList<double> LinhasAnalisadas(const QStringList &tabelas);
    // EstatisticasVencidas (rows counted) or TalvezVencidas (pelaMaiorLinha).
    QStringList Vencidas(const QStringList &tabelas, bool pelaMaiorLinha);
    // SQLite's busy handler: 1 tries again, 0 gives up.
    static int Ocupado(void *driver, int vezes);
    void ExecutarPragma(const QString &pragma);

    sqlite3 *m_handle;
    const QByteArray m_arquivoAberto;
    std::shared_ptr<TSessaoSQLite> m_sessao;
    // The wait for another program's lock in course.
    QElapsedTimer m_relogioEspera;
    qint64 m_proximoAviso = 0;
    // The page cache this connection was last given by DefinirCachePaginas;
    // none before the first.
    std::optional<int> m_cacheDefinido;
    // The thread of the writing passes, made by the first and kept for the
    // next.
    std::shared_ptr<TTrabalhadorMantido> m_gravacao;
};
