#pragma once
// "Importar Dados em Coluna": the modal dialog that chooses the workbook and
// the kind of series of an Excel column import (data type, consistency
// level, record type and, for Horário and 2 Leituras of Cota or Chuva, the
// measurement type) and starts it. The two lines under "OBS" name the columns
// the sheet must have for the choice.
//
// "Importar" checks the request first (a file chosen, a workbook that can be
// read, the user's right to store) and then starts the import under its
// progress window; "Importar", the file button, "Fechar" and the data types
// stay disabled until it ends, so one import runs at a time, and the dialog
// cannot be closed meanwhile. Each dialog imports the workbook chosen in it.

#include "excel/DialogoImportacaoExcel.h"
#include "excel/logic/OpcoesImportacao.h"

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TOpcaoImportar : public TDialogoImportacaoExcel {
    Q_OBJECT
public:
    explicit TOpcaoImportar(QWidget *dono = nullptr);

    // The choices as they stand.
    ImportarExcel::TOpcoesImportacao Opcoes() const;

    // The open dialog of the file button (FILTRO_IMPORTAR_EXCEL): the
    // workbook chosen, empty when cancelled. Tests replace it.
    std::function<QString(QWidget *dono)> EscolherPlanilha;

    QGroupBox *opcao, *gbNivel, *gbRegistro;
    QRadioButton *opCota, *opChuva, *opVazao;
    QRadioButton *rbBruto, *rbCons;
    QRadioButton *RbHoraria, *rbDiario, *rbMensal, *Rb2leituras;
    QLabel *lblMedicao;
    QComboBox *CbMedicao;
    QLabel *lbTextoFormatoOBS, *lbTextoFormatoMod, *lbTextoStatus, *lbPath;
    QPushButton *abrirDialog, *Button1, *btFechar;

public slots:
    void opCotaClick();
    void opChuvaClick();
    void opVazaoClick();
    void rbDiarioClick();
    void rbMensalClick();
    void RbHorariaClick();
    void Rb2leiturasClick();
    void abrirDialogClick();
    void Button1Click();
    void btFecharClick();

protected:
    void Habilitar(bool habilitar) override;

private:
    ImportarExcel::TDadoImportacao Dado() const;
    ImportarExcel::TRegistroImportacao Registro() const;
    // The two lines, "2 Leituras" and the measurement list for the choices.
    void Atualizar();

    QString m_arquivo;
};

