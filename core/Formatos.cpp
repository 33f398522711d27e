/*
 * Turns doubles into text for the user, both plain numbers and day numbers, by reading small
 * pattern languages. For numbers, Decompor gives 15 decimal digits, ArredondarDigitos rounds them
 * as characters, and Geral, Montar or a direct path in FormatarNumero writes them;
 * ArredondarNumero goes through the same rounding to give back a double. For dates,
 * FormatarDataHora checks the range, splits the value and lets Anexar walk the pattern, which
 * calls itself for composite tokens. Separators come from a per-thread cache that follows the
 * default locale, and recently parsed number patterns are kept per thread too.
 */
#include "core/Formatos.h"

#include "core/Datas.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

// ---------------------------------------------------------------------------
// Locale separators (cached per thread for the current default locale)
// ---------------------------------------------------------------------------

namespace {

// Takes the first character that is no letter, quote or blank, so "dd/MM/yyyy" gives "/". A
// separator of several characters is cut to its first sign: "d. M. yyyy" gives ".". When the
// format has none, the given default is returned.
QString primeiroSeparador(const QString &formato, const QString &padrao)
{
    for (QChar c : formato) {
        if (!c.isLetter() && c != QLatin1Char('\'') && !c.isSpace())
            return QString(c);
    }
    return padrao;
}

struct TCacheLocale {
    QLocale locale;
    TSeparadores sep;
    // Needed besides the locale test: a default-built QLocale already equals the current default,
    // so on the first call the comparison alone would pass and hand out empty separators.
    bool valido = false;
};

}  // namespace

// The reference points into storage of the calling thread and is rewritten in place by the next
// call that finds another default locale, so copy a text that must outlive a locale change.
const TSeparadores &SeparadoresLocais()
{
    thread_local TCacheLocale cache;
    // Built anew at each call, so that a change of the default locale while the program runs is
    // noticed here.
    const QLocale atual;
    if (!cache.valido || !(cache.locale == atual)) {
        cache.locale = atual;
        cache.sep.decimal = atual.decimalPoint();
        cache.sep.milhar = atual.groupSeparator();
        cache.sep.data = primeiroSeparador(atual.dateFormat(QLocale::ShortFormat), QStringLiteral("/"));
        cache.sep.hora = primeiroSeparador(atual.timeFormat(QLocale::ShortFormat), QStringLiteral(":"));
        cache.valido = true;
    }
    return cache.sep;
}

// ---------------------------------------------------------------------------
// Numbers
// ---------------------------------------------------------------------------

