// The check of the statements the data layer runs: what counts as a value
// pasted into a text, and the execution points that hand their texts to it.
#include "BancoEsquemaTeste.h"
#include "common/UsuarioTeste.h"
#include "common/VerificacaoSQLTeste.h"

#include "core/RegistrosSeries.h"
#include "core/Usuario.h"
#include "data/DConsulta.h"
#include "data/DDriver.h"
#include "data/DMapaColunas.h"
#include "data/DSeriesDiarias.h"
#include "data/VerificacaoSQL.h"

#include <QSqlQuery>
#include <algorithm>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

struct CasoLiterais {
    const char *rotulo;
    const char *sql;
    QStringList literais;
};

} // namespace

TEST(VerificacaoSQL, LiteralsAreTheNumbersAndQuotedTextsOutsideNamesAndMarks)
{
    const CasoLiterais casos[] = {
        {"names with digits", "SELECT Chuva01_1, QualAgua001Status FROM RioEstado0101 WHERE IDX_2 IS Null", {}},
        {"quoted names", "SELECT \"Ano 2\", [Cota 01], `x1` FROM T", {}},
        {"parameter marks", "SELECT * FROM T WHERE A = ? AND B = ?7 AND C = $1 AND D = :p2", {}},
        {"comments", "SELECT A -- 12\nFROM T /* 'x' 3 */", {}},
        {"an identifier", "SELECT * FROM Cotas WHERE RegistroID = 12", {"12"}},
        {"reals", "UPDATE T SET A = 1.5e-3, B = .25, C = -7", {"1.5e-3", ".25", "7"}},
        {"texts", "SELECT * FROM T WHERE Nome = 'O''Brien' OR B = x'00ff'", {"'O''Brien'", "'00ff'"}},
        {"a text left open", "SELECT * FROM T WHERE Nome = 'abc", {"'abc"}},
        {"a mark inside a text", "SELECT * FROM T WHERE Nome = '?'", {"'?'"}},
    };
    for (const CasoLiterais &c : casos) {
        SCOPED_TRACE(c.rotulo);
        EXPECT_EQ(LiteraisSQL(QString::fromUtf8(c.sql)), c.literais);
    }
}

TEST(VerificacaoSQL, TheDialectsFixedTextsAndStatementsWithoutParametersCarryNoPastedValue)
{
    const CasoLiterais casos[] = {
        {"LIKE escape", "SELECT RegistroID FROM Bacia WHERE (Nome LIKE ? ESCAPE '!')", {}},
        {"SQLite date search", "SELECT RegistroID FROM Observador WHERE (strftime('%d/%m/%Y', dtnascimento) LIKE ?)", {}},
        {"PostgreSQL time search", "SELECT RegistroID FROM Cotas WHERE (to_char(Hora, 'HH24:MI') ILIKE ?)", {}},
        {"a pattern pasted beside the escape", "SELECT Conta FROM Usuario WHERE (Conta LIKE '%x%' ESCAPE '!')", {"'%x%'"}},
        {"a pasted date", "SELECT * FROM Cotas WHERE (Data = '2001-01-01 00:00:00')", {"'2001-01-01 00:00:00'"}},
        {"a pasted flag", "DELETE FROM Bacia WHERE (Removido = 1)", {"1"}},
        {"a cast of a pasted value", "SELECT * FROM Cotas WHERE (CAST(Maxima AS REAL) = CAST(1.1 AS REAL))", {"1.1"}},
        {"a pasted count", "SELECT RegistroID FROM Chuvas LIMIT 1", {"1"}},
        {"a pragma", "PRAGMA cache_size=-65536", {}},
        {"a session setting", "  set lock_timeout = 200", {}},  // short wait: read by the check, never run
        {"a view", "CREATE VIEW V AS SELECT * FROM T WHERE Removido = 0", {}},
        {"a column added", "ALTER TABLE T ADD COLUMN C VARCHAR(50)", {}},
        {"an index dropped", "DROP INDEX \"IDX 1\"", {}},
        {"a table whose name starts like a setting", "UPDATE Settings SET A = 1", {"1"}},
    };
    for (const CasoLiterais &c : casos) {
        SCOPED_TRACE(c.rotulo);
        EXPECT_EQ(ValoresColadosSQL(QString::fromUtf8(c.sql)), c.literais);
    }
}

namespace {

class Verificacao : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override { t = TBancoEsquemaTeste::Criar(GetParam(), motivo); }

