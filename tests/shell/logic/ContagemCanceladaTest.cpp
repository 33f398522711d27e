// A new list does not wait for the count of the previous one: the statement
// the count worker runs is cancelled on the server (SQLite's interrupt, the
// server's cancel on PostgreSQL), the new list shows at once and the old
// statement is gone. Every count of a list runs on the one connection its
// worker keeps, which goes when the list does.

#include "data/BancoCompletoTeste.h"
#include "data/BancoTeste.h"

#include "core/Trabalhador.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/DDriver.h"
#include "core/Excecoes.h"
#include "shell/logic/ModeloConsulta.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

class ContagemCancelada : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override { t = TBancoTeste::Criar(GetParam(), {}, motivo); }

    bool PostgreSQL() const { return GetParam() == TServidorTeste::PostgreSQL; }

    // A count of hours: only its cancel ends it, so that a list that opens
    // at all did not wait for it, however slowly the machine runs.
    TSqlParametros ContagemLonga() const
    {
        if (PostgreSQL())
            return {QStringLiteral("SELECT COUNT(*) FROM (SELECT pg_sleep(?)) T"), {36000}};
        return {QStringLiteral("WITH RECURSIVE c(x) AS (SELECT ? UNION ALL SELECT x + ? FROM c WHERE x < ?)"
                               " SELECT COUNT(*) FROM c"),
                {1, 1, 1000000000000LL}};
    }

    // What a wait for an event allows at most: a guard against a hang only.
    static constexpr int GUARDA_MS = 120000;

    // Sessions of this test (not of those beside it, on the same database)
    // other than its own connection's, running the long count (its value
    // bound, as the count runs).
    int SessoesDaContagem()
    {
        QSqlQuery q(t->Banco().Conexao());
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid <> pg_backend_pid()"
                                 " AND application_name = ? AND query LIKE '%COUNT(*) FROM (SELECT pg_sleep(%'"));
        q.addBindValue(t->NomeSessoes());
        const bool ok = q.exec();
        EXPECT_TRUE(ok) << q.lastError().text().toStdString();
        return ok && q.next() ? q.value(0).toInt() : -1;
    }

    // Polls until the condition holds or the guard's time is up.
    static bool Ate(int ms, const std::function<bool()> &condicao)
    {
        QElapsedTimer relogio;
        relogio.start();
        while (!condicao()) {
            if (relogio.elapsed() > ms)
                return false;
            QCoreApplication::processEvents();
            QThread::msleep(20);
        }
        return true;
    }

    // The value of a bound statement on the test's own connection.
    QVariant Valor(const QString &sql, const QVariantList &valores = {})
    {
        QSqlQuery q(t->Banco().Conexao());
        q.prepare(sql);
        for (const QVariant &v : valores)
            q.addBindValue(v);
        const bool ok = q.exec() && q.next();
        EXPECT_TRUE(ok) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return ok ? q.value(0) : QVariant();
    }

    // Whether the server still has a session of that process.
    bool SessaoViva(qint64 pid)
    {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"), {pid}).toInt() > 0;
    }

    static QSet<QString> Conexoes()
    {
        const QStringList nomes = QSqlDatabase::connectionNames();
        return QSet<QString>(nomes.cbegin(), nomes.cend());
    }

    // A list whose first page stops at its limit, so that sqlContagem runs on
    // the worker; returns once that count has ended.
    static void AbrirEContar(TModeloConsulta &m, TDBanco &banco, const TSqlParametros &sqlContagem)
    {
        m.Abrir(banco, TSqlParametros{QStringLiteral("SELECT ? AS A UNION ALL SELECT ?"), {1, 2}}, 1, sqlContagem);
        ASSERT_TRUE(Ate(GUARDA_MS, [&] { return !m.Contando(); })) << "the count did not end";
        EXPECT_TRUE(m.Contador().Erro().isEmpty()) << m.Contador().Erro().toStdString();
    }

    std::unique_ptr<TBancoTeste> t;
    QString motivo;
};

}  // namespace

TEST_P(ContagemCancelada, NewListDoesNotWaitForThePreviousCount)
{
    EXIGIR_BANCO(t, motivo);
    TModeloConsulta m;
    m.ContarEmSegundoPlano = true;
    // Two rows with a limit of one: the first page stops at the limit and the
    // count runs on the worker.
    m.Abrir(t->Banco(), TSqlParametros{QStringLiteral("SELECT ? AS A UNION ALL SELECT ?"), {1, 2}}, 1, ContagemLonga());
    ASSERT_TRUE(m.Contando());
    if (PostgreSQL()) {
        ASSERT_TRUE(Ate(GUARDA_MS, [&] { return SessoesDaContagem() == 1; })) << "the count never reached the server";
    } else {
        ASSERT_TRUE(Ate(GUARDA_MS, [&] { return m.TrabalhadorEmComando(); })) << "the count never started";
    }
    ASSERT_TRUE(m.Contando());

    // Returns at all: the count it replaces ends only when cancelled.
    m.Abrir(t->Banco(), TSqlParametros{QStringLiteral("SELECT ? AS A"), {3}}, 0, {});
    EXPECT_EQ(m.rowCount(), 1);
    EXPECT_FALSE(m.Contando());
    if (PostgreSQL()) {
        EXPECT_TRUE(Ate(GUARDA_MS, [&] { return SessoesDaContagem() == 0; })) << "the count still runs on the server";
    }
}

