#pragma once
// Storage of discharge summaries (kind 18) and sediment measurements (kind 21),
// one row per measurement.

#include "data/DMedicaoMapeada.h"

// Rows are loaded and read by period from table ResumoDescarga itself; the
// drainage area comes from the station in the permanent area (null when there
// is none), so a station whose river or entity is not permanent does not hide
// the measurement.
class TDResumoDescarga : public TDMedicaoMapeada<TDMedicao> {
public:
    using TDMedicaoMapeada::TDMedicaoMapeada;
    QStringList Tabelas() const override { return {QStringLiteral("ResumoDescarga")}; }
    QString FontePesquisa() const override { return QStringLiteral("Estacao_ResumoDescarga"); }
    QString VisaoSeries() const override { return QStringLiteral("Series_ResumoDescarga"); }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;

protected:
    const TMapaColunas &Mapa() const override;
    QStringList OrdemPeriodo() const override { return {QStringLiteral("Data"), QStringLiteral("Hora")}; }
    void Completar(TBRegistro &registro) override;
    void CompletarPeriodo(TListaRegistros &registros) override;
};

// The measured columns are compared in both passes of the classification: a
// sediment measurement is an identical copy (1) or none (0), never 2.
class TDSedimentos : public TDMedicaoMapeada<TDMedicao> {
public:
    using TDMedicaoMapeada::TDMedicaoMapeada;
    QStringList Tabelas() const override { return {QStringLiteral("Sedimentos")}; }
    QString FontePesquisa() const override { return QStringLiteral("Estacao_Sedimentos"); }
    QString VisaoSeries() const override { return QStringLiteral("Series_Sedimentos"); }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;

protected:
    const TMapaColunas &Mapa() const override;
    QStringList OrdemPeriodo() const override { return {QStringLiteral("Data"), QStringLiteral("Hora")}; }
    bool ComparaSempre() const override { return true; }
};
