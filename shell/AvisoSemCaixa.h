#pragma once
// The lines a child window puts into the main window's status bar, and their
// end with the window: a warning that must not take the keys typed after it
// (a look-up on leaving a field) goes there and into a tip, never into a box;
// "Registro não salvo." and such a warning go when their window closes.

#include <QString>

class QWidget;

// In the status bar and in a tip under `junto` (when shown), no box; the
// window keeps the line as its own. Line breaks become blanks in the bar.
void AvisarSemCaixa(QWidget *janela, const QString &mensagem, QWidget *junto);
// The window's last such line; empty when none.
QString AvisoSemCaixa(const QWidget *janela);
// At the window's close: its warning, and the "Registro não salvo." of a
// record window, leave the status bar (another window's text stays).
void LimparLinhasDaJanela(const QWidget *janela);
