#pragma once
// The program's title and the version text the splash and about windows show.

#include <QString>

inline const QString TITULO_APLICACAO = QStringLiteral("Tarvo 1.4");

// "Versão <produto> (Compilação <arquivo>)".
QString TextoVersao(const QString &produto, const QString &arquivo);
// The same with the product and file versions of the program file.
QString TextoVersao();