    // The months of stage in the column map's read of a text, with the map of the kind.
    static std::vector<std::unique_ptr<TBRegistro>> LerCotas(TDBanco &banco, const QString &sql,
                                                            const QVariantList &parametros = {})
    {
        static const TMapaColunas mapa = [] {
            TMapaColunas m;
            m.Medicao();
            return m;
        }();
        return LerRegistrosMapa(banco, sql, mapa, [] { return std::make_unique<TBCotas>(); }, parametros);
    }

    QString motivo;
    std::unique_ptr<TBancoEsquemaTeste> t;
};

} // namespace

TEST_P(Verificacao, AnIdentifierPastedIntoAStatementOfTheProgramFailsTheTestThatRanIt)
{
    EXIGIR_BANCO(t, motivo);
    TDBanco &banco = t->Banco();
    // The column map's read runs what its caller built: a pasted identifier
    // there is the program's and the check objects, naming it.
    EXPECT_NONFATAL_FAILURE(LerCotas(banco, QStringLiteral("SELECT * FROM Cotas WHERE RegistroID = 12")),
                            "RegistroID = 12");
    EXPECT_NONFATAL_FAILURE(LerCotas(banco, QStringLiteral("SELECT * FROM Cotas WHERE Data = '2001-01-01 00:00:00'")),
                            "'2001-01-01 00:00:00'");
    // The same read with the identifier bound passes.
    EXPECT_TRUE(LerCotas(banco, QStringLiteral("SELECT * FROM Cotas WHERE RegistroID = ?"), {12.0}).empty());
}

TEST_P(Verificacao, EveryExecutionPointHandsItsTextOverWithThePlaceItCameFrom)
{
    EXIGIR_BANCO(t, motivo);
    TDBanco &banco = t->Banco();
    TUsuarioGuardado usuario(NIVEL_USUARIO_ADMINISTRADOR);
    TComandosVerificadosGravados gravados;

    TDConsulta q(banco);
    q.Abrir(QStringLiteral("SELECT * FROM Cotas WHERE RegistroID = 12"));
    q.Executar(QStringLiteral("DELETE FROM Cotas WHERE RegistroID = ?"), {12.0});
    QSqlQuery lista(banco.Conexao());
    ASSERT_TRUE(ExecutarComando(lista, TSqlParametros{QStringLiteral("SELECT * FROM Cotas WHERE EstacaoCodigo = 7"), {}}));
    TBCotas mes;
    mes.EstacaoCodigo = 7;
    mes.Data = 36526;
    TDCotas(banco).Salvar(mes);

    // A listing of identifiers runs on the connection's own statements on
    // SQLite: its search is checked there too, once, as handed over here.
    const QString listagem = QStringLiteral("SELECT RegistroID FROM Cotas WHERE EstacaoCodigo = 7");
    EXPECT_EQ(banco.Driver()->ListarIdentificadores(TSqlParametros{listagem, {}}).size(), 1);

    const QList<TComandoVerificado> c = gravados.Comandos();
    ASSERT_GE(c.size(), 5);
    // The suite's own statements: pasted values seen, and known as the test's.
    EXPECT_EQ(c.at(0).Valores, QStringList{QStringLiteral("12")});
    EXPECT_EQ(c.at(0).Arquivo, QStringLiteral("tests/data/VerificacaoSQLTest.cpp"));
    EXPECT_TRUE(c.at(0).DoTeste);
    EXPECT_TRUE(c.at(1).Valores.isEmpty());
    EXPECT_EQ(c.at(2).Valores, QStringList{QStringLiteral("7")});
    EXPECT_TRUE(c.at(2).DoTeste);
    // The save's own statements come from the data layer, every value bound.
    bool insercao = false;
    for (qsizetype i = 3; i < c.size() - 1; ++i) {
        SCOPED_TRACE(c.at(i).Sql.toStdString());
        EXPECT_FALSE(c.at(i).DoTeste);
        EXPECT_TRUE(c.at(i).Valores.isEmpty());
        insercao |= c.at(i).Sql.startsWith(QLatin1String("INSERT INTO Cotas"))
            && c.at(i).Arquivo == QLatin1String("data/DMapaColunas.cpp");
    }
    EXPECT_TRUE(insercao);
    EXPECT_EQ(c.last().Sql, listagem);
    EXPECT_EQ(c.last().Valores, QStringList{QStringLiteral("7")});
    EXPECT_EQ(c.last().Arquivo, QStringLiteral("tests/data/VerificacaoSQLTest.cpp"));
    EXPECT_EQ(std::count_if(c.cbegin(), c.cend(), [&](const TComandoVerificado &v) { return v.Sql == listagem; }), 1);
}

INSTANTIATE_TEST_SUITE_P(Servidores, Verificacao, ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &i) { return NomeServidor(i.param); });