namespace {

// Up to 32 decimal digits on the stack (15 significant ones are ever used).
class TBufDigitos {
public:
    int size() const { return m_n; }
    bool isEmpty() const { return m_n == 0; }
    char back() const { return m_d[m_n - 1]; }
    // Like back(), this does not check the size; callers test isEmpty() first.
    void chop(int k) { m_n -= k; }
    void clear() { m_n = 0; }
    void truncate(int k) { m_n = std::min(m_n, k); }
    void append(char c) { if (m_n < CAPACIDADE) m_d[m_n++] = c; }
    void prepend(char c)
    {
        // A full buffer gives up its last digit, the least significant one, to make room for the
        // carry in front.
        if (m_n == CAPACIDADE)
            --m_n;
        std::memmove(m_d + 1, m_d, m_n);
        m_d[0] = c;
        ++m_n;
    }
    char &operator[](int i) { return m_d[i]; }
    char operator[](int i) const { return m_d[i]; }
    const char *constData() const { return m_d; }
    // A view with an explicit length: the buffer has no terminating zero, and the view lives only
    // as long as this object.
    operator QLatin1String() const { return QLatin1String(m_d, m_n); }

private:
    static constexpr int CAPACIDADE = 32;
    char m_d[CAPACIDADE];
    int m_n = 0;
};

// Decimal digits of a magnitude: value = 0.d1d2d3... x 10^ponto.
struct TDigitos {
    TBufDigitos dig;  // without trailing zeros; empty for zero
    // May be zero or negative: 1234.5 is "12345" with 4, 0.5 is "5" with 0, and 0.05 is "5" with
    // -1.
    int ponto = 0;   // digits before the decimal point
};

// The magnitude as 15 significant decimal digits.
TDigitos Decompor(double v)
{
    TDigitos r;
    v = std::fabs(v);
    if (v == 0.0)
        return r;
    char buf[40];
    // One digit before the point and 14 after it make 15 significant ones: 2.675 is written
    // 2.67500000000000e+00 and yields "2675" with ponto 1. A NaN or an infinity would print as
    // letters, so the callers turn them away before.
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    // d.dddddddddddddde[+-]xx
    const char *p = buf;
    const char *fim = res.ptr;
    TBufDigitos dig;
    while (p < fim && *p != 'e') {
        if (*p != '.')
            dig.append(*p);
        ++p;
    }
    // std::from_chars takes a minus sign but no plus, so the '+' of the exponent is skipped by
    // hand.
    int exp = 0;
    if (p < fim)
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), fim, exp);
    // Trailing zeros are cut so that the size tells how many digits matter; the writers fill the
    // missing places with '0' again.
    while (!dig.isEmpty() && dig.back() == '0')
        dig.chop(1);
    r.dig = dig;
    // The printed form has one digit before the point and the stored form has none, hence one
    // more: e+03 becomes ponto 4.
    r.ponto = exp + 1;
    return r;
}

// Keeps `manter` leading digits, rounding half away from zero.
void ArredondarDigitos(TDigitos &d, int manter)
{
    if (manter >= d.dig.size())
        return;
    // The cut falls at least one place before the first digit, so the value is under a tenth of
    // the last unit kept and becomes zero: 0.0009 with two decimals has ponto -3 and manter -1.
    if (manter < 0) {
        d.dig.clear();
        d.ponto = 0;
        return;
    }
    // One digit decides, since the sign is held apart and a half goes up. manter may be 0: 0.005
    // with two decimals has ponto -2, drops its '5' and rounds up from an empty buffer to 0.01.
    const bool sobe = d.dig[manter] >= '5';
    d.dig.truncate(manter);
    if (sobe) {
        // The carry runs back through the nines: 9.996 to two decimals keeps "999", which turns to
        // "000". With no digit left to raise, a '1' goes in front and ponto grows from 1 to 2,
        // which reads 10 once the zeros are cut.
        int i = manter - 1;
        while (i >= 0 && d.dig[i] == '9') {
            d.dig[i] = '0';
            --i;
        }
        if (i >= 0) {
            d.dig[i] = static_cast<char>(d.dig[i] + 1);
        } else {
            d.dig.prepend('1');
            ++d.ponto;
        }
    }
    while (!d.dig.isEmpty() && d.dig.back() == '0')
        d.dig.chop(1);
    // Zero has a single form, no digits and ponto 0, so that DigitosInteiros yields no whole
    // digits for it beyond the minimum.
    if (d.dig.isEmpty())
        d.ponto = 0;
}

// Splits a pattern at ';' outside quotes.
QStringList Secoes(const QString &padrao)
{
    // The quotes stay in the section text because Analisar and Montar read them again. The list
    // has at least one item, even for an empty pattern, and an unclosed quote takes in the rest
    // with its semicolons.
    QStringList r;
    QString atual;
    QChar aspas;
    for (QChar c : padrao) {
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aspas = c;
        } else if (c == QLatin1Char(';')) {
            r << atual;
            atual.clear();
            continue;
        }
        atual += c;
    }
    r << atual;
    return r;
}

