#pragma once
// Storage of the monthly daily series: one row per station, consistency level
// and month with the value and status of each of the 31 days and the month's
// summary figures. Stage (9), discharge (12), rainfall (13) and climate (16),
// and the joint listings of stage (101), discharge (102) and rainfall (103),
// which store exactly like their parents and only list through another view.

#include "data/DIntercambioSerie.h"
#include "data/DMedicaoMapeada.h"

struct ExCota;
struct ExResumo;

class TDCotas : public TDMedicaoMapeada<TDMedicaoDiaria>, public TDIntercambioSerie {
public:
    using TDMedicaoMapeada::TDMedicaoMapeada;
    QStringList Tabelas() const override { return {QStringLiteral("Cotas")}; }
    QString FontePesquisa() const override { return QStringLiteral("Estacao_Cotas"); }
    QString VisaoSeries() const override { return QStringLiteral("Series_Cotas"); }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;
    const TMapaColunas *MapaCopia() const override { return &Mapa(); }
    bool GravacaoEmUmComando() const override { return true; }

    const TColunasIntercambio *ColunasIntercambio() const override;
    std::unique_ptr<TBRegistro> RegistroDeExCota(const ExCota &ex) override;
    std::unique_ptr<TBRegistro> RegistroDeResumo(const ExResumo &ex) override;
    // A month of single readings taken at ex.Hora (MediaDiaria 0).
    std::unique_ptr<TBRegistro> RegistroDeExCotaLeitura(const ExCota &ex) override;

protected:
    const TMapaColunas &Mapa() const override;
    void CondicoesPeriodo(TDComandoSQL &c, const TBSerieInfo &serie) const override;
    QStringList OrdemPeriodo() const override { return {QStringLiteral("Data"), QStringLiteral("Hora")}; }
};

// Discharge. Rows are loaded and read by period from the table itself; the
// drainage area comes from the station in the permanent area (null when there
// is none), so a station whose river or entity is not permanent does not hide
// its data.
class TDVazoes : public TDMedicaoMapeada<TDMedicaoDiaria>, public TDIntercambioSerie {
public:
    using TDMedicaoMapeada::TDMedicaoMapeada;
    QStringList Tabelas() const override { return {QStringLiteral("Vazoes")}; }
    QString FontePesquisa() const override { return QStringLiteral("Estacao_Vazoes"); }
    QString VisaoSeries() const override { return QStringLiteral("Series_Vazoes"); }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;

    const TColunasIntercambio *ColunasIntercambio() const override;
    std::unique_ptr<TBRegistro> RegistroDeExCota(const ExCota &ex) override;
    std::unique_ptr<TBRegistro> RegistroDeResumo(const ExResumo &ex) override;

protected:
    const TMapaColunas &Mapa() const override;
    void CondicoesPeriodo(TDComandoSQL &c, const TBSerieInfo &serie) const override;
    QStringList OrdemPeriodo() const override { return {QStringLiteral("Data"), QStringLiteral("Hora")}; }
    void Completar(TBRegistro &registro) override;
    void CompletarPeriodo(TListaRegistros &registros) override;
};

class TDChuvas : public TDMedicaoMapeada<TDMedicaoDiaria>, public TDIntercambioSerie {
public:
    using TDMedicaoMapeada::TDMedicaoMapeada;
    QStringList Tabelas() const override { return {QStringLiteral("Chuvas")}; }
    QString FontePesquisa() const override { return QStringLiteral("Estacao_Chuvas"); }
    QString VisaoSeries() const override { return QStringLiteral("Series_Chuvas"); }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;
    const TMapaColunas *MapaCopia() const override { return &Mapa(); }
    bool GravacaoEmUmComando() const override { return true; }

    const TColunasIntercambio *ColunasIntercambio() const override;
    std::unique_ptr<TBRegistro> RegistroDeExCota(const ExCota &ex) override;
    std::unique_ptr<TBRegistro> RegistroDeResumo(const ExResumo &ex) override;

protected:
    const TMapaColunas &Mapa() const override;
};

class TDClima : public TDMedicaoMapeada<TDMedicaoDiaria> {
public:
    using TDMedicaoMapeada::TDMedicaoMapeada;
    QStringList Tabelas() const override { return {QStringLiteral("Clima")}; }
    QString FontePesquisa() const override { return QStringLiteral("Estacao_Clima"); }
    QString VisaoSeries() const override { return QStringLiteral("Series_Clima"); }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;
    const TMapaColunas *MapaCopia() const override { return &Mapa(); }
    bool GravacaoEmUmComando() const override { return true; }

protected:
    const TMapaColunas &Mapa() const override;
    void CondicoesPeriodo(TDComandoSQL &c, const TBSerieInfo &serie) const override;
    QStringList OrdemPeriodo() const override { return {QStringLiteral("Data"), QStringLiteral("Hora")}; }
};

class TDUniaoCotas : public TDCotas {
public:
    using TDCotas::TDCotas;
    QString VisaoSeries() const override { return QStringLiteral("Series_Uniao_Cotas"); }
};

class TDUniaoVazoes : public TDVazoes {
public:
    using TDVazoes::TDVazoes;
    QString VisaoSeries() const override { return QStringLiteral("Series_Uniao_Vazoes"); }
};

class TDUniaoChuvas : public TDChuvas {
public:
    using TDChuvas::TDChuvas;
    QString VisaoSeries() const override { return QStringLiteral("Series_Uniao_Chuvas"); }
};

// Drainage area of the permanent, not temporary, not removed station with the
// code; the null real when there is none or the code is null.
double AreaDrenagemEstacao(TDBanco &banco, int estacaoCodigo);
