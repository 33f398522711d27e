#pragma once
// Summary figures of a run of values: the month of daily values and the day
// of hourly values that every series record carries beside its values.
//
// A missing value is NULO_REAL. Positions and days count from 1. The figures
// exist only for a complete run: when a value is missing, maximum, minimum,
// mean and sum come back as NULO_REAL and positions (and the non-zero count)
// as NULO_INT; the count of present values is always given.

#include "core/Vetores.h"

// Figures of the first n values. ERangeError when the vector holds fewer.
void EstatisticaVetor(int n, const TVetorFloat &valores, double &maxima, double &minima, double &media,
                      double &soma, int &posMaxima, int &posMinima, int &numValores);
void EstatisticaVetor(int n, const double *valores, double &maxima, double &minima, double &media,
                      double &soma, int &posMaxima, int &posMinima, int &numValores);

// Figures of a calendar month: value i is day i; the month's length follows
// the Gregorian calendar (31 days when month or year is null). The vector
// must hold at least that many values (ERangeError otherwise).
void EstatisticaMesCompleto(int mes, int ano, const TVetorFloat &valores, double &maxima, double &minima,
                            double &media, double &soma, int &diaMaxima, int &diaMinima, int &numNaoZero,
                            int &numValores);
void EstatisticaMesCompleto(int mes, int ano, const double *valores, double &maxima, double &minima,
                            double &media, double &soma, int &diaMaxima, int &diaMinima, int &numNaoZero,
                            int &numValores);

// The same for the month that holds the day number `data` (a record's Data):
// its length comes from a table of month lengths read from the calendar once,
// so the many months of a batch cost no calendar work (31 days for a null
// date).
void EstatisticaMesDaData(double data, const double *valores, double &maxima, double &minima, double &media,
                          double &soma, int &diaMaxima, int &diaMinima, int &numNaoZero, int &numValores);
// Length of the month holding the day number (31 for a null date).
int DiasDoMesDaData(double data);

// A rainfall month holding accumulated days (status 4: the rain since the
// last reading). A missing day is absorbed by the first accumulated value
// after it; an ordinary value before that, or a missing last day, voids the
// month. When an accumulated value reaches the largest ordinary one the
// maximum, minimum and mean are unknown (the total stays). The rain-day count
// is always NULO_INT.
void EstatisticaChuvaAcumulada(int mes, int ano, const TVetorFloat &valores, const TVetorStatus &status,
                               double &maxima, double &minima, double &media, double &soma, int &diaMaxima,
                               int &diaMinima, int &numNaoZero, int &numValores);
void EstatisticaChuvaAcumulada(int mes, int ano, const double *valores, const int *status, double &maxima,
                               double &minima, double &media, double &soma, int &diaMaxima, int &diaMinima,
                               int &numNaoZero, int &numValores);

void EstatisticaChuvaAcumuladaDaData(double data, const double *valores, const int *status, double &maxima,
                                     double &minima, double &media, double &soma, int &diaMaxima, int &diaMinima,
                                     int &numNaoZero, int &numValores);

// Status of the summary figures from the statuses of the values, in order:
// 1, or 3 when any is doubtful, or 2 as soon as one is estimated.
int StatusResumo(const int *status, int n);
