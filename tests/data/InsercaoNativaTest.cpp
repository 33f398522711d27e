// Rows inserted through the native statement of a Qt connection to an SQLite
// file: each value in the storage class of its kind, a row the file refuses
// raises with SQLite's reason and the statement goes on with the next, and a
// statement that cannot be prepared (or a connection that is not open)
// raises.

#include "data/ConexaoArquivo.h"
#include "data/ExcecoesDados.h"
#include "data/InsercaoNativa.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

class InsercaoNativa : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pasta.isValid());
        m_conexao = std::make_unique<TConexaoArquivo>(m_pasta.filePath(QStringLiteral("insercao.db")), false);
        ASSERT_TRUE(m_conexao->Aberta());
        ASSERT_TRUE(QSqlQuery(m_conexao->Db()).exec(QStringLiteral("CREATE TABLE T (Id INTEGER UNIQUE, V)")));
    }
    // The rows of T: each value with its storage class.
    QStringList Linhas() const
    {
        QSqlQuery q(m_conexao->Db());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT Id, typeof(V), quote(V) FROM T ORDER BY rowid")));
        QStringList r;
        while (q.next())
            r << QStringLiteral("%1 %2 %3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        return r;
    }

    QTemporaryDir m_pasta;
    std::unique_ptr<TConexaoArquivo> m_conexao;
};

TEST_F(InsercaoNativa, EachValueInTheClassOfItsKind)
{
    TInsercaoNativa insercao(m_conexao->Db(), QStringLiteral("INSERT INTO T VALUES (?, ?)"));
    const QList<QVariant> valores = {
        QVariant(),
        QVariant(QMetaType(QMetaType::QString)),
        QVariant(true),
        QVariant(qint64(-9007199254740993LL)),
        QVariant(int(42)),
        QVariant(0.1),
        QVariant(QStringLiteral("ação \"'; DROP TABLE T; --")),
        QVariant(QByteArray("\x00\x01\xff", 3)),
        QVariant(QStringLiteral("")),
    };
    qint64 id = 0;
    for (const QVariant &v : valores)
        insercao.Executar({++id, v});
    EXPECT_EQ(Linhas(), (QStringList{
                            QStringLiteral("1 null NULL"),
                            QStringLiteral("2 null NULL"),
                            QStringLiteral("3 integer 1"),
                            QStringLiteral("4 integer -9007199254740993"),
                            QStringLiteral("5 integer 42"),
                            QStringLiteral("6 real 0.1"),
                            QStringLiteral("7 text 'ação \"''; DROP TABLE T; --'"),
                            QStringLiteral("8 blob X'0001FF'"),
                            QStringLiteral("9 text ''"),
                        }));
}

TEST_F(InsercaoNativa, ARowRefusedRaisesWithTheReasonAndTheNextGoesIn)
{
    TInsercaoNativa insercao(m_conexao->Db(), QStringLiteral("INSERT INTO T VALUES (?, ?)"));
    insercao.Executar({qint64(1), QStringLiteral("um")});
    try {
        insercao.Executar({qint64(1), QStringLiteral("outro")});
        ADD_FAILURE() << "a linha repetida foi aceita";
    } catch (const ESqlFalha &e) {
        EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Falha ao inserir uma linha: UNIQUE constraint failed")))
            << e.Mensagem().toStdString();
    }
    // Values missing at the end are null.
    insercao.Executar({qint64(2)});
    EXPECT_EQ(Linhas(), (QStringList{QStringLiteral("1 text 'um'"), QStringLiteral("2 null NULL")}));
}

TEST_F(InsercaoNativa, AStatementThatCannotBePreparedOrAClosedConnectionRaises)
{
    EXPECT_THROW(TInsercaoNativa(m_conexao->Db(), QStringLiteral("INSERT INTO Ausente VALUES (?)")), ESqlFalha);
    TConexaoArquivo fechada(m_pasta.filePath(QStringLiteral("ausente/nao.db")), true);
    EXPECT_FALSE(fechada.Aberta());
    EXPECT_THROW(TInsercaoNativa(fechada.Db(), QStringLiteral("INSERT INTO T VALUES (?, ?)")), ESqlFalha);
}

} // namespace
