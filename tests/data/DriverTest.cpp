// The driver chosen when a connection opens holds what depends on the kind:
// its conventions, its transaction and savepoint statements, whether a failed
// statement spoils the transaction, how identifiers are reserved, how lock
// waits are watched, and whether statements run on SQLite's own handle. A
// connection's native execution is its own setting, carried to the
// connections made from it.

#include "BancoTeste.h"
#include "data/PapeisServidor.h"
#include "common/ConexaoArquivoTeste.h"

#include "core/Constantes.h"

#include "data/DCheckpointParalelo.h"
#include "data/DConsulta.h"
#include "data/DCopiaLote.h"
#include "data/DDialeto.h"
#include "data/DDriver.h"
#include "data/ModoLeitura.h"
#include "data/sqlite/DGravadorParalelo.h"
#include "data/DIndicesAdiados.h"
#include "data/DLeituraLinhas.h"
#include "data/ExcecoesDados.h"
#include "data/OpcoesVelocidade.h"
#include "data/direto/SQLiteDireto.h"
#include "data/sqlite/DSQLiteNativo.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

class Driver : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override { t = TBancoTeste::Criar(GetParam(), {QStringLiteral("CREATE TABLE T (Id DOUBLE)")}, motivo); }
    QString motivo;
    std::unique_ptr<TBancoTeste> t;
};

} // namespace

