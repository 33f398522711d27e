#pragma once
// Report of the water-quality editor: the measurement header, the sample's
// date, hour and number, the "Coleta" box and the table of the parameters
// that hold a value or a mark, in blocks of rows side by side across the
// band and continued on further pages, each block with its headings. It
// reads the window's controls and grid, so unsaved edits print as shown.
// The block layout lives in editors/logic/QualAgua.h.

#include "editors/RepMedicao.h"

class TFormQualAgua;

class TRepQualAgua : public TRepMedicao {
public:
    explicit TRepQualAgua(TFormQualAgua *janela);

    // The labels generated for the parameter table by the last fill.
    QList<TRelElemento> Rotulos;

protected:
    void Compor(TRelCompositor &compositor) override;
    QList<TCampoRelatorio> CamposIdentificacao() const override;

private:
    TFormQualAgua *m_qa;
};
