#pragma once
#include <QtCore/QString>

// Text written in the tests' sources (UTF-8) as a QString.
inline QString S(const char *texto) { return QString::fromUtf8(texto); }
