// The WAL copies moved to a thread of their own: they reach the database file
// while the writer's connection is still open and writing, the last one is
// made by Concluir, the connection gets its automatic checkpoint back, and
// any connection it cannot serve is left as it was.

#include "common/ConexaoArquivoTeste.h"
#include "common/EventosTeste.h"
#include "data/DBanco.h"
#include "data/DCheckpointParalelo.h"
#include "data/DDriver.h"
#include "data/DConsulta.h"
#include "data/direto/SQLiteDireto.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A number read on the connection's own handle.
int Inteiro(TDBanco &banco, const char *sql)
{
    return int(TSQLiteDireto::DaConexao(banco).Inteiro(sql));
}

class CheckpointEmThread : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pasta.isValid());
        m_arquivo = m_pasta.filePath(QStringLiteral("serie.db"));
        QFile vazio(m_arquivo);
        ASSERT_TRUE(vazio.open(QIODevice::WriteOnly));
        vazio.close();
        ConectarArquivo(m_banco, m_arquivo);
        TDConsulta(m_banco).Executar(QStringLiteral("CREATE TABLE Linha (Id INTEGER PRIMARY KEY, Dados BLOB)"));
        // Everything so far into the file: the copies below start from an empty table.
        TDConsulta(m_banco).Executar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }

    // Transactions of twenty rows of 3,000 bytes (about twenty pages each).
    void Gravar(int transacoes)
    {
        for (int t = 0; t < transacoes; ++t) {
            m_banco.IniciarTransacao();
            TDConsulta(m_banco).Executar(QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
                "INSERT INTO Linha (Dados) SELECT randomblob(3000) FROM n"));
            m_banco.ConfirmarTransacao();
            m_gravadas += 20;
        }
    }

    // The rows the database file holds by itself, without its WAL: those a
    // checkpoint has copied into it.
    int LinhasNoArquivo()
    {
        const QString copia = m_pasta.filePath(QStringLiteral("copia%1.db").arg(++m_copias));
        EXPECT_TRUE(QFile::copy(m_arquivo, copia));
        return int(TSQLiteDireto(copia).Inteiro("SELECT COUNT(*) FROM Linha"));
    }

    QTemporaryDir m_pasta;
    QString m_arquivo;
    TDBanco m_banco;
    int m_gravadas = 0;
    int m_copias = 0;
};

} // namespace

TEST_F(CheckpointEmThread, AsPaginasChegamAoArquivoPeloOutroThreadEOAutomaticoVolta)
{
    TDConsulta(m_banco).Executar(QStringLiteral("PRAGMA wal_autocheckpoint=400"));
    auto checkpoint = TDCheckpointParalelo::Iniciar(m_banco);
    ASSERT_TRUE(checkpoint);
    // While it runs the connection's own automatic checkpoint is not there.
    EXPECT_EQ(Inteiro(m_banco, "PRAGMA wal_autocheckpoint"), 0);

    // Copies made while the writer is open and between its commits: wait
    // (not a timing) until the thread has copied some.
    QElapsedTimer espera;
    espera.start();
    while (checkpoint->Checkpoints() == 0 && espera.elapsed() < ESPERA_MAXIMA_EVENTO_MS) {
        Gravar(10);
        QThread::msleep(20);
    }
    ASSERT_GT(checkpoint->Checkpoints(), 0);
    // The thread may still be copying pages into the file: a copy of the file
    // taken meanwhile would be torn (read as damaged, or with rows missing or
    // twice). The file is copied once the thread is idle (the writer has
    // stopped, so no copy is asked for after that).
    ASSERT_TRUE(Esperar([&] { return checkpoint->Ocioso(); })) << "the thread's copy did not end";
    const int durante = LinhasNoArquivo();
    EXPECT_GT(durante, 0);
    EXPECT_LE(durante, m_gravadas);

    // The last rows, then Concluir: all of them are in the file, with the
    // writer's connection still open (no closing checkpoint helped).
    Gravar(3);
    checkpoint->Concluir();
    EXPECT_EQ(LinhasNoArquivo(), m_gravadas);
    EXPECT_EQ(Inteiro(m_banco, "PRAGMA wal_autocheckpoint"), 400);
    EXPECT_EQ(Inteiro(m_banco, "SELECT COUNT(*) FROM Linha"), m_gravadas);
    // Once: a second call and the destructor do nothing more.
    checkpoint->Concluir();
    checkpoint.reset();
    EXPECT_EQ(Inteiro(m_banco, "PRAGMA wal_autocheckpoint"), 400);
    // The connection checkpoints by itself again.
    Gravar(30);
    EXPECT_GT(LinhasNoArquivo(), 0);
}

