// A bound SELECT on an SQLite connection runs on the connection's cached
// native statement: it must give the same columns and values as the driver
// (native execution switched off), read after read of the same text, with
// other bound values, and after a failing read. A statement executed within
// a transaction runs on a cached native statement too, with the driver's
// counts, rows and failures.
#include "BancoTeste.h"

#include "data/DConsulta.h"
#include "data/DBanco.h"
#include "data/sqlite/DSQLiteNativo.h"
#include "data/ExcecoesDados.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

// One whole read held in memory. Each entry of Linhas holds one value per name in Colunas, in the
// same order, so two reads can be compared by index once their queries are gone.
struct TLeituraTabela {
    QStringList Colunas;
    QList<QVariantList> Linhas;
};

// Runs the query by whichever path the connection's native switch selects at the time of the call,
// so the caller sets the switch first.
TLeituraTabela Ler(TDBanco &banco, const QString &sql, const QVariantList &parametros)
{
    TDConsulta q(banco);
    q.Abrir(sql, parametros);
    TLeituraTabela r;
    r.Colunas = q.Colunas();
    // The query already stands on its first row after Abrir. With no rows the loop is not entered,
    // and Linhas stays empty while Colunas keeps what the query reported.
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
        // A fatal failure here keeps the test body from running, so the tests can use t without
        // checking it for null.
        ASSERT_TRUE(t) << motivo.toStdString();
        TDConsulta q(t->Banco());
        // The rows are chosen for values that are easily altered on the way out. This one is Null
        // in every column but Id.
        q.Executar(QStringLiteral("INSERT INTO T VALUES (1, NULL, NULL, NULL, NULL, NULL)"));
        // An empty text, which must not come back as Null, and a blob whose first byte is zero,
        // which must not end it.
        q.Executar(QStringLiteral("INSERT INTO T VALUES (2, -7, 0.1, '', '1900-01-01 07:30:00', x'00ff')"));
        // 2147483648 is one more than a signed 32-bit integer holds, and x'' is a blob that is
        // empty but not Null.
        q.Executar(QStringLiteral("INSERT INTO T VALUES (3, 2147483648, 1e300, 'Água ''x''', '2020-02-29', x'')"));
        // SQLite lets a column hold a value of another type than the declared one, so here a
        // TIMESTAMP and a BLOB column both hold text.
        q.Executar(QStringLiteral("INSERT INTO T VALUES (4.5, 0, -0.0, 'z', 'texto', 'não blob')"));
    }

    // The same read through the driver and natively.
    void Comparar(const QString &sql, const QVariantList &parametros, int linhasEsperadas)
    {
        // The switch is set before each read and is left on, so whatever a test runs after a
        // comparison runs natively.
        t->Banco().DefinirExecucaoNativa(false);
        const TLeituraTabela driver = Ler(t->Banco(), sql, parametros);
        t->Banco().DefinirExecucaoNativa(true);
        const TLeituraTabela nativa = Ler(t->Banco(), sql, parametros);
        // The expected count is checked against the driver's read, so two reads that both come
        // back empty cannot pass as equal.
        ASSERT_EQ(driver.Linhas.size(), linhasEsperadas);
        EXPECT_EQ(nativa.Colunas, driver.Colunas);
        // Fatal because the loop below uses the driver's row numbers to index the native rows.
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
                // The type is compared on its own because QVariant equality converts between
                // numeric types: an integer 2 and a real 2.0 would count as equal.
                EXPECT_EQ(a.typeId(), b.typeId()) << onde;
                EXPECT_EQ(a, b) << onde;
                // A null QString equals an empty one, so the comparison above cannot tell them
                // apart. The empty S of row 2 is the case that needs this check.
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
    // The bound 0 is an integer and takes all four rows. The next call binds a real 2.0 to the
    // same text and leaves the rows 2, 3 and 4.5.
    Comparar(todos, {0}, 4);
    // The cached statement again, with other values of every bound type.
    Comparar(todos, {2.0}, 3);
    // A renamed column and a computed one, which has no declared type to go by. Id 3 matches by
    // number and Id 4.5 by its 'z', giving two groups.
    Comparar(QStringLiteral("SELECT Id AS \"Nome\", S, COUNT(*) AS n FROM T WHERE S = ? OR Id = ? GROUP BY Id"),
             {QStringLiteral("z"), 3}, 2);
    Comparar(QStringLiteral("SELECT * FROM T WHERE D = ?"), {QStringLiteral("2020-02-29")}, 1);
    // IS matches a bound Null, so row 1 is found; with "=" a Null would match nothing.
    Comparar(QStringLiteral("SELECT * FROM T WHERE I IS ? ORDER BY Id"), {QVariant()}, 1);
}

