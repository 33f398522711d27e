#pragma once
// Report of the ADCP editor: the transect grid up to the last filled row, with
// the station and identification boxes and the caption "Medições:" repeated
// on every page above the column headings. The window hands over the boxes
// (its identification line holds the date, the two sections and the number
// of measurements), the row count, and the grid through LerGrade.

#include "editors/logic/RepMedicao.h"
#include "shell/RepGrid.h"

struct TDadosRelMedDescADCP : TDadosRelMedicao {
    int numLinhas = 0;   // rows up to the last filled one
};

class TRepMedDescADCP : public TRepGrid {
public:
    explicit TRepMedDescADCP(TDadosRelMedDescADCP dados);
    QString CaptionJanela;

    void PreencherRelatorio() override;
    int NumLinhas() const override;
    double AlturaCabecalho() const override;
    void CabecalhoPagina(QList<TRelElemento> &elementos, int numeroPagina) override;

protected:
    double TopoTitulos() const override;

private:
    TDadosRelMedDescADCP m_dados;
};
