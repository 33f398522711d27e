#pragma once
// Storage of the observers (table observador). Besides the identifier, an
// observer is found by its CPF, the 11-digit taxpayer number kept as a real
// (CarregarPorChave). Searches read the view vwObservador, which adds the names
// of the state and municipality.

#include "data/DRegistroMapeado.h"

class TDObservador : public TDRegistroMapeado<TDRegistro> {
public:
    using TDRegistroMapeado::TDRegistroMapeado;
    QStringList Tabelas() const override { return {QStringLiteral("observador"), QStringLiteral("vwObservador")}; }
    QString FontePesquisa() const override { return QStringLiteral("vwObservador"); }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;
    // Reads the row's own RegistroID too: a load by CPF does not know it.
    void LerLinha(const QString &tabela, TDConsulta &consulta, TBRegistro &registro) override;
    // The CPF is in the record's RegistroID; the first row with that CPF is read.
    void LerRegistroPorChave(TDConsulta &consulta, TBRegistro &registro) override;

protected:
    const TMapaColunas &Mapa() const override;
};
