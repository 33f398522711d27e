#pragma once
// Length limits of the line edits that never cut a character in half.
// QLineEdit counts UTF-16 units: at its limit, a pasted or typed emoji (a
// surrogate pair) would be cut to its first half, a text the database refuses
// or, worse, misreads. Every line edit with a limit goes through here.

class QLineEdit;

// Sets the edit's maximum length and a validator that drops the half a cut
// leaves (and any other unpaired surrogate), so the text stays valid.
void LimitarTamanho(QLineEdit *edit, int limite);
