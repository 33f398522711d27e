#pragma once
// "Séries": the series types the data-availability diagram counts (a raw and
// a consisted box per kind) and the climate parameter of the climate types.

#include "calc/BCalcDiagDados.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class TFormLerTipoSeries : public QDialog {
    Q_OBJECT
public:
    explicit TFormLerTipoSeries(QWidget *parent = nullptr);

    QGroupBox *gbSeries;
    // One box per series type, index 0 for type 1.
    std::array<QCheckBox *, NUM_TIPOS_SERIE_DIAGRAMA> Caixas{};
    QCheckBox *chkClimaB, *chkClimaC;
    QComboBox *cbParametroClima;
    QPushButton *btnOk, *btnCancelar;

    void Carregar(const TBSelecaoTiposSerie &selecao);
    TBSelecaoTiposSerie Selecao() const;
    // The code of the chosen climate parameter (10 when nothing was chosen).
    int ParametroClima() const;

private:
    void AtualizarClima();
};

// Modal result: 1 OK (the selection and the climate parameter replaced), 2 Cancel.
int LerTipoSeries(TBSelecaoTiposSerie &selecao, int &parametroClima);
