#pragma once
// The printed tabulation of a work plan: the grid report of the "Tabulação"
// page with the plan's year and entities in the page header and the
// tabulation's legends above the page footer.

#include "inventory/logic/EdicaoPlanTrab.h"
#include "shell/RepGrid.h"

class TRepPlanTrab : public TRepGrid {
public:
    explicit TRepPlanTrab(const QAbstractItemModel *modelo);
    QString CaptionJanela;
    TTelaPlano Tela;

    void PreencherRelatorio() override;
    double AlturaCabecalho() const override;
    void CabecalhoPagina(QList<TRelElemento> &elementos, int numeroPagina) override;

protected:
    double TopoTitulos() const override;
};
