#pragma once
// The display-format language of the data dictionary and of every window: the
// one place that turns numbers and day numbers into text for the user.
//
// Number patterns (as "#####0.00", "0.00", "00000000", "#,##0.00"):
//   0   a digit that is always shown (leading or trailing zero when needed)
//   #   a digit shown only when significant
//   .   the place of the decimal separator (the locale's; shown only when a
//       decimal digit follows)
//   ,   anywhere in the whole part: group the whole digits by thousands with
//       the locale's group separator
//   E+ E- e+ e-  scientific notation, the zeros after it give the minimum
//       number of exponent digits ("E+" always shows the exponent's sign)
//   'x' "x"      literal text; any other character is copied as it is
//   ;   separates up to three sections: positive;negative;zero. The negative
//       section shows the magnitude (put any sign in the pattern); the zero
//       section is used when the value rounds to zero. An empty or missing
//       section falls back to the first one.
// Rounding: the value is first read as its decimal text to 15 significant
// digits (so 2.675 is 2.675, as typed, and not the binary 2.67499999...), then
// rounded half away from zero to the decimals of the pattern. A value that
// rounds to zero never shows a minus sign. An empty pattern gives the general
// form: up to 15 significant digits, no trailing zeros, and the exponent form
// ("1E20", "1E-5") from 1E15 up and below 0.0001.
//
// Date and time patterns (letters in either case):
//   d dd        day without / with a leading zero; ddd dddd short / long day
//               name; ddddd dddddd the locale's short / long date
//   m mm        month without / with leading zero; mmm mmmm short / long month
//               name. Right after an hour (h or hh, separators between them
//               allowed) m and mm are the minutes.
//   yy yyyy     year in two / four digits
//   h hh        hour (12-hour clock when am/pm, a/p or ampm follows)
//   n nn        minutes;  s ss  seconds;  z zzz  milliseconds
//   t tt        the short / long time ("hh:nn" / "hh:nn:ss")
//   c           short date, then the long time when the time is not midnight
//   am/pm a/p ampm   the half of the day
//   /  :        the locale's date / time separator
//   'x' "x"     literal text; anything else is copied as it is
// Dates are day numbers (see core/Datas.h).

#include <QDate>
#include <QString>
#include <QTime>

// Separators of the current default locale (QLocale()).
struct TSeparadores {
    QString decimal;  // "," in pt_BR
    QString milhar;   // "." in pt_BR
    QString data;     // "/" in pt_BR
    QString hora;     // ":" in pt_BR
};
const TSeparadores &SeparadoresLocais();

// The number pattern applied to a value. NaN and infinities give "NAN",
// "INF" and "-INF". No null handling here: see FormatarReal.
QString FormatarNumero(const QString &padrao, double valor);

// A whole number with at least two digits, zero on the left: 5 gives "05", 12
// "12", 123 "123" (day and hour parts of the editors' control names).
QString DoisDigitos(int n);

// The number a pattern shows for a value: the value rounded as FormatarNumero
// rounds it (15 significant digits, then half away from zero to the
// pattern's decimals), given back as the double nearest to the digits shown,
// which is what reading the shown text back gives. NaN and infinities come
// back unchanged; a value that rounds to zero gives +0.
double ArredondarNumero(const QString &padrao, double valor);

// The date/time pattern applied to a day number with the time as fraction.
// Values outside the calendar (NaN, infinities, beyond year 9999 or before
// year 1) give an empty text. No null handling here: see FormatarData.
QString FormatarDataHora(const QString &padrao, double dataHora);

// The calendar date and time of day of a day number, to the millisecond (a
// time that rounds to midnight moves to the next day).
void DecomporDataHora(double dataHora, QDate &data, QTime &hora);
