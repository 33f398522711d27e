#pragma once
// Checks and formats of the personal data typed in the observer and
// descriptive-sheet editors: CPF, CNPJ, phone numbers and postal codes (CEP).
// A CPF has eleven digits: keep it as text or as a 64-bit integer.

#include <QChar>
#include <QString>

// True for an 11-digit CPF whose two check digits are right. Any other
// character, another length or eleven equal digits give false.
bool ValidarCPF(const QString &texto);
// The same for a CPF kept as a number (leading zeros restored).
bool ValidarCPF(qint64 cpf);

// The CPF as its eleven digits, with leading zeros ("" for a negative number or
// one of more than eleven digits).
QString CPFParaTexto(qint64 cpf);

// Digits only, without one leading "0", as "2345-6789", "9 2345-6789",
// "(11) 2345-6789" or "(11) 9 2345-6789" for 8 to 11 digits; other lengths give
// the digits alone.
QString FormatarTelefone(const QString &texto);

// "12.345-678" from the digits of the text; raises EBDadoInvalido "CEP inválido."
// unless there are exactly eight.
QString FormatarCEP(const QString &texto);

// Without ".", "-" and "/": 11 characters as a CPF "123.456.789-01", 14 as a CNPJ
// "12.345.678/0001-90", any other length as they are.
QString FormatarCPFCNPJ(const QString &texto);

// The characters of the text that are in the set, in order.
QString FiltrarCaracteres(const QString &texto, const QString &conjunto);

// Keys of integer fields: digits, "-", backspace, tab and Enter pass; any other
// key gives the null character (discard it).
QChar FiltrarTeclaInteiro(QChar tecla);