// What a section asks for.
struct TSecao {
    // As an example, "#,##0.0#" gives inteiros 4, primeiroZero 3, decimais 2, ultimoZero 1 and
    // milhar: at least 4 - 3 = 1 whole digit and 1 decimal are shown.
    int inteiros = 0;       // digit places before the decimal point
    int primeiroZero = -1;  // index among them of the first '0'
    int decimais = 0;       // digit places after the decimal point
    int ultimoZero = 0;     // count of decimal places up to the last '0'
    bool milhar = false;
    bool cientifico = false;
};

// An E with no sign after it is plain text. The length test comes before s[i + 1] is read, and
// Montar counts on it when it reads the sign.
bool EhExpoente(const QString &s, int i)
{
    return (s[i] == QLatin1Char('E') || s[i] == QLatin1Char('e')) && i + 1 < s.size()
           && (s[i + 1] == QLatin1Char('+') || s[i + 1] == QLatin1Char('-'));
}

// Only counts the places; Montar walks the same text again to write it, so the two must agree on
// what a quote, a digit place and an exponent are.
TSecao Analisar(const QString &s)
{
    TSecao a;
    bool aposPonto = false;
    QChar aspas;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aspas = c;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (aposPonto) {
                ++a.decimais;
                if (c == QLatin1Char('0'))
                    a.ultimoZero = a.decimais;
            } else {
                if (c == QLatin1Char('0') && a.primeiroZero < 0)
                    a.primeiroZero = a.inteiros;
                ++a.inteiros;
            }
        } else if (c == QLatin1Char('.')) {
            aposPonto = true;
        } else if (c == QLatin1Char(',')) {
            if (!aposPonto)
                a.milhar = true;
        } else if (EhExpoente(s, i)) {
            // The zeros after the exponent are its own width and must not be counted as decimals,
            // so the reading stops here.
            a.cientifico = true;
            break;
        }
    }
    return a;
}

QString Geral(double v, const TSeparadores &sep)
{
    TDigitos d = Decompor(v);
    if (d.dig.isEmpty())
        return QStringLiteral("0");
    QString r;
    if (v < 0)
        r += QLatin1Char('-');
    const int n = d.dig.size();
    // ponto is one more than the power of ten, so above 15 means 1E15 and up. 0.0001 has ponto -3
    // and is written out; 0.00001 has -4 and becomes 1E-5.
    if (d.ponto > 15 || d.ponto < -3) {
        r += QLatin1Char(d.dig[0]);
        if (n > 1) {
            r += sep.decimal;
            r += QLatin1String(d.dig.constData() + 1, n - 1);
        }
        const int e = d.ponto - 1;
        r += QLatin1Char('E');
        r += QString::number(e);
        return r;
    }
    if (d.ponto <= 0) {
        r += QLatin1Char('0');
        r += sep.decimal;
        r += QString(-d.ponto, QLatin1Char('0'));
        r += QLatin1String(d.dig);
        return r;
    }
    // The zeros cut by Decompor are put back: 1200 is stored as "12" with ponto 4.
    for (int i = 0; i < d.ponto; ++i)
        r += QLatin1Char(i < n ? d.dig[i] : '0');
    if (n > d.ponto) {
        r += sep.decimal;
        r += QLatin1String(d.dig.constData() + d.ponto, n - d.ponto);
    }
    return r;
}

