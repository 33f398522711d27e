// The account editing flow without the dialog: checks, confirmation, failures.
#include "shell/logic/EdicaoUsuario.h"

#include "EdicaoUsuarioTeste.h"

#include "common/CaixasGravadas.h"
#include "common/CasosTeste.h"
#include "core/Usuario.h"

#include <gtest/gtest.h>

// The field that takes the focus after the warning: one the user types into
// before the level list, the confirmation for a password that differs, the
// text over its limit.
TEST(EdicaoUsuario, TheFocusGoesToTheFieldToTypeIntoNext)
{
    // Each case spoils a complete set of fields, and campo is the label expected back. With
    // everything empty the answer is "Nome", although the message of Validar for the same fields
    // starts with "Tipo de usuário". With the level and the account missing it is "Conta", and the
    // level list gets the focus only when nothing typed is missing.
    struct Caso {
        std::function<void(TCamposUsuario &)> mudar;
        bool novo;
        const char *campo;
    } casos[] = {
        {[](TCamposUsuario &c) { c = TCamposUsuario(); }, true, "Nome"},
        {[](TCamposUsuario &c) { c.tipo = 0; c.conta.clear(); }, false, "Conta"},
        {[](TCamposUsuario &c) { c.tipo = 0; }, true, "Tipo de usuário"},
        {[](TCamposUsuario &c) { c.senha.clear(); c.confirmacao.clear(); }, true, "Senha"},
        {[](TCamposUsuario &c) { c.confirmacao = QStringLiteral("x"); }, true, "Confirmação da senha"},
        {[](TCamposUsuario &c) { c.email = QString(101, QLatin1Char('e')); }, true, "E-mail"},
        {[](TCamposUsuario &) {}, true, ""},
    };
    for (const Caso &caso : casos) {
        // Built anew for each case, so that one case's change does not leak into the next.
        TCamposUsuario c = Completo();
        caso.mudar(c);
        EXPECT_EQ(EdicaoUsuario::CampoDoAviso(c, caso.novo), QString::fromUtf8(caso.campo)) << caso.campo;
        // Ties the two functions together: a field is named exactly when Validar has a message. A
        // rule added to one of them alone fails here, given a case that breaks it.
        EXPECT_EQ(EdicaoUsuario::CampoDoAviso(c, caso.novo).isEmpty(), EdicaoUsuario::Validar(c, caso.novo).isEmpty())
            << caso.campo;
    }
}

TEST(EdicaoUsuario, ChecksInOrderWithTheirMessages)
{
    // The whole message is compared, so quotes, commas, the final "e" and the singular or plural
    // verb count too. An empty erro means that the fields pass.
    struct Caso {
        std::function<void(TCamposUsuario &)> mudar;
        // Decides whether an empty password is an error: the same two cleared fields fail with
        // true and pass with false. Once a password is typed, the confirmation must match in both
        // cases.
        bool novo;
        QString erro;
    } casos[] = {
        // Every required field at once.
        {[](TCamposUsuario &c) { c = TCamposUsuario(); }, true,
         QStringLiteral("\"Tipo de usuário\", \"Nome\", \"Empresa\", \"Conta\" e \"Senha\" não podem estar vazios.")},
        {[](TCamposUsuario &c) { c.tipo = 0; }, true, QStringLiteral("\"Tipo de usuário\" não pode estar vazio.")},
        {[](TCamposUsuario &c) { c.nome.clear(); c.empresa.clear(); }, false,
         QStringLiteral("\"Nome\" e \"Empresa\" não podem estar vazios.")},
        {[](TCamposUsuario &c) { c.nome = QStringLiteral("   "); }, true, QStringLiteral("\"Nome\" não pode estar vazio.")},
        {[](TCamposUsuario &c) { c.empresa.clear(); }, true, QStringLiteral("\"Empresa\" não pode estar vazio.")},
        {[](TCamposUsuario &c) { c.conta = QStringLiteral(" "); }, false, QStringLiteral("\"Conta\" não pode estar vazio.")},
        {[](TCamposUsuario &c) { c.senha.clear(); c.confirmacao.clear(); }, true, QStringLiteral("\"Senha\" não pode estar vazio.")},
        {[](TCamposUsuario &c) { c.confirmacao = QStringLiteral("abc123"); }, true, CONFIRMACAO},
        {[](TCamposUsuario &c) { c.confirmacao.clear(); }, false, CONFIRMACAO},
        // An existing account may keep its password: both fields empty.
        {[](TCamposUsuario &c) { c.senha.clear(); c.confirmacao.clear(); }, false, QString()},
        {[](TCamposUsuario &c) { c.departamento.clear(); c.email.clear(); }, true, QString()},
        // Texts held to their limits in characters (an emoji is one), blanks at the ends not counted.
        {[](TCamposUsuario &c) { c.nome = QString(99, QLatin1Char('n')) + QString::fromUtf8("😀") + QStringLiteral("  "); },
         true, QString()},
        {[](TCamposUsuario &c) { c.nome = QString(101, QLatin1Char('n')); }, true,
         QStringLiteral("O tamanho de \"Nome\" não pode exceder a 100 caracteres.")},
        {[](TCamposUsuario &c) { c.empresa = QString(101, QLatin1Char('e')); }, true,
         QStringLiteral("O tamanho de \"Empresa\" não pode exceder a 100 caracteres.")},
        {[](TCamposUsuario &c) { c.departamento = QString(101, QLatin1Char('d')); }, true,
         QStringLiteral("O tamanho de \"Departamento\" não pode exceder a 100 caracteres.")},
        {[](TCamposUsuario &c) { c.telefone = QString(101, QLatin1Char('1')); }, true,
         QStringLiteral("O tamanho de \"Telefone\" não pode exceder a 100 caracteres.")},
        {[](TCamposUsuario &c) { c.email = QString(101, QLatin1Char('m')); }, true,
         QStringLiteral("O tamanho de \"E-mail\" não pode exceder a 100 caracteres.")},
        {[](TCamposUsuario &c) { c.conta = QString(31, QLatin1Char('c')); }, true,
         QStringLiteral("O tamanho de \"Conta\" não pode exceder a 30 caracteres.")},
    };
    for (const Caso &c : casos) {
        // Names the case in a failure, since several cases share the same message or expect none.
        SCOPED_TRACE(NumeroCaso(casos, c));
        TCamposUsuario f = Completo();
        c.mudar(f);
        // The size printed is in UTF-16 units, not in the characters the limit counts: the name of
        // 99 letters, an emoji and two blanks prints 103 and still passes as 100 characters.
        EXPECT_EQ(EdicaoUsuario::Validar(f, c.novo), c.erro) << f.nome.size() << " " << c.erro.toStdString();
    }
}

