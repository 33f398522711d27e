// The schema of an SQLite file as the engine tells it: its objects in the
// file's order, a table's columns and CREATE TABLE text whatever its name
// holds (quotes, spaces, a statement's own words), the indexes and triggers
// of one table without those behind a key, the connection's foreign keys and
// the file's statistics, the version in the header and the schema version
// read both ways; a connection that is not open reads nothing.

#include "common/ConexaoArquivoTeste.h"
#include "data/ConexaoArquivo.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/EsquemaSQLite.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A name that must be quoted: a double quote, spaces, a parenthesis.
const QString kTabelaCitada = QStringLiteral("Nome \"Citado\" (Tab)");

QStringList TextosObjetos(const QList<EsquemaSQLite::TObjeto> &objetos)
{
    QStringList l;
    for (const EsquemaSQLite::TObjeto &o : objetos)
        l << o.Tipo + QLatin1Char(':') + o.Nome;
    return l;
}

QVariant ValorEsquema(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next())
        return QVariant();
    return q.value(0);
}

class EsquemaSQLiteArquivo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pasta.isValid());
        m_arquivo = m_pasta.filePath(QStringLiteral("esquema.db"));
        m_conexao = std::make_unique<TConexaoArquivo>(m_arquivo, false);
        ASSERT_TRUE(m_conexao->Aberta());
        // In the file's order: each autoindex right after its table.
        for (const char *sql :
             {"CREATE TABLE Simples (A INTEGER, b TEXT UNIQUE)",
              "CREATE TABLE \"Nome \"\"Citado\"\" (Tab)\" (\"Col \"\"um\"\"\" TEXT, [dois] INTEGER, Codigo TEXT PRIMARY KEY)",
              "CREATE INDEX IX_Simples_A ON Simples (A)",
              "CREATE TRIGGER TR_Simples AFTER INSERT ON Simples BEGIN SELECT 1; END",
              "CREATE INDEX \"IX Citado\" ON \"Nome \"\"Citado\"\" (Tab)\" (dois)",
              "CREATE INDEX IX_Simples_Ab ON simples (A, b)",
              "CREATE VIEW Visao AS SELECT A FROM Simples",
              // Named like the statistics but for the escaped underscore.
              "CREATE TABLE sqliteXstat1 (x)"})
            ASSERT_TRUE(QSqlQuery(Db()).exec(QString::fromUtf8(sql))) << sql;
    }

    QSqlDatabase Db() const { return m_conexao->Db(); }

    QTemporaryDir m_pasta;
    QString m_arquivo;
    std::unique_ptr<TConexaoArquivo> m_conexao;
};

// A connection that could not open: no file in a folder that is not there.
class EsquemaSQLiteFechado : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pasta.isValid());
        m_conexao = std::make_unique<TConexaoArquivo>(m_pasta.filePath(QStringLiteral("falta/nada.db")), true);
        ASSERT_FALSE(m_conexao->Aberta());
    }

    QTemporaryDir m_pasta;
    std::unique_ptr<TConexaoArquivo> m_conexao;
};

} // namespace

TEST_F(EsquemaSQLiteArquivo, ObjectsComeInTheFilesOrderWithTheirTypes)
{
    EXPECT_EQ(TextosObjetos(EsquemaSQLite::Objetos(Db())),
              QStringList({QStringLiteral("table:Simples"), QStringLiteral("index:sqlite_autoindex_Simples_1"),
                           QStringLiteral("table:") + kTabelaCitada,
                           QStringLiteral("index:sqlite_autoindex_Nome \"Citado\" (Tab)_1"),
                           QStringLiteral("index:IX_Simples_A"), QStringLiteral("trigger:TR_Simples"),
                           QStringLiteral("index:IX Citado"), QStringLiteral("index:IX_Simples_Ab"),
                           QStringLiteral("view:Visao"), QStringLiteral("table:sqliteXstat1")}));
    EXPECT_EQ(EsquemaSQLite::Nomes(Db(), QStringLiteral("view")), QStringList{QStringLiteral("Visao")});
    EXPECT_EQ(EsquemaSQLite::Nomes(Db(), QStringLiteral("trigger")), QStringList{QStringLiteral("TR_Simples")});
    EXPECT_EQ(EsquemaSQLite::Nomes(Db(), QStringLiteral("nada")), QStringList());

    // On a program connection: the tables and views alone.
    TDBanco banco;
    ConectarArquivo(banco, m_arquivo);
    EXPECT_EQ(TextosObjetos(EsquemaSQLite::TabelasEVisoes(banco)),
              QStringList({QStringLiteral("table:Simples"), QStringLiteral("table:") + kTabelaCitada,
                           QStringLiteral("view:Visao"), QStringLiteral("table:sqliteXstat1")}));
}

