#pragma once
#include <QtCore/QString>

// A text written in the program's sources (UTF-8) as a QString.
inline QString S(const char *texto) { return QString::fromUtf8(texto); }
