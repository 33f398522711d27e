/*
 * Checks the user account editor through its field-loading functions and through the TFormUsuario
 * dialog itself. The tests fill the widgets, accept the dialog and then read the warnings kept by
 * TCaixasGravadas, the focus and the account. When the dialog is given a store callback, the
 * callback has the last word on closing: an empty string accepts, and other text is shown as the
 * refusal.
 */
#include "shell/logic/EdicaoUsuario.h"
#include "shell/MarcaCampo.h"
#include "shell/FormUsuario.h"

#include "common/CaixasGravadas.h"
#include "core/Usuario.h"
#include "logic/EdicaoUsuarioTeste.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

TEST(EdicaoUsuario, StoredPasswordIsNeverShown)
{
    const TBUsuario u = Guardado();
    const TCamposUsuario c = EdicaoUsuario::Carregar(u);
    EXPECT_TRUE(c.senha.isEmpty());
    EXPECT_TRUE(c.confirmacao.isEmpty());
    EXPECT_EQ(c.tipo, NIVEL_USUARIO_LEITOR);
    EXPECT_EQ(EdicaoUsuario::Legenda(u), QStringLiteral("Usuário"));
    EXPECT_EQ(EdicaoUsuario::Legenda(TBUsuario()), QStringLiteral("Novo Usuário"));

    // The dialog takes the account by reference and may write to it, so it gets a copy.
    TBUsuario editado = u;
    TFormUsuario d(editado);
    EXPECT_TRUE(d.edtSenha->text().isEmpty());
    EXPECT_TRUE(d.edtConfirmacaoSenha->text().isEmpty());
    EXPECT_EQ(d.edtSenha->echoMode(), QLineEdit::Password);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Usuário"));
}

TEST(EdicaoUsuario, NewAccountDialogWarnsAboutTheLevelFirst)
{
    // Created before the dialog, so that the message boxes are recorded in chamadas instead of
    // waiting for a user.
    TCaixasGravadas caixas;
    TBUsuario u;
    TFormUsuario d(u);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Novo Usuário"));
    // No level is chosen in advance, so a new account cannot receive one by oversight.
    EXPECT_EQ(d.cbTipoUsuario->currentIndex(), -1);
    ASSERT_EQ(d.cbTipoUsuario->count(), 3);
    EXPECT_EQ(d.cbTipoUsuario->itemText(0), QStringLiteral("Leitor"));
    EXPECT_EQ(d.cbTipoUsuario->itemText(2), QStringLiteral("Administrador"));
    // open() shows the dialog without blocking, which lets the test call accept() repeatedly and
    // look at the dialog after each refusal.
    d.open();
    d.accept();
    // Every required field in one box, all marked; the first text field has
    // the focus, so that the name typed next lands in it.
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem,
              QStringLiteral("\"Tipo de usuário\", \"Nome\", \"Empresa\", \"Conta\" e \"Senha\" não podem estar vazios."));
    EXPECT_EQ(caixas.chamadas[0].titulo, QStringLiteral("Usuário"));
    EXPECT_TRUE(d.isVisible());
    // The level list comes first in the message, but the focus goes to the first text box. Only
    // when the level alone is missing does the list take the focus, as checked further down.
    EXPECT_EQ(d.focusWidget(), d.edtNome);
    for (QWidget *w : std::initializer_list<QWidget *>{d.cbTipoUsuario, d.edtNome, d.edtEmpresa, d.edtConta, d.edtSenha})
        EXPECT_TRUE(CampoMarcadoInvalido(w)) << w->objectName().toStdString();
    // The department is optional: empty too, but neither named in the warning nor marked.
    EXPECT_FALSE(CampoMarcadoInvalido(d.edtDepartamento));
    QTest::keyClicks(d.focusWidget(), QStringLiteral("Caio"));
    EXPECT_EQ(d.edtNome->text(), QStringLiteral("Caio"));
    d.edtEmpresa->setText(QStringLiteral("K"));
    d.edtConta->setText(QStringLiteral("caio"));
    d.edtSenha->setText(QStringLiteral("Xy"));
    // The level list alone left: the warning names it and it takes the focus.
    d.edtConfirmacaoSenha->setText(QStringLiteral("Xy"));
    d.accept();
    // With one field left, the sentence changes to the singular.
    EXPECT_EQ(caixas.chamadas.last().mensagem, QStringLiteral("\"Tipo de usuário\" não pode estar vazio."));
    EXPECT_EQ(d.focusWidget(), d.cbTipoUsuario);
    d.cbTipoUsuario->setCurrentIndex(1);
    // Differs from "Xy" in case only, so the comparison has to be case-sensitive.
    d.edtConfirmacaoSenha->setText(QStringLiteral("xY"));
    d.accept();
    EXPECT_EQ(caixas.chamadas.last().mensagem, CONFIRMACAO);
    EXPECT_EQ(d.focusWidget(), d.edtConfirmacaoSenha);
    d.edtConfirmacaoSenha->setText(QStringLiteral("Xy"));
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.NovaSenha(), QStringLiteral("Xy"));
    EXPECT_EQ(u.TipoUsuario, NIVEL_USUARIO_TECNICO);
    // The typed password is available through NovaSenha() only; the account's own field stays
    // empty for whoever stores it.
    EXPECT_TRUE(u.Senha.isEmpty());
}

