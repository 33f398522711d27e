/*
 * Gives an SQLite connection its own lower() and LIKE, which fold case across Unicode, and
 * TEXTO_NUMERO, which writes a number as the server does. RegistrarFuncoesSQLite installs the
 * callbacks on one handle, so it must run on a connection before queries there rely on them. Each
 * callback turns its arguments into Qt values, hands them to a plain function and writes the
 * answer to the context. LIKE folds pattern and text with the same MinusculasUnicode that serves
 * lower(), so the two agree on case.
 */
#include "data/FuncoesSQLite.h"

#include <QList>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sqlite3.h>
#include <system_error>

namespace {

QString TextoDoValor(sqlite3_value *v)
{
    const auto *t = reinterpret_cast<const char *>(sqlite3_value_text(v));
    // The byte count is asked for after sqlite3_value_text, which may convert the value to UTF-8
    // and so change its length.
    return QString::fromUtf8(t, sqlite3_value_bytes(v));
}

void ResultadoTexto(sqlite3_context *ctx, const QString &texto)
{
    const QByteArray u = texto.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since u is gone when this returns.
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

void FuncaoLower(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // Without this test a null would come back as an empty text.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    ResultadoTexto(ctx, MinusculasUnicode(TextoDoValor(argv[0])));
}

void FuncaoLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // X LIKE Y calls like(Y, X): the pattern comes first.
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    QChar escape;
    if (argc == 3) {
        // Counted in code points, not UTF-16 units; one above 0xFFFF is refused too, as a QChar
        // cannot hold it.
        const QList<uint> e = TextoDoValor(argv[2]).toUcs4();
        if (e.size() != 1 || e.first() > 0xFFFF) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = QChar(char16_t(e.first()));
    }
    sqlite3_result_int(ctx, CombinaLike(TextoDoValor(argv[0]), TextoDoValor(argv[1]), escape) ? 1 : 0);
}

void FuncaoTextoNumero(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    // Integers never pass through a double, which would lose digits beyond 2^53.
    case SQLITE_INTEGER: ResultadoTexto(ctx, QString::number(sqlite3_value_int64(argv[0]))); return;
    case SQLITE_FLOAT: ResultadoTexto(ctx, TextoNumeroServidor(sqlite3_value_double(argv[0]))); return;
    default: sqlite3_result_value(ctx, argv[0]); return;
    }
}

// One element of a LIKE pattern.
struct TPeca {
    // Wildcards are told apart from letters here, so an escaped "%" can stay a Literal.
    enum { Literal, Um, Qualquer } Tipo;
    char32_t Letra = 0;
};

} // namespace

QString MinusculasUnicode(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = texto.at(i).unicode();
        // A surrogate pair is folded as one code point; an unpaired surrogate goes through alone.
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
    if (std::isnan(valor))
        return QStringLiteral("NaN");
    if (std::isinf(valor))
        return valor > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // -0.0 equals 0.0, so only the sign bit tells them apart.
    if (valor == 0.0)
        return std::signbit(valor) ? QStringLiteral("-0") : QStringLiteral("0");
    // The shortest digits in exponent form tell the decimal exponent; the
    // server writes plain digits for exponents from -4 to 14.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::scientific);
    const QString cientifico = QString::fromLatin1(buf, int(r.ptr - buf));
    const qsizetype e = cientifico.indexOf(QLatin1Char('e'));
    const int expoente = cientifico.mid(e + 1).toInt();
    // 123456 gives "1.23456e+05", exponent 5, and goes on to plain digits; 1e15 gives "1e+15" and
    // is returned as it is.
    if (expoente < -4 || expoente >= 15)
        return cientifico;
    r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::fixed);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

bool CombinaLike(const QString &padrao, const QString &texto, QChar escape)
{
    QList<TPeca> pecas;
    const QList<uint> p = MinusculasUnicode(padrao).toUcs4();
    // The pattern is already folded, so the escape must be too; -1 equals no code point and stands
    // for no escape.
    const char32_t esc = escape.isNull() ? char32_t(-1) : QChar::toLower(char32_t(escape.unicode()));
    for (qsizetype i = 0; i < p.size(); ++i) {
        const char32_t c = p.at(i);
        // Tested before the wildcards, so the character after an escape is taken literally; an
        // escape that ends the pattern is read as an ordinary character.
        if (c == esc && i + 1 < p.size())
            pecas.append({TPeca::Literal, char32_t(p.at(++i))});
        else if (c == U'%')
            pecas.append({TPeca::Qualquer, 0});
        else if (c == U'_')
            pecas.append({TPeca::Um, 0});
        else
            pecas.append({TPeca::Literal, c});
    }
    const QList<uint> t = MinusculasUnicode(texto).toUcs4();
    // Greedy matching that goes back to the last "%" on a mismatch.
    qsizetype i = 0, j = 0, estrela = -1, marca = 0;
    while (j < t.size()) {
        if (i < pecas.size() && pecas.at(i).Tipo == TPeca::Qualquer) {
            // The "%" first takes nothing; marca is where the text after it is tried.
            estrela = i++;
            marca = j;
        } else if (i < pecas.size()
                   && (pecas.at(i).Tipo == TPeca::Um || pecas.at(i).Letra == char32_t(t.at(j)))) {
            ++i;
            ++j;
        } else if (estrela >= 0) {
            // Lets the last "%" take one more character and retries. With "%ab" on "aab", "b"
            // fails against the second "a", marca goes from 0 to 1, and "ab" then matches.
            i = estrela + 1;
            j = ++marca;
        } else {
            return false;
        }
    }
    // The text is used up: a trailing "%" matches nothing, while any other piece left means no
    // match.
    while (i < pecas.size() && pecas.at(i).Tipo == TPeca::Qualquer)
        ++i;
    return i == pecas.size();
}

bool RegistrarFuncoesSQLite(sqlite3 *handle)
{
    if (!handle)
        return false;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    bool ok = sqlite3_create_function(handle, "lower", 1, flags, nullptr, FuncaoLower, nullptr, nullptr) == SQLITE_OK;
    // The call stands before "&& ok" so that it runs even after an earlier failure. SQLite tells
    // functions apart by argument count, so LIKE with ESCAPE needs the separate registration
    // below.
    ok = sqlite3_create_function(handle, "like", 2, flags, nullptr, FuncaoLike, nullptr, nullptr) == SQLITE_OK && ok;
    ok = sqlite3_create_function(handle, "like", 3, flags, nullptr, FuncaoLike, nullptr, nullptr) == SQLITE_OK && ok;
    ok = sqlite3_create_function(handle, "TEXTO_NUMERO", 1, flags, nullptr, FuncaoTextoNumero, nullptr, nullptr)
            == SQLITE_OK
        && ok;
    return ok;
}
