#pragma once
// A global (or any object that outlives the test) set for the length of a
// scope and put back on every exit of it (a failed ASSERT_*, an exception).

#include <utility>

template <class T>
class TValorGuardado {
public:
    TValorGuardado(T &valor, T novo) : m_valor(valor), m_anterior(std::exchange(valor, std::move(novo))) {}
    ~TValorGuardado() { m_valor = std::move(m_anterior); }
    TValorGuardado(const TValorGuardado &) = delete;
    TValorGuardado &operator=(const TValorGuardado &) = delete;

private:
    T &m_valor;
    T m_anterior;
};
