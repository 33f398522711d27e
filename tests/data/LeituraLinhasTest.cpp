// A SELECT read to its end a block at a time through the driver: on a server
// its own ODBC read gives the rows and values the Qt driver gives, value by
// value (types, nulls, long texts and bytes), dates and hours as stored even
// where São Paulo's clocks skipped or repeated an hour, with values of every
// kind bound; a failure raises and leaves the connection usable.

#include "BancoTeste.h"

#include "core/Constantes.h"
#include "core/Datas.h"
#include "data/DConsulta.h"
#include "data/DDriver.h"
#include "data/DLeituraLinhas.h"
#include "data/ExcecoesDados.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// A text of n characters with accents and characters outside the basic
// plane (two UTF-16 units each).
QString TextoLongo(int n)
{
    const QString pedaco = QStringLiteral("ação ç ü ") + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral(" ");
    QString t;
    while (t.size() < n)
        t += pedaco;
    return t.left(n);
}

struct TLinhaEsperada {
    int id;
    QVariant real8, real4, curto, nome, longo;
    QString quando;  // "yyyy-MM-dd HH:mm:ss", empty for null
    QByteArray bytes;
    bool bytesNulos;
};

QList<TLinhaEsperada> Linhas()
{
    return {
        // The day São Paulo's clocks went from 00:00 to 01:00: midnight never
        // happened there.
        {1, 1.5, 0.1, -3, QString::fromUtf8("Ação \xF0\x9F\x98\x80"), TextoLongo(100000), QStringLiteral("2018-11-04 00:00:00"),
         QByteArray("\0a\0b", 4), false},
        {2, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QString(), QByteArray(), true},
        // The hour from 23:00 to 24:00 the clocks went through twice.
        {3, -1e300, 123.25, 32767, QStringLiteral(""), QStringLiteral(""), QStringLiteral("2019-02-16 23:30:00"), QByteArray("x"), false},
        {4, 0.0, -0.5, 0, QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("1800-01-01 00:00:00"), QByteArray(),
         true},
        {5, 2.0, 2.0, 1, QStringLiteral("z"), QStringLiteral("w"), QStringLiteral("2017-10-15 00:00:00"), QByteArray(),
         true},
    };
}

class LeituraLinhas : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override
    {
        t = TBancoTeste::Criar(GetParam(),
                               {QStringLiteral("CREATE TABLE L (Id INTEGER, Real8 DOUBLE, Real4 REAL, Curto SMALLINT, "
                                               "Nome VARCHAR(20), Longo TEXT, Quando TIMESTAMP, Bytes BLOB)")},
                               motivo);
        if (!t)
            return;
        servidor = GetParam() == TServidorTeste::PostgreSQL;
        // The date goes as the text it is stored as (a server reads it as a
        // timestamp).
        const QString data = servidor ? QStringLiteral("CAST(? AS TIMESTAMP)") : QStringLiteral("?");
        TDConsulta c(t->Banco());
        for (const TLinhaEsperada &l : Linhas())
            c.Executar(QStringLiteral("INSERT INTO L (Id, Real8, Real4, Curto, Nome, Longo, Quando, Bytes) "
                                      "VALUES (?, ?, ?, ?, ?, ?, %1, ?)")
                           .arg(data),
                       {l.id, l.real8, l.real4, l.curto, l.nome, l.longo,
                        l.quando.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(l.quando),
                        l.bytesNulos ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(l.bytes)});
    }

    // Every row of the statement through the driver's read, blocos rows a call.
    QList<QVariantList> LerTudo(const TSqlParametros &sql, int blocos, QStringList *colunas = nullptr)
    {
        const std::unique_ptr<TDLeituraLinhas> leitura = t->Banco().Driver()->AbrirLeitura(sql);
        if (colunas)
            *colunas = leitura->Colunas();
        QList<QVariantList> linhas;
        int n = 0;
        while ((n = leitura->Ler(linhas, blocos)) > 0)
            EXPECT_LE(n, blocos);
        EXPECT_EQ(leitura->Ler(linhas, blocos), 0);  // the end stays the end
        return linhas;
    }

    QString motivo;
    std::unique_ptr<TBancoTeste> t;
    bool servidor = false;
};