TEST_F(EsquemaSQLiteArquivo, ColumnsOfATableWhateverItsNameHolds)
{
    struct TCaso {
        QString Tabela;
        QStringList Colunas;
    };
    const TCaso casos[] = {
        {QStringLiteral("Simples"), {QStringLiteral("A"), QStringLiteral("b")}},
        {QStringLiteral("SIMPLES"), {QStringLiteral("A"), QStringLiteral("b")}},
        {kTabelaCitada, {QStringLiteral("Col \"um\""), QStringLiteral("dois"), QStringLiteral("Codigo")}},
        {QStringLiteral("Visao"), {QStringLiteral("A")}},
        {QStringLiteral("Falta"), {}},
        // The name is one identifier, never a statement of its own.
        {QStringLiteral("Simples\"); DROP TABLE Simples; --"), {}},
        {QStringLiteral("Simples)"), {}},
    };
    for (const TCaso &c : casos)
        EXPECT_EQ(EsquemaSQLite::Colunas(Db(), c.Tabela), c.Colunas) << c.Tabela.toStdString();
}

TEST_F(EsquemaSQLiteArquivo, CreationTextOfATableOfEitherPart)
{
    ASSERT_TRUE(QSqlQuery(Db()).exec(QStringLiteral("CREATE TEMP TABLE Simples (Z)")));
    using EsquemaSQLite::TParte;
    struct TCaso {
        TParte Parte;
        QString Tabela;
        std::optional<QString> Texto;
    };
    const TCaso casos[] = {
        {TParte::Principal, QStringLiteral("simples"), QStringLiteral("CREATE TABLE Simples (A INTEGER, b TEXT UNIQUE)")},
        {TParte::Temporaria, QStringLiteral("SIMPLES"), QStringLiteral("CREATE TABLE Simples (Z)")},
        {TParte::Principal, QStringLiteral("NOME \"CITADO\" (TAB)"),
         QStringLiteral("CREATE TABLE \"Nome \"\"Citado\"\" (Tab)\" (\"Col \"\"um\"\"\" TEXT, [dois] INTEGER, "
                        "Codigo TEXT PRIMARY KEY)")},
        {TParte::Temporaria, kTabelaCitada, std::nullopt},
        // A view or an index is no table.
        {TParte::Principal, QStringLiteral("Visao"), std::nullopt},
        {TParte::Principal, QStringLiteral("IX_Simples_A"), std::nullopt},
        {TParte::Principal, QStringLiteral("Simples' OR '1' = '1"), std::nullopt},
    };
    for (const TCaso &c : casos)
        EXPECT_EQ(EsquemaSQLite::CriacaoTabela(Db(), c.Parte, c.Tabela), c.Texto) << c.Tabela.toStdString();
}