// Emits the section with the whole and decimal digits already decided.
QString Montar(const QString &s, const TSecao &a, const QString &inteiro, const QString &fracao,
               const QString &expoente, bool negativo, const TSeparadores &sep)
{
    // Lays the ready digits over the places of the section. The minus goes before everything, even
    // literal text that opens the pattern.
    QString r;
    if (negativo)
        r += QLatin1Char('-');
    const int n = inteiro.size();
    const int P = a.inteiros;
    int k = 0;  // whole digit place
    int j = 0;  // decimal digit place
    bool aposPonto = false;
    bool inteiroFeito = false;
    // resto counts the digits still to come, so grouping depends on the number and not on where
    // the comma stands: 1234567 gets a separator after the 1 (6 left) and after the 4 (3 left).
    auto emitirDigito = [&](int i) {
        r += inteiro[i];
        const int resto = n - 1 - i;
        if (a.milhar && resto > 0 && resto % 3 == 0)
            r += sep.milhar;
    };
    // Called at the point, at the exponent and at the end; the flag keeps the digits from being
    // written twice. A zero section of pure text shows only that text, since zero brings no whole
    // digits there.
    auto terminarInteiro = [&]() {
        // A pattern with no whole digit place still shows the whole digits.
        if (!inteiroFeito && P == 0)
            for (int i = 0; i < n; ++i)
                emitirDigito(i);
        inteiroFeito = true;
    };
    QChar aspas;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
            else
                r += c;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aspas = c;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (aposPonto) {
                // fracao has already lost its optional trailing zeros, so the places beyond it
                // write nothing.
                if (j < fracao.size())
                    r += fracao[j];
                ++j;
            } else if (k < P) {
                // Places beyond those counted (after an exponent) show nothing.
                if (n > P) {
                    // With more digits than places, the first place writes the surplus too, so
                    // none is lost. "00-00" with 12345 has n - P = 1, writes "12" at the first
                    // place and gives 123-45.
                    if (k == 0)
                        for (int d = 0; d <= n - P; ++d)
                            emitirDigito(d);
                    else
                        emitirDigito(n - P + k);
                } else if (k >= P - n) {
                    // With fewer digits than places, the leading P - n places stay empty. "#000"
                    // with 7 receives "007", so its first place writes nothing.
                    emitirDigito(k - (P - n));
                }
                ++k;
                if (k == P)
                    inteiroFeito = true;
            }
        } else if (c == QLatin1Char('.')) {
            if (!aposPonto) {
                terminarInteiro();
                aposPonto = true;
                if (!fracao.isEmpty())
                    r += sep.decimal;
            }
        } else if (c == QLatin1Char(',')) {
            // thousands flag, or nothing after the point
        } else if (EhExpoente(s, i)) {
            terminarInteiro();
            r += c;
            const bool sempreSinal = s[i + 1] == QLatin1Char('+');
            // Passes the E and its sign, then the width digits; the step back after the loop lets
            // the outer ++i land on the next character.
            i += 2;
            int minimo = 0;
            while (i < s.size() && (s[i] == QLatin1Char('0') || s[i] == QLatin1Char('#'))) {
                if (s[i] == QLatin1Char('0'))
                    ++minimo;
                ++i;
            }
            --i;
            // The sign is taken off before padding so that the zeros go after it: -5 with two
            // zeros gives -05.
            const bool expNeg = expoente.startsWith(QLatin1Char('-'));
            QString num = expNeg ? expoente.mid(1) : expoente;
            if (num.size() < minimo)
                num = QString(minimo - num.size(), QLatin1Char('0')) + num;
            if (expNeg)
                r += QLatin1Char('-');
            else if (sempreSinal)
                r += QLatin1Char('+');
            r += num;
        } else {
            r += c;
        }
    }
    terminarInteiro();
    return r;
}

// No digit comes out when ponto is zero or negative, so 0.5 shows only the zeros asked for by
// minimo: one with "0.00", none with "#.00".
QString DigitosInteiros(const TDigitos &d, int minimo)
{
    QString r;
    for (int i = 0; i < d.ponto; ++i)
        r += QLatin1Char(i < d.dig.size() ? d.dig[i] : '0');
    if (r.size() < minimo)
        r = QString(minimo - r.size(), QLatin1Char('0')) + r;
    return r;
}

// Places outside the stored digits read as '0': 0.05 has ponto -1, so its first decimal is pos -1
// and its second is the '5'. Trailing zeros are then cut, but not below minimo: 1.5 with "0.0##"
// goes from "500" to "5".
QString DigitosDecimais(const TDigitos &d, int decimais, int minimo)
{
    QString r;
    for (int i = 0; i < decimais; ++i) {
        const int pos = d.ponto + i;
        r += QLatin1Char(pos >= 0 && pos < d.dig.size() ? d.dig[pos] : '0');
    }
    int fim = r.size();
    while (fim > minimo && r[fim - 1] == QLatin1Char('0'))
        --fim;
    r.truncate(fim);
    return r;
}

}  // namespace