// The day number of a stored "yyyy-MM-dd HH:mm:ss", by its fields.
double DiaHora(const QString &texto)
{
    return QDateParaData(QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd")))
        + QTimeParaHora(QTime::fromString(texto.mid(11), QStringLiteral("HH:mm:ss")));
}

} // namespace

TEST_P(LeituraLinhas, GivesEveryRowAndValueAsTheQtDriverDoesAndDatesAsStored)
{
    EXIGIR_BANCO(t, motivo);
    const TSqlParametros sql{
        QStringLiteral("SELECT Id, Real8, Real4, Curto, Nome, Longo, Quando, Bytes FROM L WHERE Id >= ? ORDER BY Id"),
        {1}};
    QStringList colunas;
    const QList<QVariantList> linhas = LerTudo(sql, 2, &colunas);
    EXPECT_EQ(colunas.join(QLatin1Char(',')).toLower(), QStringLiteral("id,real8,real4,curto,nome,longo,quando,bytes"));
    const QList<TLinhaEsperada> esperadas = Linhas();
    ASSERT_EQ(linhas.size(), esperadas.size());

    // The Qt driver value by value, as every read went before.
    const std::unique_ptr<TDLeituraLinhas> qt = LeituraQtSql(t->Banco(), sql);
    QList<QVariantList> antes;
    while (qt->Ler(antes, 100) > 0) {
    }
    ASSERT_EQ(antes.size(), linhas.size());

    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const TLinhaEsperada &e = esperadas.at(i);
        const QVariantList &l = linhas.at(i);
        SCOPED_TRACE(e.id);
        ASSERT_EQ(l.size(), 8);
        EXPECT_EQ(InteiroDeValor(l.at(0)), e.id);
        const QVariantList simples{e.real8, e.real4, e.curto};
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(c + 1);
            EXPECT_EQ(l.at(c + 1).isNull(), simples.at(c).isNull());
            if (!simples.at(c).isNull()) {
                EXPECT_EQ(RealDeValor(l.at(c + 1)), simples.at(c).toDouble());
            }
        }
        // An empty text is a text on either kind; a null one is null.
        EXPECT_EQ(l.at(4).isNull(), e.nome.isNull());
        EXPECT_EQ(l.at(4).toString(), e.nome.toString());
        EXPECT_EQ(l.at(5).toString().size(), e.longo.toString().size());
        EXPECT_TRUE(l.at(5).toString() == e.longo.toString());
        if (e.quando.isEmpty())
            EXPECT_TRUE(l.at(6).isNull());
        else
            EXPECT_EQ(ValorParaData(l.at(6)), DiaHora(e.quando)) << e.quando.toStdString();
        EXPECT_EQ(l.at(7).isNull(), e.bytesNulos);
        EXPECT_EQ(l.at(7).toByteArray(), e.bytes);

        // The same kinds of value as the Qt driver's, and the same values,
        // but for two columns. The dates, which it read through local time
        // (an hour that never happened there made an invalid value). And a
        // server's single-precision reals, which it gave as their texts:
        // they come as numbers, as SQLite gives them.
        for (int c = 0; c < 8; ++c) {
            SCOPED_TRACE(colunas.value(c).toStdString());
            EXPECT_EQ(l.at(c).isNull(), antes.at(i).at(c).isNull());
            if (l.at(c).isNull())
                continue;  // a null is a null, of whatever kind
            if (c == 2) {
                EXPECT_EQ(l.at(c).typeId(), QMetaType::Double);
                EXPECT_EQ(RealDeValor(l.at(c)), RealDeValor(antes.at(i).at(c)));
                continue;
            }
            EXPECT_EQ(l.at(c).typeId(), antes.at(i).at(c).typeId());
            if (c != 6) {
                EXPECT_TRUE(l.at(c) == antes.at(i).at(c));
            }
        }
    }

    // The readers of a query see the stored day and hour too.
    TDConsulta consulta(t->Banco());
    consulta.Abrir(sql);
    for (const TLinhaEsperada &e : esperadas) {
        SCOPED_TRACE(e.id);
        ASSERT_FALSE(consulta.FimDeDados());
        EXPECT_EQ(consulta.LerData(QStringLiteral("Quando")), e.quando.isEmpty() ? NULO_REAL : DiaHora(e.quando));
        EXPECT_EQ(consulta.LerTexto(QStringLiteral("Longo")), e.longo.toString());
        consulta.Proximo();
    }
}

