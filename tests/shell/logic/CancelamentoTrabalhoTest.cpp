// The cancel of a list worker's statement: one asked for before the
// statement starts keeps it from starting, and one that the statement did
// not hear (it reached the server just before the statement did) is sent
// again until the statement ends.

#include "core/Acompanhamento.h"
#include "shell/logic/CancelamentoTrabalho.h"

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

TEST(CancelamentoTrabalho, ACancelBeforeTheStatementKeepsItFromStarting)
{
    TCancelamentoTrabalho c;
    std::atomic<int> chamadas{0};
    const TCancelamentoTrabalho::TCancelavel cancelavel(c, [&] { ++chamadas; });
    // Between the worker's stop check and its statement: nothing to cancel yet.
    c.Cancelar();
    EXPECT_EQ(chamadas.load(), 0);
    EXPECT_THROW(TCancelamentoTrabalho::TCancelavel::TComando comando(c), EParadaPedida);
}

TEST(CancelamentoTrabalho, ACancelTheStatementMissedIsSentAgainUntilItEnds)
{
    TCancelamentoTrabalho c;
    std::atomic<int> chamadas{0};
    std::atomic<bool> comecou{false};
    std::atomic<bool> terminou{false};
    std::thread trabalhador([&] {
        const TCancelamentoTrabalho::TCancelavel cancelavel(c, [&] { ++chamadas; });
        const TCancelamentoTrabalho::TCancelavel::TComando comando(c);
        comecou = true;
        // The first cancel came too early for the server: the statement
        // ends at the third.
        while (chamadas.load() < 3)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        terminou = true;
    });
    while (!comecou)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    c.Cancelar();
    // Back only once the statement has ended.
    EXPECT_TRUE(terminou.load());
    EXPECT_EQ(chamadas.load(), 3);
    trabalhador.join();
}

TEST(CancelamentoTrabalho, ANewTaskForgetsTheCancelOfThePreviousOne)
{
    TCancelamentoTrabalho c;
    {
        const TCancelamentoTrabalho::TCancelavel anterior(c, [] {});
        c.Cancelar();
    }
    int chamadas = 0;
    const TCancelamentoTrabalho::TCancelavel nova(c, [&] { ++chamadas; });
    EXPECT_NO_THROW(TCancelamentoTrabalho::TCancelavel::TComando comando(c));
    // Without a statement running, a cancel calls nothing.
    c.Cancelar();
    EXPECT_EQ(chamadas, 0);
}

// A cancel asked for without waiting: the statement running is sent it once
// and the caller goes on at once (the statement still runs); the worker's
// next statement does not start.
TEST(CancelamentoTrabalho, ACancelAskedForWithoutWaitingIsSentOnceAndStopsTheNextStatement)
{
    TCancelamentoTrabalho c;
    std::atomic<int> chamadas{0};
    const TCancelamentoTrabalho::TCancelavel cancelavel(c, [&] { ++chamadas; });
    {
        const TCancelamentoTrabalho::TCancelavel::TComando comando(c);
        c.PedirCancelamento();
        EXPECT_EQ(chamadas.load(), 1);
        c.PedirCancelamento();
        EXPECT_EQ(chamadas.load(), 2);
    }
    EXPECT_THROW(TCancelamentoTrabalho::TCancelavel::TComando proximo(c), EParadaPedida);
    EXPECT_EQ(chamadas.load(), 2);
}

// Whether a statement runs is what the worker marks: from its command's
// start to its end, not before nor after, and never for a command a cancel
// kept from starting; a new task starts without one.
TEST(CancelamentoTrabalho, TheStatementRunsFromItsCommandsStartToItsEnd)
{
    TCancelamentoTrabalho c;
    EXPECT_FALSE(c.EmComando());
    {
        const TCancelamentoTrabalho::TCancelavel cancelavel(c, [] {});
        EXPECT_FALSE(c.EmComando());
        {
            const TCancelamentoTrabalho::TCancelavel::TComando comando(c);
            EXPECT_TRUE(c.EmComando());
        }
        EXPECT_FALSE(c.EmComando());
        c.PedirCancelamento();
        EXPECT_THROW(TCancelamentoTrabalho::TCancelavel::TComando recusado(c), EParadaPedida);
        EXPECT_FALSE(c.EmComando());
    }
    // A task that ends inside its statement (its canceller going first)
    // leaves none running for the next.
    std::optional<TCancelamentoTrabalho::TCancelavel::TComando> aberto;
    {
        const TCancelamentoTrabalho::TCancelavel anterior(c, [] {});
        aberto.emplace(c);
        EXPECT_TRUE(c.EmComando());
    }
    EXPECT_FALSE(c.EmComando());
    aberto.reset();
    EXPECT_FALSE(c.EmComando());
}
