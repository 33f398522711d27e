#pragma once
// Storage of the observers (table observador). Besides the identifier, an
// observer is found by its CPF, the 11-digit taxpayer number kept as a real
// (CarregarPorChave). Searches read the view vwObservador, which adds the names
// of the state and municipality.

#include "data/DRegistroCampos.h"

class TDObservador : public TDRegistroCampos {
public:
    using TDRegistroCampos::TDRegistroCampos;
    QStringList Tabelas() const override { return {QStringLiteral("observador"), QStringLiteral("vwObservador")}; }
    QString FontePesquisa() const override { return QStringLiteral("vwObservador"); }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;
    // Reads the row's own RegistroID too: a load by CPF does not know it.
    void LerLinha(const QString &tabela, TDConsulta &consulta, TBRegistro &registro) override;
    // The CPF is in the record's RegistroID; the first row with that CPF is read.
    void LerRegistroPorChave(TDConsulta &consulta, TBRegistro &registro) override;

protected:
    void Campos(TDCampos &campos, TBRegistro &registro) const override;
    QStringList ColunasChave() const override { return {QStringLiteral("CodigoCPF")}; }
};
