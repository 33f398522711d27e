#pragma once
// Dates in memory are day numbers: days since 30 December 1899, the time of day
// as the fraction. These routines are the only bridge to QDate/QDateTime.
// Before the epoch the whole part is the day and the fraction's magnitude the
// time (-1.25 is 29/12/1899 06:00), as the stored files expect.

#include <QDate>
#include <QDateTime>
#include <QTime>

using TDataHora = double;

// Day number of a calendar date (time 00:00).
double QDateParaData(const QDate &data);
// Calendar date of a day number (the time fraction is dropped).
QDate DataParaQDate(double data);
// Day number with the time of day as the fraction (milliseconds kept).
double QDateTimeParaData(const QDateTime &dataHora);
// Date and time of a day number, to the nearest millisecond.
QDateTime DataParaQDateTime(double data);
// Fraction of a day of a time of day, and back (to the nearest millisecond).
double QTimeParaHora(const QTime &hora);
QTime HoraParaQTime(double hora);

// Writes "yyyy-MM-dd HH:mm:ss" of a date and a time of day (milliseconds
// dropped) into the 19 characters at destino, by arithmetic on the fields.
// False, writing nothing, for an invalid date or a year outside 1 to 9999.
bool EscreverDataHora(const QDate &data, const QTime &hora, char *destino);
