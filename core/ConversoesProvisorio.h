/*
 * Text coming in is trimmed: blank becomes the null value, and anything that cannot be read raises
 * EConvertError quoting the text as given. Dates, times and coordinates go through one splitter
 * that yields integers, and each caller then checks the number of parts and their ranges. Going
 * out, null gives empty text; FormatarReal reads a number pattern by counting its zeros and
 * hashes, and FormatarCoordenada calls it once each for degrees, minutes and seconds. Nothing is
 * kept between calls, but reals and the date separator follow the default QLocale.
 */
#pragma once
// TEMPORARY stand-in for core/Conversoes.h, used only while that unit is not in
// the tree (core/MetaDados.cpp includes it through __has_include). Minimal
// behaviour, enough for the data dictionary; delete this file once
// core/Conversoes.h is in place.

#include "core/Constantes.h"
#include "core/Datas.h"
#include "core/Excecoes.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <cmath>

namespace conversoes_provisorio {

inline QList<int> separarInteiros(const QString &texto, QChar sep, const QString &erro)
{
    QList<int> r;
    // Empty pieces are kept and then fail in toInt, so "1//2020" is an error. The list always has
    // at least one number on return, which lets callers read p[0].
    const QStringList partes = texto.split(sep);
    for (const QString &p : partes) {
        bool ok = false;
        const int v = p.trimmed().toInt(&ok);
        if (!ok)
            throw EConvertError(erro);
        r.append(v);
    }
    return r;
}

inline QString sepData() { return QLocale().dateFormat(QLocale::ShortFormat).contains('-') ? "-" : "/"; }
inline QString sepHora() { return QStringLiteral(":"); }

} // namespace conversoes_provisorio

