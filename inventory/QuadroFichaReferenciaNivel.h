#pragma once
// The sheet's reference levels: "RN (mm):", "Cota (m):", "Estabilidade:",
// "Altitude (mm):", the altimetric method, the description and the remarks
// (a memo) of one row, and its list. The sheet window frames the whole panel
// in its group "Referencia de Nivel".

#include "inventory/QuadroFichaSubLista.h"

class QComboBox;
class QPlainTextEdit;

class TQuadroFichaReferenciaNivel : public TQuadroFichaSubLista {
    Q_OBJECT
public:
    explicit TQuadroFichaReferenciaNivel(TDBanco &banco, QWidget *parent = nullptr);

    QLineEdit *edtRN, *edtCota, *edtAltitude, *edtDescricao;
    QPlainTextEdit *MemoObservacaoNivel;
    QComboBox *cbEstabilidade, *cbMetodoAltimetrico;

protected:
    void Gravar(double registroID) override;
    void Limpar() override;
    void CarregarLinha(int linha) override;
};
