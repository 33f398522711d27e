#pragma once
// Length limits of the line edits, in characters as the databases count them,
// never cutting a character in half. QLineEdit counts UTF-16 units: at its
// own limit, a name of 50 characters ending in an emoji (a surrogate pair)
// would lose its last character, and a pasted or typed emoji would be cut to
// its first half, a text the database refuses or, worse, misreads. Every line
// edit with a limit goes through here.

class QLineEdit;
class QWidget;

// Limits the edit to `limite` characters: a validator drops what is over the
// limit (the characters typed or pasted last, or the end of a text set) and
// any unpaired surrogate; the edit's own maximum, in units, lets every text
// within the limit in whole.
void LimitarTamanho(QLineEdit *edit, int limite);

// A new line edit named `nome` in `pai`, limited to `limite` characters;
// `senha` hides what is typed.
QLineEdit *CampoLimitado(QWidget *pai, const char *nome, int limite, bool senha = false);

// The edit's limit in characters (LimitarTamanho); 0 when it has none.
int LimiteDeTamanho(const QLineEdit *edit);
