// The delete of a whole query: one transaction, the number of records sent to
// the bin (or deleted), and a stop half-way that leaves everything as it was.
// On SQLite and PostgreSQL.

#include "BancoEsquemaTeste.h"

#include "core/Acompanhamento.h"
#include "core/Excecoes.h"
#include "data/DArmazenador.h"
#include "data/DSeriesDiarias.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Runs ExcluirConsulta of TDCotas against a real Cotas table and counts the rows afterwards with
// plain SQL. SetUp creates a database for each test and Inserir fills it, returning only the
// identifiers that are not yet in the bin. A TAcompanhamento goes into each call: it reports
// progress out of the delete and carries a stop request back in. Every test passes t and motivo to
// EXIGIR_BANCO before it uses the database.
class ExclusaoConsulta : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override { t = TBancoEsquemaTeste::Criar(GetParam(), motivo); }
    // The access check is set through a free function and outlives the fixture, so the refusing
    // one of the last test would otherwise reach the tests that follow.
    void TearDown() override { DefinirVerificadorAcesso(nullptr); }

    // n stage months with identifiers 1000.. (the first `naLixeira` already in the bin).
    TVetorPersistenteID Inserir(int n, int naLixeira = 0)
    {
        QSqlDatabase db = t->Banco().Conexao();
        // A single transaction around the inserts spares a commit for each of up to 1500 rows.
        EXPECT_TRUE(db.transaction());
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO Cotas (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, "
                                 "EstacaoCodigo, NivelConsistencia, Data, MediaDiaria) "
                                 "VALUES (?, 1, 0, ?, 0, 58000001, 1, ?, 1)"));
        TVetorPersistenteID ids;
        for (int i = 0; i < n; ++i) {
            // Values are bound in the order of the question marks: identifier, Removido, date.
            q.addBindValue(1000.0 + i);
            q.addBindValue(i < naLixeira ? 1 : 0);
            // Each row gets a month of its own: i = 13 gives 1901-02-01, and i = 1499 gives
            // 2024-12-01.
            q.addBindValue(QStringLiteral("%1-%2-01 00:00:00").arg(1900 + i / 12).arg(i % 12 + 1, 2, 10,
                                                                                     QLatin1Char('0')));
            EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
            // Rows already in the bin are stored but not returned: Inserir(1000, 7) gives 993
            // identifiers, starting at 1007.
            if (i >= naLixeira)
                ids << 1000.0 + i;
        }
        EXPECT_TRUE(db.commit());
        return ids;
    }
    int Contar(const QString &sql, const QVariantList &valores = {},
               const TOrigemFonte &origem = TOrigemFonte::current())
    {
        return t->Contar(sql, valores, origem);
    }

    QString motivo;
    std::unique_ptr<TBancoEsquemaTeste> t;
};

TEST_P(ExclusaoConsulta, TheWholeQueryGoesToTheBinAndItsNumberIsReturned)
{
    EXIGIR_BANCO(t, motivo);
    const TVetorPersistenteID ids = Inserir(1000, 7);
    TDCotas arm(t->Banco());
    TAcompanhamento a;
    int avisos = 0;
    QObject::connect(&a, &TAcompanhamento::Progresso, [&](int, int) { ++avisos; });
    EXPECT_EQ(arm.ExcluirConsulta(ids, true, a), 993);
    // The 993 records just moved and the 7 that were in the bin from the start.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE Removido = 1")), 1000);
    EXPECT_EQ(a.Posicao(), 993);
    EXPECT_EQ(a.Maximo(), 993);
    // More than one notice means progress is reported along the way, not just at the end.
    EXPECT_GT(avisos, 1);
    // Records already gone count for nothing; for good, the rows leave the table.
    EXPECT_EQ(arm.ExcluirConsulta(ids.mid(0, 10) + TVetorPersistenteID{99999.0}, false, a), 10);
    // Ten of the eleven identifiers exist, so ten rows leave the table; 99999 matches none.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas")), 990);
    EXPECT_EQ(arm.ExcluirConsulta({}, true, a), 0);
}

TEST_P(ExclusaoConsulta, AStopHalfWayLeavesTheBinAsItWas)
{
    EXIGIR_BANCO(t, motivo);
    const TVetorPersistenteID ids = Inserir(1500, 5);
    TDCotas arm(t->Banco());
    // Both kinds of delete can use the same identifiers, because the first stopped run must leave
    // every row unchanged.
    for (const bool paraLixeira : {true, false}) {
        SCOPED_TRACE(paraLixeira);
        TAcompanhamento a;
        int pedidoEm = -1;
        QObject::connect(&a, &TAcompanhamento::Progresso, [&](int posicao, int maximo) {
            // The first report at or past the middle asks for the stop, once. With 1495 records
            // the middle is 747 by integer division.
            if (pedidoEm < 0 && posicao >= maximo / 2) {
                pedidoEm = posicao;
                a.PedirParada();
            }
        });
        EXPECT_THROW(arm.ExcluirConsulta(ids, paraLixeira, a), EParadaPedida) << paraLixeira;
        EXPECT_GE(pedidoEm, 700) << paraLixeira;
        EXPECT_LT(pedidoEm, 1495) << paraLixeira;  // the stop came with work still to do
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas")), 1500) << paraLixeira;
        // Only the 5 rows inserted as removed: what was marked before the stop has been rolled
        // back.
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE Removido = 1")), 5) << paraLixeira;
        EXPECT_FALSE(t->Banco().EmTransacao());
    }
    // The connection is usable afterwards.
    TAcompanhamento a;
    EXPECT_EQ(arm.ExcluirConsulta(ids.mid(0, 3), true, a), 3);
}

TEST_P(ExclusaoConsulta, ARefusedUserChangesNothing)
{
    EXIGIR_BANCO(t, motivo);
    const TVetorPersistenteID ids = Inserir(100);
    // Refuses whatever it is asked, so the delete must fail before it changes a row.
    DefinirVerificadorAcesso([](int) { throw EUExcecao(QStringLiteral("Usuário sem permissão.")); });
    TDCotas arm(t->Banco());
    TAcompanhamento a;
    EXPECT_THROW(arm.ExcluirConsulta(ids, true, a), EUExcecao);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE Removido = 1")), 0);
}

// Every test above runs once per server, and the server's name becomes part of the test's name.
INSTANTIATE_TEST_SUITE_P(Servidores, ExclusaoConsulta,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });

}  // namespace
