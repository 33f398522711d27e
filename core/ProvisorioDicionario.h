#pragma once
// TEMPORARY stand-in for the few dictionary look-ups and display formats that
// the query items and series descriptions need, until the data dictionary and
// the value formatters are on main. Holds only the items those classes read.
// Remove this file when core/MetaDados.h and core/Conversoes.h arrive.

#include <QString>

#include "core/Vetores.h"

namespace provisorio {

inline constexpr int tdaBool = 3;
inline constexpr int tdaEnum = 4;

// Type, codes and names of an item; false when the stand-in lacks it.
bool ListasDoDado(int dadoID, int &tipoDado, TVetorInt &valores, TVetorStr &nomes);
QString FormatoDoDado(int dadoID);
QString FormatarData(const QString &formato, double data);
QString FormatarReal(const QString &formato, double valor);

} // namespace provisorio

namespace provisorio {
// Rows of the "D" lines of an embedded tab-separated table (the cells after
// the "D", each trimmed).
TMatrizStr LerTabelaRecurso(const QString &recurso);
} // namespace provisorio
