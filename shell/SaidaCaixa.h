#pragma once
// The moment a box is left: the "on leaving the box" rules (code completion,
// look-ups) run on it, and only on it.

class QEvent;

// True when the event is a box losing the focus because the user left it: not
// a pop-up (a combo's list, a menu) opening over it, nor another window coming
// to the front.
bool SaiuDaCaixa(const QEvent *evento);
