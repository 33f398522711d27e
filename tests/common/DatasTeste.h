#pragma once
#include "core/Conversoes.h"
#include "core/Datas.h"

#include <QtCore/QTime>

// A day (d/m/a) as the program stores dates.
inline double Dia(int d, int m, int a) { return CodificarData(d, m, a); }
// A time of day (h:m) as the program stores times.
inline double Hora(int h, int m) { return QTimeParaHora(QTime(h, m)); }
