#pragma once
// The fields of a line of a text file (its lines read by TLinhasTexto,
// interchange/logic/LinhasTexto.h): taken by 1-based character columns, a
// character being one code point, and read as whole or real numbers with the
// decimal point whatever the locale; every reader raises ECampoInvalido with
// a reason the memo can show.

#include "core/Excecoes.h"
#include "interchange/logic/LinhasTexto.h"

#include <QString>
#include <QStringList>

// A field of a line that does not hold what its column must hold. The message
// is the reason, without a final full stop.
class ECampoInvalido : public TExcecao {
public:
    using TExcecao::TExcecao;
};

// Characters inicio to fim (1-based, inclusive) of the line, a character
// written as a surrogate pair counting as one; shortened or empty where the
// line is shorter.
QString Colunas(const QString &linha, int inicio, int fim);
// The same characters as a view of the line (no copy).
QStringView TrechoColunas(QStringView linha, int inicio, int fim);

// The field with blanks at both ends removed is a whole number written only
// with the digits 0-9 (an optional sign where sinal is true); raises with
// "<nome> \"<texto>\" inválido" otherwise. An empty field raises too.
int LerInteiroCampo(const QString &campo, const QString &nome, bool sinal = false);
int LerInteiroCampo(QStringView campo, const QString &nome, bool sinal = false);
// The field, blanks removed, as a real with "." as decimal mark: optional sign,
// digits, optional point and digits. Raises for anything else (no exponent, no
// group separator, no "inf" or "nan").
double LerRealCampo(const QString &campo, const QString &nome);
double LerRealCampo(QStringView campo, const QString &nome);
// The same readings without raising: false (valor left as it was) where the
// readers above raise, so that a caller that names the field only when it
// fails, or gives a message of its own, raises once.
bool TentarInteiroCampo(QStringView campo, int &valor, bool sinal = false);
bool TentarRealCampo(QStringView campo, double &valor);
// The same, a blank field read as NULO_REAL.
bool TentarRealOuNuloCampo(QStringView campo, double &valor);
// The reason the readers above raise for a field that does not read:
// "<nome> \"<the field without its end blanks>\" inválido".
QString MotivoCampoInvalido(const QString &nome, QStringView campo);
// A whole field (no sign) from minimo to maximo, or false with the reason in
// motivo: the one above when it does not read, and when it reads outside the
// bounds the same words, "inválida" for a feminine nome.
bool TentarInteiroEntre(QStringView campo, const QString &nome, int minimo, int maximo, int &valor, QString &motivo,
                        bool feminino = false);
