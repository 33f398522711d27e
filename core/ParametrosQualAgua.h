#pragma once
// The 137 water-quality parameters in the order of their codes of the older
// interchange layout (code k is the k-th entry, the first is code 1). The
// upgrade statements of older interchange files and the agency text file's
// water-quality record both number the parameters this way.

#include <QStringList>

inline constexpr int NUM_PARAMETROS_QUALAGUA_CODIGO = 137;

// Column of `QualAgua` that receives parameter code k, for k in this order.
const QStringList &ParametrosQualAguaPorCodigo();