TEST(EdicaoUsuario, RefusedStoreKeepsTheDialogOpenWithTheFieldsAsTyped)
{
    TCaixasGravadas caixas;
    TBUsuario u;
    QStringList gravados;
    const QString recusa = QStringLiteral("Conta de usuário inválida, esta conta já está associada a outro usuário");
    // Stands for the storage. The attempt is added before the count is tested, so the first call
    // sees a size of 1 and is refused, and later calls return an empty string, which means stored.
    TFormUsuario d(u, nullptr, [&](TBUsuario &conta, const QString &senha) {
        gravados << conta.Conta + QLatin1Char('/') + senha;
        return gravados.size() == 1 ? recusa : QString();
    });
    d.open();
    // Looks the level up by its data, so the test does not depend on the order of the list.
    d.cbTipoUsuario->setCurrentIndex(d.cbTipoUsuario->findData(NIVEL_USUARIO_ADMINISTRADOR));
    d.edtNome->setText(QStringLiteral("Caio Prado"));
    d.edtEmpresa->setText(QStringLiteral("Kerva"));
    d.edtDepartamento->setText(QStringLiteral("Hidrologia"));
    d.edtTelefone->setText(QStringLiteral("61 5555"));
    d.edtEmail->setText(QStringLiteral("caio@kerva"));
    d.edtConta->setText(QStringLiteral("caio"));
    d.edtSenha->setText(QStringLiteral("Se-nha1"));
    d.edtConfirmacaoSenha->setText(QStringLiteral("Se-nha1"));
    d.btnOk->click();

    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(d.result(), QDialog::Accepted);
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem, recusa);
    // The callback ran once, with the account already filled from the fields and the password
    // passed separately.
    EXPECT_EQ(gravados, QStringList{QStringLiteral("caio/Se-nha1")});
    // Every field as typed, the passwords included.
    EXPECT_EQ(d.cbTipoUsuario->currentData().toInt(), NIVEL_USUARIO_ADMINISTRADOR);
    EXPECT_EQ(d.edtNome->text(), QStringLiteral("Caio Prado"));
    EXPECT_EQ(d.edtEmpresa->text(), QStringLiteral("Kerva"));
    EXPECT_EQ(d.edtDepartamento->text(), QStringLiteral("Hidrologia"));
    EXPECT_EQ(d.edtTelefone->text(), QStringLiteral("61 5555"));
    EXPECT_EQ(d.edtEmail->text(), QStringLiteral("caio@kerva"));
    EXPECT_EQ(d.edtConta->text(), QStringLiteral("caio"));
    EXPECT_EQ(d.edtSenha->text(), QStringLiteral("Se-nha1"));
    EXPECT_EQ(d.edtConfirmacaoSenha->text(), QStringLiteral("Se-nha1"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Novo Usuário"));

    // Another account name is stored and closes the dialog.
    d.edtConta->setText(QStringLiteral("caio2"));
    // Only the account name was changed, so this also shows that the passwords kept in the fields
    // are enough for a second attempt.
    d.btnOk->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(gravados.last(), QStringLiteral("caio2/Se-nha1"));
}
