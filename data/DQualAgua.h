#pragma once
// Storage of water-quality samples (kind 17): the sample and its 147 parameter
// values in table QualAgua, the 147 status codes in QualAguaStatus, one row
// each under the sample's RegistroID. Each table is written with two
// statements (the first parameters or statuses, then the rest) in the
// caller's transaction.

#include "data/DIntercambioSerie.h"
#include "data/DMedicaoMapeada.h"

struct ExQualAgua;

class TDQualAgua : public TDMedicaoMapeada<TDMedicao>, public TDIntercambioSerie {
public:
    using TDMedicaoMapeada::TDMedicaoMapeada;
    QStringList Tabelas() const override { return {QStringLiteral("QualAgua"), QStringLiteral("QualAguaStatus")}; }
    QStringList TabelasRemocao() const override { return Tabelas(); }
    QString FontePesquisa() const override { return QStringLiteral("Estacao_QualAgua"); }
    QString VisaoSeries() const override { return QStringLiteral("Series_QualAgua"); }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;
    QList<TTabelaMapeada> TabelasMapeadas() const override;
    void LerLinha(const QString &tabela, TDConsulta &consulta, TBRegistro &registro) override;
    void GravarRegistro(TDConsulta &consulta, TBRegistro &registro, bool novo) override;
    // Valores in parameter order (at most 147) and as many statuses, also in
    // parameter order: each goes to its parameter's status slot.
    std::unique_ptr<TBRegistro> RegistroDeExQualAgua(const ExQualAgua &ex) override;

protected:
    const TMapaColunas &Mapa() const override;
    QStringList OrdemPeriodo() const override { return {QStringLiteral("Data"), QStringLiteral("Hora")}; }
    void LerFilhos(TDConsulta &consulta, TBRegistro &registro) override;
};
