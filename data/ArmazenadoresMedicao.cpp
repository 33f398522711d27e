/*
 * Fills the storage factory for the series kinds: Registrar wraps a class in a captureless lambda
 * that builds it on the database it is given, and one call_once runs the whole set.
 */
#include "data/ArmazenadoresMedicao.h"

#include "data/DBanco.h"
#include "data/DSeriesDiarias.h"

#include <mutex>

namespace {

// The compiler does not check that C belongs to tipo, so each pair below must be matched by hand.
template <class C>
void Registrar(TTipoRegistro tipo)
{
    TDBanco::RegistrarArmazenador(tipo, [](TDBanco &b) -> std::unique_ptr<TDRegistro> { return std::make_unique<C>(b); });
}

} // namespace

void RegistrarArmazenadoresMedicao()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        Registrar<TDCotas>(tregCotas);
        Registrar<TDVazoes>(tregVazoes);
        Registrar<TDChuvas>(tregChuvas);
        Registrar<TDClima>(tregClima);
        Registrar<TDUniaoCotas>(tregUniaoCotas);
        Registrar<TDUniaoVazoes>(tregUniaoVazoes);
        Registrar<TDUniaoChuvas>(tregUniaoChuvas);
    });
}
