/*
 * Checks TBUsuario, which ties a numeric level to a display name and to rights, and the
 * process-wide identity of the responsible user. The level tests include values outside the known
 * range, which must give an empty name or no rights.
 */
#include "core/Usuario.h"

#include <gtest/gtest.h>

TEST(Usuario, NomeTipoUsuario)
{
    const struct {
        int nivel;
        const char *nome;
    } casos[] = {
        {NIVEL_USUARIO_NENHUM, ""},
        {NIVEL_USUARIO_LEITOR, "Leitor"},
        {NIVEL_USUARIO_TECNICO, "Técnico"},
        {NIVEL_USUARIO_ADMINISTRADOR, "Administrador"},
        {4, ""},
        {-1, ""},
        {NULO_INT, ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TBUsuario::NomeTipoUsuario(c.nivel), QString::fromUtf8(c.nome)) << c.nivel;
}

TEST(Usuario, DireitosPorNivel)
{
    // Rights build up with the level: a reader only reads, a technician also alters, an
    // administrator does all three. A null level grants nothing, just like NIVEL_USUARIO_NENHUM.
    const struct {
        int nivel;
        bool ler, alterar, administrar;
    } casos[] = {
        {NIVEL_USUARIO_NENHUM, false, false, false},
        {NIVEL_USUARIO_LEITOR, true, false, false},
        {NIVEL_USUARIO_TECNICO, true, true, false},
        {NIVEL_USUARIO_ADMINISTRADOR, true, true, true},
        {NULO_INT, false, false, false},
    };
    for (const auto &c : casos) {
        TBUsuario u;
        u.TipoUsuario = c.nivel;
        EXPECT_EQ(u.PodeLer(), c.ler) << c.nivel;
        EXPECT_EQ(u.PodeAlterar(), c.alterar) << c.nivel;
        EXPECT_EQ(u.PodeAdministrar(), c.administrar) << c.nivel;
    }
}

TEST(Usuario, NovoNaoTemNivelNemTextos)
{
    TBUsuario u;
    EXPECT_EQ(u.UsuarioID, 0);
    EXPECT_EQ(u.TipoUsuario, NIVEL_USUARIO_NENHUM);
    EXPECT_TRUE(u.Nome.isEmpty() && u.Conta.isEmpty() && u.Senha.isEmpty());
}

TEST(Usuario, AssignCopiaTodosOsCampos)
{
    TBUsuario a;
    // Each value differs from the others and from a new object's, so a field that Assign skips or
    // crosses fails below.
    a.UsuarioID = 42;
    a.TipoUsuario = NIVEL_USUARIO_TECNICO;
    a.Nome = "Ana";
    a.Empresa = "Kerva";
    a.Departamento = "Hidrologia";
    a.Telefone = "61 5555";
    a.Email = "ana@exemplo";
    a.Conta = "ana";
    a.Senha = "P1$sal$hash";
    TBUsuario b;
    b.Assign(a);
    EXPECT_EQ(b.UsuarioID, 42);
    EXPECT_EQ(b.TipoUsuario, NIVEL_USUARIO_TECNICO);
    EXPECT_EQ(b.Nome, "Ana");
    EXPECT_EQ(b.Empresa, "Kerva");
    EXPECT_EQ(b.Departamento, "Hidrologia");
    EXPECT_EQ(b.Telefone, "61 5555");
    EXPECT_EQ(b.Email, "ana@exemplo");
    EXPECT_EQ(b.Conta, "ana");
    EXPECT_EQ(b.Senha, "P1$sal$hash");
}

TEST(Usuario, UsuarioGlobalEResponsavel)
{
    // One object for the whole process.
    EXPECT_EQ(&Usuario(), &Usuario());
    // The responsible user is global state, so it is saved before being changed; a test that ran
    // earlier and left another value would break the check for 10.
    const int antes = ObterUsuarioResponsavel();
    // Nobody logged in within this program: the initial identifier 10.
    EXPECT_EQ(antes, 10);
    const QString contaAntes = ObterContaResponsavel();
    DefinirUsuarioResponsavel(77, "maria");
    EXPECT_EQ(ObterUsuarioResponsavel(), 77);
    EXPECT_EQ(ObterContaResponsavel(), "maria");
    // Restores both parts for later tests; the EXPECT checks above do not end the test, so a
    // failed one still reaches this line.
    DefinirUsuarioResponsavel(antes, contaAntes);
}
