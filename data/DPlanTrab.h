#pragma once
// Storage of the yearly work plans (table PlanTrab, one row per plan, and
// PlanTrabPonto, one row per station line), and the lookup of station names
// that the work-plan editor shows beside each line.

#include "data/DRegistroMapeado.h"

class TDPlanTrab : public TDRegistroMapeado<TDRegistro> {
public:
    using TDRegistroMapeado::TDRegistroMapeado;
    QStringList Tabelas() const override { return {QStringLiteral("PlanTrab")}; }
    QStringList TabelasRemocao() const override
    {
        return {QStringLiteral("PlanTrab"), QStringLiteral("PlanTrabPonto")};
    }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;
    QList<TTabelaMapeada> TabelasMapeadas() const override;

protected:
    const TMapaColunas &Mapa() const override;
    void LerFilha(const QString &tabela, TDConsulta &consulta, TBRegistro &registro) override;
    // Deletes the plan's lines and inserts them again in the plan's order.
    void GravarFilhos(TDConsulta &consulta, TBRegistro &registro, bool novo) override;
};

// Names of the permanent stations with the given codes, fetched 75 codes at a
// time: one entry per station row found (a code of two stations gives two, a
// code of none gives none), in the order the database returns them, with the
// names of the station's river and municipality and its state's abbreviation
// (empty when the code is null or names no permanent row). The storage object
// gives only its connection. EDExcecao failures pass, others become EDFalhaAcesso.
struct TNomesEstacoes {
    TVetorInt Codigos;
    TVetorStr Nomes;
    TVetorStr NomesRios;
    TVetorStr NomesMunicipios;
    TVetorStr SiglasEstados;
};
TNomesEstacoes LerNomesEstacoes(TDArmazenador &armazenador, const TVetorInt &codigos);
