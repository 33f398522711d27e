#pragma once
// Storage of grain-size analyses (kind 22), one row per analysis, listed by
// series or by single analysis.

#include "data/DMedicaoMapeada.h"

class TDGranulometria : public TDMedicaoMapeada<TDMedicao> {
public:
    using TDMedicaoMapeada::TDMedicaoMapeada;
    QStringList Tabelas() const override { return {QStringLiteral("Granulometria")}; }
    QString FontePesquisa() const override { return QStringLiteral("Estacao_Granulometria"); }
    QString VisaoSeries() const override { return QStringLiteral("Series_Granulometria"); }
    // The view that lists single analyses.
    virtual QString VisaoSeriesPonto() const { return QStringLiteral("Series_Granulometria_Ponto"); }
    QString TextoSeriePonto() const { return QStringLiteral("SELECT * FROM ") + VisaoSeriesPonto(); }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;

protected:
    const TMapaColunas &Mapa() const override;
};
