#pragma once
// Report of the ADCP editor: the transect grid up to the last filled row, with
// the station and identification boxes and the caption "Medições:" repeated
// on every page above the column headings.

#include "shell/RepGrid.h"

class TFormMedDescADCP;

class TRepMedDescADCP : public TRepGrid {
public:
    explicit TRepMedDescADCP(TFormMedDescADCP *janela);
    QString CaptionJanela;

    void PreencherRelatorio() override;
    int NumLinhas() const override;
    double AlturaCabecalho() const override;
    void CabecalhoPagina(QList<TRelElemento> &elementos, int numeroPagina) override;

protected:
    double TopoTitulos() const override;

private:
    TFormMedDescADCP *m_janela;
    QList<std::pair<QString, QString>> m_estacao, m_identificacao;
};
