#pragma once
// Gauge scale correction: adds a correction in centimetres to every stage value
// of the chosen daily stage series that falls inside a day range, and stores
// the changed records again in place. The statuses and the monthly figures are
// kept as they were (a recomputation would overwrite extremes taken from
// hourly or two-reading readings; the explorer's statistics update recomputes
// them on request).
//
// A series that cannot be read or a month that cannot be stored writes an
// "ERRO: " line and the run goes on. The run ends with "Fim da correção." or
// "Correção abortada." and one empty line.

#include "core/SerieInfo.h"
#include "core/Vetores.h"

#include <QList>

#include <memory>
#include <vector>

class TAcompanhamento;
class TBCotas;
class TBRegistro;
class TDBanco;

// Adds the correction to the present values of the days of the month inside
// the range (both ends included); true when any value changed place.
void CorrigirCotas(TBCotas &registro, double primeiroDia, double ultimoDia, double correcao);

class TCorrecaoEscalaCotas {
public:
    TCorrecaoEscalaCotas(TDBanco &banco, TAcompanhamento &acompanhamento);
    virtual ~TCorrecaoEscalaCotas();

    QList<TBSerieInfo> Series;  // the chosen stage series; their period is the run's months afterwards
    double PrimeiroDia = 0;
    double UltimoDia = 0;
    double Correcao = 0;  // cm

    // The whole run, closing lines included. Never raises.
    void Executar();

    // The identifiers of the months the last run stored again, in their
    // order: the window announces them, so that a list showing them takes
    // their new fingerprints.
    TVetorPersistenteID Gravados;

protected:
    // The records of a series over its period (overridable in tests).
    virtual std::vector<std::unique_ptr<TBRegistro>> LerRegistros(const TBSerieInfo &serie);

private:
    void Corrigir();

    TDBanco &m_banco;
    TAcompanhamento &m_acompanhamento;
};
