#include "core/Datas.h"

#include <cmath>

namespace {
const QDate kEpoca(1899, 12, 30);
constexpr double MS_POR_DIA = 86400000.0;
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
    return hora.msecsSinceStartOfDay() / MS_POR_DIA;
}

QTime HoraParaQTime(double hora)
{
    double frac = std::fabs(hora - std::trunc(hora));
    qint64 ms = std::llround(frac * MS_POR_DIA);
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
    qint64 ms = std::llround(frac * MS_POR_DIA);
    QDate d = kEpoca.addDays(static_cast<qint64>(dia));
    if (ms >= 86400000) {  // rounding reached midnight of the next day
        d = d.addDays(data < 0 ? -1 : 1);
        ms = 0;
    }
    return QDateTime(d, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}
