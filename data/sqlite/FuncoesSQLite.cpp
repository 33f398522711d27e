/*
 * Replaces SQLite's lower() and LIKE on a connection and adds TEXTO_NUMERO. Text passes through
 * one decoder that turns UTF-8 into lower-case code points, so pattern, text and escape character
 * are folded alike before they are compared. LIKE then works in two stages: the pattern is
 * compiled into a list of pieces, and a matcher walks that list against the decoded text. The
 * QString functions near the end use the same folding, matcher and number writer without needing a
 * connection. The SQL callbacks keep their working buffers thread_local, so their contents last
 * only until the next call on the same thread.
 */
#include "data/sqlite/FuncoesSQLite.h"

#include <QList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sqlite3.h>
#include <system_error>
#include <vector>

namespace {

// One element of a LIKE pattern.
struct TPeca {
    enum { Literal, Um, Qualquer } Tipo;
    // Read for a Literal alone; the wildcards carry 0.
    char32_t Letra = 0;
};
using TPadrao = std::vector<TPeca>;

// ASCII is folded by arithmetic, "A" (65) + 32 = "a" (97), and skips Qt's lookup. The rest uses
// the simple mapping, one code point to one, so folding keeps the number of characters that "_"
// counts.
char32_t Minuscula(char32_t c) { return c < 0x80 ? ((c >= U'A' && c <= U'Z') ? c + 32 : c) : QChar::toLower(c); }

// The characters of a UTF-8 text in lower case (a malformed byte as U+FFFD).
void DecodificarMinusculas(const unsigned char *t, int n, std::vector<char32_t> &r)
{
    r.clear();
    for (int i = 0; i < n;) {
        const unsigned char b = t[i];
        char32_t c = 0xFFFD;
        int tam = 1;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0 && i + 1 < n) {
            c = char32_t(b & 0x1F) << 6 | (t[i + 1] & 0x3F);
            tam = 2;
        } else if ((b & 0xF0) == 0xE0 && i + 2 < n) {
            c = char32_t(b & 0x0F) << 12 | char32_t(t[i + 1] & 0x3F) << 6 | (t[i + 2] & 0x3F);
            tam = 3;
        } else if ((b & 0xF8) == 0xF0 && i + 3 < n) {
            c = char32_t(b & 0x07) << 18 | char32_t(t[i + 1] & 0x3F) << 12 | char32_t(t[i + 2] & 0x3F) << 6
                | (t[i + 3] & 0x3F);
            tam = 4;
        }
        r.push_back(Minuscula(c));
        i += tam;
    }
}

// Appends the UTF-8 form of a character.
void AcrescentarUtf8(std::string &r, char32_t c)
{
    // The reverse of the decoder: 0xE3 ("ã") is below 0x800 and becomes C3 A3.
    if (c < 0x80) {
        r += char(c);
    } else if (c < 0x800) {
        r += char(0xC0 | (c >> 6));
        r += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        r += char(0xE0 | (c >> 12));
        r += char(0x80 | ((c >> 6) & 0x3F));
        r += char(0x80 | (c & 0x3F));
    } else {
        r += char(0xF0 | (c >> 18));
        r += char(0x80 | ((c >> 12) & 0x3F));
        r += char(0x80 | ((c >> 6) & 0x3F));
        r += char(0x80 | (c & 0x3F));
    }
}

void FuncaoLower(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // Both buffers keep their capacity from row to row, which saves an allocation per call.
    thread_local std::vector<char32_t> letras;
    thread_local std::string r;
    DecodificarMinusculas(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]), letras);
    r.clear();
    for (char32_t c : letras)
        AcrescentarUtf8(r, c);
    // SQLite must take its own copy, because the next row overwrites r.
    sqlite3_result_text(ctx, r.data(), int(r.size()), SQLITE_TRANSIENT);
}