QString DoisDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString FormatarNumero(const QString &padrao, double valor)
{
    if (std::isnan(valor))
        return QStringLiteral("NAN");
    if (std::isinf(valor))
        return valor < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    const TSeparadores &sep = SeparadoresLocais();
    if (padrao.isEmpty())
        return Geral(valor, sep);

    // The last few patterns are kept parsed: a table formatted by value
    // switches between a handful of them from cell to cell.
    struct TPadrao {
        QString texto;
        QStringList secoes;
        TSecao analise[3];
        bool usada[3] = {false, false, false};
        bool simples = false;  // one section of '0', '#' and at most one '.'
    };
    constexpr int NUM_PADROES = 4;
    thread_local TPadrao padroes[NUM_PADROES];
    thread_local int proximo = 0;
    TPadrao *achado = nullptr;
    // Secoes gives at least one item, so an empty list marks a slot not filled yet.
    for (TPadrao &p : padroes)
        if (!p.secoes.isEmpty() && p.texto == padrao) {
            achado = &p;
            break;
        }
    if (!achado) {
        // Slots are refilled in turn: the one filled longest ago goes, even if it was used a
        // moment before.
        achado = &padroes[proximo];
        proximo = (proximo + 1) % NUM_PADROES;
        TPadrao &novo = *achado;
        novo.texto = padrao;
        novo.secoes = Secoes(padrao);
        for (int i = 0; i < 3; ++i) {
            // A missing or empty section counts as not used, which sends the value to the first
            // one. Sections after the third are ignored.
            novo.usada[i] = i < novo.secoes.size() && !novo.secoes[i].isEmpty();
            novo.analise[i] = novo.usada[i] ? Analisar(novo.secoes[i]) : TSecao();
        }
        novo.usada[0] = true;
        novo.simples = novo.secoes.size() == 1 && !novo.secoes[0].isEmpty();
        int pontos = 0;
        for (const QChar c : novo.secoes.value(0)) {
            if (c == QLatin1Char('.'))
                ++pontos;
            else if (c != QLatin1Char('0') && c != QLatin1Char('#'))
                novo.simples = false;
        }
        if (pontos > 1)
            novo.simples = false;
    }
    const TPadrao &cache = *achado;
    const bool negativo = valor < 0;
    int indice = 0;
    bool secaoNegativa = false;
    if (negativo && cache.usada[1]) {
        indice = 1;
        secaoNegativa = true;
    }
    // A copy, because a value that rounds to zero may switch to another section below.
    TSecao a = cache.analise[indice];
    // From 1e18 up the pattern gives way to the general form. ArredondarNumero has the same limit,
    // and the two must stay in step.
    if (std::fabs(valor) >= 1e18 && !a.cientifico)
        return Geral(valor, sep);

    TDigitos arred = Decompor(valor);
    // The digits to keep count from the first stored one: with two decimals 2.675 has ponto 1,
    // keeps 1 + 2 = 3 and becomes "268". The scientific form keeps its whole places plus decimals,
    // whatever the size of the value.
    if (!a.cientifico)
        ArredondarDigitos(arred, arred.ponto + a.decimais);
    else
        ArredondarDigitos(arred, std::max(1, a.inteiros) + a.decimais);
    const bool zero = arred.dig.isEmpty();
    // The value is not rounded again for the new section: 0.4 under "0;-0;0.0" is already zero by
    // the first section, so the third shows zero with one decimal.
    if (zero && (cache.usada[2] || indice == 1)) {
        // Zero has no sign: the zero section, else the positive one.
        indice = cache.usada[2] ? 2 : 0;
        secaoNegativa = true;
        a = cache.analise[indice];
        arred = TDigitos();
    }
    const QString *s = &cache.secoes[indice];
    const bool sinal = negativo && !secaoNegativa && !zero;

    // Gives the same text as Montar for such a section, so a change to the digit rules belongs in
    // both paths.
    if (cache.simples) {
        // Only digit places and the point: the sign, the whole digits (at
        // least up to the first '0'), then the point and the decimals that
        // show. Written straight into one string.
        const int minimo = a.primeiroZero < 0 ? 0 : a.inteiros - a.primeiroZero;
        const int inteiros = std::max(arred.ponto, 0);
        QString r;
        r.reserve(1 + std::max(inteiros, minimo) + 1 + a.decimais);
        if (sinal)
            r += QLatin1Char('-');
        for (int i = inteiros; i < minimo; ++i)
            r += QLatin1Char('0');
        for (int i = 0; i < inteiros; ++i)
            r += QLatin1Char(i < arred.dig.size() ? arred.dig[i] : '0');
        int fim = a.decimais;
        auto decimal = [&](int i) {
            const int pos = arred.ponto + i;
            return pos >= 0 && pos < arred.dig.size() ? arred.dig[pos] : '0';
        };
        // Zeros are dropped back to the last '0' place: with "0.0#", 1.5 shows one decimal and
        // 1.25 shows two.
        while (fim > a.ultimoZero && decimal(fim - 1) == '0')
            --fim;
        if (fim > 0) {
            r += sep.decimal;
            for (int i = 0; i < fim; ++i)
                r += QLatin1Char(decimal(i));
        }
        return r;
    }

    if (!a.cientifico) {
        const int minimo = a.primeiroZero < 0 ? 0 : a.inteiros - a.primeiroZero;
        return Montar(*s, a, DigitosInteiros(arred, minimo), DigitosDecimais(arred, a.decimais, a.ultimoZero),
                      QString(), sinal, sep);
    }
    // Scientific: as many whole digits as the pattern has whole places.
    const int lugares = std::max(1, a.inteiros);
    // Taken from the rounded digits, so a carry is included. "##0.0E+0" with 12345 keeps four
    // digits, "1235" with ponto 5: the exponent is 5 - 3 = 2, the whole part "123" and the decimal
    // "5". Zero keeps exponent 0.
    int expoente = 0;
    TDigitos mant = arred;
    if (!zero) {
        expoente = arred.ponto - lugares;
        mant.ponto = lugares;
    }
    const int minimo = a.primeiroZero < 0 ? 0 : a.inteiros - a.primeiroZero;
    QString inteiro = DigitosInteiros(mant, minimo);
    return Montar(*s, a, inteiro, DigitosDecimais(mant, a.decimais, a.ultimoZero), QString::number(expoente),
                  sinal, sep);
}

