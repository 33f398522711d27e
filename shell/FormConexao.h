#pragma once
// "Conectar Banco de Dados": chooses the database to connect to, an SQLite
// file or an ODBC data source of kind Access, SQL Server or Oracle. Edits the
// four database settings without connecting; the caller connects.

#include "shell/logic/Conexao.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class TFormConectarBanco : public QDialog {
    Q_OBJECT
public:
    explicit TFormConectarBanco(QWidget *parent = nullptr);

    void Carregar(const TValoresConexao &valores);
    TCamposConexao Campos() const;

    QGroupBox *gbArquivo, *gbFonte;
    QLineEdit *edtArquivoNome, *edtArquivoConta, *edtArquivoSenha;
    QPushButton *btnArquivoNome;
    QCheckBox *chkFonte;
    QComboBox *cbFonteNome, *cbFonteTipo;
    QLineEdit *edtFonteConta, *edtFonteSenha;
    QPushButton *btnOk, *btnCancelar;

    // OK: the first failing field is warned about and the dialog stays open.
    void accept() override;

private:
    void chkFonteClick();
    void btnArquivoNomeClick();
};

// Shows the dialog on the values; true (and the values replaced) on OK.
bool EditarConexao(TValoresConexao &valores);
