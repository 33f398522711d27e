// A new list does not wait for the count of the previous one: the statement
// the count worker runs is cancelled on the server (SQLite's interrupt, the
// server's cancel on PostgreSQL), the new list shows at once and the old
// statement is gone.

#include "data/BancoCompletoTeste.h"
#include "data/BancoTeste.h"

#include "core/Trabalhador.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "shell/logic/ModeloConsulta.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

namespace {

class ContagemCancelada : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override { t = TBancoTeste::Criar(GetParam(), {}, motivo); }

    bool PostgreSQL() const { return GetParam() == TServidorTeste::PostgreSQL; }

    // A count of about ten seconds or more.
    TSqlParametros ContagemLonga() const
    {
        if (PostgreSQL())
            return {QStringLiteral("SELECT COUNT(*) FROM (SELECT pg_sleep(?)) T"), {10}};
        return {QStringLiteral("WITH RECURSIVE c(x) AS (SELECT ? UNION ALL SELECT x + ? FROM c WHERE x < ?)"
                               " SELECT COUNT(*) FROM c"),
                {1, 1, 100000000}};
    }

    // Sessions other than the test's own running the long count (its value
    // bound, as the count runs).
    int SessoesDaContagem()
    {
        QSqlQuery q(t->Banco().Conexao());
        const bool ok = q.exec(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid <> pg_backend_pid()"
                                              " AND query LIKE '%COUNT(*) FROM (SELECT pg_sleep(%'"));
        EXPECT_TRUE(ok) << q.lastError().text().toStdString();
        return ok && q.next() ? q.value(0).toInt() : -1;
    }

    // Polls until the condition holds or the time is up.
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
        ASSERT_TRUE(Ate(5000, [&] { return SessoesDaContagem() == 1; })) << "the count never reached the server";
    } else {
        QThread::msleep(300);  // the worker has opened its connection and runs the count
    }
    ASSERT_TRUE(m.Contando());

    QElapsedTimer relogio;
    relogio.start();
    m.Abrir(t->Banco(), TSqlParametros{QStringLiteral("SELECT ? AS A"), {3}}, 0, {});
    EXPECT_LT(relogio.elapsed(), 1000);
    EXPECT_EQ(m.rowCount(), 1);
    EXPECT_FALSE(m.Contando());
    if (PostgreSQL()) {
        EXPECT_TRUE(Ate(2000, [&] { return SessoesDaContagem() == 0; })) << "the count still runs on the server";
    }
}

INSTANTIATE_TEST_SUITE_P(Servidores, ContagemCancelada,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const ::testing::TestParamInfo<TServidorTeste> &i) { return NomeServidor(i.param); });
