// The window of a wait for another user's lock: nothing before two seconds,
// then "Aguardando outro usuário..." with "Parar"; "Parar" ends the wait at
// the next try; the end of the wait hides it and forgets the stop.
#include "shell/FormEsperaBloqueio.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(FormEsperaBloqueio, ShowsAfterTwoSecondsAndStopsOnParar)
{
    TFormEsperaBloqueio janela;
    EXPECT_TRUE(janela.Aguardando(200));
    EXPECT_TRUE(janela.Aguardando(1999));
    EXPECT_FALSE(janela.isVisible());

    EXPECT_TRUE(janela.Aguardando(2000));
    EXPECT_TRUE(janela.isVisible());
    EXPECT_EQ(janela.lblMensagem->text(), QStringLiteral("Aguardando outro usuário..."));
    EXPECT_EQ(janela.btnParar->text(), QStringLiteral("Parar"));
    EXPECT_TRUE(janela.Aguardando(2200));

    janela.btnParar->click();
    EXPECT_FALSE(janela.Aguardando(2400));
    janela.FimDaEspera();
    EXPECT_FALSE(janela.isVisible());

    // The next wait starts afresh.
    EXPECT_TRUE(janela.Aguardando(300));
    EXPECT_FALSE(janela.isVisible());
    janela.FimDaEspera();
}