// Parses the pattern at each call, outside the cache of FormatarNumero, and repeats its choice of
// section and digit count. A change to either there is needed here as well.
double ArredondarNumero(const QString &padrao, double valor)
{
    if (!std::isfinite(valor))
        return valor;
    TDigitos arred = Decompor(valor);
    if (!padrao.isEmpty()) {
        // The section FormatarNumero picks: the negative one for a negative
        // value when there is one. A value that rounds to zero shows zero in
        // any section.
        const QStringList secoes = Secoes(padrao);
        int indice = 0;
        if (valor < 0 && secoes.size() > 1 && !secoes[1].isEmpty())
            indice = 1;
        const TSecao a = Analisar(secoes[indice]);
        if (a.cientifico)
            ArredondarDigitos(arred, std::max(1, a.inteiros) + a.decimais);
        else if (std::fabs(valor) < 1e18)
            ArredondarDigitos(arred, arred.ponto + a.decimais);
    }
    if (arred.dig.isEmpty())
        return 0.0;
    // -0.ddd e ponto, read as the text of the screen is read.
    char buf[64];
    // Sign, "0.", at most 15 digits and the exponent fit well within the buffer. std::from_chars
    // reads '.' whatever the locale: 2.675 with "0.00" is written 0.268e1 and read as 2.68.
    int n = 0;
    if (valor < 0)
        buf[n++] = '-';
    buf[n++] = '0';
    buf[n++] = '.';
    for (int i = 0; i < arred.dig.size(); ++i)
        buf[n++] = arred.dig[i];
    buf[n++] = 'e';
    const auto fim = std::to_chars(buf + n, buf + sizeof buf, arred.ponto);
    double r = 0;
    std::from_chars(buf, fim.ptr, r);
    return r;
}

