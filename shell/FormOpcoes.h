#pragma once
// "Opções": the user-level settings. The settings object changes only when
// the dialog is confirmed and every entry passed its check.

#include "shell/logic/Opcoes.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TUConfig;

class TFormOpcoes : public QDialog {
    Q_OBJECT
public:
    explicit TFormOpcoes(TUConfig &config, QWidget *parent = nullptr);

    void Carregar();
    TCamposOpcoes Campos() const;
    // OK: checks and stores; a failing entry is warned about (titled "Opções")
    // and the dialog stays open with the entries.
    void accept() override;

    QRadioButton *rbSepTab, *rbSepPontoVirgula, *rbSepOutro;
    QLineEdit *edtSepOutro;
    QCheckBox *chkEnterComoTab, *chkUsaLixeira, *chkNaoSalvaIncompativeis;
    QCheckBox *chkChecaDataMin, *chkChecaDataMax;
    QLineEdit *meDataMin, *meDataMax;
    QCheckBox *chkConfirmaExcluirReg, *chkConfirmaExcluirImagens, *chkConfirmaExcluirUsuarios,
        *chkConfirmaExcluirLixeira;
    QCheckBox *chkAlertaFaltaDadosInventario;
    QLineEdit *edtMaxRegPlanos, *edtMaxRegInventario, *edtMaxRegSeries, *edtMaxRegSelecionarInventario,
        *edtMaxRegSelecionarSeries;
    QLineEdit *edtRelOrg;
    QCheckBox *chkExportaDadosInventario;
    QPushButton *btnOk, *btnCancelar;

private:
    TUConfig &m_config;
};

// Shows the dialog on the settings; true when confirmed (the settings hold the
// new values; the caller stores them).
bool EditarOpcoes(TUConfig &config);
