#pragma once
// Evaluator of arithmetic expressions over a list of numbered values ("@1" is the
// first), used by the editors' computation rules and the import column formulas,
// e.g. "(@1 + @2) * Cos(@3 * Pi / 180)".
//
// Grammar (blanks are ignored, case is not significant):
//   expressao = termo { ("+" | "-") termo }
//   termo     = fator { ("*" | "/") fator }
//   fator     = ["+" | "-"] primario
//   primario  = "(" expressao ")" | number | "@"n ["[" expressao "]"] | PI
//             | funcao "(" expressao ")" | IF "(" condicao ";" expressao ";" expressao ")"
//   condicao  = expressao ("=" | "<>" | "<" | ">" | "<=" | ">=") expressao
//   funcao    = ABS EXP LN SQR SQRT TAN COS SIN LOG10 LOG2 ROUND TRUNC
// Numbers use the decimal separator of the current locale. ROUND rounds halves to
// the even neighbour, TRUNC toward zero, angles are in radians. IF gives its
// second expression when the condition holds, else the third; arithmetic
// failures in the branch not taken are ignored, so IF(@2 <> 0; @1 / @2; 0) is
// safe. The bracketed index after a variable is checked but selects nothing.
//
// A malformed expression raises EBDadoInvalido whose message ends with
// " Position <n> of expression <text>)." (n counted from 1 in the text without
// blanks, in upper case). Division by zero, a logarithm of a number that is not
// positive, the root of a negative number and overflow raise EBPontoFlutuante
// (core/ErrosPontoFlutuante.h), without position. Text after a complete
// expression is refused, and nesting is limited to PROFUNDIDADE_MAXIMA_AVALIADOR
// levels.

#include "core/Constantes.h"
#include "core/Vetores.h"

#include <QString>

inline constexpr int PROFUNDIDADE_MAXIMA_AVALIADOR = 200;

// Value of the expression. With `checarNulos`, when any value equals `valorNulo`
// the result is `valorNulo` at once (the expression is not read).
double Avaliar(const QString &expressao, const TVetorFloat &valores, double valorNulo = NULO_REAL,
               bool checarNulos = false);

// As Avaliar, but a failure gives `valorNulo` and its message in `mensagem`
// (empty on success).
double AvaliarSeguro(const QString &expressao, const TVetorFloat &valores, double valorNulo,
                     bool checarNulos, QString &mensagem);
