/*
 * Converts typed text to numbers, dates, times and coordinates and formats such values back to
 * text, with the null sentinels standing for empty text in both directions. The Converter
 * functions raise EConvertError on malformed text, while the TentarConverter ones turn a TExcecao
 * into the null value. Dates, times and coordinates are split by SepararInteiros and then
 * range-checked and built by the matching Codificar function. Decimal, date and time separators
 * are taken from SeparadoresLocais on each call, so what a text means depends on the current
 * separators.
 */
#include "core/Conversoes.h"

#include "core/Constantes.h"
#include "core/Datas.h"
#include "core/Excecoes.h"
#include "core/Formatos.h"

#include <QDate>
#include <QTime>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// The message quotes the text the caller hands over. Because this does not return, the code after
// a failed check may assume that the check held.
[[noreturn]] void ErroInteiro(const QString &texto)
{
    throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
}

[[noreturn]] void ErroReal(const QString &texto)
{
    throw EConvertError(QStringLiteral("'%1' não é um valor real válido").arg(texto));
}

// Accepts ASCII digits only, unlike QChar::isDigit, which also takes the digits of other scripts.
// The callers rely on this when they subtract '0' or narrow the character to a char.
bool EhAlgarismo(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A trimmed decimal integer; raises the integer error otherwise.
int LerInteiro(const QString &original, const QString &t)
{
    int i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
        negativo = t[i] == QLatin1Char('-');
        ++i;
    }
    // Refuses an empty text and a lone sign, which would otherwise read as 0.
    if (i >= t.size())
        ErroInteiro(original);
    qint64 v = 0;
    for (; i < t.size(); ++i) {
        if (!EhAlgarismo(t[i]))
            ErroInteiro(original);
        v = v * 10 + (t[i].unicode() - '0');
        // Checked at each digit, so v cannot overflow however long the text is. The limit is one
        // above the largest int because the sign is applied later: -2147483648 has to pass here,
        // and it comes out equal to NULO_INT.
        if (v > 2147483648LL)
            ErroInteiro(original);
    }
    if (negativo)
        v = -v;
    // Catches +2147483648, the one magnitude that the loop lets through but that fits only as a
    // negative number.
    if (v > 2147483647LL)
        ErroInteiro(original);
    return static_cast<int>(v);
}

// Joins the parts for the error messages without padding, as in 31/2/2020 when the separator is a
// slash.
QString SeparadosPor(const QString &sep, qint64 a, qint64 b, qint64 c)
{
    return QString::number(a) + sep + QString::number(b) + sep + QString::number(c);
}

}  // namespace

// ---- Text to value -----------------------------------------------------------

double QuinzeDigitos(double valor)
{
    // The text of QString::number(valor, 'g', 15) read back, without a
    // QString in between. Both that text and std::to_chars round the exact
    // binary value correctly, except when it lies exactly half-way between
    // two 15-digit numbers: the standard rounds such a tie to even, Qt away
    // from zero. A possible tie (17 digits ending in "50"), a zero (Qt has no
    // negative zero) and anything unusual go the way of the text.
    const auto texto = [](double v) { return QString::number(v, 'g', 15).toDouble(); };
    if (valor == 0 || !std::isfinite(valor))
        return texto(valor);
    char digitos[40];
    const std::to_chars_result longo =
        std::to_chars(digitos, digitos + sizeof digitos, valor, std::chars_format::scientific, 16);
    // d.dddddddddddddddde±x: the 16th and 17th significant digits.
    const char *mantissa = digitos + (valor < 0 ? 1 : 0);
    // A complete mantissa takes 18 characters: one digit, the point and 16 decimals. With the
    // point at index 1, the 16th and 17th significant digits sit at indexes 16 and 17.
    if (longo.ec != std::errc() || longo.ptr - mantissa < 18 || (mantissa[16] == '5' && mantissa[17] == '0'))
        return texto(valor);
    // For example 0.1 + 0.2 is 3.0000000000000004e-01 with 17 digits. Its last two are 04, so it
    // is no tie; with 15 digits it is written as 0.3 and read back as the double nearest to 0.3.
    char curto[32];
    const std::to_chars_result escrito =
        std::to_chars(curto, curto + sizeof curto, valor, std::chars_format::general, 15);
    double lido = 0;
    if (escrito.ec != std::errc())
        return texto(valor);
    const std::from_chars_result r = std::from_chars(curto, escrito.ptr, lido);
    if (r.ec != std::errc() || r.ptr != escrito.ptr)
        return texto(valor);
    return lido;
}

