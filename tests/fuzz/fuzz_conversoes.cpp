// Fuzz target of the converters of typed text: reals, integers, dates, times,
// coordinates, the text splitter and the empty-mask cleaners.
// Links: tarvo_core
//
// Input: one control byte, then the text in UTF-8.
// Control byte: bits 0-2 the routine (0 real, 1 integer, 2 date, 3 time,
// 4 coordinate, 5 splitter, 6 integer splitter, 7 mask cleaners), bits 3-4 the
// locale (C, pt_BR, de_DE with "." between date parts, sv_SE with "-"); for
// the splitters bits 5-6 give the separator's length in characters, taken
// from the start of the text.
// Contract: blank text gives the null value; anything else gives a value that
// the matching formatter writes back to the same value, or EConvertError that
// names the text; nothing else is raised, and the "Tentar" forms never raise.

#include "FuzzComum.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Datas.h"
#include "core/Excecoes.h"
#include "core/Formatos.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

bool EhBranco(const QString &t)
{
    return t.trimmed().isEmpty();
}

// The text, trimmed, is an optional sign and ASCII digits that fit in 32 bits.
bool InteiroValido(const QString &texto, qint64 &valor)
{
    static const QRegularExpression re(QStringLiteral("\\A[+-]?0*[0-9]{1,10}\\z"));
    const QString t = texto.trimmed();
    if (!re.match(t).hasMatch())
        return false;
    valor = t.toLongLong();
    return valor >= INT_MIN && valor <= INT_MAX;
}

// The converter's value, or nothing when it raised EConvertError (which must
// name a text that is not blank). Any other exception escapes and is reported.
template <typename F>
std::optional<double> Converter(const QString &texto, F &&f)
{
    try {
        return double(f());
    } catch (const EConvertError &e) {
        EXIGIR(!EhBranco(texto));
        EXIGIR(!e.Mensagem().isEmpty());
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static const QLocale locais[4] = {QLocale::c(), QLocale(QLocale::Portuguese, QLocale::Brazil),
                                      QLocale(QLocale::German, QLocale::Germany),
                                      QLocale(QLocale::Swedish, QLocale::Sweden)};
    const uint8_t ctl = data[0];
    QLocale::setDefault(locais[(ctl >> 3) & 3]);
    const QString texto = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const TSeparadores &sep = SeparadoresLocais();

    switch (ctl & 7) {
    case 0: {
        const auto v = Converter(texto, [&] { return ConverterReal(texto); });
        if (EhBranco(texto)) {
            EXIGIR(v && EhNulo(*v) && EhNulo(TentarConverterReal(texto)));
        } else if (v) {
            EXIGIR(std::isfinite(*v));
            // The general form keeps 15 significant digits.
            const double volta = ConverterReal(FormatarNumero(QString(), *v));
            EXIGIR(std::fabs(volta - *v) <= std::fabs(*v) * 1e-14);
            EXIGIR(TentarConverterReal(texto) == *v);
        } else {
            EXIGIR(EhNulo(TentarConverterReal(texto)));
        }
        break;
    }
    case 1: {
        qint64 esperado = 0;
        const bool valido = InteiroValido(texto, esperado);
        try {
            const int v = ConverterInteiro(texto);
            if (EhBranco(texto))
                EXIGIR(EhNulo(v));
            else
                EXIGIR(valido && v == esperado);
        } catch (const EConvertError &e) {
            EXIGIR(!valido && !EhBranco(texto));
            EXIGIR(e.Mensagem().contains(texto));
        }
        const int t = TentarConverterInteiro(texto);
        EXIGIR(valido ? t == esperado : EhNulo(t));
        break;
    }
    case 2: {
        const auto v = Converter(texto, [&] { return ConverterData(texto); });
        if (EhBranco(texto)) {
            EXIGIR(v && EhNulo(*v));
        } else if (v) {
            EXIGIR(*v == std::trunc(*v));
            const QDate d = DataParaQDate(*v);
            EXIGIR(d.isValid() && d.year() >= 1 && d.year() <= 9999);
            EXIGIR(ConverterData(FormatarData(QStringLiteral("d/m/yyyy"), *v)) == *v);
            EXIGIR(TentarConverterData(texto) == *v);
            EXIGIR(DiasNoMesTexto(texto) == d.daysInMonth());
        } else {
            EXIGIR(EhNulo(TentarConverterData(texto)) && DiasNoMesTexto(texto) == 31);
        }
        break;
    }
    case 3: {
        const auto v = Converter(texto, [&] { return ConverterHora(texto); });
        if (EhBranco(texto)) {
            EXIGIR(v && EhNulo(*v));
        } else if (v) {
            EXIGIR(*v >= 0 && *v < 1);
            EXIGIR(ConverterHora(FormatarHora(QStringLiteral("h:n:s"), *v)) == *v);
        }
        break;
    }
    case 4: {
        const auto v = Converter(texto, [&] { return ConverterCoordenada(texto); });
        if (EhBranco(texto)) {
            EXIGIR(v && EhNulo(*v));
        } else if (v) {
            EXIGIR(std::isfinite(*v));
            if (std::fabs(*v) < 2147483647.0)
                EXIGIR(ConverterCoordenada(FormatarCoordenada(QStringLiteral("0:00:00"), *v)) == *v);
        }
        break;
    }
    case 5:
    case 6: {
        const int n = std::min<int>((ctl >> 5) & 3, int(texto.size()));
        const QString separador = texto.left(n);
        const QString resto = texto.mid(n);
        const TVetorStr pecas = SepararTexto(resto, separador);
        EXIGIR(resto.isEmpty() == pecas.isEmpty());
        const bool separadorSimples = !separador.isEmpty() && separador.trimmed() == separador
                                      && !separador.contains(QLatin1Char('\r'))
                                      && !separador.contains(QLatin1Char('\n'));
        for (const QString &p : pecas) {
            EXIGIR(p == p.trimmed());
            EXIGIR(!p.contains(QLatin1Char('\r')) && !p.contains(QLatin1Char('\n')));
            if (separadorSimples)
                EXIGIR(!p.contains(separador, Qt::CaseInsensitive));
        }
        if ((ctl & 7) == 6) {
            try {
                const TVetorInt numeros = SepararInteiros(resto, separador);
                EXIGIR(numeros.size() == pecas.size());
                for (int i = 0; i < numeros.size(); ++i)
                    EXIGIR(ConverterInteiro(pecas[i]) == numeros[i]);
            } catch (const EConvertError &) {
                bool algumaInvalida = false;
                qint64 v;
                for (const QString &p : pecas)
                    algumaInvalida = algumaInvalida || !InteiroValido(p, v);
                EXIGIR(algumaInvalida);
            }
        }
        break;
    }
    default: {
        for (const QString &limpo : {LimparMascaraData(texto), LimparMascaraHora(texto), LimparMascaraCoordenada(texto)})
            EXIGIR(limpo.isEmpty() || limpo == texto);
        if (LimparMascaraData(texto).isEmpty() && !EhBranco(texto))
            EXIGIR(texto.trimmed().startsWith(sep.data));
        break;
    }
    }
    return 0;
}
