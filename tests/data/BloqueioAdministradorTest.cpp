// Nobody is locked out of the account management: the last administrator can
// be neither deleted nor lowered, and the logged-in user cannot delete the
// own account. Checked in the storage itself, on SQLite and PostgreSQL.
#include "BancoTeste.h"
#include "common/UsuarioTeste.h"

#include "core/Usuario.h"
#include "data/DUsuario.h"
#include "data/ExcecoesDados.h"

#include <gtest/gtest.h>

namespace {

// Fixture run once per server. SetUp builds a database with the identifier tables plus Usuario,
// the tests save, load and delete accounts through arm, and Contar reads the table with plain SQL,
// so a refusal is proved by what is still stored and not only by the exception. The logged-in user
// is global state reached through Usuario(), so each test sets it with Logar when the rule under
// test depends on it.
class BloqueioAdministrador : public ::testing::TestWithParam<TServidorTeste> {
protected:
    // The tests log users in and out; whoever was current comes back.
    TUsuarioGuardado usuario;
    void SetUp() override
    {
        QStringList ddl = TBancoTeste::TabelasIdentificadores();
        ddl << TBancoTeste::TabelaUsuario();
        t = TBancoTeste::Criar(GetParam(), ddl, motivo);
        // Criar may leave t null, with the reason in motivo; arm then stays null too. That is why
        // every test starts with EXIGIR_BANCO, before its first use of arm.
        if (t)
            arm = t->Banco().CriarArmazenadorUsuario();
        // A blank user means nobody is logged in, so the rule about the own account cannot be
        // triggered by whoever was current before the test.
        Usuario().Assign(TBUsuario());
    }
    void TearDown() override
    {
        // Runs after a SetUp without a database too, so it must not touch t or arm.
        DefinirUsuarioResponsavel(USUARIO_RESPONSAVEL_INICIAL, QString());
    }

    // Salvar fills in the object it is given: the UsuarioID and Senha that the tests read later
    // come from that call, not from the lines above it. The account name also serves as Nome,
    // which the lowering test compares.
    TBUsuario Nova(const QString &conta, int nivel)
    {
        TBUsuario u;
        u.Conta = conta;
        u.TipoUsuario = nivel;
        u.Nome = conta;
        u.Empresa = QStringLiteral("Empresa");
        arm->Salvar(u, QStringLiteral("senha"));
        return u;
    }
    void Logar(const TBUsuario &u) { Usuario().Assign(u); }
    // A default argument is evaluated at the call, so origem can carry the place in the test
    // rather than this helper's.
    int Contar(const QString &sql, const QVariantList &valores = {},
               const TOrigemFonte &origem = TOrigemFonte::current())
    {
        return t->Contar(sql, valores, origem);
    }
    int Administradores()
    {
        return Contar(QStringLiteral("SELECT COUNT(*) FROM Usuario WHERE TipoUsuario = ?"), {NIVEL_USUARIO_ADMINISTRADOR});
    }
    // Excecao is named by the caller and F is deduced. An exception of another type is not caught
    // here and fails the test through gtest; no exception at all records a failure and returns an
    // empty text, after which the test goes on.
    template <class Excecao, class F>
    QString Mensagem(F f)
    {
        try {
            f();
        } catch (const Excecao &e) {
            return e.Mensagem();
        }
        ADD_FAILURE() << "no refusal";
        return QString();
    }

    QString motivo;
    std::unique_ptr<TBancoTeste> t;
    // Declared after t and therefore destroyed before it, while the database it works on still
    // exists.
    std::unique_ptr<TDUsuario> arm;
};

}  // namespace

