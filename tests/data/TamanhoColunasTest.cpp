// The length limits of the schema's text columns and the check that uses
// them before a database would: characters counted as both databases count
// them, the smaller of the dictionary item's limit and the column's, and the
// dictionary's message.

#include "BancoCompletoTeste.h"

#include "core/Excecoes.h"
#include "data/DConsulta.h"
#include "data/TamanhoColunas.h"

#include <gtest/gtest.h>

namespace {

const QString EMOJI = QString::fromUtf8("\xF0\x9F\x98\x80");  // U+1F600, two UTF-16 units

}  // namespace

TEST(TamanhoColunas, LimitesDoEsquema)
{
    struct Caso {
        const char *tabela, *coluna;
        int tamanho;
    } casos[] = {
        {"Observador", "apelido", 100}, {"Observador", "OBSERVACAO", 300}, {"PlanTrabPonto", "Observacoes", 255},
        {"Entidade", "Sigla", 15},      {"Estacao", "Descricao", 0},       {"fichadescritiva", "codigoadicional", 20},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TamanhoColuna(QString::fromLatin1(c.tabela), QString::fromLatin1(c.coluna)), c.tamanho)
            << c.tabela << "." << c.coluna;
    // A name the schema lacks, or a column that holds no text, is the caller's mistake.
    EXPECT_THROW(TamanhoColuna(QStringLiteral("Observador"), QStringLiteral("apelidos")), ERangeError);
    EXPECT_THROW(TamanhoColuna(QStringLiteral("Observadores"), QStringLiteral("apelido")), ERangeError);
    EXPECT_THROW(TamanhoColuna(QStringLiteral("Estacao"), QStringLiteral("Codigo")), ERangeError);
}

// The item's limit or the column's, whichever is less; none when neither sets one.
TEST(TamanhoColunas, OMenorEntreItemEColunaComAMensagemDoDicionario)
{
    struct Caso {
        const char *nome;
        int dado;
        const char *tabela, *coluna;
        int limite;
        const char *mensagem;
    } casos[] = {
        {"item maior que a coluna", 80020, "Entidade", "Sigla", 15,
         "O tamanho de \"Sigla\" não pode exceder a 15 caracteres."},
        {"item sem limite", 190250, "PlanTrabPonto", "Observacoes", 255,
         "O tamanho de \"Observacoes\" não pode exceder a 255 caracteres."},
        {"item menor que a coluna", 20400, "Observador", "endereco", 100,
         "O tamanho de \"Endereco\" não pode exceder a 100 caracteres."},
        {"iguais", 20340, "Observador", "apelido", 100, "O tamanho de \"Apelido\" não pode exceder a 100 caracteres."},
        {"texto longo", 90690, "Estacao", "Descricao", 0, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString tabela = QString::fromLatin1(c.tabela), coluna = QString::fromLatin1(c.coluna);
        EXPECT_EQ(TamanhoTexto(c.dado, tabela, coluna), c.limite);
        if (c.limite == 0) {
            EXPECT_TRUE(MensagemTamanhoColuna(c.dado, tabela, coluna, QString(100000, QLatin1Char('x'))).isEmpty());
            continue;
        }
        // At the limit, an emoji last: it fits.
        const QString cheio = QString(c.limite - 1, QLatin1Char('x')) + EMOJI;
        EXPECT_TRUE(MensagemTamanhoColuna(c.dado, tabela, coluna, cheio).isEmpty());
        EXPECT_NO_THROW(ChecarTamanhoColuna(c.dado, tabela, coluna, cheio));
        // One more character: refused with the dictionary's message.
        const QString longo = cheio + QStringLiteral("y");
        EXPECT_EQ(MensagemTamanhoColuna(c.dado, tabela, coluna, longo), QString::fromUtf8(c.mensagem));
        try {
            ChecarTamanhoColuna(c.dado, tabela, coluna, longo);
            ADD_FAILURE() << "accepted";
        } catch (const EBDadoInvalido &e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
}

// Both databases count characters as the check does: what it lets through
// at a column's limit is stored and read back whole, and one character more,
// which it refuses, the database refuses too.
class TamanhoColunasBanco : public ::testing::TestWithParam<TServidorTeste> {};

TEST_P(TamanhoColunasBanco, BancoContaCaracteresComoAChecagem)
{
    QString motivo;
    std::unique_ptr<TBancoTeste> t = CriarBancoCompleto(GetParam(), motivo);
    EXIGIR_BANCO(t, motivo);
    const int limite = TamanhoColuna(QStringLiteral("Bacia"), QStringLiteral("Nome"));
    ASSERT_EQ(limite, 50);
    const QString cheio = QString(limite - 1, QLatin1Char('b')) + EMOJI;
    ASSERT_TRUE(MensagemTamanhoColuna(30020, QStringLiteral("Bacia"), QStringLiteral("Nome"), cheio).isEmpty());
    TDConsulta q(t->Banco());
    q.Executar(QStringLiteral("INSERT INTO Bacia (RegistroID, Codigo, Nome) VALUES (?, ?, ?)"), {1.0, 1, cheio});
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT Nome FROM Bacia WHERE Codigo = 1")).toString(), cheio);

    const QString longo = cheio + QStringLiteral("b");
    EXPECT_FALSE(MensagemTamanhoColuna(30020, QStringLiteral("Bacia"), QStringLiteral("Nome"), longo).isEmpty());
    EXPECT_ANY_THROW(
        q.Executar(QStringLiteral("INSERT INTO Bacia (RegistroID, Codigo, Nome) VALUES (?, ?, ?)"), {2.0, 2, longo}));
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT COUNT(*) FROM Bacia WHERE Codigo = 2")).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Servidores, TamanhoColunasBanco,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });
