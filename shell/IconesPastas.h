#pragma once
// The images of the explorer's folder tree, drawn at run time and addressed by
// the icon numbers of the folder table (icoBanco, icoPasta, ...).

#include <QIcon>

// The image of an icon number; a null icon for icoNenhum or an unknown number.
QIcon IconePasta(int icone);
