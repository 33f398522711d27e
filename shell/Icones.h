#pragma once
// The program's icon, drawn at run time (a water drop over a gauge line).

#include <QIcon>

QIcon IconeTarvo();
