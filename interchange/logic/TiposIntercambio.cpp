/*
 * Supplies one fixed, ordered list of record kinds for code that goes through an interchange file
 * kind by kind.
 */
#include "interchange/logic/TiposIntercambio.h"

const QList<TTipoRegistro> &TiposRegistroIntercambio()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // while the program runs; reordering entries reorders the import.
    static const QList<TTipoRegistro> tipos = {
        tregBacia,         tregSubBacia,       tregRio,
        tregEstado,        tregMunicipio,      tregEntidade,
        tregEstacao,       tregPlanTrab,       tregMetodoObtencao,
        tregModeloEquipamento, tregObservador, tregTipoMonitoramento,
        tregTipoFormaTransmissao, tregTipoMarca, tregTipoEquipamento,
        tregFichaDescritiva, tregCotas,        tregVazoes,
        tregChuvas,        tregClima,          tregQualAgua,
        tregResumoDescarga, tregSedimentos,    tregCurvaDescarga,
        tregPerfilTransversal, tregCotas24,    tregChuvas2,
        tregChuvas24,      tregVazoes24,       tregMedDescADCP,
        tregMedDescMolinete, tregGranulometria,
    };
    return tipos;
}
