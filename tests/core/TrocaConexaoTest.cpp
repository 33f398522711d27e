/*
 * Checks that TrocarConexao installs a new object only after the preparing function has run on it
 * without throwing. A live-object counter and the raw address show which object survived.
 */
#include "core/TrocaConexao.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {
// Counts the objects alive, so a leak or a double free shows.
struct Conexao {
    // Shared by the tests in this program, so each one must bring it back to 0 before it ends.
    static inline int vivas = 0;
    int numero;
    bool conectada = false;
    explicit Conexao(int n) : numero(n) { ++vivas; }
    ~Conexao() { --vivas; }
};
}  // namespace

TEST(TrocaConexao, SuccessReplacesAndFreesTheOldObject)
{
    {
        // The inner block destroys atual before the last count is read.
        auto atual = std::make_unique<Conexao>(1);
        EXPECT_TRUE(TrocarConexao(atual, std::make_unique<Conexao>(2), [](Conexao &c) { c.conectada = true; }));
        EXPECT_EQ(atual->numero, 2);
        EXPECT_TRUE(atual->conectada);
        EXPECT_EQ(Conexao::vivas, 1);
    }
    EXPECT_EQ(Conexao::vivas, 0);
}

TEST(TrocaConexao, FailureKeepsTheOldObjectAndFreesTheNewOne)
{
    auto atual = std::make_unique<Conexao>(1);
    Conexao *antes = atual.get();
    // A TExcecao is absorbed and reported as false.
    EXPECT_FALSE(TrocarConexao(atual, std::make_unique<Conexao>(2),
                               [](Conexao &) { throw TExcecao("Falha na conexão"); }));
    EXPECT_EQ(atual.get(), antes);
    EXPECT_EQ(Conexao::vivas, 1);

    // Failures outside the family pass through, still without a leak.
    EXPECT_THROW(TrocarConexao(atual, std::make_unique<Conexao>(3), [](Conexao &) { throw std::logic_error("x"); }),
                 std::logic_error);
    EXPECT_EQ(atual.get(), antes);
    EXPECT_EQ(Conexao::vivas, 1);
    atual.reset();
    EXPECT_EQ(Conexao::vivas, 0);
}
