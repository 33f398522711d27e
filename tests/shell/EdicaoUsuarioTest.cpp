#include "shell/EdicaoUsuario.h"
#include "shell/FormUsuario.h"

#include "common/CaixasGravadas.h"
#include "core/Usuario.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {
const QString CONFIRMACAO = QStringLiteral(
    "A senha não foi confirmada corretamente. Certifique-se de que a senha coincida com sua confirmação.");

TCamposUsuario Completo()
{
    TCamposUsuario c;
    c.tipo = NIVEL_USUARIO_TECNICO;
    c.nome = QStringLiteral("Ana");
    c.empresa = QStringLiteral("Kerva");
    c.conta = QStringLiteral("ana");
    c.senha = c.confirmacao = QStringLiteral("Abc123");
    return c;
}

TBUsuario Guardado()
{
    TBUsuario u;
    u.UsuarioID = 5;
    u.TipoUsuario = NIVEL_USUARIO_LEITOR;
    u.Nome = QStringLiteral("Bia");
    u.Empresa = QStringLiteral("Ploma");
    u.Conta = QStringLiteral("bia");
    u.Senha = QStringLiteral("P1$c2FsdA$aGFzaA");  // a stored hash
    return u;
}
}  // namespace

TEST(EdicaoUsuario, ChecksInOrderWithTheirMessages)
{
    struct Caso {
        std::function<void(TCamposUsuario &)> mudar;
        bool novo;
        QString erro;
    } casos[] = {
        {[](TCamposUsuario &c) { c = TCamposUsuario(); }, true, QStringLiteral("\"Tipo de usuário\" não pode estar vazio.")},
        {[](TCamposUsuario &c) { c.nome = QStringLiteral("   "); }, true, QStringLiteral("\"Nome\" não pode estar vazio.")},
        {[](TCamposUsuario &c) { c.empresa.clear(); }, true, QStringLiteral("\"Empresa\" não pode estar vazio.")},
        {[](TCamposUsuario &c) { c.conta = QStringLiteral(" "); }, false, QStringLiteral("\"Conta\" não pode estar vazio.")},
        {[](TCamposUsuario &c) { c.senha.clear(); c.confirmacao.clear(); }, true, QStringLiteral("\"Senha\" não pode estar vazio.")},
        {[](TCamposUsuario &c) { c.confirmacao = QStringLiteral("abc123"); }, true, CONFIRMACAO},
        {[](TCamposUsuario &c) { c.confirmacao.clear(); }, false, CONFIRMACAO},
        // An existing account may keep its password: both fields empty.
        {[](TCamposUsuario &c) { c.senha.clear(); c.confirmacao.clear(); }, false, QString()},
        {[](TCamposUsuario &c) { c.departamento.clear(); c.email.clear(); }, true, QString()},
    };
    for (const Caso &c : casos) {
        TCamposUsuario f = Completo();
        c.mudar(f);
        EXPECT_EQ(EdicaoUsuario::Validar(f, c.novo), c.erro);
    }
}

TEST(EdicaoUsuario, StoredPasswordIsNeverShown)
{
    const TBUsuario u = Guardado();
    const TCamposUsuario c = EdicaoUsuario::Carregar(u);
    EXPECT_TRUE(c.senha.isEmpty());
    EXPECT_TRUE(c.confirmacao.isEmpty());
    EXPECT_EQ(c.tipo, NIVEL_USUARIO_LEITOR);
    EXPECT_EQ(EdicaoUsuario::Legenda(u), QStringLiteral("Usuário"));
    EXPECT_EQ(EdicaoUsuario::Legenda(TBUsuario()), QStringLiteral("Novo Usuário"));

    TBUsuario editado = u;
    TFormUsuario d(editado);
    EXPECT_TRUE(d.edtSenha->text().isEmpty());
    EXPECT_TRUE(d.edtConfirmacaoSenha->text().isEmpty());
    EXPECT_EQ(d.edtSenha->echoMode(), QLineEdit::Password);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Usuário"));
}