TEST_P(ContagemCancelada, CountsOfOneListRunOnOneConnectionThatGoesWithTheList)
{
    EXIGIR_BANCO(t, motivo);
    const QSet<QString> antes = Conexoes();
    auto m = std::make_unique<TModeloConsulta>();
    m->ContarEmSegundoPlano = true;
    const TSqlParametros contagem{QStringLiteral("SELECT COUNT(*) FROM (SELECT ? AS A UNION ALL SELECT ?) T"), {1, 2}};
    AbrirEContar(*m, t->Banco(), contagem);
    EXPECT_EQ(m->TotalConsulta(), 2);
    const QSet<QString> daLista = Conexoes() - antes;
    ASSERT_EQ(daLista.size(), 1) << "the worker keeps one connection between counts";

    // Further counts, one of them cancelled half-way by the next folder, use it again.
    AbrirEContar(*m, t->Banco(), contagem);
    m->Abrir(t->Banco(), TSqlParametros{QStringLiteral("SELECT ? AS A UNION ALL SELECT ?"), {1, 2}}, 1, ContagemLonga());
    ASSERT_TRUE(Ate(GUARDA_MS, [&] { return m->TrabalhadorEmComando(); })) << "the long count never started";
    AbrirEContar(*m, t->Banco(), contagem);
    EXPECT_EQ(m->TotalConsulta(), 2);
    EXPECT_EQ(Conexoes() - antes, daLista);

    // A count running when the list goes is stopped and waited for, and the
    // connection closed.
    m->Abrir(t->Banco(), TSqlParametros{QStringLiteral("SELECT ? AS A UNION ALL SELECT ?"), {1, 2}}, 1, ContagemLonga());
    if (PostgreSQL())
        ASSERT_TRUE(Ate(GUARDA_MS, [&] { return SessoesDaContagem() == 1; })) << "the count never reached the server";
    else
        ASSERT_TRUE(Ate(GUARDA_MS, [&] { return m->TrabalhadorEmComando(); })) << "the count never started";
    ASSERT_TRUE(m->Contando());
    m.reset();
    EXPECT_EQ(Conexoes(), antes);
    if (PostgreSQL()) {
        EXPECT_TRUE(Ate(GUARDA_MS, [&] { return SessoesDaContagem() == 0; })) << "the count still runs on the server";
    }
}

// A folder chosen while the previous one is still counted shows its own rows
// and, once counted, its own count: the old count, cancelled, never lands in
// the list, and its end is not told as the new folder's.
TEST_P(ContagemCancelada, AFolderChosenDuringACountShowsItsOwnRowsAndCount)
{
    EXIGIR_BANCO(t, motivo);
    TModeloConsulta m;
    m.ContarEmSegundoPlano = true;
    int contagens = 0;
    QObject::connect(&m, &TModeloConsulta::TotalContado, [&] { ++contagens; });
    m.Abrir(t->Banco(), TSqlParametros{QStringLiteral("SELECT ? AS A UNION ALL SELECT ?"), {1, 2}}, 1, ContagemLonga());
    if (PostgreSQL())
        ASSERT_TRUE(Ate(GUARDA_MS, [&] { return SessoesDaContagem() == 1; })) << "the count never reached the server";
    else
        ASSERT_TRUE(Ate(GUARDA_MS, [&] { return m.TrabalhadorEmComando(); })) << "the count never started";
    ASSERT_TRUE(m.Contando());

    m.Abrir(t->Banco(),
            TSqlParametros{QStringLiteral("SELECT ? AS A UNION ALL SELECT ? UNION ALL SELECT ?"), {7, 8, 9}}, 2,
            TSqlParametros{QStringLiteral("SELECT COUNT(*) FROM (SELECT ? AS A UNION ALL SELECT ? UNION ALL "
                                          "SELECT ? UNION ALL SELECT ?) T"),
                           {7, 8, 9, 10}});
    ASSERT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.Valor(0, 0).toInt(), 7);
    EXPECT_EQ(m.Valor(1, 0).toInt(), 8);
    ASSERT_TRUE(Ate(GUARDA_MS, [&] { return !m.Contando(); })) << "the new folder's count did not end";
    EXPECT_TRUE(m.Contador().Erro().isEmpty()) << m.Contador().Erro().toStdString();
    // Whatever the old count does meanwhile, the list keeps the new one's.
    Ate(300, [] { return false; });  // short wait: a stretch in which nothing may happen
    EXPECT_EQ(m.TotalConsulta(), 4);
    EXPECT_EQ(m.NumRegistros(), 2);
    EXPECT_TRUE(m.Contado());
    EXPECT_EQ(contagens, 1);
    if (PostgreSQL()) {
        EXPECT_EQ(SessoesDaContagem(), 0) << "the old count still runs on the server";
    }
}

