/*
 * Fills the factory of TDBanco with the creators of the inventory kinds.
 * RegistrarArmazenadoresInventario pairs each kind constant with an instance of the Criar
 * template, so a storage object can be built from its kind alone, for the database handed to the
 * creator. The pairs are stored once per process, under a once_flag.
 */
#include "data/ArmazenadoresInventario.h"

#include "data/DBanco.h"
#include "data/DCatalogos.h"
#include "data/DCatalogosEquipamento.h"
#include "data/DEstacao.h"
#include "data/DFichaDescritiva.h"
#include "data/DFichaSubRegistros.h"
#include "data/DObservador.h"
#include "data/DPlanTrab.h"

#include <mutex>

namespace {

// T must derive from TDRegistro and be constructible from a TDBanco reference; otherwise the
// registration that names it does not compile.
template <class T>
std::unique_ptr<TDRegistro> Criar(TDBanco &banco)
{
    return std::make_unique<T>(banco);
}

} // namespace

void RegistrarArmazenadoresInventario()
{
    static std::once_flag feito;
    // Concurrent callers wait here until the table is filled. If a registration throws, the flag
    // stays unset and the next call starts again from the first one. Nothing run inside may call
    // this function again: it would wait for itself.
    std::call_once(feito, [] {
        TDBanco::RegistrarArmazenador(tregBacia, Criar<TDBacia>);
        TDBanco::RegistrarArmazenador(tregSubBacia, Criar<TDSubBacia>);
        TDBanco::RegistrarArmazenador(tregRio, Criar<TDRio>);
        TDBanco::RegistrarArmazenador(tregEstado, Criar<TDEstado>);
        TDBanco::RegistrarArmazenador(tregMunicipio, Criar<TDMunicipio>);
        TDBanco::RegistrarArmazenador(tregEntidade, Criar<TDEntidade>);
        TDBanco::RegistrarArmazenador(tregEstacao, Criar<TDEstacao>);
        TDBanco::RegistrarArmazenador(tregPlanTrab, Criar<TDPlanTrab>);
        TDBanco::RegistrarArmazenador(tregMetodoObtencao, Criar<TDMetodoObtencao>);
        TDBanco::RegistrarArmazenador(tregModeloEquipamento, Criar<TDModeloEquipamento>);
        TDBanco::RegistrarArmazenador(tregObservador, Criar<TDObservador>);
        TDBanco::RegistrarArmazenador(tregTipoMonitoramento, Criar<TDTipoMonitoramento>);
        TDBanco::RegistrarArmazenador(tregTipoFormaTransmissao, Criar<TDTipoFormaTransmissao>);
        TDBanco::RegistrarArmazenador(tregTipoMarca, Criar<TDTipoMarca>);
        TDBanco::RegistrarArmazenador(tregTipoEquipamento, Criar<TDTipoEquipamento>);
        TDBanco::RegistrarArmazenador(tregFichaDescritiva, Criar<TDFichaDescritiva>);
        TDBanco::RegistrarArmazenador(tregFichaMonitoramento, Criar<TDFichaMonitoramento>);
        TDBanco::RegistrarArmazenador(tregFichaEquipamento, Criar<TDFichaEquipamento>);
        TDBanco::RegistrarArmazenador(tregFichaReferenciaNivel, Criar<TDFichaReferenciaNivel>);
        // Kind 39 has no factory entry: its storage is created directly.
    });
}