TEST_F(ConsultaNativa, AFailingReadRaisesAndTheNextReadWorks)
{
    TDConsulta q(t->Banco());
    // The table does not exist, so this text already fails while it is prepared and never reaches
    // a step.
    EXPECT_THROW(q.Abrir(QStringLiteral("SELECT * FROM Falta WHERE Id = ?"), {1}), ESqlFalha);
    // A step that fails at run time: the statement is reset for the next use.
    const QString falha = QStringLiteral("SELECT abs(?) FROM T");
    // The lowest 64-bit integer has no positive counterpart, so SQLite's abs() raises an overflow.
    // The text itself is valid and prepares; only running it with this value fails.
    EXPECT_THROW(q.Abrir(falha, {qlonglong(std::numeric_limits<qint64>::min())}), ESqlFalha);
    // After the failure the query object shows neither rows nor columns, not those of a
    // half-finished read.
    EXPECT_TRUE(q.FimDeDados());
    EXPECT_TRUE(q.Colunas().isEmpty());
    // The same text with a harmless value gives one row for each of the four in T. The column has
    // no alias, so its name is the expression as written.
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
    // Executar returns the number of rows changed. The write goes through the same query object
    // that still holds the first read.
    EXPECT_EQ(q.Executar(QStringLiteral("UPDATE T SET S = ? WHERE Id = ?"), {QStringLiteral("novo"), 4.5}), 1);
    q.Abrir(sql, {4.5});
    EXPECT_EQ(q.LerTexto(QStringLiteral("S")), QStringLiteral("novo"));
    // No statement stays active: the connection closes cleanly.
    t->Banco().Desconectar();
    EXPECT_FALSE(t->Banco().Conectado());
}

