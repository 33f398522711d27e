#pragma once
// Caption formatting of the business records: a code, date or time formatted
// with the display format of its data item. Every record caption goes through
// these three routines.

#include <QString>

// The code formatted with its item's format; empty for the null.
QString FormatarCodigoItem(int item, double valor);
// The date (day number) with its item's format; "-" for the null.
QString FormatarDataItem(int item, double data);
// The time of day with its item's format; "-" for the null.
QString FormatarHoraItem(int item, double hora);