TEST_P(Driver, HoldsTheRulesOfItsKind)
{
    EXIGIR_BANCO(t, motivo);
    TDBanco &b = t->Banco();
    ASSERT_TRUE(b.Driver());
    TDDriver &d = *b.Driver();
    const bool sqlite = GetParam() == TServidorTeste::SQLite;
    EXPECT_EQ(&d.Dialeto(), &b.Dialeto());
    EXPECT_EQ(d.Dialeto().NomeProduto(), sqlite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL"));
    EXPECT_EQ(d.EhPostgreSQL(), !sqlite);
    EXPECT_EQ(b.EhPostgreSQL(), !sqlite);
    // One writer at a time on a file; many on a server.
    EXPECT_EQ(d.ReservaForaDaTransacao(), !sqlite);
    EXPECT_EQ(b.ReservaForaDaTransacao(), !sqlite);
    EXPECT_EQ(d.FalhaDesfazTransacao(), !sqlite);
    EXPECT_EQ(d.EsperaPorTentativas(), !sqlite);
    // A server knows the account that connects; the program completes the
    // schema of a file only.
    EXPECT_EQ(d.ContaDoServidor(), !sqlite);
    EXPECT_EQ(d.EsquemaCompletavel(), sqlite);
    if (sqlite) {
        EXPECT_EQ(AvisosDaConexao(b), QString()) << "a file has no server account to warn of";
    }
    EXPECT_EQ(d.ComandoMarcar(QStringLiteral("p")), QStringLiteral("SAVEPOINT p"));
    EXPECT_EQ(d.ComandoVoltar(QStringLiteral("p")), QStringLiteral("ROLLBACK TO SAVEPOINT p"));
    EXPECT_EQ(d.ComandoLiberar(QStringLiteral("p")), QStringLiteral("RELEASE SAVEPOINT p"));
    // The words of a lost connection and of a lock wait given up are the
    // server's; a file has neither.
    const QSqlError perdida(QStringLiteral("server closed the connection unexpectedly"), QString(),
                            QSqlError::ConnectionError);
    const QSqlError esgotada(QStringLiteral("canceling statement due to lock timeout"), QString(),
                             QSqlError::StatementError, QStringLiteral("55P03"));
    EXPECT_EQ(d.ConexaoPerdida(perdida), !sqlite);
    EXPECT_EQ(d.EsperaEsgotada(esgotada), !sqlite);
    EXPECT_EQ(b.EsperaEsgotada(esgotada), !sqlite);
    EXPECT_FALSE(d.EsperaEsgotada(perdida));
    // Only SQLite runs statements on its own handle, copies batches its own
    // way, writes rows on a thread of their own and moves its checkpoints.
    EXPECT_EQ(SessaoSQLite(b) != nullptr, sqlite);
    EXPECT_EQ(HandleSQLite(b) != nullptr, sqlite);
    EXPECT_EQ(d.IniciarGravacaoParalela() != nullptr, sqlite);
    EXPECT_EQ(d.IniciarCheckpointParalelo() != nullptr, sqlite);
    // A failed statement inside a transaction spoils it on the server only.
    b.IniciarTransacao();
    EXPECT_FALSE(b.FalhaComando(QSqlError(QStringLiteral("falhou"), QString(), QSqlError::StatementError)));
    if (sqlite) {
        EXPECT_NO_THROW(b.ConfirmarTransacao());
    } else {
        EXPECT_THROW(b.ConfirmarTransacao(), EDFalhaAcesso);
    }
}

TEST_P(Driver, GoesWithTheConnectionAndKeepsItsDialect)
{
    EXIGIR_BANCO(t, motivo);
    TDBanco &b = t->Banco();
    const TDDialeto *dialeto = &b.Dialeto();
    b.Desconectar();
    EXPECT_EQ(b.Driver(), nullptr);
    // The conventions chosen stay for texts built on the closed object.
    EXPECT_EQ(&b.Dialeto(), dialeto);
    EXPECT_THROW(b.IniciarTransacao(), EDFalhaAcesso);
    b.Reconectar();
    ASSERT_TRUE(b.Driver());
    EXPECT_EQ(&b.Dialeto(), dialeto);
}

// A long run sizes its connection's page cache for its work while it lasts
// and puts back what the connection had: other connections keep theirs, 0
// leaves it alone, and a connection opened again meanwhile keeps its own. The
// server sizes its own: nothing is set there.
TEST_P(Driver, SizesThePageCacheForARunAndPutsItBack)
{
    EXIGIR_BANCO(t, motivo);
    TDBanco &b = t->Banco();
    const bool sqlite = GetParam() == TServidorTeste::SQLite;
    if (!sqlite) {
        EXPECT_EQ(b.Driver()->CachePaginas(), 0);
        const TDCacheTrabalho cache(b, TOpcoesVelocidade());
        EXPECT_EQ(b.Driver()->CachePaginas(), 0);
        return;
    }
    auto outra = b.NovaConexao();
    const int antes = b.Driver()->CachePaginas();
    const int daOutra = outra->Driver()->CachePaginas();
    ASSERT_NE(antes, 0);
    TOpcoesVelocidade opcoes;
    opcoes.CacheTrabalho = 12345;
    {
        const TDCacheTrabalho cache(b, opcoes);
        EXPECT_EQ(b.Driver()->CachePaginas(), -12345);
        EXPECT_EQ(outra->Driver()->CachePaginas(), daOutra);
    }
    EXPECT_EQ(b.Driver()->CachePaginas(), antes);
    opcoes.CacheTrabalho = 0;
    {
        const TDCacheTrabalho cache(b, opcoes);
        EXPECT_EQ(b.Driver()->CachePaginas(), antes);
    }
    // Opened again during the run: the new connection's own size stays.
    opcoes.CacheTrabalho = 12345;
    {
        const TDCacheTrabalho cache(b, opcoes);
        const quint64 numero = b.Driver()->Numero();
        b.Desconectar();
        b.Reconectar();
        EXPECT_NE(b.Driver()->Numero(), numero);
        b.Driver()->DefinirCachePaginas(-777);
    }
    EXPECT_EQ(b.Driver()->CachePaginas(), -777);
}

namespace {

// SQLITE_TRACE_STMT: counts the statements that set a page cache.
int ContarCache(unsigned, void *contador, void *, void *texto)
{
    if (std::strstr(static_cast<const char *>(texto), "cache_size="))
        ++*static_cast<int *>(contador);
    return 0;
}

} // namespace

// A scratch file's page cache: the working-file settings give it the
// converter's size, a fresh file's the smaller one, and a size set by the
// program meanwhile is left by neither; the pragma runs only when the size
// changes (SQLite prepares it anew on every run). A connection opened again
// is set anew.
TEST(DriverSQLite, SetsThePageCacheOnlyWhenItsSizeChanges)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = NovoArquivoEsquema(pasta, QStringLiteral("rascunho.db"));
    // What a connection opened on the file has before anything sets it.
    const int padrao = ConexaoArquivo(arquivo)->Driver()->CachePaginas();
    ASSERT_NE(padrao, 0);
    TDBanco b;
    ConectarArquivo(b, arquivo);
    TOpcoesVelocidade opcoes;
    opcoes.CacheConversor = 3000;
    opcoes.CacheArquivoNovo = 700;
    int pragmas = 0;
    const auto vigiar = [&] {
        sqlite3_trace_v2(HandleSQLite(b), SQLITE_TRACE_STMT, &ContarCache, &pragmas);
    };
    vigiar();
    const struct {
        const char *passo;
        std::function<void()> fazer;
        int cache, pragmas;
    } passos[] = {
        {"working file", [&] { b.Driver()->ArquivoDeTrabalho(opcoes); }, -3000, 1},
        {"fresh file", [&] { b.Driver()->ArquivoDeTrabalhoNovo(opcoes); }, -700, 2},
        {"fresh file again", [&] { b.Driver()->ArquivoDeTrabalhoNovo(opcoes); }, -700, 2},
        {"same size set", [&] { b.Driver()->DefinirCachePaginas(-700); }, -700, 2},
        {"other size set", [&] { b.Driver()->DefinirCachePaginas(250); }, 250, 3},
        {"fresh file after it", [&] { b.Driver()->ArquivoDeTrabalhoNovo(opcoes); }, -700, 4},
        {"working file after it", [&] { b.Driver()->ArquivoDeTrabalho(opcoes); }, -3000, 5},
        {"opened again", [&] { b.Desconectar(); b.Reconectar(); vigiar(); }, padrao, 5},
        {"fresh file on it", [&] { b.Driver()->ArquivoDeTrabalhoNovo(opcoes); }, -700, 6},
    };
    for (const auto &p : passos) {
        SCOPED_TRACE(p.passo);
        p.fazer();
        EXPECT_EQ(b.Driver()->CachePaginas(), p.cache);
        EXPECT_EQ(pragmas, p.pragmas);
    }
}