TEST(EdicaoUsuario, ConfirmKeepsIdAndStoredPasswordAndTrims)
{
    TBUsuario u = Guardado();
    TCamposUsuario c = EdicaoUsuario::Carregar(u);
    c.nome = QStringLiteral("  Beatriz  ");
    c.tipo = NIVEL_USUARIO_ADMINISTRADOR;
    QString nova = QStringLiteral("sentinela");
    EXPECT_TRUE(EdicaoUsuario::Confirmar(c, u, nova).isEmpty());
    EXPECT_EQ(u.UsuarioID, 5);
    EXPECT_EQ(u.Nome, QStringLiteral("Beatriz"));
    EXPECT_EQ(u.TipoUsuario, NIVEL_USUARIO_ADMINISTRADOR);
    EXPECT_EQ(u.Senha, Guardado().Senha);
    EXPECT_TRUE(nova.isEmpty());  // unchanged

    c.senha = c.confirmacao = QStringLiteral(" com espaços ");
    EXPECT_TRUE(EdicaoUsuario::Confirmar(c, u, nova).isEmpty());
    EXPECT_EQ(nova, QStringLiteral(" com espaços "));  // as typed, not trimmed
    EXPECT_EQ(u.Senha, Guardado().Senha);             // hashed by the storage, not here
}

TEST(EdicaoUsuario, FailedConfirmChangesNothing)
{
    TBUsuario u = Guardado();
    TCamposUsuario c = EdicaoUsuario::Carregar(u);
    c.nome = QStringLiteral("Outra");
    c.empresa.clear();
    QString nova;
    EXPECT_FALSE(EdicaoUsuario::Confirmar(c, u, nova).isEmpty());
    EXPECT_EQ(u.Nome, QStringLiteral("Bia"));
    EXPECT_EQ(u.Empresa, QStringLiteral("Ploma"));
}

TEST(EdicaoUsuario, NewAccountDialogWarnsAboutTheLevelFirst)
{
    TCaixasGravadas caixas;
    TBUsuario u;
    TFormUsuario d(u);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Novo Usuário"));
    EXPECT_EQ(d.cbTipoUsuario->currentIndex(), -1);
    ASSERT_EQ(d.cbTipoUsuario->count(), 3);
    EXPECT_EQ(d.cbTipoUsuario->itemText(0), QStringLiteral("Leitor"));
    EXPECT_EQ(d.cbTipoUsuario->itemText(2), QStringLiteral("Administrador"));
    d.open();
    d.accept();
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem, QStringLiteral("\"Tipo de usuário\" não pode estar vazio."));
    EXPECT_EQ(caixas.chamadas[0].titulo, QStringLiteral("Usuário"));
    EXPECT_TRUE(d.isVisible());
    d.cbTipoUsuario->setCurrentIndex(1);
    d.edtNome->setText(QStringLiteral("Caio"));
    d.edtEmpresa->setText(QStringLiteral("K"));
    d.edtConta->setText(QStringLiteral("caio"));
    d.edtSenha->setText(QStringLiteral("Xy"));
    d.edtConfirmacaoSenha->setText(QStringLiteral("xY"));
    d.accept();
    EXPECT_EQ(caixas.chamadas.last().mensagem, CONFIRMACAO);
    d.edtConfirmacaoSenha->setText(QStringLiteral("Xy"));
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.NovaSenha(), QStringLiteral("Xy"));
    EXPECT_EQ(u.TipoUsuario, NIVEL_USUARIO_TECNICO);
    EXPECT_TRUE(u.Senha.isEmpty());
}

TEST(EdicaoUsuario, RefusedStoreKeepsTheDialogOpenWithTheFieldsAsTyped)
{
    TCaixasGravadas caixas;
    TBUsuario u;
    QStringList gravados;
    const QString recusa = QStringLiteral("Conta de usuário inválida, esta conta já está associada a outro usuário");
    TFormUsuario d(u, nullptr, [&](TBUsuario &conta, const QString &senha) {
        gravados << conta.Conta + QLatin1Char('/') + senha;
        return gravados.size() == 1 ? recusa : QString();
    });
    d.open();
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
    d.btnOk->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(gravados.last(), QStringLiteral("caio2/Se-nha1"));
}