TEST_F(EsquemaSQLiteArquivo, IndexesAndTriggersOfOneTableInTheirOrder)
{
    struct TCaso {
        QString Tabela;
        QStringList Textos;
    };
    const TCaso casos[] = {
        {QStringLiteral("SIMPLES"),
         {QStringLiteral("CREATE INDEX IX_Simples_A ON Simples (A)"),
          QStringLiteral("CREATE TRIGGER TR_Simples AFTER INSERT ON Simples BEGIN SELECT 1; END"),
          QStringLiteral("CREATE INDEX IX_Simples_Ab ON simples (A, b)")}},
        {kTabelaCitada, {QStringLiteral("CREATE INDEX \"IX Citado\" ON \"Nome \"\"Citado\"\" (Tab)\" (dois)")}},
        {QStringLiteral("sqliteXstat1"), {}},
    };
    for (const TCaso &c : casos) {
        QStringList textos;
        QSqlError erro;
        EXPECT_TRUE(EsquemaSQLite::IndicesEGatilhos(Db(), c.Tabela, textos, erro)) << c.Tabela.toStdString();
        EXPECT_EQ(textos, c.Textos) << c.Tabela.toStdString();
        EXPECT_FALSE(erro.isValid());
    }
}

// The columns of every index of a table, those behind a key (UNIQUE,
// PRIMARY KEY) too, each in its index's order; none for a table without
// indexes or that is not there.
TEST_F(EsquemaSQLiteArquivo, TheColumnsOfEachIndexOfATable)
{
    struct TCaso {
        QString Tabela;
        QList<QStringList> Indices;
    };
    const TCaso casos[] = {
        {QStringLiteral("SIMPLES"),
         {{QStringLiteral("A")}, {QStringLiteral("A"), QStringLiteral("b")}, {QStringLiteral("b")}}},
        {kTabelaCitada, {{QStringLiteral("Codigo")}, {QStringLiteral("dois")}}},
        {QStringLiteral("sqliteXstat1"), {}},
        {QStringLiteral("Ausente"), {}},
    };
    for (const TCaso &c : casos) {
        QList<QStringList> indices = EsquemaSQLite::ColunasIndices(Db(), c.Tabela);
        // In no order of their own.
        std::sort(indices.begin(), indices.end());
        EXPECT_EQ(indices, c.Indices) << c.Tabela.toStdString();
    }
}

TEST_F(EsquemaSQLiteArquivo, ForeignKeysAndStatisticsAsTheyAre)
{
    EXPECT_EQ(EsquemaSQLite::ChavesEstrangeiras(Db()), std::optional<bool>(false));
    ASSERT_TRUE(QSqlQuery(Db()).exec(QStringLiteral("PRAGMA foreign_keys = ON")));
    EXPECT_EQ(EsquemaSQLite::ChavesEstrangeiras(Db()), std::optional<bool>(true));

    // sqliteXstat1 is not one of the statistics' tables.
    EXPECT_EQ(EsquemaSQLite::Estatisticas(Db()), std::optional<bool>(false));
    ASSERT_TRUE(QSqlQuery(Db()).exec(QStringLiteral("INSERT INTO Simples VALUES (1, 'a'), (2, 'b')")));
    ASSERT_TRUE(QSqlQuery(Db()).exec(QStringLiteral("ANALYZE")));
    EXPECT_EQ(EsquemaSQLite::Estatisticas(Db()), std::optional<bool>(true));
}

