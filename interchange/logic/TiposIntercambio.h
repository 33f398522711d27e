#pragma once
// The kinds an interchange file holds, in the order they are imported (the
// catalogues and stations before the records that name them).

#include "core/Constantes.h"

#include <QList>

const QList<TTipoRegistro> &TiposRegistroIntercambio();
