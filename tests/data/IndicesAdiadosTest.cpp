// The indexes a bulk write puts off: the non-unique ones of the named tables
// go and come back with their very text, a unique one stays (and still
// refuses a repeated key meanwhile), the other tables keep theirs, and a
// rollback of the caller's transaction brings them back.

#include "common/ConexaoArquivoTeste.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DIndicesAdiados.h"
#include "core/Excecoes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList Indices(TDConsulta &c)
{
    QStringList l;
    c.Abrir(QStringLiteral("SELECT name, tbl_name, sql FROM sqlite_master WHERE type = 'index' ORDER BY name"));
    for (; !c.FimDeDados(); c.Proximo())
        l << c.LerTexto(QStringLiteral("name")) + QLatin1Char('|') + c.LerTexto(QStringLiteral("tbl_name"))
                + QLatin1Char('|') + c.LerTexto(QStringLiteral("sql"));
    c.Fechar();
    return l;
}

class IndicesAdiados : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pasta.isValid());
        const QString arquivo = m_pasta.filePath(QStringLiteral("indices.db"));
        // An empty file is an empty SQLite database.
        QFile vazio(arquivo);
        ASSERT_TRUE(vazio.open(QIODevice::WriteOnly));
        vazio.close();
        ConectarArquivo(m_banco, arquivo);
        m_consulta = std::make_unique<TDConsulta>(m_banco);
        for (const char *sql :
             {"CREATE TABLE Serie (Id INTEGER PRIMARY KEY, Codigo INTEGER, Data TEXT, Chave INTEGER)",
              "CREATE INDEX IX_Serie_Codigo ON Serie (Codigo, Data)",
              "CREATE   INDEX \"IX Serie Data\" ON Serie (Data DESC)",
              "CREATE UNIQUE INDEX UX_Serie_Chave ON Serie (Chave)",
              "CREATE TABLE Outra (Id INTEGER PRIMARY KEY, Codigo INTEGER)",
              "CREATE INDEX IX_Outra_Codigo ON Outra (Codigo)"})
            m_consulta->Executar(QString::fromLatin1(sql));
        m_antes = Indices(*m_consulta);
        ASSERT_EQ(m_antes.size(), 4);
    }
    void TearDown() override { m_consulta.reset(); }

    QTemporaryDir m_pasta;
    TDBanco m_banco;
    std::unique_ptr<TDConsulta> m_consulta;
    QStringList m_antes;
};

} // namespace

TEST_F(IndicesAdiados, SoOsNaoUnicosDasTabelasDadasSaemEVoltamIguais)
{
    TDIndicesAdiados indices;
    m_banco.IniciarTransacao();
    indices.Adiar(*m_consulta, {QStringLiteral("Serie")});
    EXPECT_TRUE(indices.Adiados());
    const QStringList durante = Indices(*m_consulta);
    ASSERT_EQ(durante.size(), 2);
    EXPECT_TRUE(durante.at(0).startsWith(QLatin1String("IX_Outra_Codigo|")));
    EXPECT_TRUE(durante.at(1).startsWith(QLatin1String("UX_Serie_Chave|")));
    // The unique index still refuses a repeated key.
    m_consulta->Executar(QStringLiteral("INSERT INTO Serie (Codigo, Data, Chave) VALUES (1, 'a', 7)"));
    EXPECT_THROW(m_consulta->Executar(QStringLiteral("INSERT INTO Serie (Codigo, Data, Chave) VALUES (2, 'b', 7)")),
                 TExcecao);
    indices.Recriar(*m_consulta);
    EXPECT_FALSE(indices.Adiados());
    m_banco.ConfirmarTransacao();
    EXPECT_EQ(Indices(*m_consulta), m_antes);
    // Nothing waits: a second Recriar does nothing.
    indices.Recriar(*m_consulta);
    EXPECT_EQ(Indices(*m_consulta), m_antes);
}

TEST_F(IndicesAdiados, DesfazerATransacaoTrazOsIndicesDeVolta)
{
    TDIndicesAdiados indices;
    m_banco.IniciarTransacao();
    indices.Adiar(*m_consulta, {QStringLiteral("Serie"), QStringLiteral("Outra")});
    EXPECT_EQ(Indices(*m_consulta).size(), 1);
    m_banco.CancelarTransacao();
    EXPECT_EQ(Indices(*m_consulta), m_antes);
}

TEST_F(IndicesAdiados, TabelaSemIndicesOuListaVaziaNadaAdia)
{
    m_consulta->Executar(QStringLiteral("CREATE TABLE Nua (Id INTEGER PRIMARY KEY, Codigo INTEGER UNIQUE)"));
    const QStringList antes = Indices(*m_consulta);
    TDIndicesAdiados indices;
    indices.Adiar(*m_consulta, {QStringLiteral("Nua"), QStringLiteral("NaoExiste")});
    EXPECT_FALSE(indices.Adiados());
    indices.Adiar(*m_consulta, {});
    EXPECT_FALSE(indices.Adiados());
    EXPECT_EQ(Indices(*m_consulta), antes);
}

// Only the indexes named (case aside) of the tables given: a unique one stays
// even when named; the number dropped comes back.
TEST_F(IndicesAdiados, SoOsNomeadosSaemQuandoHaNomes)
{
    TDIndicesAdiados indices;
    m_banco.IniciarTransacao();
    EXPECT_EQ(indices.Adiar(*m_consulta, {QStringLiteral("Serie"), QStringLiteral("Outra")},
                            {QStringLiteral("ix serie data"), QStringLiteral("UX_Serie_Chave"),
                             QStringLiteral("IX_Outra_Codigo")}),
              2);
    const QStringList durante = Indices(*m_consulta);
    ASSERT_EQ(durante.size(), 2);
    EXPECT_TRUE(durante.at(0).startsWith(QLatin1String("IX_Serie_Codigo|")));
    EXPECT_TRUE(durante.at(1).startsWith(QLatin1String("UX_Serie_Chave|")));
    indices.Recriar(*m_consulta);
    m_banco.ConfirmarTransacao();
    EXPECT_EQ(Indices(*m_consulta), m_antes);
    EXPECT_EQ(indices.Adiar(*m_consulta, {QStringLiteral("Serie")}, {QStringLiteral("NaoExiste")}), 0);
    EXPECT_EQ(Indices(*m_consulta), m_antes);
}