namespace {

// How many times the connection's prepared statement of that text ran; -1
// when the connection keeps none.
int ExecucoesDoComando(TDBanco &banco, const QString &sql)
{
    // The search goes through SQLite's own list of the connection's statements and compares the
    // whole text, so a query differing by one space is not found. The counter is read without
    // being reset, so later calls give a running total.
    sqlite3 *handle = HandleSQLite(banco);
    for (sqlite3_stmt *st = sqlite3_next_stmt(handle, nullptr); st; st = sqlite3_next_stmt(handle, st))
        if (QString::fromUtf8(sqlite3_sql(st)) == sql)
            return sqlite3_stmt_status(st, SQLITE_STMTSTATUS_RUN, 0);
    return -1;
}

// What a transaction of writes tells and leaves: the rows each statement
// changed, the failures, and the table after the commit.
struct TEscritas {
    // Holds successful statements only, in the order they ran: a refused one adds to Falhas and
    // leaves no place here.
    QList<int> Alteradas;
    QStringList Falhas;
    TLeituraTabela Tabela;
};

// Runs the same writes by the path the switch selects. It creates table U and leaves it behind, so
// U must be dropped before a second call on the same database.
TEscritas EscreverTodas(TDBanco &banco)
{
    TEscritas r;
    TDConsulta q(banco);
    q.Executar(QStringLiteral("CREATE TABLE U (Id INTEGER PRIMARY KEY, S VARCHAR(20), R REAL, B BLOB)"));
    const QString inserir = QStringLiteral("INSERT INTO U (Id, S, R, B) VALUES (?, ?, ?, ?)");
    // The values include a quote, a zero byte inside a blob, a null text, an empty blob and a
    // character beyond 16 bits.
    const QVariantList linhas[] = {
        {1, QStringLiteral("a'b"), 0.5, QByteArray("\0\1", 2)},
        {2, QString(), QVariant(), QVariant()},
        {3, QStringLiteral("Água"), -1e300, QByteArray()},
        {1, QStringLiteral("repetido"), 1.0, QVariant()},  // refused: the key is taken
        {4, QStringLiteral("🙂"), 2.25, QByteArray("x")},
    };
    banco.IniciarTransacao();
    for (const QVariantList &l : linhas) {
        // Caught row by row: a broken constraint undoes only its own statement in SQLite, so the
        // transaction stays open and row 4 still goes in.
        try {
            r.Alteradas << q.Executar(inserir, l);
        } catch (const ESqlFalha &e) {
            r.Falhas << e.Mensagem();
        }
    }
    // Changes the rows 2, 3 and 4. Row 2 counts although its R is Null and stays Null when
    // multiplied.
    r.Alteradas << q.Executar(QStringLiteral("UPDATE U SET R = R * ? WHERE Id > ?"), {2, 1});
    // A savepoint undoes what follows it, and the transaction goes on.
    q.Executar(QStringLiteral("SAVEPOINT linha"));
    // Deletes the rows 1, 2 and 4, so 3 is recorded even though the rollback brings them back.
    r.Alteradas << q.Executar(QStringLiteral("DELETE FROM U WHERE Id <> ?"), {3});
    q.Executar(QStringLiteral("ROLLBACK TO SAVEPOINT linha"));
    q.Executar(QStringLiteral("RELEASE SAVEPOINT linha"));
    // A count of 1 here also shows that the rollback restored row 2.
    r.Alteradas << q.Executar(QStringLiteral("DELETE FROM U WHERE Id = ?"), {2});
    banco.ConfirmarTransacao();
    // Both runs read back the same way.
    const bool nativa = banco.ExecucaoNativa();
    // Reading natively in both runs means that a difference between the tables comes from the
    // writing. The caller's setting is put back afterwards.
    banco.DefinirExecucaoNativa(true);
    r.Tabela = Ler(banco, QStringLiteral("SELECT * FROM U WHERE Id > ? ORDER BY Id"), {0});
    banco.DefinirExecucaoNativa(nativa);
    return r;
}

} // namespace

TEST_F(ConsultaNativa, StatementsOfATransactionRunNativelyWithTheDriversCountsRowsAndFailures)
{
    TDBanco &banco = t->Banco();
    banco.DefinirExecucaoNativa(false);
    const TEscritas driver = EscreverTodas(banco);
    // Without this the CREATE TABLE of the second run would fail.
    TDConsulta(banco).Executar(QStringLiteral("DROP TABLE U"));
    banco.DefinirExecucaoNativa(true);
    const TEscritas nativa = EscreverTodas(banco);

    // Four accepted inserts, then the update of 3 rows, the undone delete of 3 and the final
    // delete of 1. The repeated key is missing here because it counts as a failure.
    EXPECT_EQ(driver.Alteradas, (QList<int>{1, 1, 1, 1, 3, 3, 1}));
    EXPECT_EQ(nativa.Alteradas, driver.Alteradas);
    ASSERT_EQ(driver.Falhas.size(), 1);
    ASSERT_EQ(nativa.Falhas.size(), 1);
    EXPECT_TRUE(nativa.Falhas.first().contains(QStringLiteral("UNIQUE constraint failed"))) << nativa.Falhas.first().toStdString();
    EXPECT_EQ(nativa.Tabela.Colunas, driver.Tabela.Colunas);
    // The rows 1, 3 and 4 remain.
    ASSERT_EQ(driver.Tabela.Linhas.size(), 3);
    // Writes the type before each value, since an integer 2 and a real 2.0 both read "2" as text.
    // Blobs go in as hexadecimal, which keeps zero bytes visible.
    const auto texto = [](const QList<QVariantList> &linhas) {
        QStringList t;
        for (const QVariantList &l : linhas)
            for (const QVariant &v : l)
                t << QString::fromLatin1(v.typeName()) + QLatin1Char(':')
                        + (v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray().toHex())
                                                               : v.toString());
        return t.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ(texto(nativa.Tabela.Linhas), texto(driver.Tabela.Linhas));
}

