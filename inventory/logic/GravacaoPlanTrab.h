#pragma once
// The writes of the work plan editor without its widgets: the Save command
// (the plan and the routes of its stations in one transaction) and the point
// button "Atualizar" (the route of the point's stations written at once).

#include "inventory/logic/EdicaoPlanTrab.h"

#include <QString>

#include <optional>

class TDBanco;

// What the point's route boxes hold when a write starts.
struct TRoteiroPonto {
    QString ano, roteiro, codigoFLU, codigoPLU;
};

// The collection letters of the stations of a point after "Atualizar", each
// only when its code was written and a permanent station of that code exists.
struct TColetasPonto {
    std::optional<QString> flu, plu;
};

class TGravacaoPlanTrab {
public:
    TGravacaoPlanTrab(TDBanco &banco, TBPlanTrab &plano, TPontosPlano &lista)
        : m_banco(banco), m_plano(plano), m_lista(lista)
    {
    }

    // The Save command: a code that is in a point again stops being a removed
    // station; then the plan is stored through the editors' storage objects
    // and the routes are written (GravarRoteirosSalvar) in one transaction.
    // Refused (EUExcecao) for a user who may not change records; on failure
    // nothing is written, the plan keeps its identifier and the removed
    // stations stay to be cleared.
    void Salvar(const TRoteiroPonto &ponto);
    // "Atualizar": the point's route written into the stations of its codes
    // (AtualizarRoteiroEstacao), both in one transaction: a code or route the
    // item refuses, or a write that fails, writes nothing. The collection
    // letters of the stations for the point's boxes.
    TColetasPonto AtualizarRoteiros(const TRoteiroPonto &ponto);

private:
    TDBanco &m_banco;
    TBPlanTrab &m_plano;
    TPontosPlano &m_lista;
};
