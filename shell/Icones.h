#pragma once
// The program's icon, drawn at run time (a water drop over a gauge line).

#include <QIcon>

QIcon IconeTarvo();

class QAction;

// Gives an action the desktop style's picture for its kind of command
// ("acSalvar", "acAbrir", ...), when the style has one.
void DefinirIconePadrao(QAction *acao);