TEST_F(ConsultaNativa, AStatementOfATransactionThatDoesNotPrepareIsToldAsTheDriverTellsIt)
{
    TDBanco &banco = t->Banco();
    // The opening words depend on whether values are bound: with values the failure is told as one
    // of preparing, without them as one of executing.
    const struct {
        QString sql;
        QVariantList parametros;
        QString abertura;
    } casos[] = {
        {QStringLiteral("UPDATE TabelaQueNaoExiste SET A = ?"), {1},
         QStringLiteral("Falha ao preparar o comando no banco de dados: ")},
        {QStringLiteral("DELETE FROM TabelaQueNaoExiste"), {}, QStringLiteral("Falha ao executar o comando no banco de dados: ")},
    };
    for (bool nativo : {false, true}) {
        banco.DefinirExecucaoNativa(nativo);
        for (const auto &c : casos) {
            SCOPED_TRACE(c.sql.toStdString() + (nativo ? " nativo" : " driver"));
            // Each case has its own transaction, cancelled after the failure, so the next one can
            // begin.
            banco.IniciarTransacao();
            try {
                TDConsulta(banco).Executar(c.sql, c.parametros);
                ADD_FAILURE() << "executed";
            } catch (const ESqlFalha &e) {
                EXPECT_TRUE(e.Mensagem().startsWith(c.abertura)) << e.Mensagem().toStdString();
                EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("TabelaQueNaoExiste"))) << e.Mensagem().toStdString();
            }
            banco.CancelarTransacao();
        }
    }
}

TEST_F(ConsultaNativa, AStatementOfATransactionIsPreparedOnceForEveryRun)
{
    TDBanco &banco = t->Banco();
    const QString inserir = QStringLiteral("INSERT INTO T (Id, S) VALUES (?, ?)");
    TDConsulta q(banco);
    // Outside a transaction a statement without values goes through the
    // driver; one with values runs on its kept statement there too.
    const QString esvaziar = QStringLiteral("DELETE FROM T");
    q.Executar(esvaziar);
    // No statement of this text is left on the connection, although it has just run.
    EXPECT_EQ(ExecucoesDoComando(banco, esvaziar), -1);
    q.Executar(inserir, {10, QStringLiteral("fora")});
    EXPECT_EQ(ExecucoesDoComando(banco, inserir), 1);
    banco.IniciarTransacao();
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(q.Executar(inserir, {100 + i, QString::number(i)}), 1);
    // One run before the transaction and fifty within it. A statement prepared anew would have
    // started again from zero.
    EXPECT_EQ(ExecucoesDoComando(banco, inserir), 51);
    banco.CancelarTransacao();
    q.Abrir(QStringLiteral("SELECT COUNT(*) AS n FROM T WHERE Id >= ?"), {10});
    // The cancelled transaction took its fifty rows with it, and only row 10 from before it
    // remains.
    EXPECT_EQ(q.LerInteiro(QStringLiteral("n")), 1);
    // With native execution off, through the driver.
    banco.DefinirExecucaoNativa(false);
    // A text not used before, because the connection already keeps a statement for the insert.
    const QString outro = QStringLiteral("UPDATE T SET S = ? WHERE Id = ?");
    banco.IniciarTransacao();
    EXPECT_EQ(q.Executar(outro, {QStringLiteral("y"), 10}), 1);
    banco.ConfirmarTransacao();
    EXPECT_EQ(ExecucoesDoComando(banco, outro), -1);
}
