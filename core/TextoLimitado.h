#pragma once
// Texts cut to a length in UTF-16 units (the length of the line edits) without
// ever splitting a character written as a surrogate pair (an emoji, say): a
// lone half would not be valid text for the database.

#include <QString>

// The first `limite` units of texto, one fewer when the cut would leave the
// high half of a pair at the end. A negative limit keeps everything.
QString CortarTexto(const QString &texto, int limite);

// texto without its unpaired surrogate units; *posicao (a cursor within the
// text, when given) moves back over the units removed before it.
QString SemSurrogatesSoltos(const QString &texto, int *posicao = nullptr);