// Checks the syntax by hand and leaves only the arithmetic to from_chars. Thousands separators are
// not accepted: with a decimal comma, "1234,5" is rebuilt as 1234.5, but "1.234,5" stops at the
// point and is refused.
double ConverterReal(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return NULO_REAL;
    const QString &decimal = SeparadoresLocais().decimal;
    // Rebuilt in the C form for from_chars: sign, digits, '.', digits, exponent.
    QByteArray c;
    c.reserve(t.size());
    int i = 0;
    // A leading plus is skipped and not copied, because from_chars does not accept one in front of
    // the number.
    if (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')) {
        if (t[i] == QLatin1Char('-'))
            c.append('-');
        ++i;
    }
    int digitos = 0;
    while (i < t.size() && EhAlgarismo(t[i])) {
        c.append(static_cast<char>(t[i].unicode()));
        ++i;
        ++digitos;
    }
    if (i < t.size() && !decimal.isEmpty() && QStringView(t).mid(i).startsWith(decimal)) {
        c.append('.');
        i += decimal.size();
        while (i < t.size() && EhAlgarismo(t[i])) {
            c.append(static_cast<char>(t[i].unicode()));
            ++i;
            ++digitos;
        }
    }
    // Digits on one side of the separator are enough, so ",5" and "5," both pass with a decimal
    // comma, but a lone separator or sign does not.
    if (digitos == 0)
        ErroReal(texto);
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        c.append('e');
        ++i;
        if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
            c.append(static_cast<char>(t[i].unicode()));
            ++i;
        }
        int exp = 0;
        while (i < t.size() && EhAlgarismo(t[i])) {
            c.append(static_cast<char>(t[i].unicode()));
            ++i;
            ++exp;
        }
        // An exponent mark needs digits after it. Without this check from_chars would stop before
        // the "e", as it treats an incomplete exponent as not belonging to the number.
        if (exp == 0)
            ErroReal(texto);
    }
    if (i != t.size())
        ErroReal(texto);
    double v = 0;
    const auto r = std::from_chars(c.constData(), c.constData() + c.size(), v);
    // Well-formed text can still fail here, when its magnitude does not fit a double, as with
    // 1e999.
    if (r.ec != std::errc() || r.ptr != c.constData() + c.size() || !std::isfinite(v))
        ErroReal(texto);
    return v;
}

int ConverterInteiro(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return NULO_INT;
    return LerInteiro(texto, t);
}

// Missing parts are filled from the left: "2020" is 1 January 2020 and "3/2020" is 1 March 2020
// when the separator is a slash. The year is taken literally, so 20 means the year 20. A part that
// is not an integer raises the integer error, not the date one.
double ConverterData(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return NULO_DATA;
    const TVetorInt p = SepararInteiros(texto, SeparadoresLocais().data);
    switch (p.size()) {
    case 1:
        return CodificarData(1, 1, p[0]);
    case 2:
        return CodificarData(1, p[0], p[1]);
    case 3:
        return CodificarData(p[0], p[1], p[2]);
    default:
        throw EConvertError(QStringLiteral("Data ") + texto + QStringLiteral(" inválida."));
    }
}

// Here the missing parts are filled from the right, the opposite of ConverterData: "7" is 07:00:00
// and "7:30" is 07:30:00 with a colon as separator.
double ConverterHora(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return NULO_DATA;
    const TVetorInt p = SepararInteiros(texto, SeparadoresLocais().hora);
    switch (p.size()) {
    case 1:
        return CodificarHora(p[0], 0, 0);
    case 2:
        return CodificarHora(p[0], p[1], 0);
    case 3:
        return CodificarHora(p[0], p[1], p[2]);
    default:
        throw EConvertError(QStringLiteral("Hora ") + texto + QStringLiteral(" inválida."));
    }
}

// Degrees, minutes and seconds must all be present, divided by the time separator.
double ConverterCoordenada(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return NULO_COORDENADA;
    const TVetorInt p = SepararInteiros(texto, SeparadoresLocais().hora);
    if (p.size() != 3)
        throw EConvertError(QStringLiteral("Coordenada geográfica ") + texto + QStringLiteral(" inválida."));
    const qint64 graus = p[0];
    // The sign is also looked for in the text, because the integer 0 cannot carry it: "-0:30:00"
    // splits into 0, 30 and 0 and must give -0.5, not 0.5.
    const bool negativo = graus < 0 || t.startsWith(QLatin1Char('-'));
    // Taking the absolute value in 64 bits and capping it keeps degrees of -2147483648 from
    // overflowing the int parameter.
    return CodificarCoordenada(negativo ? -1 : 0, static_cast<int>(std::min<qint64>(std::llabs(graus), INT_MAX)), p[1],
                               p[2]);
}

