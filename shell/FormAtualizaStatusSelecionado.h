#pragma once
// The choice of the status to replace ("De") and of the new one ("Para") for
// the explorer's "Atualizar Status dos Selecionados". The item position is the
// status code. "Atualizar" closes the dialog only with two different statuses
// chosen; the refusals come from TAtualizacaoStatus::ValidarEscolha.

#include <QDialog>

class QButtonGroup;
class QPushButton;

class TFrmAtualizaStatusSelecionado : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAtualizaStatusSelecionado(QWidget *dono = nullptr);

    // The chosen status codes; -1 while nothing is chosen.
    int De() const;
    int Para() const;
    void DefinirDe(int status);
    void DefinirPara(int status);

    QButtonGroup *rgpDeStatus = nullptr;
    QButtonGroup *RgpParaStatus = nullptr;
    QPushButton *BtnAtualizar = nullptr;
    QPushButton *btnCancelar = nullptr;

public slots:
    void BtnAtualizarClick();
};

// Shows the dialog modally; true with the two statuses when it ended with "Atualizar".
bool EscolherStatusSelecionado(QWidget *dono, int &de, int &para);
