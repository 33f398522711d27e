#pragma once
// The C library's locale of the process as a Brazilian machine has it: every
// category from pt_BR.UTF-8, LC_NUMERIC included, so that printf writes
// "0,5" on every thread that does not take a locale of its own (the program's
// main() puts LC_NUMERIC back to "C"; a writer must not depend on that). Put
// back on every exit path.

#include <clocale>
#include <cstdio>
#include <string>

// "0.5" or "0,5": how the C library prints a number on this thread now.
inline std::string MeioPeloC()
{
    char texto[16];
    std::snprintf(texto, sizeof texto, "%.1f", 0.5);
    return texto;
}

class TLocaleCBrasil {
public:
    TLocaleCBrasil() : m_anterior(std::setlocale(LC_ALL, nullptr))
    {
        Gerado = std::setlocale(LC_ALL, "pt_BR.UTF-8") != nullptr;
    }
    ~TLocaleCBrasil() { std::setlocale(LC_ALL, m_anterior.c_str()); }
    TLocaleCBrasil(const TLocaleCBrasil &) = delete;
    TLocaleCBrasil &operator=(const TLocaleCBrasil &) = delete;

    // False when the locale is not generated on this machine
    // (tools/install-deps.sh generates it).
    bool Gerado = false;

private:
    const std::string m_anterior;
};
