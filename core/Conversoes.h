#pragma once
// Moving values between text and the system's value types: reals, integers,
// dates, times and geographic coordinates, each with its null value (see
// core/Constantes.h), plus a few calendar routines.
//
// Dates and times are day numbers (core/Datas.h); a coordinate is a real in
// decimal degrees, negative for south and west. Separators follow the locale
// (decimal, date and time separators of QLocale()). Bad text raises
// EConvertError with the Portuguese message the user sees.
//
// Display goes through the pattern language of core/Formatos.h.

#include "core/Vetores.h"

#include <QString>

// ---- Text to value -----------------------------------------------------------

// Blank text gives NULO_REAL; otherwise a real with the locale's decimal
// separator (no group separators), optional sign and exponent.
double ConverterReal(const QString &texto);
// Blank text gives NULO_INT; otherwise a 32-bit decimal integer.
int ConverterInteiro(const QString &texto);
// Blank gives NULO_DATA; "y", "m/y" or "d/m/y" (the locale's date separator).
// Years are taken as written: 1/2/05 is year 5.
double ConverterData(const QString &texto);
// Blank gives NULO_DATA; "h", "h:m" or "h:m:s" (the locale's time separator).
double ConverterHora(const QString &texto);
// Blank gives NULO_COORDENADA; "d:m:s" (time separator); "-0:30:00" is -0.5.
double ConverterCoordenada(const QString &texto);

// The same, returning the null value instead of raising.
double TentarConverterReal(const QString &texto);
int TentarConverterInteiro(const QString &texto);
double TentarConverterData(const QString &texto);

// True when the text is not empty and each character is a digit 0 to 9 (no
// sign, space or other script's digit): codes and date parts of the imports.
bool SoDigitos(QStringView texto);

// Pieces of a text cut at every occurrence of the separator (any letter
// case) and at line breaks, each trimmed. Empty text: no piece; a separator
// at the very end adds no empty piece; two in a row give an empty piece.
TVetorStr SepararTexto(const QString &texto, const QString &separador);
// SepararTexto, each piece converted by ConverterInteiro's rules (an empty
// piece is an error).
TVetorInt SepararInteiros(const QString &texto, const QString &separador);

// What an empty masked field holds ("/", "/  /", ":", ":  :") becomes empty;
// any other text is returned unchanged.
QString LimparMascaraData(const QString &texto);
QString LimparMascaraHora(const QString &texto);
// Only ":  :" (the time separator, two blanks, the time separator).
QString LimparMascaraCoordenada(const QString &texto);

// ---- Value to text -------------------------------------------------------------
// Null values give an empty text.

QString FormatarReal(const QString &formato, double valor);
QString FormatarData(const QString &formato, double data);
QString FormatarHora(const QString &formato, double hora);
// Three number patterns joined by ":" for degrees, minutes and seconds
// ("00:00:00" gives "-23:30:00", "+10:15:00"); raises EConvertError when
// the format has fewer than three parts.
QString FormatarCoordenada(const QString &formato, double graus);

// "#####0.000" below 1 (and for negatives), "#####0.00" below 10,
// "#####0.0" below 100, else "#####0"; empty for null.
QString ObterFormatoPorValor(double valor);
// The same with one '#' less.
QString ObterFormatoPorValorCurto(double valor);

// The value rounded to 15 significant digits (the text "%.15g" read back as
// a number): a sum or mean as the agency readers store it.
double QuinzeDigitos(double valor);

int BoolParaInt(bool valor);
bool IntParaBool(int valor);  // true only for 1
QString BoolParaStr(bool valor);
// An integer as text; empty for the null integer.
QString TextoInteiro(int valor);

// ---- Dates, times and coordinates ----------------------------------------------

// Raises "Data d/m/a inválida." for a date outside the calendar (years 1 to
// 9999) or a part above 65535.
double CodificarData(int dia, int mes, int ano);
// Raises "Hora h:m:s inválida." unless 0-23, 0-59, 0-59.
double CodificarHora(int horas, int minutos, int segundos);
// Degrees are not limited; minutes and seconds 0-59, else raises
// "Coordenada geográfica d:m:s inválida.". A negative sign negates.
double CodificarCoordenada(int sinal, int graus, int minutos, int segundos);

void DecodificarData(double data, int &dia, int &mes, int &ano);
// Milliseconds are dropped.
void DecodificarHora(double hora, int &horas, int &minutos, int &segundos);
// Sign -1 or 0; seconds rounded to the nearest (ties to even), 3600 carried.
void DecomporCoordenada(double graus, int &sinal, int &grausInteiros, int &minutos, int &segundos);

bool DataValida(int dia, int mes, int ano);
// 28 to 31; 31 when the month cannot be built.
int DiasNoMes(int mes, int ano);
// Days of the month of the date in the text; 31 when it is not a date.
int DiasNoMesTexto(const QString &texto);
// Today, without the time.
double DataHoje();

// The sentence added to a message about a real that could not be read: the
// form it is typed in, with an example in the user's locale (" Use o formato
// 650,5."): the text typed with its other separator put right when that makes
// it a number ("650.5" under pt_BR), else 1234 and a half.
QString DicaFormatoReal(const QString &texto);
