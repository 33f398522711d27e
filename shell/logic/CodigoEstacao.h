#pragma once
// Completion of a station code typed in a box: what every window that takes a
// station code does when the user leaves the box.

#include <QString>

// A text of 1 to 7 characters completed with "0" on the right to 8
// ("583" -> "58300000"); an empty text and one of 8 or more characters stay
// as they are.
QString CompletarCodigoEstacao(const QString &texto);
