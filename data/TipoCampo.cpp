#include "data/TipoCampo.h"

#include <charconv>
#include <cstring>

#include <QtGlobal>

double ArredondarSimplesDecimal(double valor)
{
    const float f = float(valor);
    // A series holds few distinct readings, each read and written many times:
    // the last results are kept (by the value's bits) instead of writing and
    // parsing the shortest text again.
    struct TEntrada {
        double De;
        double Para;
    };
    thread_local TEntrada ultimos[512] = {};  // 0 never comes here (a single holds it)
    quint64 bits;
    std::memcpy(&bits, &valor, sizeof bits);
    TEntrada &e = ultimos[(bits * 0x9E3779B97F4A7C15ull) >> 55];
    if (e.De == valor)
        return e.Para;
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    double d = valor;
    std::from_chars(buf, r.ptr, d);
    e = TEntrada{valor, d};
    return d;
}
