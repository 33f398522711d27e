// Fuzz target of the display-format interpreter with random patterns.
// Links: tarvo_core
//
// Input: one control byte, eight bytes of a real (raw), then the pattern in
// UTF-8.
// Control byte: bit 0 date/time pattern (else number pattern), bits 1-2 the
// locale (C, pt_BR, de_DE, sv_SE), bit 3 the real is replaced by a day number
// inside the calendar built from its bits, bit 4 the pattern is also tried as
// a coordinate pattern.
// Contract: a text of bounded length and never an exception (the coordinate
// formatter may raise EConvertError for a pattern without three parts); a
// pattern of plain digit places shows the value rounded to its decimals; the
// date pattern "yyyy mm dd hh nn ss zzz" shows the calendar parts of the value.

#include "FuzzComum.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Datas.h"
#include "core/Excecoes.h"
#include "core/Formatos.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// A number pattern of digit places and at most one point: the text is the
// value rounded to the decimal places (C locale, no group separators).
void ConferirDigitos(const QString &padrao, double valor, const QString &texto)
{
    static const QRegularExpression re(QStringLiteral("\\A[0#]*(\\.[0#]*)?\\z"));
    if (!re.match(padrao).hasMatch() || !(std::fabs(valor) < 1e15))
        return;
    const int ponto = padrao.indexOf(QLatin1Char('.'));
    const int decimais = ponto < 0 ? 0 : int(padrao.size()) - ponto - 1;
    if (decimais > 20)
        return;
    QByteArray t = texto.toLatin1();
    if (t.isEmpty() || t == "-")
        t += '0';
    char *fim = nullptr;
    const double lido = std::strtod(t.constData(), &fim);
    EXIGIR(fim == t.constData() + t.size());
    const double tolerancia = 0.5 * std::pow(10.0, -decimais) + std::fabs(valor) * 1e-14 + 1e-300;
    EXIGIR(std::fabs(lido - valor) <= tolerancia * (1 + 1e-9));
}

void ConferirPartes(double valor)
{
    if (!(valor > -693594.0 && valor < 2958466.0))  // the calendar's day numbers
        return;
    QDate d;
    QTime h;
    DecomporDataHora(valor, d, h);
    const QString t = FormatarDataHora(QStringLiteral("yyyy mm dd hh nn ss zzz"), valor);
    if (!d.isValid() || d.year() < 1 || d.year() > 9999) {
        EXIGIR(t.isEmpty());
        return;
    }
    const QString esperado = QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                                 .arg(d.year(), 4, 10, QLatin1Char('0'))
                                 .arg(d.month(), 2, 10, QLatin1Char('0'))
                                 .arg(d.day(), 2, 10, QLatin1Char('0'))
                                 .arg(h.hour(), 2, 10, QLatin1Char('0'))
                                 .arg(h.minute(), 2, 10, QLatin1Char('0'))
                                 .arg(h.second(), 2, 10, QLatin1Char('0'))
                                 .arg(h.msec(), 3, 10, QLatin1Char('0'));
    EXIGIR(t == esperado);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 9)
        return 0;
    static const QLocale locais[4] = {QLocale::c(), QLocale(QLocale::Portuguese, QLocale::Brazil),
                                      QLocale(QLocale::German, QLocale::Germany),
                                      QLocale(QLocale::Swedish, QLocale::Sweden)};
    const uint8_t ctl = data[0];
    QLocale::setDefault(locais[(ctl >> 1) & 3]);
    double valor;
    std::memcpy(&valor, data + 1, 8);
    if (ctl & 0x08) {
        uint64_t bits;
        std::memcpy(&bits, data + 1, 8);
        // Days from 01/01/0001 to 31/12/9999 with a fraction of the day.
        valor = -693593.0 + double(bits % 3652059) + double((bits >> 22) % 86400000) / 86400000.0;
    }
    const QString padrao = QString::fromUtf8(reinterpret_cast<const char *>(data + 9), qsizetype(size - 9));
    const qsizetype limite = 64 * (padrao.size() + 1) + 512;

    if (ctl & 1) {
        const QString t = FormatarDataHora(padrao, valor);
        EXIGIR(t.size() <= limite);
        if (!std::isfinite(valor))
            EXIGIR(t.isEmpty());
        ConferirPartes(valor);
        const QString d = FormatarData(padrao, valor);
        EXIGIR(EhNulo(valor) ? d.isEmpty() : d == t);
    } else {
        const QString t = FormatarNumero(padrao, valor);
        EXIGIR(t.size() <= limite);
        if (std::isnan(valor))
            EXIGIR(t == QLatin1String("NAN"));
        if (QLocale() == QLocale::c())
            ConferirDigitos(padrao, valor, t);
        // The same pattern asked twice (it is kept between calls) gives the same text.
        EXIGIR(FormatarNumero(padrao, valor) == t);
        const QString r = FormatarReal(padrao, valor);
        EXIGIR(EhNulo(valor) ? r.isEmpty() : r == t);
    }
    if (ctl & 0x10) {
        try {
            const QString c = FormatarCoordenada(padrao, valor);
            EXIGIR(c.size() <= limite);
        } catch (const EConvertError &) {
            EXIGIR(!EhNulo(valor) && padrao.count(QLatin1Char(':')) < 2);
        }
    }
    return 0;
}
