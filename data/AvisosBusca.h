#pragma once
// What the station checks tell besides their messages: what to do when a
// station does not operate a record's kind of measurement. (The finders'
// warnings of a step that must not take the keys typed after it are
// gathered by TAvisosSemCaixa, data/BuscasRegistro.h.)

#include <QString>

class TBRegistro;

// What to do when the station does not operate the record's kind of
// measurement: the period of the station editor that the record needs, and
// that typing its start ticks the box; empty for a kind with no such rule.
// ChecarEstacao adds it as a second line of its box (never to a memo) after
// "Tipo de medição incompatível com a estação." and "Tipo de registro
// incompatível com a estação.".
QString DicaCompatibilidade(const TBRegistro &registro);