TEST_P(BloqueioAdministrador, LastAdministratorCannotBeDeletedAloneOrAmongOthers)
{
    EXIGIR_BANCO(t, motivo);
    TBUsuario admin = Nova(QStringLiteral("admin"), NIVEL_USUARIO_ADMINISTRADOR);
    TBUsuario tec = Nova(QStringLiteral("tec"), NIVEL_USUARIO_TECNICO);
    TBUsuario leitor = Nova(QStringLiteral("leitor"), NIVEL_USUARIO_LEITOR);
    Logar(tec);  // not the account being deleted

    const QString m = Mensagem<EDUltimoAdministrador>([&] { arm->Eliminar({admin.UsuarioID}); });
    EXPECT_TRUE(m.contains(QStringLiteral("último administrador"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("excluído"))) << m.toStdString();
    // Deleting it together with other accounts deletes none of them.
    EXPECT_THROW(arm->Eliminar({leitor.UsuarioID, admin.UsuarioID}), EDUltimoAdministrador);
    // The reader comes first in the list, so a count of 3 shows that its row did not go before the
    // administrator was refused.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Usuario")), 3);

    // Other accounts still go.
    arm->Eliminar({leitor.UsuarioID});
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Usuario")), 2);
}

TEST_P(BloqueioAdministrador, AnAdministratorGoesWhileAnotherStays)
{
    EXIGIR_BANCO(t, motivo);
    TBUsuario a = Nova(QStringLiteral("a"), NIVEL_USUARIO_ADMINISTRADOR);
    TBUsuario b = Nova(QStringLiteral("b"), NIVEL_USUARIO_ADMINISTRADOR);
    // b is logged in and also in the list below, so either rule may refuse that call; the check
    // therefore accepts the general EDExcecao.
    Logar(b);
    // Both at once would leave none.
    EXPECT_THROW(arm->Eliminar({a.UsuarioID, b.UsuarioID}), EDExcecao);
    EXPECT_EQ(Administradores(), 2);
    arm->Eliminar({a.UsuarioID});
    EXPECT_EQ(Administradores(), 1);
}

TEST_P(BloqueioAdministrador, LoggedInUserCannotDeleteTheOwnAccount)
{
    EXIGIR_BANCO(t, motivo);
    // Only its existence matters: with a second administrator, the last-administrator rule cannot
    // be what refuses the deletion below.
    Nova(QStringLiteral("chefe"), NIVEL_USUARIO_ADMINISTRADOR);
    TBUsuario eu = Nova(QStringLiteral("eu"), NIVEL_USUARIO_ADMINISTRADOR);
    Logar(eu);
    const QString m = Mensagem<EDExclusaoPropriaConta>([&] { arm->Eliminar({eu.UsuarioID}); });
    EXPECT_TRUE(m.contains(QStringLiteral("própria conta"))) << m.toStdString();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Usuario WHERE Conta = 'eu'")), 1);
    // Logged out, the same account may be deleted (by a later administrator's session).
    Usuario().Assign(TBUsuario());
    // chefe is still there, so one administrator remains and neither rule applies.
    EXPECT_NO_THROW(arm->Eliminar({eu.UsuarioID}));
}

TEST_P(BloqueioAdministrador, LastAdministratorCannotBeLowered)
{
    EXIGIR_BANCO(t, motivo);
    TBUsuario admin = Nova(QStringLiteral("admin"), NIVEL_USUARIO_ADMINISTRADOR);
    const QString senha = admin.Senha;
    for (int nivel : {NIVEL_USUARIO_TECNICO, NIVEL_USUARIO_LEITOR}) {
        SCOPED_TRACE(nivel);
        // Loaded again on each pass, because the previous pass changed its copy. Level, name and
        // password change together, so a partly written refusal would show in one of the checks
        // below.
        TBUsuario u = *arm->Carregar(admin.UsuarioID);
        u.TipoUsuario = nivel;
        u.Nome = QStringLiteral("outro nome");
        const QString m = Mensagem<EDUltimoAdministrador>([&] { arm->Salvar(u, QStringLiteral("nova")); });
        EXPECT_TRUE(m.contains(QStringLiteral("deixar de ser administrador"))) << m.toStdString();
        const auto gravado = arm->Carregar(admin.UsuarioID);
        EXPECT_EQ(gravado->TipoUsuario, NIVEL_USUARIO_ADMINISTRADOR);
        EXPECT_EQ(gravado->Nome, QStringLiteral("admin"));
        EXPECT_EQ(gravado->Senha, senha);
        EXPECT_EQ(u.Senha, senha);  // the object keeps its stored form too
    }
    // Other changes of the same account are saved.
    TBUsuario u = *arm->Carregar(admin.UsuarioID);
    u.Nome = QStringLiteral("Administração");
    // The level is still administrator, so the rule has nothing to refuse.
    EXPECT_NO_THROW(arm->Salvar(u));
    EXPECT_EQ(arm->Carregar(admin.UsuarioID)->Nome, QStringLiteral("Administração"));
}

TEST_P(BloqueioAdministrador, AnAdministratorIsLoweredWhileAnotherStays)
{
    EXIGIR_BANCO(t, motivo);
    TBUsuario a = Nova(QStringLiteral("a"), NIVEL_USUARIO_ADMINISTRADOR);
    Nova(QStringLiteral("b"), NIVEL_USUARIO_ADMINISTRADOR);
    a.TipoUsuario = NIVEL_USUARIO_TECNICO;
    EXPECT_NO_THROW(arm->Salvar(a));
    // Two administrators less the lowered one leaves b.
    EXPECT_EQ(Administradores(), 1);
    // A technician raised and lowered again is no administrator concern.
    TBUsuario tec = Nova(QStringLiteral("tec"), NIVEL_USUARIO_TECNICO);
    // b is the last administrator by now, but this account never was one, so lowering it leaves
    // the count alone.
    tec.TipoUsuario = NIVEL_USUARIO_LEITOR;
    EXPECT_NO_THROW(arm->Salvar(tec));
}

// The lambda appends the server's name to each test name; gtest needs these suffixes to be
// distinct.
INSTANTIATE_TEST_SUITE_P(Servidores, BloqueioAdministrador,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &i) { return NomeServidor(i.param); });