TEST_F(CheckpointEmThread, UmaConexaoQueNaoServeFicaComoEstava)
{
    struct TCaso {
        const char *Nome;
        std::function<void(TDBanco &)> Preparar;
        int AutomaticoDepois;
    };
    const TCaso casos[] = {
        {"sem WAL", [](TDBanco &b) { TDConsulta(b).Executar(QStringLiteral("PRAGMA journal_mode=DELETE")); }, 1000},
        {"automatico desligado",
         [](TDBanco &b) { TDConsulta(b).Executar(QStringLiteral("PRAGMA wal_autocheckpoint=0")); }, 0},
        {"desconectado", [](TDBanco &b) { b.Desconectar(); }, -1},
    };
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.Nome);
        if (!m_banco.Conectado())
            m_banco.Conectar();
        TDConsulta(m_banco).Executar(QStringLiteral("PRAGMA journal_mode=WAL"));
        TDConsulta(m_banco).Executar(QStringLiteral("PRAGMA wal_autocheckpoint=1000"));
        caso.Preparar(m_banco);
        EXPECT_FALSE(TDCheckpointParalelo::Iniciar(m_banco));
        if (caso.AutomaticoDepois >= 0) {
            EXPECT_EQ(Inteiro(m_banco, "PRAGMA wal_autocheckpoint"), caso.AutomaticoDepois);
        }
    }
    // Another kind of connection.
    TDBanco servidor;
    servidor.TipoBanco = tbdOdbcSqlServer;
    EXPECT_FALSE(TDCheckpointParalelo::Iniciar(servidor));
}

TEST_F(CheckpointEmThread, AConexaoFechadaAntesDoFimNaoRecebeNadaDeVolta)
{
    auto checkpoint = TDCheckpointParalelo::Iniciar(m_banco);
    ASSERT_TRUE(checkpoint);
    Gravar(5);
    // The connection closed (taking the hook with it) and opened again.
    m_banco.Desconectar();
    m_banco.Conectar();
    checkpoint->Concluir();
    EXPECT_EQ(Inteiro(m_banco, "PRAGMA wal_autocheckpoint"), 1000);
    EXPECT_EQ(Inteiro(m_banco, "SELECT COUNT(*) FROM Linha"), 100);
}

// Soltar gives the writer its automatic checkpoint back at once and leaves the
// last copy to the thread, while the writer goes on: Concluir then waits for
// it. The copies reached the file, whole transactions of them; the last one
// is passive and never waits for the writer, so what the writer's own
// transaction still held back stays in the WAL, where every row reads back.
TEST_F(CheckpointEmThread, SoltarDevolveOAutomaticoJaEAUltimaCopiaTerminaDepois)
{
    TDConsulta(m_banco).Executar(QStringLiteral("PRAGMA wal_autocheckpoint=300"));
    auto checkpoint = TDCheckpointParalelo::Iniciar(m_banco);
    ASSERT_TRUE(checkpoint);
    Gravar(5);
    checkpoint->Soltar();
    EXPECT_EQ(Inteiro(m_banco, "PRAGMA wal_autocheckpoint"), 300);
    // The writer goes on meanwhile.
    Gravar(2);
    checkpoint->Concluir();
    EXPECT_EQ(Inteiro(m_banco, "PRAGMA wal_autocheckpoint"), 300);
    EXPECT_GE(checkpoint->Checkpoints(), 1);
    const int noArquivo = LinhasNoArquivo();
    EXPECT_GE(noArquivo, 20);
    EXPECT_EQ(noArquivo % 20, 0) << "a transaction torn in the file";
    EXPECT_EQ(Inteiro(m_banco, "SELECT COUNT(*) FROM Linha"), m_gravadas);
}

// The connection's driver keeps the last copy of a long write and waits for it
// when it closes: nothing of the thread's connection is left open (its WAL is
// gone with the last connection), and every row is in the file. A new long
// write on the same connection first waits for the copy before.
TEST_F(CheckpointEmThread, OMotoristaEsperaAUltimaCopiaAoFecharOuAoComecarOutra)
{
    ASSERT_TRUE(m_banco.Driver());
    auto primeiro = m_banco.Driver()->IniciarCheckpointParalelo();
    ASSERT_TRUE(primeiro);
    Gravar(5);
    m_banco.Driver()->ConcluirCheckpointDepois(std::move(primeiro));
    EXPECT_EQ(Inteiro(m_banco, "PRAGMA wal_autocheckpoint"), 1000);

    auto segundo = m_banco.Driver()->IniciarCheckpointParalelo();
    ASSERT_TRUE(segundo);
    EXPECT_EQ(Inteiro(m_banco, "PRAGMA wal_autocheckpoint"), 0);
    Gravar(5);
    m_banco.Driver()->ConcluirCheckpointDepois(std::move(segundo));
    Gravar(1);

    m_banco.Desconectar();
    EXPECT_FALSE(QFile::exists(m_arquivo + QStringLiteral("-wal")));
    EXPECT_EQ(LinhasNoArquivo(), m_gravadas);
    // Nothing to wait for: the call does nothing.
    m_banco.Conectar();
    m_banco.Driver()->ConcluirCheckpointDepois(nullptr);
    EXPECT_EQ(Inteiro(m_banco, "PRAGMA wal_autocheckpoint"), 1000);
}