// A transaction begun on the handle: again and again on one connection,
// with no statement left running between; refused where the Qt driver
// refuses it (a transaction already open by other means), with its words.
TEST(DriverSQLite, BeginsTransactionsOnTheHandleAndFailsAsTheQtDriverDoes)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = NovoArquivoEsquema(pasta, QStringLiteral("transacoes.db"));
    TDBanco b;
    ConectarArquivo(b, arquivo);
    sqlite3 *handle = HandleSQLite(b);
    ASSERT_TRUE(handle);
    ASSERT_TRUE(SessaoSQLite(b));
    const auto algumAtivo = [handle] {
        for (sqlite3_stmt *s = sqlite3_next_stmt(handle, nullptr); s; s = sqlite3_next_stmt(handle, s))
            if (sqlite3_stmt_busy(s))
                return true;
        return false;
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        b.IniciarTransacao();
        EXPECT_FALSE(sqlite3_get_autocommit(handle));
        EXPECT_FALSE(algumAtivo());
        TDConsulta(b).Executar(QStringLiteral("INSERT INTO Versao (Versao) VALUES (?)"), {QStringLiteral("teste%1").arg(i)});
        if (i == 1)
            b.CancelarTransacao();
        else
            b.ConfirmarTransacao();
        EXPECT_TRUE(sqlite3_get_autocommit(handle));
    }
    TDConsulta contar(b);
    contar.Abrir(QStringLiteral("SELECT Versao FROM Versao WHERE Versao LIKE ? ORDER BY Versao"), {QStringLiteral("teste%")});
    QStringList gravadas;
    for (; !contar.FimDeDados(); contar.Proximo())
        gravadas << contar.LerTexto(QStringLiteral("Versao"));
    EXPECT_EQ(gravadas, (QStringList{QStringLiteral("teste0"), QStringLiteral("teste2")}));

    // The Qt driver's words for the same refusal, on a connection of its own.
    QString esperado;
    {
        auto outra = ConexaoArquivo(arquivo);
        QSqlQuery q(outra->Conexao());
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
        EXPECT_FALSE(q.exec(QStringLiteral("BEGIN IMMEDIATE")));
        esperado = q.lastError().text();
        ASSERT_TRUE(q.exec(QStringLiteral("ROLLBACK")));
    }
    ASSERT_FALSE(esperado.isEmpty());
    QSqlQuery aberta(b.Conexao());
    ASSERT_TRUE(aberta.exec(QStringLiteral("BEGIN")));
    try {
        b.IniciarTransacao();
        ADD_FAILURE() << "a transaction began within another";
    } catch (const EDFalhaAcesso &e) {
        EXPECT_EQ(e.Mensagem(), EDFalhaAcesso(esperado).Mensagem());
    }
    EXPECT_FALSE(b.EmTransacao());
    EXPECT_FALSE(algumAtivo());
    ASSERT_TRUE(aberta.exec(QStringLiteral("ROLLBACK")));
    b.IniciarTransacao();
    b.ConfirmarTransacao();
}

