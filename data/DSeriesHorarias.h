/*
 * Declares three storages that differ mainly in their table and view names, their column maps and
 * the position of their first hour. TDMedicaoMapeada is the common base for mapped rows, and each
 * class gives it names, an empty record and a map through overrides. TDIntercambioSerie is the
 * exchange side, for which each class describes its columns and turns an imported day into a
 * record.
 */
#pragma once
// Storage of the hourly series: one row per station, consistency level and day
// with the value and status of each of the 24 hours. Hourly stage (11),
// hourly discharge (25) and hourly rainfall (15).

#include "data/DIntercambioSerie.h"
#include "data/DMedicaoMapeada.h"

// Used only by reference here, so the declaration is enough; code that reads its fields needs
// core/RegistrosIntercambio.h.
struct ExCotaHoraria;

// Serves as the list size expected of an imported day, as the exchange column count and as the
// base of the last mapped position (23 from 0, 24 from 1).
inline constexpr int HORAS_DIA = 24;

class TDCotas24 : public TDMedicaoMapeada<TDMedicaoDiaria>, public TDIntercambioSerie {
public:
    using TDMedicaoMapeada::TDMedicaoMapeada;
    QStringList Tabelas() const override { return {QStringLiteral("Cotas24")}; }
    QString FontePesquisa() const override { return QStringLiteral("Estacao_Cotas24"); }
    QString VisaoSeries() const override { return QStringLiteral("Series_Cotas24"); }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;
    // Gives public access to the same static map that Mapa() keeps protected; the pointer is not
    // the caller's to delete.
    const TMapaColunas *MapaCopia() const override { return &Mapa(); }
    bool GravacaoEmUmComando() const override { return true; }
    const TColunasIntercambio *ColunasIntercambio() const override;
    std::unique_ptr<TBRegistro> RegistroDeExCotaHoraria(const ExCotaHoraria &ex) override;

protected:
    const TMapaColunas &Mapa() const override;
};

// Positions 1 to 24 of the record are the columns Vazao01 to Vazao24 (hours 00 to 23).
class TDVazoes24 : public TDMedicaoMapeada<TDMedicaoDiaria>, public TDIntercambioSerie {
public:
    using TDMedicaoMapeada::TDMedicaoMapeada;
    QStringList Tabelas() const override { return {QStringLiteral("Vazoes24")}; }
    QString FontePesquisa() const override { return QStringLiteral("Estacao_Vazoes24"); }
    QString VisaoSeries() const override { return QStringLiteral("Series_Vazoes24"); }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;
    const TMapaColunas *MapaCopia() const override { return &Mapa(); }
    bool GravacaoEmUmComando() const override { return true; }
    const TColunasIntercambio *ColunasIntercambio() const override;
    std::unique_ptr<TBRegistro> RegistroDeExCotaHoraria(const ExCotaHoraria &ex) override;

protected:
    const TMapaColunas &Mapa() const override;
    // Only discharge overrides this and OrdemPeriodo, because only its key has Hora and
    // MediaDiaria.
    void CondicoesPeriodo(TDComandoSQL &c, const TBSerieInfo &serie) const override;
    // Hora comes second to put rows of the same date in a fixed order.
    QStringList OrdemPeriodo() const override { return {QStringLiteral("Data"), QStringLiteral("Hora")}; }
};

// Built on TDMedicao, while stage and discharge use TDMedicaoDiaria, so a change made in
// TDMedicaoDiaria does not reach rainfall.
class TDChuvas24 : public TDMedicaoMapeada<TDMedicao>, public TDIntercambioSerie {
public:
    using TDMedicaoMapeada::TDMedicaoMapeada;
    QStringList Tabelas() const override { return {QStringLiteral("Chuvas24")}; }
    QString FontePesquisa() const override { return QStringLiteral("Estacao_Chuvas24"); }
    QString VisaoSeries() const override { return QStringLiteral("Series_Chuvas24"); }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;
    const TMapaColunas *MapaCopia() const override { return &Mapa(); }
    bool GravacaoEmUmComando() const override { return true; }
    const TColunasIntercambio *ColunasIntercambio() const override;
    std::unique_ptr<TBRegistro> RegistroDeExCotaHoraria(const ExCotaHoraria &ex) override;

protected:
    const TMapaColunas &Mapa() const override;
};
