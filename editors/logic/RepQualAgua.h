#pragma once
// Report of the water-quality editor: the measurement header, the sample's
// date, hour and number, the "Coleta" box and the table of the parameters
// that hold a value or a mark, in blocks of rows side by side across the
// band and continued on further pages, each block with its headings. The
// window hands over its controls and grid as shown, so unsaved edits print.
// The block layout lives in editors/logic/QualAgua.h.

#include "editors/logic/RepMedicao.h"

// What the water-quality report prints below the identification line.
struct TDadosRelQualAgua : TDadosRelMedicao {
    QString posHorizColeta, posVertColeta, choveu, profundidade;
    // Number, parameter, value and mark of each parameter row that holds a value or a mark.
    QList<QStringList> linhas;
};

class TRepQualAgua : public TRepMedicao {
public:
    explicit TRepQualAgua(TDadosRelQualAgua dados);

    // The labels generated for the parameter table by the last fill.
    QList<TRelElemento> Rotulos;

protected:
    void Compor(TRelCompositor &compositor) override;

private:
    TDadosRelQualAgua m_qa;
};
