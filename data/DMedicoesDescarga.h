#pragma once
// Storage of discharge measurements: current-meter measurements (kind 20) with
// one child row per vertical in MedDescMolineteVert, and ADCP measurements
// (kind 19) with one child row per transect in MedDescADCPMedicao. The child
// rows are rewritten on every save and read back in the order of their Num.

#include "data/DMedicaoMapeada.h"

class TDMedDescMolinete : public TDMedicaoMapeada<TDMedicao> {
public:
    using TDMedicaoMapeada::TDMedicaoMapeada;
    QStringList Tabelas() const override { return {QStringLiteral("MedDescMolinete")}; }
    QStringList TabelasRemocao() const override
    {
        return {QStringLiteral("MedDescMolinete"), QStringLiteral("MedDescMolineteVert")};
    }
    QString FontePesquisa() const override { return QStringLiteral("Estacao_MedDescMolinete"); }
    QString VisaoSeries() const override { return QStringLiteral("Series_MedDescMolinete"); }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;
    QList<TTabelaMapeada> TabelasMapeadas() const override;

protected:
    const TMapaColunas &Mapa() const override;
    QStringList OrdemPeriodo() const override { return {QStringLiteral("Data"), QStringLiteral("HoraInicial")}; }
    void LerFilhos(TDConsulta &consulta, TBRegistro &registro) override;
    void GravarFilhos(TDConsulta &consulta, TBRegistro &registro, bool novo) override;
};

class TDMedDescADCP : public TDMedicaoMapeada<TDMedicao> {
public:
    using TDMedicaoMapeada::TDMedicaoMapeada;
    QStringList Tabelas() const override { return {QStringLiteral("MedDescADCP")}; }
    QStringList TabelasRemocao() const override
    {
        return {QStringLiteral("MedDescADCP"), QStringLiteral("MedDescADCPMedicao")};
    }
    QString FontePesquisa() const override { return QStringLiteral("Estacao_MedDescADCP"); }
    QString VisaoSeries() const override { return QStringLiteral("Series_MedDescADCP"); }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;
    QList<TTabelaMapeada> TabelasMapeadas() const override;

protected:
    const TMapaColunas &Mapa() const override;
    void LerFilhos(TDConsulta &consulta, TBRegistro &registro) override;
    void GravarFilhos(TDConsulta &consulta, TBRegistro &registro, bool novo) override;
};
