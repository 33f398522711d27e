#pragma once
// "Conectar Usuário": reads an account and a password for the login.

#include <QDialog>

class QLineEdit;
class QPushButton;

class TFormConectarUsuario : public QDialog {
    Q_OBJECT
public:
    explicit TFormConectarUsuario(QWidget *parent = nullptr);
    QLineEdit *edtConta, *edtSenha;
    QPushButton *btnOk, *btnCancelar;
};

// True on OK with the account as typed and the password as typed: the user
// storage checks it against the stored hash. Nothing is validated here.
bool LerUsuario(QString &conta, QString &senha);
