#pragma once
// Texts held to a length counted in characters, as both databases count them
// (a character written as a surrogate pair, an emoji say, counts as one), and
// never cut between the two halves of a pair: a lone half would not be valid
// text for the database.

#include <QString>
#include <QStringView>

// Characters of the text: a surrogate pair counts as one, and so does a lone half.
qsizetype ContarCaracteres(QStringView texto);

// The first `limite` characters of texto. A negative limit keeps everything.
QString CortarTexto(const QString &texto, int limite);

// The text with at most `limite` characters (a negative limit keeps
// everything). What is over comes out just before the cursor *posicao when it
// is given (the characters typed or pasted last), and at the end otherwise;
// the cursor moves back over what came out before it.
QString LimitarTexto(const QString &texto, int limite, int *posicao = nullptr);

// texto without its unpaired surrogate units; *posicao (a cursor within the
// text, when given) moves back over the units removed before it.
QString SemSurrogatesSoltos(const QString &texto, int *posicao = nullptr);

// The data dictionary's refusal of a text longer than its limit; nome is the
// item's name, which the message quotes.
QString MensagemTamanhoExcedido(const QString &nome, int limite);
