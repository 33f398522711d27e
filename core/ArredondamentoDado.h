#pragma once
// The number a data item shows for a value: what its display text
// (TBMetaDado::Formatar) reads back as. A figure computed from typed values is
// kept as this number, so what is stored is what the screen shows.

// Reals and integers rounded to the item's format as the display rounds
// them (ArredondarNumero of core/Formatos.h; the general form without a
// format); a null value and the other types come back unchanged. Raises
// EBDadoDesconhecido for an item the process-wide dictionary does not hold.
double ArredondarDado(int dadoID, double valor);
