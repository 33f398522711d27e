#pragma once
// The dialog of one user account. On OK the account object takes the entered
// values and the given storing routine (if any) stores it with the typed
// password (empty: the stored one is kept); a refused store (an account name
// already taken, the last administrator lowered) is shown and the dialog
// stays open with the fields as typed. No stored password is ever shown.

#include "shell/logic/EdicaoUsuario.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TBUsuario;

class TFormUsuario : public QDialog {
    Q_OBJECT
public:
    explicit TFormUsuario(TBUsuario &usuario, QWidget *parent = nullptr, TGravacaoUsuario gravar = {});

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
    TGravacaoUsuario m_gravar;
};

// Shows the dialog on the account; true once OK stored it through gravar.
bool EditarUsuario(TBUsuario &usuario, const TGravacaoUsuario &gravar);