// A server plans a statement read through a cursor for its first rows and
// without parallel workers: what is read whole at once (TDConsulta, a page
// cut by the server) runs plainly, while a list without a limit and the
// driver's bulk read of a whole folder still come through the cursor a block
// at a time. The server lists the cursors open on
// the connection while a statement runs (pg_cursors), the driver's among them.
TEST_P(Driver, ReadsWholeResultsPlainlyAndLongListsThroughTheCursor)
{
    EXIGIR_BANCO(t, motivo);
    TDBanco &b = t->Banco();
    const bool servidor = GetParam() == TServidorTeste::PostgreSQL;
    TDConsulta escrita(b);
    for (int i = 1; i <= 7; ++i)
        escrita.Executar(QStringLiteral("INSERT INTO T (Id) VALUES (?)"), {i});

    // A statement cut at its first rows by the server binds the limit.
    const TSqlParametros todos{QStringLiteral("SELECT Id FROM T WHERE Id > ? ORDER BY Id DESC"), {1}};
    const TSqlParametros pagina = b.Driver()->PrimeirasLinhas(todos, 3);
    if (servidor) {
        EXPECT_EQ(pagina.Texto, todos.Texto + QStringLiteral(" LIMIT ?"));
        EXPECT_EQ(pagina.Parametros, (QVariantList{1, 3}));
    } else {
        EXPECT_EQ(pagina.Texto, todos.Texto);  // SQLite steps lazily anyway
    }
    TDConsulta leitura(b);
    leitura.Abrir(pagina);
    QList<int> ids;
    for (; !leitura.FimDeDados(); leitura.Proximo())
        ids << leitura.LerInteiro(QStringLiteral("Id"));
    EXPECT_EQ(ids.mid(0, 3), (QList<int>{7, 6, 5}));
    EXPECT_EQ(ids.size(), servidor ? 3 : 6);
    // No limit, or a statement that ends itself, is left as it is.
    EXPECT_EQ(b.Driver()->PrimeirasLinhas(todos, 0).Texto, todos.Texto);
    const TSqlParametros fechado{todos.Texto + QStringLiteral(";"), todos.Parametros};
    EXPECT_EQ(b.Driver()->PrimeirasLinhas(fechado, 3).Texto, fechado.Texto);
    if (!servidor)
        return;

    // (The portal of a plain bound statement is listed too, but not held.)
    const QString cursores =
        QStringLiteral("SELECT (SELECT COUNT(*) FROM pg_cursors WHERE is_holdable) AS n FROM T WHERE Id <= ?");
    const auto cursoresNaLista = [&] {
        QSqlQuery q(b.Conexao());
        q.setForwardOnly(true);
        EXPECT_TRUE(ExecutarComando(q, TSqlParametros{cursores, {2}})) << q.lastError().text().toStdString();
        EXPECT_TRUE(q.next());
        return q.value(0).toInt();
    };
    const auto cursoresNaConsulta = [&] {
        TDConsulta c(b);
        c.Abrir(cursores, {2});
        return c.LerInteiro(QStringLiteral("n"));
    };
    // The driver's bulk read (a whole folder) goes through the cursor too.
    const auto cursoresNaLeitura = [&] {
        const std::unique_ptr<TDLeituraLinhas> leitura = b.Driver()->AbrirLeitura(TSqlParametros{cursores, {2}});
        QList<QVariantList> linhas;
        EXPECT_EQ(leitura->Ler(linhas, 10), 2);
        return linhas.value(0).value(0).toInt();
    };
    EXPECT_EQ(cursoresNaConsulta(), 0);
    EXPECT_EQ(cursoresNaLista(), 1);
    EXPECT_EQ(cursoresNaLeitura(), 1);
    {
        const TLeituraDireta direta(b);
        EXPECT_EQ(cursoresNaLista(), 0);
        EXPECT_EQ(cursoresNaLeitura(), 0);
        {
            const TLeituraDireta dentro(b);
            EXPECT_EQ(cursoresNaConsulta(), 0);
        }
        // The outer one still holds.
        EXPECT_EQ(cursoresNaLista(), 0);
    }
    EXPECT_EQ(cursoresNaLista(), 1);
}

