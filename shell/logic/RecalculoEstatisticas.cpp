// The summary routines of the calculation library behind the statistics update.
#include "shell/logic/AtualizacaoEstatisticas.h"

#include "calc/CalcSeries.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosSeries.h"

// Picks the summary routine by the type code the record reports. The casts rest on that code
// alone, since static_cast checks nothing at run time: each case must name the class that goes
// with its code. A type without a routine gives false.
bool TAtualizacaoEstatisticas::Recalcular(TBRegistro &registro)
{
    switch (registro.TipoRegistro()) {
    case tregCotas:
        TBCalcCotas::AtualizarEstatisticas(static_cast<TBCotas &>(registro));
        return true;
    case tregCotas24:
        TBCalcCotas24::AtualizarEstatisticas(static_cast<TBCotas24 &>(registro));
        return true;
    case tregVazoes:
        TBCalcVazoes::AtualizarEstatisticas(static_cast<TBVazoes &>(registro));
        return true;
    case tregChuvas:
        TBCalcChuvas::AtualizarEstatisticas(static_cast<TBChuvas &>(registro));
        return true;
    // The braces give r a scope of its own; without them the later cases would jump past its
    // initialisation, which C++ refuses.
    case tregChuvas2: {
        // The record's own station and level, whatever the list shows.
        auto &r = static_cast<TBChuvas2 &>(registro);
        TBCalcChuvas2::AtualizarEstatisticas(r, r.EstacaoCodigo, r.NivelConsistencia, r);
        return true;
    }
    case tregChuvas24:
        TBCalcChuvas24::AtualizarEstatisticas(static_cast<TBChuvas24 &>(registro));
        return true;
    case tregClima:
        TBCalcClima::AtualizarEstatisticas(static_cast<TBClima &>(registro));
        return true;
    case tregVazoes24:
        TBCalcVazoes24::AtualizarEstatisticas(static_cast<TBVazoes24 &>(registro));
        return true;
    default:
        return false;
    }
}

bool TAtualizacaoEstatisticas::Atualizar(TBRegistro &registro)
{
    // A record that is not eligible never reaches Recalcular. False therefore means either that or
    // a type without a routine.
    return Elegivel(registro) && Recalcular(registro);
}
