/*
 * Runs a modal login dialog and hands the typed account and password back through the caller's
 * strings when it is accepted.
 */
#include "shell/FormLogin.h"
#include "shell/LimiteTexto.h"
#include "shell/BotoesDialogo.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormConectarUsuario::TFormConectarUsuario(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormConectarUsuario"));
    setWindowTitle(QStringLiteral("Conectar Usuário"));
    edtConta = new QLineEdit(this);
    edtConta->setObjectName(QStringLiteral("edtConta"));
    LimitarTamanho(edtConta, 30);
    edtConta->setMinimumWidth(200);
    edtSenha = new QLineEdit(this);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    LimitarTamanho(edtSenha, 30);
    edtSenha->setEchoMode(QLineEdit::Password);
    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Conta:"), edtConta);
    campos->addRow(QStringLiteral("Senha:"), edtSenha);
    const TBotoesOkCancelar ok = CriarBotoesOkCancelar(this);
    btnOk = ok.ok;
    btnCancelar = ok.cancelar;
    auto *botoes = ok.linha;
    auto *l = new QVBoxLayout(this);
    l->addLayout(campos);
    l->addLayout(botoes);
}

// On Cancel both strings keep the values they came in with, so a caller must test the answer
// before using them. The incoming senha is not read.
bool LerUsuario(QString &conta, QString &senha)
{
    TFormConectarUsuario d(QApplication::activeWindow());
    // An account given (a reconnection) is filled in; the password is asked.
    if (!conta.isEmpty()) {
        d.edtConta->setText(conta);
        // The dialog is still hidden here; Qt remembers the request and gives the field the focus
        // when exec shows the window.
        d.edtSenha->setFocus();
    }
    if (d.exec() != QDialog::Accepted)
        return false;
    conta = d.edtConta->text();
    senha = d.edtSenha->text();
    return true;
}