INSTANTIATE_TEST_SUITE_P(Servidores, Driver, ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });

// Native execution is the connection's own setting: off, an SQLite file runs
// everything through QtSql (no session, nothing on a thread of its own), and
// the connections made from it do the same; another connection is not
// touched.
TEST(ExecucaoNativa, IsTheConnectionsOwnAndGoesToItsCopies)
{
    QString motivo;
    auto t = TBancoTeste::Criar(TServidorTeste::SQLite, {QStringLiteral("CREATE TABLE T (Id DOUBLE)")}, motivo);
    ASSERT_TRUE(t) << motivo.toStdString();
    TDBanco &b = t->Banco();
    auto outra = b.NovaConexao();
    EXPECT_TRUE(b.ExecucaoNativa());
    const auto sessao = SessaoSQLite(b);
    ASSERT_TRUE(sessao);
    b.DefinirExecucaoNativa(false);
    EXPECT_EQ(SessaoSQLite(b), nullptr);
    EXPECT_NE(HandleSQLite(b), nullptr);
    EXPECT_EQ(b.Driver()->IniciarGravacaoParalela(), nullptr);
    EXPECT_TRUE(SessaoSQLite(*outra));
    auto copia = b.NovaConexao();
    EXPECT_FALSE(copia->ExecucaoNativa());
    EXPECT_EQ(SessaoSQLite(*copia), nullptr);
    EXPECT_FALSE(b.Configuracao().ExecucaoNativa);
    // On again: the same statements as before.
    b.DefinirExecucaoNativa(true);
    EXPECT_EQ(SessaoSQLite(b), sessao);
    EXPECT_TRUE(TDBanco::NovaConexao(b.Configuracao())->ExecucaoNativa());
}

// A file only read is opened read-only and keeps its journal mode: nothing is
// written to it, not even the mode a working database gets; a write is refused.
TEST(SomenteLeitura, OpensTheFileReadOnlyInTheModeItHas)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(QStringLiteral("alheio.db"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("alheio"));
        db.setDatabaseName(arquivo);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE T (Id DOUBLE)")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO T VALUES (1)")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("alheio"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();

    TDBanco b;
    b.FonteDados = arquivo;
    b.TipoBanco = tbdArquivoAccess;
    b.SomenteLeitura = true;
    b.Conectar();
    ASSERT_TRUE(b.Driver());
    EXPECT_EQ(sqlite3_db_readonly(HandleSQLite(b), "main"), 1);
    QSqlQuery q(b.Conexao());
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("delete"));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM T")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO T VALUES (2)")));
    b.Desconectar();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
    EXPECT_FALSE(QFileInfo::exists(arquivo + QStringLiteral("-wal")));

    // Without the setting, the same file becomes a working database (WAL).
    b.SomenteLeitura = false;
    b.Conectar();
    QSqlQuery modo(b.Conexao());
    ASSERT_TRUE(modo.exec(QStringLiteral("PRAGMA journal_mode")) && modo.next());
    EXPECT_EQ(modo.value(0).toString(), QStringLiteral("wal"));
}

