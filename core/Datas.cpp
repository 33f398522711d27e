#include "core/Datas.h"

#include <cmath>

namespace {
const QDate kEpoca(1899, 12, 30);
constexpr double kMsPorDia = 86400000.0;
}

double QDateParaData(const QDate &data)
{
    return static_cast<double>(kEpoca.daysTo(data));
}

QDate DataParaQDate(double data)
{
    return kEpoca.addDays(static_cast<qint64>(std::trunc(data)));
}

double QTimeParaHora(const QTime &hora)
{
    return hora.msecsSinceStartOfDay() / kMsPorDia;
}

QTime HoraParaQTime(double hora)
{
    double frac = std::fabs(hora - std::trunc(hora));
    qint64 ms = std::llround(frac * kMsPorDia);
    if (ms >= 86400000)
        ms = 86399999;
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}

double QDateTimeParaData(const QDateTime &dataHora)
{
    double dia = QDateParaData(dataHora.date());
    double frac = QTimeParaHora(dataHora.time());
    return dia < 0 ? dia - frac : dia + frac;
}

QDateTime DataParaQDateTime(double data)
{
    double dia = std::trunc(data);
    double frac = std::fabs(data - dia);
    qint64 ms = std::llround(frac * kMsPorDia);
    QDate d = kEpoca.addDays(static_cast<qint64>(dia));
    if (ms >= 86400000) {  // rounding reached midnight of the next day
        d = d.addDays(data < 0 ? -1 : 1);
        ms = 0;
    }
    return QDateTime(d, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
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