// The server's text of a double into buf; returns its length.
int EscreverNumero(double valor, char *buf, size_t tamanho)
{
    // No terminator is written, so callers must use the returned length.
    const auto copiar = [&](const char *t) {
        const size_t n = std::strlen(t);
        std::memcpy(buf, t, n);
        return int(n);
    };
    if (std::isnan(valor))
        return copiar("NaN");
    if (std::isinf(valor))
        return copiar(valor > 0 ? "Infinity" : "-Infinity");
    // -0.0 compares equal to 0.0, so the sign has to come from the sign bit.
    if (valor == 0.0)
        return copiar(std::signbit(valor) ? "-0" : "0");
    // The shortest digits in exponent form tell the decimal exponent; the
    // server writes plain digits for exponents from -4 to 14.
    auto r = std::to_chars(buf, buf + tamanho, valor, std::chars_format::scientific);
    // For 0.00001 buf holds "1e-05": the exponent read is -5 and that text is the answer. For 1500
    // it holds "1.5e+03": the exponent is 3, so buf is written again as "1500".
    const char *e = std::find(buf, r.ptr, 'e');
    int expoente = 0;
    const char *inicio = e + 1 < r.ptr && e[1] == '+' ? e + 2 : e + 1;  // from_chars takes no "+"
    std::from_chars(inicio, r.ptr, expoente);
    if (expoente < -4 || expoente >= 15)
        return int(r.ptr - buf);
    r = std::to_chars(buf, buf + tamanho, valor, std::chars_format::fixed);
    return int(r.ptr - buf);
}

void FuncaoTextoNumero(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    char buf[400];  // the fixed form of a double below 1e15 is far shorter
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    // Integers do not go through double, which would lose digits above 2^53.
    case SQLITE_INTEGER: {
        const auto r = std::to_chars(buf, buf + sizeof buf, sqlite3_value_int64(argv[0]));
        sqlite3_result_text(ctx, buf, int(r.ptr - buf), SQLITE_TRANSIENT);
        return;
    }
    case SQLITE_FLOAT:
        sqlite3_result_text(ctx, buf, EscreverNumero(sqlite3_value_double(argv[0]), buf, sizeof buf),
                            SQLITE_TRANSIENT);
        return;
    default: sqlite3_result_value(ctx, argv[0]); return;
    }
}

// Turns a folded pattern into pieces, so the matcher need not know about escapes. The escape test
// comes before the wildcards: with "\" as escape, "5\%%" becomes the literals "5" and "%" followed
// by one Qualquer. An escape at the very end has nothing to protect and stands for itself.
TPadrao CompilarPadrao(const std::vector<char32_t> &p, char32_t escape)
{
    TPadrao pecas;
    pecas.reserve(p.size());
    for (size_t i = 0; i < p.size(); ++i) {
        const char32_t c = p[i];
        if (c == escape && i + 1 < p.size())
            pecas.push_back({TPeca::Literal, p[++i]});
        else if (c == U'%')
            pecas.push_back({TPeca::Qualquer, 0});
        else if (c == U'_')
            pecas.push_back({TPeca::Um, 0});
        else
            pecas.push_back({TPeca::Literal, c});
    }
    return pecas;
}

// True when the pieces cover the whole text. Going back to the last "%" is enough, since an
// earlier one could gain nothing by taking more. With "%ab" on "aab", "a" matches at 0, "b" fails
// at 1, so marca moves to 1 and "ab" matches from there.
bool Combina(const TPadrao &pecas, const std::vector<char32_t> &t)
{
    // Greedy matching that goes back to the last "%" on a mismatch.
    size_t i = 0, j = 0, marca = 0;
    ptrdiff_t estrela = -1;
    while (j < t.size()) {
        if (i < pecas.size() && pecas[i].Tipo == TPeca::Qualquer) {
            estrela = ptrdiff_t(i++);
            marca = j;
        } else if (i < pecas.size() && (pecas[i].Tipo == TPeca::Um || pecas[i].Letra == t[j])) {
            ++i;
            ++j;
        } else if (estrela >= 0) {
            // Retry just after the "%", letting it swallow one more character. marca grows on each
            // retry, so the loop ends.
            i = size_t(estrela) + 1;
            j = ++marca;
        } else {
            return false;
        }
    }
    // The text is used up, so what remains of the pattern must be "%" alone, which accepts
    // nothing: "abc%" matches "abc".
    while (i < pecas.size() && pecas[i].Tipo == TPeca::Qualquer)
        ++i;
    return i == pecas.size();
}

void FuncaoLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // X LIKE Y calls like(Y, X): the pattern comes first.
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    thread_local std::vector<char32_t> texto;
    // A value the decoder cannot produce, so no pattern character equals it.
    char32_t escape = char32_t(-1);
    if (argc == 3) {
        // The escape is folded like the pattern; otherwise ESCAPE 'X' would not be found in a
        // pattern whose "X" has become "x". Its length is counted in characters, not bytes.
        DecodificarMinusculas(sqlite3_value_text(argv[2]), sqlite3_value_bytes(argv[2]), texto);
        if (texto.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = texto.front();
    }
    // The pattern is compiled once per statement while it stays the same.
    auto *padrao = static_cast<TPadrao *>(sqlite3_get_auxdata(ctx, 0));
    if (!padrao) {
        DecodificarMinusculas(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]), texto);
        padrao = new TPadrao(CompilarPadrao(texto, escape));
        sqlite3_set_auxdata(ctx, 0, padrao, [](void *p) { delete static_cast<TPadrao *>(p); });
        // Asked for again because SQLite may run the deleter at once when it cannot keep the data,
        // which would leave padrao dangling.
        padrao = static_cast<TPadrao *>(sqlite3_get_auxdata(ctx, 0));
        if (!padrao) {  // not kept (out of memory): compile again for this row
            thread_local TPadrao local;
            // texto still holds the decoded pattern here; the row's own text replaces it further
            // down.
            local = CompilarPadrao(texto, escape);
            padrao = &local;
        }
    }
    DecodificarMinusculas(sqlite3_value_text(argv[1]), sqlite3_value_bytes(argv[1]), texto);
    sqlite3_result_int(ctx, Combina(*padrao, texto) ? 1 : 0);
}

} // namespace

// Surrogate pairs are joined before folding, so letters beyond U+FFFF are folded as well, and
// split again when written. A lone surrogate is handled as a character by itself.
QString MinusculasUnicode(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = texto.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && texto.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(texto.at(i).unicode(), texto.at(i + 1).unicode());
            ++i;
        }
        const char32_t m = QChar::toLower(c);
        if (QChar::requiresSurrogates(m)) {
            r += QChar(QChar::highSurrogate(m));
            r += QChar(QChar::lowSurrogate(m));
        } else {
            r += QChar(char16_t(m));
        }
    }
    return r;
}

QString TextoNumeroServidor(double valor)
{
    char buf[400];
    // The digits are plain ASCII, and buf is filled while the arguments are evaluated, before
    // fromLatin1 reads it.
    return QString::fromLatin1(buf, EscreverNumero(valor, buf, sizeof buf));
}

bool CombinaLike(const QString &padrao, const QString &texto, QChar escape)
{
    std::vector<char32_t> p, t;
    const QByteArray pu = padrao.toUtf8(), tu = texto.toUtf8();
    DecodificarMinusculas(reinterpret_cast<const unsigned char *>(pu.constData()), int(pu.size()), p);
    DecodificarMinusculas(reinterpret_cast<const unsigned char *>(tu.constData()), int(tu.size()), t);
    // The pattern is compiled on every call, with nothing kept between calls. The escape is a
    // single UTF-16 unit, so a character beyond U+FFFF cannot serve.
    return Combina(CompilarPadrao(p, escape.isNull() ? char32_t(-1) : Minuscula(escape.unicode())), t);
}

bool RegistrarFuncoesSQLite(sqlite3 *handle)
{
    if (!handle)
        return false;
    // DETERMINISTIC lets SQLite reuse the result for equal arguments; INNOCUOUS keeps the
    // functions usable from views and triggers when trusted_schema is off.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    bool ok = sqlite3_create_function(handle, "lower", 1, flags, nullptr, FuncaoLower, nullptr, nullptr) == SQLITE_OK;
    // The call stands before "&& ok", so one refusal does not stop the remaining registrations.
    // LIKE needs one per argument count: two, and three with ESCAPE.
    ok = sqlite3_create_function(handle, "like", 2, flags, nullptr, FuncaoLike, nullptr, nullptr) == SQLITE_OK && ok;
    ok = sqlite3_create_function(handle, "like", 3, flags, nullptr, FuncaoLike, nullptr, nullptr) == SQLITE_OK && ok;
    ok = sqlite3_create_function(handle, "TEXTO_NUMERO", 1, flags, nullptr, FuncaoTextoNumero, nullptr, nullptr)
            == SQLITE_OK
        && ok;
    return ok;
}
