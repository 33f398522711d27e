#pragma once
// The dialog of one user account. It writes nothing to the database: on OK
// the account object holds the entered values and the caller stores it with
// the typed password (empty: the stored one is kept). No stored password is
// ever shown.

#include "shell/logic/EdicaoUsuario.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TBUsuario;

class TFormUsuario : public QDialog {
    Q_OBJECT
public:
    explicit TFormUsuario(TBUsuario &usuario, QWidget *parent = nullptr);

    void Carregar();
    TCamposUsuario Campos() const;
    // The typed password after a confirmed OK (empty: unchanged).
    QString NovaSenha() const { return m_novaSenha; }
    // OK: a failing entry is warned about (titled "Usuário") and the dialog stays open.
    void accept() override;

    QLineEdit *edtNome, *edtEmpresa, *edtDepartamento, *edtTelefone, *edtEmail, *edtConta, *edtSenha,
        *edtConfirmacaoSenha;
    QComboBox *cbTipoUsuario;
    QPushButton *btnOk, *btnCancelar;

private:
    TBUsuario &m_usuario;
    QString m_novaSenha;
};

// Shows the dialog on the account; true on OK, with the account changed and
// novaSenha the typed password (empty: keep the stored one).
bool EditarUsuario(TBUsuario &usuario, QString &novaSenha);
