// The driver chosen when a connection opens holds what depends on the kind:
// its conventions, its transaction and savepoint statements, whether a failed
// statement spoils the transaction, how identifiers are reserved, how lock
// waits are watched, and whether statements run on SQLite's own handle. A
// connection's native execution is its own setting, carried to the
// connections made from it.

#include "BancoTeste.h"

#include "data/DCheckpointParalelo.h"
#include "data/DDialeto.h"
#include "data/DDriver.h"
#include "data/DGravadorParalelo.h"
#include "data/ExcecoesDados.h"
#include "data/OpcoesVelocidade.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <sqlite3.h>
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
    EXPECT_EQ(d.SessaoNativa() != nullptr, sqlite);
    EXPECT_EQ(d.HandleNativo() != nullptr, sqlite);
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
    const auto sessao = b.Driver()->SessaoNativa();
    ASSERT_TRUE(sessao);
    b.DefinirExecucaoNativa(false);
    EXPECT_EQ(b.Driver()->SessaoNativa(), nullptr);
    EXPECT_NE(b.Driver()->HandleNativo(), nullptr);
    EXPECT_EQ(b.Driver()->IniciarGravacaoParalela(), nullptr);
    EXPECT_TRUE(outra->Driver()->SessaoNativa());
    auto copia = b.NovaConexao();
    EXPECT_FALSE(copia->ExecucaoNativa());
    EXPECT_EQ(copia->Driver()->SessaoNativa(), nullptr);
    EXPECT_FALSE(b.Configuracao().ExecucaoNativa);
    // On again: the same statements as before.
    b.DefinirExecucaoNativa(true);
    EXPECT_EQ(b.Driver()->SessaoNativa(), sessao);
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
    EXPECT_EQ(sqlite3_db_readonly(b.Driver()->HandleNativo(), "main"), 1);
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
