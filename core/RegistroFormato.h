#pragma once
// Caption formatting of the business records: a code, date or time formatted
// with the display format of its data item. Every record caption goes through
// these routines.

#include <QString>

// A code of a caption with a number pattern (the general form for an empty
// one: no separators, no trailing zeros); empty for the null, of either the
// integer or the real kind. Every code in a caption goes through it, so that no
// caption shows the null's number.
QString FormatarCodigo(const QString &padrao, double valor);
QString FormatarCodigo(const QString &padrao, int valor);
// The code formatted with its item's format; empty for the null.
QString FormatarCodigoItem(int item, double valor);
QString FormatarCodigoItem(int item, int valor);
// The date (day number) with its item's format; "-" for the null.
QString FormatarDataItem(int item, double data);
// The time of day with its item's format; "-" for the null.
QString FormatarHoraItem(int item, double hora);
