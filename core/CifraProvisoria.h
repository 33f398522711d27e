#pragma once
// STAND-IN for the stored-password cipher until core/Cifra.h reaches this
// branch. Same routine names; the encoding is NOT the real cipher (it only
// keeps the 64-letter "A".."P" form). Delete this file and its .cpp when the
// real cipher is merged, and include core/Cifra.h instead.

#include <QByteArray>
#include <QString>

QString CifrarSenha(const QString &senha);
QString DecifrarSenha(const QString &cifrada);
void DefinirChaveCifra(const QByteArray &chave);
QByteArray ChaveCifraPadrao();
