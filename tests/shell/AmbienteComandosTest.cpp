#include "shell/AmbienteComandos.h"

#include "core/Config.h"
#include "core/Usuario.h"

#include <gtest/gtest.h>

// The window side fills only what the caller left empty: a hook given by the
// caller is the one that runs.
TEST(AmbienteComandos, KeepsTheGivenHooksAndFillsTheRest)
{
    int legendas = 0, mensagens = 0;
    TAmbienteComandosBanco banco;
    banco.DefinirLegenda = [&](const QString &) { ++legendas; };
    banco.Mensagem = [&](const QString &) { ++mensagens; };
    const TAmbienteComandosBanco b = AmbienteJanelas(banco);
    for (bool vazio : {!b.EditarConexao, !b.LerUsuario, !b.EditarOpcoes, !b.LerAdministrador,
                       !b.EscolherArquivoNovo, !b.FecharNaoPermanentes, !b.GravarConfiguracao, !b.MostrarUsuario})
        EXPECT_FALSE(vazio);
    EXPECT_FALSE(b.MontarEstrutura);  // explorer hooks stay the explorer's
    b.Mensagem(QStringLiteral("x"));
    b.DefinirLegenda(QStringLiteral("y"));
    EXPECT_EQ(mensagens, 1);
    EXPECT_EQ(legendas, 1);

    int usuarios = 0;
    TAmbienteComandosRegistros registros;
    registros.EditarUsuario = [&](TBUsuario &, const TGravacaoUsuario &) { return ++usuarios > 0; };
    const TAmbienteComandosRegistros r = AmbienteJanelas(registros);
    ASSERT_TRUE(r.Mensagem);
    TBUsuario u;
    EXPECT_TRUE(r.EditarUsuario(u, TGravacaoUsuario{}));
    EXPECT_EQ(usuarios, 1);
}
