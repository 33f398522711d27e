#pragma once
// Replacing a process-wide connection object: the new object is connected
// first; only when that succeeds does it take the place of the old one, which
// is freed. A failed connection frees the new object and keeps the old one.

#include "core/Excecoes.h"

#include <memory>

// `conectar(objeto)` raises a TExcecao-family exception when it fails; other
// exceptions pass through (the new object is freed on every exit).
template <class T, class Conectar>
bool TrocarConexao(std::unique_ptr<T> &atual, std::unique_ptr<T> nova, Conectar conectar)
{
    try {
        conectar(*nova);
    } catch (const TExcecao &) {
        return false;
    }
    atual = std::move(nova);
    return true;
}