// The connection's canceller stops the statement it runs from another thread
// at once, and needs no log-in for it: taken while the connection's password
// is no longer the right one, it still cancels.
TEST_P(ContagemCancelada, TheCancelStopsTheRunningStatementWithoutLoggingInAgain)
{
    EXIGIR_BANCO(t, motivo);
    TDBanco &banco = t->Banco();
    const QString senha = banco.Senha;
    banco.Senha = QStringLiteral("não é a senha");
    const std::function<void()> cancelar = banco.Driver()->Cancelador();
    banco.Senha = senha;
    ASSERT_TRUE(cancelar);

    std::atomic_bool fim{false};
    // Sent again until the statement ends: one that comes before the
    // statement has started is lost.
    std::thread cancelador([&] {
        while (!fim) {
            cancelar();
            QThread::msleep(25);
        }
    });
    QString erro;
    try {
        TDConsulta c(banco);
        c.Abrir(ContagemLonga().Texto, ContagemLonga().Parametros);
    } catch (const TExcecao &e) {
        erro = e.Mensagem();
    }
    fim = true;
    cancelador.join();
    // The statement of hours ended: by the cancel.
    EXPECT_FALSE(erro.isEmpty()) << "the statement ran to its end";
    // The connection goes on.
    EXPECT_EQ(Valor(QStringLiteral("SELECT ? + ?"), {1, 1}).toInt(), 2);
}

// The server session of the worker is the same from one count to the next,
// a cancelled count included; once it is gone (the server ended it), the
// next count opens a new one and counts without an error.
class SessaoContagem : public ContagemCancelada {};

TEST_P(SessaoContagem, TheWorkersServerSessionStaysAndIsOpenedAgainOnceLost)
{
    EXIGIR_BANCO(t, motivo);
    TModeloConsulta m;
    m.ContarEmSegundoPlano = true;
    const TSqlParametros sessao{QStringLiteral("SELECT pg_backend_pid()"), {}};
    AbrirEContar(m, t->Banco(), sessao);
    const qint64 pid = m.TotalConsulta();
    ASSERT_GT(pid, 0);
    AbrirEContar(m, t->Banco(), sessao);
    EXPECT_EQ(m.TotalConsulta(), pid);
    m.Abrir(t->Banco(), TSqlParametros{QStringLiteral("SELECT ? AS A UNION ALL SELECT ?"), {1, 2}}, 1, ContagemLonga());
    ASSERT_TRUE(Ate(GUARDA_MS, [&] { return SessoesDaContagem() == 1; })) << "the count never reached the server";
    AbrirEContar(m, t->Banco(), sessao);
    EXPECT_EQ(m.TotalConsulta(), pid) << "a cancelled count keeps the connection";

    EXPECT_TRUE(Valor(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid}).toBool());
    ASSERT_TRUE(Ate(GUARDA_MS, [&] { return !SessaoViva(pid); }));
    AbrirEContar(m, t->Banco(), sessao);
    EXPECT_GT(m.TotalConsulta(), 0);
    EXPECT_NE(m.TotalConsulta(), pid);
    EXPECT_TRUE(SessaoViva(m.TotalConsulta()));
}

// The list's count is planned without parallel workers (the setting the
// count's own statement reads); the connection's other reads keep the plan
// the server chooses.
TEST_P(SessaoContagem, TheListsCountRunsWithoutParallelWorkers)
{
    EXIGIR_BANCO(t, motivo);
    TModeloConsulta m;
    m.ContarEmSegundoPlano = true;
    const TSqlParametros paralelos{QStringLiteral("SELECT CAST(current_setting(CAST(? AS TEXT)) AS integer) + ?"),
                                   {QStringLiteral("max_parallel_workers_per_gather"), 100}};
    const int doServidor = Valor(paralelos.Texto, paralelos.Parametros).toInt();
    ASSERT_GT(doServidor, 100) << "the test server plans no parallel workers at all";
    AbrirEContar(m, t->Banco(), paralelos);
    EXPECT_EQ(m.TotalConsulta(), 100);
    AbrirEContar(m, t->Banco(), paralelos);
    EXPECT_EQ(m.TotalConsulta(), 100);
    // Nor compiled: a cancel does not wait for the compiler either.
    const TSqlParametros compilada{QStringLiteral("SELECT CASE WHEN current_setting(CAST(? AS TEXT)) = CAST(? AS TEXT) "
                                                  "THEN CAST(? AS integer) ELSE CAST(? AS integer) END"),
                                   {QStringLiteral("jit"), QStringLiteral("off"), 7, 8}};
    AbrirEContar(m, t->Banco(), compilada);
    EXPECT_EQ(m.TotalConsulta(), 7);
}

INSTANTIATE_TEST_SUITE_P(Servidor, SessaoContagem, ::testing::Values(TServidorTeste::PostgreSQL),
                         [](const ::testing::TestParamInfo<TServidorTeste> &i) { return NomeServidor(i.param); });

INSTANTIATE_TEST_SUITE_P(Servidores, ContagemCancelada,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const ::testing::TestParamInfo<TServidorTeste> &i) { return NomeServidor(i.param); });
