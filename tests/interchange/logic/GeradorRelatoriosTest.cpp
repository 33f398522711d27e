// The report generator command: program, argument list and working folder
// handed to a replaced process starter, and the real starter's refusal of a
// missing jar.
#include "interchange/logic/GeradorRelatorios.h"

#include "core/Config.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Points the report generator at a chosen database through the global configuration and checks the
// command it builds. Each test runs between a saved and a restored configuration, so the type and
// name it sets do not reach later tests. Teardown also clears the replaced starter, whose lambda
// may refer to locals of the finished test.
class GeradorRelatorios : public ::testing::Test {
protected:
    void SetUp() override { m_config = Config(); }
    void TearDown() override
    {
        Config() = m_config;
        DefinirIniciarProcesso({});
    }
    TUConfig m_config;
};

struct CasoNome {
    int tipo;
    const char *nome;
};

class GeradorRelatoriosNomes : public GeradorRelatorios, public ::testing::WithParamInterface<CasoNome> {};

TEST_P(GeradorRelatoriosNomes, StartsJavaWithOneArgumentPerValue)
{
    Config().BancoTipo = GetParam().tipo;
    Config().BancoNome = QString::fromUtf8(GetParam().nome);
    QList<TComandoRelatorio> chamadas;
    DefinirIniciarProcesso([&](const TComandoRelatorio &c) {
        chamadas << c;
        return true;
    });
    EXPECT_TRUE(IniciarGeradorRelatorios(QStringLiteral("/opt/Tarvo Prog")));
    // Stops here unless exactly one call was recorded, since the checks below index the first
    // element.
    ASSERT_EQ(chamadas.size(), 1);
    EXPECT_EQ(chamadas[0].Programa, QStringLiteral("java"));
    EXPECT_EQ(chamadas[0].Pasta, QStringLiteral("/opt/Tarvo Prog"));
    EXPECT_EQ(chamadas[0].Argumentos,
              (QStringList{QStringLiteral("-jar"), QStringLiteral("/opt/Tarvo Prog/GeraRelatorios.jar"),
                           QString::number(GetParam().tipo), QString::fromUtf8(GetParam().nome)}));
}

// The third name holds quotes and "-jar" and must still arrive as one argument; the empty name
// must still give a fourth, empty argument. Cases are named by index (caso0 to caso3) because test
// names cannot hold slashes or blanks.
INSTANTIATE_TEST_SUITE_P(Casos, GeradorRelatoriosNomes,
                         ::testing::Values(CasoNome{1, "/dados/Rede.db"}, CasoNome{3, "Rede Sul"},
                                           CasoNome{1, "/dados/a\" -jar x.jar \"b.db"}, CasoNome{2, ""}),
                         [](const auto &info) { return "caso" + std::to_string(info.index); });

TEST_F(GeradorRelatorios, FailureToStartIsReported)
{
    DefinirIniciarProcesso([](const TComandoRelatorio &) { return false; });
    EXPECT_FALSE(IniciarGeradorRelatorios(QStringLiteral("/opt/Tarvo")));
}

TEST_F(GeradorRelatorios, RealStarterRefusesAMissingJar)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // The new temporary folder is empty, so it has no GeraRelatorios.jar; no replacement starter
    // is set here.
    EXPECT_FALSE(IniciarGeradorRelatorios(pasta.path()));
}

} // namespace
