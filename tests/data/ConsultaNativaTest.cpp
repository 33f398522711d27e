// A bound SELECT on an SQLite connection runs on the connection's cached
// native statement: it must give the same columns and values as the driver
// (native execution switched off), read after read of the same text, with
// other bound values, and after a failing read.
#include "BancoTeste.h"

#include "data/DConsulta.h"
#include "data/DBanco.h"
#include "data/ExcecoesDados.h"

#include <gtest/gtest.h>

namespace {

struct TLeituraTabela {
    QStringList Colunas;
    QList<QVariantList> Linhas;
};

TLeituraTabela Ler(TDBanco &banco, const QString &sql, const QVariantList &parametros)
{
    TDConsulta q(banco);
    q.Abrir(sql, parametros);
    TLeituraTabela r;
    r.Colunas = q.Colunas();
    for (; !q.FimDeDados(); q.Proximo()) {
        QVariantList linha;
        for (const QString &c : r.Colunas)
            linha << q.LerValor(c);
        r.Linhas << linha;
    }
    return r;
}

class ConsultaNativa : public ::testing::Test {
protected:
    void SetUp() override
    {
        t = TBancoTeste::Criar(TServidorTeste::SQLite,
                               {QStringLiteral("CREATE TABLE T (Id DOUBLE, I INTEGER, R REAL, S VARCHAR(40), "
                                               "D TIMESTAMP, B BLOB)")},
                               motivo);
        ASSERT_TRUE(t) << motivo.toStdString();
        TDConsulta q(t->Banco());
        q.Executar(QStringLiteral("INSERT INTO T VALUES (1, NULL, NULL, NULL, NULL, NULL)"));
        q.Executar(QStringLiteral("INSERT INTO T VALUES (2, -7, 0.1, '', '1900-01-01 07:30:00', x'00ff')"));
        q.Executar(QStringLiteral("INSERT INTO T VALUES (3, 2147483648, 1e300, 'Água ''x''', '2020-02-29', x'')"));
        q.Executar(QStringLiteral("INSERT INTO T VALUES (4.5, 0, -0.0, 'z', 'texto', 'não blob')"));
    }

    // The same read through the driver and natively.
    void Comparar(const QString &sql, const QVariantList &parametros, int linhasEsperadas)
    {
        t->Banco().DefinirExecucaoNativa(false);
        const TLeituraTabela driver = Ler(t->Banco(), sql, parametros);
        t->Banco().DefinirExecucaoNativa(true);
        const TLeituraTabela nativa = Ler(t->Banco(), sql, parametros);
        ASSERT_EQ(driver.Linhas.size(), linhasEsperadas);
        EXPECT_EQ(nativa.Colunas, driver.Colunas);
        ASSERT_EQ(nativa.Linhas.size(), driver.Linhas.size());
        for (qsizetype l = 0; l < driver.Linhas.size(); ++l) {
            for (qsizetype c = 0; c < driver.Colunas.size(); ++c) {
                const QVariant &a = driver.Linhas[l][c];
                const QVariant &b = nativa.Linhas[l][c];
                const std::string onde = sql.toStdString() + " linha " + std::to_string(l) + " coluna "
                    + driver.Colunas[c].toStdString();
                EXPECT_EQ(a.isNull(), b.isNull()) << onde;
                if (a.isNull())
                    continue;
                EXPECT_EQ(a.typeId(), b.typeId()) << onde;
                EXPECT_EQ(a, b) << onde;
                if (a.typeId() == QMetaType::QString) {
                    EXPECT_EQ(a.toString().isNull(), b.toString().isNull()) << onde;
                }
            }
        }
    }

    QString motivo;
    std::unique_ptr<TBancoTeste> t;
};

} // namespace

TEST_F(ConsultaNativa, GivesTheDriversColumnsAndValues)
{
    const QString todos = QStringLiteral("SELECT * FROM T WHERE Id >= ? ORDER BY Id");
    Comparar(todos, {0}, 4);
    // The cached statement again, with other values of every bound type.
    Comparar(todos, {2.0}, 3);
    Comparar(QStringLiteral("SELECT Id AS \"Nome\", S, COUNT(*) AS n FROM T WHERE S = ? OR Id = ? GROUP BY Id"),
             {QStringLiteral("z"), 3}, 2);
    Comparar(QStringLiteral("SELECT * FROM T WHERE D = ?"), {QStringLiteral("2020-02-29")}, 1);
    Comparar(QStringLiteral("SELECT * FROM T WHERE I IS ? ORDER BY Id"), {QVariant()}, 1);
}

TEST_F(ConsultaNativa, AFailingReadRaisesAndTheNextReadWorks)
{
    TDConsulta q(t->Banco());
    EXPECT_THROW(q.Abrir(QStringLiteral("SELECT * FROM Falta WHERE Id = ?"), {1}), ESqlFalha);
    // A step that fails at run time: the statement is reset for the next use.
    const QString falha = QStringLiteral("SELECT abs(?) FROM T");
    EXPECT_THROW(q.Abrir(falha, {qlonglong(std::numeric_limits<qint64>::min())}), ESqlFalha);
    EXPECT_TRUE(q.FimDeDados());
    EXPECT_TRUE(q.Colunas().isEmpty());
    q.Abrir(falha, {-2});
    EXPECT_EQ(q.NumRegistros(), 4);
    EXPECT_EQ(q.LerInteiro(QStringLiteral("abs(?)")), 2);
}

TEST_F(ConsultaNativa, AWriteBetweenTwoReadsOfTheSameTextIsSeen)
{
    const QString sql = QStringLiteral("SELECT S FROM T WHERE Id = ?");
    TDConsulta q(t->Banco());
    q.Abrir(sql, {4.5});
    ASSERT_EQ(q.NumRegistros(), 1);
    EXPECT_EQ(q.LerTexto(QStringLiteral("S")), QStringLiteral("z"));
    EXPECT_EQ(q.Executar(QStringLiteral("UPDATE T SET S = ? WHERE Id = ?"), {QStringLiteral("novo"), 4.5}), 1);
    q.Abrir(sql, {4.5});
    EXPECT_EQ(q.LerTexto(QStringLiteral("S")), QStringLiteral("novo"));
    // No statement stays active: the connection closes cleanly.
    t->Banco().Desconectar();
    EXPECT_FALSE(t->Banco().Conectado());
}
