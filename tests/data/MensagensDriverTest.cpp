// Driver failures reach the user as a Portuguese sentence saying what failed,
// with the driver's own detail after it.
#include "BancoTeste.h"

#include "data/DConsulta.h"
#include "data/ExcecoesDados.h"

#include <gtest/gtest.h>

namespace {
// Runs statements that name a missing table or column on SQLite and on PostgreSQL and checks the
// text of the exception raised. The fixture creates a database with the single table Existe for
// each test. Mensagem turns a raising call into its message, which the test checks by its opening
// and by the missing name.
class MensagensDriver : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override { t = TBancoTeste::Criar(GetParam(), {QStringLiteral("CREATE TABLE Existe (A INTEGER)")}, motivo); }
    QString motivo;
    std::unique_ptr<TBancoTeste> t;
};

// A call that raises nothing is recorded as a failure and gives an empty text; an exception other
// than TExcecao passes through.
QString Mensagem(const std::function<void()> &f)
{
    try {
        f();
    } catch (const TExcecao &e) {
        return e.Mensagem();
    }
    ADD_FAILURE() << "no failure";
    return QString();
}
}  // namespace

TEST_P(MensagensDriver, EachFailureOpensWithWhatFailedAndKeepsTheDetail)
{
    // Comes before the first use of t, which may be null.
    EXIGIR_BANCO(t, motivo);
    TDConsulta q(t->Banco());
    // The lambdas share q, so each statement after the first runs on a query that has already
    // failed.
    const struct {
        std::function<void()> f;
        QString abertura;
    } casos[] = {
        {[&] { q.Abrir(QStringLiteral("SELECT Nada FROM TabelaQueNaoExiste")); },
         QStringLiteral("Falha ao consultar o banco de dados: ")},
        {[&] { q.Executar(QStringLiteral("UPDATE TabelaQueNaoExiste SET A = 1")); },
         QStringLiteral("Falha ao executar o comando no banco de dados: ")},
        {[&] { q.Abrir(QStringLiteral("SELECT ColunaQueNaoExiste FROM Existe WHERE A = ?"), {1}); },
         QStringLiteral("Falha ao")},
    };
    for (const auto &c : casos) {
        // PostgreSQL folds unquoted names to lower case (tabelaquenaoexiste), so the name is
        // sought ignoring case.
        const QString m = Mensagem(c.f);
        EXPECT_TRUE(m.startsWith(c.abertura)) << m.toStdString();
        // The driver's detail names what it did not find.
        EXPECT_TRUE(m.contains(QStringLiteral("QueNaoExiste"), Qt::CaseInsensitive)) << m.toStdString();
    }
    // A detail of blanks only counts as none: the sentence ends in a full stop, with no colon.
    EXPECT_EQ(FalhaDoDriver(QStringLiteral("Falha ao ler"), QStringLiteral("  ")).Mensagem(), QStringLiteral("Falha ao ler."));
}

INSTANTIATE_TEST_SUITE_P(Servidores, MensagensDriver, ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &i) { return NomeServidor(i.param); });
