#include "core/NumerosC.h"

#include <clocale>
#include <locale.h>

namespace {

// The C locale, made once and kept for the life of the process (a thread may
// still be using it while the process ends).
locale_t LocaleC()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return c;
}

} // namespace

TNumerosComPonto::TNumerosComPonto()
{
    if (const locale_t c = LocaleC())
        m_anterior = uselocale(c);
}

TNumerosComPonto::~TNumerosComPonto()
{
    if (m_anterior)
        uselocale(static_cast<locale_t>(m_anterior));
}

void FixarNumerosC()
{
    std::setlocale(LC_NUMERIC, "C");
}
