#pragma once
// Storage of rating curves (kind 23) with their table rows in
// CurvaDescargaTabelaVazao, and of cross sections (kind 24) with their
// verticals in PerfilTransversalVert. The child rows of a record are deleted
// and written again on every save, in the caller's transaction.

#include "data/DMedicaoMapeada.h"

// Each table row is stored with its stage (CotaMinima + (i - 1) *
// TabelaPassoCota) and read back in stage order, so the rows keep the stages
// they were entered for; rows without a stage come back in discharge order.
class TDCurvaDescarga : public TDMedicaoMapeada<TDMedicao> {
public:
    using TDMedicaoMapeada::TDMedicaoMapeada;
    QStringList Tabelas() const override { return {QStringLiteral("CurvaDescarga")}; }
    QStringList TabelasRemocao() const override
    {
        return {QStringLiteral("CurvaDescarga"), QStringLiteral("CurvaDescargaTabelaVazao")};
    }
    QString FontePesquisa() const override { return QStringLiteral("Estacao_CurvaDescarga"); }
    QString VisaoSeries() const override { return QStringLiteral("Series_CurvaDescarga"); }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;
    QList<TTabelaMapeada> TabelasMapeadas() const override;

protected:
    const TMapaColunas &Mapa() const override;
    // The curve identification: validity start (Inicio) and end (Fim), lowest
    // and highest stage, each "=" (IS Null for null).
    void CondicoesPeriodo(TDComandoSQL &c, const TBSerieInfo &serie) const override;
    QStringList OrdemPeriodo() const override;
    void LerFilhos(TDConsulta &consulta, TBRegistro &registro) override;
    void GravarFilhos(TDConsulta &consulta, TBRegistro &registro, bool novo) override;
};

// Verticals are read back in distance order.
class TDPerfilTransversal : public TDMedicaoMapeada<TDMedicao> {
public:
    using TDMedicaoMapeada::TDMedicaoMapeada;
    QStringList Tabelas() const override { return {QStringLiteral("PerfilTransversal")}; }
    QStringList TabelasRemocao() const override
    {
        return {QStringLiteral("PerfilTransversal"), QStringLiteral("PerfilTransversalVert")};
    }
    QString FontePesquisa() const override { return QStringLiteral("Estacao_PerfilTransversal"); }
    QString VisaoSeries() const override { return QStringLiteral("Series_PerfilTransversal"); }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;
    QList<TTabelaMapeada> TabelasMapeadas() const override;

protected:
    const TMapaColunas &Mapa() const override;
    QStringList OrdemPeriodo() const override { return {QStringLiteral("Data"), QStringLiteral("Hora")}; }
    void LerFilhos(TDConsulta &consulta, TBRegistro &registro) override;
    void GravarFilhos(TDConsulta &consulta, TBRegistro &registro, bool novo) override;
};