// Many blocks of rows, a long column read a row at a time among them, and a
// text longer than its column's size told: every row once, in order, whole.
TEST_P(LeituraLinhas, ReadsBlockAfterBlockAndLongTextsWhole)
{
    EXIGIR_BANCO(t, motivo);
    const QString serie = servidor ? QStringLiteral("generate_series(1, ?) AS s(g)")
                                   : QStringLiteral("(WITH RECURSIVE n(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM n "
                                                    "WHERE g < ?) SELECT g FROM n) AS s");
    const int vezes = 1000;  // 5,000 rows: more than two of the driver's blocks
    const QList<QVariantList> linhas = LerTudo(
        {QStringLiteral("SELECT s.g, L.Id, L.Nome, substr(L.Nome, 1, 2) AS Pedaco FROM L CROSS JOIN %1 "
                        "ORDER BY s.g, L.Id")
             .arg(serie),
         {vezes}},
        777);
    ASSERT_EQ(linhas.size(), 5 * vezes);
    const QList<TLinhaEsperada> esperadas = Linhas();
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const qsizetype volta = i / 5 + 1;
        const TLinhaEsperada &e = esperadas.at(i % 5);
        if (InteiroDeValor(linhas.at(i).at(0)) != volta || InteiroDeValor(linhas.at(i).at(1)) != e.id
            || linhas.at(i).at(2).toString() != e.nome.toString()
            || linhas.at(i).at(3).toString() != e.nome.toString().left(2)) {
            ADD_FAILURE() << "row " << i << " differs";
            break;
        }
    }

    // A text cast to a text type of no length: the long one comes whole,
    // wherever it falls in a block.
    const QString semTamanho = servidor ? QStringLiteral("VARCHAR") : QStringLiteral("TEXT");
    const QList<QVariantList> longos = LerTudo(
        {QStringLiteral("SELECT L.Id, CAST(L.Longo AS %1) AS V, L.Nome FROM L CROSS JOIN %2 ORDER BY s.g, L.Id")
             .arg(semTamanho, serie),
         {3}},
        100);
    ASSERT_EQ(longos.size(), 15);
    for (qsizetype i = 0; i < longos.size(); ++i) {
        const TLinhaEsperada &e = esperadas.at(i % 5);
        SCOPED_TRACE(i);
        EXPECT_EQ(longos.at(i).at(1).toString().size(), e.longo.toString().size());
        EXPECT_TRUE(longos.at(i).at(1).toString() == e.longo.toString());
        EXPECT_EQ(longos.at(i).at(2).toString(), e.nome.toString());
    }
}