TEST_F(EsquemaSQLiteArquivo, TheVersionInTheHeaderAndTheWorkingCopysSettings)
{
    EsquemaSQLite::GravacaoDescartavel(Db());
    EXPECT_EQ(ValorEsquema(Db(), QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("memory"));
    EXPECT_EQ(ValorEsquema(Db(), QStringLiteral("PRAGMA synchronous")).toInt(), 0);

    QSqlError erro;
    EXPECT_TRUE(EsquemaSQLite::MarcarVersaoUsuario(Db(), 7, erro));
    EXPECT_FALSE(erro.isValid());
    EXPECT_EQ(ValorEsquema(Db(), QStringLiteral("PRAGMA user_version")).toInt(), 7);

    // A connection that may only read keeps the file's number and says why.
    TConexaoArquivo leitura(m_arquivo, true);
    ASSERT_TRUE(leitura.Aberta());
    EXPECT_FALSE(EsquemaSQLite::MarcarVersaoUsuario(leitura.Db(), 9, erro));
    EXPECT_TRUE(erro.isValid());
    EXPECT_FALSE(erro.text().isEmpty());
    EXPECT_EQ(ValorEsquema(leitura.Db(), QStringLiteral("PRAGMA user_version")).toInt(), 7);
}

// The header is written even in a file that holds nothing else: the file is
// then a database, not an empty file.
TEST(EsquemaSQLiteVazio, AMarkedEmptyFileIsADatabase)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(QStringLiteral("vazio.db"));
    {
        TConexaoArquivo conexao(arquivo, false);
        ASSERT_TRUE(conexao.Aberta());
        QSqlError erro;
        EXPECT_TRUE(EsquemaSQLite::MarcarVersaoUsuario(conexao.Db(), 1, erro));
    }
    EXPECT_GT(QFileInfo(arquivo).size(), 0);
    TDBanco banco;
    ConectarArquivo(banco, arquivo);
    EXPECT_TRUE(EsquemaSQLite::TabelasEVisoes(banco).isEmpty());
}

// The schema version, through the connection's own statement and through a
// query: the file's, and changed by a change of its tables.
TEST_F(EsquemaSQLiteArquivo, SchemaVersionReadEitherWay)
{
    for (const bool nativa : {true, false}) {
        SCOPED_TRACE(nativa ? "native" : "QtSql");
        TDBanco banco;
        banco.DefinirExecucaoNativa(nativa);
        ConectarArquivo(banco, m_arquivo);
        const qint64 antes = EsquemaSQLite::VersaoEsquema(banco);
        EXPECT_EQ(antes, ValorEsquema(Db(), QStringLiteral("PRAGMA schema_version")).toLongLong());
        EXPECT_NE(antes, ValorEsquema(Db(), QStringLiteral("PRAGMA user_version")).toLongLong());
        TDConsulta(banco).Executar(nativa ? QStringLiteral("CREATE TABLE Nova1 (x)") : QStringLiteral("CREATE TABLE Nova2 (x)"));
        const qint64 depois = EsquemaSQLite::VersaoEsquema(banco);
        EXPECT_GT(depois, antes);
        EXPECT_EQ(depois, ValorEsquema(Db(), QStringLiteral("PRAGMA schema_version")).toLongLong());
    }
}

TEST_F(EsquemaSQLiteFechado, ReadsNothing)
{
    const QSqlDatabase db = m_conexao->Db();
    EXPECT_TRUE(EsquemaSQLite::Objetos(db).isEmpty());
    EXPECT_TRUE(EsquemaSQLite::Nomes(db, QStringLiteral("table")).isEmpty());
    EXPECT_TRUE(EsquemaSQLite::Colunas(db, QStringLiteral("Simples")).isEmpty());
    EXPECT_TRUE(EsquemaSQLite::ColunasIndices(db, QStringLiteral("Simples")).isEmpty());
    EXPECT_EQ(EsquemaSQLite::CriacaoTabela(db, EsquemaSQLite::TParte::Principal, QStringLiteral("Simples")),
              std::nullopt);
    EXPECT_EQ(EsquemaSQLite::ChavesEstrangeiras(db), std::nullopt);
    EXPECT_EQ(EsquemaSQLite::Estatisticas(db), std::nullopt);
    QStringList textos;
    QSqlError erro;
    EXPECT_FALSE(EsquemaSQLite::IndicesEGatilhos(db, QStringLiteral("Simples"), textos, erro));
    EXPECT_TRUE(erro.isValid());
    EXPECT_TRUE(textos.isEmpty());
    // Qt gives no reason for a statement text run on a closed connection.
    EXPECT_FALSE(EsquemaSQLite::MarcarVersaoUsuario(db, 1, erro));
    EsquemaSQLite::GravacaoDescartavel(db);  // refused settings change nothing, and raise nothing
}
