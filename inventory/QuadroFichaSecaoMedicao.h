#pragma once
// The sheet's measuring sections: distances, the thirteen coded lists (the
// reach's under "Característica do Trecho ", each bank's under its group in
// "Descrição das Margens") and the remarks of one section, and its list. The sheet's "Seção de Medição"
// switch (DefinirSecaoExiste) enables or disables the three buttons; the
// grid stays usable and keeps its rows.

#include "inventory/QuadroFichaSubLista.h"

class QComboBox;
class QGroupBox;
class QPlainTextEdit;

class TQuadroFichaSecaoMedicao : public TQuadroFichaSubLista {
    Q_OBJECT
public:
    explicit TQuadroFichaSecaoMedicao(TDBanco &banco, QWidget *parent = nullptr);
    // "Sim" (true) / "Não" (false) of the sheet's section switch.
    void DefinirSecaoExiste(bool existe);

    QGroupBox *GpxSecaoMedicao, *GpxCaracteristicaTrecho, *GpxDescricaoMargens, *GpxMargemDireita,
        *GpxMargemEsquerda;
    QLineEdit *EdtSecaoMedicaoDistancia, *EdtSecaoMedicaoDistanciaPIPF;
    QPlainTextEdit *MemoSecaoMedicaoObservacao;
    // In SELECT order of their columns: localização, travessia, natureza do
    // leito, processo, regime, conformação, fundo, the three right-margin and
    // the three left-margin lists.
    QList<QComboBox *> Combos;

protected:
    void Gravar(double registroID) override;
    void Limpar() override;
    void CarregarLinha(int linha) override;
};
