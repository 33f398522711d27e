#pragma once
// Report of the current-meter editor: the verticals grid up to the last filled
// row (blank rows before it printed empty), with five framed boxes (station,
// identification, meter, measurement, summary) and the column headings
// repeated on every page. The window hands over the boxes' values (its
// identification line holds the date, the hours and the SM number), the row
// count, and the grid through LerGrade.

#include "editors/logic/RepMedicao.h"
#include "shell/RepGrid.h"

struct TDadosRelMedDescMolinete : TDadosRelMedicao {
    QStringList molinete;   // limits, turns per signal, rating date, a1..b3, meter and propeller
    QStringList medicao;    // stages, delta, weight, kind, bank, verticals, distances, time, method, PI-NA, NA-PF, team
    QStringList resumo;     // stage, discharge, wet area, width, mean velocity, depth
    int numLinhas = 0;      // rows up to the last filled one
};

class TRepMedDescMolinete : public TRepGrid {
public:
    explicit TRepMedDescMolinete(TDadosRelMedDescMolinete dados);

    void PreencherRelatorio() override;
    int NumLinhas() const override;
    double AlturaCabecalho() const override;
    void CabecalhoPagina(QList<TRelElemento> &elementos, int numeroPagina) override;

protected:
    double TopoTitulos() const override;

private:
    struct TCaixa {
        QString nome, titulo;
        QList<TCampoRelatorio> campos;
        int porLinha;
    };
    TDadosRelMedDescMolinete m_dados;
    QList<TCaixa> m_caixas;
};
