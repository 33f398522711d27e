#pragma once
// The place in the source of a call (file and line), taken as a default
// argument: std::source_location where the standard library offers it, and
// the same from the compiler's builtins where it does not (clang before 15
// over libstdc++, which the fuzzing build uses).

#include <source_location>

#if defined(__cpp_lib_source_location)
using TOrigemFonte = std::source_location;
#else
class TOrigemFonte {
public:
    static constexpr TOrigemFonte current(const char *arquivo = __builtin_FILE(), unsigned linha = __builtin_LINE()) noexcept
    {
        TOrigemFonte o;
        o.m_arquivo = arquivo;
        o.m_linha = linha;
        return o;
    }
    constexpr const char *file_name() const noexcept { return m_arquivo; }
    constexpr unsigned line() const noexcept { return m_linha; }

private:
    const char *m_arquivo = "";
    unsigned m_linha = 0;
};
#endif
