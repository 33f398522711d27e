#pragma once
// Room for the texts a window shows, so that its layout cuts none: the
// columns of a table as wide as their headings and the cells on view, and a
// dialog as wide as its title needs in the window manager's title bar.

class QTableView;
class QWidget;

// Widens (never narrows) each shown column to its heading and to the widest
// cell of the rows on view.
void AlargarColunasAosTextos(QTableView *tabela);
// The window's minimum width takes its title, the icon and the frame's buttons.
void GarantirLarguraTitulo(QWidget *janela);
