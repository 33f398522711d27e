#pragma once
// Reading FUNCEME's daily-rainfall files: one file per station, named with the
// station's FUNCEME number ("123.txt"), lines of fields separated by ";". A
// first line "Municipios;Postos;Latitude;Longitude;Anos;Meses;Total;Dia1;…"
// heads the file; every other line is one month in 38 fields: municipality,
// station name, latitude, longitude, year, month, the month's total and the
// 31 days. "888.0" marks a day the month does not have and "999.0" a day
// without a reading: both are no value. The text is decoded line by line as
// the agency reader does (UTF-8 when valid, else Windows-1252), so the
// Latin-1 files FUNCEME publishes keep their accents; numbers are read with
// the decimal point whatever the locale.

#include "interchange/logic/TextoAgencia.h"

#include "core/Constantes.h"

#include <QString>
#include <QStringList>

#include <array>

inline constexpr int CAMPOS_LINHA_FUNCEME = 38;
inline constexpr int TIPO_COORDENADA_LATITUDE = 1;
inline constexpr int TIPO_COORDENADA_LONGITUDE = 2;

// The four station fields of a file, read from its second line, as they stand
// (not trimmed); empty when the file has fewer than two lines.
struct TEstacaoArquivoFunceme {
    QString Municipio;
    QString Nome;
    QString Latitude;
    QString Longitude;
};

// One month of a data line. A day or total without value is NULO_REAL.
struct TMesFunceme {
    int Ano = 0;
    int Mes = 0;
    double Total = NULO_REAL;
    std::array<double, 31> Dias{};
};

enum class TLinhaFunceme {
    Cabecalho,  // "Municipios..." or a blank line: nothing to read
    Dados,      // a month
    Ignorada,   // does not fit the layout; the reason says why
};

// A data line: exactly 38 fields (a line cut short is Ignorada, never a
// month with its last days empty); a year and a whole month from 1 to 12;
// fields 7 to 38 empty, "888.0" or "999.0" for no value, else numbers with a
// decimal point. The reason of an Ignorada line has no final full stop.
TLinhaFunceme LerLinhaFunceme(const QString &linha, TMesFunceme &mes, QString &motivo);

// Raises TExcecao naming the file (`nome`) when its lines are not those of a
// FUNCEME rainfall file: no line with text, or a second line that is not a
// station's month (LerLinhaFunceme), as in a file of another kind or bytes
// that are no text.
void ConferirArquivoFunceme(const TLinhasTexto &linhas, const QString &nome);

// The station line of a file's lines (the second one).
TEstacaoArquivoFunceme EstacaoArquivoFunceme(const TLinhasTexto &linhas);

// The packed degrees-minutes-seconds text of a latitude (tipo 1, DDMMSS) or a
// longitude (tipo 2, DDDMMSS), brought to its full width by its length and
// written in place as -(degrees + minutes / 60 + seconds / 3600) with the
// pattern "##.##" in the user's number format. A length the table does not
// know gives "0", which stays "0". Raises ECampoInvalido for a text that holds
// anything but digits.
void ConverterCoordenadaGMS(QString &texto, int tipo);
// The same as a number of degrees (0 for "0").
double ValorCoordenadaGMS(const QString &texto, int tipo);

// A file coordinate in degrees: with a "." it is a decimal number, else a
// packed one (ValorCoordenadaGMS). Raises ECampoInvalido when it cannot be read.
double LerCoordenadaFunceme(const QString &texto, int tipo);
// Degrees rounded to two decimals, as the pattern "##.##" shows them (half
// away from zero on the decimal text of the value).
double ArredondarCoordenada(double graus);
// The rounded degrees with the pattern "##.##" in the user's number format;
// empty for a null.
QString TextoCoordenada(double graus);