TEST(EdicaoUsuario, ConfirmKeepsIdAndStoredPasswordAndTrims)
{
    TBUsuario u = Guardado();
    TCamposUsuario c = EdicaoUsuario::Carregar(u);
    c.nome = QStringLiteral("  Beatriz  ");
    c.tipo = NIVEL_USUARIO_ADMINISTRADOR;
    // Starts with a text so that the check for empty below proves Confirmar clears it; an empty
    // start would pass even if it were never touched.
    QString nova = QStringLiteral("sentinela");
    EXPECT_TRUE(EdicaoUsuario::Confirmar(c, u, nova).isEmpty());
    // The id is no part of the edit and must survive it, as Confirmar writes into the same record
    // that was loaded.
    EXPECT_EQ(u.UsuarioID, 5);
    EXPECT_EQ(u.Nome, QStringLiteral("Beatriz"));
    EXPECT_EQ(u.TipoUsuario, NIVEL_USUARIO_ADMINISTRADOR);
    // Compared with a fresh Guardado(), because u itself was changed in place.
    EXPECT_EQ(u.Senha, Guardado().Senha);
    EXPECT_TRUE(nova.isEmpty());  // unchanged

    // Both fields get the same text, blanks included, so the confirmation matches. The blanks at
    // the ends show that the trimming done to the name does not reach the password.
    c.senha = c.confirmacao = QStringLiteral(" com espaços ");
    EXPECT_TRUE(EdicaoUsuario::Confirmar(c, u, nova).isEmpty());
    EXPECT_EQ(nova, QStringLiteral(" com espaços "));  // as typed, not trimmed
    EXPECT_EQ(u.Senha, Guardado().Senha);             // hashed by the storage, not here
}

TEST(EdicaoUsuario, FailedConfirmChangesNothing)
{
    TBUsuario u = Guardado();
    TCamposUsuario c = EdicaoUsuario::Carregar(u);
    // A valid change next to an invalid one: if Confirmar copied fields before checking them all,
    // this name would already be in u when the empty company is refused.
    c.nome = QStringLiteral("Outra");
    c.empresa.clear();
    QString nova;
    // Confirmar returns the message of the failed check, so here a text that is not empty means
    // refused.
    EXPECT_FALSE(EdicaoUsuario::Confirmar(c, u, nova).isEmpty());
    // Both the valid and the invalid field must still hold the stored values.
    EXPECT_EQ(u.Nome, QStringLiteral("Bia"));
    EXPECT_EQ(u.Empresa, QStringLiteral("Ploma"));
}
