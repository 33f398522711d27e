#include "interchange/logic/TextoAgencia.h"

#include "core/Constantes.h"

#include <QStringBuilder>

#include <algorithm>
#include <cstring>

QString MotivoCampoInvalido(const QString &nome, QStringView campo)
{
    return nome % u" \"" % campo.trimmed() % u"\" inválido";
}

bool TentarInteiroEntre(QStringView campo, const QString &nome, int minimo, int maximo, int &valor, QString &motivo,
                        bool feminino)
{
    if (!TentarInteiroCampo(campo, valor)) {
        motivo = MotivoCampoInvalido(nome, campo);
        return false;
    }
    if (valor < minimo || valor > maximo) {
        motivo = feminino ? QString(nome % u" \"" % campo.trimmed() % u"\" inválida") : MotivoCampoInvalido(nome, campo);
        return false;
    }
    return true;
}

namespace {

// False when none of the first n units can be half of a surrogate pair (then,
// up to there, units and characters agree); true when one may be. Every field
// of a line asks, so the test is only whether a unit reaches 0x8000 (a pair's
// halves lie from 0xD800 to 0xDFFF, the letters of an agency file far below):
// an OR of the units, eight at a time as two words. The compiler leaves a
// plain loop over the units as it is, several times slower on the fields of
// an agency line.
bool TalvezSurrogate(const char16_t *u, qsizetype n)
{
    quint64 palavras = 0;
    qsizetype k = 0;
    for (; k + 8 <= n; k += 8) {
        quint64 palavra[2];
        std::memcpy(palavra, u + k, sizeof palavra);
        palavras |= palavra[0] | palavra[1];
    }
    for (; k + 4 <= n; k += 4) {
        quint64 palavra;
        std::memcpy(&palavra, u + k, sizeof palavra);
        palavras |= palavra;
    }
    char16_t uniao = 0;
    for (; k < n; ++k)
        uniao |= u[k];
    return (uniao & 0x8000u) || (palavras & 0x8000800080008000ULL);
}

} // namespace

QString Colunas(const QString &linha, int inicio, int fim)
{
    return TrechoColunas(linha, inicio, fim).toString();
}

QStringView TrechoColunas(QStringView linha, int inicio, int fim)
{
    if (inicio < 1 || fim < inicio || inicio > linha.size())
        return {};
    const char16_t *u = linha.utf16();
    const qsizetype n = linha.size();
    if (!TalvezSurrogate(u, std::min<qsizetype>(n, fim)))
        return linha.mid(inicio - 1, fim - inicio + 1);
    // A pair counts as one character.
    const auto proximo = [&](qsizetype k) {
        return k + (QChar::isHighSurrogate(u[k]) && k + 1 < n && QChar::isLowSurrogate(u[k + 1]) ? 2 : 1);
    };
    qsizetype de = 0;
    for (int c = 1; c < inicio && de < n; ++c)
        de = proximo(de);
    qsizetype fimUnidades = de;
    for (int c = inicio; c <= fim && fimUnidades < n; ++c)
        fimUnidades = proximo(fimUnidades);
    return linha.sliced(de, fimUnidades - de);
}

int LerInteiroCampo(const QString &campo, const QString &nome, bool sinal)
{
    return LerInteiroCampo(QStringView(campo), nome, sinal);
}

int LerInteiroCampo(QStringView campo, const QString &nome, bool sinal)
{
    int valor = 0;
    if (!TentarInteiroCampo(campo, valor, sinal))
        throw ECampoInvalido(MotivoCampoInvalido(nome, campo));
    return valor;
}

bool TentarInteiroCampo(QStringView campo, int &valor, bool sinal)
{
    const QStringView t = campo.trimmed();
    // The units themselves: every field of every line comes here.
    const char16_t *u = t.utf16();
    const qsizetype n = t.size();
    qsizetype i = 0;
    if (sinal && n > 0 && (u[0] == u'-' || u[0] == u'+'))
        ++i;
    if (i >= n)
        return false;
    for (qsizetype j = i; j < n; ++j)
        if (u[j] < u'0' || u[j] > u'9')
            return false;
    // Nine digits or fewer always fit; longer runs go through the text
    // conversion, which refuses what does not fit.
    if (n - i <= 9) {
        int v = 0;
        for (qsizetype j = i; j < n; ++j)
            v = v * 10 + (u[j] - u'0');
        valor = u[0] == u'-' ? -v : v;
        return true;
    }
    bool ok = false;
    const int v = t.toInt(&ok, 10);
    if (ok)
        valor = v;
    return ok;
}

double LerRealCampo(const QString &campo, const QString &nome)
{
    return LerRealCampo(QStringView(campo), nome);
}

double LerRealCampo(QStringView campo, const QString &nome)
{
    double valor = 0;
    if (!TentarRealCampo(campo, valor))
        throw ECampoInvalido(MotivoCampoInvalido(nome, campo));
    return valor;
}

bool TentarRealOuNuloCampo(QStringView campo, double &valor)
{
    if (campo.trimmed().isEmpty()) {
        valor = NULO_REAL;
        return true;
    }
    return TentarRealCampo(campo, valor);
}

bool TentarRealCampo(QStringView campo, double &valor)
{
    const QStringView t = campo.trimmed();
    const char16_t *u = t.utf16();
    const qsizetype n = t.size();
    const auto digito = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    qsizetype i = 0;
    if (n > 0 && (u[0] == u'-' || u[0] == u'+'))
        ++i;
    int digitos = 0;
    bool ponto = false;
    for (; i < n; ++i) {
        if (digito(u[i]))
            ++digitos;
        else if (u[i] == u'.' && !ponto)
            ponto = true;
        else
            return false;
    }
    if (digitos == 0)
        return false;
    // Digits with at most one point between digits, fifteen digits or fewer:
    // the whole number over a power of ten is exact in both, so the quotient is
    // the correctly rounded value, the one the text conversion gives.
    if (digitos <= 15 && digito(u[0]) && digito(u[n - 1])) {
        static constexpr double POTENCIAS[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        qint64 inteiro = 0;
        int decimais = -1;
        for (qsizetype k = 0; k < n; ++k) {
            if (u[k] == u'.') {
                decimais = 0;
                continue;
            }
            inteiro = inteiro * 10 + (u[k] - u'0');
            if (decimais >= 0)
                ++decimais;
        }
        valor = double(inteiro) / POTENCIAS[decimais < 0 ? 0 : decimais];
        return true;
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok)
        valor = v;
    return ok;
}
