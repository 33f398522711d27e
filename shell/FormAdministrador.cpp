/*
 * Asks for the account and password of a new database's administrator. LerAdministrador runs the
 * dialog; its accept() passes the three texts to Validar and closes only when no error text comes
 * back. The entries are copied out after that, so the caller receives only values that passed the
 * checks.
 */
#include "shell/FormAdministrador.h"
#include "shell/AjusteTextos.h"
#include "shell/LimiteTexto.h"

#include "core/Mensagens.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString TITULO = QStringLiteral("Administrador do Banco de Dados");
}

TFormAdministrador::TFormAdministrador(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAdministrador"));
    setWindowTitle(TITULO);
    auto *texto = new QLabel(QStringLiteral("Informe a conta e a senha do administrador do novo banco de dados."), this);
    texto->setWordWrap(true);
    edtConta = new QLineEdit(this);
    edtConta->setObjectName(QStringLiteral("edtConta"));
    LimitarTamanho(edtConta, 64);
    edtSenha = new QLineEdit(this);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    edtConfirmacao = new QLineEdit(this);
    edtConfirmacao->setObjectName(QStringLiteral("edtConfirmacao"));
    edtConfirmacao->setEchoMode(QLineEdit::Password);
    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("&Conta:"), edtConta);
    campos->addRow(QStringLiteral("&Senha:"), edtSenha);
    campos->addRow(QStringLiteral("C&onfirmação da senha:"), edtConfirmacao);
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
    botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancelar"));
    // accept() is virtual, so this connection reaches the override below and the OK button cannot
    // skip the validation.
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *l = new QVBoxLayout(this);
    l->addWidget(texto);
    l->addLayout(campos);
    l->addWidget(botoes);
    GarantirLarguraTitulo(this);
}

// Returns the first error found, or an empty string when the entries are good. The account is
// judged without its outer blanks, so "  " counts as missing, while the password is taken exactly
// as typed: "  " passes if the confirmation is the same two blanks. The comparison is
// case-sensitive.
QString TFormAdministrador::Validar(const QString &conta, const QString &senha, const QString &confirmacao)
{
    if (conta.trimmed().isEmpty())
        return QStringLiteral("Informe a conta do administrador.");
    if (senha.isEmpty())
        return QStringLiteral("Informe a senha do administrador.");
    if (senha != confirmacao)
        return QStringLiteral("A confirmação não confere com a senha.");
    return QString();
}

// Replaces the dialog's plain acceptance, so exec() can give Accepted only after Validar has found
// nothing wrong.
void TFormAdministrador::accept()
{
    const QString erro = Validar(edtConta->text(), edtSenha->text(), edtConfirmacao->text());
    if (!erro.isEmpty()) {
        MostrarAviso(erro, windowTitle());
        return;  // the dialog stays open with the entries
    }
    QDialog::accept();
}

// On cancel it returns false and leaves `conta` and `senha` as the caller had them.
bool LerAdministrador(QWidget *parent, QString &conta, QString &senha)
{
    TFormAdministrador d(parent);
    if (d.exec() != QDialog::Accepted)
        return false;
    // Validar trims only for its own test, so the account is trimmed again here: " admin " is
    // returned as "admin". The password keeps its blanks, as they are part of it.
    conta = d.edtConta->text().trimmed();
    senha = d.edtSenha->text();
    return true;
}
