#pragma once
// The daily discharge of an ungauged station transferred from a downstream
// series by drainage area, with or without the upstream stations' series:
// Q = ΣQi + (Qd − ΣQi)·r with r = (A − Su)/(Ad − Su) (Q = Qd·r without upstream
// series). Every month of the period is stored as a new record (level 1,
// method 2 "Transferência de vazões"), empty when it cannot be computed.
//
// The drainage areas come from the stations' permanent inventory records. A
// station that is not found there, whose area is missing, 0 or below, or whose
// look-up fails, or an area difference Ad − Su of 0, ends the run before any
// series is read: its "ERRO: " line, nothing stored, "Cálculo abortado.".

#include "calc/FerramentaVazoesDerivadas.h"
#include "core/SerieInfo.h"

#include <QList>

class TCalcVazoesTransferencia : public TFerramentaVazoesDerivadas {
public:
    using TFerramentaVazoesDerivadas::TFerramentaVazoesDerivadas;
    TBSerieInfo Jusante;           // the downstream series
    QList<TBSerieInfo> Montante;   // the upstream series; may be empty

protected:
    void Calcular() override;
    // The drainage area (km²) of a station's permanent inventory record; false
    // when the station is not there. Raises what the look-up raises.
    virtual bool LerAreaDrenagem(int estacao, double &area);

private:
    // The area of one station, or false after its "ERRO: " line.
    bool AreaDaEstacao(int estacao, double &area);
    // LerVazoes, the stop tested first (then EFimThread is raised).
    std::vector<std::unique_ptr<TBRegistro>> LerVazoesSeNaoParado(const TBSerieInfo &serie);
};