// The planner's statistics of the file's own tables: those named, or all of
// them. A file attached read-only to the connection (an import's source) is
// left alone: a plain ANALYZE would write into it too and fail as a whole.
TEST(EstatisticasSQLite, OfTheTablesNamedOrOfAllTheFilesOwnNeverOfAnAttachedFile)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString fonte = pasta.filePath(QStringLiteral("fonte.db"));
    const QString arquivo = pasta.filePath(QStringLiteral("principal.db"));
    for (const QString &caminho : {fonte, arquivo}) {
        TSQLiteDireto db(caminho, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        ASSERT_TRUE(db.Aberto());
        for (const char *sql : {"CREATE TABLE A (Id INTEGER PRIMARY KEY, V INTEGER)", "CREATE INDEX IDX_A_V ON A (V)",
                                "CREATE TABLE B (Id INTEGER PRIMARY KEY, V INTEGER)", "CREATE INDEX IDX_B_V ON B (V)",
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
                                "INSERT INTO A (V) SELECT i % 5 FROM n",
                                "INSERT INTO B (V) SELECT V FROM A"})
            ASSERT_EQ(db.Executar(sql), SQLITE_OK) << sql;
    }
    TDBanco banco;
    ConectarArquivo(banco, arquivo);
    const auto tabelas = [&] {
        QStringList nomes;
        QSqlQuery q(banco.Conexao());
        if (q.exec(QStringLiteral("SELECT DISTINCT tbl FROM main.sqlite_stat1 ORDER BY tbl")))
            while (q.next())
                nomes << q.value(0).toString();
        return nomes;
    };
    {
        const std::unique_ptr<TDFonteCopia> anexado = banco.Driver()->PrepararFonteCopia(fonte);
        ASSERT_TRUE(anexado);
        EXPECT_TRUE(banco.Driver()->AtualizarEstatisticas(QStringList{QStringLiteral("B")}));
        EXPECT_EQ(tabelas(), QStringList{QStringLiteral("B")});
        // Inside a transaction they go with it.
        banco.IniciarTransacao();
        EXPECT_TRUE(banco.Driver()->AtualizarEstatisticas());
        EXPECT_EQ(tabelas(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        banco.CancelarTransacao();
        EXPECT_EQ(tabelas(), QStringList{QStringLiteral("B")});
        EXPECT_TRUE(banco.Driver()->AtualizarEstatisticas());
        EXPECT_EQ(tabelas(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    }
    banco.Desconectar();
    // The attached file got no statistics.
    EXPECT_EQ(TSQLiteDireto(fonte).Inteiro("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'"), 0);
}

// Without counting rows: a table is named when its largest row number reaches
// its analysed rows plus a tenth (never analysed: any row), so one that grew
// that much is never left out; rows deleted keep the number up, and it is
// named though it did not grow; an empty table never. The names as given,
// in their order.
TEST(EstatisticasSQLite, MaybeOutOfDateByTheLargestRowNumberWithoutCountingRows)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(QStringLiteral("talvez.db"));
    struct Caso {
        const char *tabela;
        int analisadas;  // rows when analysed (0: never analysed)
        int acrescidas;  // rows added since
        int apagadas;    // the last rows deleted since
        bool vencida;
    };
    const Caso casos[] = {
        {"Vazia", 0, 0, 0, false},         {"Nunca", 0, 1, 0, true},        {"Pouco", 100, 9, 0, false},
        {"Decimo", 100, 10, 0, true},      {"Igual", 100, 0, 0, false},     {"Apagou", 100, 10, 0, true},
        {"Esvaziada", 100, 0, 100, false}, {"Grande", 200000, 19999, 0, false},
    };
    {
        TSQLiteDireto db(arquivo, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        ASSERT_TRUE(db.Aberto());
        const auto inserir = [&](const char *tabela, int de, int quantas) {
            const QByteArray sql = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT %2 UNION ALL SELECT i + 1 FROM n "
                                                  "WHERE i < %3) INSERT INTO %1 (V) SELECT i % 7 FROM n")
                                       .arg(QLatin1String(tabela)).arg(de).arg(de + quantas - 1)
                                       .toUtf8();
            if (quantas > 0) {
                ASSERT_EQ(db.Executar(sql.constData()), SQLITE_OK) << sql.constData();
            }
        };
        for (const Caso &c : casos) {
            const QByteArray criar = QStringLiteral("CREATE TABLE %1 (Id DOUBLE PRIMARY KEY, V INTEGER)")
                                         .arg(QLatin1String(c.tabela)).toUtf8();
            ASSERT_EQ(db.Executar(criar.constData()), SQLITE_OK);
            inserir(c.tabela, 1, c.analisadas);
        }
        ASSERT_EQ(db.Executar("ANALYZE main"), SQLITE_OK);
        for (const Caso &c : casos) {
            inserir(c.tabela, c.analisadas + 1, c.acrescidas);
            const QByteArray apagar = QStringLiteral("DELETE FROM %1 WHERE rowid > %2")
                                          .arg(QLatin1String(c.tabela))
                                          .arg(c.analisadas + c.acrescidas - c.apagadas)
                                          .toUtf8();
            if (c.apagadas > 0) {
                ASSERT_EQ(db.Executar(apagar.constData()), SQLITE_OK);
            }
        }
        // "Apagou" deleted more early rows than it added: it holds fewer rows
        // than analysed, its largest number a tenth more.
        ASSERT_EQ(db.Executar("DELETE FROM Apagou WHERE rowid BETWEEN 1 AND 20"), SQLITE_OK);
    }
    TDBanco banco;
    ConectarArquivo(banco, arquivo);
    QStringList nomes;
    QStringList esperadas;
    for (const Caso &c : casos) {
        // Named in lower case: sqlite_stat1 keeps the name as it was written.
        nomes.prepend(QString::fromLatin1(c.tabela).toLower());
        if (c.vencida)
            esperadas.prepend(QString::fromLatin1(c.tabela).toLower());
    }
    EXPECT_EQ(banco.Driver()->TalvezVencidas(nomes), esperadas);
    EXPECT_EQ(banco.Driver()->TalvezVencidas({}), QStringList());
    // A large table counted by its rows is always called out of date; here
    // it is not, having grown less than a tenth.
    EXPECT_TRUE(banco.Driver()->EstatisticasVencidas(nomes).contains(QStringLiteral("grande")));
    banco.Desconectar();
}

// The list indexes of a series table are put off for a write of at least as
// many rows as it holds, inside the caller's transaction only, and come back
// with their own text; a larger table, a table without them or no
// transaction puts nothing off.
TEST(IndicesListasSQLite, PutOffForAWriteOfAsManyRowsAsTheTableHoldsInsideATransaction)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = NovoArquivoEsquema(pasta, QStringLiteral("principal.db"));
    TDBanco banco;
    ConectarArquivo(banco, arquivo);
    TDConsulta consulta(banco);
    const auto indices = [&](const QString &tabela) {
        QStringList l;
        consulta.Abrir(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = ? AND tbl_name = ? "
                                      "ORDER BY name"),
                       {QStringLiteral("index"), tabela});
        for (; !consulta.FimDeDados(); consulta.Proximo())
            l << consulta.LerTexto(QStringLiteral("name")) + QLatin1Char('|') + consulta.LerTexto(QStringLiteral("sql"));
        consulta.Fechar();
        return l;
    };
    const QString cotas = QStringLiteral("Cotas");
    const QStringList antes = indices(cotas);
    ASSERT_EQ(antes.filter(QStringLiteral("IDX_Cotas_Lista|")).size(), 1);
    // Three rows in the table.
    for (int i = 1; i <= 3; ++i)
        consulta.Executar(QStringLiteral("INSERT INTO Cotas (RegistroID, EstacaoCodigo, Importado, Temporario, Removido) "
                                         "VALUES (?, ?, ?, ?, ?)"),
                          {i, 100, AREA_PERMANENTE, 0, REMOVIDO_NAO});
    TDDriver &d = *banco.Driver();

    struct TCaso {
        const char *Nome;
        QString Tabela;
        qsizetype Linhas;
        bool Transacao;
        bool Adiado;
    };
    const TCaso casos[] = {
        {"tantas quantas a tabela tem", cotas, 3, true, true},
        {"mais do que ela tem", cotas, 50, true, true},
        {"menos do que ela tem", cotas, 2, true, false},
        {"fora de uma transacao", cotas, 50, false, false},
        {"tabela sem indice de listas", QStringLiteral("Estacao"), 50, true, false},
    };
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.Nome);
        const QStringList tabelaAntes = indices(caso.Tabela);
        if (caso.Transacao)
            banco.IniciarTransacao();
        TDIndicesAdiados adiados;
        EXPECT_EQ(d.AdiarIndicesListas(caso.Tabela, caso.Linhas, adiados), caso.Adiado);
        EXPECT_EQ(adiados.Adiados(), caso.Adiado);
        const QStringList durante = indices(caso.Tabela);
        if (caso.Adiado) {
            // Only the list index went; the station's indexes stay for the
            // lookups of the run.
            QStringList esperados = antes;
            esperados.removeIf([](const QString &i) { return i.startsWith(QLatin1String("IDX_Cotas_Lista|")); });
            EXPECT_EQ(durante, esperados);
        } else {
            EXPECT_EQ(durante, tabelaAntes);
        }
        adiados.Recriar(consulta);
        if (caso.Transacao)
            banco.ConfirmarTransacao();
        EXPECT_EQ(indices(caso.Tabela), tabelaAntes);
    }
}
