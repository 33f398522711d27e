#pragma once
// "Informe o Período": the first and final year of an image-sequence export,
// typed or, when either is blank, taken from the rows of the chart's series.
// A refused period keeps the dialog open with its message.

#include <QDialog>

class QLineEdit;
class QPushButton;
class TUPropGrafico;

class TFrmPeriodoAno : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPeriodoAno(QWidget *dono = nullptr);

    const TUPropGrafico *Propriedades = nullptr;   // not owned
    int AnoInicial = 0;
    int AnoFinal = 0;
    bool Confirmado = false;

    QLineEdit *mkInicio, *mkFinal;
    QPushButton *btCancelar, *btConfirmar;

    void btConfirmarClick();
    void btCancelarClick();
};
