/*
 * Checks the storage of user accounts and the login that relies on it, on SQLite and on
 * PostgreSQL. The tests save accounts through arm, then log in with Autenticar, load them again,
 * or read the table directly through t to see what was really stored. A successful login also
 * changes the responsible user, which is state kept outside the fixture, so SetUp and TearDown
 * both put it back to 10. The last part installs an access check, shared in the same way, and
 * shows which writes each user level is refused.
 */
#include "ArmazenadorTesteFixture.h"
#include "BancoTeste.h"

#include "core/Cifra.h"
#include "data/DUsuario.h"
#include "data/ExcecoesDados.h"

#include <gtest/gtest.h>

namespace {

// The parameter picks the server. When Criar gives no database, arm stays null, so each test calls
// EXIGIR_BANCO before it uses either pointer.
class Usuarios : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override
    {
        QStringList ddl = TBancoTeste::TabelasIdentificadores();
        ddl << TBancoTeste::TabelaUsuario() << TDTeste::Ddl();
        t = TBancoTeste::Criar(GetParam(), ddl, motivo);
        if (t)
            arm = t->Banco().CriarArmazenadorUsuario();
        // A known starting value: a successful login replaces it with the account's id, and a
        // failed one must leave 10.
        DefinirUsuarioResponsavel(10, QString());
    }
    // The responsible user outlives the fixture, so a login made here would otherwise carry over
    // into tests run later in the same process.
    void TearDown() override { DefinirUsuarioResponsavel(10, QString()); }

    // Gives an account that is not stored yet: UsuarioID keeps its default until Salvar sets it.
    // The name is derived from the account, so "maria" gives "Nome de maria", and a test can tell
    // an untouched record by it.
    TBUsuario Conta(const QString &conta, int nivel = NIVEL_USUARIO_TECNICO)
    {
        TBUsuario u;
        u.Conta = conta;
        u.TipoUsuario = nivel;
        u.Nome = QStringLiteral("Nome de ") + conta;
        u.Email = conta + QStringLiteral("@exemplo.org");
        return u;
    }
    // The default for origem is evaluated where Contar is called, so the place passed on is the
    // test's line and not this one.
    int Contar(const QString &sql, const QVariantList &valores = {},
               const TOrigemFonte &origem = TOrigemFonte::current())
    {
        return t->Contar(sql, valores, origem);
    }

    QString motivo;
    std::unique_ptr<TBancoTeste> t;
    // Declared after t because members are destroyed in reverse order: the store goes before the
    // database it was made from.
    std::unique_ptr<TDUsuario> arm;
};

} // namespace

