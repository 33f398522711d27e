#pragma once
// Storage of rainfall read twice a day (kind 14): one row per station,
// consistency level and month with a first and a second reading of each day.
// A row is written with two statements in the caller's transaction: the first
// readings with the month's figures, then the second readings.

#include "data/DIntercambioSerie.h"
#include "data/DMedicaoMapeada.h"

struct ExCota;

class TDChuvas2 : public TDMedicaoMapeada<TDMedicao>, public TDIntercambioSerie {
public:
    using TDMedicaoMapeada::TDMedicaoMapeada;
    QStringList Tabelas() const override { return {QStringLiteral("Chuvas2")}; }
    QString FontePesquisa() const override { return QStringLiteral("Estacao_Chuvas2"); }
    QString VisaoSeries() const override { return QStringLiteral("Series_Chuvas2"); }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;
    const TMapaColunas *MapaCopia() const override { return &Mapa(); }
    void GravarRegistro(TDConsulta &consulta, TBRegistro &registro, bool novo) override;
    // Valores: first readings of days 1 to 31, then the second readings (at
    // most 62 entries); the reading times are always 07:00 and 17:00.
    std::unique_ptr<TBRegistro> RegistroDeExCotaLeitura(const ExCota &ex) override;

protected:
    const TMapaColunas &Mapa() const override;
};