inline double ConverterReal(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return NULO_REAL;
    bool ok = false;
    const double v = QLocale().toDouble(t, &ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' não é um valor real válido.").arg(texto));
    return v;
}

inline int ConverterInteiro(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return NULO_INT;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido.").arg(texto));
    return v;
}

inline double ConverterData(const QString &texto)
{
    using namespace conversoes_provisorio;
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return NULO_DATA;
    const QString erro = QStringLiteral("Data %1 inválida.").arg(texto);
    const QList<int> p = separarInteiros(t, sepData().at(0), erro);
    // Parts left out fall to the first day or month: "2020" is 1 January 2020 and "3/2020" is 1
    // March 2020.
    int d = 1, m = 1, a = 0;
    if (p.size() == 1)
        a = p[0];
    else if (p.size() == 2)
        m = p[0], a = p[1];
    else if (p.size() == 3)
        d = p[0], m = p[1], a = p[2];
    else
        throw EConvertError(erro);
    const QDate data(a, m, d);
    // QDate accepts negative years, so the year needs its own test.
    if (!data.isValid() || a <= 0)
        throw EConvertError(erro);
    return QDateParaData(data);
}

inline double ConverterHora(const QString &texto)
{
    using namespace conversoes_provisorio;
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return NULO_DATA;
    const QString erro = QStringLiteral("Hora %1 inválida.").arg(texto);
    const QList<int> p = separarInteiros(t, sepHora().at(0), erro);
    if (p.isEmpty() || p.size() > 3)
        throw EConvertError(erro);
    const int h = p[0], mi = p.size() > 1 ? p[1] : 0, s = p.size() > 2 ? p[2] : 0;
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        throw EConvertError(erro);
    // A time is a fraction of a day: "6:30" gives 23400 / 86400, about 0.2708.
    return (h * 3600.0 + mi * 60.0 + s) / 86400.0;
}

inline double ConverterCoordenada(const QString &texto)
{
    using namespace conversoes_provisorio;
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return NULO_COORDENADA;
    const QString erro = QStringLiteral("Coordenada geográfica %1 inválida.").arg(texto);
    const QList<int> p = separarInteiros(t, sepHora().at(0), erro);
    if (p.size() != 3 || p[1] < 0 || p[1] > 59 || p[2] < 0 || p[2] > 59)
        throw EConvertError(erro);
    // "-0" parses to the integer 0 and loses its sign, so the text is looked at too: "-0:15:00"
    // gives -0.25.
    const bool negativo = p[0] < 0 || t.startsWith('-');
    const double v = std::abs(p[0]) + p[1] / 60.0 + p[2] / 3600.0;
    return negativo ? -v : v;
}

inline QString FormatarReal(const QString &formato, double valor)
{
    if (EhNulo(valor))
        return {};
    const int ponto = formato.indexOf('.');
    const QString dec = ponto < 0 ? QString() : formato.mid(ponto + 1);
    const QString inteira = ponto < 0 ? formato : formato.left(ponto);
    // Zeros are compulsory digits and hashes optional ones. The number is printed with the most
    // decimals allowed, then cut back: 2.5 under "0.0#" is first "2.50", then "2.5".
    const int minDec = int(dec.count('0'));
    const int maxDec = int(dec.count('0') + dec.count('#'));
    const int minInt = int(inteira.count('0'));
    QString s = QString::number(std::abs(valor), 'f', maxDec);
    if (maxDec > minDec) {
        while (s.endsWith('0') && s.size() - s.indexOf('.') - 1 > minDec)
            s.chop(1);
        if (s.endsWith('.'))
            s.chop(1);
    }
    int ip = s.indexOf('.');
    if (ip < 0)
        ip = int(s.size());
    // Without a zero before the point the lone leading 0 is dropped: 0.25 under "#.00" becomes
    // ".25".
    if (s.left(ip) == "0" && minInt == 0 && ip < s.size())
        s.remove(0, 1), ip = 0;
    while (ip < minInt)
        s.prepend('0'), ++ip;
    s.replace('.', QLocale().decimalPoint());
    // The sign was left off until now so that padding goes after it. A value that rounds to zero
    // gets none: -0.001 under "0.00" gives "0.00".
    const bool zero = s.count('0') + s.count(QLocale().decimalPoint()) == s.size();
    return (valor < 0 && !zero) ? "-" + s : s;
}

inline QString conversoesProvisorioDataHora(const QString &formato, double valor)
{
    if (EhNulo(valor))
        return {};
    QString qt;
    // Translate the table's pattern letters: d, m (month), y, h, n (minute), s.
    for (int i = 0; i < formato.size(); ++i) {
        // Qt uses M for months and m for minutes. Going letter by letter keeps an m made from n
        // from turning into M: "dd/mm hh:nn" becomes "dd/MM HH:mm".
        const QChar c = formato.at(i);
        if (c == 'm')
            qt += 'M';
        else if (c == 'n')
            qt += 'm';
        else if (c == 'h')
            qt += 'H';
        else
            qt += c;
    }
    return DataParaQDateTime(valor).toString(qt);
}

inline QString FormatarData(const QString &formato, double valor) { return conversoesProvisorioDataHora(formato, valor); }
inline QString FormatarHora(const QString &formato, double valor) { return conversoesProvisorioDataHora(formato, valor); }

inline QString FormatarCoordenada(const QString &formato, double valor)
{
    if (EhNulo(valor))
        return {};
    const QStringList pad = formato.split(':');
    if (pad.size() < 3)
        throw EConvertError(QStringLiteral("Formato de coordenada %1 inválido.").arg(formato));
    const double a = std::abs(valor);
    int graus = int(std::floor(a));
    // Rounding the whole fraction in seconds, before splitting it, keeps 60 from appearing as
    // minutes or seconds: 10.99999 gives 3600, carried to 11 degrees.
    int total = int(std::nearbyint((a - graus) * 3600.0));
    if (total >= 3600)
        ++graus, total = 0;
    const int minutos = total / 60, segundos = total - 60 * minutos;
    const QString sep = conversoes_provisorio::sepHora();
    return QString(valor < 0 ? "-" : "+") + FormatarReal(pad[0], graus) + sep + FormatarReal(pad[1], minutos) + sep
           + FormatarReal(pad[2], segundos);
}