// ---------------------------------------------------------------------------
// Dates and times
// ---------------------------------------------------------------------------

namespace {

constexpr double PRIMEIRO_DIA = -693593.0;  // 01/01/0001
constexpr double ULTIMO_DIA = 2958466.0;    // 01/01/10000

// Does an am/pm marker follow position i?
bool TemAmPm(const QString &p, int i)
{
    // Looks only ahead, up to the end of the pattern. Near the end mid() gives a shorter text,
    // which simply does not match.
    for (; i < p.size(); ++i) {
        if (p.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0
            || p.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0
            || p.mid(i, 4).compare(QLatin1String("ampm"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Quotes are carried over, so that a quoted word in the locale's format, such as the "de" of a
// Portuguese long date, stays literal when Anexar reads it.
QString PadraoDataLocal(QLocale::FormatType tipo)
{
    // The locale's date format in this language: Qt's M is our m.
    QString f = QLocale().dateFormat(tipo);
    QString r;
    for (QChar c : f) {
        if (c == QLatin1Char('\''))
            r += QLatin1Char('"');
        else if (c == QLatin1Char('M'))
            r += QLatin1Char('m');
        else
            r += c;
    }
    return r;
}

void Anexar(QString &r, const QString &p, const QDate &data, const QTime &hora, int profundidade)
{
    // Composite tokens call back one level deeper: c at level 0 expands the short date at level 1.
    // The cap ends the recursion even if a locale's format held such a token itself.
    if (profundidade > 2)
        return;
    const TSeparadores &sep = SeparadoresLocais();
    std::optional<QLocale> localeNomes;  // only for day and month names
    auto loc = [&]() -> const QLocale & {
        if (!localeNomes)
            localeNomes.emplace();
        return *localeNomes;
    };
    QChar ultimo;  // last letter token, to read m after h as minutes
    int i = 0;
    while (i < p.size()) {
        const QChar c = p[i];
        const QChar t = c.toUpper();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Without a closing quote, the rest of the pattern is literal.
            int f = p.indexOf(c, i + 1);
            if (f < 0)
                f = p.size();
            r += p.mid(i + 1, f - i - 1);
            i = f + 1;
            continue;
        }
        int n = 1;
        while (i + n < p.size() && p[i + n].toUpper() == t)
            ++n;
        QChar token = t;
        // Separators and quoted text leave ultimo alone, so the colon in "hh:mm" does not break
        // the link. Afterwards ultimo holds N, so a further m is the month again.
        if (t == QLatin1Char('M') && ultimo == QLatin1Char('H'))
            token = QLatin1Char('N');
        if (t.isLetter() && t.unicode() < 128)
            ultimo = token;

        switch (token.unicode()) {
        case 'D':
            if (n == 1)
                r += QString::number(data.day());
            else if (n == 2)
                r += DoisDigitos(data.day());
            else if (n == 3)
                r += loc().dayName(data.dayOfWeek(), QLocale::ShortFormat);
            else if (n == 4)
                r += loc().dayName(data.dayOfWeek(), QLocale::LongFormat);
            else if (n == 5)
                Anexar(r, PadraoDataLocal(QLocale::ShortFormat), data, hora, profundidade + 1);
            else
                Anexar(r, PadraoDataLocal(QLocale::LongFormat), data, hora, profundidade + 1);
            break;
        case 'M':
            if (n == 1)
                r += QString::number(data.month());
            else if (n == 2)
                r += DoisDigitos(data.month());
            else if (n == 3)
                r += loc().monthName(data.month(), QLocale::ShortFormat);
            else
                r += loc().monthName(data.month(), QLocale::LongFormat);
            break;
        case 'Y':
            // Three letters or more give at least four digits: year 33 shows as 0033.
            if (n <= 2)
                r += DoisDigitos(data.year() % 100);
            else
                r += QString::number(data.year()).rightJustified(4, QLatin1Char('0'));
            break;
        case 'H': {
            int h = hora.hour();
            if (TemAmPm(p, i + n)) {
                // Hours 0 and 12 both show 12, and 13 shows 1.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            r += n == 1 ? QString::number(h) : DoisDigitos(h);
            break;
        }
        case 'N':
            r += n == 1 ? QString::number(hora.minute()) : DoisDigitos(hora.minute());
            break;
        case 'S':
            r += n == 1 ? QString::number(hora.second()) : DoisDigitos(hora.second());
            break;
        case 'Z':
            r += n == 1 ? QString::number(hora.msec()) : QString::number(hora.msec()).rightJustified(3, QLatin1Char('0'));
            break;
        case 'T':
            // Each pair of letters is one long time and an odd one left over is a short time, so
            // "ttt" gives the long one and then the short one.
            for (int k = 0; k < n; k += 2)
                Anexar(r, k + 1 < n ? QStringLiteral("hh:nn:ss") : QStringLiteral("hh:nn"), data, hora,
                       profundidade + 1);
            break;
        case 'C':
            for (int k = 0; k < n; ++k) {
                Anexar(r, PadraoDataLocal(QLocale::ShortFormat), data, hora, profundidade + 1);
                if (hora != QTime(0, 0)) {
                    r += QLatin1Char(' ');
                    Anexar(r, QStringLiteral("hh:nn:ss"), data, hora, profundidade + 1);
                }
            }
            break;
        case 'A': {
            const bool tarde = hora.hour() >= 12;
            if (p.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
                // Cut from the pattern itself, which keeps its case; the second half starts 3
                // characters in, after "am/".
                const QString s = p.mid(i + (tarde ? 3 : 0), 2);
                r += s;
                // n held only the run of a's. The whole marker must be skipped, or its m would be
                // read as a month on the next turn.
                n = 5;
            } else if (p.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
                r += p[i + (tarde ? 2 : 0)];
                n = 3;
            } else if (p.mid(i, 4).compare(QLatin1String("ampm"), Qt::CaseInsensitive) == 0) {
                r += tarde ? loc().pmText() : loc().amText();
                n = 4;
            } else {
                r += p.mid(i, n);
            }
            break;
        }
        case '/':
            for (int k = 0; k < n; ++k)
                r += sep.data;
            break;
        case ':':
            for (int k = 0; k < n; ++k)
                r += sep.hora;
            break;
        default:
            r += p.mid(i, n);
            break;
        }
        i += n;
    }
}

}  // namespace

void DecomporDataHora(double dataHora, QDate &data, QTime &hora)
{
    DecomporDia(dataHora, data, hora);
}

QString FormatarDataHora(const QString &padrao, double dataHora)
{
    // Keeps NaN and far values out of the conversion. A time just below the upper limit can still
    // round up into year 10000, which the year test after the conversion catches.
    if (!std::isfinite(dataHora) || dataHora <= PRIMEIRO_DIA - 1.0 || dataHora >= ULTIMO_DIA)
        return QString();
    QDate data;
    QTime hora;
    DecomporDataHora(dataHora, data, hora);
    if (!data.isValid() || data.year() < 1 || data.year() > 9999)
        return QString();
    QString r;
    r.reserve(padrao.size() + 8);
    if (padrao.isEmpty())
        Anexar(r, QStringLiteral("c"), data, hora, 0);
    else
        Anexar(r, padrao, data, hora, 0);
    return r;
}
