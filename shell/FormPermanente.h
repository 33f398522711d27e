#pragma once
// A child window the user cannot close (the explorer): its frame has no close
// button, the Close entry of its window menu is greyed and Ctrl+F4 does
// nothing; only the shutdown sequence closes it, through FecharPermanente.

#include "shell/FormDados.h"

class TFormPermanente : public TFormDados {
    Q_OBJECT
public:
    explicit TFormPermanente(QWidget *parent = nullptr);

    void AjustarSubjanela(QMdiSubWindow *sub) override;
    // The programmatic close of the shutdown sequence; answers whether it closed.
    bool FecharPermanente();

protected:
    bool FechamentoPermitido() const override { return m_fechar; }

private:
    bool m_fechar = false;
};