// A refused text gives the same NULO_REAL as an empty one, so a caller that must tell them apart
// needs ConverterReal.
double TentarConverterReal(const QString &texto)
{
    try {
        return ConverterReal(texto);
    } catch (const TExcecao &) {
        return NULO_REAL;
    }
}

// False for empty text, signs and spaces. True says nothing about range: "99999999999" passes
// here, yet ConverterInteiro refuses it.
bool SoDigitos(QStringView texto)
{
    if (texto.isEmpty())
        return false;
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

int TentarConverterInteiro(const QString &texto)
{
    try {
        return ConverterInteiro(texto);
    } catch (const TExcecao &) {
        return NULO_INT;
    }
}

double TentarConverterData(const QString &texto)
{
    try {
        return ConverterData(texto);
    } catch (const TExcecao &) {
        return NULO_DATA;
    }
}

// Cuts at the separator, ignoring case, and also at every line break, then trims each piece. Empty
// pieces in the middle are kept, but a break at the very end adds none: with ";" as separator,
// "a;;b;" gives "a", "" and "b".
TVetorStr SepararTexto(const QString &texto, const QString &separador)
{
    TVetorStr r;
    if (texto.isEmpty())
        return r;
    const int n = texto.size();
    const int m = separador.size();
    QString atual;
    bool quebraNoFim = false;
    int i = 0;
    while (i < n) {
        const QChar c = texto[i];
        // An empty separator would match at every position without advancing i, so the m > 0 test
        // is what lets the loop end.
        if (m > 0 && QStringView(texto).mid(i, m).compare(separador, Qt::CaseInsensitive) == 0) {
            r << atual.trimmed();
            atual.clear();
            i += m;
            quebraNoFim = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            r << atual.trimmed();
            atual.clear();
            // A CR followed by LF counts as one break; otherwise each Windows line end would add
            // an empty piece.
            i += (c == QLatin1Char('\r') && i + 1 < n && texto[i + 1] == QLatin1Char('\n')) ? 2 : 1;
            quebraNoFim = true;
        } else {
            atual += c;
            ++i;
            // Any ordinary character clears the flag, even a space, so "a; " ends with an empty
            // piece while "a;" does not.
            quebraNoFim = false;
        }
    }
    if (!quebraNoFim)
        r << atual.trimmed();
    return r;
}

// One bad piece fails the whole call, including the empty piece between two adjacent separators.
// The error quotes that piece and not the full text.
TVetorInt SepararInteiros(const QString &texto, const QString &separador)
{
    const TVetorStr pecas = SepararTexto(texto, separador);
    TVetorInt r;
    r.reserve(pecas.size());
    for (const QString &p : pecas)
        r << LerInteiro(p, p);
    return r;
}

// A date mask left blank, such as "  /  /    ", trims to "/  /" and becomes empty text, which
// ConverterData reads as null. A mask with a single separator is recognised too. Other text is
// returned untouched, outer spaces included.
QString LimparMascaraData(const QString &texto)
{
    const QString t = texto.trimmed();
    const QString &s = SeparadoresLocais().data;
    if (t == s || t == s + QStringLiteral("  ") + s)
        return QString();
    return texto;
}

QString LimparMascaraHora(const QString &texto)
{
    const QString t = texto.trimmed();
    const QString &s = SeparadoresLocais().hora;
    if (t == s || t == s + QStringLiteral("  ") + s)
        return QString();
    return texto;
}

QString LimparMascaraCoordenada(const QString &texto)
{
    const QString &s = SeparadoresLocais().hora;
    if (texto.trimmed() == s + QStringLiteral("  ") + s)
        return QString();
    return texto;
}

// ---- Value to text -------------------------------------------------------------

QString FormatarReal(const QString &formato, double valor)
{
    if (EhNulo(valor))
        return QString();
    return FormatarNumero(formato, valor);
}

QString FormatarData(const QString &formato, double data)
{
    if (EhNulo(data))
        return QString();
    return FormatarDataHora(formato, data);
}

QString FormatarHora(const QString &formato, double hora)
{
    if (EhNulo(hora))
        return QString();
    return FormatarDataHora(formato, hora);
}

// The format holds three number patterns divided by a literal ':', whatever the local time
// separator is; the output uses the local one. The sign is always written, with '+' for zero.
QString FormatarCoordenada(const QString &formato, double graus)
{
    if (EhNulo(graus))
        return QString();
    const QStringList partes = formato.split(QLatin1Char(':'));
    if (partes.size() < 3)
        throw EConvertError(QStringLiteral("Formato de coordenada geográfica ") + formato + QStringLiteral(" inválido."));
    // Written as a negated comparison so that NaN, for which every ordering test is false, also
    // takes this way out.
    if (!(std::fabs(graus) < 2147483647.0))
        return FormatarNumero(QString(), graus);  // no degrees, minutes and seconds for these
    int sinal, g, m, s;
    DecomporCoordenada(graus, sinal, g, m, s);
    const QString &sep = SeparadoresLocais().hora;
    // The sign is written apart because g is a magnitude: -0.5 decomposes into sign -1, 0 degrees,
    // 30 minutes and 0 seconds, and would lose its minus otherwise.
    return (sinal < 0 ? QStringLiteral("-") : QStringLiteral("+")) + FormatarNumero(partes[0], g) + sep
           + FormatarNumero(partes[1], m) + sep + FormatarNumero(partes[2], s);
}

// Larger values get fewer decimals: 0.5 gets three, 5 two, 50 one and 500 none. The choice is made
// before any rounding, so 9.999 still gets the two-decimal pattern.
QString ObterFormatoPorValor(double valor)
{
    if (EhNulo(valor))
        return QString();
    if (valor < 1)
        return QStringLiteral("#####0.000");
    if (valor < 10)
        return QStringLiteral("#####0.00");
    if (valor < 100)
        return QStringLiteral("#####0.0");
    return QStringLiteral("#####0");
}

QString ObterFormatoPorValorCurto(double valor)
{
    if (EhNulo(valor))
        return QString();
    if (valor < 1)
        return QStringLiteral("####0.000");
    if (valor < 10)
        return QStringLiteral("####0.00");
    if (valor < 100)
        return QStringLiteral("####0.0");
    return QStringLiteral("####0");
}

int BoolParaInt(bool valor)
{
    return valor ? 1 : 0;
}

// Only 1 counts as true; 0, NULO_INT and any other number are false.
bool IntParaBool(int valor)
{
    return valor == 1;
}

QString TextoInteiro(int valor)
{
    return EhNulo(valor) ? QString() : QString::number(valor);
}

QString BoolParaStr(bool valor)
{
    return valor ? QStringLiteral("1") : QStringLiteral("0");
}

// ---- Dates, times and coordinates ----------------------------------------------

double CodificarData(int dia, int mes, int ano)
{
    // The range test comes on top of QDate::isValid because QDate also accepts negative years and
    // years beyond 9999.
    const bool partesOk = dia >= 1 && mes >= 1 && ano >= 1 && dia <= 65535 && mes <= 65535 && ano <= 9999;
    if (!partesOk || !QDate::isValid(ano, mes, dia))
        throw EConvertError(QStringLiteral("Data ") + SeparadosPor(SeparadoresLocais().data, dia, mes, ano)
                            + QStringLiteral(" inválida."));
    return QDateParaData(QDate(ano, mes, dia));
}

double CodificarHora(int horas, int minutos, int segundos)
{
    if (horas < 0 || horas > 23 || minutos < 0 || minutos > 59 || segundos < 0 || segundos > 59)
        throw EConvertError(QStringLiteral("Hora ") + SeparadosPor(SeparadoresLocais().hora, horas, minutos, segundos)
                            + QStringLiteral(" inválida."));
    return QTimeParaHora(QTime(horas, minutos, segundos));
}

// The sign comes only from sinal; any sign on graus is dropped. For example (-1, 12, 30, 0) gives
// -(12 + 30/60) = -12.5.
double CodificarCoordenada(int sinal, int graus, int minutos, int segundos)
{
    if (minutos < 0 || minutos > 59 || segundos < 0 || segundos > 59)
        throw EConvertError(QStringLiteral("Coordenada geográfica ")
                            + SeparadosPor(SeparadoresLocais().hora, graus, minutos, segundos)
                            + QStringLiteral(" inválida."));
    // Converting to double before taking the absolute value avoids the integer overflow that the
    // smallest int would cause.
    const double v = std::fabs(static_cast<double>(graus)) + minutos / 60.0 + segundos / 3600.0;
    return sinal < 0 ? -v : v;
}

void DecodificarData(double data, int &dia, int &mes, int &ano)
{
    QDate d;
    QTime t;
    DecomporDataHora(data, d, t);
    dia = d.day();
    mes = d.month();
    ano = d.year();
}

void DecodificarHora(double hora, int &horas, int &minutos, int &segundos)
{
    // Rounded as DecodificarData and FormatarHora do: the last half
    // millisecond of a day is 00:00:00 (of the next day).
    QDate d;
    QTime t;
    DecomporDataHora(hora, d, t);
    horas = t.hour();
    minutos = t.minute();
    segundos = t.second();
}

// Splits the value into a sign of -1 or 0 and unsigned parts. The fraction is rounded once, to
// whole seconds, before it is divided into minutes and seconds, so neither can come out as 60:
// 12.51 leaves 1836 seconds, which is 30 minutes and 36 seconds.
void DecomporCoordenada(double graus, int &sinal, int &grausInteiros, int &minutos, int &segundos)
{
    sinal = graus < 0 ? -1 : 0;
    if (!(std::fabs(graus) < 2147483647.0)) {  // NaN or beyond the integer degrees
        grausInteiros = std::isnan(graus) ? 0 : INT_MAX;
        minutos = segundos = 0;
        return;
    }
    const double a = std::fabs(graus);
    double inteiros = std::trunc(a);
    // Round to nearest, ties to even (the default rounding mode).
    double total = std::nearbyint((a - inteiros) * 3600.0);
    // Rounding can fill the whole degree: 9.99999 leaves 3599.964 seconds, which round to 3600 and
    // become 10 degrees, 0 minutes and 0 seconds. The limit checked above leaves room in the int
    // for this extra degree.
    if (total >= 3600.0) {
        inteiros += 1.0;
        total = 0.0;
    }
    grausInteiros = static_cast<int>(inteiros);
    const int t = static_cast<int>(total);
    minutos = t / 60;
    segundos = t - 60 * minutos;
}

bool DataValida(int dia, int mes, int ano)
{
    // These checks answer for impossible month ends without an exception being thrown and caught,
    // which matters for DiasNoMes, as it tries days 29 to 31. CodificarData still decides
    // everything else, including the range of month and year.
    if (mes == 2 && dia >= 29) {
        const bool bissexto = (ano % 4 == 0) && (ano % 100 != 0 || ano % 400 == 0);
        if (dia != 29 || !bissexto)
            return false;
    } else if (dia == 31 && (mes == 4 || mes == 6 || mes == 9 || mes == 11)) {
        return false;
    }
    try {
        CodificarData(dia, mes, ano);
        return true;
    } catch (const EConvertError &) {
        return false;
    }
}

// Starts from 28 and adds one for each of the days 29, 30 and 31 that exists, so April gives 30.
// An invalid month or year gives 31.
int DiasNoMes(int mes, int ano)
{
    if (!DataValida(1, mes, ano))
        return 31;
    int dias = 28;
    for (int d = 29; d <= 31; ++d)
        if (DataValida(d, mes, ano))
            ++dias;
    return dias;
}

// Accepts the short forms of ConverterData: "2/2024" is read as 1 February 2024 and gives 29.
// Empty or refused text gives 31, as an invalid month does in DiasNoMes.
int DiasNoMesTexto(const QString &texto)
{
    const double d = TentarConverterData(texto);
    if (EhNulo(d))
        return 31;
    return DataParaQDate(d).daysInMonth();
}

double DataHoje()
{
    return QDateParaData(QDate::currentDate());
}

// Builds a hint for a number that was refused, starting with a space so that it can follow a
// message. With a decimal comma, "12.5" suggests "12,5".
QString DicaFormatoReal(const QString &texto)
{
    const QString decimal = SeparadoresLocais().decimal;
    QString exemplo;
    for (const QChar outro : {QLatin1Char('.'), QLatin1Char(',')}) {
        // A mark that occurs more than once cannot be a decimal separator, so swapping it is not
        // tried.
        if (QString(outro) == decimal || texto.count(outro) != 1)
            continue;
        QString trocado = texto;
        trocado.replace(outro, decimal);
        try {
            // Called only to see whether the swapped text is valid. "1.234,5" becomes "1,234,5",
            // which is refused, so the hint falls back to the fixed example 1234,5.
            ConverterReal(trocado);
            exemplo = trocado;
        } catch (const EConvertError &) {
        }
    }
    if (exemplo.isEmpty())
        exemplo = QStringLiteral("1234") + decimal + QStringLiteral("5");
    return QStringLiteral(" Use o formato %1.").arg(exemplo);
}
