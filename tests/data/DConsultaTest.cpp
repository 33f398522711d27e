/*
 * Checks how a query object runs SQL and hands column values back, on SQLite and on PostgreSQL,
 * and how dates kept as text become day numbers. The fixture asks for a database with one table T
 * before each parameterized test; the test writes rows with Executar, opens a SELECT with Abrir,
 * and reads the current row through typed readers while Proximo and Primeiro move the cursor. The
 * last test needs no database and feeds texts straight to the conversion functions.
 */
#include "BancoTeste.h"

#include "core/Conversoes.h"
#include "core/Datas.h"
#include "data/DConsulta.h"
#include "data/ExcecoesDados.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The parameter picks the server. GoogleTest makes a new object for each test, so SetUp asks for T
// anew every time.
class Consulta : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override
    {
        QString ddl = QStringLiteral("CREATE TABLE T (Id INTEGER, I INTEGER, R DOUBLE, S VARCHAR(40), D TIMESTAMP, B BLOB)");
        t = TBancoTeste::Criar(GetParam(), {ddl}, motivo);
    }
    QString motivo;
    std::unique_ptr<TBancoTeste> t;
};

} // namespace

TEST_P(Consulta, EmptyResultAndUnmatchedUpdate)
{
    EXIGIR_BANCO(t, motivo);
    TDConsulta q(t->Banco());
    q.Abrir(QStringLiteral("SELECT * FROM T"));
    EXPECT_TRUE(q.FimDeDados());
    EXPECT_EQ(q.NumRegistros(), 0);
    // Executar returns the number of rows changed, so an UPDATE that matches nothing gives 0 and
    // is no error.
    EXPECT_EQ(q.Executar(QStringLiteral("UPDATE T SET I = 1 WHERE Id = 99")), 0);
}

TEST_P(Consulta, ReadersTurnNullIntoTheNullValues)
{
    EXIGIR_BANCO(t, motivo);
    TDConsulta q(t->Banco());
    EXPECT_EQ(q.Executar(QStringLiteral("INSERT INTO T (Id, I, R, S, D) VALUES (1, Null, Null, Null, Null)")), 1);
    EXPECT_EQ(q.Executar(QStringLiteral("INSERT INTO T (Id, I, R, S, D) VALUES (2, -7, 0.1, '', '1900-01-01 07:30:00')")), 1);
    q.Abrir(QStringLiteral("SELECT * FROM T ORDER BY Id"));
    ASSERT_EQ(q.NumRegistros(), 2);
    EXPECT_EQ(q.LerInteiro(QStringLiteral("I")), NULO_INT);
    EXPECT_EQ(q.LerFloat(QStringLiteral("R")), NULO_REAL);
    EXPECT_EQ(q.LerData(QStringLiteral("D")), NULO_REAL);
    EXPECT_EQ(q.LerHora(QStringLiteral("D")), NULO_REAL);
    EXPECT_EQ(q.LerCoordenada(QStringLiteral("R")), NULO_REAL);
    // Text has no separate null mark: the null of row 1 and the empty string of row 2 both read as
    // empty.
    EXPECT_TRUE(q.LerTexto(QStringLiteral("S")).isEmpty());
    EXPECT_TRUE(q.LerValor(QStringLiteral("I")).isNull());
    q.Proximo();
    ASSERT_FALSE(q.FimDeDados());
    EXPECT_EQ(q.LerInteiro(QStringLiteral("i")), -7);  // column names without regard to case
    EXPECT_EQ(q.LerFloat(QStringLiteral("R")), 0.1);
    EXPECT_TRUE(q.LerTexto(QStringLiteral("S")).isEmpty());
    // LerHora gives back the day along with the time: from the one number come both 1900-01-01 and
    // 07:30.
    const double hora = q.LerHora(QStringLiteral("D"));
    EXPECT_EQ(DataParaQDate(hora), QDate(1900, 1, 1));
    EXPECT_EQ(HoraParaQTime(hora), QTime(7, 30));
    q.Proximo();
    EXPECT_TRUE(q.FimDeDados());
    q.Primeiro();
    EXPECT_FALSE(q.FimDeDados());
}

// Two kinds of failure are kept apart: a table or column that does not exist raises ESqlFalha,
// while a value that is there but cannot be converted, such as 'abc' read as a number or a date,
// raises EConvertError.
TEST_P(Consulta, FailuresRaiseOutsideTheDataFamily)
{
    EXIGIR_BANCO(t, motivo);
    TDConsulta q(t->Banco());
    EXPECT_THROW(q.Abrir(QStringLiteral("SELECT * FROM TabelaQueNaoExiste")), ESqlFalha);
    q.Executar(QStringLiteral("INSERT INTO T (Id, S) VALUES (1, 'abc')"));
    q.Abrir(QStringLiteral("SELECT * FROM T"));
    EXPECT_THROW(q.LerInteiro(QStringLiteral("Nada")), ESqlFalha);
    EXPECT_THROW(q.LerInteiro(QStringLiteral("S")), EConvertError);
    EXPECT_THROW(q.LerFloat(QStringLiteral("S")), EConvertError);
    EXPECT_THROW(q.LerData(QStringLiteral("S")), EConvertError);
}

TEST_P(Consulta, BoundParametersCarryOutsideTextUnchanged)
{
    EXIGIR_BANCO(t, motivo);
    TDConsulta q(t->Banco());
    // Pasted into the SQL, the quote would close the literal and the rest would run as a DELETE;
    // bound to the ? it is only a value, so one row with the same text must come back.
    const QString texto = QStringLiteral("x'); DELETE FROM T; --");
    EXPECT_EQ(q.Executar(QStringLiteral("INSERT INTO T (Id, S) VALUES (?, ?)"), {5, texto}), 1);
    q.Abrir(QStringLiteral("SELECT S FROM T WHERE Id = ?"), {5});
    ASSERT_EQ(q.NumRegistros(), 1);
    EXPECT_EQ(q.LerTexto(QStringLiteral("S")), texto);
}

