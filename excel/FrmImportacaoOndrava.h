#pragma once
// "Importação de Ondra-Ava": the modal window that chooses a water-quality
// sample workbook of the Ondra-Ava program ("...", shown in "Caminho:") and
// imports it ("Importar") under the Excel import's progress window. The
// workbook chosen here is the one imported. "Importar" checks the request
// first (a file chosen, a workbook that can be read, an administrator);
// while the import runs the buttons stay disabled and the window cannot be
// closed by the user.

#include "excel/DialogoImportacaoExcel.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class TFrmImportacaoOndrava : public TDialogoImportacaoExcel {
    Q_OBJECT
public:
    explicit TFrmImportacaoOndrava(QWidget *dono = nullptr);

    QLabel *LblCaminho;
    QLineEdit *edtCaminho;
    QPushButton *BtnImportaOndrava, *BtnImportar;

    // The open dialog of the file button (FILTRO_IMPORTACAO_ONDRAVA): the
    // workbook chosen, empty when cancelled. Tests replace it.
    std::function<QString(QWidget *dono)> EscolherPlanilha;

public slots:
    void BtnImportaOndravaClick();
    void BtnImportarClick();

protected:
    void Habilitar(bool habilitar) override;
};

