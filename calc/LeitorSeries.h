#pragma once
// Where the series vectors read stored records from. By default the storage
// object of the kind on the application-wide connection (its period query);
// tests and tools may put another reader in its place.

#include "core/SerieInfo.h"
#include "data/DArmazenador.h"

#include <functional>
#include <memory>

// The records of one series of the given kind over the series' period, in
// date order (then by hour), area and level of the series, neither temporary
// nor removed. A storage failure raises the data layer's exception.
using TBLeitorPeriodo = std::function<TListaRegistros(int tipoRegistro, const TBSerieInfo &serie)>;

// Replaces the reader; an empty function restores the default.
void DefinirLeitorPeriodo(TBLeitorPeriodo leitor);
// Reads through the current reader. The kind given wins over the series' own.
TListaRegistros LerPeriodoSerie(int tipoRegistro, const TBSerieInfo &serie);
// The discharge summaries of the series' station and level over its period,
// from the folder (area) given, through the current reader.
TListaRegistros LerResumosDescargaSerie(const TBSerieInfo &serie, int pasta);

// The record r holds when it is of kind R; null otherwise.
template <typename R>
const R *SeFor(const std::unique_ptr<TBRegistro> &r)
{
    return dynamic_cast<const R *>(r.get());
}

// Hour and minute of a reading time as a fraction of a day (seconds dropped); 0 for none.
double HoraMinuto(double hora);
