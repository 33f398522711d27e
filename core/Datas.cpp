/*
 * Converts both ways between day numbers and Qt dates and times, splitting a number into its
 * truncated whole part and the magnitude of its fraction. DecomporDia does the full split and
 * DataParaQDateTime wraps it; DataParaQDate takes the day alone, without the rounding that may
 * carry into the next one. TextoDataHora tries EscreverDataHora for one pattern and leaves the
 * rest to Qt's formatter.
 */
#include "core/Datas.h"

#include "core/Excecoes.h"

#include <cmath>

namespace {
const QDate EPOCA(1899, 12, 30);
constexpr double MS_POR_DIA = 86400000.0;
constexpr qint64 MS_DIA = 86400000;
constexpr double MAX_DIAS = 1e8;

// Milliseconds since midnight of the fraction of a day number, rounded to the
// nearest; MS_DIA when it rounds up to the next midnight.
qint64 MsDaFracao(double data)
{
    return std::llround(std::fabs(data - std::trunc(data)) * MS_POR_DIA);
}
}

double QDateParaData(const QDate &data)
{
    return static_cast<double>(EPOCA.daysTo(data));
}

QDate DataParaQDate(double data)
{
    // Negated so that NaN, which fails the comparison, is refused too; the bound also keeps the
    // cast to qint64 in range.
    if (!(std::fabs(data) < MAX_DIAS))
        return QDate();
    return EPOCA.addDays(static_cast<qint64>(std::trunc(data)));
}

QDate DataArmazenavel(double data)
{
    const QDate dia = DataParaQDate(data);
    if (!dia.isValid() || dia.year() < 1 || dia.year() > 9999)
        throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(data, 0, 'g', 17));
    return dia;
}

void DecomporDia(double data, QDate &dia, QTime &hora)
{
    if (!(std::fabs(data) < MAX_DIAS)) {
        dia = QDate();
        hora = QTime(0, 0);
        return;
    }
    double inteiro = std::trunc(data);
    qint64 ms = MsDaFracao(data);
    if (ms >= MS_DIA) {  // rounding reached midnight of the next day
        // 24:00 would be an invalid QTime, so the day takes the carry: 1.9999999999 becomes day 2
        // at 00:00.
        inteiro += data < 0 ? -1 : 1;
        ms = 0;
    }
    dia = EPOCA.addDays(static_cast<qint64>(inteiro));
    hora = QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}

double QTimeParaHora(const QTime &hora)
{
    return hora.msecsSinceStartOfDay() / MS_POR_DIA;
}

QTime HoraParaQTime(double hora)
{
    // An infinity less its own truncation is NaN, which llround cannot turn into milliseconds.
    if (!std::isfinite(hora))
        return QTime(0, 0);
    const qint64 ms = MsDaFracao(hora) % MS_DIA;
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}

double QDateTimeParaData(const QDateTime &dataHora)
{
    double dia = QDateParaData(dataHora.date());
    double frac = QTimeParaHora(dataHora.time());
    // Before the epoch the time is subtracted: day -1 at 06:00 is -1.25. Adding it would give
    // -0.75, which reads back as day 0 at 18:00.
    return dia < 0 ? dia - frac : dia + frac;
}

QDateTime DataHoraSemFuso(const QDate &dia, const QTime &hora)
{
    return QDateTime(dia, hora, Qt::UTC);
}

QDateTime DataParaQDateTime(double data)
{
    QDate d;
    QTime t;
    DecomporDia(data, d, t);
    return DataHoraSemFuso(d, t);
}

QString TextoDataHora(const QDate &dia, const QTime &hora, const QString &padrao)
{
    // The form every SQLite statement binds, written straight (the general
    // formatter costs more than the rest of a short read).
    char iso[19];
    // An invalid time goes to the formatter, since EscreverDataHora would write it as 00:00:00.
    // iso has no terminator, hence the explicit length.
    if (hora.isValid() && padrao == QLatin1String("yyyy-MM-dd HH:mm:ss") && EscreverDataHora(dia, hora, iso))
        return QString::fromLatin1(iso, 19);
    return DataHoraSemFuso(dia, hora).toString(padrao);
}

bool EscreverDataHora(const QDate &data, const QTime &hora, char *destino)
{
    int a = 0, m = 0, d = 0;
    data.getDate(&a, &m, &d);
    if (!data.isValid() || a < 1 || a > 9999)
        return false;
    const int s = hora.isValid() ? hora.msecsSinceStartOfDay() / 1000 : 0;
    const auto dois = [](char *p, int v) {
        p[0] = char('0' + v / 10);
        p[1] = char('0' + v % 10);
    };
    // With the year within 1 to 9999 both halves fit two digits: 1899 gives 18 and 99.
    dois(destino, a / 100);
    dois(destino + 2, a % 100);
    destino[4] = '-';
    dois(destino + 5, m);
    destino[7] = '-';
    dois(destino + 8, d);
    destino[10] = ' ';
    dois(destino + 11, s / 3600);
    destino[13] = ':';
    dois(destino + 14, s / 60 % 60);
    destino[16] = ':';
    dois(destino + 17, s % 60);
    return true;
}