TEST_P(Usuarios, NewAccountIsStoredWithAHashAndLogsIn)
{
    EXIGIR_BANCO(t, motivo);
    TBUsuario u = Conta(QStringLiteral("maria"), NIVEL_USUARIO_ADMINISTRADOR);
    EXPECT_EQ(arm->Salvar(u, QStringLiteral("Segredo1")), 2.0);
    const QString guardada = t->Valor(QStringLiteral("SELECT Senha FROM Usuario")).toString();
    EXPECT_FALSE(guardada.contains(QStringLiteral("Segredo1")));
    EXPECT_LE(guardada.size(), 64);
    // Salvar writes the stored form back into u, so the object in memory matches the row.
    EXPECT_EQ(u.Senha, guardada);

    // Spaces around the typed account name are ignored.
    auto ok = arm->Autenticar(QStringLiteral("  maria "), QStringLiteral("Segredo1"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->UsuarioID, 2.0);
    EXPECT_EQ(ok->TipoUsuario, NIVEL_USUARIO_ADMINISTRADOR);
    EXPECT_EQ(ok->Nome, QStringLiteral("Nome de maria"));
    EXPECT_EQ(ok->Email, QStringLiteral("maria@exemplo.org"));
    EXPECT_EQ(ObterUsuarioResponsavel(), 2);
}

TEST_P(Usuarios, WrongPasswordOrAccountGivesNoneAndKeepsTheResponsibleUser)
{
    EXIGIR_BANCO(t, motivo);
    TBUsuario u = Conta(QStringLiteral("joao"));
    arm->Salvar(u, QStringLiteral("Senha"));
    EXPECT_EQ(arm->Autenticar(QStringLiteral("joao"), QStringLiteral("senha")), nullptr);  // case matters
    EXPECT_EQ(arm->Autenticar(QStringLiteral("joao"), QString()), nullptr);
    EXPECT_EQ(arm->Autenticar(QStringLiteral("ninguem"), QStringLiteral("Senha")), nullptr);
    EXPECT_EQ(arm->Autenticar(QString(), QString()), nullptr);
    EXPECT_EQ(ObterUsuarioResponsavel(), 10);
}

TEST_P(Usuarios, RepeatedAccountNamesAreRefused)
{
    EXIGIR_BANCO(t, motivo);
    TBUsuario a = Conta(QStringLiteral("d'Ávila"));
    arm->Salvar(a, QStringLiteral("x"));
    // Differs from the first only by the trailing space, which does not make it another name. The
    // apostrophe and the accented letter must get through the SQL as well.
    TBUsuario b = Conta(QStringLiteral("d'Ávila "));
    try {
        arm->Salvar(b, QStringLiteral("y"));
        FAIL();
    } catch (const EDContaUsuarioDuplicada &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Conta de usuário inválida, esta conta já está associada a outro usuário"));
    }
    // A refused save leaves the object as it was: with the id still 0 it counts as a new account.
    EXPECT_EQ(b.UsuarioID, 0.0);
    EXPECT_TRUE(b.Senha.isEmpty());
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT UsuarioID FROM Identificadores")).toDouble(), 2.0);  // counter untouched

    // Renaming another account to the same name is refused too.
    TBUsuario c = Conta(QStringLiteral("carlos"));
    arm->Salvar(c, QStringLiteral("z"));
    c.Conta = QStringLiteral("d'Ávila");
    EXPECT_THROW(arm->Salvar(c), EDContaUsuarioDuplicada);
    EXPECT_EQ(arm->Carregar(c.UsuarioID)->Conta, QStringLiteral("carlos"));
    // Saving an account under its own name is fine.
    a.Nome = QStringLiteral("Novo nome");
    // The search for a repeated name must leave out the account's own row, or no stored account
    // could be changed under its name.
    EXPECT_NO_THROW(arm->Salvar(a));
    EXPECT_NE(arm->Autenticar(QStringLiteral("d'Ávila"), QStringLiteral("x")), nullptr);
}

TEST_P(Usuarios, UpdateKeepsThePasswordUnlessANewOneIsGiven)
{
    EXIGIR_BANCO(t, motivo);
    TBUsuario u = Conta(QStringLiteral("ana"));
    arm->Salvar(u, QStringLiteral("primeira"));
    u.TipoUsuario = NIVEL_USUARIO_LEITOR;
    arm->Salvar(u);
    EXPECT_NE(arm->Autenticar(QStringLiteral("ana"), QStringLiteral("primeira")), nullptr);
    EXPECT_EQ(arm->Carregar(u.UsuarioID)->TipoUsuario, NIVEL_USUARIO_LEITOR);
    arm->Salvar(u, QStringLiteral("segunda"));
    EXPECT_EQ(arm->Autenticar(QStringLiteral("ana"), QStringLiteral("primeira")), nullptr);
    EXPECT_NE(arm->Autenticar(QStringLiteral("ana"), QStringLiteral("segunda")), nullptr);

    TBUsuario sumido = Conta(QStringLiteral("sumido"));
    // An id other than 0 makes Salvar update instead of insert, and no row has id 99.
    sumido.UsuarioID = 99;
    EXPECT_THROW(arm->Salvar(sumido), EDUsuarioNaoEncontrado);
    EXPECT_THROW(arm->Carregar(99), EDUsuarioNaoEncontrado);
}

// Two administrators open one account; the first saves a new level and
// password. The second's save, made on what it had loaded, is refused with
// the records' message and undoes nothing of the first; once it loads the
// account again its save goes through and keeps the first's password (an
// unchanged password is never written back).
TEST_P(Usuarios, AnAccountChangedSinceItWasLoadedIsNotOverwritten)
{
    EXIGIR_BANCO(t, motivo);
    TBUsuario u = Conta(QStringLiteral("bia"));
    arm->Salvar(u, QStringLiteral("antiga"));
    auto outraConexao = t->NovaConexao();
    auto outro = outraConexao->CriarArmazenadorUsuario();

    // Both copies are loaded before either is saved, so the save below makes segundo stale.
    auto primeiro = arm->Carregar(u.UsuarioID);
    auto segundo = outro->Carregar(u.UsuarioID);
    primeiro->TipoUsuario = NIVEL_USUARIO_ADMINISTRADOR;
    arm->Salvar(*primeiro, QStringLiteral("nova"));

    struct Caso {
        const char *nome;
        QString senha;  // the second's new password (empty: unchanged)
    };
    // segundo is not loaded again between the cases, so it is stale in both; a new password must
    // be refused along with the other fields.
    for (const Caso &c : {Caso{"unchanged password", QString()}, Caso{"new password", QStringLiteral("do segundo")}}) {
        SCOPED_TRACE(c.nome);
        segundo->Nome = QStringLiteral("Nome do segundo");
        segundo->TipoUsuario = NIVEL_USUARIO_LEITOR;
        try {
            outro->Salvar(*segundo, c.senha);
            ADD_FAILURE() << "the stale save went through";
        } catch (const EDRegistroAlterado &e) {
            EXPECT_EQ(e.Mensagem(), QStringLiteral("O registro foi alterado por outro usuário desde que foi aberto."));
        }
        auto gravada = arm->Carregar(u.UsuarioID);
        EXPECT_EQ(gravada->TipoUsuario, NIVEL_USUARIO_ADMINISTRADOR);
        EXPECT_EQ(gravada->Nome, QStringLiteral("Nome de bia"));
        EXPECT_NE(arm->Autenticar(QStringLiteral("bia"), QStringLiteral("nova")), nullptr);
        EXPECT_EQ(arm->Autenticar(QStringLiteral("bia"), QStringLiteral("do segundo")), nullptr);
    }

    // Loaded again: saved, the first's password kept.
    segundo = outro->Carregar(u.UsuarioID);
    segundo->Nome = QStringLiteral("Nome do segundo");
    EXPECT_NO_THROW(outro->Salvar(*segundo));
    EXPECT_EQ(arm->Carregar(u.UsuarioID)->Nome, QStringLiteral("Nome do segundo"));
    EXPECT_NE(arm->Autenticar(QStringLiteral("bia"), QStringLiteral("nova")), nullptr);
    // And the first, whose copy is now stale, is refused in its turn.
    primeiro->Email = QStringLiteral("x@y");
    EXPECT_THROW(arm->Salvar(*primeiro), EDRegistroAlterado);
}

TEST_P(Usuarios, DeleteRemovesAccountsAndReportsMissingOnes)
{
    EXIGIR_BANCO(t, motivo);
    TBUsuario a = Conta(QStringLiteral("a"));
    TBUsuario b = Conta(QStringLiteral("b"));
    arm->Salvar(a, QStringLiteral("1"));
    arm->Salvar(b, QStringLiteral("2"));
    arm->Eliminar({a.UsuarioID});
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Usuario")), 1);
    // The same id now names no row, which is reported as an error and not passed over in silence.
    EXPECT_THROW(arm->Eliminar({a.UsuarioID}), EDUsuarioNaoEncontrado);
    EXPECT_EQ(arm->Autenticar(QStringLiteral("a"), QStringLiteral("1")), nullptr);
}

TEST_P(Usuarios, AfterLoginSavedRecordsCarryTheAccountInRespAlt)
{
    EXIGIR_BANCO(t, motivo);
    TBUsuario u = Conta(QStringLiteral("tecnico"));
    arm->Salvar(u, QStringLiteral("s"));
    TBUsuario v = Conta(QStringLiteral("outro"));
    arm->Salvar(v, QStringLiteral("s"));
    // The second account logs in, so its id and not the first one's must appear in the record.
    // Nothing here tells TDTeste who the user is; the login is the only link.
    ASSERT_NE(arm->Autenticar(QStringLiteral("outro"), QStringLiteral("s")), nullptr);
    TDTeste registros(t->Banco());
    TBTeste r;
    r.Codigo = 1;
    registros.Salvar(r);
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT RespAlt FROM TesteReg")).toInt(), int(v.UsuarioID));
}

TEST_P(Usuarios, OldEncipheredPasswordStillLogsInUntilChanged)
{
    EXIGIR_BANCO(t, motivo);
    TBUsuario u = Conta(QStringLiteral("antigo"));
    // Makes an account with the older form of password: 64 characters from CifrarSenha, put
    // straight into Senha and not passed to Salvar as a new password.
    u.Senha = CifrarSenha(QStringLiteral("velha"));
    ASSERT_EQ(u.Senha.size(), 64);
    arm->Salvar(u);  // no new password: the stored form is kept as it is
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT Senha FROM Usuario")).toString(), u.Senha);
    EXPECT_NE(arm->Autenticar(QStringLiteral("antigo"), QStringLiteral("velha")), nullptr);
    EXPECT_EQ(arm->Autenticar(QStringLiteral("antigo"), QStringLiteral("Velha")), nullptr);
    arm->Salvar(u, QStringLiteral("nova"));
    // The length shows that the form changed: 64 characters when enciphered, a different size once
    // Salvar has stored the new password.
    EXPECT_NE(t->Valor(QStringLiteral("SELECT Senha FROM Usuario")).toString().size(), 64);
    EXPECT_EQ(arm->Autenticar(QStringLiteral("antigo"), QStringLiteral("velha")), nullptr);
    EXPECT_NE(arm->Autenticar(QStringLiteral("antigo"), QStringLiteral("nova")), nullptr);
}

TEST_P(Usuarios, AccountListIsBuiltFromCriteria)
{
    EXIGIR_BANCO(t, motivo);
    TBItemConsulta conta;
    conta.DadoID = 1000080;
    conta.Mostrar = true;
    conta.Ordem = 1;
    // Contem asks for the text anywhere in the column, so "ma" becomes '%ma%' in the WHERE.
    conta.Contem = QStringLiteral("ma");
    // The server compares without regard to case as SQLite's NOCASE columns do.
    const QString like = GetParam() == TServidorTeste::SQLite ? QStringLiteral("LIKE") : QStringLiteral("ILIKE");
    EXPECT_EQ(arm->MontarPesquisa({conta}),
              QStringLiteral("SELECT Conta FROM Usuario WHERE (Conta %1 '%ma%') ORDER BY Conta ASC").arg(like));
}

namespace {
// The check receives only the level required, so the level of the pretended logged-in user is kept
// here.
int g_nivelLogado = NIVEL_USUARIO_NENHUM;
void VerificadorTeste(int exigido)
{
    // Levels are ordered and a higher one includes those below: with 2 required, 2 passes and 1 is
    // refused.
    if (g_nivelLogado < exigido)
        throw EUExcecao(QStringLiteral("sem permissão %1").arg(exigido));
}
// Keeps the check installed for the life of a block. The destructor takes it away even when an
// assertion or an exception leaves the block early, so tests that save without a check are not
// affected.
struct VerificadorInstalado {
    explicit VerificadorInstalado(int nivel) { g_nivelLogado = nivel; DefinirVerificadorAcesso(VerificadorTeste); }
    ~VerificadorInstalado() { DefinirVerificadorAcesso(nullptr); }
};
} // namespace

// One block for each level: the reader is refused every write tried, the technician saves a record
// but neither saves nor deletes accounts, and the administrator saves an account.
TEST_P(Usuarios, WritesRefuseAUserWithoutTheLevel)
{
    EXIGIR_BANCO(t, motivo);
    TDTeste registros(t->Banco());
    TBTeste r;
    r.Codigo = 1;
    {
        VerificadorInstalado v(NIVEL_USUARIO_LEITOR);
        try {
            registros.Salvar(r);
            FAIL();
        } catch (const EUExcecao &e) {
            EXPECT_EQ(e.Mensagem(), QStringLiteral("sem permissão 2"));  // the check's own message
        }
        // The refusal leaves r without an id, so the next block can save the same object as a new
        // record.
        EXPECT_EQ(r.RegistroID, 0.0);
        EXPECT_THROW(registros.SalvarVarios({&r}), EUExcecao);
        EXPECT_THROW(registros.Eliminar({2}), EUExcecao);
        EXPECT_THROW(registros.MarcarRemovido({2}, 1), EUExcecao);
        EXPECT_THROW(registros.TornarPermanente({2}), EUExcecao);
        EXPECT_THROW(registros.EsvaziarLixeira(), EUExcecao);
        EXPECT_THROW(registros.IncorporarImportados({2}, 1), EUExcecao);
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteReg")), 0);
    }
    {
        VerificadorInstalado v(NIVEL_USUARIO_TECNICO);
        EXPECT_NO_THROW(registros.Salvar(r));
        TBUsuario u = Conta(QStringLiteral("novo"));
        EXPECT_THROW(arm->Salvar(u, QStringLiteral("x")), EUExcecao);
        EXPECT_EQ(u.UsuarioID, 0.0);
        EXPECT_THROW(arm->Eliminar({2}), EUExcecao);
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Usuario")), 0);
    }
    {
        VerificadorInstalado v(NIVEL_USUARIO_ADMINISTRADOR);
        TBUsuario u = Conta(QStringLiteral("novo"));
        EXPECT_NO_THROW(arm->Salvar(u, QStringLiteral("x")));
    }
}

// Runs each test above once for each server, with NomeServidor giving the last part of the test's
// name.
INSTANTIATE_TEST_SUITE_P(Servidores, Usuarios, ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &i) { return NomeServidor(i.param); });