// Values of every kind the program binds pick the rows they name; a kind the
// driver's own read does not bind is read through the Qt driver.
TEST_P(LeituraLinhas, BindsValuesOfEveryKind)
{
    EXIGIR_BANCO(t, motivo);
    struct TCaso {
        const char *nome;
        QString condicao;
        QVariant valor;
        QList<int> ids;
    };
    const QString data = servidor ? QStringLiteral("CAST(? AS TIMESTAMP)") : QStringLiteral("?");
    const QList<TCaso> casos{
        {"int", QStringLiteral("Id = ?"), 3, {3}},
        {"long long", QStringLiteral("Id = ?"), qlonglong(4), {4}},
        {"double", QStringLiteral("Real8 = ?"), -1e300, {3}},
        {"short text", QStringLiteral("Nome = ?"), QString::fromUtf8("Ação \xF0\x9F\x98\x80"), {1}},
        {"long text", QStringLiteral("Longo = ?"), TextoLongo(100000), {1}},
        {"text with a quote", QStringLiteral("Nome = ?"), QStringLiteral("x' OR '1' = '1"), {}},
        {"date", QStringLiteral("Quando >= ") + data, QStringLiteral("2018-11-04 00:00:00"), {1, 3}},
        {"bytes", QStringLiteral("Bytes = ?"), QByteArray("x"), {3}},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QList<QVariantList> linhas =
            LerTudo({QStringLiteral("SELECT Id FROM L WHERE ") + c.condicao + QStringLiteral(" ORDER BY Id"), {c.valor}}, 10);
        QList<int> ids;
        for (const QVariantList &l : linhas)
            ids << InteiroDeValor(l.at(0));
        EXPECT_EQ(ids, c.ids);
    }
    if (!servidor)
        return;
    // A date and hour bound as one value: its day and hour, whatever its zone.
    for (const QDateTime &quando :
         {DataHoraSemFuso(QDate(2019, 2, 16), QTime(23, 30)), QDateTime(QDate(2019, 2, 16), QTime(23, 30))}) {
        SCOPED_TRACE(quando.toString(Qt::ISODate).toStdString());
        const QList<QVariantList> linhas = LerTudo({QStringLiteral("SELECT Id FROM L WHERE Quando = ?"), {quando}}, 10);
        ASSERT_EQ(linhas.size(), 1);
        EXPECT_EQ(InteiroDeValor(linhas.at(0).at(0)), 3);
    }
    const QList<QVariantList> dia = LerTudo({QStringLiteral("SELECT Id FROM L WHERE Quando >= ? ORDER BY Id"),
                                             {QDate(2018, 11, 4)}},
                                            10);
    ASSERT_EQ(dia.size(), 2);
    EXPECT_EQ(InteiroDeValor(dia.at(0).at(0)), 1);
}

// A statement the database refuses raises, and the connection goes on: on a
// server the transaction its driver opened for the cursor, which the failure
// spoilt, is ended.
TEST_P(LeituraLinhas, AFailureRaisesAndTheConnectionGoesOn)
{
    EXIGIR_BANCO(t, motivo);
    EXPECT_THROW(t->Banco().Driver()->AbrirLeitura({QStringLiteral("SELECT Id FROM SemTabela WHERE Id = ?"), {1}}),
                 ESqlFalha);
    EXPECT_THROW(LerTudo({QStringLiteral("SELECT SemColuna FROM L WHERE Id = ?"), {1}}, 10), ESqlFalha);
    if (servidor) {
        // Refused by the server as the rows are fetched.
        EXPECT_THROW(LerTudo({QStringLiteral("SELECT CAST(Nome AS INTEGER) FROM L WHERE Id = ?"), {1}}, 10), ESqlFalha);
    }
    EXPECT_FALSE(t->Banco().ConexaoPerdida());
    const QList<QVariantList> linhas = LerTudo({QStringLiteral("SELECT Id FROM L WHERE Id > ? ORDER BY Id"), {3}}, 10);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(InteiroDeValor(linhas.at(1).at(0)), 5);
}

// A statement of no result handed to a read reads no row and changes what
// it changes, as through the Qt driver.
TEST_P(LeituraLinhas, AStatementOfNoResultReadsNoRow)
{
    EXIGIR_BANCO(t, motivo);
    const QList<QVariantList> linhas = LerTudo({QStringLiteral("UPDATE L SET Curto = ? WHERE Id = ?"), {7, 4}}, 10);
    EXPECT_TRUE(linhas.isEmpty());
    const QList<QVariantList> depois = LerTudo({QStringLiteral("SELECT Curto FROM L WHERE Id = ?"), {4}}, 10);
    ASSERT_EQ(depois.size(), 1);
    EXPECT_EQ(InteiroDeValor(depois.at(0).at(0)), 7);
}

INSTANTIATE_TEST_SUITE_P(Servidores, LeituraLinhas,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });
