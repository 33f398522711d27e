#pragma once
// Asks for the administrator's account and password of a new database (there
// is no built-in administrator password). The password is typed twice.

#include <QDialog>

class QLineEdit;

class TFormAdministrador : public QDialog {
    Q_OBJECT
public:
    explicit TFormAdministrador(QWidget *parent = nullptr);
    QLineEdit *edtConta, *edtSenha, *edtConfirmacao;

    // The first failing field's message, or empty when the entries are good.
    static QString Validar(const QString &conta, const QString &senha, const QString &confirmacao);

    void accept() override;
};

// Shows the dialog; true with the account and password when it was confirmed.
bool LerAdministrador(QWidget *parent, QString &conta, QString &senha);
