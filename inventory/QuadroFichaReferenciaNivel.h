#pragma once
// The sheet's reference levels: RN, Cota, "Estabilidade", altitude, altimetric
// method, description and remark of one row, and its list.

#include "inventory/QuadroFichaSubLista.h"

class QComboBox;

class TQuadroFichaReferenciaNivel : public TQuadroFichaSubLista {
    Q_OBJECT
public:
    explicit TQuadroFichaReferenciaNivel(TDBanco &banco, QWidget *parent = nullptr);

    QLineEdit *edtRN, *edtCota, *edtAltitude, *edtDescricao, *edtObservacao;
    QComboBox *cbEstabilidade, *cbMetodoAltimetrico;

protected:
    void Gravar(double registroID) override;
    void Limpar() override;
    void CarregarLinha(int linha) override;
};