TEST_P(Consulta, BlobMovesBytesBetweenFileAndColumn)
{
    EXIGIR_BANCO(t, motivo);
    // The table is made again because the blob column's type differs by server: BLOB on SQLite,
    // BYTEA on PostgreSQL.
    t->Executar(QStringLiteral("DROP TABLE T"));
    t->Executar(GetParam() == TServidorTeste::SQLite ? QStringLiteral("CREATE TABLE T (Id INTEGER, S VARCHAR(5), B BLOB)")
                                                     : QStringLiteral("CREATE TABLE T (Id INTEGER, S VARCHAR(5), B BYTEA)"));
    QTemporaryDir pasta;
    const QString origem = pasta.filePath(QStringLiteral("origem.bin"));
    QByteArray bytes;
    // Multiplying by 7 and keeping the low eight bits goes through all 256 byte values before
    // repeating (i = 37 gives 259, stored as 3), so the file also holds zero bytes and bytes above
    // 127.
    for (int i = 0; i < 70000; ++i)
        bytes.append(char(i * 7));
    QFile f(origem);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Closed before the load, since written bytes may still sit in QFile's buffer and
    // CarregarBlobDeArquivo is given only the path.
    f.close();

    TDConsulta q(t->Banco());
    q.Executar(QStringLiteral("INSERT INTO T (Id, S) VALUES (1, 'x')"));
    EXPECT_EQ(q.CarregarBlobDeArquivo(QStringLiteral("T"), QStringLiteral("B"), QStringLiteral("Id"), 1, origem), 1);
    q.Abrir(QStringLiteral("SELECT * FROM T"));
    const QString destino = pasta.filePath(QStringLiteral("destino.bin"));
    q.SalvarBlobEmArquivo(QStringLiteral("B"), destino);
    QFile g(destino);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), bytes);
    // A text column writes nothing.
    const QString nada = pasta.filePath(QStringLiteral("nada.bin"));
    q.SalvarBlobEmArquivo(QStringLiteral("S"), nada);
    EXPECT_FALSE(QFile::exists(nada));
    EXPECT_THROW(q.CarregarBlobDeArquivo(QStringLiteral("T"), QStringLiteral("B"), QStringLiteral("Id"), 1,
                                         pasta.filePath(QStringLiteral("faltando"))),
                 ESqlFalha);
}

INSTANTIATE_TEST_SUITE_P(Servidores, Consulta, ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &i) { return NomeServidor(i.param); });

// The texts SQLite keeps dates in, read as day numbers: the two plain forms
// and the others the format parser reads give the same days and hours; what
// is not a date raises.
TEST(ValorParaDataTexto, FormasSimplesEDemaisDaoOMesmoDia)
{
    struct TCaso {
        const char *Texto;
        double Esperado;  // NaN: not a date
    };
    // NaN marks the texts that must raise; as it equals nothing, itself included, the loop has to
    // ask std::isnan.
    const double nao = std::numeric_limits<double>::quiet_NaN();
    const double hora7 = CodificarHora(7, 0, 0);
    // Day 0 is 1899-12-30 and the time is a fraction of a day. Before day 0 the fraction is taken
    // away from the day: 1899-12-29 12:00 is -1 - 0.5 = -1.5, not -0.5. The refused dates include
    // 1900-02-29, as 1900 was no leap year, while 2000-02-29 is accepted.
    const TCaso casos[] = {
        {"2001-04-01", CodificarData(1, 4, 2001)},
        {"2001-04-01 07:00:00", CodificarData(1, 4, 2001) + hora7},
        {"2001-04-01T07:00:00", CodificarData(1, 4, 2001) + hora7},
        {" 2001-04-01 07:00:00 ", CodificarData(1, 4, 2001) + hora7},
        {"2001-04-01 07:00", CodificarData(1, 4, 2001) + hora7},
        {"2001-04-01 07:00:00.000", CodificarData(1, 4, 2001) + hora7},
        {"2000-02-29 23:59:59", CodificarData(29, 2, 2000) + CodificarHora(23, 59, 59)},
        {"9999-12-31 00:00:00", CodificarData(31, 12, 9999)},
        {"1899-12-30 00:00:00", 0},
        {"1900-01-01 18:00:00", CodificarData(1, 1, 1900) + CodificarHora(18, 0, 0)},
        {"1899-12-29 12:00:00", -1 - 0.5},
        {"1900-02-29 00:00:00", nao},
        {"2001-13-01 00:00:00", nao},
        {"2001-04-31", nao},
        {"0000-01-01", nao},
        {"2001-04-01 24:00:00", nao},
        {"2001-04-01 07:60:00", nao},
        {"2001-04-01 07:00:0x", nao},
        {"2001-04-01x07:00:00", nao},
        {"2001/04/01 07:00:00", nao},
        {"2001-4-01 07:00:00", nao},
        {"", nao},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.Texto);
        const QVariant v(QString::fromLatin1(c.Texto));
        if (std::isnan(c.Esperado)) {
            EXPECT_THROW(ValorParaData(v), EConvertError);
        } else {
            EXPECT_DOUBLE_EQ(ValorParaData(v), c.Esperado);
            EXPECT_DOUBLE_EQ(RealDeValor(v), c.Esperado);
        }
    }
}
