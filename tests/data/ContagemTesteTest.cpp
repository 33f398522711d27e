// The tests' shared count (common/ContagemTeste.h): the number it gives, its
// values bound, its text handed to the statement check with the test's place,
// and a statement that fails or gives no row failing the test that ran it.
#include "BancoTeste.h"
#include "common/ContagemTeste.h"
#include "common/VerificacaoSQLTeste.h"

#include <QSqlDatabase>
#include <QUuid>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// Runs each test once per server, on a fresh table of three rows.
class Contagem : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override
    {
        t = TBancoTeste::Criar(GetParam(), {QStringLiteral("CREATE TABLE Amostra (Codigo INTEGER, Nome VARCHAR(20))")},
                               motivo);
        // A database that could not be created is not a failure here: t stays null, and each test
        // hands it with motivo to EXIGIR_BANCO before using it.
        if (!t)
            return;
        t->Executar(QStringLiteral("INSERT INTO Amostra (Codigo, Nome) VALUES (1, 'um')"));
        // The quote is doubled only because this is an SQL literal; the stored name is O'Brien.
        t->Executar(QStringLiteral("INSERT INTO Amostra (Codigo, Nome) VALUES (2, 'O''Brien')"));
        t->Executar(QStringLiteral("INSERT INTO Amostra (Codigo, Nome) VALUES (3, 'tres')"));
    }

    // The statements the check was given with that text.
    static QList<TComandoVerificado> Dados(const TComandosVerificadosGravados &gravados, const QString &sql)
    {
        // The exact text is the filter because the record also holds the other statements a test
        // runs.
        QList<TComandoVerificado> l;
        for (const TComandoVerificado &c : gravados.Comandos())
            if (c.Sql == sql)
                l << c;
        return l;
    }

    QString motivo;
    std::unique_ptr<TBancoTeste> t;
};

} // namespace

TEST_P(Contagem, CountsWithItsValuesBoundAndHandsTheTextToTheCheckFromTheTestsPlace)
{
    EXIGIR_BANCO(t, motivo);
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM Amostra WHERE Codigo >= ? OR Nome = ?");
    TComandosVerificadosGravados gravados;
    // Code 3 matches by number and code 2 by name. The bound name carries a single quote, so a
    // value pasted into the text would break the statement.
    EXPECT_EQ(Contar(t->Banco(), sql, {3, QStringLiteral("O'Brien")}), 2);
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Amostra WHERE Codigo < ?"), {3}), 2);
    // The statement is built from the table name; its text is looked up in the record at the end
    // of the test.
    EXPECT_EQ(ContarLinhas(t->Banco(), QStringLiteral("Amostra")), 3);
    // A whole-number column of the row looked at; Null reads 0.
    EXPECT_EQ(Contar(t->Banco(), QStringLiteral("SELECT Codigo FROM Amostra WHERE Nome = ?"), {QStringLiteral("tres")}),
              3);
    // MAX over no rows still gives one row, holding Null, so the result is 0 and not the -1 of a
    // query without rows.
    EXPECT_EQ(Contar(t->Banco(), QStringLiteral("SELECT MAX(Codigo) FROM Amostra WHERE Codigo > ?"), {9}), 0);

    const QList<TComandoVerificado> dados = Dados(gravados, sql);
    // Fatal because the lines below read the first entry.
    ASSERT_EQ(dados.size(), 1);
    // The place recorded is the file that called the count, not the one that implements it.
    EXPECT_EQ(dados[0].Arquivo, QStringLiteral("tests/data/ContagemTesteTest.cpp"));
    // Two values were bound, yet the check receives the text without them.
    EXPECT_TRUE(dados[0].Valores.isEmpty());
    EXPECT_EQ(Dados(gravados, QStringLiteral("SELECT COUNT(*) FROM Amostra")).size(), 1);
}

TEST_P(Contagem, AStatementThatFailsOrGivesNoRowFailsTheTestAndGivesMinusOne)
{
    EXIGIR_BANCO(t, motivo);
    // Set back to 0 before each call, so that the -1 is known to come from that call.
    int n = 0;
    // Passes only if the call reports exactly one non-fatal failure whose message contains the
    // given text, here the missing table's name.
    EXPECT_NONFATAL_FAILURE(n = Contar(t->Banco(), QStringLiteral("SELECT COUNT(*) FROM NaoExiste")), "NaoExiste");
    EXPECT_EQ(n, -1);
    n = 0;
    EXPECT_NONFATAL_FAILURE(n = ContarLinhas(t->Banco(), QStringLiteral("NaoExiste")), "NaoExiste");
    EXPECT_EQ(n, -1);
    n = 0;
    // This statement is valid and runs; it fails the test only because no row has code 7.
    EXPECT_NONFATAL_FAILURE(n = Contar(t->Banco(), QStringLiteral("SELECT Codigo FROM Amostra WHERE Codigo = ?"), {7}),
                            "no row");
    EXPECT_EQ(n, -1);
}

// A Qt connection the data layer does not own (a file the test opens itself):
// the same number, the values bound there, the text checked alike.
TEST(ContagemQt, CountsOnAConnectionOfItsOwnWithItsValuesBound)
{
    QString motivo;
    auto t = TBancoTeste::Criar(TServidorTeste::SQLite,
                                {QStringLiteral("CREATE TABLE Amostra (Codigo INTEGER, Nome VARCHAR(20))")}, motivo);
    ASSERT_TRUE(t) << motivo.toStdString();
    t->Executar(QStringLiteral("INSERT INTO Amostra (Codigo, Nome) VALUES (1, 'um'), (2, 'dois')"));
    // A random name cannot clash with, and so replace, another connection registered in the same
    // process.
    const QString nome = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        // The same file that t has open, so the rows inserted above are seen through a second
        // connection.
        db.setDatabaseName(t->ArquivoSQLite());
        ASSERT_TRUE(db.open());
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM Amostra WHERE Nome = ?");
        TComandosVerificadosGravados gravados;
        EXPECT_EQ(Contar(db, sql, {QStringLiteral("dois")}), 1);
        EXPECT_EQ(ContarLinhas(db, QStringLiteral("Amostra")), 2);
        int n = 0;
        EXPECT_NONFATAL_FAILURE(n = ContarLinhas(db, QStringLiteral("NaoExiste")), "NaoExiste");
        EXPECT_EQ(n, -1);
        n = 0;
        EXPECT_NONFATAL_FAILURE(n = Contar(db, QStringLiteral("SELECT Codigo FROM Amostra WHERE Codigo = ?"), {7}),
                                "no row");
        EXPECT_EQ(n, -1);
        // Counts the records of this text, so that a statement handed over twice, or not at all,
        // is noticed.
        int vistos = 0;
        for (const TComandoVerificado &c : gravados.Comandos())
            if (c.Sql == sql) {
                ++vistos;
                EXPECT_EQ(c.Arquivo, QStringLiteral("tests/data/ContagemTesteTest.cpp"));
            }
        EXPECT_EQ(vistos, 1);
        db.close();
    }
    // Called after the block because Qt wants no QSqlDatabase object of that connection alive when
    // it is removed.
    QSqlDatabase::removeDatabase(nome);
}

// The server's name becomes part of each test's name, so a failure tells which of the two it
// happened on.
INSTANTIATE_TEST_SUITE_P(Servidores, Contagem, ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &i) { return NomeServidor(i.param); });
