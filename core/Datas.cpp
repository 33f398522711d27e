#include "core/Datas.h"

#include <cmath>

namespace {
const QDate kEpoca(1899, 12, 30);
constexpr double kMsPorDia = 86400000.0;
constexpr qint64 kMsDia = 86400000;
constexpr double kMaxDias = 1e8;

// Milliseconds since midnight of the fraction of a day number, rounded to the
// nearest; kMsDia when it rounds up to the next midnight.
qint64 MsDaFracao(double data)
{
    return std::llround(std::fabs(data - std::trunc(data)) * kMsPorDia);
}
}

double QDateParaData(const QDate &data)
{
    return static_cast<double>(kEpoca.daysTo(data));
}

QDate DataParaQDate(double data)
{
    if (!(std::fabs(data) < kMaxDias))
        return QDate();
    return kEpoca.addDays(static_cast<qint64>(std::trunc(data)));
}

void DecomporDia(double data, QDate &dia, QTime &hora)
{
    if (!(std::fabs(data) < kMaxDias)) {
        dia = QDate();
        hora = QTime(0, 0);
        return;
    }
    double inteiro = std::trunc(data);
    qint64 ms = MsDaFracao(data);
    if (ms >= kMsDia) {  // rounding reached midnight of the next day
        inteiro += data < 0 ? -1 : 1;
        ms = 0;
    }
    dia = kEpoca.addDays(static_cast<qint64>(inteiro));
    hora = QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}

double QTimeParaHora(const QTime &hora)
{
    return hora.msecsSinceStartOfDay() / kMsPorDia;
}

QTime HoraParaQTime(double hora)
{
    if (!std::isfinite(hora))
        return QTime(0, 0);
    const qint64 ms = MsDaFracao(hora) % kMsDia;
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}

double QDateTimeParaData(const QDateTime &dataHora)
{
    double dia = QDateParaData(dataHora.date());
    double frac = QTimeParaHora(dataHora.time());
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
    return DataHoraSemFuso(dia, hora).toString(padrao);
}
