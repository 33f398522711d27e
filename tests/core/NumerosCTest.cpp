// Numbers printed by the C library with a point on the thread that holds a
// TNumerosComPonto, whatever the process's locale, and only there and then:
// the thread's own locale comes back when the object goes, also through an
// exception, and other threads keep printing as the process does.
#include "core/NumerosC.h"

#include "common/LocaleCTeste.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace {

TEST(NumerosComPonto, APointOnItsThreadWhileItLivesAndTheLocaleBackAfter)
{
    const TLocaleCBrasil brasil;
    ASSERT_TRUE(brasil.Gerado) << "the pt_BR.UTF-8 locale is not generated (tools/install-deps.sh generates it)";
    ASSERT_EQ(MeioPeloC(), "0,5");
    {
        const TNumerosComPonto ponto;
        EXPECT_EQ(MeioPeloC(), "0.5");
        {
            const TNumerosComPonto dentro;
            EXPECT_EQ(MeioPeloC(), "0.5");
        }
        EXPECT_EQ(MeioPeloC(), "0.5");
        // Another thread meanwhile prints as the process does.
        std::string outra;
        std::thread t([&] { outra = MeioPeloC(); });
        t.join();
        EXPECT_EQ(outra, "0,5");
    }
    EXPECT_EQ(MeioPeloC(), "0,5");
    try {
        const TNumerosComPonto ponto;
        throw std::runtime_error("falhou");
    } catch (const std::runtime_error &) {
        EXPECT_EQ(MeioPeloC(), "0,5");
    }
    // On a thread of its own, the same.
    std::string durante, depois;
    std::thread t([&] {
        {
            const TNumerosComPonto ponto;
            durante = MeioPeloC();
        }
        depois = MeioPeloC();
    });
    t.join();
    EXPECT_EQ(durante, "0.5");
    EXPECT_EQ(depois, "0,5");
}

} // namespace
