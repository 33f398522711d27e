#pragma once
// Failures of real arithmetic: C++ raises nothing on a division by zero, a
// logarithm or root of a negative number or an overflow, so the numeric routines
// check their results and raise these, with the messages users know.

#include "core/Excecoes.h"

class EBPontoFlutuante : public EBExcecao {
public:
    using EBExcecao::EBExcecao;
};

inline QString MensagemDivisaoPorZero() { return QStringLiteral("Floating point division by zero"); }
inline QString MensagemOperacaoInvalida() { return QStringLiteral("Invalid floating point operation"); }
inline QString MensagemEstouro() { return QStringLiteral("Floating point overflow"); }

[[noreturn]] inline void FalhaDivisaoPorZero() { throw EBPontoFlutuante(MensagemDivisaoPorZero()); }
[[noreturn]] inline void FalhaOperacaoInvalida() { throw EBPontoFlutuante(MensagemOperacaoInvalida()); }
[[noreturn]] inline void FalhaEstouro() { throw EBPontoFlutuante(MensagemEstouro()); }
