#pragma once
// Dates in memory are day numbers: days since 30 December 1899, the time of day
// as the fraction. These routines are the only bridge to QDate/QDateTime.
// Before the epoch the whole part is the day and the fraction's magnitude the
// time (-1.25 is 29/12/1899 06:00), as the stored files expect.
//
// No conversion passes through local time: in the users' zone some local
// midnights do not exist (the days daylight saving began), and a local
// date-time on them is invalid. Dates and times are kept apart; where a
// QDateTime is needed it is in UTC, which has no gaps, and carries the wall
// clock's date and time as they are.

#include <QDate>
#include <QDateTime>
#include <QTime>

using TDataHora = double;

// The most days a month has: the day fields of a monthly record.
inline constexpr int DIAS_MES = 31;

// Day number of a calendar date (time 00:00).
double QDateParaData(const QDate &data);
// Calendar date of a day number (the time fraction is dropped).
QDate DataParaQDate(double data);
// The calendar date of a day number that is stored: years 1 to 9999, the
// dates a stored date reads back as; EConvertError for any other value (a
// date past 9999 would be stored as text no read accepts).
QDate DataArmazenavel(double data);
// Date and time of day of a day number, the time to the nearest millisecond:
// within the last half millisecond of a day it is 00:00 of the next day (the
// next in the direction of the number: -1.9999999999 is 28/12/1899 00:00).
// Not finite or beyond ±100 million days: an invalid date and 00:00.
void DecomporDia(double data, QDate &dia, QTime &hora);
// Day number with the time of day as the fraction (milliseconds kept). Only
// the date and the time of the value count, whatever its zone.
double QDateTimeParaData(const QDateTime &dataHora);
// Date and time of a day number, to the nearest millisecond, as a UTC value
// (see DecomporDia).
QDateTime DataParaQDateTime(double data);
// A date and a time of day as one UTC value, never invalid for valid parts.
QDateTime DataHoraSemFuso(const QDate &dia, const QTime &hora);
// A date and a time of day written with a Qt pattern (yyyy, MM, dd, HH, mm,
// ss...), without any time zone.
QString TextoDataHora(const QDate &dia, const QTime &hora, const QString &padrao);
// Fraction of a day of a time of day, and back (to the nearest millisecond;
// a time that rounds to 24:00 is 00:00, as DecomporDia gives it).
double QTimeParaHora(const QTime &hora);
QTime HoraParaQTime(double hora);

// Writes "yyyy-MM-dd HH:mm:ss" of a date and a time of day (milliseconds
// dropped) into the 19 characters at destino, by arithmetic on the fields.
// False, writing nothing, for an invalid date or a year outside 1 to 9999.
bool EscreverDataHora(const QDate &data, const QTime &hora, char *destino);
