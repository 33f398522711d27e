// The test guards of tests/common put the process-wide locale and user back
// on every way out of a test: normal end, failed ASSERT, exception.
#include "common/LocaleTeste.h"
#include "common/UsuarioTeste.h"

#include "core/Constantes.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The failing check sits in a function of its own because a fatal assertion only returns from the
// function it is in. That return runs the guard's destructor, so the caller looks at the locale
// after the guard is gone.
void FalhaComLocale()
{
    const TLocaleGuardado locale(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral("."));  // fails: German uses ","
}

void FalhaComUsuario()
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_ADMINISTRADOR);
    // Changes a second field after the guard is made, so the caller can tell that the guard puts
    // back what was altered during its life, and not just the level it was built with.
    Usuario().Conta = QStringLiteral("outra");
    ASSERT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_LEITOR);  // fails
}

}  // namespace

TEST(GuardasTeste, LocaleIsPutBackOnEveryExit)
{
    const QLocale antes = QLocale();
    {
        const TLocaleGuardado locale;
        EXPECT_EQ(QLocale().name(), QStringLiteral("pt_BR"));
    }
    EXPECT_EQ(QLocale(), antes);
    EXPECT_FATAL_FAILURE(FalhaComLocale(), "decimalPoint");
    EXPECT_EQ(QLocale(), antes);
    EXPECT_THROW(
        {
            const TLocaleGuardado locale(QLocale(QLocale::French, QLocale::France));
            throw std::runtime_error("x");
        },
        std::runtime_error);
    EXPECT_EQ(QLocale(), antes);
}

TEST(GuardasTeste, UserIsPutBackOnEveryExit)
{
    // This outer guard keeps the two changes below from reaching other tests. The inner guards
    // must then return to "tecnico", the state they found, and not to the user from before this
    // test.
    const TUsuarioGuardado externo;
    Usuario().TipoUsuario = NIVEL_USUARIO_TECNICO;
    Usuario().Conta = QStringLiteral("tecnico");
    EXPECT_FATAL_FAILURE(FalhaComUsuario(), "TipoUsuario");
    EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_TECNICO);
    EXPECT_EQ(Usuario().Conta, QStringLiteral("tecnico"));
    EXPECT_THROW(
        {
            const TUsuarioGuardado usuario(NIVEL_USUARIO_NENHUM);
            Usuario().Conta.clear();
            throw std::runtime_error("x");
        },
        std::runtime_error);
    EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_TECNICO);
    EXPECT_EQ(Usuario().Conta, QStringLiteral("tecnico"));
}
