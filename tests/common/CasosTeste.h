#pragma once
// The name of a case of a table, for SCOPED_TRACE in the loop that runs the
// table: a failure then says which row it came from.

#include <iterator>
#include <string>

template <class Tabela, class Caso>
std::string NumeroCaso(const Tabela &casos, const Caso &caso)
{
    return "caso " + std::to_string(&caso - &*std::begin(casos));
}
