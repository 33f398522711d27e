#pragma once
#include <initializer_list>

// True when `valor` is one of `conjunto`: Em(tipo, {tpaEstacao, tpaBacia}).
inline bool Em(int valor, std::initializer_list<int> conjunto)
{
    for (int v : conjunto)
        if (v == valor)
            return true;
    return false;
}
